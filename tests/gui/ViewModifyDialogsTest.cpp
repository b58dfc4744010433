// The modification dialogs as the graphical view opens them with its commands: on the view's
// document, one per slot, taking their changes back when they close, brought up to date when
// the parameter form sets the factors, and gone with the view's window.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "ViewWidgetSupport.h"
#include "WidgetTestSupport.h"
#include "assessment/Factors.h"
#include "commands/CommandIds.h"
#include "gui/frames/ParameterForm.h"
#include "input/dialogs/ParameterFormLogic.h"
#include "model/Arch.h"
#include "support/QtTestMain.h"

using namespace CommandIds;
using widget_test::Bar;
using widget_test::Box;
using widget_test::Press;

namespace {

// The open dialog of a kind's slot (span 0 for the dialogs of a span), or null.
QDialog* SlotDialog(CTolvanView& view, const QString& kind)
{
    if (kind == "arch")
        return view.GetArchModifyDialog(0);
    if (kind == "thrust")
        return view.GetThrustModifyDialog(0);
    if (kind == "structure")
        return view.GetStructureModifyDialog();
    return view.GetSafetyFactorsModifyDialog();
}

// Something of the bridge or the factors is modified, or a thrust adjustment is active.
bool Adjusted(const CTolvanDoc& doc)
{
    return !(doc.GetModifiedStructure() == doc.GetCurrentStructure()) ||
           doc.GetModifiedFactors() != doc.GetCurrentFactors() ||
           doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment().active != 0;
}

// A factor typed into the parameter form, then its Set button.
void SetFactor(ViewApp& app, FactorField field, const QString& value)
{
    CParameterForm* form = app.App().Splitter()->GetParameterForm();
    auto* edit = form->findChild<QLineEdit*>(QStringLiteral("factor%1").arg(field));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, value);
    QPushButton* set = app.FormSetButton();
    QVERIFY(set);
    QTest::mouseClick(set, Qt::LeftButton);
}

} // namespace

class ViewModifyDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void commandOpensTheDialogOfItsSlot_data();
    void commandOpensTheDialogOfItsSlot();
    void parameterFormBringsTheDialogsUpToDate();
    void theDialogsGoWithTheWindow();
};

void ViewModifyDialogsTest::commandOpensTheDialogOfItsSlot_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<QString>("title");
    QTest::newRow("arch") << MODIFY_ARCH << "arch"
                          << "CArchModifyDlg"
                          << "mortarLossSlider"
                          << "Arch modification for %1, span 1";
    QTest::newRow("thrust") << ADJUST_THRUST << "thrust"
                            << "CThrustModifyDlg"
                            << "hSlider"
                            << "Thrust modification for %1: Span 1";
    QTest::newRow("structure") << MODIFY_STRUCTURE << "structure"
                               << "CStructureModifyDlg"
                               << "overlayDepthSlider"
                               << "Modification for %1";
    QTest::newRow("safety factors") << MODIFY_SAFETY_FACTORS << "factors"
                                    << "CSafetyFactorsModifyDlg"
                                    << "liveLoadSlider"
                                    << "Safety factors modification for %1";
}

