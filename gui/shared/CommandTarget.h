// Receivers of menu, toolbar and accelerator commands, and the state their update handlers set.
#pragma once

// The state of one command's menu item or toolbar button, filled by its update handler.
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_id(id) {}

    unsigned GetID() const { return m_id; }
    void Enable(bool on = true) { m_enabled = on; }
    // 0 unchecked, anything else checked; the item shows a check mark from then on.
    void SetCheck(int check = 1)
    {
        m_checkable = true;
        m_checked = check != 0;
    }

    bool IsEnabled() const { return m_enabled; }
    bool IsCheckable() const { return m_checkable; }
    bool IsChecked() const { return m_checked; }

private:
    unsigned m_id;
    bool m_enabled = true;
    bool m_checkable = false;
    bool m_checked = false;
};

// A window or object that handles commands. The main frame asks the active view first, then
// itself and the application; a command that no target handles is disabled.
class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // With state null: runs command id. With state: fills its state. False when this target
    // does not handle id.
    virtual bool OnCmdMsg(unsigned id, CCmdUI* state) = 0;
};
