// The content of a graphical document's window: a fixed split with the parameter form above
// the graphical view.
#pragma once

#include <QSplitter>

class CChildFrame;
class CParameterForm;
class CTolvanDoc;
class CTolvanView;
struct ViewDialogFactories;

class CSplitterFrame : public QSplitter {
    Q_OBJECT
public:
    // The splitter of the frame with its two panes; the view, which opens its dialogs and
    // windows with viewDialogs, becomes the frame's active view.
    static QWidget* OnCreateClient(CTolvanDoc& document, CChildFrame& frame,
                                   const ViewDialogFactories& viewDialogs);

    CSplitterFrame(CTolvanDoc& document, CChildFrame& frame,
                   const ViewDialogFactories& viewDialogs);

    CParameterForm* GetParameterForm() const { return m_form; }
    CTolvanView* GetView() const { return m_view; }
    // Wide enough for the whole form, the form's pane above the view's initial height.
    QSize sizeHint() const override;
    // Moves the keyboard focus to the other pane (next and previous pane alike with two).
    void FocusOtherPane();

private:
    CParameterForm* m_form; // owned by the splitter
    CTolvanView* m_view;
    int m_formHeight = 0;
    int m_viewHeight = 0;
};
