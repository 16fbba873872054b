// SPDX-License-Identifier: MIT
// What a screen reader says of the window: Debian's Orca, with its speech and braille off and
// what it would say read from its debug log, on an accessibility bus of the test's own, while the
// user walks the controls with Tab.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "AccessibilityBus.h"
#include "Files.h"
#include "ProgramWindow.h"
#include "RealWindowEnvironment.h"

namespace {

using namespace std::chrono_literals;

// A key pressed and what the screen reader says for it.
struct TStep {
    const char* key;
    const char* said;
};

class ScreenReader : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        logFile = "ScreenReader." + test + ".log";
        orcaLog = std::filesystem::absolute("ScreenReader." + test + ".orca.log");
        std::filesystem::remove(logFile);
        std::filesystem::remove(orcaLog);
        homeFolder = std::make_unique<TTemporaryFolder>("kraska-orca");
        const std::string& home = homeFolder->Path();
        display = std::make_unique<TVirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        bus = std::make_unique<TAccessibilityBus>(display->Name(), logFile);
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().c_str(), 1);
        // Orca with its settings in a home of its own, running before the program starts, as
        // on a desktop where it starts with the session.
        orca = std::make_unique<TProcess>(
            std::vector<std::string>{"env", "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                     "XDG_DATA_HOME=" + home + "/data",
                                     "XDG_CACHE_HOME=" + home + "/cache", "/usr/bin/python3",
                                     KRASKA_ORCA_RUNNER, "--disable", "speech", "--disable",
                                     "braille", "-u", home + "/orca", "--debug-file", orcaLog},
            logFile);
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (Log().find("ORCA: Starting registry") == std::string::npos) {
            ASSERT_TRUE(orca->Running()) << "Orca ended; see " << logFile;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Orca did not start";
            std::this_thread::sleep_for(50ms);
        }
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
    }

    void TearDown() override {
        orca.reset();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON"})
            unsetenv(name);
        if (window) {
            window->RequestClose();
            EXPECT_EQ(window->WaitForExit(60s), 0);
        }
    }

    std::string Log() const { return FileContents(orcaLog); }

    // Everything Orca has said so far, one utterance a line, but for its echo of the keys typed
    // (Tab, Alt and Escape).
    std::vector<std::string> Said() const {
        const std::string marker = "SPEECH OUTPUT: '";
        std::vector<std::string> said;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(marker);
            // The text in quotes, then the voice it would be spoken in: {'established': ...}.
            const std::size_t voice = line.rfind('{');
            const std::size_t end = voice == std::string::npos ? voice : line.rfind('\'', voice);
            if (at == std::string::npos || end == std::string::npos || end < at + marker.size())
                continue;
            const std::string text = line.substr(at + marker.size(), end - at - marker.size());
            if (text != "tab " && text != "left alt " && text != "escape ") said.push_back(text);
        }
        return said;
    }

    // What Orca says after `before` utterances, once it has said something and then nothing
    // more for a while.
    std::string SaidAfter(std::size_t before) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        std::vector<std::string> said = Said();
        while (said.size() <= before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            said = Said();
        }
        for (std::size_t count = 0; count != said.size();) {
            count = said.size();
            std::this_thread::sleep_for(1s);
            said = Said();
        }
        std::string joined;
        for (std::size_t i = before; i < said.size(); ++i)
            joined += (joined.empty() ? "" : " | ") + said[i];
        return joined;
    }

    // Presses each step's key in turn and expects what Orca says for it.
    template <std::size_t N>
    void ExpectSaid(const TStep (&steps)[N]) {
        for (const auto& [key, said] : steps) {
            const std::size_t before = Said().size();
            window->Keys({key});
            EXPECT_EQ(SaidAfter(before), said) << key;
        }
    }

    std::string logFile, orcaLog;
    std::unique_ptr<TTemporaryFolder> homeFolder;  // Orca's home
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TAccessibilityBus> bus;
    std::unique_ptr<TProcess> orca;
    std::unique_ptr<TProgramWindow> window;
};

TEST_F(ScreenReader, SaysEachControlsNameRoleValueAndDescriptionAsTabReachesIt) {
    window->Focus();
    EXPECT_EQ(SaidAfter(0),
              "Краска frame. | Прозрачность slider 3. | Насколько плотно ложится цвет: от 0 — "
              "совсем не ложится, до 10 — закрывает холст полностью.");
    const char* const tabs[] = {
        // The list by its own name, then its chosen entry.
        "Цвет combo box. | clBlue. | Цвет, которым рисует кисть.",
        "Очистить push button. | Закрашивает весь холст белым.",
        "Создать точку push button. | Создаёт круглую кисть выбранного цвета и размера.",
        "Размер точки slider 5. | Размер круглой кисти от 0 до 10; кисть создаётся заново при "
        "каждом изменении.",
        "Создать метель push button. | Создаёт кисть из случайно разбросанных точек выбранного "
        "цвета.",
        // The canvas, with the keys.
        "Холст image. | Рисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — отменить, "
        "Ctrl+Shift+Z или Ctrl+Y — вернуть, Ctrl+C — копировать рисунок.",
        // And round to the start.
        "Прозрачность slider 3. | Насколько плотно ложится цвет: от 0 — совсем не ложится, до "
        "10 — закрывает холст полностью.",
    };
    for (const char* expected : tabs) {
        const std::size_t before = Said().size();
        window->Keys({"Tab"});
        EXPECT_EQ(SaidAfter(before), expected);
    }
}

// Stepping through the closed colour list, the user hears each entry chosen, with its colour in
// words: what the box shows, and what its swatch shows.
TEST_F(ScreenReader, SaysEachColourChosenWithItsWords) {
    window->Focus();
    SaidAfter(0);
    const TStep steps[] = {
        {"Tab", "Цвет combo box. | clBlue. | Цвет, которым рисует кисть."},
        {"Down", "List with 50 items. | clFuchsia. | Фуксия, RGB 255, 0, 255."},
        {"Down", "clAqua. | Голубой, RGB 0, 255, 255."},
        {"End", "clWindowText. | Цвет рабочего стола: текст окна; сейчас RGB 0, 0, 0."},
        {"Home", "clBlack. | Чёрный, RGB 0, 0, 0."},
    };
    ExpectSaid(steps);
}

// Opened with Alt+Down, the colour list is said with its size; each step then says only the
// entry it reaches (not the window, the box and the list again), and closing says the box with
// the entry chosen. The box tells its state on the bus as it opens and closes.
TEST_F(ScreenReader, SaysTheListAndItsSizeOnOpeningAndThenOnlyEachEntry) {
    window->Focus();
    SaidAfter(0);
    const TStep steps[] = {
        {"Tab", "Цвет combo box. | clBlue. | Цвет, которым рисует кисть."},
        {"alt+Down", "List with 50 items."},
        {"Down", "clFuchsia. | Фуксия, RGB 255, 0, 255."},
        {"Down", "clAqua. | Голубой, RGB 0, 255, 255."},
        {"Up", "clFuchsia. | Фуксия, RGB 255, 0, 255."},
        {"Escape", "Цвет combo box. | clFuchsia. | Цвет, которым рисует кисть."},
    };
    ExpectSaid(steps);
    const std::string log = Log();
    // Orca listens for the one state; "collapsed", which goes with it, it does not ask for.
    for (const char* event :
         {"object:state-changed:expanded for [combo box | Цвет] in [application | kraska] (1, 0",
          "object:state-changed:expanded for [combo box | Цвет] in [application | kraska] (0, 0"})
        EXPECT_NE(log.find(event), std::string::npos) << event;
}

}  // namespace
