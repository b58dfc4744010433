// The split content of a graphical document's window.
#include "gui/frames/SplitterFrame.h"

#include <QApplication>
#include <QScrollArea>

#include "gui/app/TolvanApp.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/ParameterForm.h"
#include "gui/view/TolvanView.h"

namespace {

constexpr int SPLITTER_ID = 59648;

} // namespace

QWidget* CSplitterFrame::OnCreateClient(CTolvanDoc& document, CChildFrame& frame)
{
    return new CSplitterFrame(document, frame);
}

CSplitterFrame::CSplitterFrame(CTolvanDoc& document, CChildFrame& frame)
    : QSplitter(Qt::Vertical),
      m_form(new CParameterForm(document)),
      m_view(new CTolvanView(document))
{
    setObjectName(QStringLiteral("splitter%1").arg(SPLITTER_ID));
    setChildrenCollapsible(false);
    setHandleWidth(4);
    auto* formPane = new QScrollArea;
    formPane->setWidget(m_form);
    formPane->setWidgetResizable(true);
    formPane->setFrameShape(QFrame::NoFrame);
    addWidget(formPane);
    addWidget(m_view);
    const double f = GetDpiScaleFactor();
    const int formHeight = static_cast<int>(170 * f);
    const int viewHeight = static_cast<int>(900 * f) - formHeight;
    resize(static_cast<int>(500 * f), formHeight + viewHeight);
    setSizes({formHeight, viewHeight});
    setStretchFactor(1, 1);
    frame.SetActiveView(m_view);
    m_form->OnInitialUpdate();
    m_view->OnInitialUpdate();
}

void CSplitterFrame::FocusOtherPane()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == m_view || m_view->isAncestorOf(focused)))
        m_form->setFocus(Qt::TabFocusReason);
    else
        m_view->setFocus(Qt::TabFocusReason);
}
