// The command line: the platform's parsing of a file name and the print switches; the
// application has no switches of its own.
#pragma once

#include <string>
#include <vector>

class CCustomCommandLineInfo {
public:
    enum class ShellCommand { Nothing, FileOpen, FilePrint, FilePrintTo };

    // One parameter; a flag is a parameter that starts with "-" (its text without the dash).
    void ParseParam(const std::string& param, bool isFlag, bool isLast);
    // Every parameter after the program's name, in order.
    void ParseCommandLine(const std::vector<std::string>& arguments);

    ShellCommand GetShellCommand() const { return m_shellCommand; }
    const std::string& GetFileName() const { return m_fileName; }
    const std::string& GetPrinterName() const { return m_printerName; }

private:
    void ParseFlag(const std::string& flag);
    void ParseText(const std::string& text);

    ShellCommand m_shellCommand = ShellCommand::Nothing;
    bool m_print = false;
    bool m_printTo = false;
    std::string m_fileName;
    std::string m_printerName;
};
