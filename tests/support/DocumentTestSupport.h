// Bridges, vehicles, views, a temporary folder and byte helpers for the document tests.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "assessment/Load.h"
#include "document/DocumentObserver.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/ByteBuilder.h"
#include "support/TempFolder.h"

namespace document_test {

// One segmental arch with fill, backings and a horizontal road (unless left out).
inline std::unique_ptr<CStructure> SingleArchBridge(bool withRoad = true)
{
    auto s = std::make_unique<CStructure>();
    BridgeDetails d;
    d.bridgeName = "Mill Lane bridge";
    d.bridgeNumber = "ML-01";
    d.bridgeLocation = "Mill Lane over the brook";
    d.creatorName = "Assessment team";
    d.date = "2024-05-14";
    s->SetDetails(d);
    s->InsertArch(0, true, ArchShape::Circular, CDoublePoint(0, 0), 8000, 2000, 0, 450, 550, 5.0,
                  20.0, 10, nullptr, 0, SkewMode::CentresOnSquare);
    s->SetBacking(0, BackingType::FlatTop, 1500, 800, 21.0);
    s->SetBacking(1, BackingType::Tangential, 0, 800, 21.0);
    s->SetFill(19.0, 35.0);
    if (withRoad)
        s->SetRoad(RoadMethod::OnePoint, Polyline{{0, 3000}}, 1, 150, 23.0, 0, 0);
    s->SetAvailableWidth(6000);
    return s;
}

// Circular, elliptic and pointed spans on two piers with a spline road.
inline std::unique_ptr<CStructure> ThreeSpanBridge()
{
    auto s = std::make_unique<CStructure>();
    BridgeDetails d;
    d.bridgeName = "Old mill bridge";
    d.bridgeNumber = "B-17";
    d.companyName = "County works";
    d.checkerName = "Bridge office";
    d.date = "2024-06-02";
    s->SetDetails(d);
    s->InsertArch(0, true, ArchShape::Circular, CDoublePoint(0, 0), 6000, 2000, 0, 400, 500, 5.0,
                  20.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertArch(0, false, ArchShape::Elliptic, CDoublePoint(7000, 0), 8000, 2500, 0, 450, 550,
                  6.0, 21.0, 10, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertArch(1, false, ArchShape::Pointed, CDoublePoint(16000, 0), 6000, 3000, 2400, 450, 500,
                  7.0, 22.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertPier(0, true, -3000, 1000, 10, 22.0, 6.0);
    s->InsertPier(0, false, -2500, 1000, 0, 22.0, 6.0);
    s->SetBacking(0, BackingType::FlatTop, 1500, 800, 21.0);
    s->SetBacking(1, BackingType::Tangential, 0, 1000, 21.0);
    s->SetBacking(2, BackingType::Tangential, 0, 1000, 21.0);
    s->SetBacking(3, BackingType::FlatTop, 0, 900, 21.0);
    s->SetBacking(4, BackingType::FlatTop, 2000, 1200, 21.0);
    s->SetBacking(5, BackingType::Tangential, 0, 1500, 21.0);
    s->SetFill(19.0, 35.0);
    const Polyline road = {{-2000, 4000}, {2000, 4100},  {6000, 4300},  {10000, 4500},
                           {14000, 4600}, {18000, 4500}, {22000, 4300}, {26000, 4100}};
    s->SetRoad(RoadMethod::MultiPointSpline, road, static_cast<int>(road.size()), 250, 23.0, 0, 0);
    s->SetAvailableWidth(7300);
    return s;
}

// A measured segmental arch (X/Z distances) in the custom distribution mode.
inline std::unique_ptr<CStructure> MeasuredArchBridge()
{
    auto s = std::make_unique<CStructure>();
    BridgeDetails d;
    d.bridgeName = "Station road arch";
    d.bridgeNumber = "SR-3";
    d.reviserName = "Structures group";
    d.date = "2024-07-21";
    s->SetDetails(d);
    Polyline points;
    const double span = 10000.0;
    const double rise = 2500.0;
    const double radius = (span * span / 4.0 + rise * rise) / (2.0 * rise);
    for (int k = 0; k <= 10; ++k) {
        const double x = span * k / 10.0;
        const double dx = x - span / 2.0;
        points.emplace_back(x, std::sqrt(radius * radius - dx * dx) - (radius - rise));
    }
    const CTrueShapeData measured(points, TrueShapeMethod::XZDistances, 0, 0);
    s->InsertArch(0, true, ArchShape::TrueShape, CDoublePoint(0, 0), span, rise, 0, 500, 600, 6.0,
                  21.0, 0, &measured, 0, SkewMode::CentresOnSquare);
    s->SetBacking(0, BackingType::FlatTop, 0, 900, 21.0);
    s->SetBacking(1, BackingType::FlatTop, 0, 900, 21.0);
    s->SetFill(18.5, 32.0);
    const Polyline road = {{-1000, 3600}, {11000, 3400}};
    s->SetRoad(RoadMethod::TwoPoint, road, 2, 200, 23.0, 0, 0);
    s->SetAvailableWidth(5500);
    s->SetDistributionMode(DistributionMode::Custom);
    s->SetDistributionParameters(CDistributionParameters(1.2, 1600.0, 1.1, 350.0));
    return s;
}

// Axles (offset mm, load t) of a vehicle travelling in direction d.
inline std::unique_ptr<CLoad> Vehicle(const std::vector<std::pair<int, double>>& axles, int d = 1)
{
    auto load = std::make_unique<CLoad>("vehicle", static_cast<int>(axles.size()), 0.0);
    for (int i = 0; i < static_cast<int>(axles.size()); ++i)
        load->SetAxle(i, axles[static_cast<std::size_t>(i)].first,
                      axles[static_cast<std::size_t>(i)].second);
    load->SetDirection(d);
    return load;
}

// A view that logs what the document asks of it.
class LoggingView : public IDocumentObserver {
public:
    LoggingView(ViewKind kind, std::string name, std::vector<std::string>& log)
        : m_kind(kind), m_name(std::move(name)), m_log(log)
    {}
    ViewKind GetViewKind() const override { return m_kind; }
    void InvalidateView() override { m_log.push_back(m_name + " invalidate"); }
    void RefreshAdjustmentDialogs() override { m_log.push_back(m_name + " refresh dialogs"); }
    void OnDocumentUpdate(IDocumentObserver* sender, int hint) override
    {
        const auto* from = dynamic_cast<LoggingView*>(sender);
        m_log.push_back(m_name + " update from " + (from ? from->m_name : "none") + " hint " +
                        std::to_string(hint));
    }

private:
    ViewKind m_kind;
    std::string m_name;
    std::vector<std::string>& m_log;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace document_test
