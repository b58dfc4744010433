// The four modification dialogs offscreen: their sliders moved with the keyboard, the boxes
// and labels they show, what they write into the document, and closing that takes it back.
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "assessment/Factors.h"
#include "gui/dialogs/ArchModifyDlg.h"
#include "gui/dialogs/SafetyFactorsModifyDlg.h"
#include "gui/dialogs/StructureModifyDlg.h"
#include "gui/dialogs/ThrustModifyDlg.h"
#include "model/Arch.h"
#include "model/Road.h"
#include "support/ModifyBridges.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"

using namespace modify_test;
using widget_test::Bar;
using widget_test::Box;
using widget_test::Press;

// Every test builds its own FramesApp and SavedDocument and ends by checking the app for problems,
// so message boxes and document state never leak between tests.
class DialogsModifyTest : public QObject {
    Q_OBJECT

private slots:
    void archShowsTheRingCase();
    void archSlidersFollowEachOther();
    void backingSliderRaisesBothSides_data();
    void backingSliderRaisesBothSides();
    void backingSliderWithoutBackings();
    void quarterRiseSliderOfOtherShapesHasOnePosition();
    void enterDoesNothing();
    void closingRevertsEveryDialog_data();
    void closingRevertsEveryDialog();
    void safetyFactorsStepOnTheLogScale();
    void safetyFactorsResetOnAMaterialStrengthChange();
    void refreshWritesNothingWhenNothingChanged();
    void availableWidthStopsAtTheWidestLoad();
    void closingTheThrustDialogEndsTheAdjustment();
    void failedThrustOpensDisabled();
    void screenshots();
};

namespace {

// The bridge assessed and saved, so that it starts unmodified.
class SavedDocument {
public:
    // m_dir already exists when the body runs, because members are constructed before it; saving
    // after staging leaves the document unmodified, and saved records whether the write succeeded.
    explicit SavedDocument(const CStructure& bridge)
    {
        StageBridge(doc, bridge);
        saved = doc.DoSave(m_dir.filePath("modify.brg").toStdString(), true);
    }

    // The current factors as the parameter form sets them.
    void SetFactors(double liveLoad, double materialStrength)
    {
        // Starts from a copy of the whole current set, so only the two given factors change and
        // every other field keeps its value.
        FactorSet factors = doc.GetCurrentFactors().GetCurrent();
        factors.liveLoad = liveLoad;
        factors.materialStrength = materialStrength;
        doc.SetCurrentFactors(factors);
    }

    // The modified structure equals the current one and nothing asks to be saved.
    bool Neutral() const
    {
        // All three conditions must hold: equal structures, no modified flag, and no " *" at the
        // end of the title; a title ending in " *" makes the result false even when the structures
        // match.
        return doc.GetModifiedStructure() == doc.GetCurrentStructure() && !doc.IsModified() &&
               !QString::fromStdString(doc.GetTitle()).endsWith(" *");
    }

    // Arch 0 of the modified structure, which is the span that the dialogs built with index 0
    // change.
    const CArch& ModifiedArch() const { return *doc.GetModifiedStructure().GetArch(0); }

    CTolvanDoc doc;
    bool saved = false;

private:
    QTemporaryDir m_dir;
};

// A dialog shown as the view shows it; one still open at the end is deleted.
template <class Dialog>
class Shown {
public:
    // QVERIFY inside the constructor records the failure and returns early, leaving the dialog
    // shown but not known to be exposed.
    explicit Shown(Dialog* dialog) : m_dialog(dialog)
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }
    // m_dialog becomes null once the dialog destroys itself, and deleting a null pointer does
    // nothing, so a dialog that is already gone is not deleted a second time.
    ~Shown() { delete m_dialog.data(); }

