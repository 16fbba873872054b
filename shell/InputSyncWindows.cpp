// SPDX-License-Identifier: MIT
// On Windows (and under Wine, where the window system's ping is answered before the program
// has taken the input from its queue) a request is answered once no input is left in the
// thread's message queue and what was taken from it has reached the widgets. The checks are
// posted events: Qt sends those at the start of each pass of its event loop, after the last pass
// has taken every message there was, so they need no idle moment, which a busy machine may
// never give; and it hands the window system's events (the input) to the widgets right after
// the posted events, so a second check, one pass later, comes after them.
#include "shell/InputSync.h"

#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

bool InputQueued() {
    return HIWORD(GetQueueStatus(QS_INPUT)) != 0;
}

void Check(const std::string& line, bool inputHandedOn) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [line, inputHandedOn] {
            if (InputQueued()) {
                Check(line, false);
            } else if (!inputHandedOn) {
                Check(line, true);
            } else {
                std::printf("kraska-sync %s\n", line.c_str());
                std::fflush(stdout);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace

void AnswerInputSyncRequests() {
    if (qEnvironmentVariable("KRASKA_ANSWER_INPUT_SYNC") != QLatin1String("1")) return;
    std::thread([] {
        std::string line;
        while (std::getline(std::cin, line)) Check(line, false);
    }).detach();
}
