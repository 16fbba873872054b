// SPDX-License-Identifier: MIT
// The real program under the desktop's dark theme, as GNOME's users have it: Qt's GTK platform
// theme with Adwaita's dark variant. Every text the window draws must read against what is
// behind it, measured on a screenshot.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "Files.h"
#include "ProgramWindow.h"
#include "RealWindowEnvironment.h"
#include "painting/FormControls.h"
#include "painting/FormLayout.h"
#include "support/Contrast.h"

namespace {

using namespace std::chrono_literals;

class DarkTheme : public testing::Test {
protected:
    void SetUp() override {
        logFile = "DarkTheme.log";
        std::filesystem::remove(logFile);
        display = std::make_unique<TVirtualDisplay>();
        setenv("DISPLAY", display->Name().c_str(), 1);
        setenv("QT_QPA_PLATFORMTHEME", "gtk3", 1);
        setenv("GTK_THEME", "Adwaita:dark", 1);
        // GTK, which the theme starts inside the program, would load its own accessibility
        // bridge too, needless beside Qt's and keeping a few strings that it never frees.
        setenv("NO_AT_BRIDGE", "1", 1);
        window = std::make_unique<TProgramWindow>(RealWindowEnvironment::Program(), display->Name(),
                                                  logFile);
        unsetenv("QT_QPA_PLATFORMTHEME");
        unsetenv("GTK_THEME");
        unsetenv("NO_AT_BRIDGE");
        std::this_thread::sleep_for(1s);
        window->Sync();
        shot = window->Screenshot();
    }
    void TearDown() override {
        if (!window) return;
        window->RequestClose();
        EXPECT_EQ(window->WaitForExit(60s), 0);
    }

    TTextContrast Measure(int left, int top, int width, int height) const {
        return MeasureText(left, top, width, height, [&](int x, int y) { return shot.At(x, y); });
    }

