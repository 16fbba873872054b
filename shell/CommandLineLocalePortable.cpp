// SPDX-License-Identifier: MIT
// Windows and the browser: no message catalogues, so the locale is the one the variables name,
// the first set of LC_ALL, LC_MESSAGES and LANG, and the text goes out as the toolkit encodes it.
#include <QtGlobal>
#include <cstring>

#include "shell/CommandLineLocale.h"

// Windows' C library would take the system's number formats too, which nothing here asks for.
void SetLocaleFromEnvironment() {}

QByteArray MessagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty()) return name.startsWith("C.") ? QByteArrayLiteral("C") : name;
    }
    return QByteArrayLiteral("C");
}

std::string InLocaleCharset(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

QString SystemErrorText(int error, bool) {
    return QString::fromLocal8Bit(std::strerror(error));
}
