// SPDX-License-Identifier: MIT
#include "shell/CommandLine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "shell/BrokenPipe.h"
#include "shell/CommandLineLocale.h"

namespace {

// The options Qt's application objects take themselves, for every platform; they are left in
// the command line for the application object to read and are not shown in the help. Qt takes
// them with one dash or two, and a value as the next argument or after '='.
constexpr const char* QtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
    "ncols",
    "cmap",
    "qmljsdebugger",
    "dialogs",
    "fontengine",
    "darkmode",
};
// Options that stand alone. AnswerCommandLine looks here before it looks in the table above, so a
// name belongs in one table only: a flag listed above instead would swallow the argument after it,
// and an option with a value listed here would leave its value to be refused as an unexpected
// argument.
constexpr const char* QtFlags[] = {"reverse", "testability", "widgetcount",
                                   "nograb",  "dograb",      "sync"};

// Copyright and licence as LICENSE states them.
constexpr const char* Copyright = "Copyright (C) 2026 The Kraska developers";

// The messages of one language, in UTF-8. The tables below fill the members by position, and since
// all have the same type the compiler would accept two strings swapped: a new member needs its
// string at the same place in both tables.
struct TTexts {
    const char* Help;  // %1: the program's name
    const char* License;
    const char* UnknownOption;  // %1: the option as given, with its dashes
    const char* UnexpectedArgument;
    const char* NoValueAllowed;
    const char* ValueNeeded;
    const char* TryHelp;  // %1: the program's name
    // A bare phrase without marker or newline: Answer sets it between the program's name and the
    // system's words for the error.
    const char* WriteError;
    const char* NoDisplay;     // %1: the displays tried
    const char* DisplayUnset;  // an X display where DISPLAY names none
    // Joins the displays tried, so the spaces around the word are part of it.
    const char* Or;
};

// Every line under 80 columns, as a terminal shows them.
constexpr TTexts English = {
    "Usage: %1 [QT-OPTION]...\n"
    "  or:  %1 --help | --version\n"
    "Paint on a white canvas with a round or a spray brush.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version, copyright and licence and exit\n"
    "\n"
    "The toolkit's own options, such as -style NAME and -platform NAME, are passed\n"
    "on to Qt; the program takes no other options or arguments.\n"
    "\n"
    "Exit status: 0 once the window is closed, 1 if no display could be opened or\n"
    "the help or the version could not be written, 2 for an option or argument the\n"
    "program does not know.\n"
    "\n"
    "Full documentation: man %1\n",
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n",
    "unknown option '%1'",
    "unexpected argument '%1'",
    "option '%1' takes no value",
    "option '%1' needs a value",
    "Try '%1 --help' for more information.\n",
    "write error",
    "cannot open display %1",
    "(DISPLAY is not set)",
    " or ",
};

// The same order and the same %1 markers as in English. A Cyrillic letter takes two bytes in
// UTF-8, so the width of a line is counted in characters, not bytes.
constexpr TTexts Russian = {
    "Использование: %1 [ПАРАМЕТР-QT]...\n"
    "          или: %1 --help | --version\n"
    "Рисование круглой кистью или метелью на белом холсте.\n"
    "\n"
    "  -h, --help     показать эту справку и выйти\n"
    "  -v, --version  показать версию, авторские права и лицензию и выйти\n"
    "\n"
    "Собственные параметры Qt, например -style ИМЯ и -platform ИМЯ, передаются\n"
    "ему; других параметров и аргументов программа не принимает.\n"
    "\n"
    "Код завершения: 0 после закрытия окна, 1, если не удалось открыть дисплей или\n"
    "вывести справку или версию, 2 при незнакомом программе параметре или\n"
    "аргументе.\n"
    "\n"
    "Полное описание: man %1\n",
    "Лицензия MIT: <https://opensource.org/licenses/MIT>.\n"
    "Это свободное ПО: вы можете изменять и распространять его.\n"
    "НЕТ НИКАКИХ ГАРАНТИЙ в пределах действующего законодательства.\n",
    "неизвестный параметр «%1»",
    "неожиданный аргумент «%1»",
    "параметр «%1» не принимает значения",
    "параметру «%1» нужно значение",
    "По команде «%1 --help» можно получить дополнительную информацию.\n",
    "ошибка записи",
    "не удалось открыть дисплей %1",
    "(DISPLAY не задан)",
    " или ",
};

// The code must end after "ru" or go on with a territory, character set or modifier, as in
// ru_RU.UTF-8; a longer code that merely begins with these letters, such as "run", does not match.
bool IsRussian(const QByteArray& language) {
    return language == "ru" || language.startsWith("ru_") || language.startsWith("ru.") ||
           language.startsWith("ru@");
}

// The language of the messages, chosen as gettext chooses from the messages' locale: under C,
// English; otherwise LANGUAGE, a list by preference, comes first, then the locale's name.
// English is the untranslated text, there for every locale.
const TTexts& ChooseTexts() {
    const QByteArray locale = MessagesLocaleName();
    if (locale == "C" || locale == "POSIX") return English;
    // An entry in neither language, an empty one included, is passed over: "de:ru:en" gives
    // Russian. When no entry decides, the locale's own name does.
    for (const QByteArray& preferred : qgetenv("LANGUAGE").split(':')) {
        if (IsRussian(preferred)) return Russian;
        if (preferred == "en" || preferred.startsWith("en_")) return English;
    }
    return IsRussian(locale) ? Russian : English;
}

