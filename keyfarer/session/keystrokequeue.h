#pragma once

// KeystrokeQueue: the desk session judges no keystroke against a page that is not yet shown,
// and loses or reorders none. While the view turns a page (or while earlier keystrokes are
// still waiting) every keystroke joins the queue; when the turn ends the keystrokes are
// handed back one by one, in the order they came, until the queue is empty or one of them
// starts the next turn, after which the rest waits for that turn's end.

#include <cstdint>
#include <deque>
#include <functional>

namespace kf {

// A keystroke as the desk receives it: one character to judge (8 backspace, 13 Enter, 27
// Escape).
struct TypedKeystroke
{
    char16_t code = 0;
    friend bool operator==(const TypedKeystroke&, const TypedKeystroke&) = default;
};

class KeystrokeQueue
{
public:
    using Sink = std::function<void(const TypedKeystroke&)>;
    using BusyTest = std::function<bool()>;

    // sink judges one keystroke; busy says whether a page is turning.
    void SetSink(Sink sink) { m_sink = std::move(sink); }
    void SetBusy(BusyTest busy) { m_busy = std::move(busy); }

    // Hands the keystroke to the sink at once when nothing waits and no page turns; queues
    // it otherwise.
    void Submit(const TypedKeystroke& key);
    // Hands the waiting keystrokes to the sink in order while no page turns. Safe to call
    // from inside the sink (a nested call returns at once and the outer loop goes on).
    void Drain();
    // Forgets the waiting keystrokes (the exercise ended).
    void Clear() { m_waiting.clear(); }
    size_t Waiting() const { return m_waiting.size(); }

private:
    bool IsBusy() const { return m_busy && m_busy(); }

    Sink m_sink;
    BusyTest m_busy;
    std::deque<TypedKeystroke> m_waiting;
    bool m_draining = false;
};

} // namespace kf
