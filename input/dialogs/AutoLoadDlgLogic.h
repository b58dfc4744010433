// The Autorun selection dialog without widgets: the check state of every node of the load-case
// tree and the selection that OK builds from it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "input/dialogs/LoadTreeDlgLogic.h"

enum class CheckState { Unchecked, Checked, PartlyChecked };

class CAutoLoadDlgLogic {
public:
    CAutoLoadDlgLogic(CTolvanDoc& document, ILoadSources& sources);

    // The tree read again, no entry checked.
    void Open();

    CLoadTreeDlgLogic& Tree() { return m_tree; }
    // A node that was never checked (one added by browsing too) is unchecked.
    CheckState GetCheck(const LoadTreeNode& node) const;

    // A click on a node's check box: an unchecked node becomes checked with everything below
    // it; a checked or partly checked one becomes unchecked with everything below it. Then
    // each ancestor is checked when all its children are, partly checked when any child is
    // checked or partly checked, otherwise unchecked.
    void Click(const LoadTreeNode& node);

    // OK: the document's Autorun selection from the checked load cases, in tree order (a
    // partly checked node counts as checked). Vehicles wider than the bridge are unchecked
    // and listed in a message whose Cancel keeps the dialog open; an empty selection is
    // refused with a message. True when the dialog may close.
    bool Ok();

private:
    // The nodes from the root's child down to node; empty when node is not in the tree.
    std::vector<const LoadTreeNode*> PathTo(const LoadTreeNode& node) const;
    void SetSubtree(const LoadTreeNode& node, CheckState state);
    // Each node of the path, from the last one's parent up, takes its children's state.
    void UpdateAncestors(const std::vector<const LoadTreeNode*>& path);
    CheckState StateFromChildren(const LoadTreeNode& node) const;
    void Collect(const LoadTreeNode& node, std::vector<const LoadTreeNode*>& tooWide);
    bool ConfirmTooWide(const std::vector<const LoadTreeNode*>& tooWide) const;

    CLoadTreeDlgLogic m_tree;
    std::unordered_map<const LoadTreeNode*, CheckState> m_checks;
};
