// Bridges and vehicles for the modification dialogs' tests, logic and widgets alike, built
// from the shared bridge descriptions.
#pragma once

#include <memory>

#include "support/TestBridges.h"

namespace modify_test {

using test_bridges::ArchDescription;

// Span 8000 mm, rise 2000 mm, a 400 mm ring at the crown and 500 mm at the springings with
// 20 mm mortar loss; a flat-top backing of 800 mm on the left, a tangential one of 1000 mm on
// the right.
inline ArchDescription RingCase()
{
    ArchDescription a;
    a.span = 8000.0;
    a.rise = 2000.0;
    a.crown = 400.0;
    a.springing = 500.0;
    a.mortarLoss = 20.0;
    a.leftHeight = 800.0;
    a.rightType = BackingType::Tangential;
    a.rightHeight = 1000.0;
    return a;
}

// The one arch under a level road at 3500 mm (with 200 mm surfacing and 100 mm overlay) or
// without a road; 7300 mm available width.
inline CStructure ArchBridge(const ArchDescription& arch = RingCase(), bool withRoad = true)
{
    test_bridges::BridgeDescription description;
    description.arches = {arch};
    description.road = {{-2000, 3500}, {10000, 3500}};
    description.withRoad = withRoad;
    CStructure bridge = *test_bridges::BuildBridge(description);
    BridgeDetails details;
    details.bridgeName = "Weir bridge";
    bridge.SetDetails(details);
    return bridge;
}

// A vehicle of one 10 t axle that needs the given width to carry it.
inline std::unique_ptr<CLoad> WideVehicle(int minWidth)
{
    std::unique_ptr<CLoad> load = test_bridges::Vehicle({{0, 10.0}});
    load->SetMinWidthToCarry(minWidth);
    return load;
}

} // namespace modify_test
