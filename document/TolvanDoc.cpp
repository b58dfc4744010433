// The bridge document: assessment, modified copy, change tracking, title, the distribution
// mode list and the views.
#include "document/TolvanDoc.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "assessment/Load.h"
#include "assessment/StructureAssessment.h"
#include "model/DistributionModes.h"
#include "platform/HelpMessageBox.h"

namespace {

// Appended to the title when modified; WithoutModifiedMark strips it first, so repeated tests
// never stack marks.
constexpr const char* kModifiedMark = " *";

int32_t Distance(int32_t a, int32_t b)
{
    // Taken in 64 bits and clamped: a = 2147483647, b = -1 gives 2147483648, which becomes
    // 2147483647 instead of overflowing.
    const int64_t d = static_cast<int64_t>(a) - static_cast<int64_t>(b);
    return static_cast<int32_t>(
        std::min<int64_t>(d < 0 ? -d : d, std::numeric_limits<int32_t>::max()));
}

bool EndsWithMark(const std::string& title)
{
    const std::string mark = kModifiedMark;
    return title.size() >= mark.size() &&
           title.compare(title.size() - mark.size(), mark.size(), mark) == 0;
}

} // namespace

CTolvanDoc::CTolvanDoc(Services services) : m_services(std::move(services))
{}

CTolvanDoc::~CTolvanDoc() = default;

// ---- assessment ----

void CTolvanDoc::Recompute(bool updateModified)
{
    // The modified test runs before the assessment, so the title is marked even when the
    // assessment throws.
    if (updateModified)
        UpdateModified();
    const std::vector<CLoad*> loads = GetActiveLoadList();
    // The current structure is assessed first; the modified copy is rebuilt from it and assessed,
    // and only then are the views refreshed.
    StructureAssessment(m_currentStructure).Analyse(loads, m_currentFactors, StepsToAnalyse());
    BuildModifiedStructure();
    RefreshViews();
}

void CTolvanDoc::ReassessLiveLoads(bool resetEnvelopes)
{
    const std::vector<CLoad*> loads = GetActiveLoadList();
    // Only the modified structure is reassessed; the current structure keeps its results.
    StructureAssessment assessment(m_modifiedStructure);
    assessment.AssessLiveLoads(loads, m_modifiedFactors);
    if (resetEnvelopes)
        assessment.ResetEnvelopes();
    RefreshViews();
}

void CTolvanDoc::BuildModifiedStructure()
{
    // Rebuilt from the current structure each time, so increments are added once and never pile up
    // on an earlier modified copy.
    m_modifiedStructure = m_currentStructure;
    ApplyIncrements(m_modifiedStructure);
    m_modifiedFactors = MakeModifiedFactors();
    // Records whether this assessment stops after placing the loads; opening the sheet alone
    // leaves it unchanged until the next rebuild.
    m_partialResults = m_propertySheetOpen;
    const std::vector<CLoad*> loads = GetActiveLoadList();
    StructureAssessment(m_modifiedStructure).Analyse(loads, m_modifiedFactors, StepsToAnalyse());
}

AnalyseSteps CTolvanDoc::StepsToAnalyse() const
{
    return m_propertySheetOpen ? AnalyseSteps::UntilLoadsPlaced : AnalyseSteps::All;
}

void CTolvanDoc::ApplyIncrements(CStructure& structure) const
{
    const Modifications& m = m_modifications;
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        CArch& arch = *structure.GetArch(i);
        const double ring = m.GetRingThickness(i);
        // Each increment is added to the current value; the ring increment thickens the crown and
        // the springing alike.
        arch.SetMortarLoss(arch.GetMortarLoss() + m.GetMortarLoss(i));
        arch.SetCrownThickness(arch.GetCrownThickness() + ring);
        arch.SetSpringingThickness(arch.GetSpringingThickness() + ring);
        for (int side = 0; side < 2; ++side) {
            // Backing increments are indexed 2 x span + side: span 1's right backing is index 3; a
            // missing backing is skipped.
            if (CBacking* backing = arch.GetBacking(side))
                backing->SetHeight(backing->GetHeight() + m.GetBackingHeight(2 * i + side));
        }
        arch.SetQuarterRise(arch.GetQuarterRise() + m.GetQuarterRise(i));
    }
    const CRoad* road = structure.GetRoad();
    // The road is rebuilt only for a nonzero overlay increment, with every value as it stands but
    // the overlay depth; the track flag is read before SetRoad and set again after it.
    if (road && m.overlayDepth != 0.0) {
        const bool onTrack = road->GetOverlayAsTrack();
        const Polyline points = road->GetPoints();
        structure.SetRoad(road->GetMethod(), points, static_cast<int>(points.size()),
                          road->GetSurfacingDepth(), road->GetSurfacingUnitWeight(),
                          road->GetOverlayDepth() + m.overlayDepth, road->GetOverlayUnitWeight());
        structure.SetOverlayAsTrack(onTrack);
    }
    structure.SetAvailableWidth(structure.GetAvailableWidth() + m.availableWidth);
}

CFactors CTolvanDoc::MakeModifiedFactors() const
{
    const Modifications& m = m_modifications;
    CFactors factors = m_currentFactors;
    const CFactors& c = m_currentFactors;
    // The dead-load multiplier scales three factors (dead load, superimposed dead load,
    // surfacing); the remaining factors stay as copied.
    factors.SetMaterialStrength(c.GetMaterialStrength() * m.materialStrengthMultiplier);
    factors.SetDeadLoad(c.GetDeadLoad() * m.deadLoadMultiplier);
    factors.SetSuperimposedDeadLoad(c.GetSuperimposedDeadLoad() * m.deadLoadMultiplier);
    factors.SetSurfacing(c.GetSurfacing() * m.deadLoadMultiplier);
    factors.SetLiveLoad(c.GetLiveLoad() * m.liveLoadMultiplier);
    return factors;
}

