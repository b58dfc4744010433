// Reader of the plain-text load-case files (.ldf): families, groups and vehicle definitions,
// checked line by line with messages that name the file and the line.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One vehicle as written in the file: metres and tonnes.
struct LoadDefinition {
    static constexpr double DEFAULT_AXLE_WIDTH = 1.80;
    static constexpr double DEFAULT_MIN_WIDTH_TO_CARRY = 2.50;

    std::string name;
    double grossWeight = 0.0;
    double frontOverhang = 0.0;
    std::vector<std::pair<double, double>> axles; // (spacing from the previous axle, load)
    double rearOverhang = 0.0;
    double axleWidth = DEFAULT_AXLE_WIDTH;
    double minWidthToCarry = DEFAULT_MIN_WIDTH_TO_CARRY;
};

struct LoadGroup {
    std::string name;
    std::vector<LoadDefinition> definitions;
};

struct LoadFamily {
    std::string name;
    std::vector<LoadGroup> groups;
};

// The families of the file being read and the parser's message texts.
class LoadFileMessages {
public:
    static constexpr int MAX_SHOWN_WARNINGS = 10;

    // Takes the message texts from the string table.
    void LoadMessages();

    // Parses the whole text; on an error sets `error` (file name and line) and returns false.
    // Warnings are appended to `warning`: the first one after the file name and a blank line,
    // each further one on a line of its own, up to MAX_SHOWN_WARNINGS; a last line counts
    // the rest.
    bool ParseLoadFile(const std::string& text, std::string& error, std::string& warning,
                       const std::string& fileName);

    const std::vector<LoadFamily>& Families() const { return m_families; }

private:
    enum class State { Start, AfterFamily, InGroup };
    struct Texts {
        std::string familyNoDescription, familyUnexpected, groupUnexpected, groupNoDescription,
            definitionUnexpected, tooFewItems, tooManyItems, badGrossWeight, badAxleCount,
            invalidAxleCount, badFrontOverhang, badFirstAxleLoad, badAxleLoad, badAxlePosition,
            badRearOverhang, badAxleWidth, badMinWidth, noFamily, familyNoGroups,
            groupNoDefinitions, widthsMissing, minWidthMissing;
    };
    struct LineContext;

    bool ParseLine(const std::string& line, LineContext& context);
    bool ParseFamilyHeader(const std::string& line, LineContext& context);
    bool ParseGroupHeader(const std::string& line, LineContext& context);
    bool ParseDefinition(const std::string& line, LineContext& context);
    bool ParseAxles(const std::vector<std::string>& items, int axleCount, LoadDefinition& vehicle,
                    LineContext& context);
    bool ParseWidths(const std::vector<std::string>& items, std::size_t widthItem,
                     LoadDefinition& vehicle, LineContext& context);
    bool CheckComplete(LineContext& context);
    bool Fail(LineContext& context, const std::string& format, int k = -1);
    void Warn(LineContext& context, const std::string& message);

    std::vector<LoadFamily> m_families;
    Texts m_texts;
    State m_state = State::Start;
};

// Reads one file whole (regular files up to MAX_TEXT_FILE_BYTES, text up to the first NUL,
// a leading UTF-8 byte-order mark skipped), loads the messages and parses it into `messages`.
// A file that cannot be read sets `error` and returns false.
bool ReadLoadFile(const std::string& path, std::string& error, std::string& warning,
                  LoadFileMessages& messages);
