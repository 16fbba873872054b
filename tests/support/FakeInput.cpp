// SPDX-License-Identifier: MIT
#include "FakeInput.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

// Sends synthetic keyboard and pointer events over one X connection. PcChord turns a chord's name
// into key codes, PressChord plays such codes, and the pointer calls send one event each. They
// share a helper that only queues an XTEST request, so each public sender ends with Sync. The
// screen point has a meaning for motion only; key and button events leave it at its default.
void Fake(const TXConnection& x, std::uint8_t type, std::uint8_t detail, TPoint at = {}) {
    xcb_test_fake_input(x.Get(), type, detail, XCB_CURRENT_TIME, x.Root(), std::int16_t(at.X),
                        std::int16_t(at.Y), 0);
}

}  // namespace

void PressChord(const TXConnection& x, std::initializer_list<std::uint8_t> keys) {
    PressChord(x, std::vector<std::uint8_t>(keys));
}

void PressChord(const TXConnection& x, const std::vector<std::uint8_t>& keys) {
    for (const std::uint8_t key : keys) Fake(x, XCB_KEY_PRESS, key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) Fake(x, XCB_KEY_RELEASE, *key);
    x.Sync();
}

std::vector<std::uint8_t> PcChord(const std::string& name) {
    static const std::map<std::string, std::uint8_t> keys = {
        {"ctrl", PcKey::Control},
        {"shift", PcKey::Shift},
        {"alt", PcKey::Alt},
        {"Escape", PcKey::Escape},
        {"Tab", PcKey::Tab},
        {"Return", PcKey::Return},
        {"space", PcKey::Space},
        {"KP_Enter", PcKey::KpEnter},
        {"Home", PcKey::Home},
        {"Up", PcKey::Up},
        {"Page_Up", PcKey::PageUp},
        {"Left", PcKey::Left},
        {"Right", PcKey::Right},
        {"End", PcKey::End},
        {"Down", PcKey::Down},
        {"Page_Down", PcKey::PageDown},
        {"c", PcKey::C},
        {"y", PcKey::Y},
        {"z", PcKey::Z},
    };
    std::vector<std::uint8_t> chord;
    // Cuts the name at each plus sign: "ctrl+z" gives 0..4, then 5..6, and start = 7 ends the
    // loop. The test is <= so that an empty name, or the empty part after a trailing plus as in
    // "shift+", is still looked up and throws.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('+', start), name.size());
        const auto key = keys.find(name.substr(start, end - start));
        if (key == keys.end()) throw std::invalid_argument("no such key in the table: " + name);
        chord.push_back(key->second);
        start = end + 1;
    }
    return chord;
}

void MovePointer(const TXConnection& x, TPoint onScreen) {
    Fake(x, XCB_MOTION_NOTIFY, 0, onScreen);
    x.Sync();
}

void PressButton(const TXConnection& x, int button) {
    Fake(x, XCB_BUTTON_PRESS, std::uint8_t(button));
    x.Sync();
}

void ReleaseButton(const TXConnection& x, int button) {
    Fake(x, XCB_BUTTON_RELEASE, std::uint8_t(button));
    x.Sync();
}
