// SPDX-License-Identifier: MIT
#include <QApplication>

#include "shell/DesktopColors.h"
#include "shell/Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Ties the window to its launcher, so that desktops (Wayland's among them) show its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRASKA_APP_ID));
    // System colours paint as the desktop shows them; the list's swatches need them first.
    SetSystemColors(DesktopSystemColors(QApplication::palette()));
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