    Dialog* operator->() const { return m_dialog.data(); }
    Dialog& operator*() const { return *m_dialog; }
    // Whether the window has gone (it deletes itself once closed).
    bool Gone() const
    {
        // Deferred deletions normally run only in the event loop; sending the posted
        // DeferredDelete events here deletes a closed dialog now, so the guarded pointer is
        // already null when it is tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_dialog.isNull();
    }

private:
    // QPointer clears itself when the dialog is destroyed, which is what Gone and the destructor
    // rely on.
    QPointer<Dialog> m_dialog;
};

QString Label(QWidget& dialog, const QString& name)
{
    const auto* label = dialog.findChild<QLabel*>(name);
    // A missing label yields a text that names it, so a QCOMPARE failure shows which label was not
    // found instead of dereferencing null.
    return label ? label->text() : QStringLiteral("(no label %1)").arg(name);
}

// The texts at both ends of a slider.
QString Ends(QWidget& dialog, const char* slider)
{
    const QString name = QString::fromLatin1(slider);
    // For "mortarLossSlider" this reads the labels "mortarLossSliderMin" and "mortarLossSliderMax"
    // and gives, for example, "0..399".
    return Label(dialog, name + "Min") + ".." + Label(dialog, name + "Max");
}

QString Range(QScrollBar* bar)
{
    // Gives the scroll bar's own limits, for comparison with the end labels Ends reads.
    return bar ? QStringLiteral("%1..%2").arg(bar->minimum()).arg(bar->maximum())
               : QStringLiteral("(no bar)");
}

// In these tests only this shape gives the quarter-rise slider more than one position; starting
// from 1700, its range is 1584..1999.
ArchDescription ThreeCentred()
{
    ArchDescription described = RingCase();
    described.shape = ArchShape::ThreeCentred;
    described.quarterRise = 1700;
    return described;
}

} // namespace

// The numbers fit together: ring 380 is crown 400 minus mortar loss 20; the ring slider's minimum
// 21 is one above the mortar loss; the springing ends 121..700 and springing 500 are the ring
// slider's range and the crown, each plus 100.
void DialogsModifyTest::archShowsTheRingCase()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    QVERIFY(d.saved);
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    QCOMPARE(dialog->windowTitle(), QString("Arch modification for Weir bridge, span 1"));
    QCOMPARE(Range(Bar(*dialog, "mortarLossSlider")), QString("0..399"));
    QCOMPARE(Ends(*dialog, "mortarLossSlider"), QString("0..399"));
    QCOMPARE(Box(*dialog, "mortarLossEdit"), QString("20"));
    QCOMPARE(Label(*dialog, "ringLabel"), QString("Min. ring thickness [mm]:"));
    QCOMPARE(Box(*dialog, "ringEdit"), QString("380"));
    QCOMPARE(Range(Bar(*dialog, "ringThicknessSlider")), QString("21..600"));
    QCOMPARE(Ends(*dialog, "ringThicknessSlider"), QString("21..600"));
    QCOMPARE(Label(*dialog, "springingMin"), QString("121"));
    QCOMPARE(Label(*dialog, "springingMax"), QString("700"));
    QCOMPARE(Bar(*dialog, "ringThicknessSlider")->value(), 400);
    QCOMPARE(Box(*dialog, "crownEdit"), QString("400"));
    QCOMPARE(Box(*dialog, "springingEdit"), QString("500"));
    QVERIFY(d.Neutral());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// One step right moves the mortar loss from 20 to 21, which makes the ring 400 − 21 = 379 and
