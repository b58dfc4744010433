// The safety-factor modification dialog: its rows of multiplier, factor and product, and the
// wiring of its sliders to the logic.
#include "gui/dialogs/SafetyFactorsModifyDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "document/TolvanDoc.h"

namespace {

// Each slider stands in the row of the factor it multiplies first.
constexpr SafetyRow kSliderRows[SAFETY_SLIDER_COUNT] = {SafetyRow::DeadLoad, SafetyRow::LiveLoad,
                                                        SafetyRow::MaterialStrength};
// The sliders take grid columns 6 to 8, right of the six columns each row uses: caption,
// multiplier, X, factor, =, product.
constexpr int kSliderColumn = 6;

// Joins a row's name and a part; for example, deadLoad and FactorEdit give deadLoadFactorEdit.
QByteArray BoxName(const char* row, const char* part)
{
    return QByteArray(row) + part;
}

} // namespace

// Members are built in their declared order, so m_logic exists before the sliders. The sliders'
// labels and bars are children of this dialog and are laid out later by Place.
CSafetyFactorsModifyDlg::CSafetyFactorsModifyDlg(CTolvanDoc& document, QWidget* parent)
    : CModifyDlg(document.GetMessages(), parent),
      m_logic(document),
      m_sliders{CModifySlider(this, "deadLoadSlider"), CModifySlider(this, "liveLoadSlider"),
                CModifySlider(this, "materialStrengthSlider")}
{
    auto* grid = new QGridLayout(this);
    AddRow(*grid, SafetyRow::DeadLoad, QStringLiteral("Dead load"), "deadLoad");
    AddRow(*grid, SafetyRow::SuperimposedDeadLoad, QStringLiteral("Superimposed dead load"),
           "superimposedDeadLoad");
    AddRow(*grid, SafetyRow::Surfacing, QStringLiteral("Surfacing"), "surfacing");
    AddRow(*grid, SafetyRow::LiveLoad, QStringLiteral("Live load"), "liveLoad");
    AddRow(*grid, SafetyRow::MaterialStrength, QStringLiteral("Material strength"),
           "materialStrength");
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < SAFETY_SLIDER_COUNT; ++i) {
        const auto which = static_cast<SafetySlider>(i);
        // Row numbers are the SafetyRow values, so kSliderRows puts the three sliders on the
        // dead-load, live-load and material-strength rows.
        m_sliders[i].Place(*grid, static_cast<int>(kSliderRows[i]), kSliderColumn);
        // Each handler keeps the slider it serves. A scroll runs OnScroll through Update, so an
        // error is shown and the controls then show the logic's new state.
        m_sliders[i].SetScrollHandler([this, which](ScrollCode code, int reported) {
            Update([&] { m_logic.OnScroll(which, code, reported); });
        });
    }
    setWindowTitle(QString::fromStdString(m_logic.GetTitle()));
    // The logic is started once the widgets exist, and then Show fills them without calling the
    // scroll handlers.
    m_logic.OnInitDialog();
    Show();
}

void CSafetyFactorsModifyDlg::AddRow(QGridLayout& grid, SafetyRow row, const QString& caption,
                                     const char* name)
{
    // The SafetyRow value is both the grid row and the index into m_rows.
    const int r = static_cast<int>(row);
    RowBoxes& boxes = m_rows[r];
    boxes = {MakeValueBox(this, BoxName(name, "MultiplierEdit").constData()),
             MakeValueBox(this, BoxName(name, "FactorEdit").constData()),
             MakeValueBox(this, BoxName(name, "ProductEdit").constData())};
    grid.addWidget(MakeLabel(this, caption), r, 0);
    grid.addWidget(boxes[0], r, 1);
    grid.addWidget(MakeLabel(this, QStringLiteral("X")), r, 2);
    grid.addWidget(boxes[1], r, 3);
    grid.addWidget(MakeLabel(this, QStringLiteral("=")), r, 4);
    grid.addWidget(boxes[2], r, 5);
}

void CSafetyFactorsModifyDlg::RefreshFromDocument()
{
    // This goes through Update, so an error while rereading the document is shown and the controls
    // are refreshed either way.
    Update([this] { m_logic.RefreshFromDocument(); });
}

void CSafetyFactorsModifyDlg::Revert()
{
    // RevertAndClose in the base calls this under RunGuarded and closes the dialog afterwards.
    m_logic.Revert();
}

void CSafetyFactorsModifyDlg::Show()
{
    // Each value is text already made by the logic. Boxes 0, 1 and 2 take the multiplier, factor
    // and product, in the order AddRow made them.
    const SafetyFactorsModifyView& v = m_logic.GetView();
    for (int i = 0; i < SAFETY_SLIDER_COUNT; ++i)
        m_sliders[i].Show(v.sliders[i]);
    for (int r = 0; r < SAFETY_ROW_COUNT; ++r) {
        const SafetyFactorRow& row = v.rows[r];
        m_rows[r][0]->setText(QString::fromStdString(row.multiplier));
        m_rows[r][1]->setText(QString::fromStdString(row.factor));
        m_rows[r][2]->setText(QString::fromStdString(row.product));
    }
}
