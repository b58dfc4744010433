// Helpers of the view tests: the example bridges, a shown graphical view, a lorry standing
// on a bridge and the pixels of a colour inside a polygon of a picture.
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPolygon>
#include <QStringList>
#include <QtTest>
#include <memory>
#include <vector>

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

inline const QColor kHatchGrey(0x96, 0x96, 0x96);

// Pixels of the colour strictly inside the polygon (its outline excluded), and all pixels
// there.
inline void CountInside(const QImage& image, const QPolygon& polygon, const QColor& colour,
                        int& matching, int& all)
{
    const QRect box = polygon.boundingRect().intersected(image.rect());
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        for (int x = box.left() + 1; x < box.right(); ++x) {
            bool inner = true;
            for (const QPoint d :
                 {QPoint(0, 0), QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)})
                inner = inner && polygon.containsPoint(QPoint(x, y) + d, Qt::OddEvenFill);
            if (!inner)
                continue;
            ++all;
            if (image.pixelColor(x, y) == colour)
                ++matching;
        }
    }
}

inline QPolygon ToQPolygon(const std::vector<CPoint>& points)
{
    QPolygon polygon;
    for (const CPoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}
