// Parsing of the command line: the first plain parameter names the file; "-p" prints it, and
// "-pt" prints it on the printer named after it.
#include "app/CustomCommandLineInfo.h"

#include <cctype>

namespace {

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void CCustomCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast)
{
    if (isFlag)
        ParseFlag(Lowered(param));
    else
        ParseText(param);
    if (!isLast || m_fileName.empty())
        return;
    if (m_printTo)
        m_shellCommand = ShellCommand::FilePrintTo;
    else if (m_print)
        m_shellCommand = ShellCommand::FilePrint;
    else
        m_shellCommand = ShellCommand::FileOpen;
}

void CCustomCommandLineInfo::ParseCommandLine(const std::vector<std::string>& arguments)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isFlag = argument.size() > 1 && argument[0] == '-';
        ParseParam(isFlag ? argument.substr(1) : argument, isFlag, i + 1 == arguments.size());
    }
}

void CCustomCommandLineInfo::ParseFlag(const std::string& flag)
{
    if (flag == "p")
        m_print = true;
    else if (flag == "pt")
        m_printTo = true;
}

void CCustomCommandLineInfo::ParseText(const std::string& text)
{
    if (m_fileName.empty())
        m_fileName = text;
    else if (m_printTo && m_printerName.empty())
        m_printerName = text;
}
