// Reader of the plain-text load-case files (.ldf).
#include "input/files/LoadCaseFile.h"

#include <cstdio>
#include <cstring>

#include "model/Geometry.h"
#include "platform/BoundedFile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

// A line containing this tag anywhere is taken as a family header. The family tag is tested before
// the group tag.
const char* const FAMILY_TAG = "%FAMILY:";
const char* const GROUP_TAG = "%GROUP:";

std::vector<std::string> SplitItems(const std::string& text, const char* separator)
{
    std::vector<std::string> items;
    SplitString(text, separator, items);
    return items;
}

// The file's path and the system's reason, so that the engineer can tell which file failed.
std::string OpenErrorText(const std::string& path, const std::string& reason)
{
    // The path is put before the reason, so the message names the file that failed.
    const std::string description = path + ": " + reason;
    return FormatText(LoadResourceString(IDS_LDF_ERROR_OPENING_FILE).c_str(), description.c_str());
}

std::string TooLargeText(const std::string& path)
{
    return path + "\n\n" + FILE_TOO_LARGE_MESSAGE;
}

} // namespace

// Holds one parse's shared state: references to the caller's file name, error and warning, the
// 1-based line count, and the number of warnings so far.
struct LoadFileMessages::LineContext {
    const std::string& fileName;
    std::string& error;
    std::string& warning;
    int line = 0;
    int warnings = 0;
};

// The texts are reloaded before each parse by ReadLoadFile, and they are the format strings that
// Fail, Warn and CheckComplete fill.
void LoadFileMessages::LoadMessages()
{
    m_texts.familyNoDescription = LoadResourceString(IDS_LDF_FAMILY_NO_DESCRIPTION);
    m_texts.familyUnexpected = LoadResourceString(IDS_LDF_FAMILY_UNEXPECTED);
    m_texts.groupUnexpected = LoadResourceString(IDS_LDF_GROUP_UNEXPECTED);
    m_texts.groupNoDescription = LoadResourceString(IDS_LDF_GROUP_NO_DESCRIPTION);
    m_texts.definitionUnexpected = LoadResourceString(IDS_LDF_DEFINITION_UNEXPECTED);
    m_texts.tooFewItems = LoadResourceString(IDS_LDF_TOO_FEW_ITEMS);
    m_texts.tooManyItems = LoadResourceString(IDS_LDF_TOO_MANY_ITEMS);
    m_texts.badGrossWeight = LoadResourceString(IDS_LDF_BAD_GROSS_WEIGHT);
    m_texts.badAxleCount = LoadResourceString(IDS_LDF_BAD_AXLE_COUNT);
    m_texts.invalidAxleCount = LoadResourceString(IDS_LDF_INVALID_AXLE_COUNT);
    m_texts.badFrontOverhang = LoadResourceString(IDS_LDF_BAD_FRONT_OVERHANG);
    m_texts.badFirstAxleLoad = LoadResourceString(IDS_LDF_BAD_FIRST_AXLE_LOAD);
    m_texts.badAxleLoad = LoadResourceString(IDS_LDF_BAD_AXLE_LOAD);
    m_texts.badAxlePosition = LoadResourceString(IDS_LDF_BAD_AXLE_POSITION);
    m_texts.badRearOverhang = LoadResourceString(IDS_LDF_BAD_REAR_OVERHANG);
    m_texts.badAxleWidth = LoadResourceString(IDS_LDF_BAD_AXLE_WIDTH);
    m_texts.badMinWidth = LoadResourceString(IDS_LDF_BAD_MIN_WIDTH);
    m_texts.noFamily = LoadResourceString(IDS_LDF_NO_FAMILY);
    m_texts.familyNoGroups = LoadResourceString(IDS_LDF_FAMILY_NO_GROUPS);
    m_texts.groupNoDefinitions = LoadResourceString(IDS_LDF_GROUP_NO_DEFINITIONS);
    m_texts.widthsMissing = LoadResourceString(IDS_LDF_WIDTHS_MISSING);
    m_texts.minWidthMissing = LoadResourceString(IDS_LDF_MIN_WIDTH_MISSING);
}

bool LoadFileMessages::ParseLoadFile(const std::string& text, std::string& error,
                                     std::string& warning, const std::string& fileName)
{
    // Clearing the families and the state lets one object parse several files in turn.
    m_families.clear();
    m_state = State::Start;
    LineContext context{fileName, error, warning};
    std::size_t start = 0;
    // Using <= gives a last line without a newline its own pass. A trailing newline yields one
    // empty line, which is skipped. Empty text gives one empty line and then the "no family"
    // error.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++context.line;
        // Each line is trimmed before parsing. The first line that fails stops the parse with its
        // error already set.
        if (!ParseLine(TrimWhiteSpace(text.substr(start, end - start)), context))
            return false;
        start = end + 1;
    }
    // Warnings past MAX_SHOWN_WARNINGS are only counted, so the text gets a single closing note.
    // With a limit of 10 and 13 warnings, it reads "... and 3 more warnings".
    if (context.warnings > MAX_SHOWN_WARNINGS)
        warning +=
            "\n... and " + std::to_string(context.warnings - MAX_SHOWN_WARNINGS) + " more warnings";
    return CheckComplete(context);
}