// The view's hit arch is span 0 until a click hits another.
void ViewModifyDialogsTest::commandOpensTheDialogOfItsSlot()
{
    QFETCH(unsigned, command);
    QFETCH(QString, kind);
    QFETCH(QString, className);
    QFETCH(QString, slider);
    QFETCH(QString, title);
    ViewApp app("single-arch.brg");
    CTolvanView& view = app.View();
    CTolvanDoc& doc = app.Doc();
    const QString bridge =
        QString::fromStdString(doc.GetCurrentStructure().GetDetails().bridgeName);
    app.App().Frame().OnCommand(command);
    QDialog* dialog = SlotDialog(view, kind);
    QVERIFY(dialog);
    QVERIFY(dialog->inherits(className.toLatin1().constData()));
    QCOMPARE(dialog->parent(), &view);
    QCOMPARE(dialog->windowTitle(), title.arg(bridge));
    const int opened = Bar(dialog, slider)->value();
    Press(dialog, slider, Qt::Key_PageUp);
    QVERIFY(Bar(dialog, slider)->value() != opened);
    QVERIFY(Adjusted(doc));
    QVERIFY(!doc.IsModified());
    // The slot is taken: the command opens no second dialog.
    app.App().Frame().OnCommand(command);
    QCOMPARE(SlotDialog(view, kind), dialog);
    QCOMPARE(view.findChildren<QDialog*>().size(), 1);
    QTest::keyClick(Bar(dialog, slider), Qt::Key_Escape);
    QVERIFY(!SlotDialog(view, kind));
    QVERIFY(!Adjusted(doc));
    QVERIFY(!doc.IsModified());
    // Opened again, it shows the current structure once more.
    app.App().Frame().OnCommand(command);
    QDialog* again = SlotDialog(view, kind);
    QVERIFY(again);
    QCOMPARE(Bar(again, slider)->value(), opened);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewModifyDialogsTest::parameterFormBringsTheDialogsUpToDate()
{
    ViewApp app("single-arch.brg");
    CTolvanView& view = app.View();
    CTolvanDoc& doc = app.Doc();
    for (unsigned id : {MODIFY_ARCH, MODIFY_SAFETY_FACTORS})
        app.App().Frame().OnCommand(id);
    QDialog* arch = view.GetArchModifyDialog(0);
    QDialog* factors = view.GetSafetyFactorsModifyDialog();
    Press(arch, "mortarLossSlider", Qt::Key_PageUp);
    const double mortarLoss = doc.GetMortarLossIncrement(0);
    QVERIFY(mortarLoss != 0.0);
    Press(factors, "liveLoadSlider", Qt::Key_PageUp);
    // The live-load factor alone: the sliders stay where they are.
    SetFactor(app, LiveLoadFactor, "1.80");
    QCOMPARE(Box(factors, "liveLoadFactorEdit"), QString("1.80"));
    QCOMPARE(Bar(factors, "liveLoadSlider")->value(), 6000);
    QVERIFY(doc.GetLiveLoadMultiplier() > 1.0);
    // The material-strength factor: every multiplier starts again from 1.0, while the arch
    // dialog keeps its mortar loss.
    SetFactor(app, MaterialStrengthFactor, "1.30");
    QCOMPARE(Box(factors, "materialStrengthFactorEdit"), QString("1.30"));
    QCOMPARE(Bar(factors, "liveLoadSlider")->value(), 5000);
    QCOMPARE(doc.GetLiveLoadMultiplier(), 1.0);
    QCOMPARE(doc.GetModifiedFactors(), doc.GetCurrentFactors());
    QCOMPARE(doc.GetMortarLossIncrement(0), mortarLoss);
    QCOMPARE(Bar(arch, "mortarLossSlider")->value(), Box(arch, "mortarLossEdit").toInt());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// The view deletes its dialogs without their closing: nothing they do on the way reaches the
// document after it has gone.
void ViewModifyDialogsTest::theDialogsGoWithTheWindow()
{
    ViewApp app("single-arch.brg");
    CTolvanView& view = app.View();
    QList<QPointer<QDialog>> dialogs;
    for (unsigned id : {MODIFY_ARCH, ADJUST_THRUST, MODIFY_STRUCTURE, MODIFY_SAFETY_FACTORS})
        app.App().Frame().OnCommand(id);
    for (QDialog* dialog : view.findChildren<QDialog*>()) {
        dialogs << dialog;
        for (QScrollBar* bar : dialog->findChildren<QScrollBar*>()) {
            bar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar, Qt::Key_PageUp);
        }
    }
    QCOMPARE(dialogs.size(), 4);
    app.App().App().GetDocManager().GetFrames(app.Doc()).front()->close();
    FramesApp::Settle();
    QTRY_VERIFY(app.App().App().GetDocManager().GetDocuments().empty());
    for (const QPointer<QDialog>& dialog : dialogs)
        QVERIFY(dialog.isNull());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

TOLVAN_QTEST_MAIN(ViewModifyDialogsTest)
#include "ViewModifyDialogsTest.moc"
