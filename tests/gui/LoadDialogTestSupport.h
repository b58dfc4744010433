// Helpers of the load dialogs' widget tests: named children, the tree's items by their texts,
// and clicks on items, check boxes and buttons as a user makes them.
#pragma once

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QtTest>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"

namespace load_dialog_test {

using widget_test::Child;

// The item reached by texts from the top; null when there is none.
inline QTreeWidgetItem* Item(QTreeWidget& tree, const std::vector<std::string>& names)
{
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < tree.topLevelItemCount() && !item; ++i)
        if (tree.topLevelItem(i)->text(0).toStdString() == names.front())
            item = tree.topLevelItem(i);
    for (std::size_t k = 1; item && k < names.size(); ++k) {
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i)
            if (item->child(i)->text(0).toStdString() == names[k])
                found = item->child(i);
        item = found;
    }
    return item;
}

inline void ClickItem(QTreeWidget& tree, QTreeWidgetItem* item, bool doubleClick = false)
{
    tree.scrollToItem(item);
    const QPoint centre = tree.visualItemRect(item).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, centre);
    if (doubleClick)
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, centre);
}

// A click on the item's check box, where the tree's style draws it.
inline void ClickCheckBox(QTreeWidget& tree, QTreeWidgetItem* item)
{
    tree.scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = tree.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.checkState = item->checkState(0);
    const QRect box =
        tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
}

inline void ClickButton(QWidget& dialog, const char* name)
{
    QPushButton* button = Child<QPushButton>(dialog, name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickBox(QDialog& dialog, QDialogButtonBox::StandardButton which)
{
    QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(which);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace load_dialog_test
