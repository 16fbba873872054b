// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "PcKeys.h"
#include "XConnection.h"

// Input as a keyboard and a mouse send it, through the X server's XTEST extension: keys by their
// key code, the key's place on the keyboard whatever letter the layout gives it, and the pointer
// anywhere on the screen. Each call returns once the server has handled what it sent (it may
// not have reached a client's window yet).

// Presses the keys in turn and releases them the other way round, as fingers do.
void PressChord(const TXConnection& x, std::initializer_list<std::uint8_t> keys);
void PressChord(const TXConnection& x, const std::vector<std::uint8_t>& keys);

// A chord named as X keysyms name its keys, modifiers first ("Tab", "shift+Tab", "ctrl+shift+z"),
// as its keys' codes in the order they are pressed; the letters by their place on the US layout.
// Throws for a name it does not know.
std::vector<std::uint8_t> PcChord(const std::string& name);

// The pointer to a point on the screen, and a button pressed or released there (1 left,
// 2 middle, 3 right).
void MovePointer(const TXConnection& x, TPoint onScreen);
void PressButton(const TXConnection& x, int button);
void ReleaseButton(const TXConnection& x, int button);
