// The bridge drawing's display list, layer by layer, on small bridges drawn one pixel per
// millimetre (device = (x, -y)) so that expected points read as model points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/StructureAssessment.h"
#include "model/Geometry.h"
#include "model/Modifications.h"
#include "model/Structure.h"
#include "model/TrueShapeData.h"
#include "support/PlantedResults.h"
#include "support/TestBridges.h"
#include "view/BridgeDrawing.h"
#include "view/DiagonalHatch.h"

namespace {

using Predicate = std::function<bool(const DlPrimitive&)>;

const DlPen kBlack = DlPen::Make(DlPenStyle::Solid, 0, 0x000000);
const DlPen kBlackDotted = DlPen::Make(DlPenStyle::Dot, 0, 0x000000);
const DlPen kBlue = DlPen::Make(DlPenStyle::Solid, 0, 0xC80000);
const DlPen kDarkBlue = DlPen::Make(DlPenStyle::Solid, 0, 0x640000);
const DlPen kGrey = DlPen::Make(DlPenStyle::Solid, 0, 0x969696);
const DlPen kRed = DlPen::Make(DlPenStyle::Solid, 0, 0x0000C8);
const DlPen kGreyDotted = DlPen::Make(DlPenStyle::Dot, 0, 0x969696);
const DlPen kRedDotted = DlPen::Make(DlPenStyle::Dot, 0, 0x0000C8);
const DlPen kThrustExit = DlPen::Make(DlPenStyle::Solid, 5, 0x640064);
const DlColour kOrange = DlColour::FromColorRef(0x0080FF);

DrawDevice UnitDevice(DrawTarget target = DrawTarget::Screen, int dpi = 96)
{
    DrawDevice d;
    d.mapping = CViewMapping(CPoint{0, 0}, ViewSize{1, -1}, CPoint{0, 0}, ViewSize{1, 1});
    d.target = target;
    d.dpi = dpi;
    return d;
}

CPoint D(double x, double y)
{
    return CPoint{RoundToInt(x), -RoundToInt(y)};
}

CPoint D(const CDoublePoint& p)
{
    return D(p.x, p.y);
}

std::vector<CPoint> D(const Polyline& points)
{
    std::vector<CPoint> out;
    for (const CDoublePoint& p : points)
        out.push_back(D(p));
    return out;
}

std::vector<DlPrimitive> Select(const CDisplayList& list, const Predicate& keep)
{
    std::vector<DlPrimitive> out;
    for (const DlPrimitive& p : list.GetItems())
        if (keep(p))
            out.push_back(p);
    return out;
}

Predicate LinesWith(const DlPen& pen)
{
    return [pen](const DlPrimitive& p) { return p.kind == DlKind::Polyline && p.pen == pen; };
}

Predicate FilledWith(const DlColour& colour)
{
    return [colour](const DlPrimitive& p) {
        return p.kind == DlKind::Polygon && p.brush.style == DlBrushStyle::Solid &&
               p.brush.colour == colour;
    };
}

Predicate AnyWithPen(const DlPen& pen)
{
    return [pen](const DlPrimitive& p) { return p.kind != DlKind::Text && p.pen == pen; };
}

bool HasPolyline(const CDisplayList& list, const std::vector<CPoint>& points, const DlPen& pen)
{
    return !Select(list, [&](const DlPrimitive& p) {
                return p.kind == DlKind::Polyline && p.pen == pen && p.points == points;
            }).empty();
}

const DlPrimitive* FindText(const CDisplayList& list, const std::string& text)
{
    for (const DlPrimitive& p : list.GetItems())
        if (p.kind == DlKind::Text && p.text == text)
            return &p;
    return nullptr;
}

std::vector<std::string> Texts(const CDisplayList& list)
{
    std::vector<std::string> out;
    for (const DlPrimitive& p : list.GetItems())
        if (p.kind == DlKind::Text)
            out.push_back(p.text);
    return out;
}

// One circular span of 6 m from x = 0 with flat-top backings, without fill or road.
std::unique_ptr<CStructure> BareSpan()
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(12);
    s->InsertArch(0, true, test_bridges::CircularArch(6000, 2000, 400, 500));
    s->SetBacking(0, BackingType::FlatTop, 0, 800, 21.0);
    s->SetBacking(1, BackingType::FlatTop, 0, 800, 21.0);
    return s;
}

// The bare span with fill and a level road from x = -4000 to 10000.
std::unique_ptr<CStructure> OneSpan(RoadMethod method = RoadMethod::MultiPointLinear,
                                    const Polyline& road = {{-4000, 3000}, {10000, 3000}})
{
    auto s = BareSpan();
    s->SetFill(19.0, 35.0);
    s->SetRoad(method, road, static_cast<int>(road.size()), 250, 23.0, 0, 0);
    return s;
}

// Two circular spans on one pier.
std::unique_ptr<CStructure> TwoSpans()
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(12);
    s->InsertArch(0, true, test_bridges::CircularArch(6000, 2000, 400, 500));
    s->InsertArch(0, false,
                  ArchInputs{.shape = ArchShape::Circular,
                             .lhs = CDoublePoint(7000, 0),
                             .span = 6000,
                             .rise = 2000,
                             .crownThickness = 400,
                             .springingThickness = 500,
                             .strength = 5.0,
                             .unitWeight = 20.0});
    s->InsertPier(0, true, -2000, 1000, 10, 22.0, 6.0);
    for (int k = 0; k < 4; ++k)
        s->SetBacking(k, BackingType::FlatTop, 0, 800, 21.0);
    s->SetFill(19.0, 35.0);
    const Polyline road = {{-4000, 3000}, {17000, 3000}};
    s->SetRoad(RoadMethod::MultiPointLinear, road, 2, 250, 23.0, 0, 0);
    return s;
}

// A two-axle lorry of 10 t, axles 1500 mm apart, its first axle at x.
std::unique_ptr<CLoad> Lorry(const CStructure& s, double x, int axles = 2)
{
    auto load = std::make_unique<CLoad>("Lorry", axles, 10.0);
    for (int i = 0; i < axles; ++i)
        load->SetAxle(i, 1500 * i, 10.0 / axles);
    CDoublePoint last;
    load->PlaceAt(last, x, *s.GetRoad());
    return load;
}

