// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Where the window is drawn into a web page's canvas, the page's accessibility tree sees only
// that canvas. This gives the canvas a mirror of the window, built from the same accessible
// interfaces a desktop's screen reader reads: an element of the page for each control, with the
// control's name, role, value and description, kept in step with the program both ways (the
// focus, the values, and a screen reader's actions on the elements operate the controls).
// Nothing where the window is not in a page. Call once, when the window's controls are built.
void MirrorOnPage(QWidget& window);
