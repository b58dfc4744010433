// The load dialogs' tree read again and sorted at the top, and the add/remove dialog's active
// list with Add, Delete and Cancel.
#include "input/dialogs/LoadDlgLogic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/AutorunTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/TestBridges.h"

using namespace autorun_test;

namespace {

using Fixture = LoadFilesDocument;

// Returns the names of a node's direct children in their order in the tree.
std::vector<std::string> ChildNames(const LoadTreeNode& node)
{
    std::vector<std::string> names;
    for (const auto& child : node.children)
        names.push_back(child->data.name);
    return names;
}

// Paths from the root to two cases used below; Low loader is wider than the test bridge, 7000mm
// against 6000mm.
const std::vector<std::string> PAIR = {"System load models", "Trucks", "Two axles", "Pair"};
const std::vector<std::string> LOW_LOADER = {"System load models", "Trucks", "Wide", "Low loader"};

// ---- opening ----

TEST(LoadTreeDlgLogic, SortsOnlyTheTopLevelByName)
{
    ScriptedMessageService messages;
    Fixture f;
    CLoadDlgLogic dialog(f.doc, f.sources);
    dialog.Open();
    // Only the root's children are sorted. "Trucks" stays before "Abnormal" and "Wide crane"
    // before "Crane", in the order the files give them.
    const LoadTreeNode& root = dialog.Tree().Root();
    EXPECT_EQ(ChildNames(root),
              (std::vector<std::string>{"System load models", "User load models"}));
    EXPECT_EQ(ChildNames(NodeAt(root, {"System load models"})),
              (std::vector<std::string>{"Trucks", "Abnormal"}));
    EXPECT_EQ(ChildNames(NodeAt(root, {"System load models", "Abnormal", "Cranes"})),
              (std::vector<std::string>{"Wide crane", "Crane"}));
    // Opening reads each case into the document's library, seven in the test files.
    EXPECT_EQ(f.doc.GetLibraryLoadCount(), 7);
}

TEST(LoadTreeDlgLogic, AChangedFileRemovesTheActiveLoadsOnce)
{
    ScriptedMessageService messages;
    Fixture f;
    // A time stamp of zero makes every load file newer than it, so Open treats them all as
    // modified.
    f.sources.timeStamp = 0;
    // The active load taken from the library before opening is what the modification removes.
    f.doc.InsertLibraryLoad(NamedVehicle("Old", {{0, 1.0}}), 0);
    f.doc.AddActiveLoadFromLibrary(0);
    // Taken before Open, so the new stamp, in whole seconds since the epoch, must be at least
    // this.
    const auto before = std::chrono::system_clock::now();
    CLoadDlgLogic dialog(f.doc, f.sources);
    messages.Expect("Some of the load files have been modified since the start of the program.");
    dialog.Open();
    EXPECT_EQ(f.doc.GetActiveLoadCount(), 0);
    EXPECT_TRUE(dialog.ActiveNames().empty());
    // Open records the current time as the new stamp, so files read now count as unmodified.
    EXPECT_GE(f.sources.timeStamp,
              std::chrono::duration_cast<std::chrono::seconds>(before.time_since_epoch()).count());
    // The modification is reported as a warning, not an error.
    EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Warning);
    dialog.Open(); // the files are older than the new time stamp
}

TEST(LoadTreeDlgLogic, BrowsingAddsTheFileUnderTheSpecialSourceLast)
{
    ScriptedMessageService messages;
    Fixture f;
    const std::string special = f.sources.folder.Write("elsewhere/special.ldf", USER_LOAD_FILE);
    CLoadDlgLogic dialog(f.doc, f.sources);
    dialog.Open();
    // Browse calls the supplied picker; an empty path counts as nothing chosen and adds nothing.
    EXPECT_EQ(dialog.Tree().Browse([] { return std::string(); }), "");
    EXPECT_EQ(dialog.Tree().Browse([&] { return special; }), special);
    const LoadTreeNode& root = dialog.Tree().Root();
    // "Special load models" goes last although it sorts before "System load models" by name.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"System load models", "User load models",
                                                          "Special load models"}));
    const LoadTreeNode& cart = NodeAt(root, {"Special load models", "Mine", "Own", "Cart"});
    // Cart gets library index 7, the next one after the seven cases read on opening.
    EXPECT_EQ(cart.data.loadId, 7);
    EXPECT_EQ(f.doc.GetLibraryLoad(7).GetName(), "Cart");
}

// ---- the load dialog ----

