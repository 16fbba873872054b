// SPDX-License-Identifier: MIT
#include "VirtualDisplay.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

TVirtualDisplay::TVirtualDisplay() : TVirtualDisplay(Width, Height) {}

TVirtualDisplay::TVirtualDisplay(int width, int height) {
    // The server writes the display number it took to descriptor 3 once it accepts clients.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = std::make_unique<TProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", size, "-dpi", "96",
                                 "-nolisten", "tcp", "-noreset"},
        "Xvfb.log", pipeEnds[1]);
    close(pipeEnds[1]);

    std::string number;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 30000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty() || c != '\n') throw std::runtime_error("Xvfb did not start (see Xvfb.log)");
    name_ = ":" + number;
}
