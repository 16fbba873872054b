// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>

// What assistive technology sees of the window beyond what Qt gives every widget: the window as
// a frame, the canvas and the preview as images with their description and extents, and a
// colour list whose entries are chosen through the accessibility bus just as with the keys.
// `window` is the class of the program's window. Safe to call more than once.
void InstallAccessibility(const QMetaObject& window);
