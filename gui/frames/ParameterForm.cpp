// The parameter form: its controls, their transfer from the logic and their handlers.
#include "gui/frames/ParameterForm.h"

#include <functional>

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/view/TolvanView.h"
#include "input/validation/DialogChecks.h"
#include "model/DistributionModes.h"

namespace {

// The colour of a width label that ShowWidthColours marks as a warning.
const QColor kWarningRed(255, 0, 0);
// The whole form uses this point size; its child controls inherit it.
constexpr int FORM_POINT_SIZE = 8;

// A read-only, centred edit with an up-down control; each step is reported as the platform's
// up-down control does: the up arrow gives -1. Every request moves one step, whatever its
// size (Page Up and Ctrl with the wheel ask for ten).
class PassiveLimitBox : public QAbstractSpinBox {
public:
    // The callback gets each step as -1 or +1; the box holds no value and shows only what SetText
    // gives it.
    PassiveLimitBox(std::function<void(int)> onDelta, QWidget* parent)
        : QAbstractSpinBox(parent), m_onDelta(std::move(onDelta))
    {
        // The text is read-only, so it changes only through the steps and SetText.
        lineEdit()->setReadOnly(true);
        setAlignment(Qt::AlignCenter);
        setObjectName(QStringLiteral("passiveLimit"));
    }
    void stepBy(int steps) override
    {
        // Qt's positive steps are upward, so they map to -1; a step of 10 from Page Up still gives
        // a single -1.
        if (steps != 0)
            m_onDelta(steps > 0 ? -1 : 1);
    }
    void SetText(const QString& text) { lineEdit()->setText(text); }

protected:
    // Both arrows are always enabled: the box holds no value, so it cannot know that one end of a
    // range has been reached.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> m_onDelta;
};

// The small images beside the factor labels: 211 a load, 214 its effect, 213 the masonry.
QPixmap FactorBitmap(int id)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    // Any id other than 211 and 214 gets the masonry image.
    if (id == 211) {
        p.setBrush(QColor(40, 90, 200));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(12, 2), QPointF(12, 8), QPointF(15, 8),
                                 QPointF(8, 15), QPointF(1, 8), QPointF(4, 8)}));
    } else if (id == 214) {
        p.setBrush(QColor(230, 160, 40));
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    } else {
        p.setBrush(QColor(200, 120, 90));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(8, 3.5), QPointF(8, 8));
    }
    return pixmap;
}

QLabel* ValueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a name or location from the document from being taken as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(40);
    return label;
}

QString Text(const std::string& text)
{
    // QString::fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(text);
}

// Tight margins and spacing, so that the form fits its pane.
template <typename Layout>
Layout* Compact(Layout* layout)
{
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    return layout;
}

} // namespace

CParameterForm::CParameterForm(CTolvanDoc& document, QWidget* parent)
    : QWidget(parent), m_document(document)
{
    QFont small = font();
    // The font is set on the form, so every control made below takes the smaller size.
    small.setPointSize(FORM_POINT_SIZE);
    setFont(small);
    auto* layout = Compact(new QHBoxLayout(this));
    layout->addWidget(MakeDetailsGroup());
    layout->addWidget(MakePressureColumn());
    layout->addWidget(MakeDistributionColumn());
    layout->addWidget(MakeFactorsGroup());
    layout->addWidget(MakeFactorButtons());
    // The stretch keeps the groups packed at the left edge of a wide pane.
    layout->addStretch(1);
    // The handlers are connected before the document is attached, so the controls already work
    // when updates arrive.
    ConnectHandlers();
    // The first callback refreshes the document's adjustment dialogs; the second tells every
    // graphical view of this document that the distribution parameters changed.
    m_logic.SetViewCommands({[this] { m_document.RefreshAdjustmentDialogs(); },
                             [this] {
                                 for (CTolvanView* view : GraphicalViews())
                                     view->OnDistributionParameters();
                             }});
    // The form registers as one of the document's views so that its updates reach
    // OnDocumentUpdate; the destructor unregisters it.
    m_document.AddView(this);
    // Before OnInitialUpdate this shows the values the logic holds at construction.
    ShowValues();
}

