// The zoom box's text: the percentage it names and the zoom it asks for.
#pragma once

#include <functional>
#include <optional>
#include <string>

class IMessageService;

inline constexpr int MIN_ZOOM_PERCENT = 100;
inline constexpr int MAX_ZOOM_PERCENT = 1000;

// The text cut at its first "%" when one follows the first character, then its leading decimal
// integer (blanks and a sign allowed before it); 0 when it has none.
int ParseZoomPercent(const std::string& text);

// The zoom (percentage / 100) the text asks for; empty when its percentage is outside
// MIN_ZOOM_PERCENT .. MAX_ZOOM_PERCENT.
std::optional<double> ZoomFromText(const std::string& text);

// Gives setZoom the zoom the text asks for; otherwise shows the range message through the
// service and returns false.
bool ApplyZoomText(IMessageService& messages, const std::string& text,
                   const std::function<void(double)>& setZoom);
