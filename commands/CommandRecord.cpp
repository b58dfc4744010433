// The states of the command records and their look-up.
#include "commands/CommandRecord.h"

// The label is copied first, so a record without keys, or with keyShown false, returns just its
// label. Only the first key is appended, so Copy with Ctrl+C and Ctrl+Ins reads "&Copy\tCtrl+C".
std::string CommandRecord::MenuText() const
{
    std::string text = label;
    if (keyShown && !keys.empty())
        text.append("\t").append(keys.front());
    return text;
}

CommandState CommandRecord::StateIn(const CommandContext& context, bool handled) const
{
    // A view command needs a graphical view, and a record without a run needs a window that
    // handles it. If either fails, the state is disabled with no check mark.
    if ((scope == CommandScope::View && !context.view) || (!run && !handled))
        return {false};
    CommandState state{!enabled || enabled(context)};
    if (checked)
        state.check = checked(context);
    return state;
}

const CommandRecord* FindCommand(unsigned id)
{
    for (const CommandRecord& record : CommandRecords()) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

std::string CommandStatusText(unsigned id)
{
    const CommandRecord* record = FindCommand(id);
    // An unknown id gives an empty prompt. Without a line feed, substr up to npos keeps the whole
    // prompt as status text, and the tooltip is empty.
    const std::string prompt = record ? record->prompt : "";
    return prompt.substr(0, prompt.find('\n'));
}

std::string CommandToolTip(unsigned id)
{
    const CommandRecord* record = FindCommand(id);
    const std::string prompt = record ? record->prompt : "";
    const std::size_t lineFeed = prompt.find('\n');
    return lineFeed == std::string::npos ? std::string() : prompt.substr(lineFeed + 1);
}
