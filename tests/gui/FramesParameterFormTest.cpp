// The parameter form in a graphical window: factor texts and the Set, Default and Factored
// buttons, the passive-pressure limit steps, the distribution list with its "..." button and
// the obsolete mode's question, the width colours, and the split of the window.
#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include <QStyle>
#include <QStyleOptionSpinBox>

#include "FramesTestSupport.h"
#include "assessment/Load.h"
#include "gui/app/DocManagerEx.h"
#include "gui/frames/ParameterForm.h"
#include "gui/view/TolvanView.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"
#include "view/DisplayList.h"

// Checks the parameter form that stands above the graphical view. It covers the splitter layout,
// factor entry and its validation messages, the Factored and Default buttons, the passive pressure
// limit box, the distribution list and its button, the width labels, and the pressure and overlay
// controls.
class FramesParameterFormTest : public QObject {
    Q_OBJECT

private slots:
    void splitHasTheFormAboveTheView();
    void windowShowsTheWholeFormAndTheViewTakesTheRest();
    void factorTexts_data();
    void factorTexts();
    void defaultAndFactoredButtons();
    void passiveLimitStepsBetweenItsEnds();
    void passiveLimitMovesAHundredthOnEveryKeyAndTurn_data();
    void passiveLimitMovesAHundredthOnEveryKeyAndTurn();
    void passiveLimitKeptThroughAFullRecompute();
    void distributionListAndItsButton();
    void obsoleteModeAsksAndNoKeepsTheMode();
    void widthColours();
    void pressureRadioAndOverlayCheck();
};

namespace {

QLineEdit* FactorEdit(CParameterForm& form, FactorField field)
{
    // Each factor edit is named "factor" followed by the integer value of its FactorField, so the
    // field picks its edit directly.
    return form.findChild<QLineEdit*>(QStringLiteral("factor%1").arg(int(field)));
}

QPushButton* Button(CParameterForm& form, const QString& text)
{
    // Matches the exact text, mnemonic ampersand included. The first match in findChildren order
    // is returned, and null when no button has the text.
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QComboBox* DistributionList(CParameterForm& form)
{
    return form.findChild<QComboBox*>("distributionList");
}

QPushButton* ParametersButton(CParameterForm& form)
{
    return form.findChild<QPushButton*>("distributionParametersButton");
}

void Choose(CParameterForm& form, int index)
{
    // setCurrentIndex alone does not emit activated, which is the signal of a user's pick from the
    // list. It is therefore emitted here, as a user's choice would emit it.
    DistributionList(form)->setCurrentIndex(index);
    emit DistributionList(form)->activated(index);
}

// The form's pane shows the whole form (no scroll bar) and the view fills the window below it.
void CheckFormWholeAndViewFillingTheRest(CSplitterFrame& splitter)
{
    // Widget 0 of the splitter is the scroll area holding the form; no visible scroll bar means
    // the whole form fits. The view must start right below the pane and the handle: a pane ending
    // at y 199 with a handle 5 wide puts the view's top at 205. The view must also reach the
    // splitter's bottom at full width and be taller than the pane.
    auto* pane = qobject_cast<QScrollArea*>(splitter.widget(0));
    QVERIFY(pane);
    QVERIFY(!pane->verticalScrollBar()->isVisible());
    QVERIFY(!pane->horizontalScrollBar()->isVisible());
    QVERIFY(pane->height() >= splitter.GetParameterForm()->sizeHint().height());
    const QRect view = splitter.GetView()->geometry();
    QCOMPARE(view.top(), pane->geometry().bottom() + 1 + splitter.handleWidth());
    QCOMPARE(view.bottom(), splitter.rect().bottom());
    QCOMPARE(view.width(), splitter.width());
    QVERIFY(view.height() > pane->height());
}

void ClickArrow(QAbstractSpinBox& box, QStyle::SubControl arrow)
{
    // The style option is filled as the box would fill it to paint itself, with both step
    // directions enabled. subControlRect then returns where the chosen arrow is drawn, and the
    // click at its centre goes through the box's own hit testing, as a user's click would.
    QStyleOptionSpinBox option;
    option.initFrom(&box);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = box.buttonSymbols();
    option.frame = box.hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect rect = box.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &box);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, rect.center());
}

