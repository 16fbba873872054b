// SPDX-License-Identifier: MIT
#include <QApplication>

#include "shell/Accessibility.h"
#include "shell/CommandLine.h"
#include "shell/CommandLineLocale.h"
#include "shell/DesktopColors.h"
#include "shell/DisplayConnection.h"
#include "shell/InputSync.h"
#include "shell/Unit1.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("kraska"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KRASKA_VERSION));
    // The locale the environment names, where the C library has it; else C, in English.
    SetLocaleFromEnvironment();
    // --help, --version and unknown options are answered without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> status = AnswerCommandLine(arguments)) return *status;
    // Without a display the toolkit would abort; the user is told which it tried instead.
    if (const QStringList displays = UnreachableDisplays(arguments); !displays.isEmpty())
        return RefuseWithoutDisplay(displays);

    PrepareDisplayConnection();
    PrepareAccessibility();
    QApplication application(argc, argv);
    // Ties the window to its launcher, so that desktops (Wayland's among them) show its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRASKA_APP_ID));
    // System colours paint as the desktop shows them; the list's swatches need them first.
    SetSystemColors(DesktopSystemColors(QApplication::palette()));
    InstallAccessibility(TForm1::staticMetaObject);
    TForm1 Form1;
    Form1.show();
    AnswerInputSyncRequests();
    return QApplication::exec();
}
