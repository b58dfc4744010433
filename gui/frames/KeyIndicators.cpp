// The lock-key panes of the status bar.
#include "gui/frames/KeyIndicators.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The lock states are polled at this interval, so a change of a lock shows in its pane within 200
// ms.
constexpr int UPDATE_MS = 200;

const std::pair<LockKey, unsigned> PANES[] = {{LockKey::Caps, IDS_INDICATOR_CAPS},
                                              {LockKey::Num, IDS_INDICATOR_NUM},
                                              {LockKey::Scroll, IDS_INDICATOR_SCROLL}};

} // namespace

void CKeyIndicators::AddTo(QStatusBar& bar)
{
    // When the states cannot be read, no object is made, so the bar gets no panes and no timer
    // runs.
    if (CanReadLockKeys())
        new CKeyIndicators(bar);
}

// The object is parented to the bar, so the bar deletes it and its timer; nothing keeps the
// pointer that AddTo creates.
CKeyIndicators::CKeyIndicators(QStatusBar& bar) : QObject(&bar)
{
    for (const auto& [key, id] : PANES) {
        auto* pane = new QLabel(QString::fromStdString(LoadResourceString(id)), &bar);
        pane->setObjectName(QStringLiteral("indicator%1").arg(id));
        bar.addPermanentWidget(pane);
        m_panes.emplace_back(key, pane);
    }
    // The first Update runs before the timer starts, so the panes show the right state at once
    // rather than after the first interval.
    Update();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CKeyIndicators::Update);
    timer->start(UPDATE_MS);
}

// A pane is greyed while its lock is off or its state cannot be read.
void CKeyIndicators::Update()
{
    for (const auto& [key, pane] : m_panes)
        pane->setEnabled(ReadLockKey(key).value_or(false));
}