class BridgeDrawingTest : public ::testing::Test {
protected:
    void Analyse(CStructure& s, const std::vector<CLoad*>& loads = {})
    {
        StructureAssessment(s).Analyse(StructureAssessment::LoadList(loads.data(), loads.size()),
                                       factors);
    }

    BridgeScene SceneOf(const CStructure& s) const
    {
        BridgeScene scene;
        scene.structure = &s;
        scene.factors = &factors;
        scene.modifications = &noModifications;
        return scene;
    }

    CDisplayList Draw(const BridgeScene& scene, DrawTarget target = DrawTarget::Screen,
                      int dpi = 96) const
    {
        CDisplayList list;
        CBridgeDrawing(scene, UnitDevice(target, dpi), list).DrawStructure();
        return list;
    }

    CFactors factors;
    Modifications noModifications;
};

} // namespace

TEST_F(BridgeDrawingTest, AStructureWithoutArchShapesDrawsNothing)
{
    CStructure empty;
    EXPECT_TRUE(Draw(SceneOf(empty)).IsEmpty());
}

TEST_F(BridgeDrawingTest, AnArchWithoutGeometryDrawsNothing)
{
    auto s = OneSpan();
    s->GetArch(0)->SetRise(0.0);
    Analyse(*s);
    ASSERT_FALSE(s->GetArch(0)->HasGeometry());
    const CDisplayList list = Draw(SceneOf(*s));
    EXPECT_TRUE(Texts(list).empty());
    EXPECT_TRUE(Select(list, LinesWith(kBlackDotted)).empty());
    EXPECT_TRUE(Select(list, FilledWith(kOrange)).empty());
}

TEST_F(BridgeDrawingTest, RingShowsIntradosJointsOutlineAndLabel)
{
    auto s = OneSpan();
    Analyse(*s);
    const CArch& arch = *s->GetArch(0);
    const Polyline& N = arch.GetIntrados();
    const Polyline& E = arch.GetExtrados();
    const CDisplayList list = Draw(SceneOf(*s));

    EXPECT_TRUE(HasPolyline(list, D(arch.GetEffectiveIntrados()), kBlackDotted));
    EXPECT_TRUE(HasPolyline(list, D(N), kBlack));
    EXPECT_TRUE(HasPolyline(list, {D(N.front()), D(E.front())}, kBlack));
    EXPECT_TRUE(HasPolyline(list, {D(N.back()), D(E.back())}, kBlack));
    EXPECT_TRUE(HasPolyline(list, D(arch.GetExtradosOutline()), kBlackDotted));
    EXPECT_EQ(Select(list, LinesWith(kGreyDotted)).size(), N.size() - 2);

    const DlPrimitive* label = FindText(list, "Span1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->points[0], D((N.front().x + N.back().x) / 2, 0 + 1000));
    EXPECT_EQ(label->font, (DlFont{"Arial", 12.0, false}));
    EXPECT_EQ(label->hAlign, DlHAlign::Centre);
    EXPECT_EQ(label->vAlign, DlVAlign::Top);

    BridgeScene scene = SceneOf(*s);
    scene.flags.archSegments = false;
    EXPECT_TRUE(Select(Draw(scene), LinesWith(kGreyDotted)).empty());
}

TEST_F(BridgeDrawingTest, ModificationTextsStackBelowTheLabel)
{
    struct Case {
        const char* name;
        std::function<void(CArch&, Modifications&)> set;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"mortar loss",
         [](CArch& a, Modifications& inc) {
             a.SetMortarLoss(15.4);
             inc.mortarLoss = {5.0};
         },
         {"Modified mortar loss : 15mm"}},
        {"equal ring thickness",
         [](CArch& a, Modifications& inc) {
             a.SetCrownThickness(450.2);
             a.SetSpringingThickness(450.9);
             inc.ringThickness = {50.0};
         },
         {"Modified ring thickness : 450mm"}},
        {"different ring thickness",
         [](CArch& a, Modifications& inc) {
             a.SetCrownThickness(450.0);
             a.SetSpringingThickness(550.0);
             inc.ringThickness = {50.0};
         },
         {"Modified ring thickness crown: 450mm", "Modified ring thickness springing: 550mm"}},
        {"backing heights",
         [](CArch& a, Modifications& inc) {
             a.GetBacking(0)->SetHeight(900.0);
             a.GetBacking(1)->SetHeight(700.0);
             inc.backingHeight = {100.0, -100.0};
         },
         {"Modified backing height, left: 900mm", "Modified backing height, right: 700mm"}},
        {"backing of type None",
         [](CArch& a, Modifications& inc) {
             a.GetBacking(1)->SetType(BackingType::None);
             inc.backingHeight = {0.0, 100.0};
         },
         {}},
        {"quarter rise of a circular arch",
         [](CArch&, Modifications& inc) { inc.quarterRise = {100.0}; },
         {}},
    };
    for (const Case& c : cases) {
        auto s = OneSpan();
        Analyse(*s);
        BridgeScene scene = SceneOf(*s);
        Modifications modifications;
        c.set(*s->GetArch(0), modifications);
        scene.modifications = &modifications;
        const CDisplayList list = Draw(scene);
        std::vector<std::string> texts = Texts(list);
        texts.erase(std::remove(texts.begin(), texts.end(), "Span1"), texts.end());
        EXPECT_EQ(texts, c.texts) << c.name;
        const DlPrimitive* label = FindText(list, "Span1");
        const int step = CBridgeDrawing::StatusLineStep(96);
        for (std::size_t k = 0; k < c.texts.size(); ++k) {
            const DlPrimitive* t = FindText(list, c.texts[k]);
            ASSERT_NE(t, nullptr) << c.name;
            EXPECT_EQ(t->points[0],
                      (CPoint{label->points[0].x, label->points[0].y + (2 + int(k)) * step}))
                << c.name;
            EXPECT_EQ(t->font.pointSize, 6.0);
        }
    }
}

TEST_F(BridgeDrawingTest, QuarterRiseTextOnlyForThreeCentredAndPointedArches)
{
    auto s = OneSpan();
    s->GetArch(0)->SetShape(ArchShape::Pointed);
    s->GetArch(0)->SetQuarterRise(1600.0);
    Analyse(*s);
    BridgeScene scene = SceneOf(*s);
    Modifications modifications;
    modifications.quarterRise = {100.0};
    scene.modifications = &modifications;
    EXPECT_NE(FindText(Draw(scene), "Modified quarter rise: 1600mm"), nullptr);
}

