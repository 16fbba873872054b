// SPDX-License-Identifier: MIT
// For scale beside the window figures: a bare Qt program that shows one empty window of the
// program's outer size (972 x 640) and does nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(972, 640);
    window.show();
    return QApplication::exec();
}
