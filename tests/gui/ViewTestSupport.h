// Helpers of the view tests: a lorry standing on a bridge.
#pragma once

#include <memory>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"

// A lorry of two 4 t axles 1800 mm apart with its first axle at the middle of the bridge.
inline void AddLorry(CTolvanDoc& doc)
{
    const CStructure& s = doc.GetModifiedStructure();
    auto load = std::make_unique<CLoad>("Lorry", 2, 8.0);
    load->SetAxle(0, 0, 4.0);
    load->SetAxle(1, 1800, 4.0);
    const double middle = (s.GetExtent().left + s.GetExtent().right) / 2.0;
    CDoublePoint last;
    load->PlaceAt(last, middle, *s.GetRoad());
    doc.AddActiveLoad(std::move(load));
    doc.RecomputeAll();
}