TEST_F(BridgeDrawingTest, AFailedSpanShowsRingLabelAndReasonButNoResults)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    ASSERT_EQ(arch.GetFinal().result, ThrustResult::OK);
    BridgeScene scene = SceneOf(*s);
    scene.flags.envelope = true;
    scene.flags.stressIndicators = true;
    // A sound span shows its envelope band, zone and stress indicators ...
    const CDisplayList sound = Draw(scene);
    EXPECT_FALSE(Select(sound, FilledWith(kOrange)).empty());
    EXPECT_FALSE(Select(sound, FilledWith(DlColour::FromColorRef(0xC0C0C0))).empty());
    EXPECT_FALSE(Select(sound, FilledWith(DlColour::FromColorRef(0xFA0000))).empty());

    // ... a failed one, with the same lines still in place, none of them.
    PlantResults(arch).final.result = ThrustResult::ZoneThickerThanRing;
    PlantResults(arch).final.line.GetLowerLimits().assign(13, -0.01);
    const CDisplayList failed = Draw(scene);
    EXPECT_TRUE(HasPolyline(failed, D(arch.GetIntrados()), kBlack));
    EXPECT_NE(FindText(failed, "Span1"), nullptr);
    EXPECT_NE(FindText(failed, "Thrust calculation failed: Zone Thicker Than Ring"), nullptr);
    EXPECT_TRUE(Select(failed, FilledWith(kOrange)).empty());
    EXPECT_TRUE(Select(failed, FilledWith(DlColour::FromColorRef(0xC0C0C0))).empty());
    EXPECT_TRUE(Select(failed, FilledWith(DlColour::FromColorRef(0xFA0000))).empty());
    EXPECT_TRUE(Select(failed, AnyWithPen(kThrustExit)).empty());
}

TEST_F(BridgeDrawingTest, AnArchNeverAssessedDrawsNoResults)
{
    auto s = BareSpan();
    Analyse(*s);
    const CArch& arch = *s->GetArch(0);
    ASSERT_TRUE(arch.HasGeometry());
    ASSERT_EQ(arch.GetFinal().result, ThrustResult::Uninitialised);
    BridgeScene scene = SceneOf(*s);
    scene.flags.envelope = true;
    scene.flags.stressIndicators = true;
    const CDisplayList list = Draw(scene);

    EXPECT_TRUE(HasPolyline(list, D(arch.GetIntrados()), kBlack));
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"Span1", "Thrust calculation failed: Uninitialised"}));
    EXPECT_TRUE(Select(list, AnyWithPen(kBlue)).empty());
    EXPECT_TRUE(
        Select(list, [](const DlPrimitive& p) { return p.kind == DlKind::Ellipse; }).empty());
    EXPECT_TRUE(Select(list, FilledWith(kOrange)).empty());
    EXPECT_TRUE(Select(list, FilledWith(DlColour::FromColorRef(0xFA0000))).empty());
    EXPECT_TRUE(Select(list, AnyWithPen(kThrustExit)).empty());
}

TEST_F(BridgeDrawingTest, WithThePropertySheetOpenOnlyTheLoadsAreDrawnOverTheStructure)
{
    auto s = OneSpan();
    auto load = Lorry(*s, 4000);
    Analyse(*s, {load.get()});
    PlantResults(*s->GetArch(0)).final.result = ThrustResult::FailedToCalculateOffsets;
    BridgeScene scene = SceneOf(*s);
    scene.propertySheetOpen = true;
    scene.flags.envelope = true;
    scene.flags.stressIndicators = true;
    scene.loads = {load.get()};
    scene.passivePressureShown = true;
    const CDisplayList list = Draw(scene);

    EXPECT_TRUE(Select(list, FilledWith(kOrange)).empty());
    EXPECT_TRUE(Select(list, FilledWith(DlColour::FromColorRef(0xC0C0C0))).empty());
    EXPECT_TRUE(Select(list, FilledWith(DlColour::FromColorRef(0xFA0000))).empty());
    EXPECT_TRUE(Select(list, AnyWithPen(kThrustExit)).empty());
    // No force vectors or hinges: the only blue lines and circles are the lorry's.
    EXPECT_EQ(Select(list, AnyWithPen(kBlue)).size(), 2u * 4u);
    // No failure text; the ring's other texts and the lorry's labels remain.
    const std::vector<std::string> texts = Texts(list);
    EXPECT_EQ(texts.front(), "Span1");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "9.50"), 2);
    EXPECT_EQ(texts.back(), "Lorry at 4000 mm");
    for (const std::string& t : texts)
        EXPECT_EQ(t.find("Thrust calculation failed"), std::string::npos);
}

TEST_F(BridgeDrawingTest, AnOpenThrustDialogShowsTheAdjustmentInPlaceOfTheFailure)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    arch.SetThrustAdjustment(1, 1.5, 0.5, 0.25);
    PlantResults(arch).working.jointH[6] = -100.0;
    PlantResults(arch).working.v0 = 40.0;
    BridgeScene scene = SceneOf(*s);
    scene.openThrustDialogs = {0};
    EXPECT_EQ(Texts(Draw(scene)),
              (std::vector<std::string>{"Span1", "Thrust adjustment H: 150.00kN",
                                        "Thrust adjustment V: 20.00kN", "Thrust position: 25%"}));
    scene.propertySheetOpen = true;
    PlantResults(arch).final.result = ThrustResult::NormalForceZeroOrTensile;
    EXPECT_EQ(Texts(Draw(scene)).size(), 4u);
    scene.propertySheetOpen = false;
    EXPECT_EQ(Texts(Draw(scene)),
              (std::vector<std::string>{
                  "Span1", "Thrust calculation failed: Normal force zero or tensile"}));
}