// Chosen at the first call and kept, so the locale must be set before it; a later change has no
// effect. The reference is to English or Russian itself, never a copy, which is why callers can
// tell the language by comparing addresses.
const TTexts& Texts() {
    static const TTexts& texts = ChooseTexts();
    return texts;
}

void Print(std::FILE* stream, const QString& text) {
    std::fputs(InLocaleCharset(text).c_str(), stream);
}

// Standard output written and flushed, or the write error said and status 1.
int Answer(const QString& program, const TTexts& texts, const QString& text) {
    // Comes before the first write to standard output.
    ReportBrokenPipes();
    Print(stdout, text);
    // A short text may sit in the stream's buffer, so a full disk can show up only at the flush;
    // ferror also catches a failure that happened earlier, in Print.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    // Kept before anything else runs, since converting and printing the message may change errno.
    const int error = errno;
    Print(stderr, QStringLiteral("%1: %2: %3\n")
                      .arg(program, QString::fromUtf8(texts.WriteError),
                           SystemErrorText(error, &texts == &English)));
    return 1;
}

// Takes the name without dashes or "=value" and matches it whole, case included.
bool IsQtOption(const QString& name, bool withValue) {
    const QByteArray latin = name.toLatin1();
    auto named = [&](const char* option) { return latin == option; };
    return withValue
               ? std::any_of(std::begin(QtOptionsWithValue), std::end(QtOptionsWithValue), named)
               : std::any_of(std::begin(QtFlags), std::end(QtFlags), named);
}

}  // namespace

std::optional<int> AnswerCommandLine(const QStringList& arguments) {
    const TTexts& texts = Texts();
    const QString program = QCoreApplication::applicationName();
    auto refuse = [&](const char* why, const QString& what) {
        // The argument goes into its message first, then both texts go in with one call of arg,
        // which does not look for markers in what it inserts: a "%1" typed by the user is printed
        // as it is.
        Print(stderr, QStringLiteral("%1: %2\n").arg(program, QString::fromUtf8(why).arg(what)) +
                          QString::fromUtf8(texts.TryHelp).arg(program));
        return 2;
    };
    // Read in order, as getopt reads: the first thing the program cannot take, or the first
    // question, decides.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Counting starts at 1 because the first entry is the program itself.
        const QString& argument = arguments[i];
        // Ends the options. Nothing may follow it, as the program takes no arguments; alone at the
        // end it is harmless.
        if (argument == QLatin1String("--")) {
            if (i + 1 < arguments.size()) return refuse(texts.UnexpectedArgument, arguments[i + 1]);
            break;
        }
        // An empty argument has no dash and is refused here too, as is a lone "-".
        if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
            return refuse(texts.UnexpectedArgument, argument);
        const bool twoDashes = argument.startsWith(QLatin1String("--"));
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // For "-style=fusion" the option is "-style" and the name "style"; messages quote the
        // option with its dashes but without the value.
        const QString option = equals < 0 ? argument : argument.left(equals);
        const QString name = option.mid(twoDashes ? 2 : 1);
        // Short options go together, as -hv: the first of them decides.
        const bool shortOnes = !twoDashes && equals < 0 && !IsQtOption(name, false) &&
                               !IsQtOption(name, true) && !name.isEmpty() &&
                               std::all_of(name.begin(), name.end(), [](QChar c) {
                                   return c == QLatin1Char('h') || c == QLatin1Char('v');
                               });
        // "-hv" gives the help and "-vh" the version. "-help" with one dash is neither, and is
        // refused further down as unknown.
        const bool help = twoDashes   ? name == QLatin1String("help")
                          : shortOnes ? name.front() == QLatin1Char('h')
                                      : false;
        const bool version = twoDashes   ? name == QLatin1String("version")
                             : shortOnes ? name.front() == QLatin1Char('v')
                                         : false;
        if (help || version || IsQtOption(name, false)) {
            // Tested before answering, so "--help=x" is refused rather than shown the help.
            if (equals >= 0) return refuse(texts.NoValueAllowed, option);
            if (help) return Answer(program, texts, QString::fromUtf8(texts.Help).arg(program));
            if (version)
                return Answer(program, texts,
                              program + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                                  QLatin1Char('\n') + QLatin1String(Copyright) + QLatin1Char('\n') +
                                  QString::fromUtf8(texts.License));
            continue;
        }
        if (!IsQtOption(name, true)) return refuse(texts.UnknownOption, option);
        // Without "=", the next argument is the value and is stepped over unread: in "-style
        // --help" the second word is a style name, not a question. "-style=" passes with an empty
        // value.
        if (equals < 0 && ++i >= arguments.size()) return refuse(texts.ValueNeeded, option);
    }
    return std::nullopt;
}

int RefuseWithoutDisplay(const QStringList& displays) {
    const TTexts& texts = Texts();
    QStringList named;
    // An empty name and ":0" give, in English, "cannot open display (DISPLAY is not set) or ':0'".
    for (const QString& display : displays)
        named << (display.isEmpty()
                      ? QString::fromUtf8(texts.DisplayUnset)
                      : QString::fromUtf8(&Texts() == &English ? "'%1'" : "«%1»").arg(display));
    Print(
        stderr,
        QStringLiteral("%1: %2\n")
            .arg(QCoreApplication::applicationName(),
                 QString::fromUtf8(texts.NoDisplay).arg(named.join(QString::fromUtf8(texts.Or)))));
    return 1;
}
