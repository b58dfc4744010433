// A static text that acts as a link: blue and underlined, a hand cursor over its text, and a
// click on the text opens its address with the opener it was given.
#pragma once

#include <QFont>
#include <QLabel>
#include <string>

#include "gui/shared/ProgramServices.h"

class CHyperlinkStatic : public QLabel {
    Q_OBJECT
public:
    CHyperlinkStatic(const QString& text, AddressOpener openAddress, QWidget* parent = nullptr);

    void SetAddress(const std::string& address) { m_address = address; }
    const std::string& GetAddress() const { return m_address; }

    // The rectangle of the text from (0, 0), measured with the underlined font.
    QSize TextSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QFont& UnderlinedFont();
    bool IsOverText(const QPoint& point);

    AddressOpener m_openAddress;
    std::string m_address;
    QFont m_underlined;
    QSize m_textSize;
    bool m_fontMade = false;
    bool m_measured = false;
};
