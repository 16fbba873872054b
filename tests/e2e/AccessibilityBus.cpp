// SPDX-License-Identifier: MIT
#include "AccessibilityBus.h"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

TAccessibilityBus::TAccessibilityBus(const std::string& display, const std::string& logFile) {
    // The session bus writes its address to descriptor 3 once it accepts clients.
    session_ = StartReportingReady({"dbus-daemon", "--session", "--nofork", "--print-address=3"},
                                   logFile, "the session bus", address_);

    // The desktop's accessibility switch lives in the launcher's settings: kept in memory, so
    // that turning it on or off leaves the user's own settings as they were.
    const std::vector<std::string> environment = {"env", "DISPLAY=" + display,
                                                  "DBUS_SESSION_BUS_ADDRESS=" + address_,
                                                  "GSETTINGS_BACKEND=memory"};
    auto withEnvironment = [&](std::vector<std::string> command) {
        command.insert(command.begin(), environment.begin(), environment.end());
        return command;
    };
    launcher_ = std::make_unique<TProcess>(
        withEnvironment({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}), logFile);
    // The launcher answers on the session bus once the accessibility bus runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::vector<std::string> askAddress =
        withEnvironment({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                         "/org/a11y/bus", "org.a11y.Bus.GetAddress"});
    auto answered = [&] {
        TProcess ask(askAddress, "/dev/null");
        return ask.WaitForExit(std::chrono::seconds(10)) == 0;
    };
    while (!answered()) {
        if (std::chrono::steady_clock::now() > deadline || !launcher_->Running())
            throw std::runtime_error("the accessibility bus did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    registry_ =
        std::make_unique<TProcess>(withEnvironment({"/usr/libexec/at-spi2-registryd"}), logFile);
}

TAccessibilityBus::~TAccessibilityBus() {
    // Asked to end, the launcher ends the accessibility bus it started; killed, it would leave
    // that bus running.
    for (TProcess* part : {registry_.get(), launcher_.get()}) {
        if (!part || !part->Running()) continue;
        kill(part->Pid(), SIGTERM);
        part->WaitForExit(std::chrono::seconds(10));
    }
}