TEST(LoadDlgLogic, ShowsTheActiveLoadsAndAddsOnlyLoadCases)
{
    ScriptedMessageService messages;
    Fixture f;
    f.doc.InsertLibraryLoad(NamedVehicle("Before", {{0, 1.0}}), 0);
    f.doc.AddActiveLoadFromLibrary(0);
    CLoadDlgLogic dialog(f.doc, f.sources);
    dialog.Open();
    // The list starts from the document's active loads as they stand when the dialog opens.
    EXPECT_EQ(dialog.ActiveNames(), (std::vector<std::string>{"Before"}));
    const LoadTreeNode& root = dialog.Tree().Root();
    // A null node and a group such as Trucks are refused; only a case node is added.
    EXPECT_FALSE(dialog.AddToList(nullptr));
    EXPECT_FALSE(dialog.AddToList(&NodeAt(root, {"System load models", "Trucks"})));
    EXPECT_TRUE(dialog.AddToList(&NodeAt(root, PAIR)));
    EXPECT_EQ(dialog.ActiveNames(), (std::vector<std::string>{"Before", "Pair"}));
    // Adding puts the case into the document's active loads as well as the dialog's list.
    EXPECT_EQ(ActiveNames(f.doc), dialog.ActiveNames());
}

TEST(LoadDlgLogic, RefusesAVehicleWiderThanTheBridgeWithBothWidths)
{
    ScriptedMessageService messages;
    Fixture f;
    CLoadDlgLogic dialog(f.doc, f.sources);
    dialog.Open();
    // The message gives both the vehicle's and the bridge's width in millimetres.
    messages.Expect("The width of this vehicle (7000mm) is larger than the width of the bridge "
                    "(6000mm). This load cannot be added to the structure.");
    EXPECT_FALSE(dialog.AddToList(&NodeAt(dialog.Tree().Root(), LOW_LOADER)));
    EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog.ActiveNames().empty());
    // After the refusal, neither the list nor the document holds the vehicle.
    EXPECT_EQ(f.doc.GetActiveLoadCount(), 0);
}

TEST(LoadDlgLogic, DeletesTheSelectedEntry)
{
    ScriptedMessageService messages;
    Fixture f;
    CLoadDlgLogic dialog(f.doc, f.sources);
    dialog.Open();
    const LoadTreeNode& root = dialog.Tree().Root();
    dialog.AddToList(&NodeAt(root, PAIR));
    dialog.AddToList(&NodeAt(root, {"System load models", "Abnormal", "Cranes", "Crane"}));
    // Delete takes a list index: with two entries, 2 is past the end and -1 before the start, and
    // both are refused.
    EXPECT_FALSE(dialog.Delete(2));
    EXPECT_FALSE(dialog.Delete(-1));
    // Deleting index 0 removes Pair and leaves Crane, in the document as well.
    EXPECT_TRUE(dialog.Delete(0));
    EXPECT_EQ(dialog.ActiveNames(), (std::vector<std::string>{"Crane"}));
    EXPECT_EQ(ActiveNames(f.doc), dialog.ActiveNames());
}

TEST(LoadDlgLogic, CancelReturnsToTheActiveLoadsOfTheOpeningAssessed)
{
    ScriptedMessageService messages;
    Fixture f;
    // A two-axle vehicle placed at 3000 gives the first arch an assessed state whose h0 is kept
    // for comparison.
    f.doc.InsertLibraryLoad(NamedVehicle("Before", {{0, 6.0}, {1200, 6.0}}), 0);
    f.doc.AddActiveLoadFromLibrary(0);
    f.doc.PlaceActiveLoad(0, 3000);
    const double h0 = f.doc.GetModifiedStructure().GetArch(0)->GetFinal().h0;
    CLoadDlgLogic dialog(f.doc, f.sources);
    dialog.Open();
    dialog.AddToList(&NodeAt(dialog.Tree().Root(), PAIR));
    dialog.Delete(0);
    // Reassessing with Crane in place of Before changes h0, so the last check below can tell
    // whether Cancel restored it.
    f.doc.ReassessLiveLoads(false);
    ASSERT_NE(f.doc.GetModifiedStructure().GetArch(0)->GetFinal().h0, h0);

    // Cancel brings back the active loads from the opening, the position of each and the
    // assessment they gave.
    dialog.Cancel();
    EXPECT_EQ(ActiveNames(f.doc), (std::vector<std::string>{"Before"}));
    EXPECT_EQ(f.doc.GetActiveLoad(0).GetPosition(), 3000);
    EXPECT_EQ(f.doc.GetModifiedStructure().GetArch(0)->GetFinal().h0, h0);
}

} // namespace
