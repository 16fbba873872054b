// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "Xwd.h"

// Reads a PNG of 8-bit RGB or RGBA pixels, not interlaced, as browsers write screenshots, into
// plain 0xRRGGBB pixels (alpha dropped); throws on anything else.
TScreenshot ReadPng(const std::string& bytes);
