// The bridge document: the four copies of the bridge, the safety factors, the load lists, the
// interactive modifications, the report tables, the display flags and the notes; it runs
// every assessment, tracks changes and reads and writes the bridge file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "assessment/Factors.h"
#include "assessment/StructureAssessment.h"
#include "document/ByteSink.h"
#include "document/DisplayFlags.h"
#include "document/DocumentObserver.h"
#include "document/LoadLibraryDocument.h"
#include "model/Modifications.h"
#include "model/Structure.h"
#include "platform/Archive.h"
#include "platform/Rect.h"
#include "report/TabTable.h"

class CLoad;

// Width and height of the modified structure's drawing extent (mm).
struct DrawingSize {
    int32_t width = 1000;
    int32_t height = 1000;
    friend bool operator==(const DrawingSize&, const DrawingSize&) = default;
};

enum class DocumentEvent { AfterNew, AfterOpen, AfterSave, AfterClose };

// Asks for a file name to save under, proposing one; false when the user cancels.
using SaveAsPrompt = std::function<bool(const std::string& caption, const std::string& proposedName,
                                        std::string& chosen)>;

// Index arguments outside a load list or an arch list throw std::invalid_argument unless a
// function says otherwise.
class CTolvanDoc : public ILoadLibraryDocument {
public:
    using LoadList = std::vector<std::unique_ptr<CLoad>>;

    // The application's services: the help opener of its questions, the busy indicator of its
    // saves and the profile its windows read; without them a question has no Help button, a
    // save shows no busy state and the profile is an empty one of its own.
    explicit CTolvanDoc(Services services = {});
    ~CTolvanDoc() override;
    CTolvanDoc(const CTolvanDoc&) = delete;
    CTolvanDoc& operator=(const CTolvanDoc&) = delete;
    // The services the document was made with; its windows read the profile from them.
    const Services& GetServices() const { return m_services; }
    // Every message of the document and of the logic that holds it goes here.
    IMessageService& GetMessages() const override { return m_services.messages; }

    // ---- the edit path ----
    // Every change of the bridge, the factors, the notes and the display flags goes through
    // one of these operations, and each runs its own follow-up: the modified test (and the
    // title), a full recompute (the current structure assessed, the modified one rebuilt from
    // it with the increments and multipliers and assessed), or a live-load reassessment of the
    // modified structure (with or without restarting the envelopes), and the view refresh.

    // The property sheet's begin, its pages' edits of the bridge, Apply, OK, Cancel and
    // span-list changes are a CEditSession's (document/EditSession.h).
    // The six current factors; modified test; full recompute.
    void SetCurrentFactors(const FactorSet& factors);
    // The notes; modified test.
    void SetNotes(const std::string& notes);
    // The current structure's distribution parameters; modified test (they are stored in the
    // file); full recompute.
    void SetDistributionParameters(const CDistributionParameters& parameters);
    // Segments per arch of the current structure; modified test; full recompute.
    void SetSegmentCount(int segments);
    // The road's overlay-as-railway-track flag of the current structure; modified test; full
    // recompute.
    void SetOverlayAsTrack(bool onTrack);
    // The parameter form's mode list: the mode in both structures; modified test; live-load
    // reassessment with the envelopes restarted. Throws std::domain_error for an index or a
    // mode that the list does not hold.
    void SetDistributionModeFromList(int listIndex);
    int GetDistributionModeListIndex() const;
    // Live-load pressure in both structures; modified test; live-load reassessment with the
    // envelopes restarted.
    void SetLiveLoadPressure(LiveLoadPressure pressure);
    // Passive-pressure proportion of every arch in both structures (not stored, no modified
    // test); live-load reassessment with the envelopes restarted.
    void SetPassivePressureLimit(double proportion);
    // Passive-pressure switch of both structures; live-load reassessment with the envelopes
    // restarted.
    void SetPassivePressure(bool on);
    // The thrust adjustment of one arch in both structures; live-load reassessment with the
    // envelopes restarted.
    void SetThrustAdjustment(int span, int active, double hFactor, double vFactor, double position);
    // A full recompute with the modified test after a change outside the bridge (the options).
    void RecomputeAll();
    // Live loads of the modified structure assessed again; views refreshed. For the end of the
    // load dialog and of the rolling searches.
    void ReassessLiveLoads(bool resetEnvelopes);
    // The envelopes of the modified structure restarted from its thrust lines; views refreshed.
    void ClearEnvelopes();

