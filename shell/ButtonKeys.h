// SPDX-License-Identifier: MIT
#pragma once

class QPushButton;

// Enter and the keypad's Enter press `button` while it has the focus, as Space does: the
// desktop the window's layout comes from works a focused button so. The toolkit gives a button
// these keys only in a dialog, and there only as its default button.
void PressOnEnter(QPushButton& button);
