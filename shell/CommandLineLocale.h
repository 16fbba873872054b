// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// The command line's messages as the system's C library has the locale, once the program has set
// it from the environment. Each platform has its own file.

// Sets the C library's locale as the environment names it, where the platform reads messages by
// it (setlocale(LC_ALL, "") on Linux, as the toolkit would do later anyway); elsewhere nothing.
void SetLocaleFromEnvironment();

// The name of the locale the messages are in; "C" where none is set or the one named cannot be.
QByteArray MessagesLocaleName();
// The text in the locale's character set, as the terminal shows it.
std::string InLocaleCharset(const QString& text);
// The system's words for an error: untranslated, or in the messages' language where the C
// library has them.
QString SystemErrorText(int error, bool untranslated);