    // ---- state and views ----
    // The modeless modification dialogs of every graphical view follow the structure (after
    // the property sheet was applied or cancelled).
    void RefreshAdjustmentDialogs();
    // Extent of the modified structure, stored as the drawing size.
    DrawingSize GetDrawingSize();
    // The last component of the path (both / and \ separate); empty without a path.
    std::string GetFileName() const;
    std::vector<TabTable>& GetReportTables() { return m_report; }
    const std::vector<TabTable>& GetReportTables() const { return m_report; }
    // Rebuilds the report from the structure (the modified one) and the document's factors,
    // increments and active loads.
    void BuildReport(const CStructure& structure);

    // ---- the bridge (read only; changes go through the edit path) ----
    const CStructure& GetCurrentStructure() const { return m_currentStructure; }
    const CStructure& GetModifiedStructure() const override { return m_modifiedStructure; }
    // The rolling searches (the worst position, Autorun and its envelope roll) hold the modified
    // structure through a CSearchSession (document/SearchSession.h).
    const CStructure& GetSavedStructure() const { return m_savedStructure; }
    const CFactors& GetCurrentFactors() const { return m_currentFactors; }
    const CFactors& GetModifiedFactors() const { return m_modifiedFactors; }
    const std::string& GetNotes() const { return m_notes; }
    // While an edit session is open: assessments stop after placing the loads and the report
    // keeps its tables.
    bool IsPropertySheetOpen() const { return m_propertySheetOpen; }
    // The modified structure was last assessed while the sheet was open, so it holds no
    // results to draw; opening the sheet alone keeps the results drawn until a recompute.
    bool HasPartialResults() const { return m_partialResults; }

    // ---- modifications (not stored, no modified test; each setter recomputes fully) ----
    // A setter grows its array with zeros up to the index; a getter gives 0 past the end.
    void SetMortarLossIncrement(int span, double mm);
    double GetMortarLossIncrement(int span) const;
    void SetRingThicknessIncrement(int span, double mm);
    double GetRingThicknessIncrement(int span) const;
    void SetQuarterRiseIncrement(int span, double mm);
    double GetQuarterRiseIncrement(int span) const;
    // Index 2 x span + side (0 left, 1 right).
    void SetBackingHeightIncrement(int index, double mm);
    // Both backings of one span, with one recompute.
    void SetBackingHeightIncrements(int span, double left, double right);
    double GetBackingHeightIncrement(int index) const;
    void SetAvailableWidthIncrement(int32_t mm);
    int32_t GetAvailableWidthIncrement() const { return m_modifications.availableWidth; }
    void SetOverlayDepthIncrement(double mm);
    double GetOverlayDepthIncrement() const { return m_modifications.overlayDepth; }
    void SetLiveLoadMultiplier(double m);
    double GetLiveLoadMultiplier() const { return m_modifications.liveLoadMultiplier; }
    void SetDeadLoadMultiplier(double m);
    double GetDeadLoadMultiplier() const { return m_modifications.deadLoadMultiplier; }
    void SetMaterialStrengthMultiplier(double m);
    double GetMaterialStrengthMultiplier() const
    {
        return m_modifications.materialStrengthMultiplier;
    }
    // All of them, as the drawing, the report and Autorun read them.
    const Modifications& GetModifications() const { return m_modifications; }

