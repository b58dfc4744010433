// The first printed page: the title block always, the drawing with the printer's pens only for
// a bridge with arch shapes, stretched into the area above the title block.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PrintTestSupport.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/ScriptedMessageService.h"
#include "view/DrawingPage.h"
#include "view/PrintTitleBlock.h"

using print_test::FakePrintFonts;
using print_test::FindText;
using print_test::Sheet;

namespace {

// The whole extent as the window shows it at zoom 1: top is the higher edge.
CRect WholeBridge(const CStructure& structure)
{
    const CRect e = structure.GetExtent();
    return CRect{e.left, e.bottom, e.right, e.top};
}

bool HasPenStyle(const CDisplayList& list, DlPenStyle style)
{
    for (const DlPrimitive& p : list.GetItems())
        if (p.kind != DlKind::Text && p.pen.style == style)
            return true;
    return false;
}

} // namespace

TEST(DrawingPageTest, BridgeStretchedIntoTheAreaAboveTheTitleBlock)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    ASSERT_TRUE(doc.OpenDocumentFile(TOLVAN_SOURCE_ROOT "/examples/single-arch.brg"));
    const FakePrintFonts fonts;
    const BridgeScene scene = MakeBridgeScene(doc);
    const DrawingPageLists page =
        CDrawingPage::Build(doc, scene, WholeBridge(doc.GetModifiedStructure()), Sheet(), fonts);
    const CRect area = CPrintTitleBlock(doc, Sheet(), fonts).ComputePageLayout();
    EXPECT_LE(std::abs(page.drawingClip.left - area.left), 1);
    EXPECT_LE(std::abs(page.drawingClip.right - area.right), 1);
    EXPECT_LE(std::abs(page.drawingClip.top - area.top), 1);
    EXPECT_LE(std::abs(page.drawingClip.bottom - area.bottom), 1);
    EXPECT_FALSE(page.drawing.IsEmpty());
    EXPECT_TRUE(HasPenStyle(page.drawing, DlPenStyle::Dash));
    EXPECT_FALSE(HasPenStyle(page.drawing, DlPenStyle::Dot));
    EXPECT_TRUE(FindText(page.titleBlock, "Partial Factors"));
}

TEST(DrawingPageTest, NoDrawingWithoutArchShapes)
{
    CTolvanDoc doc;
    const FakePrintFonts fonts;
    const DrawingPageLists page =
        CDrawingPage::Build(doc, MakeBridgeScene(doc), CRect{0, 1000, 1000, 0}, Sheet(), fonts);
    EXPECT_TRUE(page.drawing.IsEmpty());
    EXPECT_TRUE(FindText(page.titleBlock, "Notes"));
}
