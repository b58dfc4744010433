// Text helpers of the report: joined cells, numbers, the margin marks of pier faces and
// the mark cell of an arch joint.
#pragma once

#include <string>
#include <vector>

#include "platform/TextFormat.h"

class CArch;

// The cells joined with one tab between neighbours.
std::string JoinCells(const std::vector<std::string>& cells);

// Every number of the report: the value as printf rounds it to no decimals or to two, with
// no sign when that shows zero (-0.004 "0.00", -0.3 "0").
std::string Number0(double value);
std::string Number2(double value);

// "+" for a value above 0, then the value with two decimals: 12.5 "+12.50", -3 "-3.00",
// 0 "0.00", -0.001 "0.00".
std::string FormatSigned(double value);

// "***" below -20, "**" below -10, "*" below 0, otherwise empty.
std::string MarginMarks(double value);

// The mark cell of joint `joint` of the arch's final thrust line: "-" marks where the zone
// passes the intrados, "+" where it runs into the backing, "*" where it leaves the ring or
// the backing, one to three by the excess in whole millimetres.
std::string JointMarks(const CArch& arch, int joint);

// A joint height share q as a whole percentage: the hundredths of a percent rounded, then
// the percentage cut towards zero (0.3799 gives 37, 0.37996 gives 38).
double SharePercent(double q);
