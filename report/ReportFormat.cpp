// Text helpers of the report: joined cells, numbers and margin marks.
#include "report/ReportFormat.h"

#include <cmath>

#include "assessment/ThrustLineChecks.h"
#include "model/Arch.h"

namespace {

// One to three copies of mark by the excess: above 20 three, above 10 two, above 0 one.
std::string RepeatMark(char mark, int excess)
{
    if (excess > 20)
        return std::string(3, mark);
    if (excess > 10)
        return std::string(2, mark);
    if (excess > 0)
        return std::string(1, mark);
    return {};
}

// Marks of a joint inside the ring: where the zone crosses the vertical of the side's backing
// touch point above it, on the segment's two joints.
std::string AboveBackingMarks(const CArch& arch, int joint)
{
    const int m = arch.GetSegmentCount() / 2;
    int excess = 0;
    double proportion = 0.0;
    int crossed = -1;
    const JointCheck check = ThrustLineChecks(arch).CheckAboveBacking(
        arch.GetFinal().line, joint <= m, excess, proportion, crossed);
    if (check == JointCheck::PastExtrados && (joint == crossed || joint == crossed + 1))
        return RepeatMark('*', excess);
    return {};
}

// The value with the decimals given; a text of zeros keeps no minus sign.
std::string FormatNumber(double value, int decimals)
{
    std::string text = FormatText("%.*f", decimals, value);
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

std::string JoinCells(const std::vector<std::string>& cells)
{
    std::string row;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            row += '\t';
        row += cells[k];
    }
    return row;
}

std::string Number0(double value)
{
    return FormatNumber(value, 0);
}

std::string Number2(double value)
{
    return FormatNumber(value, 2);
}

std::string FormatSigned(double value)
{
    return (value > 0.0 ? "+" : "") + Number2(value);
}

std::string MarginMarks(double value)
{
    if (value < -20.0)
        return "***";
    if (value < -10.0)
        return "**";
    if (value < 0.0)
        return "*";
    return {};
}

std::string JointMarks(const CArch& arch, int joint)
{
    int excess = 0;
    int ringFlag = 0;
    switch (ThrustLineChecks(arch).CheckJoint(arch.GetFinal().line, joint, excess, ringFlag)) {
    case JointCheck::Inside: return AboveBackingMarks(arch, joint);
    case JointCheck::PastIntrados: return RepeatMark('-', excess);
    case JointCheck::IntoBacking: return RepeatMark('+', excess);
    case JointCheck::PastExtrados:
    case JointCheck::OutOfBacking: return RepeatMark('*', excess);
    }
    return {};
}

double SharePercent(double q)
{
    return std::trunc(std::trunc(q * 10000.0 + 0.5) / 100.0);
}
