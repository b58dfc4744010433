// The structure modification dialog: its layout and the wiring of its sliders to the logic.
#include "gui/dialogs/StructureModifyDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "document/TolvanDoc.h"

// The members are built in their declaration order, so m_logic exists before the sliders and boxes
// are made and before any handler can reach it.
CStructureModifyDlg::CStructureModifyDlg(CTolvanDoc& document, QWidget* parent)
    : CModifyDlg(document.GetMessages(), parent),
      m_logic(document),
      m_overlayDepth(this, "overlayDepthSlider"),
      m_availableWidth(this, "availableWidthSlider"),
      m_overlayDepthBox(MakeValueBox(this, "overlayDepthEdit")),
      m_availableWidthBox(MakeValueBox(this, "availableWidthEdit"))
{
    // Made with this as parent, the grid becomes the dialog's layout, and the widgets added to it
    // are reparented to the dialog.
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeLabel(this, QStringLiteral("Overlay depth [mm]:")), 0, 0);
    grid->addWidget(m_overlayDepthBox, 0, 1);
    m_overlayDepth.Place(*grid, 0, 2);
    grid->addWidget(MakeLabel(this, QStringLiteral("Available width [mm]:")), 1, 0);
    grid->addWidget(m_availableWidthBox, 1, 1);
    m_availableWidth.Place(*grid, 1, 2);
    // SetFixedSize sizes the dialog to the layout's size hint and keeps it from being resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Each slider is tied to its StructureSlider value, so the logic's OnScroll can tell which of
    // the two moved.
    Connect(m_overlayDepth, StructureSlider::OverlayDepth);
    Connect(m_availableWidth, StructureSlider::AvailableWidth);
    setWindowTitle(QString::fromStdString(m_logic.GetTitle()));
    // OnInitDialog must run before Show, because Show reads the logic's view and the controls
    // would otherwise show a view that has not been set up.
    m_logic.OnInitDialog();
    Show();
}

void CStructureModifyDlg::Connect(CModifySlider& slider, StructureSlider which)
{
    // The handler captures which by value and runs the logic's scroll step inside the base
    // dialog's Update.
    slider.SetScrollHandler([this, which](ScrollCode code, int reported) {
        Update([&] { m_logic.OnScroll(which, code, reported); });
    });
}

void CStructureModifyDlg::RefreshFromDocument()
{
    // A document refresh goes through the same Update as a slider step.
    Update([this] { m_logic.RefreshFromDocument(); });
}

void CStructureModifyDlg::Revert()
{
    m_logic.Revert();
}

void CStructureModifyDlg::Show()
{
    // Show copies the view into the controls: each slider's state and its value box's text.
    const StructureModifyView& v = m_logic.GetView();
    m_overlayDepth.Show(v.overlayDepth);
    m_overlayDepthBox->setText(QString::fromStdString(v.overlayDepthText));
    m_availableWidth.Show(v.availableWidth);
    m_availableWidthBox->setText(QString::fromStdString(v.availableWidthText));
}
