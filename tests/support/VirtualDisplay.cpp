// SPDX-License-Identifier: MIT
#include "VirtualDisplay.h"

#include <stdexcept>
#include <vector>

// Starts an Xvfb server and turns the display number it reports into a name for clients; the
// shorter constructors only fill in options and delegate to the one that does the work.
TVirtualDisplay::TVirtualDisplay() : TVirtualDisplay(TOptions{}) {}

TVirtualDisplay::TVirtualDisplay(int width, int height)
    : TVirtualDisplay(TOptions{.Width = width, .Height = height}) {}

TVirtualDisplay::TVirtualDisplay(const TOptions& options) {
    // The server writes the display number it took to descriptor 3 once it accepts clients.
    const std::string size =
        std::to_string(options.Width) + "x" + std::to_string(options.Height) + "x24";
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "3",         "-screen", "0",       size,
                                     "-dpi", "96",         "-nolisten", "tcp",     "-noreset"};
    if (options.PlainBlack) argv.push_back("-br");
    if (options.WithoutSharedMemory) argv.insert(argv.end(), {"-extension", "MIT-SHM"});
    std::string number;
    server_ = StartReportingReady(argv, options.LogFile, "Xvfb", number);
    // The call above fills in the number, so the name can be built only after it: "3" gives ":3".
    name_ = ":" + number;
}
