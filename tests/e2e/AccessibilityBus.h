// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "Process.h"

// The accessibility bus as a desktop session starts it: a D-Bus session bus of its own, the
// AT-SPI bus launcher with the accessibility bus it starts, and the AT-SPI registry on it, for
// programs on one X display. Everything stops with this object.
class TAccessibilityBus {
public:
    // Throws when a part does not come up.
    TAccessibilityBus(const std::string& display, const std::string& logFile);
    ~TAccessibilityBus();
    // The session bus's address, for DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return address_; }

private:
    std::unique_ptr<TProcess> session_, launcher_, registry_;
    std::string address_;
};
