#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace pw {

/// The batch mode's one-line progress display on a terminal: files done of total, the rate
/// and the time left, redrawn in place at most ten times a second and wiped when done. When
/// the stream is not a terminal it shows nothing at all.
class BatchProgress
{
public:
    BatchProgress(std::FILE* stream, bool terminal);

    /// Notes that `done` of `total` files are finished and redraws when it is time to.
    void Update(std::size_t done, std::size_t total);
    /// Wipes the line (before other output goes to the terminal, and at the end).
    void Clear();
    /// Draws the line again after `Clear`.
    void Show();

    /// The text of the line for `done` of `total` after `seconds`.
    static std::string Text(std::size_t done, std::size_t total, double seconds);

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* m_stream;
    bool m_terminal;
    bool m_shown = false;
    std::size_t m_done = 0;
    std::size_t m_total = 0;
    Clock::time_point m_start;
    Clock::time_point m_lastDraw;
};

} // namespace pw
