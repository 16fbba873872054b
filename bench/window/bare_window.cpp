// SPDX-License-Identifier: MIT
// The baseline of the window figures: a bare Qt program that shows one empty window of the
// program's outer size (972 x 640) and does nothing else. With --label the window also shows
// one line of text, to tell what the toolkit's text set-up alone costs.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(972, 640);
    if (QApplication::arguments().contains(QStringLiteral("--label")))
        new QLabel(QStringLiteral("Размер точки"), &window);
    window.show();
    return QApplication::exec();
}
