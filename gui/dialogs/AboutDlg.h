// The About box: version, build, legal notice, a welcome text and the link to the welcome page.
#pragma once

#include <QDialog>
#include <string>

#include "gui/shared/ProgramServices.h"

class CHyperlinkStatic;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(const ProgramServices& program, QWidget* parent = nullptr);

    // The address the link opens.
    const std::string& GetLinkAddress() const { return m_linkAddress; }
    const QString& GetWelcomeText() const { return m_welcomeText; }

private:
    QWidget* MakeVersionLines(const ProgramServices& program);
    QWidget* MakeWelcome(const std::string& welcomePage, const ProgramServices& program);

    CHyperlinkStatic* m_link = nullptr; // owned by the dialog; none without a welcome page
    std::string m_linkAddress;
    QString m_welcomeText;
};
