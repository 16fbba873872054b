// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <sstream>

#include "RealWindowEnvironment.h"
#include "XConnection.h"
#include "shell/DesktopColors.h"

// Usage: kraska_real_window_tests PROGRAM [gtest options]; PROGRAM kraska.html: the web page
int main(int argc, char* argv[]) {
    // Takes the gtest options it knows out of argv, so the count below sees only the program's
    // name and PROGRAM; it has to run before that check.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    if (const char* origin = std::getenv("KRASKA_E2E_CLIENT_ORIGIN")) {
        // Both numbers must be read: "10,20" gives 2, while "10" alone gives 1 and ends the run.
        if (std::sscanf(origin, "%d,%d", &RealWindowEnvironment::clientLeft,
                        &RealWindowEnvironment::clientTop) != 2) {
            std::fprintf(stderr, "KRASKA_E2E_CLIENT_ORIGIN is not x,y: %s\n", origin);
            return 2;
        }
    }
    if (const char* ratio = std::getenv("KRASKA_E2E_PIXEL_RATIO")) {
        // atoi gives 0 for text that does not start with a number, so the check below turns that
        // away along with 0 and negative ratios.
        RealWindowEnvironment::pixelRatio = std::atoi(ratio);
        if (RealWindowEnvironment::pixelRatio < 1) {
            std::fprintf(stderr, "KRASKA_E2E_PIXEL_RATIO is not a whole ratio: %s\n", ratio);
            return 2;
        }
    }
    if (const char* forms = std::getenv("KRASKA_E2E_IMAGE_FORMS")) {
        std::istringstream list(forms);
        // Replaces the default forms rather than adding to them: "image/png" leaves that one
        // alone.
        RealWindowEnvironment::imageForms.assign(std::istream_iterator<std::string>(list), {});
    }
    try {
        // A screen as much larger as the ratio, so that the window fits on it whole.
        const int ratio = RealWindowEnvironment::pixelRatio;
        // Only the variable's presence counts; even "0" turns shared memory off.
        const bool withoutSharedMemory = std::getenv("KRASKA_E2E_X_WITHOUT_SHARED_MEMORY");
        // Declared before the QApplication, so it is destroyed after it and outlasts every test.
        const TVirtualDisplay display(
            TVirtualDisplay::TOptions{.Width = ratio * TVirtualDisplay::Width,
                                      .Height = ratio * TVirtualDisplay::Height,
                                      .WithoutSharedMemory = withoutSharedMemory});
        if (withoutSharedMemory && TXConnection(display.Name()).HasExtension("MIT-SHM")) {
            std::fprintf(stderr, "the X server still offers MIT-SHM\n");
            return 1;
        }
        // Both variables must be set before the QApplication is constructed, which reads them to
        // choose its platform and display.
        setenv("DISPLAY", display.Name().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        RealWindowEnvironment::program = argv[1];
        RealWindowEnvironment::display = display.Name();
        // System colours paint as this desktop shows them: take them as the program does.
        QApplication application(argc, argv);
        // Must precede the tests, whose expected canvases use these colours, as with
        // SystemColor(1).
        SetSystemColors(DesktopSystemColors(QApplication::palette()));
        return RUN_ALL_TESTS();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
