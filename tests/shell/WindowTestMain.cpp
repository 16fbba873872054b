// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "WindowFixture.h"
#include "shell/Accessibility.h"
#include "shell/Unit1.h"

namespace {
double expectedPixelRatio = 1;
}

double ExpectedPixelRatio() {
    return expectedPixelRatio;
}

int main(int argc, char* argv[]) {
    // CTest names each variant after the ratio it passes here: --expect-pixel-ratio=R. By hand,
    // the ratio QT_SCALE_FACTOR asks for is expected (1 when unset).
    if (const QByteArray requested = qgetenv("QT_SCALE_FACTOR"); !requested.isEmpty()) {
        expectedPixelRatio = requested.toDouble();
    }
    constexpr const char* option = "--expect-pixel-ratio=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) != 0) continue;
        expectedPixelRatio = std::strtod(argv[i] + std::strlen(option), nullptr);
        for (int j = i; j < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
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
    InstallAccessibility(TForm1::staticMetaObject);
    testing::InitGoogleTest(&argc, argv);
    // A variant named after a ratio that runs at another one would test nothing of what its
    // name says: every test of it fails.
    const double actual = QGuiApplication::primaryScreen()->devicePixelRatio();
    if (actual != expectedPixelRatio) {
        std::fprintf(stderr, "the screen's device pixel ratio is %g, but %g is expected\n", actual,
                     expectedPixelRatio);
        return 1;
    }
    return RUN_ALL_TESTS();
}
