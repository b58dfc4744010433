// Reading and checking numbers typed into edit controls, and the two checks that run while a
// dialog reads its controls.
#pragma once

#include <string>

class IMessageService;

// The text's leading number (optional leading blanks, decimal or exponent form); true only when
// the whole text was used, something was read and the value is finite. The value is stored
// even when the result is false.
bool ParseEditDouble(const std::string& text, double& value);
// The text without leading and trailing blanks as a base-10 integer; true only when the whole
// trimmed text was used and the number fits a 32-bit int.
bool ParseEditInt(const std::string& text, int& value);
// A whole number as ParseInt reads it; one beyond the range of int is held at the end it
// passed, so that a range check refuses it as too large (too small) rather than unreadable.
bool ParseSaturatedInt(const std::string& text, int& value);
// The same, and lo <= value <= hi.
bool ParseEditDoubleInRange(const std::string& text, double lo, double hi, double& value);
bool ParseEditIntInRange(const std::string& text, int lo, int hi, int& value);

// One exchange between a dialog's controls and its values.
class IDataExchange {
public:
    virtual ~IDataExchange() = default;
    // True while the controls are read into the values.
    virtual bool IsReading() const = 0;
    // Makes the exchange fail with the focus on the control just read.
    virtual void Fail() = 0;
};

// While reading: an odd value shows an error through the service and fails the exchange. False when it failed.
bool DDV_EvenInt(IMessageService& messages, IDataExchange& exchange, int value);
// While reading: a value below the minimum shows an error naming both and fails the exchange.
bool DDV_MinDouble(IMessageService& messages, IDataExchange& exchange, double value,
                   double minimum);