void CTolvanDoc::RefreshViews()
{
    // With views G1, G2 and T: G1 is repainted and G2 and T updated, then G2 is repainted and G1
    // and T updated, so T gets one update per graphical view and none without them.
    const std::vector<IDocumentObserver*> views = m_views;
    for (IDocumentObserver* view : views) {
        if (view->GetViewKind() != ViewKind::Graphical)
            continue;
        view->InvalidateView();
        UpdateAllViews(view, UPDATE_HINT_RECOMPUTED);
    }
}

void CTolvanDoc::RepaintViews()
{
    ForEachGraphicalView([](IDocumentObserver& view) { view.InvalidateView(); });
}

void CTolvanDoc::RefreshAdjustmentDialogs()
{
    ForEachGraphicalView([](IDocumentObserver& view) { view.RefreshAdjustmentDialogs(); });
}

// Over a copy of the list, as a view may leave the document meanwhile.
void CTolvanDoc::ForEachGraphicalView(const std::function<void(IDocumentObserver&)>& action) const
{
    const std::vector<IDocumentObserver*> views = m_views;
    for (IDocumentObserver* view : views) {
        if (view->GetViewKind() == ViewKind::Graphical)
            action(*view);
    }
}

std::string CTolvanDoc::WithoutModifiedMark(std::string title)
{
    // Strips one trailing mark only.
    if (EndsWithMark(title))
        title.resize(title.size() - std::string(kModifiedMark).size());
    return title;
}

void CTolvanDoc::UpdateModified()
{
    // The distribution parameters are compared on their own as well as with the structures.
    const bool modified = m_currentStructure != m_savedStructure ||
                          m_currentFactors != m_savedFactors || m_notes != m_savedNotes ||
                          m_currentStructure.GetDistributionParameters() !=
                              m_savedStructure.GetDistributionParameters();
    SetModifiedFlag(modified);
    std::string title = WithoutModifiedMark(m_title);
    // Stripped and marked again, so "a.brg *" stays "a.brg *" when modified and becomes "a.brg"
    // when not.
    if (modified)
        title += kModifiedMark;
    SetTitle(title);
}

int CTolvanDoc::GetDistributionModeListIndex() const
{
    const DistributionModeEntry* entry =
        FindDistributionMode(m_currentStructure.GetDistributionMode());
    if (entry == nullptr)
        throw std::domain_error("INTERNAL ERROR: Invalid distribution mode.");
    // The entry's position in DISTRIBUTION_MODES is the list index.
    return static_cast<int>(entry - DISTRIBUTION_MODES.data());
}

void CTolvanDoc::SetDistributionModeFromList(int listIndex)
{
    if (listIndex < 0 || listIndex >= static_cast<int>(DISTRIBUTION_MODES.size()))
        throw std::domain_error("INTERNAL ERROR: Invalid load distribution value from UI.");
    const DistributionModeEntry& entry = DISTRIBUTION_MODES[static_cast<std::size_t>(listIndex)];
    DistributionMode mode = entry.mode;
    if (entry.obsolete) {
        const MessageAnswer answer = ShowHelpMessageBox(
            GetMessages(), "Tolvan-Multi distribution mode is obsolete. Set anyway?",
            MessageIcon::Question, MessageButtons::YesNo, HELP_ID_DISTRIBUTION_MODES,
            m_services.openHelpArticle);
        // A No keeps the current mode, but the rest still runs: the mode is set again, tested and
        // the live loads reassessed.
        if (answer != MessageAnswer::Yes)
            mode = m_currentStructure.GetDistributionMode();
    }
    // The mode is set in both structures, so a live-load reassessment suffices instead of a full
    // recompute.
    m_currentStructure.SetDistributionMode(mode);
    m_modifiedStructure.SetDistributionMode(mode);
    UpdateModified();
    ReassessLiveLoads(true);
}

DrawingSize CTolvanDoc::GetDrawingSize()
{
    const CRect& extent = m_modifiedStructure.GetExtent();
    // Absolute differences, so the order of the extent's edges does not matter; the size is also
    // stored in m_drawingSize.
    m_drawingSize.width = Distance(extent.right, extent.left);
    m_drawingSize.height = Distance(extent.bottom, extent.top);
    return m_drawingSize;
}

std::string CTolvanDoc::GetFileName() const
{
    return PathFileName(m_pathName);
}

std::string PathFileName(const std::string& path)
{
    // "C:\dir/a.brg" gives "a.brg"; a path ending in a separator gives an empty name.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// ---- document state ----

void CTolvanDoc::SetPathName(const std::string& path)
{
    m_pathName = path;
    // The title carries no modified mark until the next modified test.
    SetTitle(GetFileName());
}

void CTolvanDoc::SetTitle(const std::string& title)
{
    m_title = title;
    const std::vector<IDocumentObserver*> views = m_views;
    // Every view hears of the title, not only graphical ones.
    for (IDocumentObserver* view : views)
        view->OnTitleChanged(m_title);
}

void CTolvanDoc::AddView(IDocumentObserver* view)
{
    // Null and duplicates are ignored, so each view is notified once per update.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CTolvanDoc::RemoveView(IDocumentObserver* view)
{
    // An absent view is a no-op.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CTolvanDoc::UpdateAllViews(IDocumentObserver* sender, int hint)
{
    const std::vector<IDocumentObserver*> views = m_views;
    for (IDocumentObserver* view : views) {
        if (view != sender)
            view->OnDocumentUpdate(sender, hint);
    }
}
