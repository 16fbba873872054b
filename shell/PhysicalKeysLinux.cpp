// SPDX-License-Identifier: MIT
// X11 and Wayland: native scan codes are XKB key codes, the kernel's (evdev) key codes plus 8,
// which name the key's place on the keyboard whatever layout is active. The layout's letters
// come from the keyboard map of the display the toolkit uses, chosen by its platform: the X
// server's (XKB) here, the Wayland compositor's in PhysicalKeysWayland.cpp.
#include <xkbcommon/xkbcommon-x11.h>

#include <QGuiApplication>
#include <Qt>
#include <iterator>
#include <memory>

#include "shell/PhysicalKeys.h"
#include "shell/PhysicalKeysXkb.h"

namespace {

// The letter rows of the US layout, from the key code of their first key.
struct TRow {
    std::uint32_t First;
    const char* Letters;
};
constexpr TRow Rows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

}  // namespace

int LatinLetterAt(std::uint32_t nativeScanCode) {
    for (const TRow& row : Rows) {
        const std::uint32_t length = std::char_traits<char>::length(row.Letters);
        if (nativeScanCode >= row.First && nativeScanCode < row.First + length)
            return Qt::Key_A + (row.Letters[nativeScanCode - row.First] - 'A');
    }
    return 0;
}

namespace {

int LetterOf(xkb_keysym_t keysym) {
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return Qt::Key_A + int(keysym - XKB_KEY_a);
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return Qt::Key_A + int(keysym - XKB_KEY_A);
    return 0;
}

// The letter a key gives in a group without Shift, at the map's first level.
int LetterOn(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t group) {
    const xkb_keysym_t* keysyms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, group, 0, &keysyms);
    return count == 1 ? LetterOf(keysyms[0]) : 0;
}

// The letters the X server's keyboard map gives.
TLayoutLetters X11LayoutLettersFor(std::uint32_t nativeScanCode) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t* connection = x11->connection();
    if (!connection) return {};
    static const bool extension =
        xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 1;
    if (!extension) return {};
    // The map is read afresh for every key asked about, so a layout switched a moment ago
    // counts; only keys pressed with Ctrl are asked about.
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    const TXkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context || device < 0) return {};
    const TXkbKeymap keymap(xkb_x11_keymap_new_from_device(context.get(), connection, device,
                                                           XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return {};
    const TXkbState state(xkb_x11_state_new_from_device(keymap.get(), connection, device));
    if (!state) return {};
    return LayoutLettersOf(keymap.get(), state.get(), nativeScanCode);
}

}  // namespace

TLayoutLetters LayoutLettersOf(xkb_keymap* keymap, xkb_state* state, xkb_keycode_t key) {
    TLayoutLetters letters;
    letters.Known = true;
    const xkb_layout_index_t groups = xkb_keymap_num_layouts_for_key(keymap, key);
    const xkb_layout_index_t active = xkb_state_key_get_layout(state, key);
    if (active < groups) letters.OnKey.push_back(LetterOn(keymap, key, active));
    for (xkb_layout_index_t group = 0; group < groups; ++group)
        if (group != active) letters.OnKey.push_back(LetterOn(keymap, key, group));
    xkb_keymap_key_for_each(
        keymap,
        [](xkb_keymap* map, xkb_keycode_t each, void* anywhere) {
            for (xkb_layout_index_t group = 0; group < xkb_keymap_num_layouts_for_key(map, each);
                 ++group) {
                if (const int letter = LetterOn(map, each, group))
                    *static_cast<std::uint32_t*>(anywhere) |= 1u << (letter - Qt::Key_A);
            }
        },
        &letters.Anywhere);
    return letters;
}

TLayoutLetters LayoutLettersFor(std::uint32_t nativeScanCode) {
    if (!qGuiApp) return {};
    // The platform in use decides whose map counts; others (offscreen) tell no letters.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) return X11LayoutLettersFor(nativeScanCode);
    if (platform.startsWith(QLatin1String("wayland")))
        return WaylandLayoutLettersFor(nativeScanCode);
    return {};
}
