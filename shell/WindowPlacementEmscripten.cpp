// SPDX-License-Identifier: MIT
// The window in a web page. The page gives it its place, an element of the window's own outer
// size, as a desktop's window manager gives a frame, and the browser's tab shows its title; the
// window fills that element. Without a frame of the toolkit's own drawing inside the page: its
// close button would leave the page empty, and its title bar would repeat the tab's.
#include <QWidget>

#include "shell/WindowPlacement.h"

void KeepOuterFrame(QWidget& window, QRect frame) {
    window.resize(frame.size());
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
}
