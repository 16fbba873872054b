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
#include "CanvasInput.h"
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

// What Orca says as Tab reaches each control in turn from the opacity slider, where the focus
// starts, and round to it again.
const char* const TabWalk[] = {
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

class ScreenReader : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        logFile = "ScreenReader." + test + ".log";
        orcaLogBase = std::filesystem::absolute("ScreenReader." + test).string();
        std::filesystem::remove(logFile);
        homeFolder = std::make_unique<TTemporaryFolder>("kraska-orca");
        display = std::make_unique<TVirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        // The desktop's accessibility switch is a setting the bus keeps in the settings of its
        // home: a folder of this test's own, since a test running beside it turns it on.
        setenv("XDG_CONFIG_HOME", (homeFolder->Path() + "/desktop").c_str(), 1);
        bus = std::make_unique<TAccessibilityBus>(display->Name(), logFile);
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().c_str(), 1);
        // Orca running before the program starts, as on a desktop where it starts with the
        // session; the program asked to serve the bus whatever the desktop says.
        if (StartsOrcaFirst()) {
            StartOrca();
            if (HasFatalFailure()) return;
            setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
            StartProgram();
        } else {
            // The program as a desktop starts it, with accessibility off; Orca well after its
            // window is up, as when the user turns the screen reader on with its key.
            unsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
            StartProgram();
            window->Focus();
            std::this_thread::sleep_for(3s);
            ASSERT_FALSE(DesktopSwitch()) << "accessibility was on before Orca started";
            StartOrca();
        }
    }

    virtual bool StartsOrcaFirst() const { return true; }

    // Orca with its settings in a home of its own, its debug log a new file each time.
    void StartOrca() {
        const std::string& home = homeFolder->Path();
        orcaLog = orcaLogBase + ".orca" + std::to_string(++orcaStarts) + ".log";
        std::filesystem::remove(orcaLog);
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
    }

    void StopOrca() { orca.reset(); }

    // The desktop's accessibility switch on the session bus, as its settings read it.
    bool DesktopSwitch() {
        const std::string output = logFile + ".switch";
        // The answer alone, not the last test run's: the process's output is added to the file.
        std::filesystem::remove(output);
        TProcess get({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                      "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Get",
                      "org.a11y.Status", "IsEnabled"},
                     output);
        EXPECT_EQ(get.WaitForExit(30s), 0);
        return FileContents(output).find("true") != std::string::npos;
    }

    // Turns the desktop's accessibility off, as its settings do (both of the switches).
    void TurnAccessibilityOff() {
        for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
            TProcess set({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                          "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set",
                          "org.a11y.Status", property, "<false>"},
                         logFile);
            EXPECT_EQ(set.WaitForExit(30s), 0) << property;
        }
        EXPECT_FALSE(DesktopSwitch());
    }

    // What a client listening on the bus (atspi_client.py) hears of the focus moving while the
    // keys are pressed in turn: one line for each object that takes it.
    std::string FocusHeardDuring(const std::vector<std::string>& keys) {
        const std::string output = logFile + ".listen";
        std::filesystem::remove(output);
        TProcess client({"/usr/bin/python3", KRASKA_ATSPI_CLIENT, "kraska", "listen", "10"},
                        output);
        const auto deadline = std::chrono::steady_clock::now() + 40s;
        while (FileContents(output).find("listening\n") == std::string::npos) {
            if (!client.Running() || std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the listening client did not start: " << FileContents(output);
                return {};
            }
            std::this_thread::sleep_for(50ms);
        }
        // The program learns of the new listener from the registry.
        std::this_thread::sleep_for(1s);
        for (const std::string& key : keys) window->Keys({key});
        EXPECT_EQ(client.WaitForExit(60s), 0) << FileContents(output);
        return FileContents(output).substr(std::string("listening\n").size());
    }

    void StartProgram() {
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
    }

    void TearDown() override {
        orca.reset();
        for (const char* name :
             {"DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "XDG_CONFIG_HOME"})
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

    // Walks the controls with Tab from the opacity slider round to it again.
    void ExpectTabWalk() {
        for (const char* expected : TabWalk) {
            const std::size_t before = Said().size();
            window->Keys({"Tab"});
            EXPECT_EQ(SaidAfter(before), expected);
        }
    }

    std::string logFile, orcaLogBase, orcaLog;
    int orcaStarts = 0;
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
    ExpectTabWalk();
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

// After each action whose result only the canvas or the preview shows, Orca says in a short
// phrase what it did, as a notification; the keys and buttons are said as ever.
TEST_F(ScreenReader, SaysWhatEachActionDid) {
    window->Focus();
    SaidAfter(0);
    const TStep atStart[] = {
        // The canvas starts white: its clears changed nothing to take back.
        {"ctrl+z", "left control  | notification Нечего отменять."},
        {"ctrl+y", "left control  | notification Нечего возвращать."},
    };
    ExpectSaid(atStart);
    // A stroke across the canvas, which Orca does not follow.
    window->MoveTo(OnCanvas(*window, {20, 20}));
    window->Press(1);
    window->MoveTo(OnCanvas(*window, {120, 60}));
    window->Release(1);
    SaidAfter(Said().size());
    const TStep afterStroke[] = {
        {"ctrl+z", "left control  | notification Отменено."},
        {"ctrl+shift+z", "left control  | left shift  | notification Возвращено."},
        {"ctrl+y", "left control  | notification Нечего возвращать."},
        {"ctrl+c", "left control  | notification Рисунок скопирован."},
        {"Tab", "Цвет combo box. | clBlue. | Цвет, которым рисует кисть."},
        {"Tab", "Очистить push button. | Закрашивает весь холст белым."},
        {"space", "space  | notification Холст очищен."},
        // The clear whitened the stroke: a step of its own.
        {"ctrl+z", "left control  | notification Отменено."},
        {"Tab", "Создать точку push button. | Создаёт круглую кисть выбранного цвета и размера."},
        {"space", "space  | notification Создана круглая кисть."},
        {"Tab",
         "Размер точки slider 5. | Размер круглой кисти от 0 до 10; кисть создаётся заново при "
         "каждом изменении."},
        // The slider makes a new brush at each step too: said by its value alone.
        {"Right", "6"},
        {"Tab",
         "Создать метель push button. | Создаёт кисть из случайно разбросанных точек выбранного "
         "цвета."},
        {"space", "space  | notification Создана метель."},
        // Twice the same: said twice.
        {"space", "space  | notification Создана метель."},
    };
    ExpectSaid(afterStroke);
}

// Orca started after the program, with the desktop's accessibility off until then.
class ScreenReaderStartedLater : public ScreenReader {
protected:
    bool StartsOrcaFirst() const override { return false; }
};

TEST_F(ScreenReaderStartedLater, HearsEveryControlAsTabReachesIt) {
    ExpectTabWalk();
}

// Turned off, the program tells the bus nothing more, even with a client listening; turned on
// again with Orca, it is heard as before.
TEST_F(ScreenReaderStartedLater, HearsEveryControlAgainWhenTurnedOffAndOn) {
    ExpectTabWalk();
    StopOrca();
    TurnAccessibilityOff();
    // The user goes on without the screen reader, round the controls.
    EXPECT_EQ(FocusHeardDuring(std::vector<std::string>(std::size(TabWalk), "Tab")), "");
    StartOrca();
    ExpectTabWalk();
    // The same listener hears the focus now.
    EXPECT_EQ(FocusHeardDuring({"Tab"}), "focused\tcombo box\tЦвет\n");
}

}  // namespace