// What the grid's in-place editors ask of the table they lie over; the table implements it, so
// the editors need nothing else of it.
#pragma once

class CMyInPlaceEdit;
class CTableGrid;
class QAbstractScrollArea;

class IInPlaceHost {
public:
    virtual ~IInPlaceHost() = default;

    // The grid core that takes the editors' keys and edits.
    virtual CTableGrid& Grid() = 0;
    // The table: the editors lie in its viewport in its font, and giving it the focus ends
    // their edit.
    virtual QAbstractScrollArea& Table() = 0;
    // Closes the text editor if it is still the open one (it ended its edit).
    virtual void CloseEditor(CMyInPlaceEdit* editor) = 0;
    // Tab past the last cell (Shift+Tab before the first): the open edit ends and the focus
    // goes on to the dialog's next (previous) control.
    virtual void LeaveForNextControl(bool forward) = 0;
};