bool LoadFileMessages::ParseLine(const std::string& line, LineContext& context)
{
    // Blank lines and lines starting with '#' are skipped, but they still count in the line
    // numbers of messages.
    if (line.empty() || line[0] == '#')
        return true;
    if (line.find(FAMILY_TAG) != std::string::npos)
        return ParseFamilyHeader(line, context);
    if (line.find(GROUP_TAG) != std::string::npos)
        return ParseGroupHeader(line, context);
    return ParseDefinition(line, context);
}

bool LoadFileMessages::ParseFamilyHeader(const std::string& line, LineContext& context)
{
    // Two family headers with no group between them are refused. A family header after a group is
    // accepted.
    if (m_state == State::AfterFamily)
        return Fail(context, m_texts.familyUnexpected);
    // The state moves on before the description is checked, though a missing description still
    // fails the parse.
    m_state = State::AfterFamily;
    if (line == FAMILY_TAG)
        return Fail(context, m_texts.familyNoDescription);
    m_families.push_back(LoadFamily{TrimWhiteSpace(line.substr(std::strlen(FAMILY_TAG))), {}});
    return true;
}

bool LoadFileMessages::ParseGroupHeader(const std::string& line, LineContext& context)
{
    if (m_state == State::Start)
        return Fail(context, m_texts.groupUnexpected);
    // A new group may not follow a group that has no definitions.
    if (m_state == State::InGroup && m_families.back().groups.back().definitions.empty())
        return Fail(context, m_texts.groupUnexpected);
    m_state = State::InGroup;
    if (line == GROUP_TAG)
        return Fail(context, m_texts.groupNoDescription);
    m_families.back().groups.push_back(
        LoadGroup{TrimWhiteSpace(line.substr(std::strlen(GROUP_TAG))), {}});
    return true;
}

bool LoadFileMessages::ParseDefinition(const std::string& line, LineContext& context)
{
    // A definition is accepted only inside a group, so the last family and its last group always
    // exist when it is stored.
    if (m_state != State::InGroup)
        return Fail(context, m_texts.definitionUnexpected);
    const std::vector<std::string> items = SplitItems(line, ",");
    // Six items is the least possible: name, gross weight, axle count, front overhang, first axle
    // load and rear overhang, for one axle.
    if (items.size() < 6)
        return Fail(context, m_texts.tooFewItems);
    LoadDefinition vehicle;
    vehicle.name = items[0];
    if (!ParseNonNegativeDouble(items[1], vehicle.grossWeight))
        return Fail(context, m_texts.badGrossWeight);
    int axleCount = 0;
    if (!ParseInt(items[2], axleCount))
        return Fail(context, m_texts.badAxleCount);
    if (axleCount < 1)
        return Fail(context, m_texts.invalidAxleCount);
    // 64-bit so that a huge axle count cannot overflow the item arithmetic.
    const std::uint64_t withoutWidths = 2 * static_cast<std::uint64_t>(axleCount) + 4;
    if (items.size() < withoutWidths)
        return Fail(context, m_texts.tooFewItems);
    if (!ParseNonNegativeDouble(items[3], vehicle.frontOverhang))
        return Fail(context, m_texts.badFrontOverhang);
    if (!ParseAxles(items, axleCount, vehicle, context))
        return false;
    if (!ParseWidths(items, withoutWidths, vehicle, context))
        return false;
    m_families.back().groups.back().definitions.push_back(std::move(vehicle));
    return true;
}

bool LoadFileMessages::ParseAxles(const std::vector<std::string>& items, int axleCount,
                                  LoadDefinition& vehicle, LineContext& context)
{
    double load = 0.0;
    if (!ParseNonNegativeDouble(items[4], load))
        return Fail(context, m_texts.badFirstAxleLoad);
    // The first axle sits at spacing 0 and takes its load from item 4.
    vehicle.axles.reserve(static_cast<std::size_t>(axleCount));
    vehicle.axles.emplace_back(0.0, load);
    for (int k = 2; k <= axleCount; ++k) {
        // Axle k takes its spacing from item 2k + 1 and its load from item 2k + 2. Axle 2, for
        // example, reads items 5 and 6.
        const std::size_t item = 2 * static_cast<std::size_t>(k) + 1;
        double spacing = 0.0;
        if (!ParseNonNegativeDouble(items[item], spacing))
            return Fail(context, m_texts.badAxlePosition, k);
        if (!ParseNonNegativeDouble(items[item + 1], load))
            return Fail(context, m_texts.badAxleLoad, k);
        vehicle.axles.emplace_back(spacing, load);
    }
    // The rear overhang is the last item before the widths, at index 2m + 3.
    if (!ParseNonNegativeDouble(items[2 * static_cast<std::size_t>(axleCount) + 3],
                                vehicle.rearOverhang))
        return Fail(context, m_texts.badRearOverhang);
    return true;
}

