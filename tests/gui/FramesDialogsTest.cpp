// The notes, segment-count and distribution-parameter dialogs: the values they accept and
// refuse, and their commands' effect on the document after OK and Cancel.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "gui/dialogs/CommentDlg.h"
#include "gui/dialogs/DistributionParamsDlg.h"
#include "gui/dialogs/SegmentNumberDlg.h"
#include "gui/frames/ActionTable.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"

// Each slot starts its own FramesApp, so message scripts and document changes do not carry over
// from one case to the next.
class FramesDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void segmentCounts_data();
    void segmentCounts();
    void distributionValues_data();
    void distributionValues();
    void notesFromTheActiveDocument();
    void notesOfTheDocumentPassedIn();
    void notesKeepTheirLineBreaks();
    void cancelChangesNothing();
    void segmentCommandRecomputes();
    void distributionCommandCopiesTheFourValuesBack();
    void distributionCommandMarksTheDocumentModified();
};

namespace {

// Counts the updates the document sends to its views.
class UpdateCounter : public IDocumentObserver {
public:
    // Registers with the document at once; the held reference means the counter must not outlive
    // the document.
    explicit UpdateCounter(CTolvanDoc& document) : m_document(document) { document.AddView(this); }
    // Unregisters in the destructor, pairing with the constructor's AddView.
    ~UpdateCounter() override { m_document.RemoveView(this); }
    ViewKind GetViewKind() const override { return ViewKind::Other; }
    // Counts every update whatever its sender and hint, so any notification at all shows up in the
    // total.
    void OnDocumentUpdate(IDocumentObserver*, int) override { ++updates; }
    int updates = 0;

private:
    CTolvanDoc& m_document;
};

// QObject::findChild returns null when no line edit has that name, and the tests use the result
// without checking.
QLineEdit* Edit(QDialog& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
}

} // namespace

// 20 and 200 are the accepted bounds. 41 lies in range but is odd; 19 is odd as well but gets the
// range message, so the range is checked before evenness; 202 is even yet out of range.
void FramesDialogsTest::segmentCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("20") << "20"
                        << "";
    QTest::newRow("200") << "200"
                         << "";
    QTest::newRow("41") << "41"
                        << "Invalid value 41. Enter an even number";
    QTest::newRow("19") << "19"
                        << "Please enter an integer between 20 and 200.";
    QTest::newRow("202") << "202"
                         << "Please enter an integer between 20 and 200.";
    QTest::newRow("text") << "ten"
                          << "Please enter an integer.";
}

void FramesDialogsTest::segmentCounts()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    FramesApp app;
    QVERIFY(app.Started());
    // The count is preset to 40, so a refused value can be seen leaving the dialog's count at 40.
    CSegmentNumberDlg dialog(app.App().GetServices().messages);
    dialog.SetSegmentCount(40);
    QCOMPARE(dialog.windowTitle(), QString("Arch segments"));
    QLineEdit* edit = Edit(dialog, "segmentsEdit");
    QCOMPARE(edit->text(), QString("40"));
    if (!message.isEmpty())
        app.Script().ExpectMessage(message);
    edit->setText(text);
    // accept() goes through the dialog's checks: a refused value shows the message, leaves the
    // result not Accepted, and selects the bad text for retyping.
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    QCOMPARE(dialog.GetSegmentCount(), message.isEmpty() ? text.toInt() : 40);
    if (!message.isEmpty())
        QCOMPARE(edit->selectedText(), text);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Zero is accepted for a constant and for a multiplier, while any negative value and any
// non-number are refused.
void FramesDialogsTest::distributionValues_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("constant 0") << int(TransverseConstant) << "0"
                                << "";
    QTest::newRow("multiplier 0") << int(LongitudinalMultiplier) << "0"
                                  << "";
    QTest::newRow("constant -1") << int(TransverseConstant) << "-1"
                                 << "Invalid value -1";
    QTest::newRow("multiplier -1") << int(TransverseMultiplier) << "-1"
                                   << "Invalid value -1";
    QTest::newRow("longitudinal -0.5") << int(LongitudinalConstant) << "-0.5"
                                       << "Invalid value -0.5";
    QTest::newRow("not a number") << int(LongitudinalMultiplier) << "x"
                                  << "Please enter a number.";
}

