// The text editor laid over a grid cell. The arrow keys, Tab and F2 go to the grid, Enter and
// Esc end the edit without reaching the dialog, every keystroke is handed to the grid, and
// losing the focus ends the edit (Esc: cancelled). The grid closes the editor.
#pragma once

#include <QLineEdit>

class IInPlaceHost;

class CMyInPlaceEdit : public QLineEdit {
    Q_OBJECT

public:
    CMyInPlaceEdit(IInPlaceHost& grid, int row, int column, const QString& text);

    int Row() const { return m_row; }
    int Column() const { return m_column; }
    // Closes the editor without handing on its edit.
    void Discard();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnTextEdited(const QString& text);
    void WidenToText();

    IInPlaceHost& m_grid;
    int m_row;
    int m_column;
    QString m_textBefore;
    bool m_cancelled = false;
    bool m_discarded = false;
};
