// The first printed page below its header: the title block and, when the bridge has arch
// shapes, the drawing of what the window showed, stretched into the area above the block.
#pragma once

#include "platform/Rect.h"
#include "view/BridgeDrawing.h"
#include "view/DisplayList.h"
#include "view/PrintFonts.h"
#include "view/PrintLayout.h"

class CTolvanDoc;

struct DrawingPageLists {
    CDisplayList titleBlock;
    CDisplayList drawing; // printer pens; painted clipped to drawingClip
    CRect drawingClip;    // device units
};

class CDrawingPage {
public:
    // The scene's structure drawn for the printer; visibleRect is the window's logical area
    // (top the higher edge), cut to the structure's extent.
    static DrawingPageLists Build(const CTolvanDoc& document, const BridgeScene& scene,
                                  const CRect& visibleRect, const PrintDevice& device,
                                  const IPrintFonts& fonts);
};
