// SPDX-License-Identifier: MIT
#include "RunningProgram.h"

#include <thread>

#include "BrowserPage.h"
#include "ProgramWindow.h"

// Holds the steps that work alike for a page and an X program, built on the virtual calls each
// kind supplies, and picks between the two kinds at the start. A click sends its press only after
// the move has returned, so the button goes down at p.
void TRunningProgram::Click(TPoint p, int button) {
    MoveTo(p);
    Press(button);
    Release(button);
}

TScreenshot TRunningProgram::ScreenshotShowing(const std::function<bool(const TScreenshot&)>& shows,
                                               std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        TScreenshot shot = Screenshot();
        // The shot is tested before the clock, so even zero patience gives one; a late shot
        // returns unmarked, and the caller must check it.
        if (shows(shot) || std::chrono::steady_clock::now() >= deadline) return shot;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::unique_ptr<TRunningProgram> StartProgram(const std::string& program,
                                              const std::string& display,
                                              const std::string& logFile, int pixelRatio) {
    std::unique_ptr<TRunningProgram> started;
    if (program.size() > 5 && program.compare(program.size() - 5, 5, ".html") == 0)
        started = std::make_unique<TBrowserPage>(program, logFile, pixelRatio);
    else
        started = std::make_unique<TProgramWindow>(program, display, logFile);
    started->ExpectPixelRatio(pixelRatio);
    return started;
}
