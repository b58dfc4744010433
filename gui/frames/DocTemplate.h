// A document template: one kind of document window, named by its resource id, with the
// document string of the string table and the factory of the window's content.
#pragma once

#include <functional>
#include <string>

class CChildFrame;
class CTolvanDoc;
class QWidget;

class CDocTemplate {
public:
    // The fields of a document string, in order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    // Builds the content of a new frame for the document and sets the frame's active view;
    // null when it cannot be built.
    using ContentFactory = std::function<QWidget*(CTolvanDoc& document, CChildFrame& frame)>;

    CDocTemplate(unsigned resourceId, ContentFactory factory);

    unsigned GetResourceId() const { return m_resourceId; }
    // The field of the document string (string-table text of the resource id); empty when absent.
    std::string GetDocString(DocStringIndex index) const;

    QWidget* CreateContent(CTolvanDoc& document, CChildFrame& frame) const;

private:
    unsigned m_resourceId;
    ContentFactory m_factory;
};
