// What the graphical view draws of the results and the loads; the view commands toggle them.
// Not stored in the file.
#pragma once

struct DisplayFlags {
    bool forceVectors = true;
    bool hinges = true;
    bool stressIndicators = false;
    bool pierMiddleThird = false;
    bool envelope = false;
    bool loadWheels = true;
    bool archSegments = true;
    bool pierSegments = true;
    bool trueShapePoints = true;
};