// One 60 t axle at x (mm), placed on the road and assessed.
void AddHeavyAxle(CTolvanDoc& document, double x)
{
    // A load with a single axle of 60 at offset 0. It is placed by its index, the last of the
    // active loads, at x.
    auto load = std::make_unique<CLoad>("Heavy axle", 1, 60.0);
    load->SetAxle(0, 0, 60.0);
    document.AddActiveLoad(std::move(load));
    document.PlaceActiveLoad(document.GetActiveLoadCount() - 1, x);
}

} // namespace

void FramesParameterFormTest::splitHasTheFormAboveTheView()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CSplitterFrame* splitter = app.Splitter();
    QVERIFY(splitter);
    // The form lies inside widget 0 and the view is widget 1 of a vertical splitter. The frame's
    // active view starts as the graphical view. The bridge name label shows the current
    // structure's details.
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->count(), 2);
    QVERIFY(splitter->widget(0)->isAncestorOf(splitter->GetParameterForm()));
    QCOMPARE(splitter->widget(1), static_cast<QWidget*>(splitter->GetView()));
    CChildFrame* frame = app.App().GetActiveFrame();
    QCOMPARE(frame->GetActiveView(), static_cast<IDocumentObserver*>(splitter->GetView()));
    // A click into the form leaves the graphical view the window's active view.
    QTest::mouseClick(FactorEdit(*splitter->GetParameterForm(), DeadLoadFactor), Qt::LeftButton);
    QCOMPARE(frame->GetActiveView(), static_cast<IDocumentObserver*>(splitter->GetView()));
    CParameterForm& form = *splitter->GetParameterForm();
    QCOMPARE(form.findChild<QLabel*>("bridgeName")->text(),
             QString::fromStdString(app.Document()->GetCurrentStructure().GetDetails().bridgeName));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::windowShowsTheWholeFormAndTheViewTakesTheRest()
{
    FramesApp app;
    QVERIFY(app.Started());
    app.Frame().resize(1400, 900);
    FramesApp::Settle();
    CDocManagerEx& documents = app.App().GetDocManager();
    QVERIFY(documents.OpenDocumentFile(ExamplePath("single-arch.brg").toStdString()));
    FramesApp::Settle();
    CChildFrame* only = app.App().GetActiveFrame();
    // The first window opens maximized and fills the area's viewport exactly. It is made normal
    // before the second open, and the second window then opens unmaximized and fits inside the
    // viewport. Both layouts must show the whole form, with the view filling the rest.
    QVERIFY(only->isMaximized());
    QCOMPARE(only->geometry(), only->mdiArea()->viewport()->rect());
    CheckFormWholeAndViewFillingTheRest(*app.Splitter());

    only->showNormal();
    QVERIFY(documents.OpenDocumentFile(ExamplePath("three-span.brg").toStdString()));
    FramesApp::Settle();
    CChildFrame* another = app.App().GetActiveFrame();
    QVERIFY(another != only);
    QVERIFY(!another->isMaximized());
    QVERIFY(another->mdiArea()->viewport()->rect().contains(another->geometry()));
    CheckFormWholeAndViewFillingTheRest(*app.Splitter());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::factorTexts_data()
{
    // Each factor has its own lower bound. Dead load accepts 0.1 but rejects 0.09; live load and
    // load effect accept 0 and reject negatives with a message naming the factor. Surfacing
    // rejects 0 and material strength rejects 0.05, while text that is not a number, or an empty
    // edit, gets the number prompt.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("dead 0.1") << int(DeadLoadFactor) << "0.1"
                              << "";
    QTest::newRow("live 0.05") << int(LiveLoadFactor) << "0.05"
                               << "";
    QTest::newRow("load effect 0") << int(LoadEffectFactor) << "0"
                                   << "";
    QTest::newRow("live 0") << int(LiveLoadFactor) << "0"
                            << "";
    QTest::newRow("live -5") << int(LiveLoadFactor) << "-5"
                             << "Invalid value -5 for the factor for live load.";
    QTest::newRow("load effect -0.5") << int(LoadEffectFactor) << "-0.5"
                                      << "Invalid value -0.5 for the factor for load effect.";
    QTest::newRow("dead 0.09") << int(DeadLoadFactor) << "0.09"
                               << "Invalid value 0.09";
    QTest::newRow("surfacing 0") << int(SurfacingFactor) << "0"
                                 << "Invalid value 0";
    QTest::newRow("material 0.05") << int(MaterialStrengthFactor) << "0.05"
                                   << "Invalid value 0.05";
    QTest::newRow("superimposed text") << int(SuperimposedDeadLoadFactor) << "high"
                                       << "Please enter a number.";
    QTest::newRow("live empty") << int(LiveLoadFactor) << ""
                                << "Please enter a number.";
}

void FramesParameterFormTest::factorTexts()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    CTolvanDoc& document = *app.Document();
    const CFactors before = document.GetCurrentFactors();
    QLineEdit* edit = FactorEdit(form, FactorField(field));
    edit->setText(text);
    if (!message.isEmpty())
        app.Script().ExpectMessage(message);
    Button(form, "&Set")->click();
    // An accepted value reaches the form's logic as the parsed number, changes the current factors
    // and is copied to the modified factors. A rejected value leaves the factors alone and keeps
    // the typed text fully selected.
    if (message.isEmpty()) {
        QCOMPARE(form.GetLogic().GetFactor(FactorField(field)), text.toDouble());
        QVERIFY(document.GetCurrentFactors() != before);
        QCOMPARE(document.GetModifiedFactors(), document.GetCurrentFactors());
    } else {
        QCOMPARE(document.GetCurrentFactors(), before);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), text);
    }
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::defaultAndFactoredButtons()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    // Factored fills the edits with the factored set (surfacing 1.75, superimposed dead load 1.2,
    // dead load 1.15) and writes it to the current factors at once. Default puts back 1 for
    // surfacing and superimposed dead load and 1.9 for live load.
    Button(form, "Factored")->click();
    QCOMPARE(FactorEdit(form, SurfacingFactor)->text(), QString("1.75"));
    QCOMPARE(FactorEdit(form, SuperimposedDeadLoadFactor)->text(), QString("1.2"));
    QCOMPARE(FactorEdit(form, DeadLoadFactor)->text(), QString("1.15"));
    QCOMPARE(app.Document()->GetCurrentFactors().GetSurfacing(), 1.75);
    Button(form, "Default")->click();
    QCOMPARE(FactorEdit(form, SurfacingFactor)->text(), QString("1"));
    QCOMPARE(FactorEdit(form, LiveLoadFactor)->text(), QString("1.9"));
    QCOMPARE(app.Document()->GetCurrentFactors().GetSuperimposedDeadLoad(), 1.0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::passiveLimitStepsBetweenItsEnds()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    auto* limit = form.findChild<QAbstractSpinBox*>("passiveLimit");
    // The limit moves 0.01 per step between 0.3 and 0.5. A step down from 0.3 stays at 0.3, and 25
    // steps up would give 0.55 but stop at 0.5. That value also reaches the first arch of the
    // modified structure, and a step down then gives 0.49.
    QCOMPARE(limit->text(), QString("0.3"));
    limit->stepDown();
    QCOMPARE(limit->text(), QString("0.3"));
    for (int click = 0; click < 25; ++click)
        limit->stepUp();
    QCOMPARE(limit->text(), QString("0.5"));
    QCOMPARE(app.Document()->GetModifiedStructure().GetArch(0)->GetPassivePressureLimit(), 0.5);
    limit->stepDown();
    QCOMPARE(limit->text(), QString("0.49"));
    // A second window of the document shows the limit the assessment uses.
    app.Frame().OnCommand(57648);
    CParameterForm* second = app.Splitter()->GetParameterForm();
    QVERIFY(second != &form);
    QCOMPARE(second->findChild<QAbstractSpinBox*>("passiveLimit")->text(), QString("0.49"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::passiveLimitMovesAHundredthOnEveryKeyAndTurn_data()
{
    // Key rows set turn to 0 and wheel rows set key to 0; a turn of 120 is one notch. Page Up and
    // Page Down move by the same 0.01 as the arrow keys, and Ctrl on the wheel does not enlarge
    // the step.
    QTest::addColumn<int>("key"); // 0: a turn of the wheel
    QTest::addColumn<int>("turn");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("limit");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << none << "0.41";
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << none << "0.39";
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << none << "0.41";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << none << "0.39";
    QTest::newRow("wheel away") << 0 << 120 << none << "0.41";
    QTest::newRow("wheel towards") << 0 << -120 << none << "0.39";
    QTest::newRow("ctrl+wheel") << 0 << 120 << Qt::KeyboardModifiers(Qt::ControlModifier) << "0.41";
}

// From 0.4 each key press and each turn of the wheel moves the limit by 0.01.
void FramesParameterFormTest::passiveLimitMovesAHundredthOnEveryKeyAndTurn()
{
    QFETCH(int, key);
    QFETCH(int, turn);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, limit);
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    auto* box = app.Splitter()->GetParameterForm()->findChild<QAbstractSpinBox*>("passiveLimit");
    // Ten clicks up from 0.3 reach 0.4, which leaves room in both directions. The box takes focus
    // so the key press reaches it.
    for (int click = 0; click < 10; ++click)
        ClickArrow(*box, QStyle::SC_SpinBoxUp);
    QCOMPARE(box->text(), QString("0.4"));
    box->setFocus();
    if (key != 0) {
        QTest::keyClick(box, Qt::Key(key), modifiers);
    } else {
        const QPoint at = box->rect().center();
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    }
    QCOMPARE(box->text(), limit);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::passiveLimitKeptThroughAFullRecompute()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CSplitterFrame* splitter = app.Splitter();
    CParameterForm& form = *splitter->GetParameterForm();
    CTolvanDoc& document = *app.Document();
    const CArch& span = *document.GetCurrentStructure().GetArch(0);
    // One heavy axle is placed a quarter of the way across the first span, with passive pressure
    // switched on and shown in the view. This gives the assessment a passive multiplier that can
    // reach the limit.
    AddHeavyAxle(document, span.GetLHS().x + span.GetSpan() / 4);
    document.SetPassivePressure(true);
    splitter->GetView()->SetPassivePressureShown(1);

    auto* limit = form.findChild<QAbstractSpinBox*>("passiveLimit");
    // 25 clicks up stop at 0.5 and 5 clicks down give 0.45. This value lies between two steps, so
    // it shows whether the limit survives the recompute unchanged.
    for (int click = 0; click < 25; ++click)
        ClickArrow(*limit, QStyle::SC_SpinBoxUp);
    for (int click = 0; click < 5; ++click)
        ClickArrow(*limit, QStyle::SC_SpinBoxDown);
    QCOMPARE(limit->text(), QString("0.45"));
    Button(form, "&Set")->click(); // a full recompute

    QCOMPARE(limit->text(), QString("0.45"));
    // After the recompute, the current and modified structures and each of their arches must hold
    // 0.45. In the modified structure, multiplier 1 reaches the limit while multiplier 0 stays
    // below it.
    for (const CStructure* s :
         {&document.GetCurrentStructure(), &document.GetModifiedStructure()}) {
        QVERIFY(s->GetPassivePressureLimit() == 0.45); // exactly, not within a tolerance
        for (int i = 0; i < s->GetArchCount(); ++i)
            QVERIFY(s->GetArch(i)->GetPassivePressureLimit() == 0.45);
    }
    const CArch& assessed = *document.GetModifiedStructure().GetArch(0);
    QVERIFY(assessed.GetPassiveMultiplier(1) == 0.45);
    QVERIFY(assessed.GetPassiveMultiplier(0) < 0.45);
    // The structure is drawn into a display list with the view's own mapping, so its text items
    // can be searched without painting. The limit text must appear with the colour value shown.
    CDisplayList list;
    DrawDevice device;
    device.mapping = splitter->GetView()->OnPrepareDC();
    splitter->GetView()->DrawStructure(list, device);
    const std::vector<DlPrimitive>& items = list.GetItems();
    const auto reached = std::find_if(items.begin(), items.end(), [](const DlPrimitive& p) {
        return p.kind == DlKind::Text && p.text == "Prop of Passive: 0.45";
    });
    QVERIFY(reached != items.end());
    QCOMPARE(reached->colour, DlColour::FromColorRef(0x0000FF));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::distributionListAndItsButton()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    QStringList texts;
    for (int i = 0; i < DistributionList(form)->count(); ++i)
        texts << DistributionList(form)->itemText(i);
    // The six modes are listed in this order. The "..." button is hidden until Custom, index 3, is
    // chosen; it then opens the parameters dialog once, which the script rejects. Each other
    // choice hides the button again, and the last choice, index 4, leaves the Legacy Railway mode.
    QCOMPARE(texts, (QStringList{"CS454", "NR/GN/CIV/025", "EN1991-2:2003", "Custom",
                                 "Legacy Railway", "Tolvan/Multi"}));
    QVERIFY(ParametersButton(form)->isHidden());
    Choose(form, 3);
    QCOMPARE(app.Document()->GetCurrentStructure().GetDistributionMode(), DistributionMode::Custom);
    QVERIFY(!ParametersButton(form)->isHidden());
    app.Script().OnDialog("CDistributionParamsDlg",
                          [](QDialog&) { return int(QDialog::Rejected); });
    ParametersButton(form)->click();
    QCOMPARE(app.Script().Count("CDistributionParamsDlg"), 1);
    for (int index : {0, 1, 2, 4}) {
        Choose(form, index);
        QVERIFY2(ParametersButton(form)->isHidden(), qPrintable(QString::number(index)));
    }
    QCOMPARE(app.Document()->GetCurrentStructure().GetDistributionMode(),
             DistributionMode::LegacyRailway);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::obsoleteModeAsksAndNoKeepsTheMode()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    // Starting from EN1991 at index 2, choosing index 5 asks about the obsolete mode. No keeps the
    // document's mode and puts the list back to index 2; Yes sets the mode and keeps index 5.
    Choose(form, 2);
    app.Script().ExpectMessage("Tolvan-Multi distribution mode is obsolete. Set anyway?",
                               QMessageBox::No);
    Choose(form, 5);
    QCOMPARE(app.Document()->GetCurrentStructure().GetDistributionMode(), DistributionMode::EN1991);
    QCOMPARE(DistributionList(form)->currentIndex(), 2);
    app.Script().ExpectMessage("Tolvan-Multi distribution mode is obsolete. Set anyway?",
                               QMessageBox::Yes);
    Choose(form, 5);
    QCOMPARE(app.Document()->GetCurrentStructure().GetDistributionMode(),
             DistributionMode::TolvanMulti);
    QCOMPARE(DistributionList(form)->currentIndex(), 5);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::widthColours()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    auto* available = form.findChild<QLabel*>("availableWidth");
    auto* effective = form.findChild<QLabel*>("effectiveWidth");
    // In the single-arch example both width labels show the same text. Only the available width is
    // drawn in pure red, RGB 255, 0, 0.
    QCOMPARE(available->text(), effective->text());
    QCOMPARE(available->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(effective->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesParameterFormTest::pressureRadioAndOverlayCheck()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CParameterForm& form = *app.Splitter()->GetParameterForm();
    CTolvanDoc& document = *app.Document();
    QRadioButton* atRest = nullptr;
    // The At Rest radio is found by its text. Clicking it sets the live load pressure on the
    // modified structure and marks the document modified. The first check box found, the overlay,
    // then sets the current structure's overlay-as-track flag to its new check state.
    for (QRadioButton* radio : form.findChildren<QRadioButton*>()) {
        if (radio->text() == "At Rest Pressure")
            atRest = radio;
    }
    QVERIFY(atRest);
    atRest->click();
    QCOMPARE(document.GetModifiedStructure().GetLiveLoadPressure(), LiveLoadPressure::AtRest);
    QVERIFY(document.IsModified());
    auto* overlay = form.findChild<QCheckBox*>();
    overlay->click();
    QCOMPARE(document.GetCurrentStructure().GetOverlayAsTrack(), overlay->isChecked());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesParameterFormTest)
#include "FramesParameterFormTest.moc"
