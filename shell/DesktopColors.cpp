// SPDX-License-Identifier: MIT
#include "shell/DesktopColors.h"

namespace {

struct RoleForIndex {
    int Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

constexpr RoleForIndex PaletteRoles[] = {
    {4, QPalette::Active, QPalette::Window},            // menu
    {5, QPalette::Active, QPalette::Base},              // window
    {7, QPalette::Active, QPalette::WindowText},        // menu text
    {8, QPalette::Active, QPalette::Text},              // window text
    {13, QPalette::Active, QPalette::Highlight},        // highlight
    {14, QPalette::Active, QPalette::HighlightedText},  // highlighted text
    {15, QPalette::Active, QPalette::Button},           // button face
    {16, QPalette::Active, QPalette::Dark},             // button shadow
    {17, QPalette::Disabled, QPalette::Text},           // grey text
    {18, QPalette::Active, QPalette::ButtonText},       // button text
    {20, QPalette::Active, QPalette::Light},            // button highlight
    {21, QPalette::Active, QPalette::Shadow},           // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},         // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},      // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},      // tooltip background
    {26, QPalette::Active, QPalette::Link},             // hot-tracked item
    {29, QPalette::Active, QPalette::Highlight},        // highlighted menu item
    {30, QPalette::Active, QPalette::Window},           // menu bar
};

}  // namespace

TSystemColorTable DesktopSystemColors(const QPalette& palette) {
    TSystemColorTable colors = ClassicSystemColors();
    for (const RoleForIndex& mapping : PaletteRoles) {
        const QColor c = palette.color(mapping.Group, mapping.Role);
        colors[mapping.Index] = RgbColor(c.red(), c.green(), c.blue());
    }
    return colors;
}
