// The command line: the file to open and the print switches.
#include <gtest/gtest.h>

#include "app/CustomCommandLineInfo.h"

using Shell = CCustomCommandLineInfo::ShellCommand;

TEST(AppLogicCommandLine, FileAndSwitches)
{
    const struct {
        std::vector<std::string> arguments;
        Shell command;
        const char* file;
        const char* printer;
    } cases[] = {
        {{}, Shell::Nothing, "", ""},
        {{"bridge.brg"}, Shell::FileOpen, "bridge.brg", ""},
        {{"/home/u/My Bridges/a.brg"}, Shell::FileOpen, "/home/u/My Bridges/a.brg", ""},
        {{"a.brg", "b.brg"}, Shell::FileOpen, "a.brg", ""},
        {{"-p", "a.brg"}, Shell::FilePrint, "a.brg", ""},
        {{"a.brg", "-P"}, Shell::FilePrint, "a.brg", ""},
        {{"-pt", "a.brg", "Office"}, Shell::FilePrintTo, "a.brg", "Office"},
        {{"-p"}, Shell::Nothing, "", ""},
        {{"-unknown", "a.brg"}, Shell::FileOpen, "a.brg", ""},
        {{"-"}, Shell::FileOpen, "-", ""},
    };
    for (const auto& c : cases) {
        CCustomCommandLineInfo info;
        info.ParseCommandLine(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(info.GetShellCommand(), c.command) << shown;
        EXPECT_EQ(info.GetFileName(), c.file) << shown;
        EXPECT_EQ(info.GetPrinterName(), c.printer) << shown;
    }
}