TEST_F(BridgeDrawingTest, PassiveLabelsTurnRedWhenTheMultiplierReachesTheProportion)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    arch.SetPassiveMultiplier(0, 0.30); // the default proportion 0.3 reached
    arch.SetPassiveMultiplier(1, 0.29);
    BridgeScene scene = SceneOf(*s);
    EXPECT_EQ(FindText(Draw(scene), "Prop of Passive: 0.30"), nullptr);
    scene.passivePressureShown = true;
    const CDisplayList list = Draw(scene);
    const DlPrimitive* left = FindText(list, "Prop of Passive: 0.30");
    const DlPrimitive* right = FindText(list, "Prop of Passive: 0.29");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const Polyline& N = arch.GetIntrados();
    EXPECT_EQ(left->points[0], D(N.front().x + 20, N.front().y));
    EXPECT_EQ(right->points[0], D(N.back().x - 20, N.front().y));
    EXPECT_EQ(left->hAlign, DlHAlign::Left);
    EXPECT_EQ(right->hAlign, DlHAlign::Right);
    EXPECT_EQ(left->vAlign, DlVAlign::Bottom);
    EXPECT_EQ(left->colour, DlColour::FromColorRef(0x0000FF));
    EXPECT_EQ(right->colour, DlColour{});
    EXPECT_EQ(left->font.pointSize, 8.0);
}

TEST_F(BridgeDrawingTest, PassiveLabelComparesWholePercentsOfTheProportion)
{
    const double fiveStepsDownFromHalf = 0.5 - 0.01 - 0.01 - 0.01 - 0.01 - 0.01;
    ASSERT_LT(fiveStepsDownFromHalf, 0.45);
    const struct {
        double proportion;
        double multiplier;
        const char* text;
        bool red;
    } cases[] = {
        {0.45, 0.45, "Prop of Passive: 0.45", true},
        {0.45, 0.44, "Prop of Passive: 0.44", false},
        {fiveStepsDownFromHalf, 0.44, "Prop of Passive: 0.44", false},
        {fiveStepsDownFromHalf, 0.45, "Prop of Passive: 0.45", true},
        {0.3 + 0.01 * 15, 0.45, "Prop of Passive: 0.45", true},
    };
    auto s = OneSpan();
    Analyse(*s);
    for (const auto& c : cases) {
        CArch& arch = *s->GetArch(0);
        arch.SetPassivePressureLimit(c.proportion);
        arch.SetPassiveMultiplier(0, c.multiplier);
        BridgeScene scene = SceneOf(*s);
        scene.passivePressureShown = true;
        const CDisplayList list = Draw(scene);
        const DlPrimitive* label = FindText(list, c.text);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_EQ(label->colour == DlColour::FromColorRef(0x0000FF), c.red)
            << c.proportion << " " << c.multiplier;
    }
}

TEST_F(BridgeDrawingTest, BackingsAreGreyOutlinesHatchedBeforehand)
{
    auto s = OneSpan();
    s->SetBacking(1, BackingType::None, 0, 0, 21.0);
    Analyse(*s);
    const CDisplayList list = Draw(SceneOf(*s));
    const auto& items = list.GetItems();
    const auto outline = std::find_if(items.begin(), items.end(), [](const DlPrimitive& p) {
        return p.kind == DlKind::Polygon && p.pen == kGrey;
    });
    ASSERT_NE(outline, items.end());
    EXPECT_EQ(outline->points, D(s->GetBackingPolygon(0)));
    EXPECT_EQ(outline->brush.style, DlBrushStyle::Hollow);
    const std::vector<HatchLine> hatch = DiagonalHatchLines(outline->points, 8);
    ASSERT_GT(hatch.size(), 50u);
    ASSERT_GE(outline - items.begin(), static_cast<std::ptrdiff_t>(hatch.size()));
    for (std::size_t k = 0; k < hatch.size(); ++k) {
        const DlPrimitive& line = *(outline - static_cast<std::ptrdiff_t>(hatch.size() - k));
        EXPECT_EQ(line.points, (std::vector<CPoint>{hatch[k].from, hatch[k].to}));
        EXPECT_EQ(line.pen, kGrey);
    }
    EXPECT_EQ(
        Select(list,
               [](const DlPrimitive& p) { return p.kind == DlKind::Polygon && p.pen == kGrey; })
            .size(),
        1u);
}

TEST_F(BridgeDrawingTest, HatchLinesLieEightScreenPixelsApart)
{
    const struct {
        DrawTarget target;
        int dpi;
        int spacing;
    } cases[] = {
        {DrawTarget::Screen, 96, 8},
        {DrawTarget::Printer, 1200, 100},
        {DrawTarget::Printer, 600, 50},
    };
    auto s = OneSpan();
    Analyse(*s);
    for (const auto& c : cases) {
        const CDisplayList list = Draw(SceneOf(*s), c.target, c.dpi);
        std::vector<int> diagonals;
        for (const DlPrimitive& p : Select(list, [](const DlPrimitive& p) {
                 return p.kind == DlKind::Polyline && p.pen.style == DlPenStyle::Solid &&
                        p.pen.colour == DlColour::FromColorRef(0x969696);
             }))
            diagonals.push_back(p.points[0].x - p.points[0].y);
        std::sort(diagonals.begin(), diagonals.end());
        diagonals.erase(std::unique(diagonals.begin(), diagonals.end()), diagonals.end());
        ASSERT_GT(diagonals.size(), 4u) << c.dpi;
        int closest = diagonals.back() - diagonals.front();
        for (std::size_t k = 0; k < diagonals.size(); ++k) {
            EXPECT_EQ(diagonals[k] % c.spacing, 0) << c.dpi;
            if (k > 0)
                closest = std::min(closest, diagonals[k] - diagonals[k - 1]);
        }
        EXPECT_EQ(closest, c.spacing) << c.dpi;
    }
}

TEST_F(BridgeDrawingTest, AbutmentsAreClosedOutlinesAndMissingOnesAreLeftOut)
{
    auto s = OneSpan();
    s->SetAbutmentExists(1, false);
    Analyse(*s);
    const auto& outline = s->GetAbutmentOutline(0);
    std::vector<CPoint> expected = D(Polyline(outline.begin(), outline.end()));
    expected.push_back(expected.front());
    const CDisplayList list = Draw(SceneOf(*s));
    EXPECT_TRUE(HasPolyline(list, expected, kBlack));
    const auto closed = Select(list, [](const DlPrimitive& p) {
        return p.kind == DlKind::Polyline && p.points.size() == 6 && p.pen == kBlack;
    });
    EXPECT_EQ(closed.size(), 1u);
}