    // ---- load lists ----
    // Appends a copy of library load i; nothing for i at or past the library's end. No
    // reassessment: the load dialog reassesses when it closes.
    void AddActiveLoadFromLibrary(int i);
    // Takes the load and returns it; no reassessment (the caller places it).
    CLoad& AddActiveLoad(std::unique_ptr<CLoad> load);
    // Deletes active load i when the list is not empty; live-load reassessment in any case.
    void RemoveActiveLoad(int i);
    // Deletes every active load; live-load reassessment.
    void RemoveAllActiveLoads();
    // Places active load i at x on the modified structure's road; live-load reassessment.
    void PlaceActiveLoad(int i, double x);
    // Mutable for the rolling searches, which place the load at every step themselves.
    CLoad& GetActiveLoad(int i);
    const CLoad& GetActiveLoad(int i) const;
    int GetActiveLoadCount() const { return static_cast<int>(m_activeLoads.size()); }
    bool HasActiveLoads() const { return !m_activeLoads.empty(); }
    // The active loads as the assessment takes them.
    std::vector<CLoad*> GetActiveLoadList() const;
    // Largest minimum width to carry over the active loads (mm); 0 without loads.
    int GetMaxWidthToCarry() const;
    // Tests the selected load first (when it is not -1 and in the list), then the active
    // loads from the last; a hit in that loop writes its index into selected.
    bool HitTestActiveLoads(CPoint point, int& selected, int& axle) const;
    // Both: live-load reassessment.
    void ReverseLoadDirection(int i);
    void SetAxleLiftOff(bool on, int i, int j);
    bool IsAxleLifted(int i, int j) const;
    // A copy of library load i, and a reversed second copy when it is not symmetric; nothing
    // for i at or past the library's end.
    void AddAutorunLoad(int i);
    void ClearAutorunLoads();
    CLoad& GetAutorunLoad(int i);
    int GetAutorunLoadCount() const { return static_cast<int>(m_autorunLoads.size()); }
    // Takes the load into the library at index i (0 to the library's size).
    void InsertLibraryLoad(std::unique_ptr<CLoad> load, int i) override;
    CLoad& GetLibraryLoad(int i);
    int GetLibraryLoadCount() const { return static_cast<int>(m_loadLibrary.size()); }
    void ClearLoadLibrary();

    // ---- display flags (not stored; each setter repaints the graphical views) ----
    void SetShowForceVectors(int on);
    int GetShowForceVectors() const { return m_displayFlags.forceVectors; }
    void SetShowHinges(int on);
    int GetShowHinges() const { return m_displayFlags.hinges; }
    void SetShowStressIndicators(int on);
    int GetShowStressIndicators() const { return m_displayFlags.stressIndicators; }
    void SetShowPierMiddleThird(int on);
    int GetShowPierMiddleThird() const { return m_displayFlags.pierMiddleThird; }
    void SetShowEnvelope(int on);
    int GetShowEnvelope() const { return m_displayFlags.envelope; }
    void SetShowLoadWheels(int on);
    int GetShowLoadWheels() const { return m_displayFlags.loadWheels; }
    void SetShowArchSegments(int on);
    int GetShowArchSegments() const { return m_displayFlags.archSegments; }
    void SetShowPierSegments(int on);
    int GetShowPierSegments() const { return m_displayFlags.pierSegments; }
    void SetShowTrueShapePoints(int on);
    int GetShowTrueShapePoints() const { return m_displayFlags.trueShapePoints; }
    // All of them, as the drawing reads them.
    const DisplayFlags& GetDisplayFlags() const { return m_displayFlags; }

    // ---- the file ----
    // Stores the header, the structure record, the notes, the drawing size and, in version
    // 3, the distribution parameters; loads them with the questions and messages of opening,
    // changing the document only when the whole file was read.
    void Serialize(CArchive& ar);
    // Refuses a missing file and one of zero length; reads it and recomputes. False, after one
    // message, when the file cannot be opened.
    bool OnOpenDocument(const std::string& path);
    // Writes the whole file through a sink and commits it; the saved copies are taken and the
    // modified flag cleared only then. False, after one message, when it failed.
    bool OnSaveDocument(const std::string& path);
    // The after-open event runs the modified test.
    void OnDocumentEvent(DocumentEvent event);
    // Open, path and after-open event, as the application opens a file.
    bool OpenDocumentFile(const std::string& path);
    // Saves under path, or asks for a name when path is empty; replace makes it the
    // document's path.
    bool DoSave(const std::string& path, bool replace);
    // Save: under the document's path, or asks when it has none or cannot be written.
    bool DoFileSave();
    // Asks whether to save a modified document; false when the user cancels or saving failed.
    bool SaveModified();
    // A frame whose active view is the text view closes without asking.
    bool CanCloseFrame(const IDocumentObserver* activeView);
    // The name that Save As proposes for a document without a path.
    std::string ProposedSaveName() const;

