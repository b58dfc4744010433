// The Autorun results dialog.
#include "gui/dialogs/LogDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "document/TolvanDoc.h"
#include "gui/shared/PlainButton.h"
#include "gui/shared/ScreenPlacement.h"
#include "gui/shared/TableListCtrl.h"
#include "gui/shared/WaitCursor.h"
#include "platform/MessageService.h"

namespace {

// The table's size in dialog units of the dialog's font.
constexpr int TABLE_WIDTH_UNITS = 484;
// Dialog units in this file: a width unit is a quarter of the font's average character width and a
// height unit an eighth of its line height; at 7 px per character 484 units give 484 × 7 / 4 = 847
// px.
constexpr int TABLE_HEIGHT_UNITS = 210;
// The status font is this many pixels taller than the dialog's, and bold.
constexpr int STATUS_FONT_GROWTH = 5;

// A row for buttons beside a group box that lines them up with the ones inside it (below its
// title); inside is how far those sit within the group.
QHBoxLayout* RowBesideGroup(const QMargins& inside)
{
    auto* row = new QHBoxLayout;
    // Only the top and bottom of the group's inside margins are copied, so buttons in this row sit
    // at the same height as those in the group.
    row->setContentsMargins(0, inside.top(), 0, inside.bottom());
    return row;
}

} // namespace

// The logic gets the table's grid to fill and this dialog as the view it reports to, with the
// links and roll passed in.
CLogDlg::CLogDlg(CTolvanDoc& document, AutorunViewLinks links, QWidget* parent, AutorunRoll roll)
    : QDialog(parent),
      m_table(new CTableListCtrl(document.GetMessages(), this)),
      m_status(new QLabel(this)),
      m_logic(document, m_table->Grid(), *this, std::move(links), std::move(roll)),
      m_messages(document.GetMessages())
{
    setWindowTitle(QStringLiteral("Worst case positions for selected load cases"));
    // Closing deletes the dialog, so it must be created with new; the Close button and any other
    // close end its life.
    setAttribute(Qt::WA_DeleteOnClose);
    m_table->setObjectName(QStringLiteral("resultsTable"));
    m_status->setObjectName(QStringLiteral("statusText"));
    QFont bold = font();
    // For a 13 px dialog font the status text is 18 px and bold.
    bold.setPixelSize(QFontInfo(font()).pixelSize() + STATUS_FONT_GROWTH);
    bold.setBold(true);
    m_status->setFont(bold);
    // The columns are set up before the minimum size is taken and before WidenToColumns adds up
    // their widths.
    m_logic.SetupColumns();
    const QFontMetrics metrics(font());
    // The minimum table size follows the dialog's font through the dialog units above.
    m_table->setMinimumSize(TABLE_WIDTH_UNITS * metrics.averageCharWidth() / 4,
                            TABLE_HEIGHT_UNITS * metrics.height() / 8);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addWidget(MakeButtons());
    // The window is widened once the layout holds the table, so every column shows from the start.
    WidenToColumns();
    connect(m_table, &CTableListCtrl::RowDoubleClicked, this, [this](int row) {
        // A double-clicked row goes to the logic through RunGuarded, which reports failures
        // through the document's message service.
        RunGuarded(m_messages, [this, row] { m_logic.OnRowDoubleClicked(row); });
    });
}

// The destructor is defined here, after the includes of this file.
CLogDlg::~CLogDlg() = default;

QWidget* CLogDlg::MakeButtons()
{
    auto* bar = new QWidget(this);
    QPushButton* close = NewPlainButton("Close", "closeButton", bar);
    auto* worst = new QGroupBox(QStringLiteral("Go to worst case "), bar);
    QPushButton* forArch = NewPlainButton("for arch", "forArchButton", worst);
    m_forPier = NewPlainButton("for pier", "forPierButton", worst);
    // The pier button is enabled only while the logic has pier rows; RunAutorun sets it again
    // after each run.
    m_forPier->setEnabled(m_logic.HasPierRows());
    auto* worstLayout = new QHBoxLayout(worst);
    worstLayout->addWidget(forArch);
    worstLayout->addWidget(m_forPier);
    QPushButton* copy = NewPlainButton("Copy to clipboard", "copyButton", bar);
    m_rerun = NewPlainButton("Rerun (Esc)", "rerunButton", bar);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group's own margins plus its layout's margins give how far its buttons sit inside it.
    const QMargins inside = worst->contentsMargins() + worstLayout->contentsMargins();
    QHBoxLayout* before = RowBesideGroup(inside);
    before->addWidget(close);
    layout->addLayout(before);
    layout->addWidget(worst);
    QHBoxLayout* after = RowBesideGroup(inside);
    after->addWidget(copy);
    after->addStretch(1);
    after->addWidget(m_rerun);
    // The row after the group takes all spare width, and its stretch pushes the rerun button to
    // the right edge.
    layout->addLayout(after, 1);
    // Because of WA_DeleteOnClose, Close also deletes the dialog.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(forArch, &QPushButton::clicked, this,
            [this] { RunGuarded(m_messages, [this] { m_logic.GoToWorstArchCase(); }); });
    connect(m_forPier, &QPushButton::clicked, this,
            [this] { RunGuarded(m_messages, [this] { m_logic.GoToWorstPierCase(); }); });
    connect(copy, &QPushButton::clicked, this, [this] { m_table->CopyToClipboard(); });
    connect(m_rerun, &QPushButton::clicked, this, &CLogDlg::OnRerun);
    return bar;
}

void CLogDlg::RunAutorun()
{
    // The wait cursor shows for the whole run and the updates after it.
    const CWaitCursor wait;
    m_logic.RunAutorun();
    // After a run the pier button and the window width follow the new rows and columns.
    m_forPier->setEnabled(m_logic.HasPierRows());
    WidenToColumns();
}

// The window grows until every column shows, as far as the screen allows; it never shrinks by
// itself.
void CLogDlg::WidenToColumns()
{
    // The table needs its frame on both sides, a vertical scroll bar and every column; with a 1 px
    // frame, a 16 px scroll bar and columns of 300 and 200 px that is 518 px.
    int needed = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_table->Grid().GetColumnCount(); ++column)
        needed += m_table->Grid().GetColumnWidth(column);
    // Whichever is larger of the current and minimum table width is taken, since before the dialog
    // is shown the current width can be smaller than the minimum it will get.
    const int shown = std::max(m_table->width(), m_table->minimumWidth());
    if (needed <= shown)
        return;
    // The window grows by exactly the missing width; shown at 480 px against 518 px needed, it
    // grows by 38 px.
    resize(width() + needed - shown, height());
    // Only a visible window is moved back onto the screen.
    if (isVisible())
        KeepOnScreen(*this);
}

void CLogDlg::RefreshFromDocument()
{
    m_logic.RefreshFromDocument();
}

void CLogDlg::OnRerun()
{
    RunGuarded(m_messages, [this] { RunAutorun(); });
}

void CLogDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape with no modifier reruns instead of QDialog's default of rejecting the dialog; with a
    // modifier it goes to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnRerun();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- ILogDlgView ----

void CLogDlg::Repaint()
{
    // repaint paints at once rather than waiting for the event loop, so the logic's changes show
    // while it is still running.
    m_table->viewport()->repaint();
    m_status->repaint();
}

void CLogDlg::ShowStatus(const std::string& text)
{
    m_status->setText(QString::fromStdString(text));
}

void CLogDlg::ShowRerun(bool visible)
{
    // The rerun button is only hidden or shown, never destroyed, so OnRerun stays connected.
    m_rerun->setVisible(visible);
}
