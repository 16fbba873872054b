// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>

class QWidget;

// What assistive technology sees of the window beyond what Qt gives every widget: the window as
// a frame, the canvas and the preview as images with their description and extents, and a
// colour list whose entries are chosen through the accessibility bus just as with the keys.
// `window` is the class of the program's window. Safe to call more than once.
void InstallAccessibility(const QMetaObject& window);

// Before the application is made, so that the program can come onto the desktop's
// accessibility bus whenever the desktop turns accessibility on, also after start-up.
void PrepareAccessibility();

// What an action did, where the window shows it only in its pixels.
enum class TOutcome {
    Cleared,
    RoundBrushMade,
    SprayBrushMade,
    Undone,
    NothingToUndo,
    Redone,
    NothingToRedo,
    Copied,
};
// Has screen readers say, in a short Russian phrase, what an action in `window` did.
void Announce(QWidget& window, TOutcome outcome);
