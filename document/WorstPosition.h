// The worst-position search of the selected load: the load rolled over the road with every
// thrust adjustment set aside, then placed where the search found its worst effect.
#pragma once

#include <functional>

class CTolvanDoc;

enum class WorstPositionTarget { Spans, Piers };

// Rolls active load selected over the modified structure with the current factors and hands
// the worst position for the target (mm, whole) to moveLoad. When the other loads alone
// already fail, shows the thrust-failure message and leaves the load where it was. The
// arches' thrust adjustments are restored on every path and the live loads reassessed;
// throws std::invalid_argument when selected is not an active load.
void FindWorstPosition(CTolvanDoc& document, int selected, WorstPositionTarget target,
                       const std::function<void(int load, double x)>& moveLoad);
