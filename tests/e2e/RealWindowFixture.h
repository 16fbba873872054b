// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "CanvasInput.h"
#include "ControlledSession.h"
#include "RealWindowEnvironment.h"
#include "RunningProgram.h"
#include "painting/FormLayout.h"

// The program started afresh in its real window for each test, past the one-shot clear half a
// second after start-up, and closed after it, which it must survive cleanly; the session beside
// it is what the core computes for the same input (CanvasInput.h). Its output goes to a log
// named after the test.
class TRealWindowTest : public testing::Test {
protected:
    // Device pixels to each of the layout's; SetUp checks the window really runs so.
    const int Ratio = RealWindowEnvironment::PixelRatio();

    void SetUp() override {
        using namespace std::chrono_literals;
        logFile =
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log";
        std::filesystem::remove(logFile);
        window = StartProgram(RealWindowEnvironment::Program(), RealWindowEnvironment::Display(),
                              logFile, Ratio);
        ASSERT_EQ(window->ClientOrigin().X, RealWindowEnvironment::ClientLeft());
        ASSERT_EQ(window->ClientOrigin().Y, RealWindowEnvironment::ClientTop());
        ASSERT_EQ(window->ClientSize().X, Ratio * FormLayout::WindowOuterWidth);
        std::this_thread::sleep_for(1s);
    }

    void TearDown() override {
        if (!window) return;
        window->RequestClose();
        ExpectCleanExit();
    }

    void ExpectCleanExit() {
        using namespace std::chrono_literals;
        EXPECT_EQ(window->WaitForExit(60s), 0) << "the program did not end cleanly:\n"
                                               << ProgramLog();
    }
    std::string ProgramLog() const {
        std::ifstream log(logFile);
        return {std::istreambuf_iterator<char>(log), {}};
    }

    TPoint OnCanvas(TPoint p) const { return ::OnCanvas(*window, p); }
    TPoint OnCanvas(int x, int y) const { return OnCanvas({x, y}); }

    std::string logFile;
    std::unique_ptr<TRunningProgram> window;
    TControlledSession session;
};
