// SPDX-License-Identifier: MIT
// How the toolkit talks to the X server.
#include <QByteArray>
#include <QtGlobal>

#include "shell/DisplayConnection.h"

void PrepareDisplayConnection() {
    // Qt's X11 backing store hands the pixels it repaints to the server through shared memory.
    // The server reads that memory when it gets to the request, so before painting over pixels
    // it has handed over, the backing store waits for the server to answer a request of its own
    // (a round trip). In a stroke every repaint overlaps the one before, so every pointer move
    // waited for the server. Sent inside the request instead, the pixels are the server's own
    // copy at once and the next repaint need not wait; a stroke repaints a few thousand pixels
    // at a time, far less than the wait costs. The canvas, which alone repaints large areas
    // (clearing, undoing, uncovered), sends those through shared memory itself.
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    // The pointer as the core protocol sends it, not through the X input extension: Qt then
    // wakes its threads about a third less often per move. The program reads buttons and whole
    // device pixels only; touch screens and tablets still move the pointer and press its
    // buttons, through the server's emulation.
    qputenv("QT_XCB_NO_XI2", QByteArrayLiteral("1"));
}