CParameterForm::~CParameterForm()
{
    // The form unregisters, so the document does not notify a destroyed form.
    m_document.RemoveView(this);
}

// ---- controls ----

QWidget* CParameterForm::MakeDetailsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Bridge details:"), this);
    auto* grid = Compact(new QGridLayout(group));
    m_name = ValueLabel("bridgeName", group);
    m_location = ValueLabel("bridgeLocation", group);
    m_availableWidth = ValueLabel("availableWidth", group);
    m_effectiveWidth = ValueLabel("effectiveWidth", group);
    // Name and location span both columns, above the labelled widths.
    grid->addWidget(m_name, 0, 0, 1, 2);
    grid->addWidget(m_location, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Available width [mm]:"), group), 2, 0);
    grid->addWidget(m_availableWidth, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Effective width [mm]:"), group), 3, 0);
    grid->addWidget(m_effectiveWidth, 3, 1);
    return group;
}

QWidget* CParameterForm::MakePressureColumn()
{
    auto* column = new QWidget(this);
    auto* layout = Compact(new QVBoxLayout(column));
    // The column has no margins of its own, so its groups line up with the neighbouring groups.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* limitRow = Compact(new QHBoxLayout);
    auto* limitLabel =
        new QLabel(QStringLiteral("Limit on proportion of passive pressure [0.3 - 0.5]:"), column);
    limitLabel->setWordWrap(true);
    // The fixed width makes the long label wrap over several lines.
    limitLabel->setFixedWidth(180);
    limitRow->addWidget(limitLabel);
    auto* limit = new PassiveLimitBox(
        [this](int delta) {
            // Each step changes the logic's limit and then redisplays everything, since the box
            // holds no value of its own.
            m_logic.OnPassiveLimitDelta(delta);
            ShowValues();
        },
        column);
    limit->setFixedWidth(60);
    m_passiveLimit = limit;
    limitRow->addWidget(m_passiveLimit);
    layout->addLayout(limitRow);

    auto* group = new QGroupBox(QStringLiteral("Applied live load pressure:"), column);
    auto* grid = Compact(new QGridLayout(group));
    m_activePressure = new QRadioButton(QStringLiteral("Active Pressure"), group);
    m_atRestPressure = new QRadioButton(QStringLiteral("At Rest Pressure"), group);
    m_skew = ValueLabel("skewAngle", group);
    m_measuredOn = ValueLabel("skewMeasuredOn", group);
    grid->addWidget(m_activePressure, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Bridge skew [deg]: "), group), 0, 1);
    grid->addWidget(m_skew, 0, 2);
    grid->addWidget(m_atRestPressure, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Measured on:"), group), 1, 1);
    grid->addWidget(m_measuredOn, 1, 2);
    // The group keeps the two buttons exclusive; their ids 0 and 1 are the pressure values that
    // the handlers pass and that ShowValues compares.
    auto* radios = new QButtonGroup(group);
    radios->addButton(m_activePressure, 0);
    radios->addButton(m_atRestPressure, 1);
    layout->addWidget(group);
    return column;
}

QWidget* CParameterForm::MakeDistributionColumn()
{
    auto* column = new QWidget(this);
    auto* layout = Compact(new QVBoxLayout(column));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Applied load distribution:"), column);
    auto* row = Compact(new QHBoxLayout(group));
    m_distribution = new QComboBox(group);
    m_distribution->setObjectName(QStringLiteral("distributionList"));
    // The items follow DISTRIBUTION_MODES in order, so a combo index is the index that the logic
    // receives and returns.
    for (const DistributionModeEntry& entry : DISTRIBUTION_MODES)
        m_distribution->addItem(QString::fromLatin1(entry.listText));
    m_parametersButton = new QPushButton(QStringLiteral("..."), group);
    m_parametersButton->setObjectName(QStringLiteral("distributionParametersButton"));
    m_parametersButton->setFixedWidth(28);
    // The button starts hidden; ShowValues shows it when IsParametersButtonVisible is true.
    m_parametersButton->setVisible(false);
    row->addWidget(m_distribution);
    row->addWidget(m_parametersButton);
    layout->addWidget(group);
    m_overlayAsTrack = new QCheckBox(QStringLiteral("Use overlay as railway track"), column);
    layout->addWidget(m_overlayAsTrack);
    layout->addStretch(1);
    return column;
}

QWidget* CParameterForm::MakeFactorsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Applied safety factors:"), this);
    auto* grid = Compact(new QGridLayout(group));
    // The six factors are set out in two rows of three; each factor takes three grid columns.
    AddFactorEdit(*grid, DeadLoadFactor, 211, "Factor for dead load", 0, 0);
    AddFactorEdit(*grid, SuperimposedDeadLoadFactor, 211, "Factor for super- imposed dead load", 0,
                  1);
    AddFactorEdit(*grid, SurfacingFactor, 211, "Factor for surfacing", 0, 2);
    AddFactorEdit(*grid, LiveLoadFactor, 211, "Factor for live load", 1, 0);
    AddFactorEdit(*grid, LoadEffectFactor, 214, "Factor for load effect", 1, 1);
    AddFactorEdit(*grid, MaterialStrengthFactor, 213, "Factor for material strength", 1, 2);
    return group;
}

void CParameterForm::AddFactorEdit(QGridLayout& grid, FactorField field, int bitmap,
                                   const char* label, int row, int column)
{
    // The grid's parent widget is the group, so the image, label and edit become the group's
    // children.
    QWidget* group = grid.parentWidget();
    auto* image = new QLabel(group);
    image->setPixmap(FactorBitmap(bitmap));
    auto* text = new QLabel(QString::fromLatin1(label), group);
    text->setWordWrap(true);
    text->setFixedWidth(88);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QStringLiteral("factor%1").arg(static_cast<int>(field)));
    edit->setFixedWidth(44);
    // OnSet and ShowValues read every slot below FACTOR_FIELD_COUNT, so each field needs an edit
    // made here.
    m_factorEdits[field] = edit;
    // A factor in column 2 takes grid columns 6, 7 and 8.
    grid.addWidget(image, row, column * 3);
    grid.addWidget(text, row, column * 3 + 1);
    grid.addWidget(edit, row, column * 3 + 2);
}

QWidget* CParameterForm::MakeFactorButtons()
{
    auto* group = new QGroupBox(QStringLiteral("Factor values"), this);
    auto* layout = Compact(new QVBoxLayout(group));
    m_defaultButton = new QPushButton(QStringLiteral("Default"), group);
    m_factoredButton = new QPushButton(QStringLiteral("Factored"), group);
    m_setButton = new QPushButton(QStringLiteral("&Set"), group);
    for (QPushButton* button : {m_defaultButton, m_factoredButton, m_setButton}) {
        // With auto-default off, none of the buttons becomes the default button through focus.
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    return group;
}

// ---- handlers ----

void CParameterForm::ConnectHandlers()
{
    // The wrapper runs a handler and then redisplays every value, because one change in the logic
    // can change others, such as the widths, their colours or the parameters button.
    const auto then = [this](std::function<void()> handler) {
        return [this, handler] {
            handler();
            ShowValues();
        };
    };
    connect(m_activePressure, &QRadioButton::clicked, this,
            then([this] { m_logic.OnPressureChanged(0); }));
    connect(m_atRestPressure, &QRadioButton::clicked, this,
            then([this] { m_logic.OnPressureChanged(1); }));
    // activated and clicked fire only on user action, so the setCurrentIndex and setChecked calls
    // in ShowValues do not feed back into the logic.
    connect(m_distribution, &QComboBox::activated, this, [this, then](int index) {
        then([this, index] { m_logic.OnDistributionSelected(index); })();
    });
    connect(m_parametersButton, &QPushButton::clicked, this,
            then([this] { m_logic.OnDistributionButton(); }));
    connect(m_overlayAsTrack, &QCheckBox::clicked, this, [this, then](bool checked) {
        then([this, checked] { m_logic.OnOverlayChanged(checked); })();
    });
    // Set is not wrapped: OnSet redisplays only when the logic accepts the texts.
    connect(m_setButton, &QPushButton::clicked, this, [this] { OnSet(); });
    connect(m_defaultButton, &QPushButton::clicked, this, then([this] { m_logic.OnDefault(); }));
    connect(m_factoredButton, &QPushButton::clicked, this, then([this] { m_logic.OnFactored(); }));
}

void CParameterForm::OnSet()
{
    FactorTexts texts;
    // Every edit's text is handed over as typed, indexed by its field number.
    for (int field = 0; field < FACTOR_FIELD_COUNT; ++field)
        texts[field] = m_factorEdits[field]->text().toStdString();
    if (const std::optional<FactorField> refused = m_logic.OnSet(texts)) {
        // A refused field gets focus with its text selected; nothing is redisplayed, so the typed
        // texts stay for correction.
        m_factorEdits[*refused]->selectAll();
        m_factorEdits[*refused]->setFocus(Qt::OtherFocusReason);
        return;
    }
    ShowValues();
}

// ---- document ----

void CParameterForm::OnInitialUpdate()
{
    // The logic reads the document here, and the form then shows what it read.
    m_logic.OnInitialUpdate(m_document);
    ShowValues();
}

void CParameterForm::OnDocumentUpdate(IDocumentObserver*, int)
{
    // The sender and the hint are ignored; every update rereads all the values.
    m_logic.OnUpdate();
    ShowValues();
}

void CParameterForm::ShowValues()
{
    for (int field = 0; field < FACTOR_FIELD_COUNT; ++field)
        m_factorEdits[field]->setText(
            Text(FormatNumberField(m_logic.GetFactor(static_cast<FactorField>(field)))));
    m_name->setText(Text(m_logic.GetBridgeName()));
    m_location->setText(Text(m_logic.GetBridgeLocation()));
    m_activePressure->setChecked(m_logic.GetPressure() == 0);
    m_atRestPressure->setChecked(m_logic.GetPressure() == 1);
    m_distribution->setCurrentIndex(m_logic.GetDistributionIndex());
    // Any nonzero value checks the box.
    m_overlayAsTrack->setChecked(m_logic.GetOverlayAsTrack() != 0);
    m_availableWidth->setText(Text(m_logic.GetAvailableWidthText()));
    m_effectiveWidth->setText(Text(m_logic.GetEffectiveWidthText()));
    m_skew->setText(Text(m_logic.GetSkewText()));
    m_measuredOn->setText(Text(m_logic.GetSkewMeasuredOnText()));
    // The cast holds because m_passiveLimit is set only to the PassiveLimitBox made in
    // MakePressureColumn.
    static_cast<PassiveLimitBox*>(m_passiveLimit)
        ->SetText(Text(FormatNumberField(m_logic.GetPassiveLimit())));
    m_parametersButton->setVisible(m_logic.IsParametersButtonVisible());
    // The colours are set last, after the width texts they mark.
    ShowWidthColours();
}

void CParameterForm::ShowWidthColours()
{
    const auto colour = [this](QLabel* label, bool red) {
        // Each label starts again from the form's palette, so a label that is no longer a warning
        // loses its red.
        QPalette palette = this->palette();
        if (red)
            palette.setColor(QPalette::WindowText, kWarningRed);
        label->setPalette(palette);
    };
    colour(m_availableWidth, m_logic.IsAvailableWidthRed());
    colour(m_effectiveWidth, m_logic.IsEffectiveWidthRed());
}

std::vector<CTolvanView*> CParameterForm::GraphicalViews() const
{
    std::vector<CTolvanView*> views;
    // The search covers the whole top-level window, so views of this document in its other
    // document windows are found too; views of other documents are skipped.
    for (CTolvanView* view : window()->findChildren<CTolvanView*>()) {
        if (&view->GetDocument() == &m_document)
            views.push_back(view);
    }
    return views;
}
