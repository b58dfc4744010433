// One slider of a modification dialog: a horizontal scroll bar between the labels of its two
// ends, reporting each scroll as the dialogs' logic takes it.
#pragma once

#include <functional>

#include "input/dialogs/ModifyDlgSupport.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollBar;
class QString;
class QWidget;

class CModifySlider {
public:
    using ScrollHandler = std::function<void(ScrollCode code, int reported)>;

    // The bar is named name, its end labels name + "Min" and name + "Max"; all are children
    // of parent.
    CModifySlider(QWidget* parent, const char* name);
    // The bar's connection refers to this object.
    CModifySlider(const CModifySlider&) = delete;
    CModifySlider& operator=(const CModifySlider&) = delete;

    // Called for every scroll the user makes; programmatic changes never call it.
    void SetScrollHandler(ScrollHandler handler) { m_handler = std::move(handler); }
    // The end labels, the bar and the labels in three columns from column.
    void Place(QGridLayout& grid, int row, int column) const;
    // Range, position and end labels without reporting a scroll.
    void Show(const SliderView& view);
    void SetEnabled(bool enabled);

    QScrollBar* Bar() const { return m_bar; }

private:
    void OnAction(int action);

    QLabel* m_minLabel;
    QScrollBar* m_bar;
    QLabel* m_maxLabel;
    ScrollHandler m_handler;
};

// A read-only value box of a modification dialog, named name.
QLineEdit* MakeValueBox(QWidget* parent, const char* name);
// A static text named name.
QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name = nullptr);
