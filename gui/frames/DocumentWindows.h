// What the frames ask of the document manager: the windows of the open documents, closing
// them, and the recent files. The manager implements it and passes itself to the frames.
#pragma once

#include <vector>

class CChildFrame;
class CDocTemplate;
class CRecentFileList;
class CTolvanDoc;

class IDocumentWindows {
public:
    virtual ~IDocumentWindows() = default;

    virtual std::vector<CChildFrame*> GetFrames(const CTolvanDoc& document) const = 0;
    // Another frame of the template for the document (New Window, the report window).
    virtual CChildFrame* CreateNewFrame(CTolvanDoc& document, CDocTemplate& docTemplate) = 0;
    // Asks every modified document whether to save; false when one of them was cancelled.
    virtual bool SaveAllModified() = 0;
    // Closes every frame and document without asking.
    virtual void CloseAllDocuments() = 0;
    // Closes the document's frames and the document without asking.
    virtual void CloseDocument(const CTolvanDoc& document) = 0;
    virtual CRecentFileList& GetRecentFiles() = 0;

    // Called by the document windows.
    virtual bool CanCloseFrame(CChildFrame& frame) = 0;
    virtual void OnFrameDestroyed(CChildFrame& frame) = 0;
    virtual void OnFrameTitleChanged(CChildFrame& frame) = 0;
};
