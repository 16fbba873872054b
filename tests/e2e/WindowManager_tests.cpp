// SPDX-License-Identifier: MIT
// The real program under a real window manager (openbox) on X servers of the test's own, with
// screens where the window fits and where it does not.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ProgramWindow.h"
#include "RealWindowEnvironment.h"
#include "WindowManager.h"

namespace {

using namespace std::chrono_literals;

struct TScreenCase {
    const char* Name;
    int Width, Height;
    // Where the frame must be: the layout's 212, 181 and 972 × 640 where that fits.
    TPoint FrameAt, FrameSize;
};

void PrintTo(const TScreenCase& screen, std::ostream* out) {
    *out << screen.Name;
}

class UnderWindowManager : public testing::TestWithParam<TScreenCase> {
protected:
    void Start(int width, int height) {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string name = test.substr(test.find('/') + 1);
        logFile = "WindowManager." + name + ".log";
        std::filesystem::remove(logFile);
        display = std::make_unique<TVirtualDisplay>(width, height);
        setenv("DISPLAY", display->Name().c_str(), 1);
        manager = std::make_unique<TWindowManager>(display->Name(), logFile);
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
    }

    void TearDown() override {
        if (!window) return;
        window->RequestClose();
        EXPECT_EQ(window->WaitForExit(60s), 0) << "the program did not end cleanly";
    }

    // Waits, for as long as a window manager may take, until it has framed the window, announced
    // its decoration and the frame is `size` at `at`. Until it frames the window, the client
    // alone stands where the whole frame is asked to be, and may have just that place and size.
    void ExpectFrame(TPoint at, TPoint size) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        auto same = [](TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; };
        auto settled = [&] {
            return window->IsFramed() && same(window->FrameOrigin(), at) &&
                   same(window->FrameSize(), size) && ClientFillsFrame();
        };
        while (!settled() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            window->Sync();
        }
        ASSERT_TRUE(window->IsFramed()) << "the window manager never framed the window";
        EXPECT_EQ(window->FrameOrigin().X, at.X);
        EXPECT_EQ(window->FrameOrigin().Y, at.Y);
        EXPECT_EQ(window->FrameSize().X, size.X);
        EXPECT_EQ(window->FrameSize().Y, size.Y);
    }

    // The client seen from inside agrees with the frame: the window manager's own figures for
    // its decoration (left, right, top, bottom) lie between the two.
    bool ClientFillsFrame() const {
        const std::vector<std::uint32_t> extents = window->Cardinals("_NET_FRAME_EXTENTS");
        if (extents.size() != 4) return false;
        const TPoint frameAt = window->FrameOrigin(), frameSize = window->FrameSize();
        const TPoint clientAt = window->ClientOrigin(), clientSize = window->ClientSize();
        return clientAt.X == frameAt.X + int(extents[0]) &&
               clientAt.Y == frameAt.Y + int(extents[2]) &&
               clientSize.X == frameSize.X - int(extents[0] + extents[1]) &&
               clientSize.Y == frameSize.Y - int(extents[2] + extents[3]);
    }

    std::string logFile;
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TWindowManager> manager;
    std::unique_ptr<TProgramWindow> window;
};

TEST_P(UnderWindowManager, TheOuterFrameHasTheLayoutsPlaceAndSizeOrIsPutWhollyOnTheScreen) {
    const TScreenCase& screen = GetParam();
    Start(screen.Width, screen.Height);
    ExpectFrame(screen.FrameAt, screen.FrameSize);

    // The frame seen from the client agrees: the window manager's own figures for its
    // decoration (left, right, top, bottom) lie between the two.
    const std::vector<std::uint32_t> extents = window->Cardinals("_NET_FRAME_EXTENTS");
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_GT(extents[2], 0u) << "openbox draws a title";
    EXPECT_EQ(window->ClientOrigin().X, screen.FrameAt.X + int(extents[0]));
    EXPECT_EQ(window->ClientOrigin().Y, screen.FrameAt.Y + int(extents[2]));
    EXPECT_EQ(window->ClientSize().X, screen.FrameSize.X - int(extents[0] + extents[1]));
    EXPECT_EQ(window->ClientSize().Y, screen.FrameSize.Y - int(extents[2] + extents[3]));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UnderWindowManager,
    testing::Values(TScreenCase{"Fits", 1280, 1024, {212, 181}, {972, 640}},
                    // 162 px too wide and 78 px too high at the layout's place
                    TScreenCase{"MovedOnto1024x768", 1024, 768, {52, 128}, {972, 640}},
                    TScreenCase{"ShrunkOnto800x600", 800, 600, {0, 0}, {800, 600}}),
    [](const testing::TestParamInfo<TScreenCase>& info) { return info.param.Name; });

class WindowManager : public UnderWindowManager {};

TEST_F(WindowManager, TheWindowShowsTheProgramsClassTitleAndIcon) {
    Start(1280, 1024);
    // Instance and class, as the launcher's StartupWMClass names them.
    EXPECT_EQ(window->Property("WM_CLASS"), std::string("kraska\0kraska\0", 14));
    // Qt names a window without a title after the program.
    EXPECT_EQ(window->Property("_NET_WM_NAME"), "kraska");
    // _NET_WM_ICON: width, height and that many pixels, for each size offered.
    const std::vector<std::uint32_t> icon = window->Cardinals("_NET_WM_ICON");
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    for (std::size_t at = 0; at + 2 <= icon.size(); at += 2 + std::size_t(icon[at]) * icon[at + 1])
        sizes.emplace_back(icon[at], icon[at + 1]);
    // Every size a desktop asks for, square.
    for (const std::uint32_t size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_NE(std::find(sizes.begin(), sizes.end(),
                            std::pair<std::uint32_t, std::uint32_t>(size, size)),
                  sizes.end())
            << sizes.size() << " icon sizes, none of them " << size << " x " << size;
}

TEST_F(WindowManager, TheUsersMovesAndResizesAreKept) {
    Start(1280, 1024);
    ExpectFrame({212, 181}, {972, 640});
    window->Resize(700, 500);
    window->MoveWindow({100, 50});
    const TPoint origin = window->ClientOrigin();
    // Whatever the program does with the events of the move and resize, it has done by now.
    std::this_thread::sleep_for(300ms);
    window->Sync();
    EXPECT_EQ(window->ClientSize().X, 700);
    EXPECT_EQ(window->ClientSize().Y, 500);
    EXPECT_EQ(window->ClientOrigin().X, origin.X);
    EXPECT_EQ(window->ClientOrigin().Y, origin.Y);
}

}  // namespace
