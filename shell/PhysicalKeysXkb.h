// SPDX-License-Identifier: MIT
#pragma once
// Linux's two ways to the keyboard layout, X11's and Wayland's, both an xkb keymap with its
// state: what they share.
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>

#include "shell/PhysicalKeys.h"

// The layout's letters for a key under a keymap in the given state (its active group).
TLayoutLetters LayoutLettersOf(xkb_keymap* keymap, xkb_state* state, xkb_keycode_t key);

// The same from the Wayland compositor's keyboard map (PhysicalKeysWayland.cpp).
TLayoutLetters WaylandLayoutLettersFor(std::uint32_t nativeScanCode);

template <typename T, void (*Free)(T*)>
struct TXkbFree {
    void operator()(T* p) const { Free(p); }
};
using TXkbContext = std::unique_ptr<xkb_context, TXkbFree<xkb_context, xkb_context_unref>>;
using TXkbKeymap = std::unique_ptr<xkb_keymap, TXkbFree<xkb_keymap, xkb_keymap_unref>>;
using TXkbState = std::unique_ptr<xkb_state, TXkbFree<xkb_state, xkb_state_unref>>;
