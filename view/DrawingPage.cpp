// The printed drawing page.
#include "view/DrawingPage.h"

#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "view/PrintTitleBlock.h"
#include "view/ViewMapping.h"

DrawingPageLists CDrawingPage::Build(const CTolvanDoc& document, const BridgeScene& scene,
                                     const CRect& visibleRect, const PrintDevice& device,
                                     const IPrintFonts& fonts)
{
    DrawingPageLists page;
    // The title block is built and drawn before the structure check, so a page without a drawing
    // still has it.
    CPrintTitleBlock titleBlock(document, device, fonts);
    titleBlock.Draw(page.titleBlock);
    // Without arch shapes the drawing list stays empty and drawingClip keeps its default.
    if (!scene.structure || !scene.structure->HasArchShapes())
        return page;
    const CRect extent = scene.structure->GetExtent();
    DrawDevice target;
    // The visible area is stretched into the page rectangle less the title block's height, as
    // ComputePageLayout returns it.
    target.mapping =
        CViewMapping::ForPrintPage(visibleRect, extent, titleBlock.ComputePageLayout());
    target.target = DrawTarget::Printer;
    target.dpi = device.dpiY;
    // The clip is the visible rectangle cut to the structure's extent, mapped to device units with
    // the same mapping as the drawing.
    page.drawingClip =
        target.mapping.LogicalRectToDevice(CViewMapping::CutToExtent(visibleRect, extent));
    CBridgeDrawing(scene, target, page.drawing).DrawStructure();
    return page;
}
