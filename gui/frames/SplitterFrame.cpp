// The split content of a graphical document's window.
#include "gui/frames/SplitterFrame.h"

#include <algorithm>

#include <QApplication>
#include <QScrollArea>

#include "gui/frames/ChildFrame.h"
#include "gui/frames/ParameterForm.h"
#include "gui/shared/DpiScale.h"
#include "gui/view/TolvanView.h"

namespace {

// Used only to build the splitter's object name, which comes out as "splitter59648".
constexpr int SPLITTER_ID = 59648;

} // namespace

// Builds the whole split content in one step: the returned splitter already holds both panes, and
// the frame's active view is already set.
QWidget* CSplitterFrame::OnCreateClient(CTolvanDoc& document, CChildFrame& frame,
                                        const ViewDialogFactories& viewDialogs)
{
    return new CSplitterFrame(document, frame, viewDialogs);
}

CSplitterFrame::CSplitterFrame(CTolvanDoc& document, CChildFrame& frame,
                               const ViewDialogFactories& viewDialogs)
    : QSplitter(Qt::Vertical),
      m_form(new CParameterForm(document)),
      m_view(new CTolvanView(document, viewDialogs))
{
    setObjectName(QStringLiteral("splitter%1").arg(SPLITTER_ID));
    // Neither pane can be dragged down to zero height, so the form and the drawing always stay
    // reachable.
    setChildrenCollapsible(false);
    setHandleWidth(4);
    auto* formPane = new QScrollArea;
    formPane->setWidget(m_form);
    // The form grows with the pane. Scroll bars appear only when the pane is smaller than the
    // form.
    formPane->setWidgetResizable(true);
    formPane->setFrameShape(QFrame::NoFrame);
    // The pane only scrolls the form; Tab passes from the form's controls to the drawing.
    formPane->setFocusPolicy(Qt::NoFocus);
    addWidget(formPane);
    addWidget(m_view);
    // Set before either initial update, so commands reach the graphical view from the start.
    frame.SetActiveView(m_view);
    // The form reads the document before its size hint is taken below, so the hint covers the
    // loaded texts.
    m_form->OnInitialUpdate();
    m_view->OnInitialUpdate();
    // The form's pane is high enough for the whole form; the view takes the rest.
    const double f = GetDpiScaleFactor();
    // At scale 1.5, paneHeight is 255. A form hint of 300 gives m_formHeight 300, and the view
    // gets 1350 - 255 = 1095. A tall form does not shrink the view's share.
    const int paneHeight = static_cast<int>(170 * f);
    m_formHeight = std::max(paneHeight, m_form->sizeHint().height());
    m_viewHeight = static_cast<int>(900 * f) - paneHeight;
    // Resizing first gives setSizes a splitter that is tall enough for both heights.
    resize(sizeHint());
    setSizes({m_formHeight, m_viewHeight});
    // Only the view, at index 1, takes up later changes of the window's height; the form's pane
    // keeps its height.
    setStretchFactor(1, 1);
}

QSize CSplitterFrame::sizeHint() const
{
    // The height counts the one handle, 4 pixels, between the two panes.
    return {m_form->sizeHint().width(), m_formHeight + handleWidth() + m_viewHeight};
}

void CSplitterFrame::FocusOtherPane()
{
    QWidget* focused = QApplication::focusWidget();
    // Focus on the view or on anything inside it goes to the form. Any other case, including no
    // focused widget at all, sends the focus to the view.
    if (focused && (focused == m_view || m_view->isAncestorOf(focused)))
        m_form->setFocus(Qt::TabFocusReason);
    else
        m_view->setFocus(Qt::TabFocusReason);
}