// `widthItem` is the index of the optional widths item, 2m + 4.
bool LoadFileMessages::ParseWidths(const std::vector<std::string>& items, std::size_t widthItem,
                                   LoadDefinition& vehicle, LineContext& context)
{
    // More than one item past the axles is refused. With exactly 2m + 4 items there is no widths
    // item, and the warning names both default widths.
    if (items.size() > widthItem + 1)
        return Fail(context, m_texts.tooManyItems);
    if (items.size() == widthItem) {
        Warn(context, FormatText(m_texts.widthsMissing.c_str(), LoadDefinition::DEFAULT_AXLE_WIDTH,
                                 LoadDefinition::DEFAULT_MIN_WIDTH_TO_CARRY, context.line));
        return true;
    }
    // The widths item holds the axle width and the minimum width to carry, separated by ';', as in
    // "2.5;3.0".
    const std::vector<std::string> parts = SplitItems(items[widthItem], ";");
    if (!ParseNonNegativeDouble(parts[0], vehicle.axleWidth))
        return Fail(context, m_texts.badAxleWidth);
    // With only the axle width given, the warning names the default minimum width.
    if (parts.size() < 2) {
        Warn(context, FormatText(m_texts.minWidthMissing.c_str(),
                                 LoadDefinition::DEFAULT_MIN_WIDTH_TO_CARRY, context.line));
        return true;
    }
    if (!ParseNonNegativeDouble(parts[1], vehicle.minWidthToCarry))
        return Fail(context, m_texts.badMinWidth);
    return true;
}

bool LoadFileMessages::CheckComplete(LineContext& context)
{
    const char* file = context.fileName.c_str();
    // These checks run after the last line, so they name the first family or group left empty
    // rather than a line.
    if (m_families.empty()) {
        context.error = FormatText(m_texts.noFamily.c_str(), file);
        return false;
    }
    for (const LoadFamily& family : m_families) {
        if (family.groups.empty()) {
            context.error = FormatText(m_texts.familyNoGroups.c_str(), file, family.name.c_str());
            return false;
        }
        for (const LoadGroup& group : family.groups) {
            if (group.definitions.empty()) {
                context.error =
                    FormatText(m_texts.groupNoDefinitions.c_str(), file, group.name.c_str());
                return false;
            }
        }
    }
    return true;
}

// The error of the current line; `k` >= 0 is the axle number the message names first.
bool LoadFileMessages::Fail(LineContext& context, const std::string& format, int k)
{
    const char* file = context.fileName.c_str();
    // The format gets the file, then the axle number when one is given, then the line.
    context.error = k >= 0 ? FormatText(format.c_str(), file, k, context.line)
                           : FormatText(format.c_str(), file, context.line);
    return false;
}

void LoadFileMessages::Warn(LineContext& context, const std::string& message)
{
    // The counter rises even past the limit so that ParseLoadFile can report how many warnings
    // were left out.
    if (++context.warnings > MAX_SHOWN_WARNINGS)
        return;
    // The first warning is preceded by the file name and a blank line, and later ones each start a
    // new line.
    if (context.warning.empty())
        context.warning = context.fileName + "\n\n" + message;
    else
        context.warning += "\n" + message;
}

bool ReadLoadFile(const std::string& path, std::string& error, std::string& warning,
                  LoadFileMessages& messages)
{
    // Both outputs are cleared first, so a failed read never carries over text from an earlier
    // one.
    error.clear();
    warning.clear();
    std::string text;
    std::string reason;
    // A file that cannot be opened reports its path with the system's reason. A file that is too
    // large reports its path and the size message. Only text that was read is parsed.
    switch (ReadBoundedTextFile(path, text, reason)) {
    case BoundedReadResult::CannotOpen: error = OpenErrorText(path, reason); return false;
    case BoundedReadResult::TooLarge: error = TooLargeText(path); return false;
    case BoundedReadResult::Read: break;
    }
    messages.LoadMessages();
    return messages.ParseLoadFile(text, error, warning, path);
}