    // ---- document state ----
    std::string GetPathName() const override { return m_pathName; }
    // Sets the path and makes its file name the title.
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);
    bool IsModified() const { return m_modified; }
    void AddView(IDocumentObserver* view);
    // The views in the order they were added.
    const std::vector<IDocumentObserver*>& GetViews() const { return m_views; }
    void RemoveView(IDocumentObserver* view);
    // Updates every view but the sender.
    void UpdateAllViews(IDocumentObserver* sender, int hint);
    void SetSaveAsPrompt(SaveAsPrompt prompt) { m_saveAsPrompt = std::move(prompt); }
    // Where saved files are written (atomic files by default).
    void SetByteSinkFactory(ByteSinkFactory factory) { m_sinkFactory = std::move(factory); }

private:
    friend class CEditSession;
    friend class CSearchSession;

    // ---- for the search session ----
    // Raw access for the rolling searches: they switch passive pressure off in the modified
    // structure only and assess position after position without refreshing the views.
    CStructure& GetModifiedStructureForSearch() { return m_modifiedStructure; }

    // ---- for the edit session ----
    // The bridge as edited in a copy (property pages): current structure := edited (the
    // new-bridge flag stays); modified test; full recompute.
    void SetStructure(const CStructure& edited);
    // The property-sheet and new-bridge flags cleared; modified test; full recompute; every
    // graphical view's modification dialogs follow.
    void ApplyPropertySheet();
    // Current structure := kept, the property-sheet flag cleared; modified test; full
    // recompute; the modification dialogs follow, also when the recompute throws.
    void RestoreStructure(const CStructure& kept);
    // Every graphical view's arch and thrust modification dialogs take their changes back and
    // close, then every per-span increment and thrust adjustment is cleared; full recompute.
    void ClearSpanModifications();

    // Modified test (when asked), assessment of the current structure, the modified one
    // rebuilt and assessed, views refreshed.
    void Recompute(bool updateModified);
    // Modified structure and factors from the current ones, the increments and the
    // multipliers; then its assessment.
    void BuildModifiedStructure();
    // Every graphical view repainted and the other views updated, once per graphical view.
    void RefreshViews();
    // Every graphical view repainted (a display flag changed).
    void RepaintViews();
    void ForEachGraphicalView(const std::function<void(IDocumentObserver&)>& action) const;
    void SetFlag(bool& flag, int on);
    void SetModifiedFlag(bool modified) { m_modified = modified; }
    // Sets the modified flag from the comparison with the saved copies and marks the title.
    void UpdateModified();
    static std::string WithoutModifiedMark(std::string title);
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void TakeSavedCopies();
    // The file's odd count was made even on loading; the saved copy keeps it.
    void ReportOddSegmentCount(int stored);
    // Reads the structure record and then shows what the read noticed, also when it failed.
    void ReadStructure(CArchive& ar, CStructure& structure) const;
    bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) const;
    bool LoadBytes(const std::string& path, std::vector<uint8_t> bytes);
    void ReleaseBridge();
    bool StoreBytes(std::vector<uint8_t>& bytes, std::string& reason);
    bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& reason);
    void ApplyIncrements(CStructure& structure) const;
    CFactors MakeModifiedFactors() const;
    AnalyseSteps StepsToAnalyse() const;

    DrawingSize m_drawingSize;
    LoadList m_activeLoads;
    LoadList m_autorunLoads;
    LoadList m_loadLibrary;
    CFactors m_savedFactors;
    CFactors m_currentFactors;
    CFactors m_modifiedFactors;
    CStructure m_savedStructure;
    CStructure m_currentStructure;
    CStructure m_modifiedStructure;
    Modifications m_modifications;
    std::vector<TabTable> m_report;
    DisplayFlags m_displayFlags;
    bool m_propertySheetOpen = false;
    bool m_partialResults = false;
    bool m_editSessionOpen = false;
    std::string m_notes;
    std::string m_savedNotes;

    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    std::vector<IDocumentObserver*> m_views; // not owned
    SaveAsPrompt m_saveAsPrompt;
    Services m_services;
    ByteSinkFactory m_sinkFactory;
};

// The last component of a path (both / and \ separate); the path itself without a separator.
std::string PathFileName(const std::string& path);
