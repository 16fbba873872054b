// SPDX-License-Identifier: MIT
// On Windows (and under Wine, where the window system's ping is answered before the program
// has taken the input from its queue) the answer waits for the event loop to find its message
// queue empty: input, paints and posted events all come before that.
#include "shell/InputSync.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The lines read and not answered yet; the event loop's thread alone uses them.
std::vector<std::string> waiting;

}  // namespace

void AnswerInputSyncRequests() {
    if (qEnvironmentVariable("KRASKA_ANSWER_INPUT_SYNC") != QLatin1String("1")) return;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] {
                         if (waiting.empty()) return;
                         for (const std::string& line : waiting)
                             std::printf("kraska-sync %s\n", line.c_str());
                         std::fflush(stdout);
                         waiting.clear();
                     });
    QCoreApplication* application = QCoreApplication::instance();
    std::thread([application] {
        std::string line;
        while (std::getline(std::cin, line)) {
            QMetaObject::invokeMethod(
                application, [line] { waiting.push_back(line); }, Qt::QueuedConnection);
        }
    }).detach();
}
