// Stand-in views that show the document's title.
#include "gui/app/PlaceholderView.h"

#include "document/TolvanDoc.h"

CPlaceholderView::CPlaceholderView(CTolvanDoc& document, ViewKind kind, QWidget* parent)
    : QLabel(parent), m_document(document), m_kind(kind)
{
    setAlignment(Qt::AlignCenter);
    // Registered so the document sends it updates and title changes; the destructor removes it
    // again so the document keeps no pointer to a destroyed view.
    m_document.AddView(this);
    // Shows the current title at once instead of waiting for the first change.
    OnTitleChanged(m_document.GetTitle());
}

CPlaceholderView::~CPlaceholderView()
{
    m_document.RemoveView(this);
}

void CPlaceholderView::OnTitleChanged(const std::string& title)
{
    setText(QString::fromStdString(title));
}
