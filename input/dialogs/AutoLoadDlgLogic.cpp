// The Autorun selection dialog's logic.
#include "input/dialogs/AutoLoadDlgLogic.h"

#include <algorithm>

#include "document/TolvanDoc.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The head and tail wrap the names of the de-selected load cases, which ConfirmTooWide writes one
// per line between them.
constexpr const char* TOO_WIDE_HEAD =
    "The following load cases are too wide to put on the bridge and have been de-selected:\n\n";
constexpr const char* TOO_WIDE_TAIL =
    "\nClick OK to continue with excluded load cases or Cancel to change selection.";

// A depth-first search below from that keeps path as the chain of nodes from a child of from down
// to the current node. On a hit, path ends with target and the search stops. On a miss, each
// pushed node is popped again, so path is left as it came. from itself is never added to path, so
// a target equal to from is not found.
bool FindPath(const LoadTreeNode& from, const LoadTreeNode& target,
              std::vector<const LoadTreeNode*>& path)
{
    for (const auto& child : from.children) {
        path.push_back(child.get());
        if (child.get() == &target || FindPath(*child, target, path))
            return true;
        path.pop_back();
    }
    return false;
}

} // namespace

CAutoLoadDlgLogic::CAutoLoadDlgLogic(CTolvanDoc& document, ILoadSources& sources)
    : m_tree(document, sources)
{}

void CAutoLoadDlgLogic::Open()
{
    // The map is keyed by node address, so entries for the tree from before Open would otherwise
    // remain once it is read again.
    m_checks.clear();
    m_tree.Open();
}

CheckState CAutoLoadDlgLogic::GetCheck(const LoadTreeNode& node) const
{
    const auto found = m_checks.find(&node);
    return found != m_checks.end() ? found->second : CheckState::Unchecked;
}

std::vector<const LoadTreeNode*> CAutoLoadDlgLogic::PathTo(const LoadTreeNode& node) const
{
    std::vector<const LoadTreeNode*> path;
    FindPath(m_tree.Root(), node, path);
    return path;
}

void CAutoLoadDlgLogic::Click(const LoadTreeNode& node)
{
    // A node outside the current tree gives an empty path, so the click is ignored and no check
    // state is stored for it.
    const std::vector<const LoadTreeNode*> path = PathTo(node);
    if (path.empty())
        return;
    // Partly checked counts as checked here, so clicking a partly checked node clears its whole
    // subtree.
    const CheckState after =
        GetCheck(node) == CheckState::Unchecked ? CheckState::Checked : CheckState::Unchecked;
    SetSubtree(node, after);
    UpdateAncestors(path);
}

void CAutoLoadDlgLogic::SetSubtree(const LoadTreeNode& node, CheckState state)
{
    m_checks[&node] = state;
    for (const auto& child : node.children)
        SetSubtree(*child, state);
}

void CAutoLoadDlgLogic::UpdateAncestors(const std::vector<const LoadTreeNode*>& path)
{
    // Walks from the last node's parent back to the path's first node, a parent before its own
    // parent, so each level sees its children's updated states. For example, path [a, b, c] sets b
    // from its children, then a. A path of one node changes nothing, since the root is never part
    // of a path.
    for (std::size_t k = path.size(); k > 1; --k)
        m_checks[path[k - 2]] = StateFromChildren(*path[k - 2]);
}

CheckState CAutoLoadDlgLogic::StateFromChildren(const LoadTreeNode& node) const
{
    bool all = true;
    bool any = false;
    for (const auto& child : node.children) {
        const CheckState state = GetCheck(*child);
        all = all && state == CheckState::Checked;
        // any also counts partly checked children, so one partly checked node makes every ancestor
        // at least partly checked.
        any = any || state != CheckState::Unchecked;
    }
    // The empty test keeps a node without children unchecked, although all stays true for it.
    if (all && !node.children.empty())
        return CheckState::Checked;
    return any ? CheckState::PartlyChecked : CheckState::Unchecked;
}

bool CAutoLoadDlgLogic::Ok()
{
    CTolvanDoc& document = m_tree.GetDocument();
    // The selection is rebuilt from nothing on each OK, so a second OK after Cancel in the warning
    // does not add loads twice.
    document.ClearAutorunLoads();
    std::vector<const LoadTreeNode*> tooWide;
    for (const auto& top : m_tree.Root().children)
        Collect(*top, tooWide);
    // After Cancel, the too-wide cases stay unchecked in the tree and the dialog stays open.
    if (!tooWide.empty() && !ConfirmTooWide(tooWide))
        return false;
    // This test comes after the warning, so when every checked case was too wide, OK in the
    // warning still ends at this refusal.
    if (document.GetAutorunLoadCount() == 0) {
        ShowMessage(document.GetMessages(), LoadResourceString(IDS_NO_AUTORUN_LOADS),
                    MessageIcon::Error);
        return false;
    }
    return true;
}

void CAutoLoadDlgLogic::Collect(const LoadTreeNode& node, std::vector<const LoadTreeNode*>& tooWide)
{
    // An unchecked node skips its whole subtree. A partly checked group is walked, so only its
    // checked cases are added.
    if (GetCheck(node) == CheckState::Unchecked)
        return;
    if (node.data.kind != ItemData::LOAD_CASE) {
        for (const auto& child : node.children)
            Collect(*child, tooWide);
        return;
    }
    if (!m_tree.IsTooWide(node)) {
        m_tree.GetDocument().AddAutorunLoad(node.data.loadId);
        return;
    }
    // The case is unchecked and its ancestors are recomputed at once, so the tree shows the
    // de-selection even if the user then cancels.
    m_checks[&node] = CheckState::Unchecked;
    UpdateAncestors(PathTo(node));
    // Several nodes can carry the same loadId, and matching on it lists that load only once.
    const bool listed = std::any_of(tooWide.begin(), tooWide.end(), [&](const LoadTreeNode* n) {
        return n->data.loadId == node.data.loadId;
    });
    if (!listed)
        tooWide.push_back(&node);
}

bool CAutoLoadDlgLogic::ConfirmTooWide(const std::vector<const LoadTreeNode*>& tooWide) const
{
    std::string text = TOO_WIDE_HEAD;
    for (const LoadTreeNode* node : tooWide)
        text += node->data.name + "\n";
    text += TOO_WIDE_TAIL;
    return ShowMessage(m_tree.GetDocument().GetMessages(), text, MessageIcon::Warning,
                       MessageButtons::OkCancel) == MessageAnswer::Ok;
}
