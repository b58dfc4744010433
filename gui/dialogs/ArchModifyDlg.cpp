// The arch modification dialog: its layout and the wiring of its sliders to the logic.
#include "gui/dialogs/ArchModifyDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "document/TolvanDoc.h"

namespace {

// Converts with QString::fromStdString, so the bytes of the logic's texts are read as UTF-8.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The four sliders get this dialog and an object name; every value box and label comes from the
// base dialog's makers, and the two springing limit labels start empty until Show fills them.
CArchModifyDlg::CArchModifyDlg(CTolvanDoc& document, int span, QWidget* parent)
    : CModifyDlg(document.GetMessages(), parent),
      m_logic(document, span),
      m_mortarLoss(this, "mortarLossSlider"),
      m_ringThickness(this, "ringThicknessSlider"),
      m_backingHeight(this, "backingHeightSlider"),
      m_quarterRise(this, "quarterRiseSlider"),
      m_mortarLossBox(MakeValueBox(this, "mortarLossEdit")),
      m_ringLabel(MakeLabel(this, QString(), "ringLabel")),
      m_ringBox(MakeValueBox(this, "ringEdit")),
      m_crownBox(MakeValueBox(this, "crownEdit")),
      m_springingBox(MakeValueBox(this, "springingEdit")),
      m_springingMin(MakeLabel(this, QString(), "springingMin")),
      m_springingMax(MakeLabel(this, QString(), "springingMax")),
      m_leftBackingBox(MakeValueBox(this, "leftBackingEdit")),
      m_rightBackingBox(MakeValueBox(this, "rightBackingEdit")),
      m_quarterRiseBox(MakeValueBox(this, "quarterRiseEdit"))
{
    // The layout is built and each slider wired to the logic first; only after OnInitDialog has
    // run does Show copy the logic's first view into the widgets, so no control is drawn from an
    // unset view.
    BuildLayout();
    Connect(m_mortarLoss, ArchSlider::MortarLoss);
    Connect(m_ringThickness, ArchSlider::RingThickness);
    Connect(m_backingHeight, ArchSlider::BackingHeight);
    Connect(m_quarterRise, ArchSlider::QuarterRise);
    setWindowTitle(Text(m_logic.GetTitle()));
    m_logic.OnInitDialog();
    Show();
}

void CArchModifyDlg::BuildLayout()
{
    // The springing row has no slider; its minimum and maximum labels take columns 2 and 4, where
    // the other rows place their sliders from column 2, and the minimum is right-aligned.
    m_springingMin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(this, QStringLiteral("Mortar loss [mm]:")), 0, 0);
    grid->addWidget(m_mortarLossBox, 0, 1);
    m_mortarLoss.Place(*grid, 0, 2);
    grid->addWidget(m_ringLabel, 1, 0);
    grid->addWidget(m_ringBox, 1, 1);
    grid->addWidget(MakeLabel(this, QStringLiteral("Crown thickness [mm]:")), 2, 0);
    grid->addWidget(m_crownBox, 2, 1);
    m_ringThickness.Place(*grid, 2, 2);
    grid->addWidget(MakeLabel(this, QStringLiteral("Springing thickness [mm]:")), 3, 0);
    grid->addWidget(m_springingBox, 3, 1);
    grid->addWidget(m_springingMin, 3, 2);
    grid->addWidget(m_springingMax, 3, 4);
    grid->addWidget(MakeLabel(this, QStringLiteral("Left backing height [mm]:")), 4, 0);
    grid->addWidget(m_leftBackingBox, 4, 1);
    m_backingHeight.Place(*grid, 4, 2);
    grid->addWidget(MakeLabel(this, QStringLiteral("Right backing height [mm]:")), 5, 0);
    grid->addWidget(m_rightBackingBox, 5, 1);
    grid->addWidget(MakeLabel(this, QStringLiteral("Quarter rise [mm]:")), 6, 0);
    grid->addWidget(m_quarterRiseBox, 6, 1);
    m_quarterRise.Place(*grid, 6, 2);
    // With SetFixedSize the dialog takes the layout's size hint and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

// Each slider reports its scroll code and position together with which of the four it is, so one
// logic method, OnScroll, serves all of them; the call runs inside the base dialog's Update.
void CArchModifyDlg::Connect(CModifySlider& slider, ArchSlider which)
{
    slider.SetScrollHandler([this, which](ScrollCode code, int reported) {
        Update([&] { m_logic.OnScroll(which, code, reported); });
    });
}

void CArchModifyDlg::RefreshFromDocument()
{
    // A refresh from the document goes through Update, as a slider move does.
    Update([this] { m_logic.RefreshFromDocument(); });
}

void CArchModifyDlg::Revert()
{
    // Only the logic reverts here; nothing on screen is rewritten by this method.
    m_logic.Revert();
}

void CArchModifyDlg::Show()
{
    // Every control is rewritten from one view taken from the logic, so the slider positions,
    // value boxes and labels all show the same state.
    const ArchModifyView& v = m_logic.GetView();
    m_mortarLoss.Show(v.mortarLoss);
    m_mortarLossBox->setText(Text(v.mortarLossText));
    m_ringLabel->setText(Text(v.ringLabel));
    m_ringBox->setText(Text(v.ringText));
    m_ringThickness.Show(v.ringThickness);
    m_crownBox->setText(Text(v.crownText));
    m_springingBox->setText(Text(v.springingText));
    m_springingMin->setText(Text(v.springingMinLabel));
    m_springingMax->setText(Text(v.springingMaxLabel));
    m_backingHeight.Show(v.backingHeight);
    m_leftBackingBox->setText(Text(v.leftBackingText));
    m_rightBackingBox->setText(Text(v.rightBackingText));
    m_quarterRise.Show(v.quarterRise);
    m_quarterRiseBox->setText(Text(v.quarterRiseText));
}
