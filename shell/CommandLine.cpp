// SPDX-License-Identifier: MIT
#include "shell/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// The options Qt's application objects take themselves, for every platform; they are left in
// the command line for the application object to read and are not shown in the help.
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
// These take no value, so the argument after one stays positional: in "-sync picture" the word
// "picture" is still refused.
constexpr const char* QtFlags[] = {"reverse", "testability", "widgetcount",
                                   "nograb",  "dograb",      "sync"};

// fputs adds no newline, so each text must bring its own. The converted bytes are a temporary that
// lives until the call ends, which keeps the pointer valid.
void Print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

// The checks run in a fixed order: a parse error wins over everything, then help, then version,
// then stray arguments. So "--help picture" prints the help and gives 0, while "--help --nonsense"
// is refused with 2.
std::optional<int> AnswerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are spelled with one dash, as -style; so is -h.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Paint on a white canvas with a round or a spray brush.\n"
        "The program opens its window and takes no arguments; the toolkit's own options, such "
        "as -style NAME and -platform NAME, are passed on to it."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    for (const char* name : QtOptionsWithValue) {
        // The non-empty value name is what makes the option take a value: in "-style NAME" the
        // parser consumes NAME, which would otherwise count as a stray argument. A trailing
        // "-style" with nothing after it is a parse error.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // Readable without an application object, but then it holds only what was set beforehand; the
    // name and version must be set before this call.
    const QString program = QCoreApplication::applicationName();
    auto refuse = [&](const QString& why) {
        Print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help' for the options.\n").arg(program, why));
        return 2;
    };
    // parse() only reports failure, where process() would print and end the program itself. The
    // first argument is taken as the program's name and skipped.
    if (!parser.parse(arguments)) return refuse(parser.errorText());
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the program's name.
        Print(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"), program));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, program + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    return std::nullopt;
}