TEST_F(BridgeDrawingTest, PierShowsOutlineZoneLevelLinesAndMiddleThird)
{
    auto s = TwoSpans();
    Analyse(*s);
    const CPier& pier = s->GetPier(0);
    ASSERT_TRUE(pier.HasSoundNeighbours());
    BridgeScene scene = SceneOf(*s);
    scene.flags.pierMiddleThird = true;
    const CDisplayList list = Draw(scene);

    const auto& outline = pier.GetOutline();
    const auto outlines = Select(list, [&](const DlPrimitive& p) {
        return p.kind == DlKind::Polygon && p.brush.style == DlBrushStyle::Hollow &&
               p.pen == kBlack && p.points == D(Polyline(outline.begin(), outline.end()));
    });
    EXPECT_EQ(outlines.size(), 1u);
    const auto zones = Select(list, FilledWith(kOrange));
    ASSERT_FALSE(zones.empty());
    EXPECT_EQ(zones.back().points, D(pier.GetZoneOutline()));
    EXPECT_EQ(zones.back().pen, kRed);

    // Level lines at every level below the top, arch segment lines aside.
    const std::size_t arches = 2 * (12 - 1);
    EXPECT_EQ(Select(list, LinesWith(kGreyDotted)).size(), arches + pier.GetSegmentCount());

    const CDoublePoint T0 = pier.GetLeftTopCorner();
    const CDoublePoint T1 = pier.GetRightTopCorner();
    EXPECT_TRUE(HasPolyline(
        list,
        {D((2 * T0.x + T1.x) / 3, T0.y), D((2 * outline[0].x + outline[1].x) / 3, outline[0].y)},
        kBlackDotted));
    EXPECT_TRUE(HasPolyline(
        list,
        {D((2 * T1.x + T0.x) / 3, T0.y), D((2 * outline[1].x + outline[0].x) / 3, outline[0].y)},
        kBlackDotted));
}

TEST_F(BridgeDrawingTest, ZoneForceVectorsHingesAndStressIndicatorsOfASoundSpan)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    BridgeScene scene = SceneOf(*s);
    scene.flags.stressIndicators = true;
    const CDisplayList list = Draw(scene);

    const double a = arch.GetBacking(0)->GetBaseCorner().x;
    const double b = arch.GetBacking(1)->GetBaseCorner().x;
    Polyline zone = ClipPolyline(arch.GetFinal().line.GetUpperZoneLine(), a, b);
    const Polyline lower = ClipPolyline(arch.GetFinal().line.GetLowerZoneLine(), a, b);
    zone.insert(zone.end(), lower.rbegin(), lower.rend());
    const auto zones = Select(list, FilledWith(kOrange));
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].points, D(zone));
    EXPECT_EQ(zones[0].pen, kRed);

    const Polyline& E = arch.GetExtrados();
    const Polyline& ends = arch.GetLoads().forceVectorEnds;
    const auto vectors = Select(list, LinesWith(kBlue));
    ASSERT_EQ(vectors.size(), 12u);
    EXPECT_EQ(vectors[3].points[0],
              D(static_cast<int>((E[3].x + E[4].x) / 2), static_cast<int>((E[3].y + E[4].y) / 2)));
    EXPECT_EQ(vectors[3].points[1], D(ends[3]));

    const auto circles =
        Select(list, [](const DlPrimitive& p) { return p.kind == DlKind::Ellipse; });
    ASSERT_EQ(circles.size(), 3u);
    const CDoublePoint c = arch.GetHinge(1).GetPoint();
    EXPECT_EQ(circles[1].points[0], D(static_cast<int>(c.x - 100), static_cast<int>(c.y - 100)));
    EXPECT_EQ(circles[1].points[1], D(static_cast<int>(c.x + 100), static_cast<int>(c.y + 100)));
    EXPECT_EQ(circles[1].pen, kBlack);
    EXPECT_EQ(circles[1].brush.style, DlBrushStyle::Hollow);

    const auto blocks = Select(list, FilledWith(DlColour::FromColorRef(0xFA0000)));
    ASSERT_EQ(blocks.size(), 13u);
    const std::vector<CPoint>& q = arch.GetStressBlocks();
    EXPECT_EQ(blocks[2].points, (std::vector<CPoint>{D(q[8].x, q[8].y), D(q[9].x, q[9].y),
                                                     D(q[10].x, q[10].y), D(q[11].x, q[11].y)}));
    EXPECT_EQ(blocks[2].pen, DlPen::Make(DlPenStyle::Solid, 0, 0xFA0000));

    scene.flags.forceVectors = false;
    scene.flags.hinges = false;
    const CDisplayList off = Draw(scene);
    EXPECT_TRUE(Select(off, LinesWith(kBlue)).empty());
    EXPECT_TRUE(
        Select(off, [](const DlPrimitive& p) { return p.kind == DlKind::Ellipse; }).empty());
}

TEST_F(BridgeDrawingTest, BackingHingesAreRedWhilePassivePressureActsOnTheirSide)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    arch.SetPassiveActive(1, 1);
    const auto circles =
        Select(Draw(SceneOf(*s)), [](const DlPrimitive& p) { return p.kind == DlKind::Ellipse; });
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[3].pen, kRed);
    const CDoublePoint c = arch.GetHinge(3).GetPoint();
    EXPECT_EQ(circles[3].points[0], D(static_cast<int>(c.x - 100), static_cast<int>(c.y - 100)));
}

// A span whose final line fails after passive pressure acted draws no red backing hinge.
TEST_F(BridgeDrawingTest, NoBackingHingeIsRedOnceTheFinalLineFails)
{
    auto s = OneSpan();
    s->SetPassivePressure(true);
    auto load = std::make_unique<CLoad>("Axle", 1, 5.0);
    load->SetAxle(0, 0, 5.0);
    CDoublePoint last;
    load->PlaceAt(last, 1500, *s->GetRoad());
    Analyse(*s, {load.get()});
    const auto redCircles = [&] {
        return Select(
                   Draw(SceneOf(*s)),
                   [](const DlPrimitive& p) { return p.kind == DlKind::Ellipse && p.pen == kRed; })
            .size();
    };
    ASSERT_EQ(redCircles(), 1u);
    s->SetThrustAdjustment(0, 1, -1.0, 0.0, 1.0);
    const std::vector<CLoad*> loads{load.get()};
    EXPECT_FALSE(StructureAssessment(*s).AssessLiveLoads(loads, factors));
    EXPECT_EQ(redCircles(), 0u);
}

