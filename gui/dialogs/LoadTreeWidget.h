// The load-case tree of the load dialogs: one item per node of the library's tree, with check
// boxes for the Autorun selection.
#pragma once

#include <functional>
#include <unordered_map>

#include <QTreeWidget>

struct LoadTreeNode;

class CLoadTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    // How a node's check box shows; null for a tree without check boxes.
    using CheckOf = std::function<Qt::CheckState(const LoadTreeNode&)>;

    CLoadTreeWidget(const LoadTreeNode& root, CheckOf checkOf, QWidget* parent = nullptr);

    // Items for the nodes added since the last call, in the nodes' order, expanded as the
    // nodes say.
    void AddNewNodes();
    // Every check box as the nodes' states say.
    void ShowChecks();
    // The node of the current item, or null.
    const LoadTreeNode* CurrentNode() const;
    const LoadTreeNode* NodeOf(const QTreeWidgetItem* item) const;

signals:
    // The user clicked a node's check box (or pressed the space bar on it).
    void CheckClicked(const LoadTreeNode* node);
    void NodeDoubleClicked(const LoadTreeNode* node);

private:
    void AddChildren(const LoadTreeNode& node, QTreeWidgetItem* item);
    void OnItemChanged(QTreeWidgetItem* item, int column);

    const LoadTreeNode& m_root;
    CheckOf m_checkOf;
    std::unordered_map<const LoadTreeNode*, QTreeWidgetItem*> m_items;
    std::unordered_map<const QTreeWidgetItem*, const LoadTreeNode*> m_nodes;
    bool m_showing = false; // the checks are being written, not clicked
};
