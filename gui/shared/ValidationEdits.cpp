// The edit-control readers and dialog checks over Qt line edits.
#include "gui/shared/ValidationEdits.h"

#include <QLineEdit>

#include "input/Validation.h"

namespace {

void FocusWholeText(QLineEdit* edit)
{
    // Both adapters below end an error in the same way: the whole text is selected and the edit
    // takes the focus.
    edit->selectAll();
    edit->setFocus(Qt::OtherFocusReason);
}

// Adapts a line edit to the shared reader interface; its text reaches the checks through
// toStdString, that is as UTF-8.
class LineEditControl : public IEditControl {
public:
    explicit LineEditControl(QLineEdit* edit) : m_edit(edit) {}
    std::string GetText() const override { return m_edit->text().toStdString(); }
    // Selecting all leaves the caret at the end, which the line edit keeps in view.
    void SelectAllAndFocus() override { FocusWholeText(m_edit); }

private:
    QLineEdit* m_edit;
};

// Gives the shared checks the direction of the exchange and the action to take when a check fails.
class LineEditExchange : public IDataExchange {
public:
    LineEditExchange(QLineEdit* edit, bool reading) : m_edit(edit), m_reading(reading) {}
    bool IsReading() const override { return m_reading; }
    void Fail() override { FocusWholeText(m_edit); }

private:
    QLineEdit* m_edit;
    bool m_reading;
};

} // namespace

// Each wrapper builds its adapter on the stack for just this call, and the control is not owned.
bool GetEditDoubleInRange(QLineEdit* control, double& value, double lo, double hi,
                          bool focusOnError)
{
    LineEditControl edit(control);
    return GetEditDoubleInRange(edit, value, lo, hi, focusOnError);
}

bool GetEditIntInRange(QLineEdit* control, int& value, int lo, int hi, bool focusOnError)
{
    LineEditControl edit(control);
    return GetEditIntInRange(edit, value, lo, hi, focusOnError);
}

bool DDV_EvenInt(QLineEdit* control, bool reading, int value)
{
    // The reading flag is handed on unchanged, and the shared check decides what to do when the
    // exchange is not reading.
    LineEditExchange exchange(control, reading);
    return DDV_EvenInt(exchange, value);
}

bool DDV_MinDouble(QLineEdit* control, bool reading, double value, double minimum)
{
    LineEditExchange exchange(control, reading);
    return DDV_MinDouble(exchange, value, minimum);
}
