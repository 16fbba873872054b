// SPDX-License-Identifier: MIT
// The real program worked through the accessibility bus (AT-SPI) alone, as a screen reader
// works it, from a client written with the library screen readers use (pyatspi); what that
// does is seen on the screen and compared with what the painting core computes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "AccessibilityBus.h"
#include "CanvasInput.h"
#include "Files.h"
#include "RealWindowEnvironment.h"

namespace {

using namespace std::chrono_literals;

// Where the layout puts the canvas and the preview, in client coordinates.
constexpr TPoint PreviewAt{FormLayout::Image2.Left, FormLayout::Image2.Top};
constexpr std::uint32_t WindowBackground = 0xEAEAEA;

class AccessibilityBus : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        logFile = "AccessibilityBus." + test + ".log";
        std::filesystem::remove(logFile);
        display = std::make_unique<TVirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        bus = std::make_unique<TAccessibilityBus>(display->Name(), logFile);
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().c_str(), 1);
        // Qt serves the bus only when asked to, or when a screen reader runs.
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
        setenv("QT_ACCESSIBILITY", "1", 1);
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
        // Half a second after start-up a one-shot timer clears the canvas; paint after it.
        std::this_thread::sleep_for(1s);
        window->Sync();
    }

    void TearDown() override {
        for (const char* name :
             {"DBUS_SESSION_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"})
            unsetenv(name);
        if (!window) return;
        window->RequestClose();
        EXPECT_EQ(window->WaitForExit(60s), 0) << "the program did not end cleanly";
    }

    // Runs the AT-SPI client with these arguments and gives what it printed, failing the test
    // when the client fails.
    std::string Client(const std::vector<std::string>& arguments) {
        const std::string output = logFile + ".client";
        std::filesystem::remove(output);
        std::vector<std::string> command = {"/usr/bin/python3", KRASKA_ATSPI_CLIENT, "kraska"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        TProcess client(command, output);
        const std::optional<int> status = client.WaitForExit(60s);
        const std::string printed = FileContents(output);
        EXPECT_EQ(status, 0) << "atspi_client.py " << arguments.front() << ":\n" << printed;
        // What the client did reaches the screen once the program has handled it all.
        window->Sync();
        return printed;
    }

    // Pointer input on the canvas, sent to the window and played on the core alike.
    void Drag(std::initializer_list<TPoint> path) { ::Drag(*window, session, path); }

    // The pixels of `expected` that the screen does not show at `at` (client coordinates),
    // counted once the screen has caught up or the patience is spent. A transparent raster
    // lets the window's background show where it has the colour of its bottom-left pixel.
    long Differing(TPoint at, const TRaster& expected, bool transparent = false) {
        const std::uint32_t key = expected.GetPixel(0, expected.Height() - 1);
        long differing = 0;
        window->ScreenshotShowing(
            [&](const TScreenshot& shot) {
                differing = 0;
                for (int y = 0; y < expected.Height(); ++y) {
                    for (int x = 0; x < expected.Width(); ++x) {
                        const TColor pixel = expected.GetPixel(x, y);
                        const std::uint32_t wanted = transparent && pixel == key
                                                         ? WindowBackground
                                                         : std::uint32_t(RedOf(pixel)) << 16 |
                                                               GreenOf(pixel) << 8 | BlueOf(pixel);
                        differing += shot.At(at.X + x, at.Y + y) != wanted;
                    }
                }
                return differing == 0;
            },
            20s);
        return differing;
    }
    long CanvasDiffering() { return Differing(CanvasAt, session.Canvas()); }
    long PreviewDiffering() { return Differing(PreviewAt, session.Preview(), true); }

    std::string logFile;
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TAccessibilityBus> bus;
    std::unique_ptr<TProgramWindow> window;
    TControlledSession session;
};

TEST_F(AccessibilityBus, TheTreeShowsEveryControlWithItsRoleInterfacesAndPlace) {
    const std::string tree = Client({"describe"});
    // Role, name, interfaces, extents on the screen (the window is at 212, 181 and no window
    // manager frames it), actions; then for each image its description and its extents on the
    // screen and in the window, where the layout puts it.
    const char* const expected[] = {
        "frame\tКраска\tAccessible,Action,Component\t212,181,972,640\t",
        // Tab reaches the canvas, whose description names the keys.
        "image\tХолст\tAccessible,Action,Component,Image\t436,253,689,513\tSetFocus",
        "image\tХолст\tРисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — отменить, "
        "Ctrl+Shift+Z или Ctrl+Y — вернуть, Ctrl+C — копировать рисунок\t436,253,689,513\t"
        "224,72,689,513",
        "image\tОбразец кисти\tAccessible,Action,Component,Image\t220,333,89,81\t",
        "image\tОбразец кисти\tФорма и цвет кисти, которой рисуете\t220,333,89,81\t8,152,89,81",
        "slider\tПрозрачность\tAccessible,Action,Component,Value\t220,285,153,45\t"
        "SetFocus,Increase,Decrease",
        "slider\tРазмер точки\tAccessible,Action,Component,Value\t220,461,161,45\t"
        "SetFocus,Increase,Decrease",
        // Its selection is the entry chosen in its list, as with other toolkits' combo boxes.
        "combo box\tЦвет\tAccessible,Action,Component,Selection\t220,189,145,22\t"
        "SetFocus,ShowMenu,Press",
        "list\t\tAccessible,Action,Component,Selection\t0,0,0,0\t",
        "list item\tclBlack\tAccessible,Action,Component\t0,0,0,0\tPress",
        "list item\tclWindowText\tAccessible,Action,Component\t0,0,0,0\tPress",
        // Each entry's colour in words; system colours with their value on this desktop (Qt's
        // palette when no desktop gives one: the button face 239, 239, 239).
        "entry\tclBlack\tЧёрный, RGB 0, 0, 0",
        "entry\tclTeal\tСине-зелёный, RGB 0, 128, 128",
        "entry\tclCream\tКремовый, RGB 255, 251, 240",
        "entry\tclBtnFace\tЦвет рабочего стола: поверхность кнопок; сейчас RGB 239, 239, 239",
        "push button\tОчистить\tAccessible,Action,Component\t740,189,75,25\tPress,SetFocus",
        "push button\tСоздать точку\tAccessible,Action,Component\t372,189,177,25\tPress,SetFocus",
        "push button\tСоздать метель\tAccessible,Action,Component\t556,189,177,25\tPress,SetFocus",
    };
    std::vector<std::string> lines;
    std::istringstream text(tree);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    for (const char* line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << "no line \"" << line << "\" in:\n"
            << tree;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("list item\t"); }),
              50);
}

