// The grid's column header: every heading on a push-button face, centred, in one line or, in
// the tall form, broken into lines at its line feeds with room for two lines.
#pragma once

#include <QHeaderView>

class CCtrlListHeaderEx : public QHeaderView {
    Q_OBJECT

public:
    explicit CCtrlListHeaderEx(QWidget* parent);

    void SetTall(bool tall);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QString HeadingText(int logicalIndex) const;

    bool m_tall = false;
};