TEST_F(BridgeDrawingTest, EnvelopeBandAndItsInvalidNotice)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    BridgeScene scene = SceneOf(*s);
    scene.flags.envelope = true;
    std::vector<CPoint> band;
    arch.GetEnvelope().GetBandPolygon(band, arch.GetExtrados(), arch.GetEffectiveIntrados(), 13,
                                      arch.GetBacking(0)->GetBaseCorner().x,
                                      arch.GetBacking(1)->GetBaseCorner().x);
    ASSERT_FALSE(band.empty());
    const auto bands = Select(Draw(scene), FilledWith(DlColour::FromColorRef(0xC0C0C0)));
    ASSERT_EQ(bands.size(), 1u);
    std::vector<CPoint> expected;
    for (const CPoint& p : band)
        expected.push_back(D(p.x, p.y));
    EXPECT_EQ(bands[0].points, expected);
    EXPECT_EQ(bands[0].pen, DlPen::Make(DlPenStyle::Solid, 0, 0x323232));

    PlantResults(arch).envelope.Invalidate();
    const CDisplayList invalid = Draw(scene);
    const DlPrimitive* notice = FindText(invalid, "Envelope is invalid. Clear it to restore.");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->colour, DlColour::FromColorRef(0x0000C8));
    EXPECT_TRUE(Select(invalid, FilledWith(DlColour::FromColorRef(0xC0C0C0))).empty());
}

TEST_F(BridgeDrawingTest, ThrustExitsMarkWhereTheZoneLeavesTheRing)
{
    auto s = OneSpan();
    Analyse(*s);
    CArch& arch = *s->GetArch(0);
    EXPECT_TRUE(Select(Draw(SceneOf(*s)), AnyWithPen(kThrustExit)).empty());

    // The zone's lower edge below the effective intrados at joint 4.
    PlantResults(arch).final.line.GetLowerLimits()[4] = -0.002;
    const Polyline& I = arch.GetEffectiveIntrados();
    const CDisplayList below = Draw(SceneOf(*s));
    EXPECT_EQ(Select(below, AnyWithPen(kThrustExit)).size(), 2u);
    EXPECT_TRUE(HasPolyline(below, {D(I[3]), D(I[4])}, kThrustExit));
    EXPECT_TRUE(HasPolyline(below, {D(I[4]), D(I[5])}, kThrustExit));

    // The zone's upper edge raised 3 m over the whole span rises above the top outline.
    for (CDoublePoint& p : PlantResults(arch).final.line.GetUpperZoneLine())
        p.y += 3000.0;
    const Polyline A = s->GetArchProfile(0, false);
    const CDisplayList above = Draw(SceneOf(*s));
    const auto exits = Select(above, AnyWithPen(kThrustExit));
    EXPECT_GT(exits.size(), 2u);
    for (const DlPrimitive& e : exits) {
        const bool onProfile = std::any_of(A.begin(), A.end(), [&](const CDoublePoint& p) {
            return D(p) == e.points[0] || D(p) == e.points[1];
        });
        const bool onIntrados = std::any_of(
            I.begin(), I.end(), [&](const CDoublePoint& p) { return D(p) == e.points[0]; });
        EXPECT_TRUE(onProfile || onIntrados);
    }
}

TEST_F(BridgeDrawingTest, RoadLinesBeyondTheUserPointsAreRedForMultiPointRoads)
{
    const Polyline points = {{1000, 3000}, {3000, 3200}, {5000, 3000}};
    for (RoadMethod method : {RoadMethod::MultiPointSpline, RoadMethod::MultiPointLinear}) {
        auto s = OneSpan(method, points);
        Analyse(*s);
        const CDisplayList list = Draw(SceneOf(*s));
        const int a = D(1000, 0).x;
        const int b = D(5000, 0).x;
        const auto red = Select(list, [](const DlPrimitive& p) {
            return p.kind == DlKind::Polyline && (p.pen == kRed || p.pen == kRedDotted);
        });
        EXPECT_EQ(red.size(), 4u); // both ends of the lowest line and of the overlay base
        for (const DlPrimitive& p : red)
            for (const CPoint& q : p.points)
                EXPECT_TRUE(q.x <= a || q.x >= b);
        const CRoad& road = *s->GetRoad();
        EXPECT_LT(road.GetLowestLine().front().x, 1000.0);
        const auto inside = Select(list, [&](const DlPrimitive& p) {
            return p.kind == DlKind::Polyline && p.pen == kBlack && p.points.front().x == a;
        });
        ASSERT_EQ(inside.size(), 1u);
        EXPECT_EQ(inside[0].points.back().x, b);
        EXPECT_EQ(Select(list, LinesWith(kDarkBlue)).size(), 2 * points.size());
    }
}

TEST_F(BridgeDrawingTest, RoadLinesOfAOnePointRoadAreAllInside)
{
    auto s = OneSpan(RoadMethod::OnePoint, {{0, 3000}});
    Analyse(*s);
    const CDisplayList list = Draw(SceneOf(*s));
    EXPECT_TRUE(Select(list, LinesWith(kRed)).empty());
    EXPECT_TRUE(Select(list, LinesWith(kRedDotted)).empty());
    EXPECT_TRUE(HasPolyline(list, D(s->GetRoad()->GetOverlayBaseLine()), kBlack));
    EXPECT_TRUE(Select(list, LinesWith(kDarkBlue)).empty());
}