// raises the ring slider's minimum to 22; at the end position of 399 the ring is 400 − 399 = 1.
void DialogsModifyTest::archSlidersFollowEachOther()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    Press(*dialog, "mortarLossSlider", Qt::Key_Right);
    QCOMPARE(Box(*dialog, "mortarLossEdit"), QString("21"));
    QCOMPARE(Box(*dialog, "ringEdit"), QString("379"));
    QCOMPARE(d.ModifiedArch().GetMortarLoss(), 21.0);
    QCOMPARE(Range(Bar(*dialog, "ringThicknessSlider")), QString("22..600"));
    Press(*dialog, "mortarLossSlider", Qt::Key_End);
    QCOMPARE(Bar(*dialog, "mortarLossSlider")->value(), 399);
    QCOMPARE(Box(*dialog, "ringEdit"), QString("1"));
    // The ring cannot be thinner than the mortar loss allows; a thicker one lets it go on.
    Press(*dialog, "ringThicknessSlider", Qt::Key_Home);
    // Home on the ring slider cannot go below mortar loss + 1 = 400, so the crown stays at 400.
    QCOMPARE(Box(*dialog, "crownEdit"), QString("400"));
    Press(*dialog, "ringThicknessSlider", Qt::Key_PageUp);
    // One page up adds 20: crown 420, springing 520, and the mortar loss maximum follows to 419.
    QCOMPARE(Box(*dialog, "crownEdit"), QString("420"));
    QCOMPARE(Box(*dialog, "springingEdit"), QString("520"));
    QCOMPARE(d.ModifiedArch().GetSpringingThickness(), 520.0);
    QCOMPARE(Range(Bar(*dialog, "mortarLossSlider")), QString("0..419"));
    QCOMPARE(Label(*dialog, "mortarLossSliderMax"), QString("419"));
    // The moves changed only the modified structure, so the document still does not ask to be
    // saved.
    QVERIFY(!d.doc.IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::backingSliderRaisesBothSides_data()
{
    QTest::addColumn<double>("leftHeight");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // The slider starts at the left backing's height; in both rows the right side ends at 1100.
    QTest::newRow("both follow") << 800.0 << "900"
                                 << "1100";
    // Above the extrados the flat top's limit is its own height.
    QTest::newRow("left at its limit") << 2700.0 << "2700"
                                       << "1100";
}

void DialogsModifyTest::backingSliderRaisesBothSides()
{
    QFETCH(double, leftHeight);
    QFETCH(QString, left);
    QFETCH(QString, right);
    FramesApp app;
    ArchDescription described = RingCase();
    described.leftHeight = leftHeight;
    SavedDocument d(ArchBridge(described));
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    const int start = Bar(*dialog, "backingHeightSlider")->value();
    QCOMPARE(start, static_cast<int>(leftHeight));
    // One hundred single-step presses, so the slider ends exactly 100 above where it started.
    Press(*dialog, "backingHeightSlider", Qt::Key_Right, 100);
    QCOMPARE(Bar(*dialog, "backingHeightSlider")->value(), start + 100);
    QCOMPARE(Box(*dialog, "leftBackingEdit"), left);
    QCOMPARE(Box(*dialog, "rightBackingEdit"), right);
    QCOMPARE(QString::number(d.ModifiedArch().GetBacking(0)->GetHeight()), left);
    QCOMPARE(QString::number(d.ModifiedArch().GetBacking(1)->GetHeight()), right);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::backingSliderWithoutBackings()
{
    FramesApp app;
    ArchDescription described = RingCase();
    // With no backing on either side, the ends show "---" and the keys below change nothing: both
    // heights stay 0 and the document stays neutral.
    described.leftType = described.rightType = BackingType::None;
    described.leftHeight = described.rightHeight = 0;
    SavedDocument d(ArchBridge(described));
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    QCOMPARE(Ends(*dialog, "backingHeightSlider"), QString("---..---"));
    Press(*dialog, "backingHeightSlider", Qt::Key_PageUp);
    Press(*dialog, "backingHeightSlider", Qt::Key_End);
    QCOMPARE(Box(*dialog, "leftBackingEdit"), QString("---"));
    QCOMPARE(Box(*dialog, "rightBackingEdit"), QString("---"));
    QCOMPARE(d.ModifiedArch().GetBacking(0)->GetHeight(), 0.0);
    QCOMPARE(d.ModifiedArch().GetBacking(1)->GetHeight(), 0.0);
    QVERIFY(d.Neutral());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::quarterRiseSliderOfOtherShapesHasOnePosition()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    QScrollBar* bar = Bar(*dialog, "quarterRiseSlider");
    // For the default ring case the slider has a single position, so neither key below changes the
    // shown value or writes an increment.
    QCOMPARE(bar->minimum(), bar->maximum());
    const QString shown = Box(*dialog, "quarterRiseEdit");
    Press(*dialog, "quarterRiseSlider", Qt::Key_Right);
    Press(*dialog, "quarterRiseSlider", Qt::Key_PageUp);
    QCOMPARE(Box(*dialog, "quarterRiseEdit"), shown);
    QCOMPARE(d.doc.GetQuarterRiseIncrement(0), 0.0);
    QVERIFY(d.Neutral());
    // A second document with the three-centred shape, open alongside the first; one step right
    // takes the quarter rise from 1700 to 1701.
    SavedDocument shaped(ArchBridge(ThreeCentred()));
    Shown threeCentred(new CArchModifyDlg(shaped.doc, 0));
    QCOMPARE(Range(Bar(*threeCentred, "quarterRiseSlider")), QString("1584..1999"));
    Press(*threeCentred, "quarterRiseSlider", Qt::Key_Right);
    QCOMPARE(Box(*threeCentred, "quarterRiseEdit"), QString("1701"));
    QCOMPARE(shaped.ModifiedArch().GetQuarterRise(), 1701.0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::enterDoesNothing()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    Press(*dialog, "mortarLossSlider", Qt::Key_PageUp);
    const double mortarLoss = d.ModifiedArch().GetMortarLoss();
    Press(*dialog, "mortarLossSlider", Qt::Key_Return);
    // &*dialog turns the guard into a plain widget pointer for keyClick; neither Return on the
    // slider nor Enter on the dialog may close it or change the mortar loss.
    QTest::keyClick(&*dialog, Qt::Key_Enter);
    QVERIFY(!dialog.Gone());
    QVERIFY(dialog->isVisible());
    QCOMPARE(d.ModifiedArch().GetMortarLoss(), mortarLoss);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::closingRevertsEveryDialog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("escape"); // else the window's close box
    // Eight rows: each of the four dialogs closed once by Esc and once by its close box.
    for (const char* kind : {"arch", "structure", "safety", "thrust"}) {
        QTest::addRow("%s, Esc", kind) << kind << true;
        QTest::addRow("%s, close box", kind) << kind << false;
    }
}

// After any moves and a close the modified structure equals the current one again.
void DialogsModifyTest::closingRevertsEveryDialog()
{
    QFETCH(QString, kind);
    QFETCH(bool, escape);
    FramesApp app;
    SavedDocument d(ArchBridge(ThreeCentred()));
    QDialog* window = nullptr;
    if (kind == "arch")
        window = new CArchModifyDlg(d.doc, 0);
    else if (kind == "structure")
        window = new CStructureModifyDlg(d.doc);
    else if (kind == "safety")
        window = new CSafetyFactorsModifyDlg(d.doc);
    else
        window = new CThrustModifyDlg(d.doc, 0);
    Shown dialog(window);
    const QList<QScrollBar*> bars = dialog->findChildren<QScrollBar*>();
    QVERIFY(!bars.isEmpty());
    // Each bar gets focus before every key, so the key goes to that bar and not to whichever
    // widget had focus last.
    for (QScrollBar* bar : bars) {
        for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_End, Qt::Key_Left}) {
            bar->setFocus(Qt::TabFocusReason);
            QTest::keyClick(bar, key);
        }
    }
    // Any one of the three differences counts, so the same check serves the dialogs that change
    // the structure, the factors or the thrust adjustment.
    const bool moved = !(d.doc.GetModifiedStructure() == d.doc.GetCurrentStructure()) ||
                       d.doc.GetModifiedFactors() != d.doc.GetCurrentFactors() ||
                       d.ModifiedArch().GetThrustAdjustment().active != 0;
    QVERIFY(moved);
    // Esc is sent to a bar inside the dialog, which is how a user pressing Esc while moving a
    // slider closes it.
    if (escape)
        QTest::keyClick(bars.front(), Qt::Key_Escape);
    else
        dialog->close();
    // The dialog must have deleted itself, and the structure, the factors and the thrust
    // adjustment must all be back to their starting state.
    QVERIFY(dialog.Gone());
    QVERIFY(d.Neutral());
    QCOMPARE(d.doc.GetModifiedFactors(), d.doc.GetCurrentFactors());
    QCOMPARE(d.ModifiedArch().GetThrustAdjustment(), ThrustAdjustment{});
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::safetyFactorsStepOnTheLogScale()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    Shown dialog(new CSafetyFactorsModifyDlg(d.doc));
    QCOMPARE(dialog->windowTitle(), QString("Safety factors modification for Weir bridge"));
    // The values fit 4^((value − 5000) / 5000): 0.25 at 0, 1.00 at 5000, and for 5100 4^0.02 ≈
    // 1.028, shown as 1.03; the product 1.028 × 1.90 ≈ 1.95.
    QCOMPARE(Bar(*dialog, "liveLoadSlider")->value(), 5000);
    QCOMPARE(Ends(*dialog, "liveLoadSlider"), QString("0.25..4.00"));
    QCOMPARE(Box(*dialog, "liveLoadMultiplierEdit"), QString("1.00"));
    Press(*dialog, "liveLoadSlider", Qt::Key_Right);
    QCOMPARE(Bar(*dialog, "liveLoadSlider")->value(), 5100);
    QVERIFY(qAbs(d.doc.GetLiveLoadMultiplier() - 1.028) < 5e-4);
    QCOMPARE(Box(*dialog, "liveLoadMultiplierEdit"), QString("1.03"));
    QCOMPARE(Box(*dialog, "liveLoadFactorEdit"), QString("1.90"));
    QCOMPARE(Box(*dialog, "liveLoadProductEdit"), QString("1.95"));
    // The single dead-load slider sets three multiplier boxes, and the modified surfacing factor
    // is the dead-load multiplier times the current surfacing factor.
    Press(*dialog, "deadLoadSlider", Qt::Key_Home);
    for (const char* row : {"deadLoad", "superimposedDeadLoad", "surfacing"})
        QCOMPARE(Box(*dialog, (QByteArray(row) + "MultiplierEdit").constData()), QString("0.25"));
    QCOMPARE(d.doc.GetDeadLoadMultiplier(), CSafetyFactorsModifyDlgLogic::MultiplierAt(0));
    QCOMPARE(d.doc.GetModifiedFactors().GetSurfacing(),
             d.doc.GetDeadLoadMultiplier() * d.doc.GetCurrentFactors().GetSurfacing());
    Press(*dialog, "materialStrengthSlider", Qt::Key_End);
    QCOMPARE(Box(*dialog, "materialStrengthMultiplierEdit"), QString("4.00"));
    QVERIFY(!d.doc.IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::safetyFactorsResetOnAMaterialStrengthChange()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    Shown dialog(new CSafetyFactorsModifyDlg(d.doc));
    // One page up moves each slider from 5000 to 6000.
    for (const char* slider : {"deadLoadSlider", "liveLoadSlider", "materialStrengthSlider"})
        Press(*dialog, slider, Qt::Key_PageUp);
    // The live-load factor changes in the parameter form: the sliders stay.
    d.SetFactors(2.0, 1.0);
    // The refresh runs after the live-load factor changes; the sliders keep 6000 and only the
    // factor box follows.
    dialog->RefreshFromDocument();
    for (const char* slider : {"deadLoadSlider", "liveLoadSlider", "materialStrengthSlider"})
        QCOMPARE(Bar(*dialog, slider)->value(), 6000);
    QCOMPARE(Box(*dialog, "liveLoadFactorEdit"), QString("2.00"));
    // The material-strength factor changes: all three start again.
    d.SetFactors(2.0, 1.2);
    // Changing the material-strength factor puts all three sliders back at 5000, so the modified
    // factors equal the current ones again.
    dialog->RefreshFromDocument();
    for (const char* slider : {"deadLoadSlider", "liveLoadSlider", "materialStrengthSlider"})
        QCOMPARE(Bar(*dialog, slider)->value(), 5000);
    QCOMPARE(Box(*dialog, "liveLoadMultiplierEdit"), QString("1.00"));
    QCOMPARE(d.doc.GetModifiedFactors(), d.doc.GetCurrentFactors());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// A refresh sets the sliders without reporting scrolls: no increment is written.
void DialogsModifyTest::refreshWritesNothingWhenNothingChanged()
{
    FramesApp app;
    SavedDocument d(ArchBridge(ThreeCentred()));
    Shown dialog(new CArchModifyDlg(d.doc, 0));
    Press(*dialog, "mortarLossSlider", Qt::Key_PageUp);
    Press(*dialog, "backingHeightSlider", Qt::Key_Right, 3);
    Press(*dialog, "quarterRiseSlider", Qt::Key_Left);
    // Taken after the three moves, so the refresh below must leave these values exactly as the
    // moves left them.
    const CStructure before = d.doc.GetModifiedStructure();
    const double mortarLoss = d.doc.GetMortarLossIncrement(0);
    const double leftHeight = d.doc.GetBackingHeightIncrement(0);
    dialog->RefreshFromDocument();
    QCOMPARE(d.doc.GetMortarLossIncrement(0), mortarLoss);
    QCOMPARE(d.doc.GetBackingHeightIncrement(0), leftHeight);
    QVERIFY(d.doc.GetModifiedStructure() == before);
    // The box still shows the value from the Left step, 1700 − 1 = 1699, after the refresh.
    QCOMPARE(Box(*dialog, "quarterRiseEdit"), QString("1699"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::availableWidthStopsAtTheWidestLoad()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    // A load 3500 wide placed on the bridge sets the lower end of the available-width slider.
    d.doc.AddActiveLoad(WideVehicle(3500));
    d.doc.PlaceActiveLoad(0, 4000);
    Shown dialog(new CStructureModifyDlg(d.doc));
    QCOMPARE(dialog->windowTitle(), QString("Modification for Weir bridge"));
    QCOMPARE(Ends(*dialog, "availableWidthSlider"), QString("3500..14600"));
    QCOMPARE(Ends(*dialog, "overlayDepthSlider"), QString("0..300"));
    // Home, Left and Page Down all try to go below the widest load and stop at 3500, which is also
    // what the modified structure receives.
    Press(*dialog, "availableWidthSlider", Qt::Key_Home);
    Press(*dialog, "availableWidthSlider", Qt::Key_Left);
    Press(*dialog, "availableWidthSlider", Qt::Key_PageDown);
    QCOMPARE(Box(*dialog, "availableWidthEdit"), QString("3500"));
    QCOMPARE(d.doc.GetModifiedStructure().GetAvailableWidth(), 3500);
    Press(*dialog, "overlayDepthSlider", Qt::Key_PageUp);
    QCOMPARE(Box(*dialog, "overlayDepthEdit"), QString("130"));
    QCOMPARE(d.doc.GetModifiedStructure().GetRoad()->GetOverlayDepth(), 130.0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::closingTheThrustDialogEndsTheAdjustment()
{
    FramesApp app;
    SavedDocument d(ArchBridge());
    d.doc.AddActiveLoad(WideVehicle(0));
    Shown dialog(new CThrustModifyDlg(d.doc, 0));
    QCOMPARE(dialog->windowTitle(), QString("Thrust modification for Weir bridge: Span 1"));
    // Opening the dialog with an active load turns the adjustment on; the horizontal slider starts
    // at 50, shown as 0.00.
    QCOMPARE(Bar(*dialog, "hSlider")->value(), 50);
    QCOMPARE(Bar(*dialog, "vSlider")->value(), 200);
    QCOMPARE(Box(*dialog, "hEdit"), QString("0.00"));
    QCOMPARE(Ends(*dialog, "positionSlider"), QString("0%..100%"));
    QCOMPARE(d.ModifiedArch().GetThrustAdjustment().active, 1);
    // One page up moves the slider from 50 to 60, which the document stores as a horizontal factor
    // of 0.2.
    Press(*dialog, "hSlider", Qt::Key_PageUp);
    QCOMPARE(Bar(*dialog, "hSlider")->value(), 60);
    QCOMPARE(d.ModifiedArch().GetThrustAdjustment().hFactor, 0.2);
    Press(*dialog, "positionSlider", Qt::Key_Home);
    QCOMPARE(Box(*dialog, "positionEdit"), QString("0.00"));
    QCOMPARE(d.ModifiedArch().GetThrustAdjustment().position, 0.0);
    // Moving the load while the adjustment is on makes the envelope's upper extremes differ from
    // the final line's upper limits; closing must make them equal again.
    d.doc.PlaceActiveLoad(0, 2000);
    d.doc.PlaceActiveLoad(0, 6000);
    const CArch& arch = d.ModifiedArch();
    QVERIFY(arch.GetEnvelope().GetUpperExtremes() != arch.GetFinal().line.GetUpperLimits());
    // Closing clears the adjustment in both the modified and the current structure, and the
    // document is neutral again.
    dialog->close();
    QVERIFY(dialog.Gone());
    QCOMPARE(d.ModifiedArch().GetThrustAdjustment(), ThrustAdjustment{});
    QCOMPARE(d.doc.GetCurrentStructure().GetArch(0)->GetThrustAdjustment(), ThrustAdjustment{});
    QCOMPARE(d.ModifiedArch().GetEnvelope().GetUpperExtremes(),
             d.ModifiedArch().GetFinal().line.GetUpperLimits());
    QVERIFY(d.Neutral());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Without a road the bridge is not assessed and the span has no crown force to scale by.
void DialogsModifyTest::failedThrustOpensDisabled()
{
    FramesApp app;
    SavedDocument d(ArchBridge(RingCase(), false));
    // The expectation is set before construction because the message appears while the dialog is
    // being built.
    app.Script().ExpectMessage(CThrustModifyDlgLogic::NOT_ADJUSTABLE);
    Shown dialog(new CThrustModifyDlg(d.doc, 0));
    // All three sliders are disabled and the box shows "---", with no adjustment written; Esc
    // still closes and deletes the dialog.
    for (const char* slider : {"hSlider", "vSlider", "positionSlider"})
        QVERIFY(!Bar(*dialog, slider)->isEnabled());
    QCOMPARE(Box(*dialog, "hEdit"), QString("---"));
    QCOMPARE(d.ModifiedArch().GetThrustAdjustment(), ThrustAdjustment{});
    QTest::keyClick(&*dialog, Qt::Key_Escape);
    QVERIFY(dialog.Gone());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void DialogsModifyTest::screenshots()
{
    FramesApp app;
    SavedDocument d(ArchBridge(ThreeCentred()));
    // All four dialogs stay open together on the same document; each image must be non-empty and
    // wider than 200 pixels before it is saved.
    QVERIFY(QDir().mkpath(ScreenshotFolder()));
    Shown arch(new CArchModifyDlg(d.doc, 0));
    Shown structure(new CStructureModifyDlg(d.doc));
    Shown safety(new CSafetyFactorsModifyDlg(d.doc));
    Shown thrust(new CThrustModifyDlg(d.doc, 0));
    Press(*safety, "liveLoadSlider", Qt::Key_PageUp);
    Press(*thrust, "hSlider", Qt::Key_PageUp);
    const struct {
        QWidget* dialog;
        const char* file;
    } shots[] = {{&*arch, "modify-arch.png"},
                 {&*structure, "modify-structure.png"},
                 {&*safety, "modify-safety-factors.png"},
                 {&*thrust, "modify-thrust.png"}};
    for (const auto& shot : shots) {
        const QImage image = shot.dialog->grab().toImage();
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 200);
        QVERIFY(image.save(ScreenshotFolder() + "/" + shot.file));
    }
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(DialogsModifyTest)
#include "DialogsModifyTest.moc"
