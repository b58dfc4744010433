// The property sheet's edit session on every way it ends: committed, rolled back, left by an
// exception or by a return that did neither, and applied before it was rolled back.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "document/EditSession.h"
#include "support/DocumentTestSupport.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;

namespace {

CStructure WithWidth(const CTolvanDoc& d, int width)
{
    CStructure s = d.GetCurrentStructure();
    s.SetAvailableWidth(width);
    return s;
}

enum class Ending { Commit, Rollback, Exception, EarlyReturn, ApplyThenRollback };

// An edit that narrows the saved bridge from 6000 to 5000 mm, then ends as given.
void Edit(CTolvanDoc& doc, Ending ending)
{
    CEditSession session(doc);
    session.Stage(WithWidth(doc, 5000));
    switch (ending) {
    case Ending::Commit: session.Commit(); return;
    case Ending::Rollback: session.Rollback(); return;
    case Ending::Exception: throw std::runtime_error("a page failed");
    case Ending::EarlyReturn: return;
    case Ending::ApplyThenRollback:
        session.Apply();
        session.Stage(WithWidth(doc, 4000));
        session.Rollback();
        return;
    }
}

struct EndingCase {
    const char* name;
    Ending ending;
    int width; // mm, after the edit
    bool modified;
};

const EndingCase kEndings[] = {
    {"commit", Ending::Commit, 5000, true},
    {"rollback", Ending::Rollback, 6000, false},
    {"exception", Ending::Exception, 6000, false},
    {"early return", Ending::EarlyReturn, 6000, false},
    {"apply, then rollback", Ending::ApplyThenRollback, 5000, true},
};

TEST(EditSession, EveryEndingLeavesTheBridgeAssessedWithTheSheetClosed)
{
    for (const EndingCase& c : kEndings) {
        SavedSingleArchDocument file;
        CTolvanDoc& doc = file.doc;
        const CStructure saved = doc.GetCurrentStructure();
        try {
            Edit(doc, c.ending);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.ending, Ending::Exception) << c.name;
        }
        EXPECT_FALSE(doc.IsPropertySheetOpen()) << c.name;
        EXPECT_EQ(doc.GetCurrentStructure().GetAvailableWidth(), c.width) << c.name;
        EXPECT_EQ(doc.GetModifiedStructure().GetAvailableWidth(), c.width) << c.name;
        EXPECT_EQ(doc.GetModifiedStructure().GetArch(0)->GetFinal().result, ThrustResult::OK)
            << c.name << ": assessed fully after the edit";
        EXPECT_EQ(doc.IsModified(), c.modified) << c.name;
        if (!c.modified) {
            EXPECT_TRUE(doc.GetCurrentStructure() == saved) << c.name;
        }
    }
}

// A graphical view whose repaint fails once armed; it counts the dialog refreshes.
class FailingView : public IDocumentObserver {
public:
    bool failing = false;
    int refreshes = 0;
    ViewKind GetViewKind() const override { return ViewKind::Graphical; }
    void InvalidateView() override
    {
        if (failing)
            throw std::runtime_error("the view failed");
    }
    void OnDocumentUpdate(IDocumentObserver*, int) override {}
    void RefreshAdjustmentDialogs() override { ++refreshes; }
};

// A rollback whose recompute fails in a view still leaves the saved bridge unmodified, its
// title unmarked and the dialogs refreshed, whichever way the edit ends.
TEST(EditSession, RollbackWhoseViewFailsLeavesTheDocumentAsSaved)
{
    for (const bool explicitRollback : {true, false}) {
        SavedSingleArchDocument file;
        CTolvanDoc& doc = file.doc;
        const CStructure saved = doc.GetCurrentStructure();
        FailingView view;
        doc.AddView(&view);
        {
            CEditSession session(doc);
            session.Stage(WithWidth(doc, 5000));
            ASSERT_TRUE(doc.IsModified());
            view.failing = true;
            if (explicitRollback) {
                EXPECT_THROW(session.Rollback(), std::runtime_error);
            }
        }
        EXPECT_TRUE(doc.GetCurrentStructure() == saved) << explicitRollback;
        EXPECT_FALSE(doc.IsModified()) << explicitRollback;
        EXPECT_EQ(doc.GetTitle(), "a.brg") << explicitRollback;
        EXPECT_EQ(view.refreshes, 1) << explicitRollback;
        doc.RemoveView(&view);
    }
}

// An edit ends once; a second edit cannot begin while one is open. A refused call changes
// nothing.
TEST(EditSession, EndsOnceAndOneAtATime)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *SingleArchBridge());
    const std::function<void(CEditSession&)> misuses[] = {
        [](CEditSession& s) { s.Commit(); },
        [](CEditSession& s) { s.Rollback(); },
        [](CEditSession& s) { s.Apply(); },
        [](CEditSession& s) { s.BeginSpanListChange(); },
        [&doc](CEditSession& s) { s.Stage(WithWidth(doc, 4000)); },
    };
    for (const auto& misuse : misuses) {
        CEditSession session(doc);
        EXPECT_THROW(CEditSession second(doc), std::logic_error);
        EXPECT_TRUE(session.IsOpen());
        session.Stage(WithWidth(doc, 5000));
        session.Commit();
        EXPECT_FALSE(session.IsOpen());
        const CStructure committed = doc.GetCurrentStructure();
        EXPECT_THROW(misuse(session), std::logic_error);
        EXPECT_TRUE(doc.GetCurrentStructure() == committed);
        EXPECT_FALSE(doc.IsPropertySheetOpen());
    }
}

} // namespace
