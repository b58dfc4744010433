// Parsing the bytes of a load-case file and placing its vehicles on the single-arch example.
#include "fuzz/LoadCaseCheck.h"

#include <algorithm>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "input/files/LoadCaseFile.h"
#include "input/files/LoadLibrary.h"

namespace {

const CStructure& ExampleBridge()
{
    // One document for the whole process, opened on the first call only; every input places its
    // vehicles on this same structure, and the open result is not checked.
    static CTolvanDoc doc;
    static const bool opened =
        doc.OpenDocumentFile(std::string(TOLVAN_SOURCE_ROOT) + "/examples/single-arch.brg");
    (void)opened;
    return doc.GetModifiedStructure();
}

std::string CheckAccepted(const LoadFileMessages& messages, const std::string& warning)
{
    // Line breaks are counted; with a limit of 5, a warning holding 8 line breaks fails.
    if (std::count(warning.begin(), warning.end(), '\n') > LoadFileMessages::MAX_SHOWN_WARNINGS + 2)
        return "a warning of more than the lines shown: " + warning.substr(0, 200);
    // Numbered across every family and group, so each library load made for this file gets its own
    // id.
    int id = 0;
    for (const LoadFamily& family : messages.Families()) {
        for (const LoadGroup& group : family.groups) {
            if (group.definitions.empty())
                return "an accepted group without vehicles";
            // A failure while making or placing a load escapes to the fuzz entry point rather than
            // becoming a returned text.
            for (const LoadDefinition& definition : group.definitions)
                PlaceLibraryLoad(*MakeLibraryLoad(definition, id++), ExampleBridge());
        }
    }
    // A parse that succeeds must yield at least one family.
    return messages.Families().empty() ? "an accepted file without families" : std::string();
}

} // namespace

std::string CheckLoadCaseFile(const uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    LoadFileMessages messages;
    messages.LoadMessages();
    std::string error;
    std::string warning;
    // The text is cut at its first NUL, so "abc\0def" parses as "abc"; without a NUL, find gives
    // npos and the whole text is kept.
    if (!messages.ParseLoadFile(text.substr(0, text.find('\0')), error, warning, "fuzz.ldf"))
        return error.empty() ? "a file was refused without a message" : std::string();
    return CheckAccepted(messages, warning);
}
