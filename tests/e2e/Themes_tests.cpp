// SPDX-License-Identifier: MIT
// The real program under the desktop's dark theme, as GNOME's users have it: Qt's GTK platform
// theme with Adwaita's dark variant. Every text the window draws must read against what is
// behind it, measured on a screenshot.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

}  // namespace