TEST_F(AccessibilityBus, EveryControlWorksThroughTheBusAlone) {
    // Opacity by value; a colour through an entry's action: full red where the brush stamps.
    Client({"set-value", "Прозрачность", "10"});
    session.Opacity = 10;
    Client({"act", "entry:clRed", "Press"});
    session.Choose(0x0000FF);
    Drag({{40, 40}, {200, 60}, {260, 200}});
    EXPECT_EQ(CanvasDiffering(), 0);
    // At full opacity a stamp paints the colour itself.
    const TScreenshot shot = window->Screenshot();
    long red = 0, other = 0;
    for (int y = 0; y < session.Canvas().Height(); ++y) {
        for (int x = 0; x < session.Canvas().Width(); ++x) {
            const std::uint32_t shown = shot.At(CanvasAt.X + x, CanvasAt.Y + y);
            red += shown == 0xFF0000;
            other += shown != 0xFF0000 && shown != 0xFFFFFF;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0);

    // A colour through the list's Selection, then the size by value, which makes a new round
    // brush in that colour.
    Client({"select", "entry:clLime"});
    session.Choose(0x00FF00);
    Client({"set-value", "Размер точки", "8"});
    session.Size = 8;
    session.MakeRound();
    EXPECT_EQ(PreviewDiffering(), 0);
    Drag({{300, 300}, {500, 320}});
    EXPECT_EQ(CanvasDiffering(), 0);

    // The buttons by their action.
    Client({"act", "Создать метель", "Press"});
    session.MakeSpray();
    EXPECT_EQ(PreviewDiffering(), 0);
    Drag({{100, 400}, {400, 450}});
    EXPECT_EQ(CanvasDiffering(), 0);
    Client({"act", "Очистить", "Press"});
    session.Clear();
    EXPECT_EQ(CanvasDiffering(), 0);
    Client({"act", "Создать точку", "Press"});
    session.MakeRound();
    EXPECT_EQ(PreviewDiffering(), 0);

    // The colour box takes the focus from the bus, and the keys go on from the entry chosen
    // there: one down from clLime is clYellow.
    Client({"focus", "role:combo box"});
    window->Keys({"Down"});
    session.Choose(0x00FFFF);
    Drag({{50, 100}, {600, 120}});
    EXPECT_EQ(CanvasDiffering(), 0);
}

// Everything the program adds to Qt's bridge, read back by the screen readers' library with the
// type each answer has on the bus; the program runs in a Russian locale.
class AccessibilityBusInRussian : public AccessibilityBus {
protected:
    void SetUp() override {
        setenv("LC_ALL", "ru_RU.UTF-8", 1);
        AccessibilityBus::SetUp();
        unsetenv("LC_ALL");
    }
};

TEST_F(AccessibilityBusInRussian, EveryAddedMethodAnswersWithItsType) {
    const std::string answers = Client({"read-back"});
    const char* const expected =
        "imageDescription\tstr\tРисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — "
        "отменить, Ctrl+Shift+Z или Ctrl+Y — вернуть, Ctrl+C — копировать рисунок\n"
        "imageLocale\tstr\tru_RU\n"
        "getImageSize()\t(int,int)\t689,513\n"
        "getImagePosition(DESKTOP)\t(int,int)\t436,253\n"
        "getImagePosition(WINDOW)\t(int,int)\t224,72\n"
        "nSelectedChildren\tint\t1\n"
        "getSelectedChild(0)\tAccessible\tclBlue\n"
        "isChildSelected(12)\tbool\tTrue\n"
        "isChildSelected(0)\tbool\tFalse\n"
        "selectChild(9)\tbool\tTrue\n"
        "getSelectedChild(0)\tAccessible\tclRed\n"
        "isChildSelected(9)\tbool\tTrue\n"
        // One entry is always chosen: none can be unchosen.
        "deselectSelectedChild(0)\tbool\tFalse\n"
        "deselectChild(9)\tbool\tFalse\n"
        "clearSelection()\tbool\tFalse\n"
        "selectAll()\tbool\tFalse\n"
        "nSelectedChildren\tint\t1\n"
        // The box's selection is its list's: the entry chosen, chosen again through the box.
        "box nSelectedChildren\tint\t1\n"
        "box getSelectedChild(0)\tAccessible\tclRed\n"
        "box isChildSelected(9)\tbool\tTrue\n"
        "box selectChild(12)\tbool\tTrue\n"
        "box getSelectedChild(0)\tAccessible\tclBlue\n"
        "getSelectedChild(0)\tAccessible\tclBlue\n";
    EXPECT_EQ(answers, expected);
    // The extension was in place, so the program had nothing to warn about.
    const std::string said = FileContents(logFile);
    EXPECT_EQ(said.find("kraska.atspi"), std::string::npos) << said;
}

}  // namespace
