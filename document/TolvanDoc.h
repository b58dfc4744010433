// The bridge document: the four copies of the bridge, the safety factors, the load lists, the
// interactive modifications, the report tables, the display flags and the notes; it runs
// every assessment, tracks changes and reads and writes the bridge file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assessment/Factors.h"
#include "document/ByteSink.h"
#include "document/DocumentObserver.h"
#include "input/LoadLibrary.h"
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

    CTolvanDoc();
    ~CTolvanDoc() override;
    CTolvanDoc(const CTolvanDoc&) = delete;
    CTolvanDoc& operator=(const CTolvanDoc&) = delete;

    // ---- assessment and state ----
    // Modified test (when asked), assessment of the current structure, the modified one
    // rebuilt and assessed, views refreshed.
    void Recompute(bool updateModified);
    // Live loads of the modified structure assessed again; views refreshed.
    void ReassessLiveLoads(bool resetEnvelopes);
    // Modified structure and factors from the current ones, the increments and the
    // multipliers; then its assessment.
    void BuildModifiedStructure();
    // Every graphical view repainted and the other views updated, once per graphical view.
    void RefreshViews();
    // Sets the modified flag from the comparison with the saved copies and marks the title.
    void UpdateModified();
    void BackupStructure();
    // Current structure from the backup, recomputed, modified test.
    void RestoreStructure();
    // The thrust adjustment of one arch in the current and the modified structure.
    void SetThrustAdjustment(int span, int active, double hFactor, double vFactor, double position);
    // The parameter form's mode list. Throws std::domain_error for an index or a mode that
    // the list does not hold.
    void SetDistributionModeFromList(int listIndex);
    int GetDistributionModeListIndex() const;
    // Extent of the modified structure, stored as the drawing size.
    DrawingSize GetDrawingSize();
    // The last component of the path (both / and \ separate); empty without a path.
    std::string GetFileName() const;
    std::vector<TabTable>& GetReportTables() { return m_report; }
    const std::vector<TabTable>& GetReportTables() const { return m_report; }
    // Rebuilds the report from the structure (the modified one) and the document's factors,
    // increments and active loads; defined with the report sections.
    void BuildReport(const CStructure& structure);

    // ---- the bridge ----
    CStructure& GetCurrentStructure() { return m_currentStructure; }
    const CStructure& GetCurrentStructure() const { return m_currentStructure; }
    CStructure& GetModifiedStructure() { return m_modifiedStructure; }
    const CStructure& GetModifiedStructure() const override { return m_modifiedStructure; }
    const CStructure& GetSavedStructure() const { return m_savedStructure; }
    const CStructure& GetBackupStructure() const { return m_backupStructure; }
    CFactors& GetCurrentFactors() { return m_currentFactors; }
    const CFactors& GetCurrentFactors() const { return m_currentFactors; }
    const CFactors& GetModifiedFactors() const { return m_modifiedFactors; }
    const CFactors& GetSavedFactors() const { return m_savedFactors; }
    const std::string& GetNotes() const { return m_notes; }
    void SetNotes(const std::string& notes) { m_notes = notes; }

    // ---- modifications (stored only; the caller recomputes) ----
    // A setter grows its array with zeros up to the index; a getter gives 0 past the end.
    void SetMortarLossIncrement(int span, double mm);
    double GetMortarLossIncrement(int span) const;
    void SetRingThicknessIncrement(int span, double mm);
    double GetRingThicknessIncrement(int span) const;
    void SetQuarterRiseIncrement(int span, double mm);
    double GetQuarterRiseIncrement(int span) const;
    // Index 2 x span + side (0 left, 1 right).
    void SetBackingHeightIncrement(int index, double mm);
    double GetBackingHeightIncrement(int index) const;
    void SetAvailableWidthIncrement(int32_t mm) { m_availableWidthIncrement = mm; }
    int32_t GetAvailableWidthIncrement() const { return m_availableWidthIncrement; }
    void SetOverlayDepthIncrement(double mm) { m_overlayDepthIncrement = mm; }
    double GetOverlayDepthIncrement() const { return m_overlayDepthIncrement; }
    void SetLiveLoadMultiplier(double m) { m_liveLoadMultiplier = m; }
    double GetLiveLoadMultiplier() const { return m_liveLoadMultiplier; }
    void SetDeadLoadMultiplier(double m) { m_deadLoadMultiplier = m; }
    double GetDeadLoadMultiplier() const { return m_deadLoadMultiplier; }
    void SetMaterialStrengthMultiplier(double m) { m_materialStrengthMultiplier = m; }
    double GetMaterialStrengthMultiplier() const { return m_materialStrengthMultiplier; }

    // ---- load lists ----
    // Appends a copy of library load i; nothing for i at or past the library's end.
    void AddActiveLoadFromLibrary(int i);
    // Takes the load and returns it.
    CLoad& AddActiveLoad(std::unique_ptr<CLoad> load);
    // Deletes active load i when the list is not empty; reassesses in any case.
    void RemoveActiveLoad(int i);
    void RemoveAllActiveLoads();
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

    // ---- display flags ----
    void SetShowForceVectors(int on) { m_showForceVectors = on; }
    int GetShowForceVectors() const { return m_showForceVectors; }
    void SetShowHinges(int on) { m_showHinges = on; }
    int GetShowHinges() const { return m_showHinges; }
    void SetShowStressIndicators(int on) { m_showStressIndicators = on; }
    int GetShowStressIndicators() const { return m_showStressIndicators; }
    void SetShowPierMiddleThird(int on) { m_showPierMiddleThird = on; }
    int GetShowPierMiddleThird() const { return m_showPierMiddleThird; }
    void SetShowEnvelope(int on) { m_showEnvelope = on; }
    int GetShowEnvelope() const { return m_showEnvelope; }
    void SetShowPiers(int on) { m_showPiers = on; }
    void SetShowLoadWheels(int on) { m_showLoadWheels = on; }
    int GetShowLoadWheels() const { return m_showLoadWheels; }
    void SetShowArchSegments(int on) { m_showArchSegments = on; }
    int GetShowArchSegments() const { return m_showArchSegments; }
    void SetShowPierSegments(int on) { m_showPierSegments = on; }
    int GetShowPierSegments() const { return m_showPierSegments; }
    void SetShowTrueShapePoints(int on) { m_showTrueShapePoints = on; }
    int GetShowTrueShapePoints() const { return m_showTrueShapePoints; }

    // ---- the file ----
    // Stores the header, the structure record, the notes, the drawing size and, in version
    // 3, the distribution parameters; loads them with the questions and messages of opening,
    // changing the document only when the whole file was read.
    void Serialize(CArchive& ar);
    // Refuses a file of zero length; reads it and recomputes. False, after one message,
    // when the file cannot be opened.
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
    void SetModifiedFlag(bool modified) { m_modified = modified; }
    void AddView(IDocumentObserver* view);
    void RemoveView(IDocumentObserver* view);
    // Updates every view but the sender.
    void UpdateAllViews(IDocumentObserver* sender, int hint);
    void SetSaveAsPrompt(SaveAsPrompt prompt) { m_saveAsPrompt = std::move(prompt); }
    // Where saved files are written (atomic files by default).
    void SetByteSinkFactory(ByteSinkFactory factory) { m_sinkFactory = std::move(factory); }

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);
    void TakeSavedCopies();
    void IncreaseOddSegmentCount();
    bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) const;
    bool LoadBytes(const std::string& path, std::vector<uint8_t> bytes);
    void ApplyIncrements(CStructure& structure) const;
    CFactors MakeModifiedFactors() const;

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
    CStructure m_backupStructure;
    std::vector<double> m_mortarLossIncrements;
    std::vector<double> m_ringThicknessIncrements;
    std::vector<double> m_backingHeightIncrements;
    std::vector<double> m_quarterRiseIncrements;
    int32_t m_availableWidthIncrement = 0;
    double m_overlayDepthIncrement = 0.0;
    double m_liveLoadMultiplier = 1.0;
    double m_deadLoadMultiplier = 1.0;
    double m_materialStrengthMultiplier = 1.0;
    std::vector<TabTable> m_report;
    int m_showForceVectors = 1;
    int m_showHinges = 1;
    int m_showStressIndicators = 0;
    int m_showPierMiddleThird = 0;
    int m_showEnvelope = 0;
    int m_showPiers = 1;
    int m_showLoadWheels = 1;
    int m_showArchSegments = 1;
    int m_showPierSegments = 1;
    int m_showTrueShapePoints = 1;
    std::string m_notes;
    std::string m_savedNotes;

    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    std::vector<IDocumentObserver*> m_views; // not owned
    SaveAsPrompt m_saveAsPrompt;
    ByteSinkFactory m_sinkFactory;
};
