// The thrust modification dialog: its layout and the wiring of its sliders to the logic.
#include "gui/dialogs/ThrustModifyDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "document/TolvanDoc.h"

// The slider and box arrays share one index per ThrustSlider value: 0 is H, 1 is V, 2 is position,
// matching the captions below.
CThrustModifyDlg::CThrustModifyDlg(CTolvanDoc& document, int span, QWidget* parent)
    : CModifyDlg(document.GetMessages(), parent),
      m_logic(document, span),
      m_sliders{CModifySlider(this, "hSlider"), CModifySlider(this, "vSlider"),
                CModifySlider(this, "positionSlider")},
      m_boxes{MakeValueBox(this, "hEdit"), MakeValueBox(this, "vEdit"),
              MakeValueBox(this, "positionEdit")}
{
    const QString captions[THRUST_SLIDER_COUNT] = {
        QStringLiteral("H [kN]"), QStringLiteral("V [kN]"), QStringLiteral("Position [%]")};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < THRUST_SLIDER_COUNT; ++i) {
        // The cast relies on ThrustSlider counting from 0 in the captions' order; the lambda
        // captures which by value, not the loop index.
        const auto which = static_cast<ThrustSlider>(i);
        grid->addWidget(MakeLabel(this, captions[i]), i, 0);
        grid->addWidget(m_boxes[i], i, 1);
        m_sliders[i].Place(*grid, i, 2);
        m_sliders[i].SetScrollHandler([this, which](ScrollCode code, int reported) {
            Update([&] { m_logic.OnScroll(which, code, reported); });
        });
    }
    grid->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(QString::fromStdString(m_logic.GetTitle()));
    m_logic.OnInitDialog();
    // Adjustability is read only after OnInitDialog, which decides it; when the thrust could not
    // be calculated, all three sliders open disabled.
    for (CModifySlider& slider : m_sliders)
        slider.SetEnabled(m_logic.IsAdjustable());
    Show();
}

void CThrustModifyDlg::Revert()
{
    m_logic.Revert();
}

void CThrustModifyDlg::Show()
{
    const ThrustModifyView& v = m_logic.GetView();
    // Each slider and its box are filled from the view's entries at the same index.
    for (int i = 0; i < THRUST_SLIDER_COUNT; ++i) {
        m_sliders[i].Show(v.sliders[i]);
        m_boxes[i]->setText(QString::fromStdString(v.values[i]));
    }
}
