// SPDX-License-Identifier: MIT
// The GNU C library: the locale set is what it found installed (an unknown one leaves C), its
// character set is nl_langinfo's, its error texts are translated by its own catalogues.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cstring>

#include "shell/CommandLineLocale.h"

namespace {

// Text converted between character sets by the C library; unchanged where it cannot be.
std::string Converted(const std::string& text, const char* to, const char* from) {
    if (std::strcmp(to, from) == 0) return text;
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1)) return text;
    std::string converted(4 * text.size() + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1) &&
                       iconv(converter, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    if (!whole) return text;
    converted.resize(converted.size() - outLeft);
    return converted;
}

const char* LocaleCharset() {
    const char* charset = nl_langinfo(CODESET);
    return !*charset ? "UTF-8" : charset;
}

}  // namespace

void SetLocaleFromEnvironment() {
    std::setlocale(LC_ALL, "");
}

QByteArray MessagesLocaleName() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    return messages ? QByteArray(messages) : QByteArrayLiteral("C");
}

std::string InLocaleCharset(const QString& text) {
    return Converted(text.toStdString(), LocaleCharset(), "UTF-8");
}

QString SystemErrorText(int error, bool untranslated) {
    if (untranslated) {
        const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        const QString text = QString::fromUtf8(strerror_l(error, c));
        freelocale(c);
        return text;
    }
    return QString::fromStdString(Converted(std::strerror(error), "UTF-8", LocaleCharset()));
}
