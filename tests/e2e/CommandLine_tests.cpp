// SPDX-License-Identifier: MIT
// The program's command line as a shell user meets it: asked for help or the version, or given
// an option it does not know, it answers and ends without a display; without a display to open
// it says which it tried; the toolkit's own options reach the toolkit. The locales are the
// test's own, compiled by the C library's localedef into a folder named by LOCPATH, so that what
// is installed and what is not does not depend on the machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "Files.h"
#include "Process.h"
#include "RealWindowEnvironment.h"

namespace {

using namespace std::chrono_literals;

// A folder of locales compiled from the C library's sources, as `localedef -i SOURCE -f CHARSET`
// makes them, made on first use and removed when the tests end.
class TLocales {
public:
    struct TLocale {
        const char* Name;
        const char* Source;
        const char* Charset;
    };
    explicit TLocales(std::initializer_list<TLocale> locales) {
        for (const TLocale& locale : locales) {
            const std::string path = folder_.Path() + "/" + locale.Name;
            // localedef ends with status 1 for mere warnings; the compiled locale is what counts.
            RunCommand({"localedef", "-i", locale.Source, "-f", locale.Charset, path}, 120s);
            if (!std::filesystem::exists(path + "/LC_MESSAGES"))
                throw std::runtime_error(std::string("localedef made no locale ") + locale.Name);
        }
    }
    const std::string& Path() const { return folder_.Path(); }

private:
    TTemporaryFolder folder_{"kraska-locales"};
};

// The locales every run has: Russian, English and German in UTF-8. (A locale named plain `ru`
// would stand in for any ru_*, which the C library falls back to.)
const TLocales& Installed() {
    static const TLocales locales({{"ru_RU.UTF-8", "ru_RU", "UTF-8"},
                                   {"ru_UA.UTF-8", "ru_UA", "UTF-8"},
                                   {"en_US.UTF-8", "en_US", "UTF-8"},
                                   {"de_DE.UTF-8", "de_DE", "UTF-8"}});
    return locales;
}

// Locales for the runs that add them to LOCPATH: Russian in KOI8-R, and under the plain name.
const TLocales& Koi8r() {
    static const TLocales locales({{"ru_RU.KOI8-R", "ru_RU", "KOI8-R"}});
    return locales;
}
const TLocales& PlainRussian() {
    static const TLocales locales({{"ru", "ru_RU", "UTF-8"}});
    return locales;
}

struct TRun {
    std::optional<int> Status;
    std::string Out, Err;
};

// Where the program's standard output goes.
enum class TOutput {
    File,        // a file of the test's own, read back
    Full,        // /dev/full, where every write fails for want of space
    ClosedPipe,  // a pipe whose reader has gone before the program starts
};

// The program with these arguments and no display at all (had it tried to open its window, it
// would have said it could not), in the environment given besides the test's own with the
// locale's variables cleared and the test's own locales installed.
TRun RunProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds patience = 30s,
                const std::vector<std::string>& environment = {}, TOutput output = TOutput::File) {
    // Files in a folder of the run's own: the tests run side by side, and leave nothing behind.
    const TTemporaryFolder folder("kraska-command-line");
    const std::string out = folder.Path() + "/out", err = folder.Path() + "/err";
    std::vector<std::string> command = {"env",
                                        "-u",
                                        "DISPLAY",
                                        "-u",
                                        "WAYLAND_DISPLAY",
                                        "-u",
                                        "QT_QPA_PLATFORM",
                                        "-u",
                                        "LANGUAGE",
                                        "-u",
                                        "LC_ALL",
                                        "-u",
                                        "LC_MESSAGES",
                                        "-u",
                                        "LANG",
                                        "-u",
                                        "XDG_SESSION_TYPE",
                                        "LOCPATH=" + Installed().Path()};
    command.insert(command.end(), environment.begin(), environment.end());
    switch (output) {
        case TOutput::File:
            command.insert(command.end(), {"sh", "-c", "exec \"$0\" \"$@\" >" + out + " 2>" + err});
            break;
        case TOutput::Full:
            command.insert(command.end(), {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full 2>" + err});
            break;
        case TOutput::ClosedPipe:
            // The reading end closed before the program starts, with SIGPIPE as a shell leaves
            // it (the default, which ends the writer): the program must see the error itself.
            command.insert(command.end(),
                           {"python3", "-c",
                            "import os, subprocess, sys\n"
                            "r, w = os.pipe()\n"
                            "os.close(r)\n"
                            "with open(sys.argv[1], 'wb') as err:\n"
                            "    status = subprocess.run(sys.argv[2:], stdout=w, stderr=err)\n"
                            "sys.exit(status.returncode if status.returncode >= 0 else 128)\n",
                            err});
            break;
    }
    command.push_back(RealWindowEnvironment::Program());
    command.insert(command.end(), arguments.begin(), arguments.end());
    TProcess program(command);
    TRun run;
    run.Status = program.WaitForExit(patience);
    if (output == TOutput::File) run.Out = FileContents(out);
    run.Err = FileContents(err);
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Columns a terminal gives a line of UTF-8 text with no wide characters.
std::size_t Columns(const std::string& line) {
    return std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

const std::vector<std::string> English = {"LANG=C.UTF-8"};
const std::vector<std::string> Russian = {"LANG=ru_RU.UTF-8"};

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndEnd) {
    const std::string usage = "Usage: kraska [QT-OPTION]...\n";
    const std::string version = "kraska " KRASKA_VERSION "\n";
    const struct {
        std::vector<std::string> arguments;
        std::string begins;
    } cases[] = {
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"--version"}, version},
        {{"-v"}, version},
        {{"-hv"}, usage},
        {{"-vh"}, version},
        {{"-style", "fusion", "--help"}, usage},
        {{"--style=fusion", "-v"}, version},
        {{"--help", "--bogus"}, usage},
    };
    for (const auto& [arguments, begins] : cases) {
        const TRun run = RunProgram(arguments);
        EXPECT_EQ(run.Status, 0) << arguments.front() << "\n" << run.Err;
        EXPECT_TRUE(run.Out.starts_with(begins)) << arguments.front() << ":\n" << run.Out;
        EXPECT_EQ(run.Err, "") << arguments.front();
    }
    // The help names both options.
    const std::string help = RunProgram({"--help"}).Out;
    for (const char* option : {"-h, --help", "-v, --version"})
        EXPECT_NE(help.find(option), std::string::npos) << help;
}

// The version as GNU's standards lay it out: the name and version, the copyright line as the
// licence's own, the licence, and that there is no warranty.
TEST(CommandLine, VersionGivesTheCopyrightAndTheLicence) {
    std::string copyright;
    for (const std::string& line : Lines(FileContents(KRASKA_LICENSE)))
        if (line.starts_with("Copyright (c) ")) copyright = "Copyright (C) " + line.substr(14);
    ASSERT_FALSE(copyright.empty()) << "no copyright line in LICENSE";
    const struct {
        const std::vector<std::string>& environment;
        std::vector<std::string> lines;
    } cases[] = {
        {English,
         {"kraska " KRASKA_VERSION, copyright,
          "License MIT: <https://opensource.org/licenses/MIT>.",
          "This is free software: you are free to change and redistribute it.",
          "There is NO WARRANTY, to the extent permitted by law."}},
        {Russian,
         {"kraska " KRASKA_VERSION, copyright,
          "Лицензия MIT: <https://opensource.org/licenses/MIT>.",
          "Это свободное ПО: вы можете изменять и распространять его.",
          "НЕТ НИКАКИХ ГАРАНТИЙ в пределах действующего законодательства."}},
    };
    for (const auto& [environment, lines] : cases) {
        const TRun run = RunProgram({"--version"}, 30s, environment);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(Lines(run.Out), lines) << environment.front();
    }
}

// Help and messages in the language gettext would choose from the locale's variables, Russian
// or else English; no line wider than 79 columns.
TEST(CommandLine, SpeaksRussianUnderARussianLocaleAndEnglishOtherwise) {
    const struct {
        std::vector<std::string> environment;
        bool russian;
    } cases[] = {
        {{}, false},
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LANG=ru_UA.UTF-8"}, true},
        {{"LOCPATH=" + PlainRussian().Path(), "LANG=ru"}, true},
        {{"LANG=en_US.UTF-8"}, false},
        {{"LANG=de_DE.UTF-8"}, false},
        {{"LANG=C"}, false},
        {{"LC_MESSAGES=ru_RU.UTF-8", "LANG=en_US.UTF-8"}, true},
        {{"LC_MESSAGES=en_US.UTF-8", "LANG=ru_RU.UTF-8"}, false},
        {{"LC_ALL=ru_RU.UTF-8", "LC_MESSAGES=en_US.UTF-8", "LANG=C"}, true},
        {{"LC_ALL=C.UTF-8", "LANG=ru_RU.UTF-8"}, false},
        {{"LC_ALL=", "LANG=ru_RU.UTF-8"}, true},  // set but empty counts as unset
        // LANGUAGE comes first, unless the locale is C.
        {{"LANGUAGE=ru", "LANG=en_US.UTF-8"}, true},
        {{"LANGUAGE=en:ru", "LANG=ru_RU.UTF-8"}, false},
        {{"LANGUAGE=fr:ru", "LANG=de_DE.UTF-8"}, true},
        {{"LANGUAGE=ru", "LANG=C"}, false},
        {{"LANGUAGE=ru"}, false},
    };
    for (const auto& [environment, russian] : cases) {
        const std::string what = environment.empty() ? "no locale" : environment.back();
        const TRun help = RunProgram({"--help"}, 30s, environment);
        EXPECT_EQ(help.Out.starts_with("Использование: kraska"), russian) << what << help.Out;
        EXPECT_EQ(help.Out.starts_with("Usage: kraska"), !russian) << what << help.Out;
        const TRun refused = RunProgram({"--bogus"}, 30s, environment);
        EXPECT_EQ(refused.Err.starts_with("kraska: неизвестный параметр «--bogus»\n"), russian)
            << what << refused.Err;
    }
    for (const auto& environment : {English, Russian}) {
        for (const char* option : {"--help", "--version", "--bogus", "-style"}) {
            const TRun run = RunProgram({option}, 30s, environment);
            for (const std::string& line : Lines(run.Out + run.Err))
                EXPECT_LE(Columns(line), 79u) << environment.front() << " " << option << ":\n"
                                              << line;
        }
    }
}

// Refused as GNU's programs refuse: what was given, as it was given, dashes and all, and where
// to look; the same style for options and arguments.
TEST(CommandLine, AnythingUnknownIsRefusedOnStandardErrorWithStatusTwo) {
    const struct {
        std::vector<std::string> arguments;
        std::string english, russian;
    } cases[] = {
        {{"--halp"}, "unknown option '--halp'", "неизвестный параметр «--halp»"},
        {{"-x"}, "unknown option '-x'", "неизвестный параметр «-x»"},
        {{"-help"}, "unknown option '-help'", "неизвестный параметр «-help»"},
        {{"-hx"}, "unknown option '-hx'", "неизвестный параметр «-hx»"},
        {{"--bogus=1"}, "unknown option '--bogus'", "неизвестный параметр «--bogus»"},
        {{"--version=2"},
         "option '--version' takes no value",
         "параметр «--version» не принимает значения"},
        {{"picture.png"},
         "unexpected argument 'picture.png'",
         "неожиданный аргумент «picture.png»"},
        {{"--", "-v"}, "unexpected argument '-v'", "неожиданный аргумент «-v»"},
        {{"-style"}, "option '-style' needs a value", "параметру «-style» нужно значение"},
        {{"--bogus", "--help"}, "unknown option '--bogus'", "неизвестный параметр «--bogus»"},
    };
    for (const auto& [arguments, english, russian] : cases) {
        const TRun inEnglish = RunProgram(arguments, 30s, English);
        EXPECT_EQ(inEnglish.Status, 2) << arguments.front();
        EXPECT_EQ(inEnglish.Out, "") << arguments.front();
        EXPECT_EQ(inEnglish.Err,
                  "kraska: " + english + "\nTry 'kraska --help' for more information.\n");
        const TRun inRussian = RunProgram(arguments, 30s, Russian);
        EXPECT_EQ(inRussian.Status, 2) << arguments.front();
        EXPECT_EQ(inRussian.Err, "kraska: " + russian +
                                     "\nПо команде «kraska --help» можно получить "
                                     "дополнительную информацию.\n");
    }
}

// Help or version that cannot be written is an error the caller learns of: status 1, and why on
// standard error, whether the disc is full or the reader has gone.
TEST(CommandLine, AFailedWriteToStandardOutputEndsWithStatusOneAndSaysSo) {
    const struct {
        TOutput output;
        const char* name;
        std::string english, russian;
    } cases[] = {
        // The system's own words in Russian are the C library's translation (Debian's locales).
        {TOutput::Full, "/dev/full", "kraska: write error: No space left on device\n",
         "kraska: ошибка записи: На устройстве не осталось свободного места\n"},
        {TOutput::ClosedPipe, "a closed pipe", "kraska: write error: Broken pipe\n",
         "kraska: ошибка записи: Обрыв канала\n"},
    };
    // English chosen by LANGUAGE under a Russian locale, where the C library alone would give
    // its Russian words: the message stays in one language.
    const std::vector<std::string> englishFirst = {"LANGUAGE=en", "LANG=ru_RU.UTF-8"};
    for (const auto& [output, name, english, russian] : cases) {
        for (const char* option : {"--help", "--version"}) {
            for (const auto& environment : {English, englishFirst}) {
                const TRun inEnglish = RunProgram({option}, 30s, environment, output);
                EXPECT_EQ(inEnglish.Status, 1) << name << " " << option;
                EXPECT_EQ(inEnglish.Err, english)
                    << name << " " << option << " " << environment.front();
            }
            const TRun inRussian = RunProgram({option}, 30s, Russian, output);
            EXPECT_EQ(inRussian.Status, 1) << name << " " << option;
            EXPECT_EQ(inRussian.Err, russian) << name << " " << option;
        }
    }
}

// The language is the one gettext would choose once the C library has set the locale the
// variables name: a locale that is not installed leaves the C locale, and so English, whatever
// its name says; LANGUAGE does not count under it.
TEST(CommandLine, SpeaksEnglishWhereTheLocaleNamedIsNotInstalled) {
    const std::vector<std::vector<std::string>> cases = {
        {"LANG=ru_RU.KOI8-R"},
        {"LANG=ru_BY.UTF-8"},
        {"LC_ALL=ru_RU.KOI8-R", "LANG=ru_RU.UTF-8"},
        {"LC_MESSAGES=ru_RU.KOI8-R", "LANG=ru_RU.UTF-8"},
        // One category the library cannot set leaves every one at C.
        {"LC_CTYPE=xx_XX.UTF-8", "LANG=ru_RU.UTF-8"},
        {"LANGUAGE=ru", "LANG=ru_BY.UTF-8"},
    };
    for (const auto& environment : cases) {
        const TRun help = RunProgram({"--help"}, 30s, environment);
        EXPECT_TRUE(help.Out.starts_with("Usage: kraska")) << environment.front() << help.Out;
        const TRun refused = RunProgram({"--bogus"}, 30s, environment);
        EXPECT_EQ(refused.Err,
                  "kraska: unknown option '--bogus'\n"
                  "Try 'kraska --help' for more information.\n")
            << environment.front();
        const TRun full = RunProgram({"--version"}, 30s, environment, TOutput::Full);
        EXPECT_EQ(full.Err, "kraska: write error: No space left on device\n")
            << environment.front();
    }
    // Installed beside the others, the same KOI8-R locale speaks Russian, in its own character
    // set: the bytes KOI8-R gives these words.
    const std::vector<std::string> koi8r = {"LOCPATH=" + Installed().Path() + ":" + Koi8r().Path(),
                                            "LANG=ru_RU.KOI8-R"};
    const std::string usage = "\xE9\xD3\xD0\xCF\xCC\xD8\xDA\xCF\xD7\xC1\xCE\xC9\xC5: kraska";
    EXPECT_TRUE(RunProgram({"--help"}, 30s, koi8r).Out.starts_with(usage));
    // "kraska: ошибка записи: Обрыв канала" in KOI8-R, the system's words included.
    EXPECT_EQ(RunProgram({"--version"}, 30s, koi8r, TOutput::ClosedPipe).Err,
              "kraska: \xCF\xDB\xC9\xC2\xCB\xC1 \xDA\xC1\xD0\xC9\xD3\xC9: "
              "\xEF\xC2\xD2\xD9\xD7 \xCB\xC1\xCE\xC1\xCC\xC1\n");
}

// Without a display to open the program says in one line which it tried, in the command line's
// language, and ends with status 1, where the toolkit would abort. It tries what the toolkit
// would: the X display DISPLAY or -display names, the Wayland compositor WAYLAND_DISPLAY names
// where QT_QPA_PLATFORM or the session's kind asks for Wayland.
TEST(CommandLine, WithoutADisplayToOpenSaysWhichItTriedAndEndsWithStatusOne) {
    // An X display no server serves, and a compositor's socket that is not there.
    const std::string x = ":4095";
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X4095"));
    const TTemporaryFolder folder("kraska-no-display");
    const std::string wayland = folder.Path() + "/wayland-socket";
    const struct {
        std::vector<std::string> arguments, environment;
        std::string english, russian;
    } cases[] = {
        {{}, {}, "(DISPLAY is not set)", "(DISPLAY не задан)"},
        {{}, {"DISPLAY=" + x}, "':4095'", "«:4095»"},
        {{"-display", x}, {}, "':4095'", "«:4095»"},
        {{"-style", "fusion", "--display", x}, {"DISPLAY=:0"}, "':4095'", "«:4095»"},
        {{},
         {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + wayland},
         "'" + wayland + "'",
         "«" + wayland + "»"},
        {{"-platform", "wayland"},
         {"WAYLAND_DISPLAY=" + wayland, "DISPLAY=" + x},
         "'" + wayland + "'",
         "«" + wayland + "»"},
        {{},
         {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=" + wayland, "DISPLAY=" + x},
         "'" + wayland + "' or ':4095'",
         "«" + wayland + "» или «:4095»"},
        {{},
         {"QT_QPA_PLATFORM=xcb;wayland", "WAYLAND_DISPLAY=" + wayland},
         "(DISPLAY is not set) or '" + wayland + "'",
         "(DISPLAY не задан) или «" + wayland + "»"},
    };
    for (const auto& [arguments, environment, english, russian] : cases) {
        const std::string what = environment.empty() ? "no display" : environment.front();
        for (const auto& [language, tried, says] :
             {std::tuple(English, english, "kraska: cannot open display "),
              std::tuple(Russian, russian, "kraska: не удалось открыть дисплей ")}) {
            std::vector<std::string> variables = language;
            variables.insert(variables.end(), environment.begin(), environment.end());
            const TRun run = RunProgram(arguments, 30s, variables);
            EXPECT_EQ(run.Status, 1) << what << "\n" << run.Err;
            EXPECT_EQ(run.Out, "") << what;
            EXPECT_EQ(run.Err, says + tried + "\n") << what;
        }
    }
}

// Every option of Qt's that takes a value takes the next argument with it, or one after '=',
// with one dash or two; Qt's flags take none. Were the value taken for an argument of the
// program's own, the run would be refused.
TEST(CommandLine, QtsOptionsTakeTheirValuesAndItsFlagsNone) {
    const std::vector<std::vector<std::string>> cases = {
        {"-display", ":1"},
        {"--display", ":1"},
        {"-display=:1"},
        {"-platform", "offscreen"},
        {"-platformpluginpath", "/nowhere"},
        {"-platformtheme", "none"},
        {"-plugin", "none"},
        {"-qwindowgeometry", "100x100+0+0"},
        {"-geometry", "100x100"},
        {"-qwindowtitle", "title"},
        {"-title", "title"},
        {"-qwindowicon", "icon.png"},
        {"-icon", "icon.png"},
        {"-session", "id"},
        {"-style", "fusion"},
        {"-stylesheet", "none.qss"},
        {"-name", "kraska"},
        {"-visual", "TrueColor"},
        {"-reverse"},
        {"-sync"},
        {"-nograb"},
        {"-widgetcount"},
    };
    const std::string version = "kraska " KRASKA_VERSION "\n";
    for (auto arguments : cases) {
        arguments.push_back("--version");
        const TRun run = RunProgram(arguments);
        EXPECT_EQ(run.Status, 0) << arguments.front() << "\n" << run.Err;
        EXPECT_TRUE(run.Out.starts_with(version)) << arguments.front() << ":\n" << run.Out;
    }
    // A flag of Qt's given a value in the next argument leaves that argument to the program.
    EXPECT_EQ(RunProgram({"-reverse", "extra", "--version"}).Status, 2);
}

TEST(CommandLine, TheToolkitsOwnOptionsReachTheToolkit) {
    // A platform that does not exist: the toolkit itself says so and gives up.
    const TRun missing = RunProgram({"-platform", "nosuch"});
    EXPECT_NE(missing.Status, 0);
    EXPECT_NE(missing.Status, 2);
    EXPECT_NE(missing.Err.find("Could not find the Qt platform plugin \"nosuch\""),
              std::string::npos)
        << missing.Err;
    // One that does, with a style: the window opens there and the program runs until closed.
    const TRun offscreen = RunProgram({"-platform", "offscreen", "-style", "fusion"}, 3s);
    EXPECT_FALSE(offscreen.Status) << offscreen.Err;
    EXPECT_EQ(offscreen.Err.find("kraska:"), std::string::npos) << offscreen.Err;
}

}  // namespace
