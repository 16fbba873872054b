// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>

#include "PcKeys.h"
#include "XConnection.h"

// Input as a keyboard and a mouse send it, through the X server's XTEST extension: keys by their
// key code, the key's place on the keyboard whatever letter the layout gives it, and the pointer
// anywhere on the screen. Each call returns once the server has handled what it sent (it may
// not have reached a client's window yet).

// Presses the keys in turn and releases them the other way round, as fingers do.
void PressChord(const TXConnection& x, std::initializer_list<std::uint8_t> keys);

// The pointer to a point on the screen, and a button pressed or released there (1 left,
// 2 middle, 3 right).
void MovePointer(const TXConnection& x, TPoint onScreen);
void PressButton(const TXConnection& x, int button);
void ReleaseButton(const TXConnection& x, int button);
