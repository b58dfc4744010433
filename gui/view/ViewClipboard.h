// Copy to the clipboard: the graphical view's drawing as SVG and bitmap, the report as text.
#pragma once

#include <memory>
#include <vector>

class CTolvanView;
class QMimeData;
class TabTable;

class CViewClipboard {
public:
    // What the view's window shows: an SVG picture ("TolvanK", "Copy") drawn by the view's
    // own drawing, and a bitmap of the window, in one mime data.
    static std::unique_ptr<QMimeData> DrawingData(CTolvanView& view);
    static void CopyDrawing(CTolvanView& view);
    // The report as plain text; a report without lines leaves the clipboard as it is.
    static void CopyReport(const std::vector<TabTable>& tables);
};
