/*
 * Draws a one-line progress report on a terminal stream and wipes it before result lines are
 * printed. Update records the counts and redraws at most every 100 ms. Show redraws at once from
 * the recorded counts, and Clear erases the line only while one is shown. On a stream that is not
 * a terminal nothing is drawn.
 */
#include "app/batchprogress.h"
#include "core/uitext.h"

#include <cmath>

namespace pw {

namespace {
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}

// The last draw time starts one period back, so the first Update draws immediately.
BatchProgress::BatchProgress(std::FILE* stream, bool terminal)
    : m_stream(stream), m_terminal(terminal), m_start(Clock::now()), m_lastDraw(m_start - kRedrawEvery)
{
}

std::string BatchProgress::Text(std::size_t done, std::size_t total, double seconds)
{
    if (done == 0 || seconds <= 0) {
        return Fill(Tr("pagewick: %1 of %2 files"), {std::to_string(done), std::to_string(total)});
    }
    const double rate = double(done) / seconds;
    // The remaining time uses the average rate so far: 10 of 100 files in 5 s is 2 files/s with 45
    // s left. A remainder of 3725 s prints as 1 h 02 min.
    const double left = double(total - done) / rate;
    const long whole = std::lround(left);
    char time[40];
    if (whole >= 3600)
        std::snprintf(time, sizeof time, "%ld h %02ld min", whole / 3600, whole % 3600 / 60);
    else if (whole >= 60)
        std::snprintf(time, sizeof time, "%ld min %02ld s", whole / 60, whole % 60);
    else
        std::snprintf(time, sizeof time, "%ld s", whole);
    return Fill(Tr("pagewick: %1 of %2 files, %3 files/s, %4 left"),
                {std::to_string(done), std::to_string(total), DecimalText(rate), time});
}

void BatchProgress::Update(std::size_t done, std::size_t total)
{
    m_done = done;
    m_total = total;
    // The counts are stored even when nothing is drawn, so a later Show uses them. A finished run
    // draws no line.
    if (!m_terminal || done >= total)
        return;
    const auto now = Clock::now();
    if (now - m_lastDraw < kRedrawEvery)
        return;
    m_lastDraw = now;
    Show();
}

void BatchProgress::Show()
{
    if (!m_terminal || m_total == 0 || m_done >= m_total)
        return;
    const double seconds = std::chrono::duration<double>(Clock::now() - m_start).count();
    // Back to the line's start, the text, and the rest of the old line wiped.
    std::fprintf(m_stream, "\r%s\033[K", Text(m_done, m_total, seconds).c_str());
    std::fflush(m_stream);
    m_shown = true;
}

void BatchProgress::Clear()
{
    // This check keeps a wipe from erasing text that another writer put on the current line.
    if (!m_shown)
        return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    m_shown = false;
}

} // namespace pw
