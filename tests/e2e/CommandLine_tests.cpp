// SPDX-License-Identifier: MIT
// The program's command line as a shell user meets it: asked for help or the version, or given
// an option it does not know, it answers and ends without a display; the toolkit's own options
// reach the toolkit.

#include <gtest/gtest.h>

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

// The program with these arguments and no display at all: had it tried to open its window, the
// toolkit would have failed for want of one.
TRun RunProgram(const std::vector<std::string>& arguments,
                std::chrono::milliseconds patience = 30s) {
    // Files of the test's own: the tests run side by side.
    const std::string base =
        std::string("CommandLine.") + testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string out = base + ".out", err = base + ".err";
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    std::vector<std::string> command = {"env",
                                        "-u",
                                        "DISPLAY",
                                        "-u",
                                        "WAYLAND_DISPLAY",
                                        "-u",
                                        "QT_QPA_PLATFORM",
                                        "sh",
                                        "-c",
                                        "exec \"$0\" \"$@\" >" + out + " 2>" + err,
                                        RealWindowEnvironment::Program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    TProcess program(command);
    TRun run;
    run.Status = program.WaitForExit(patience);
    run.Out = FileContents(out);
    run.Err = FileContents(err);
    return run;
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndEnd) {
    const std::string usage = "Usage: kraska [options]\n";
    const std::string version = "kraska " KRASKA_VERSION "\n";
    const struct {
        std::vector<std::string> arguments;
        std::string begins;
    } cases[] = {
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"--version"}, version},
        {{"-v"}, version},
        {{"-style", "fusion", "--help"}, usage},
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
    EXPECT_EQ(RunProgram({"--version"}).Out, version);
}

TEST(CommandLine, AnythingUnknownIsRefusedOnStandardErrorWithStatusTwo) {
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--halp"}, "kraska: Unknown option 'halp'.\n"},
        {{"-x"}, "kraska: Unknown option 'x'.\n"},
        {{"--version=2"}, "kraska: Unexpected value after '--version'.\n"},
        {{"picture.png"}, "kraska: unexpected argument 'picture.png'\n"},
        {{"-style"}, "kraska: Missing value after '-style'.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const TRun run = RunProgram(arguments);
        EXPECT_EQ(run.Status, 2) << arguments.front();
        EXPECT_EQ(run.Out, "") << arguments.front();
        EXPECT_EQ(run.Err, message + "Try 'kraska --help' for the options.\n") << arguments.front();
    }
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
