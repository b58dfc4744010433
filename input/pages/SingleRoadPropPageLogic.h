// What the road page shows and checks, and what it writes into the structure, without widgets:
// the road method with its rows of points, the depths and unit weights of the layers and the
// available width.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"

class CStructure;
class CTableGrid;
class CTolvanDoc;

// The page's edits in the order they are checked.
enum RoadField {
    SurfacingDepthField,
    OverlayDepthField,
    SurfacingUnitWeightField,
    OverlayUnitWeightField,
    AvailableWidthField,
    ROAD_FIELD_COUNT
};
using RoadFieldTexts = std::array<std::string, ROAD_FIELD_COUNT>;

// Columns of the road-point table.
enum RoadColumn { RoadPointColumn, RoadXColumn, RoadZColumn };

inline constexpr const char* ONE_POINT_X_TEXT = "---";
inline constexpr int MAX_ROAD_DEPTH = 5000;         // mm
inline constexpr int MAX_AVAILABLE_WIDTH = 100000;  // mm
inline constexpr int MAX_ROAD_COORDINATE = 1000000; // mm, either sign
inline constexpr double MAX_TWO_POINT_SLOPE = 1.0;
inline constexpr int ROAD_METHOD_COUNT = 5;

class CSingleRoadPropPageLogic {
public:
    // What the checks ask of the page.
    struct PageCommands {
        // The text in the error label (hidden when empty); box: also in an error box.
        std::function<void(const std::string& text, bool box)> showError;
        // An accepted state: the document takes the edited copy of its structure.
        std::function<void(const CStructure& edited)> applyAndRefresh;
        // A refused final check: the edit gets the focus with its text selected.
        std::function<void(RoadField field)> focusField;
        // A refused final check of the points: the grid gets the focus.
        std::function<void()> focusGrid;
    };

    explicit CSingleRoadPropPageLogic(CTableGrid& grid);

    void SetPageCommands(PageCommands commands) { m_commands = std::move(commands); }

    // The table's kind and its three columns.
    void OnInitDialog();
    // The defaults, then the structure's road, depths, unit weights and available width when
    // it has a road; the rows of its points.
    void OnSetActive(const CStructure& structure);

    RoadMethod GetMethod() const { return m_method; }
    // What the edits show after activation.
    const RoadFieldTexts& GetFieldTexts() const { return m_fieldTexts; }
    // Insert, delete and load from file, and the current-row highlight: multi-point methods.
    bool AreRowButtonsEnabled() const { return IsMultiPoint(m_method); }
    static bool IsMultiPoint(RoadMethod method);

    // ---- control handlers (the page runs the live check after each) ----
    // Another method: the rows it showed when it was last left in this opening of the sheet,
    // else the rows it starts with; choosing the method already shown changes nothing.
    void OnMethod(RoadMethod method);
    void OnInsertAfter();
    void OnInsertBefore();
    // False without a current row (nothing deleted).
    bool OnDelete();
    // A point file was offered: the warning when lines were skipped.
    void OnPointFileLoaded(bool read, bool skipped);

    // The page check: live from every change (errors in the label only), final when the page
    // is left (errors also in a box, the field concerned focused). An accepted state is
    // written with its note in the label; a refused one writes nothing. True when accepted.
    bool Validate(bool live, const RoadFieldTexts& texts, const CTolvanDoc& document);

private:
    struct Layers {
        int surfacingDepth = 0;
        int overlayDepth = 0;
        double surfacingUnitWeight = 0.0;
        double overlayUnitWeight = 0.0;
        int availableWidth = 0;
    };
    // The masonry extent: first and last extrados x of the arches that have geometry.
    struct Extent {
        bool known = false;
        double left = 0.0;
        double right = 0.0;
    };

    void ShowDefaults();
    void ShowRoad(const CStructure& structure);
    void ShowMethodState();
    void StartRows(int count);
    void StartMethodRows(RoadMethod method, const std::string& firstZ);
    void KeepRows();
    // False when the method has no rows kept.
    bool ShowKeptRows(RoadMethod method);

    bool ReadLayers(bool live, const RoadFieldTexts& texts, const CTolvanDoc& document,
                    Layers& layers);
    bool ReadAvailableWidth(bool live, const RoadFieldTexts& texts, const CTolvanDoc& document,
                            int& width);
    // The field's text as an integer within lo..hi, or its refusal with the range in the
    // message.
    bool ReadIntField(bool live, const RoadFieldTexts& texts, RoadField field, int lo, int hi,
                      const char* format, int& value);
    // The same for a unit weight, within the limits of the masonry and fill unit weights.
    bool ReadUnitWeight(bool live, const RoadFieldTexts& texts, RoadField field, const char* format,
                        double& value);
    bool CheckPointCount(bool live);
    bool ReadPoints(bool live, Polyline& points);
    std::string ReadPoint(int row, CDoublePoint& point);
    bool CheckOrder(bool live, int row, const CDoublePoint& previous, const CDoublePoint& point);
    bool CheckShape(bool live, const Polyline& points, const Extent& extent);
    bool CheckAboveArches(bool live, const Layers& layers, const Polyline& points,
                          const CStructure& structure);
    void Write(const Layers& layers, const Polyline& points, const Extent& extent,
               const CTolvanDoc& document);
    std::string ExtentNote(const Polyline& points, const Extent& extent) const;

    bool Refuse(bool live, const std::string& text);
    bool RefuseField(bool live, RoadField field, const std::string& text);
    // The final check also edits the row's cell of that column.
    bool RefuseRow(bool live, int row, const std::string& text, RoadColumn column = RoadXColumn);
    bool RefuseInGrid(bool live, const std::string& text);

    CTableGrid& m_grid;
    PageCommands m_commands;
    RoadMethod m_method = RoadMethod::OnePoint;
    RoadFieldTexts m_fieldTexts;
    // Per method, the X and Z texts of the rows it last showed; empty when it showed none yet.
    std::array<std::vector<std::array<std::string, 2>>, ROAD_METHOD_COUNT> m_keptRows;
};
