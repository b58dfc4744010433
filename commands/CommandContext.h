// What the command records read and change: the facts of the main window and the active
// document window, its document and, while a graphical view is active, that view's logic and
// dialogs.
#pragma once

#include <functional>
#include <vector>

#include "document/DocumentObserver.h"

class CTolvanDoc;
class CViewCommands;

// The dialogs and windows of the graphical view that serve several commands or events; a kind
// nobody provides disables its commands.
enum class ViewDialog {
    PropertySheet,
    LoadCases,
    LoadPosition,
    AutorunSelection,
    AutorunResults,
    Options,
    ReportWindow,
    ArchModify,
    ThrustModify,
    StructureModify,
    SafetyFactorsModify
};

// The modal dialogs a command runs on the active document, each provided by its own file.
enum class DocumentDialog { SegmentCount, Notes, DistributionParameters };

// Which of the view's modeless dialog slots hold an open dialog.
struct ViewDialogSlots {
    std::vector<bool> thrustModify; // one per slot
    bool structureModify = false;
    bool safetyFactorsModify = false;
    bool autorunResults = false;
    // Whether a kind can be opened at all.
    std::function<bool(ViewDialog)> available;
    // Whether a window runs a command whose record has no run of its own.
    std::function<bool(unsigned id)> handled;
};

struct CommandContext {
    // The kind of the active document window's view; Other without a document window.
    ViewKind activeView = ViewKind::Other;
    // The active document window's document.
    CTolvanDoc* document = nullptr;
    // The active graphical view's logic, null while none is active, and its dialog slots.
    CViewCommands* view = nullptr;
    ViewDialogSlots dialogs;
    // The main window.
    bool printer = false;
    bool toolbarShown = false;
    bool statusBarShown = false;
    bool newWindows = false; // another window can be opened on the active document
    bool panes = false;      // the active document window is split
    int recentFiles = 0;
};
