// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows where the keys go while `control` has the keyboard focus: a frame drawn around it on its
// parent's background, never over the control's own pixels, so that a canvas keeps showing
// exactly what is painted on it. The control must keep its place and size.
void MarkFocusAround(QWidget& control);
