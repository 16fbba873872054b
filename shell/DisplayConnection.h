// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

// Chooses how the application talks to its display, before it connects (called ahead of
// QApplication): how its pixels reach the screen and how pointer input reaches it. Whatever it
// chooses, the pixels are the same.
void PrepareDisplayConnection();

// The displays the toolkit would try, in its order, when not one of them can be opened; empty
// when one can, or when the platform it would take needs no display or is not known here (the
// toolkit then speaks for itself). An empty name stands for an X display where DISPLAY names
// none. `arguments` is the command line as given, the toolkit's -platform and -display in it.
QStringList UnreachableDisplays(const QStringList& arguments);
