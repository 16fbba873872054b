// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <chrono>

#include "Process.h"
#include "XConnection.h"

// The first top-level window (not override-redirect) the X server maps after the call, as the
// root's substructure events tell it: the display must watch them already. Throws
// std::runtime_error when `program` ends first or no such window comes within `patience`.
xcb_window_t WaitForMappedTopLevel(const TXConnection& display, TProcess& program,
                                   std::chrono::milliseconds patience);
