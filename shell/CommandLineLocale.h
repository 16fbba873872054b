// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// The command line's messages as the system's C library has the locale, once the program has set
// it from the environment (setlocale(LC_ALL, "")). Each platform has its own file.

// The name of the locale the messages are in; "C" where none is set or the one named cannot be.
QByteArray MessagesLocaleName();
// The text in the locale's character set, as the terminal shows it.
std::string InLocaleCharset(const QString& text);
// The system's words for an error: untranslated, or in the messages' language where the C
// library has them.
QString SystemErrorText(int error, bool untranslated);
