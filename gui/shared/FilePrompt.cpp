// The file dialogs of the commands that read one existing file or write one new file.
#include "gui/shared/FilePrompt.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// A filter of name|patterns| pairs, patterns separated by ";", as the dialog's name filters
// "name (pattern pattern)"; "*.*" is every file.
QStringList NameFilters(const std::string& filter)
{
    // For "Text (*.txt)|*.txt;*.log|All (*.*)|*.*||", the loop gives "Text (*.txt *.log)" and "All
    // (*)", then stops at the empty name that the trailing bars leave.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // A final name without its patterns is dropped, since i + 1 must still be inside the list.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QString name = parts[i];
        const qsizetype bracket = name.lastIndexOf(QLatin1String(" ("));
        // The name's own bracketed list is cut off so that the label carries only the list built
        // from the patterns.
        if (bracket >= 0 && name.endsWith(QLatin1Char(')')))
            name.truncate(bracket);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        patterns.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

} // namespace

std::string PromptOpenFile(const DialogRunner& runDialog, QWidget* parent,
                           const std::string& filter)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(filter));
    // A cancelled dialog, or one that returns no file, gives the empty path.
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return dialog.selectedFiles().front().toStdString();
}

std::string PromptSaveFile(const DialogRunner& runDialog, QWidget* parent,
                           const std::string& caption, const std::string& proposedName,
                           const std::string& filter, const std::string& defaultSuffix)
{
    QFileDialog dialog(parent, QString::fromStdString(caption));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(filter));
    // The suffix is added when the typed name has none.
    dialog.setDefaultSuffix(QString::fromStdString(defaultSuffix));
    dialog.selectFile(QString::fromStdString(proposedName));
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    return dialog.selectedFiles().front().toStdString();
}
