// The dialogs and windows the graphical view opens, made by the application and handed to
// each view it makes, so that the view needs none of their headers. A kind left empty keeps
// its commands disabled.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "commands/CommandContext.h"

class CTolvanDoc;
class CTolvanView;
class QDialog;
class QWidget;

// A modeless dialog made for a view: its window (the view's child, shown by the view and
// deleted when it closes) and what brings it up to date with the document.
struct ModelessDialog {
    QDialog* window = nullptr;
    std::function<void()> refreshFromDocument;
};

// The Autorun results dialog, with what runs the chosen load cases into it.
struct AutorunResultsDialog : ModelessDialog {
    std::function<void()> runAutorun;
};

struct ViewDialogFactories {
    // ---- modal: each runs its dialog, writes what it accepts, and tells whether it ended
    // with OK ----
    // The property sheet at a page; wizard for a new bridge.
    std::function<bool(CTolvanView& view, int page, bool wizard)> propertySheet;
    // The dialogs that commands run on the document, by kind.
    std::map<DocumentDialog, std::function<bool(CTolvanDoc& document, QWidget* parent)>>
        documentDialogs;
    // The add/remove load-case dialog.
    std::function<bool(CTolvanDoc& document, QWidget* parent)> loadCases;
    // The Autorun selection.
    std::function<bool(CTolvanDoc& document, QWidget* parent)> autorunSelection;
    // The options; true after OK (the view then recomputes).
    std::function<bool(QWidget* parent)> options;
    // The load position dialog from a position (whole mm); the entered one after OK.
    std::function<std::optional<int>(CTolvanDoc& document, QWidget* parent, int position)>
        loadPosition;

    // ---- modeless ----
    std::function<ModelessDialog(CTolvanView& view, int span)> archModify;
    std::function<ModelessDialog(CTolvanView& view, int span)> thrustModify;
    std::function<ModelessDialog(CTolvanView& view)> structureModify;
    std::function<ModelessDialog(CTolvanView& view)> safetyFactorsModify;
    std::function<AutorunResultsDialog(CTolvanView& view)> autorunResults;

    // ---- windows of the main frame ----
    // A new report window (an MDI child frame) for the view's document, owned by its frame.
    std::function<QWidget*(CTolvanView& owner)> reportWindow;
    // Closes the document without asking (a cancelled new-bridge wizard); its views go with it.
    std::function<void(CTolvanDoc& document)> closeDocument;
    // The main frame's zoom box: its text and whether it takes input.
    std::function<void(const std::string& text)> showZoomText;
    std::function<void(bool enabled)> enableZoomBox;

    // Whether a kind has a provider.
    bool IsAvailable(ViewDialog kind) const;
};