TEST_F(BridgeDrawingTest, RoadLineIsCutAtBothLimits)
{
    struct Case {
        double a;
        double b;
        std::vector<std::vector<CPoint>> outside;
        std::vector<std::vector<CPoint>> inside;
    };
    const Polyline line = {{0, 0}, {1000, 100}, {2000, 200}, {3000, 300}};
    const Case cases[] = {
        {500,
         2500,
         {{D(0, 0), D(500, 50)}, {D(2500, 250), D(3000, 300)}},
         {{D(500, 50), D(1000, 100), D(2000, 200), D(2500, 250)}}},
        {1200,
         1800,
         {{D(0, 0), D(1000, 100), D(1200, 120)}, {D(1800, 180), D(2000, 200), D(3000, 300)}},
         {{D(1200, 120), D(1800, 180)}}},
        {-100, 3000, {}, {D(line)}},
    };
    auto s = OneSpan();
    const BridgeScene scene = SceneOf(*s);
    for (const Case& c : cases) {
        CDisplayList list;
        CBridgeDrawing(scene, UnitDevice(), list).DrawRoadLine(line, c.a, c.b, kBlack, kRed);
        std::vector<std::vector<CPoint>> outside;
        std::vector<std::vector<CPoint>> inside;
        for (const DlPrimitive& p : list.GetItems())
            (p.pen == kRed ? outside : inside).push_back(p.points);
        EXPECT_EQ(outside, c.outside) << c.a;
        EXPECT_EQ(inside, c.inside) << c.a;
    }
}

// A mark the user can see: at least one item of visible size in the selected pen.
TEST_F(BridgeDrawingTest, TheSelectedLoadIsMarkedWhateverItsAxleCount)
{
    const DlPen selected = DlPen::Make(DlPenStyle::Solid, 80, 0x0000FF);
    for (int axles : {1, 2, 3}) {
        auto s = OneSpan();
        auto load = Lorry(*s, 3000, axles);
        Analyse(*s, {load.get()});
        BridgeScene scene = SceneOf(*s);
        scene.loads = {load.get()};
        for (int selection : {-1, 0}) {
            scene.selectedLoad = selection;
            bool marked = false;
            for (const DlPrimitive& p : Select(Draw(scene), AnyWithPen(selected)))
                marked = marked || p.points.front() != p.points.back();
            EXPECT_EQ(marked, selection == 0) << axles << " axles, selection " << selection;
        }
    }
}

TEST_F(BridgeDrawingTest, LoadsDrawVehicleArrowWheelsAxleArrowsAndLabels)
{
    auto s = OneSpan();
    auto lorry = Lorry(*s, 4000);
    auto single = Lorry(*s, 1000, 1);
    Analyse(*s, {lorry.get(), single.get()});
    lorry->GetAxle(1).SetLift(true, 0.5);
    BridgeScene scene = SceneOf(*s);
    scene.loads = {lorry.get(), single.get()};
    scene.selectedLoad = 0;
    const CDisplayList list = Draw(scene);

    const DlPen vehicle = DlPen::Make(DlPenStyle::Solid, 80, 0xC8C8C8);
    const DlPen selected = DlPen::Make(DlPenStyle::Solid, 80, 0x0000FF);
    const auto unselected = Select(list, AnyWithPen(vehicle));
    ASSERT_EQ(unselected.size(), 1u); // one axle: a line of length 0 and no head
    const auto arrow = Select(list, AnyWithPen(selected));
    ASSERT_EQ(arrow.size(), 2u);
    const CDoublePoint front = lorry->GetAxle(0).GetWheelCentre();
    const CDoublePoint rear = lorry->GetAxle(1).GetWheelCentre();
    EXPECT_EQ(arrow[0].points, (std::vector<CPoint>{D(rear), D(front)}));
    EXPECT_EQ(arrow[1].kind, DlKind::Polygon);
    EXPECT_EQ(arrow[1].points[0], D(front));
    // The selected load comes last.
    EXPECT_EQ(list.GetItems().back().text, "Lorry at 4000 mm");

    const auto wheels =
        Select(list, [](const DlPrimitive& p) { return p.kind == DlKind::Ellipse; });
    ASSERT_EQ(wheels.size(), 3u);
    EXPECT_EQ(wheels[1].pen, kBlue);       // the lorry's front axle
    EXPECT_EQ(wheels[2].pen, kGreyDotted); // its lifted rear axle
    EXPECT_EQ(wheels[1].points[0],
              D(static_cast<int>(front.x - 300), static_cast<int>(front.y - 300)));

    EXPECT_TRUE(HasPolyline(list, {D(front.x, front.y - 300), D(front.x, front.y + 900)}, kBlue));
    EXPECT_TRUE(
        HasPolyline(list, {D(front.x, front.y - 300), D(front.x - 100, front.y - 100)}, kBlue));
    EXPECT_NE(FindText(list, "9.50"), nullptr);           // 5 t x 1.9 live load
    const DlPrimitive* factored = FindText(list, "4.75"); // the lifted axle: x 0.5
    ASSERT_NE(factored, nullptr);
    EXPECT_EQ(factored->points[0],
              D(static_cast<int>(75 + rear.x), static_cast<int>(390 + rear.y)));
    EXPECT_EQ(factored->vAlign, DlVAlign::Baseline);
    const DlPrimitive* name = FindText(list, "Lorry at 4000 mm");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->points[0].x, (D(rear).x + D(front).x) / 2);
    EXPECT_EQ(name->hAlign, DlHAlign::Centre);

    scene.flags.loadWheels = false;
    EXPECT_TRUE(Select(Draw(scene), [](const DlPrimitive& p) {
                    return p.kind == DlKind::Ellipse && p.pen != kBlack;
                }).empty());
}

TEST_F(BridgeDrawingTest, OnAPrinterDottedLinesAreDashedAndRingsComeBeforeZones)
{
    auto s = OneSpan();
    Analyse(*s);
    const CDisplayList screen = Draw(SceneOf(*s));
    const CDisplayList printer = Draw(SceneOf(*s), DrawTarget::Printer);
    // One screen pixel wide on a printer of the screen's resolution.
    const DlPen blackDashed = DlPen::Make(DlPenStyle::Dash, 1, 0x000000);
    const DlPen greyDashed = DlPen::Make(DlPenStyle::Dash, 1, 0x969696);
    EXPECT_TRUE(Select(printer, LinesWith(kBlackDotted)).empty());
    EXPECT_EQ(Select(printer, LinesWith(blackDashed)).size(),
              Select(screen, LinesWith(kBlackDotted)).size());
    EXPECT_EQ(Select(printer, LinesWith(greyDashed)).size(), 11u);

    auto indexOf = [](const CDisplayList& list, const Predicate& keep) {
        const auto& items = list.GetItems();
        return std::find_if(items.begin(), items.end(), keep) - items.begin();
    };
    const auto ring = [](const DlPrimitive& p) {
        return p.kind == DlKind::Polyline && p.pen.style == DlPenStyle::Solid &&
               p.pen.colour == DlColour{};
    };
    EXPECT_LT(indexOf(screen, FilledWith(kOrange)), indexOf(screen, ring));
    EXPECT_GT(indexOf(printer, FilledWith(kOrange)), indexOf(printer, ring));
}

