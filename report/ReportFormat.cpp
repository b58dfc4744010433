// Text helpers of the report: C-locale printf formatting, signed numbers and margin marks.
#include "report/ReportFormat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

#include "model/Arch.h"
#include "model/ThrustLine.h"

namespace {

// The C locale, made once and kept for the life of the program.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// Switches the calling thread to the C locale while it lives.
class ScopedCLocale {
public:
    ScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_previous;
};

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
    const JointCheck check =
        arch.GetFinal().line.CheckAboveBacking(joint <= m, arch, excess, proportion, crossed);
    if (check == JointCheck::PastExtrados && (joint == crossed || joint == crossed + 1))
        return RepeatMark('*', excess);
    return {};
}

} // namespace

std::string FormatText(const char* format, ...)
{
    const ScopedCLocale cLocale;
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    return text;
}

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

std::string FormatSigned(double value)
{
    // A negative zero is zero: no sign.
    const double shown = value == 0.0 ? 0.0 : value;
    return FormatText("%s%.2f", shown > 0.0 ? "+" : "", shown);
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
    switch (arch.GetFinal().line.CheckJoint(joint, arch, excess, ringFlag)) {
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
