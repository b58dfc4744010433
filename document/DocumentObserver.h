// What the document needs of its views: their kind, a repaint and an update.
#pragma once

#include <string>

enum class ViewKind { Graphical, Text, Other };

// Hint of the update that follows every assessment.
constexpr int UPDATE_HINT_RECOMPUTED = 10;

class IDocumentObserver {
public:
    virtual ~IDocumentObserver() = default;
    virtual ViewKind GetViewKind() const = 0;
    // Repaint the whole view without erasing its background (graphical views).
    virtual void InvalidateView() {}
    // The document changed: rebuild what the view shows. The sender may be null.
    virtual void OnDocumentUpdate(IDocumentObserver* sender, int hint) = 0;
    // The structure was applied or restored: the view's modeless modification dialogs follow
    // it (graphical views).
    virtual void RefreshAdjustmentDialogs() {}
    // The span list is about to change: the view's arch and thrust modification dialogs take
    // their changes back and close (graphical views).
    virtual void CloseSpanDialogs() {}
    // The document's title changed (frames show it).
    virtual void OnTitleChanged(const std::string&) {}
};