TEST_F(BridgeDrawingTest, PrintedPensAreAsWideAsOnTheScreen)
{
    // Widths in screen pixels (0: one pixel) become 1/96 inch on a 1200-dpi printer; the
    // vehicle arrows are 80 mm wide on any device.
    struct Row {
        const char* name;
        DlPen screen;
        DlPen printer;
    };
    const auto pen = [](DlPenStyle style, double width, uint32_t colour) {
        return DlPen::Make(style, width, colour);
    };
    using enum DlPenStyle;
    const Row rows[] = {
        {"black", kBlack, pen(Solid, 12.5, 0x000000)},
        {"black dotted", kBlackDotted, pen(Dash, 12.5, 0x000000)},
        {"blue", kBlue, pen(Solid, 12.5, 0xC80000)},
        {"dark blue", kDarkBlue, pen(Solid, 12.5, 0x640000)},
        {"grey", kGrey, pen(Solid, 12.5, 0x969696)},
        {"red", kRed, pen(Solid, 12.5, 0x0000C8)},
        {"grey dotted", kGreyDotted, pen(Dot, 12.5, 0x969696)},
        {"arch segments", kGreyDotted, pen(Dash, 12.5, 0x969696)},
        {"red dotted", kRedDotted, pen(Dash, 12.5, 0x0000FF)},
        {"thrust exits", kThrustExit, pen(Solid, 62.5, 0x640064)},
        {"envelope", pen(Solid, 0, 0x323232), pen(Solid, 12.5, 0x323232)},
        {"stress indicators", pen(Solid, 0, 0xFA0000), pen(Solid, 12.5, 0xFA0000)},
        {"vehicle", pen(Solid, 80, 0xC8C8C8), pen(Solid, 80, 0xC8C8C8)},
        {"selected vehicle", pen(Solid, 80, 0x0000FF), pen(Solid, 80, 0x0000FF)},
    };
    auto s = OneSpan(RoadMethod::MultiPointLinear, {{1000, 3000}, {3000, 3200}, {5000, 3000}});
    Analyse(*s);
    auto lorry = Lorry(*s, 4000);
    auto light = Lorry(*s, 1500, 4);
    lorry->GetAxle(1).SetLift(true, 0.5);
    PlantResults(*s->GetArch(0)).final.line.GetLowerLimits()[4] = -0.002;
    BridgeScene scene = SceneOf(*s);
    scene.flags.envelope = true;
    scene.flags.stressIndicators = true;
    scene.loads = {lorry.get(), light.get()};
    scene.selectedLoad = 0;
    const CDisplayList screen = Draw(scene);
    const CDisplayList printer = Draw(scene, DrawTarget::Printer, 1200);

    for (const Row& row : rows) {
        EXPECT_FALSE(Select(screen, AnyWithPen(row.screen)).empty()) << row.name;
        EXPECT_FALSE(Select(printer, AnyWithPen(row.printer)).empty()) << row.name;
    }
    for (const DlPrimitive& p : printer.GetItems()) {
        if (p.kind != DlKind::Text) {
            EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows),
                                    [&](const Row& row) { return row.printer == p.pen; }))
                << "an unscaled pen of width " << p.pen.width;
        }
    }
}

TEST_F(BridgeDrawingTest, FailureTextsOfEveryCode)
{
    const std::vector<std::string> texts = {"OK",
                                            "Uninitialised",
                                            "Zone Thicker Than Ring",
                                            "Failed To Refine Hinge Offsets",
                                            "Failed To Compute Reactions From Hinges",
                                            "Failed To Calculate Offsets",
                                            "Normal force zero or tensile"};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(CBridgeDrawing::ThrustFailureText(code), texts[static_cast<std::size_t>(code)]);
    EXPECT_EQ(CBridgeDrawing::ThrustFailureText(7), "Unknown");
    EXPECT_EQ(CBridgeDrawing::ThrustFailureText(-1), "Unknown");
}

TEST_F(BridgeDrawingTest, MeasuredPointsAreCrossedFromTheLeftSpringing)
{
    // Points measured from an origin 100 mm left of and 500 mm below the left springing.
    Polyline points;
    for (int k = 0; k <= 8; ++k) {
        const double angle = 3.14159265358979 * (1.0 - k / 8.0);
        points.push_back({3100.0 + 3000.0 * std::cos(angle), 500.4 + 2000.0 * std::sin(angle)});
    }
    const CTrueShapeData data(points, TrueShapeMethod::XZDistances, 0, 0);
    auto s = OneSpan();
    s->RemoveArch(0);
    s->InsertArch(0, true,
                  ArchInputs{.shape = ArchShape::TrueShape,
                             .span = 6000,
                             .rise = 2000,
                             .crownThickness = 400,
                             .springingThickness = 500,
                             .strength = 5.0,
                             .unitWeight = 20.0},
                  &data);
    s->SetBacking(0, BackingType::FlatTop, 0, 800, 21.0);
    s->SetBacking(1, BackingType::FlatTop, 0, 800, 21.0);
    Analyse(*s);
    ASSERT_TRUE(s->GetArch(0)->HasGeometry());
    BridgeScene scene = SceneOf(*s);
    const auto crosses = Select(Draw(scene), LinesWith(kDarkBlue));
    ASSERT_EQ(crosses.size(), 2 * points.size() + 2 * 2); // and the road's two points
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int x = RoundToInt(points[k].x) - RoundToInt(points[0].x);
        const int y = RoundToInt(points[k].y) - RoundToInt(points[0].y);
        EXPECT_EQ(crosses[2 * k].points,
                  (std::vector<CPoint>{D(x - 30, y - 30), D(x + 30, y + 30)}));
        EXPECT_EQ(crosses[2 * k + 1].points,
                  (std::vector<CPoint>{D(x + 30, y - 30), D(x - 30, y + 30)}));
    }
    scene.flags.trueShapePoints = false;
    EXPECT_EQ(Select(Draw(scene), LinesWith(kDarkBlue)).size(), 4u);
}
