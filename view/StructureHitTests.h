// Hit tests of the bridge's members for the graphical view's mouse, in whole millimetres: a
// point counts by the centre of its millimetre cell, so left and low edges are in, right and
// high edges out.
#pragma once

class CAbutment;
class CArch;
class CBacking;
class CFill;
class CPier;
class CRoad;
class CStructure;

// ---- one member ----
bool HitTest(const CAbutment& abutment, int x, int y);
// The ring's segments; never an arch without geometry.
bool HitTest(const CArch& arch, int x, int y);
bool HitTest(const CBacking& backing, int x, int y);
bool HitTest(const CFill& fill, int x, int y);
// The pier's hit polygon, its first six outline points.
bool HitTest(const CPier& pier, int x, int y);
// The road region (non-zero winding).
bool HitTest(const CRoad& road, int x, int y);

// ---- the structure's members; index is set to the member hit ----
// The drawing extent with its edges in order; the stored extent is left as it is.
bool HitTestExtent(const CStructure& structure, int x, int y);
bool HitTestRoad(const CStructure& structure, int x, int y);
bool HitTestAbutments(const CStructure& structure, int x, int y, int& index);
// Backings of an arch without geometry are not drawn and not hit.
bool HitTestBackings(const CStructure& structure, int x, int y, int& index);
bool HitTestFill(const CStructure& structure, int x, int y);
bool HitTestArches(const CStructure& structure, int x, int y, int& index);
bool HitTestPiers(const CStructure& structure, int x, int y, int& index);
