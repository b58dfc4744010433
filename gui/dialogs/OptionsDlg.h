// The options dialog: the user load-case folder, typed or chosen with the folder browser.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    // Asks for a folder, owned by the given window; an empty text when none was chosen.
    using FolderBrowser = std::function<QString(QWidget* owner)>;

    explicit COptionsDlg(const std::string& userLoadDirectory, QWidget* parent = nullptr);

    // The folder as edited.
    std::string GetUserLoadDirectory() const;
    void SetFolderBrowser(FolderBrowser browser) { m_browser = std::move(browser); }

    // "Browse...": a chosen folder replaces the edit's text.
    void OnBrowse();

private:
    QLineEdit* m_folder; // owned by the dialog
    FolderBrowser m_browser;
};