    std::string logFile;
    std::unique_ptr<TVirtualDisplay> display;
    std::unique_ptr<TProgramWindow> window;
    TScreenshot shot;
};

TEST_F(DarkTheme, EveryTextReadsAgainstWhatIsBehindIt) {
    using namespace FormLayout;
    // The theme is in force: the buttons are dark.
    const TTextContrast clear =
        Measure(Button1.Left + 4, Button1.Top + 4, Button1.Width - 8, Button1.Height - 8);
    ASSERT_LT(RelativeLuminance(clear.Background), 0.1)
        << "the dark theme is not in force: the button is #" << std::hex << clear.Background;

    // Every control that shows words of its own. The labels grow with their caption; the room
    // beside them is background. Inside the buttons' frames; the colour box after its swatch
    // and before its arrow.
    for (const TControl& row : FormControls::Controls) {
        const FormLayout::TBox b = row.Box;
        int left = b.Left, top = b.Top, width = b.Width, height = b.Height;
        switch (row.Type) {
            case TControlType::Label:
                width += 16;
                height += 4;
                break;
            case TControlType::Button:
                left += 4;
                top += 4;
                width -= 8;
                height -= 8;
                break;
            case TControlType::ColorBox:
                left += 26;
                top += 3;
                width -= 50;
                height -= 6;
                break;
            case TControlType::Image:
            case TControlType::TrackBar:
                continue;
        }
        const char* what = row.Name;
        const TTextContrast text = Measure(left, top, width, height);
        std::printf("Adwaita-dark %s: ink #%06X on #%06X, %.2f : 1\n", what, text.Ink,
                    text.Background, text.Ratio);
        EXPECT_GE(text.Ratio, 4.5) << what;
        EXPECT_GE(text.Readable, 20) << what;
    }
    // With no accessibility bus there is nothing to extend, and nothing is said about it.
    const std::string said = FileContents(logFile);
    EXPECT_EQ(said.find("kraska.atspi"), std::string::npos) << said;
    // The layout's background and the white canvas stay.
    EXPECT_EQ(shot.At(200, 400), 0xEAEAEAu);
    EXPECT_EQ(shot.At(Image1.Left + Image1.Width / 2, Image1.Top + Image1.Height / 2), 0xFFFFFFu);
}

// The focused control's frame stands out from the window's background around it under the
// theme, where the style's own focus frame is faint: each side's middle, its two lines against
// the gap inside and the room outside.
TEST_F(DarkTheme, TheFocusedControlsFrameStandsOutFromWhatIsAroundIt) {
    using namespace FormLayout;
    window->Focus();
    window->Keys({"Tab"});  // from the opacity slider to the colour box
    window->Sync();
    std::this_thread::sleep_for(200ms);
    const TScreenshot focused = window->Screenshot();
    const TBox box = ColorBox1;
    const int middleX = box.Left + box.Width / 2, middleY = box.Top + box.Height / 2;
    const struct {
        int lineX, lineY, stepX, stepY;  // the outer line, and the way out from the control
    } sides[] = {
        {middleX, box.Top - 3, 0, -1},
        {middleX, box.Top + box.Height + 2, 0, 1},
        {box.Left - 3, middleY, -1, 0},
        {box.Left + box.Width + 2, middleY, 1, 0},
    };
    for (const auto& [x, y, stepX, stepY] : sides) {
        for (const int inward : {0, 1}) {
            const std::uint32_t line = focused.At(x - inward * stepX, y - inward * stepY);
            const std::uint32_t gap = focused.At(x - 2 * stepX, y - 2 * stepY);
            const std::uint32_t outside = focused.At(x + stepX, y + stepY);
            std::printf("Adwaita-dark focus at %d, %d: #%06X against #%06X and #%06X\n", x, y, line,
                        gap, outside);
            EXPECT_GE(ContrastRatio(line, gap), 3.0) << x << ", " << y;
            EXPECT_GE(ContrastRatio(line, outside), 3.0) << x << ", " << y;
        }
        // Before, with the focus on the slider, no frame stood there.
        EXPECT_EQ(shot.At(x, y), 0xEAEAEAu) << x << ", " << y;
    }
}

// The open colour list's chosen row, in the theme's highlight, reads as body text must.
TEST_F(DarkTheme, TheOpenListsChosenRowReads) {
    using namespace FormLayout;
    window->Focus();
    window->Keys({"Tab", "alt+Down"});  // the colour box, then its list
    window->Sync();
    std::this_thread::sleep_for(300ms);
    // The list is a window of its own, dropped down under the box: found among the screen's
    // windows by its place, and photographed.
    TTemporaryFolder folder("kraska-theme");
    const std::string tree = folder.Path() + "/tree", file = folder.Path() + "/list.xwd";
    ASSERT_EQ(RunCommand({"sh", "-c", "exec xwininfo -root -tree >\"$0\"", tree}), 0);
    const TPoint origin = window->ClientOrigin();
    const int boxLeft = origin.X + ColorBox1.Left,
              boxBottom = origin.Y + ColorBox1.Top + ColorBox1.Height;
    static const std::regex placed(
        R"((0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))");
    std::string list;
    std::istringstream lines(FileContents(tree));
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, placed)) continue;
        const int width = std::stoi(match[2]), x = std::stoi(match[4]), y = std::stoi(match[5]);
        if (width > 100 && std::abs(x - boxLeft) <= 4 && std::abs(y - boxBottom) <= 4)
            list = match[1];
    }
    ASSERT_FALSE(list.empty()) << "no list under the box:\n" << FileContents(tree);
    ASSERT_EQ(RunCommand({"xwd", "-silent", "-id", list, "-out", file}), 0);
    const TScreenshot shown = ReadXwd(file);
    // The rows' background is the commonest colour down a column right of the names (clear of
    // the scroll bar); the chosen row is the band of other colours there (the style may shade
    // it), as high as a row.
    const int column = shown.Width - 32;
    std::map<std::uint32_t, int> counts;
    for (int y = 2; y < shown.Height - 2; ++y) ++counts[shown.At(column, y)];
    std::uint32_t base = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) most = count, base = colour;
    }
    int rowTop = -1, rowBottom = -1;
    for (int y = 2; y < shown.Height - 2; ++y) {
        if (shown.At(column, y) == base) continue;
        if (rowTop < 0) rowTop = y;
        rowBottom = y;
    }
    ASSERT_GE(rowBottom - rowTop + 1, 12) << "no row-high band of another colour in the list";
    const int next = rowBottom - rowTop + 1;
    const TTextContrast text = MeasureText(20, rowTop + 1, shown.Width - 60, next - 2,
                                           [&](int x, int y) { return shown.At(x, y); });
    std::printf("Adwaita-dark chosen row: ink #%06X on #%06X, %.2f : 1 (the list #%06X)\n",
                text.Ink, text.Background, text.Ratio, base);
    EXPECT_GE(text.Ratio, 4.5);
    EXPECT_GE(text.Readable, 20);
    window->Keys({"Escape"});
}

}  // namespace
