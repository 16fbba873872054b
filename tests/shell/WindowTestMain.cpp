// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

int main(int argc, char* argv[]) {
    // Window tests need no display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's screen (800 × 800 device pixels) is too small for the window at
    // the higher pixel ratios, which would then have to be placed onto it shrunk: make it one
    // where the window fits at every ratio tested.
    // In the working directory, named by a relative path: Qt splits the platform's options at
    // colons, which an absolute path on Windows has after its drive.
    QTemporaryFile screens(QStringLiteral("kraska-screens-XXXXXX.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "large", "width": 3840, "height": 2400}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" +
                    QDir::current().relativeFilePath(screens.fileName()).toLocal8Bit());
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
