// The text view: the document's report as lines of tabbed text in a scrolling window, drawn
// only where the window is painted; it prints the report after the bridge's drawing page and
// copies it as plain text.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

#include "document/DocumentObserver.h"
#include "gui/view/ViewPrinter.h"
#include "view/TextViewLogic.h"

class CTolvanDoc;
class CTolvanView;

class CTolvanTextView : public QAbstractScrollArea, public IDocumentObserver {
    Q_OBJECT
public:
    // The screen font is the widget's default font.
    explicit CTolvanTextView(CTolvanDoc& document, QWidget* parent = nullptr);
    // The owner view forgets this report window.
    ~CTolvanTextView() override;

    CTolvanDoc& GetDocument() const { return m_document; }
    ViewKind GetViewKind() const override { return ViewKind::Text; }
    // Rebuilds the report from the modified structure, then the scroll sizes and a repaint.
    void OnDocumentUpdate(IDocumentObserver* sender, int hint) override;
    // From the top of the report.
    void OnInitialUpdate();

    // The graphical view that opened this window.
    void SetOwnerView(CTolvanView* view);
    // The view whose drawing is the printed page 1: the owner, else the document's first
    // graphical view; null without one.
    CTolvanView* DrawingView() const;

    // ---- commands ----
    // Printing and preview: the drawing page of DrawingView, then the report as shown.
    CViewPrinter PrintJob() const;
    // The report as plain text; an empty report copies nothing.
    void OnEditCopy();

    const CTextViewLogic& GetLogic() const { return m_logic; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollSizes();

    CTolvanDoc& m_document;
    CTextViewLogic m_logic;
    QPointer<CTolvanView> m_ownerView;
};
