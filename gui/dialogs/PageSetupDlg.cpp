// The page setup of a PDF printer.
#include "gui/dialogs/PageSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPrinter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/shared/TabOrder.h"

namespace {

// These sizes are always offered, in this order in the combo. Each item's data is the size's id as
// an int, which ApplyTo turns back into an id.
const QPageSize::PageSizeId PAPER_SIZES[] = {QPageSize::A4,    QPageSize::A3,
                                             QPageSize::A5,    QPageSize::Letter,
                                             QPageSize::Legal, QPageSize::Tabloid};

// Makes a radio button with no parent; adding it to a group's layout later gives it one.
QRadioButton* NamedRadio(const QString& text, const char* name, bool checked)
{
    auto* radio = new QRadioButton(text);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setChecked(checked);
    StopTabAtCheckedOnly(*radio);
    return radio;
}

} // namespace

CPageSetupDlg::CPageSetupDlg(const QPrinter& printer, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Page Setup"));
    // Both groups start from the printer's current paper size and orientation, so an untouched
    // dialog offers what the printer already has.
    const QPageLayout layout = printer.pageLayout();
    auto* column = new QVBoxLayout(this);
    column->addWidget(MakePaperGroup(layout.pageSize().id()));
    column->addWidget(MakeOrientationGroup(layout.orientation() == QPageLayout::Landscape));
    // Made after the groups, the buttons come after them in the focus chain.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

// The paper sizes offered, with the printer's own size added when it is not among them.
QWidget* CPageSetupDlg::MakePaperGroup(QPageSize::PageSizeId current)
{
    auto* group = new QGroupBox(QStringLiteral("Paper"), this);
    m_paperSize = new QComboBox(group);
    m_paperSize->setObjectName(QStringLiteral("paperSizeCombo"));
    for (const QPageSize::PageSizeId id : PAPER_SIZES)
        m_paperSize->addItem(QPageSize::name(id), static_cast<int>(id));
    // A printer size outside the list, such as B5, is appended, so the lookup below always finds
    // an item. A listed size is never added twice.
    if (m_paperSize->findData(static_cast<int>(current)) < 0)
        m_paperSize->addItem(QPageSize::name(current), static_cast<int>(current));
    // The index is looked up again after any append, so it can point at the item just added.
    m_paperSize->setCurrentIndex(m_paperSize->findData(static_cast<int>(current)));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_paperSize);
    return group;
}

QWidget* CPageSetupDlg::MakeOrientationGroup(bool landscape)
{
    auto* group = new QGroupBox(QStringLiteral("Orientation"), this);
    // Just one of the two starts checked. As siblings in the same group box, the two buttons
    // exclude each other.
    m_portrait = NamedRadio(QStringLiteral("P&ortrait"), "portraitRadio", !landscape);
    m_landscape = NamedRadio(QStringLiteral("L&andscape"), "landscapeRadio", landscape);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_portrait);
    layout->addWidget(m_landscape);
    return group;
}

void CPageSetupDlg::ApplyTo(QPrinter& printer) const
{
    // The constructor always selects an item, so currentData holds an id stored as an int.
    const auto id = static_cast<QPageSize::PageSizeId>(m_paperSize->currentData().toInt());
    printer.setPageSize(QPageSize(id));
    // Portrait means anything that is not landscape, so m_portrait is not read here.
    printer.setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
}
