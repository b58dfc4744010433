// The drop-down list laid over a grid cell for cells that take one of a fixed set of names.
// Tab, Left, Right and F2 go to the grid, Up and Down move in the list, Enter, Esc and closing
// the dropped list end the edit. It hands its edit to the grid once, then closes itself.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

class IInPlaceHost;

class CInPlaceList : public QComboBox {
    Q_OBJECT

public:
    // Selects the initial item, then the first item that begins with the cell's text.
    CInPlaceList(IInPlaceHost& grid, int row, int column, const std::vector<std::string>& items,
                 int initial, const QString& cellText);

    void hidePopup() override;
    // Closes the list without handing on its edit.
    void Discard();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Finish();

    IInPlaceHost& m_grid;
    int m_row;
    int m_column;
    QString m_textBefore;
    bool m_cancelled = false;
    bool m_finished = false;
};
