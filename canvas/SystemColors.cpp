// SPDX-License-Identifier: MIT
#include "canvas/SystemColors.h"

namespace {

constexpr TColor Classic(int red, int green, int blue) {
    return RgbColor(red, green, blue);
}

constexpr TSystemColorTable ClassicTable = {
    Classic(212, 208, 200),  //  0 scroll bar
    Classic(58, 110, 165),   //  1 desktop background
    Classic(10, 36, 106),    //  2 active caption
    Classic(128, 128, 128),  //  3 inactive caption
    Classic(212, 208, 200),  //  4 menu
    Classic(255, 255, 255),  //  5 window
    Classic(0, 0, 0),        //  6 window frame
    Classic(0, 0, 0),        //  7 menu text
    Classic(0, 0, 0),        //  8 window text
    Classic(255, 255, 255),  //  9 caption text
    Classic(212, 208, 200),  // 10 active border
    Classic(212, 208, 200),  // 11 inactive border
    Classic(128, 128, 128),  // 12 application workspace
    Classic(10, 36, 106),    // 13 highlight
    Classic(255, 255, 255),  // 14 highlighted text
    Classic(212, 208, 200),  // 15 button face
    Classic(128, 128, 128),  // 16 button shadow
    Classic(128, 128, 128),  // 17 grey text
    Classic(0, 0, 0),        // 18 button text
    Classic(212, 208, 200),  // 19 inactive caption text
    Classic(255, 255, 255),  // 20 button highlight
    Classic(64, 64, 64),     // 21 3-D dark shadow
    Classic(212, 208, 200),  // 22 3-D light
    Classic(0, 0, 0),        // 23 tooltip text
    Classic(255, 255, 225),  // 24 tooltip background
    Classic(181, 181, 181),  // 25 (unused index)
    Classic(0, 0, 128),      // 26 hot-tracked item
    Classic(166, 202, 240),  // 27 active caption gradient
    Classic(192, 192, 192),  // 28 inactive caption gradient
    Classic(10, 36, 106),    // 29 highlighted menu item
    Classic(212, 208, 200),  // 30 menu bar
};

TSystemColorTable installedColors = ClassicTable;

}  // namespace

const TSystemColorTable& ClassicSystemColors() {
    return ClassicTable;
}

void SetSystemColors(const TSystemColorTable& plainColors) {
    installedColors = plainColors;
}

TColor ResolveColor(TColor c) {
    if (!IsSystemColor(c)) return c & 0xFFFFFF;
    const unsigned index = c & 0xFF;
    return index < installedColors.size() ? installedColors[index] & 0xFFFFFF : clBlack;
}
