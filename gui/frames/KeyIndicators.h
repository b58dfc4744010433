// The status bar's lock-key panes ("CAP", "NUM", "SCRL"), lit while their lock is on. Where
// the window system cannot tell the state they are left out.
#pragma once

#include <QObject>
#include <utility>
#include <vector>

#include "gui/shared/KeyLockState.h"

class QLabel;
class QStatusBar;

class CKeyIndicators : public QObject {
    Q_OBJECT
public:
    // Adds the panes to the bar, owned by it, when the state can be read; nothing otherwise.
    static void AddTo(QStatusBar& bar);

private:
    explicit CKeyIndicators(QStatusBar& bar);
    void Update();

    std::vector<std::pair<LockKey, QLabel*>> m_panes; // the labels are owned by the bar
};
