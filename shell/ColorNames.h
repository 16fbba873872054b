// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "canvas/Color.h"

// What a colour-list entry is, in Russian words, for someone who cannot see its swatch: a plain
// colour by its name and RGB value ("Синий, RGB 0, 0, 255"), a system colour by the part of the
// desktop it colours and the value it has there now. `name` is the entry's identifier.
QString ColorDescription(const char* name, TColor value);
