// The load-case tree of the load dialogs.
#include "gui/dialogs/LoadTreeWidget.h"

#include "input/files/LoadLibrary.h"

// The tree keeps the root by reference, so it must outlive this widget; AddNewNodes walks it again
// each time it is called.
CLoadTreeWidget::CLoadTreeWidget(const LoadTreeNode& root, CheckOf checkOf, QWidget* parent)
    : QTreeWidget(parent), m_root(root), m_checkOf(std::move(checkOf))
{
    setHeaderHidden(true);
    setColumnCount(1);
    // itemChanged also fires while items are built and their checks written; m_showing keeps those
    // changes from reaching OnItemChanged as clicks.
    connect(this, &QTreeWidget::itemChanged, this, &CLoadTreeWidget::OnItemChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (const LoadTreeNode* node = NodeOf(item))
            emit NodeDoubleClicked(node);
    });
    // Items for the whole tree are made at construction, and the checks are shown once.
    AddNewNodes();
}

void CLoadTreeWidget::AddNewNodes()
{
    // m_showing stays set while items are created, since setting their text and flags emits
    // itemChanged.
    m_showing = true;
    AddChildren(m_root, nullptr);
    m_showing = false;
    ShowChecks();
}

void CLoadTreeWidget::AddChildren(const LoadTreeNode& node, QTreeWidgetItem* item)
{
    for (const auto& child : node.children) {
        // operator[] inserts a null entry for an unseen node, so only new nodes get an item; an
        // existing one is kept and only its children are searched again.
        QTreeWidgetItem*& childItem = m_items[child.get()];
        if (childItem == nullptr) {
            // A node at the top level, with no parent item, becomes a top-level item of this
            // widget.
            childItem = item != nullptr ? new QTreeWidgetItem(item) : new QTreeWidgetItem(this);
            childItem->setText(0, QString::fromStdString(child->data.name));
            if (m_checkOf)
                childItem->setFlags(childItem->flags() | Qt::ItemIsUserCheckable);
            m_nodes[childItem] = child.get();
            AddChildren(*child, childItem);
            // Expansion is set after the children are added, so the item has children to expand.
            childItem->setExpanded(child->expanded);
            continue;
        }
        AddChildren(*child, childItem);
    }
}

void CLoadTreeWidget::ShowChecks()
{
    // A tree without a check callback has no boxes to write.
    if (!m_checkOf)
        return;
    m_showing = true;
    // Every item is written, each from its own node, so the map's unordered iteration does not
    // change the result.
    for (const auto& [node, item] : m_items)
        item->setCheckState(0, m_checkOf(*node));
    m_showing = false;
}

const LoadTreeNode* CLoadTreeWidget::CurrentNode() const
{
    return NodeOf(currentItem());
}

const LoadTreeNode* CLoadTreeWidget::NodeOf(const QTreeWidgetItem* item) const
{
    const auto found = m_nodes.find(item);
    // Null both for a null item and for an item that has no node in the map.
    return found != m_nodes.end() ? found->second : nullptr;
}

// The tree has toggled the box its own way; the owner decides the states and shows them.
void CLoadTreeWidget::OnItemChanged(QTreeWidgetItem* item, int column)
{
    // Writes made by this widget and changes outside column 0 are not clicks.
    if (m_showing || column != 0)
        return;
    if (const LoadTreeNode* node = NodeOf(item))
        emit CheckClicked(node);
}
