/*
 * Submit and Drain share m_waiting and m_draining so that keystrokes reach the sink one at a time,
 * in arrival order.
 */
#include "session/keystrokequeue.h"

namespace kf {

void KeystrokeQueue::Submit(const TypedKeystroke& key)
{
    // A key arriving while others wait queues behind them rather than overtaking them.
    if (m_draining || IsBusy() || !m_waiting.empty()) {
        m_waiting.push_back(key);
        return;
    }
    if (m_sink)
        m_sink(key);
}

void KeystrokeQueue::Drain()
{
    if (m_draining)
        return;
    m_draining = true;
    while (!m_waiting.empty() && !IsBusy()) {
        const TypedKeystroke key = m_waiting.front();
        m_waiting.pop_front();
        if (m_sink)
            m_sink(key);
    }
    m_draining = false;
}

} // namespace kf
