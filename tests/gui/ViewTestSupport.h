// Helpers of the view tests: the example bridges, a shown graphical view and a lorry standing
// on a bridge.
#pragma once

#include <QDir>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "gui/view/TolvanView.h"
#include "model/Structure.h"

// The paths of the example bridges in name order.
inline QStringList ExampleBridges()
{
    const QDir examples(QStringLiteral(TOLVAN_SOURCE_ROOT "/examples"));
    QStringList paths;
    for (const QString& file :
         examples.entryList({QStringLiteral("*.brg")}, QDir::Files, QDir::Name))
        paths << examples.filePath(file);
    return paths;
}

// The view shown at this size after its first update; false when it was never exposed.
inline bool ShowView(CTolvanView& view, int width, int height)
{
    view.resize(width, height);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    view.OnInitialUpdate();
    return true;
}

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