void FramesDialogsTest::distributionValues()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Indexed by the field enum, so this order must match the enum values: TransverseConstant
    // picks the first name.
    const char* const names[] = {"transverseConstantEdit", "transverseMultiplierEdit",
                                 "longitudinalConstantEdit", "longitudinalMultiplierEdit"};
    FramesApp app;
    QVERIFY(app.Started());
    CDistributionParamsDlg dialog(app.App().GetServices().messages);
    QCOMPARE(dialog.windowTitle(), QString("Distribution Parameters"));
    // With a fresh dialog the parameters read 1.0, 0.0, 1.0, 0.0.
    QCOMPARE(dialog.GetParameters(), CDistributionParameters(1.0, 0.0, 1.0, 0.0));
    // The constructor order is transverse multiplier, transverse constant, longitudinal
    // multiplier, longitudinal constant: 1600 shows in the transverse-constant edit and 1.1 in the
    // longitudinal-multiplier edit.
    const CDistributionParameters preset(1.2, 1600.0, 1.1, 350.0);
    dialog.SetParameters(preset);
    QCOMPARE(Edit(dialog, names[TransverseConstant])->text(), QString("1600"));
    QCOMPARE(Edit(dialog, names[LongitudinalMultiplier])->text(), QString("1.1"));
    if (!message.isEmpty())
        app.Script().ExpectMessage(message);
    Edit(dialog, names[field])->setText(text);
    dialog.accept();
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    // Only the TransverseConstant and LongitudinalMultiplier rows are accepted, so these two ifs
    // cover every accepted row; a refused row keeps the preset untouched.
    CDistributionParameters expected = preset;
    if (message.isEmpty() && field == TransverseConstant)
        expected.SetTransverseConstant(text.toDouble());
    if (message.isEmpty() && field == LongitudinalMultiplier)
        expected.SetLongitudinalMultiplier(text.toDouble());
    QCOMPARE(dialog.GetParameters(), expected);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesDialogsTest::notesFromTheActiveDocument()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CTolvanDoc* document = app.Document();
    document->SetNotes("Checked in spring.");
    // The handler rejects when the current notes are not shown, so a dialog opened with the wrong
    // text fails as notes left unchanged.
    app.Script().OnDialog("CCommentDlg", [](QDialog& dialog) {
        auto* edit = dialog.findChild<QPlainTextEdit*>("notesEdit");
        if (edit->toPlainText() != "Checked in spring.")
            return int(QDialog::Rejected);
        edit->setPlainText("Checked in spring.\nRing sound.");
        dialog.accept();
        return dialog.result();
    });
    app.Frame().OnCommand(CommandIds::NOTES);
    QCOMPARE(app.Script().Count("CCommentDlg"), 1);
    QCOMPARE(QString::fromStdString(document->GetNotes()),
             QString("Checked in spring.\nRing sound."));
    QVERIFY(document->IsModified());
    // The " *" suffix on the title is the visible sign that the document is modified.
    QVERIFY(QString::fromStdString(document->GetTitle()).endsWith(" *"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The dialog shows the notes of the document it is given, whichever window is active.
void FramesDialogsTest::notesOfTheDocumentPassedIn()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    app.Document()->SetNotes("Notes of the open bridge.");
    // A document the application does not hold, to show the command reads its notes from its
    // argument and not from the active window.
    CTolvanDoc other;
    other.SetNotes("Notes of the other bridge.");
    QString shown;
    app.Script().OnDialog("CCommentDlg", [&shown](QDialog& dialog) {
        shown = dialog.findChild<QPlainTextEdit*>("notesEdit")->toPlainText();
        return int(QDialog::Rejected);
    });
    // Rejecting makes the command report that nothing was changed.
    QVERIFY(!RunNotesCommand(other, app.Script().Runner(), nullptr));
    QCOMPARE(shown, QString("Notes of the other bridge."));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Notes stored with CR LF line breaks: OK with nothing typed changes nothing; a line typed
// after them is joined with the same line break.
void FramesDialogsTest::notesKeepTheirLineBreaks()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CTolvanDoc* document = app.Document();
    QTemporaryDir folder;
    document->SetNotes("Ring sound.\r\nFill dry.");
    // Saving clears the modified flag, so a later IsModified can only come from the notes command.
    QVERIFY(document->DoSave(folder.filePath("notes.brg").toStdString(), true));
    QVERIFY(!document->IsModified());
    const auto clickOk = [](QDialog& dialog) {
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    OnModal(app.Script(), "CCommentDlg", clickOk);
    app.Frame().OnCommand(CommandIds::NOTES);
    // OK with nothing typed must keep the CR LF text byte for byte and leave the document
    // unmodified, although the editor shows it as plain lines.
    QCOMPARE(document->GetNotes(), std::string("Ring sound.\r\nFill dry."));
    QVERIFY(!document->IsModified());
    OnModal(app.Script(), "CCommentDlg", [&clickOk](QDialog& dialog) {
        auto* edit = dialog.findChild<QPlainTextEdit*>("notesEdit");
        QTest::mouseClick(edit->viewport(), Qt::LeftButton);
        // Ctrl+End moves to the end of the whole text, so the new line follows "Fill dry.".
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "Spans true.");
        clickOk(dialog);
    });
    app.Frame().OnCommand(CommandIds::NOTES);
    // Two runs confirm that both commands really opened the dialog.
    QCOMPARE(app.Script().Count("CCommentDlg"), 2);
    QCOMPARE(document->GetNotes(), std::string("Ring sound.\r\nFill dry.\r\nSpans true."));
    QVERIFY(document->IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesDialogsTest::cancelChangesNothing()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CTolvanDoc* document = app.Document();
    const std::string notes = document->GetNotes();
    const int segments = document->GetCurrentStructure().GetSegmentCount();
    const CDistributionParameters parameters =
        document->GetCurrentStructure().GetDistributionParameters();
    UpdateCounter counter(*document);
    // Every handler types "22", which is even and inside 20..200 and so a count that would be
    // applied, and changes the notes too, so only the rejection keeps the document unchanged.
    for (const char* name : {"CCommentDlg", "CSegmentNumberDlg", "CDistributionParamsDlg"})
        app.Script().OnDialog(name, [](QDialog& dialog) {
            for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                edit->setText("22");
            if (auto* notesEdit = dialog.findChild<QPlainTextEdit*>())
                notesEdit->setPlainText("changed");
            return int(QDialog::Rejected);
        });
    QVERIFY(!RunNotesCommand(*document, app.Script().Runner(), nullptr));
    QVERIFY(!RunSegmentCountCommand(*document, app.Script().Runner(), nullptr));
    QVERIFY(!RunDistributionParametersCommand(*document, app.Script().Runner(), nullptr));
    QCOMPARE(document->GetNotes(), notes);
    QCOMPARE(document->GetCurrentStructure().GetSegmentCount(), segments);
    QCOMPARE(document->GetCurrentStructure().GetDistributionParameters(), parameters);
    // No update reached the views and the modified flag stayed clear: a rejected dialog changes
    // neither data nor display.
    QCOMPARE(counter.updates, 0);
    QVERIFY(!document->IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesDialogsTest::segmentCommandRecomputes()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CTolvanDoc* document = app.Document();
    UpdateCounter counter(*document);
    app.Script().OnDialog("CSegmentNumberDlg", [](QDialog& dialog) {
        Edit(dialog, "segmentsEdit")->setText("60");
        dialog.accept();
        return dialog.result();
    });
    app.Frame().OnCommand(CommandIds::SEGMENT_COUNT);
    QCOMPARE(document->GetCurrentStructure().GetSegmentCount(), 60);
    // The count reaches both the current structure and arch 0 of the modified structure, and the
    // views are told of the change.
    QCOMPARE(document->GetModifiedStructure().GetArch(0)->GetSegmentCount(), 60);
    QVERIFY(counter.updates > 0);
    QVERIFY(document->IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesDialogsTest::distributionCommandCopiesTheFourValuesBack()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CTolvanDoc* document = app.Document();
    document->SetDistributionModeFromList(3); // Custom
    app.Script().OnDialog("CDistributionParamsDlg", [](QDialog& dialog) {
        Edit(dialog, "transverseConstantEdit")->setText("0");
        Edit(dialog, "transverseMultiplierEdit")->setText("1.5");
        Edit(dialog, "longitudinalConstantEdit")->setText("250");
        Edit(dialog, "longitudinalMultiplierEdit")->setText("0.8");
        dialog.accept();
        return dialog.result();
    });
    // The command is only checked after the mode is set, since it must be enabled to reach the
    // dialog.
    QVERIFY(app.Frame().UpdateCommand(CommandIds::DISTRIBUTION_PARAMETERS).enabled);
    app.Frame().OnCommand(CommandIds::DISTRIBUTION_PARAMETERS);
    // The edits map to CDistributionParameters(transverse multiplier, transverse constant,
    // longitudinal multiplier, longitudinal constant): "1.5", "0", "0.8", "250" give (1.5, 0.0,
    // 0.8, 250.0) in both structures.
    QCOMPARE(document->GetCurrentStructure().GetDistributionParameters(),
             CDistributionParameters(1.5, 0.0, 0.8, 250.0));
    QCOMPARE(document->GetModifiedStructure().GetDistributionParameters(),
             CDistributionParameters(1.5, 0.0, 0.8, 250.0));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Closing a document whose only change is its distribution parameters asks to save them.
void FramesDialogsTest::distributionCommandMarksTheDocumentModified()
{
    FramesApp app("measured-arch.brg"); // the Custom mode
    QVERIFY(app.Started());
    FramesApp::Settle();
    CTolvanDoc* document = app.Document();
    QVERIFY(!document->IsModified());
    app.Script().OnDialog("CDistributionParamsDlg", [](QDialog& dialog) {
        Edit(dialog, "longitudinalConstantEdit")->setText("400");
        dialog.accept();
        return dialog.result();
    });
    app.Frame().OnCommand(CommandIds::DISTRIBUTION_PARAMETERS);
    QCOMPARE(document->GetCurrentStructure().GetDistributionParameters().GetLongitudinalConstant(),
             400.0);
    QVERIFY(document->IsModified());
    QCOMPARE(app.App().GetActiveFrame()->windowTitle(), QString("measured-arch.brg *"));
    // Cancel at the save prompt keeps the window open; No then closes it without saving.
    app.Script().ExpectMessage("Save changes to measured-arch.brg?", QMessageBox::Cancel);
    app.Frame().OnCommand(CommandIds::FILE_CLOSE);
    QCOMPARE(app.Frame().GetMdiArea()->subWindowList().size(), 1);
    app.Script().ExpectMessage("Save changes to measured-arch.brg?", QMessageBox::No);
    app.Frame().OnCommand(CommandIds::FILE_CLOSE);
    // The window's removal happens through pending events, so Settle runs them before the windows
    // are counted.
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMdiArea()->subWindowList().size(), 0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesDialogsTest)
#include "FramesDialogsTest.moc"
