// SPDX-License-Identifier: MIT
#include "FakeInput.h"

#include <xcb/xtest.h>

#include <iterator>

namespace {

// Builds XTEST requests for keys, pointer and buttons in one helper that merely queues them; the
// public call then ends in Sync, whose round trip sends the queue and waits for the server.
void Fake(const TXConnection& x, std::uint8_t type, std::uint8_t detail, TPoint at = {}) {
    xcb_test_fake_input(x.Get(), type, detail, XCB_CURRENT_TIME, x.Root(), std::int16_t(at.X),
                        std::int16_t(at.Y), 0);
}

}  // namespace

void PressChord(const TXConnection& x, std::initializer_list<std::uint8_t> keys) {
    for (const std::uint8_t key : keys) Fake(x, XCB_KEY_PRESS, key);
    // Control, Shift, Z go down as 37, 50, 52 and come up as 52, 50, 37.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        Fake(x, XCB_KEY_RELEASE, *key);
    x.Sync();
}

void MovePointer(const TXConnection& x, TPoint onScreen) {
    // For motion, detail 0 means an absolute position.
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
