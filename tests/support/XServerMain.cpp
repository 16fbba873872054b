// SPDX-License-Identifier: MIT
// An X server of its own for the shell checks and the window figures, started as the C++ tests
// start theirs (TVirtualDisplay): prints the display's name (":3") on a line of its own once the
// server accepts clients, then keeps it running until this process is asked to end (SIGTERM,
// SIGINT or SIGHUP), and stops it.
//
// usage: kraska_x_server [--plain-black] [--size WIDTHxHEIGHT] [--log FILE]

#include <signal.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "VirtualDisplay.h"

int main(int argc, char* argv[]) {
    TVirtualDisplay::TOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain-black") == 0) {
            options.PlainBlack = true;
        } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &options.Width, &options.Height) == 2) {
            ++i;
        } else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            options.LogFile = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: kraska_x_server [--plain-black] [--size WIDTHxHEIGHT] "
                         "[--log FILE]\n");
            return 2;
        }
    }
    // The signals that end it are taken with sigwait; the server starts with none blocked.
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    try {
        const TVirtualDisplay display(options);
        std::printf("%s\n", display.Name().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&ending, &signal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kraska_x_server: %s\n", error.what());
        return 1;
    }
    return 0;
}
