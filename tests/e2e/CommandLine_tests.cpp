// SPDX-License-Identifier: MIT
// The program's command line as a shell user meets it: asked for help or the version, or given
// an option it does not know, it answers and ends without a display; the toolkit's own options
// reach the toolkit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Files.h"
#include "Process.h"
#include "RealWindowEnvironment.h"

namespace {

using namespace std::chrono_literals;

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

// The program with these arguments and no display at all (had it tried to open its window, the
// toolkit would have failed for want of one), in the environment given besides the test's own
// with the locale's variables cleared.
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
                                        "LANG"};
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
        {{"LANG=ru"}, true},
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
        const std::string what = environment.empty() ? "no locale" : environment.front();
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
        {TOutput::Full, "/dev/full", "kraska: write error: No space left on device\n",
         "kraska: ошибка записи: "},
        {TOutput::ClosedPipe, "a closed pipe", "kraska: write error: Broken pipe\n",
         "kraska: ошибка записи: "},
    };
    for (const auto& [output, name, english, russian] : cases) {
        for (const char* option : {"--help", "--version"}) {
            const TRun inEnglish = RunProgram({option}, 30s, English, output);
            EXPECT_EQ(inEnglish.Status, 1) << name << " " << option;
            EXPECT_EQ(inEnglish.Err, english) << name << " " << option;
            const TRun inRussian = RunProgram({option}, 30s, Russian, output);
            EXPECT_EQ(inRussian.Status, 1) << name << " " << option;
            EXPECT_TRUE(inRussian.Err.starts_with(russian)) << name << " " << inRussian.Err;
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
