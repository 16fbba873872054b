// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryFile>

#include "shell/Accessibility.h"
#include "shell/Unit1.h"

int main(int argc, char* argv[]) {
    // Window tests need no display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's screen (800 × 800 device pixels) is too small for the window at
    // the higher pixel ratios, which would then have to be placed onto it shrunk: make it one
    // where the window fits at every ratio tested.
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "large", "width": 3840, "height": 2400}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication application(argc, argv);
    InstallAccessibility(TForm1::staticMetaObject);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
