// Helpers of the view-logic tests: documents holding the test bridges with vehicles on them,
// and a window stand-in that maps like the graphical view and records what it is asked.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "view/ViewHost.h"
#include "view/ViewInteraction.h"

namespace view_test {

using document_test::AddVehicle;
using document_test::OpenExample;

// Maps as the graphical view does over a client area of 2000 x 1000 pixels.
class FakeHost : public IViewHost {
public:
    explicit FakeHost(CTolvanDoc& doc) : m_doc(doc) {}

    CViewMapping GetScreenMapping() override
    {
        const bool bars = zoom > 1.0;
        return CViewMapping::ForScreen(m_doc.GetModifiedStructure().GetExtent(), client, zoom,
                                       scroll, bars, bars);
    }
    void InvalidateView() override { ++invalidations; }
    CPoint GetScrollPosition() const override { return scroll; }
    void SetScrollPosition(CPoint p) override
    {
        const auto range = [this](int size) { return static_cast<int>(size * zoom) - size; };
        scroll = CPoint{std::clamp(p.x, 0, std::max(0, range(client.width))),
                        std::clamp(p.y, 0, std::max(0, range(client.height)))};
    }
    double GetZoom() const override { return zoom; }
    void SetZoom(double z) override
    {
        zoom = z;
        ++zoomChanges;
    }
    void UpdateZoomCombo() override { ++comboUpdates; }
    void ShowContextMenu(ViewHit hit, CPoint at) override
    {
        menus.push_back(hit);
        menuPoints.push_back(at);
    }
    void EditStructure(int page) override { pages.push_back(page); }
    void AddLoad() override { ++loadsAdded; }
    void ReportErrorLater(const std::string& text) override { errors.push_back(text); }

    // The client point that shows a logical point.
    CPoint Device(double x, double y)
    {
        return GetScreenMapping().LogicalToDevice(CPoint{static_cast<int>(x), static_cast<int>(y)});
    }

    ViewSize client{2000, 1000};
    double zoom = 1.0;
    CPoint scroll{};
    int invalidations = 0;
    int zoomChanges = 0;
    int comboUpdates = 0;
    std::vector<ViewHit> menus;
    std::vector<CPoint> menuPoints; // client points
    std::vector<int> pages;
    int loadsAdded = 0;
    std::vector<std::string> errors;

private:
    CTolvanDoc& m_doc;
};

// An example bridge's document with the view's logic over a window stand-in; any message the
// test does not expect fails it.
class ViewLogicTest : public ::testing::Test {
protected:
    void Open(const char* example)
    {
        doc = OpenExample(example);
        host = std::make_unique<FakeHost>(*doc);
        view = std::make_unique<CViewInteraction>(*doc, *host);
    }
    ViewMouseEvent At(double x, double y, ViewModifiers modifiers = {})
    {
        return ViewMouseEvent{host->Device(x, y), modifiers};
    }
    // The logical point shown under a client point.
    CPoint Under(CPoint client) { return host->GetScreenMapping().DeviceToLogical(client); }
    // A point on the first wheel of load i, inside its hit box.
    ViewMouseEvent OnWheel(int i)
    {
        const CAxle& axle = doc->GetActiveLoad(i).GetAxle(0);
        return At(axle.GetWheelCentre().x, axle.GetWheelCentre().y + 200);
    }

    ScriptedMessageService messages;
    std::unique_ptr<CTolvanDoc> doc;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<CViewInteraction> view;
};

} // namespace view_test
