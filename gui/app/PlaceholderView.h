// A stand-in view: a plain text in the window, registered with the document under its kind.
#pragma once

#include <QLabel>

#include "document/DocumentObserver.h"

class CTolvanDoc;

class CPlaceholderView : public QLabel, public IDocumentObserver {
    Q_OBJECT
public:
    CPlaceholderView(CTolvanDoc& document, ViewKind kind, QWidget* parent = nullptr);
    ~CPlaceholderView() override;

    ViewKind GetViewKind() const override { return m_kind; }
    void OnDocumentUpdate(IDocumentObserver*, int) override { update(); }
    void OnTitleChanged(const std::string& title) override;

private:
    CTolvanDoc& m_document;
    ViewKind m_kind;
};
