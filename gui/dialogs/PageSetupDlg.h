// The page setup of a printer that writes a PDF file (no printer installed): paper size and
// orientation, which the next print uses. Qt's own page setup serves native printers only.
#pragma once

#include <QDialog>
#include <QPageSize>

class QComboBox;
class QPrinter;
class QRadioButton;

class CPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    // Shows the printer's paper size and orientation.
    explicit CPageSetupDlg(const QPrinter& printer, QWidget* parent = nullptr);

    // Gives the printer the chosen paper size and orientation.
    void ApplyTo(QPrinter& printer) const;

private:
    QWidget* MakePaperGroup(QPageSize::PageSizeId current);
    QWidget* MakeOrientationGroup(bool landscape);

    QComboBox* m_paperSize = nullptr;   // owned by the dialog
    QRadioButton* m_portrait = nullptr; // owned by the dialog
    QRadioButton* m_landscape = nullptr;
};
