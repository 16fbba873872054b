// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <optional>

// The program's command line by GNU's conventions, read before anything connects to the
// display: --help (-h) and --version (-v) are answered on standard output, anything else the
// program does not know is refused on standard error, named as it was given, with status 2; a
// failed write of the answer ends with status 1 and says why. Help and messages are Russian
// under a Russian locale and English otherwise, as gettext chooses once the caller has set the
// locale (SetLocaleFromEnvironment), in the locale's character set. The toolkit's own options
// (-style, -platform and the others) pass through to it. Gives the exit status when the command
// line has been answered, nothing when the window is to open.
std::optional<int> AnswerCommandLine(const QStringList& arguments);

// Says on standard error that none of these displays could be opened (an empty name: an X
// display where DISPLAY names none), in the command line's language; gives the exit status, 1.
int RefuseWithoutDisplay(const QStringList& displays);
