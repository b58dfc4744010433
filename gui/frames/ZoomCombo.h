// The toolbar's zoom box: a few percentages to choose from, or one typed and confirmed with
// Enter, applied to the active graphical view.
#pragma once

#include <QComboBox>
#include <functional>

class CTolvanView;

class CZoomCombo : public QComboBox {
    Q_OBJECT
public:
    // Filled with the percentages, "100%" selected, disabled until a graphical view is active.
    // activeView gives the active graphical view, or null.
    CZoomCombo(std::function<CTolvanView*()> activeView, QWidget* parent);

    // With an active graphical view: its zoom from the text, or the range message.
    void ApplyZoomText(const QString& text);

protected:
    // Enter in the edit applies the typed text.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Losing the focus does nothing: the box would choose the list item matching the typed
    // text and so apply it.
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<CTolvanView*()> m_activeView;
};
