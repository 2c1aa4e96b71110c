/*
 * Runs a typing game in which ships enter at the right edge in rows and fly left, each carrying a
 * word of the exercise text or, outside word mode, one typable unit of it. Tick moves and animates
 * every ship, removes escaped flying ships and runners that reach the left edge, and counts
 * misses. It then lets Spawn add either a word ship through MakeWordShip or a runner that carries
 * no text. HandleKey locks onto a flying ship by its first character and counts the typed
 * characters in m_typed, keeping the lock as the ship's creation number in m_target because Tick's
 * erasures shift vector indices. m_next is the text cursor that MakeWordShip advances,
 * LoadResources must run before any ship can spawn, and Start reapplies the level tables.
 */
#include "games/alienview.h"

#include "games/gameshelf.h"
#include "music/backgndmusic.h"

namespace kf {
namespace {

// Milliseconds a flying ship waits between moves, by speed level 0..4; at 0 it moves on every tick
// in which any time has passed, since Tick moves it once now - lastMoveTime exceeds the period.
constexpr std::array<uint32_t, 5> kMovePeriods{50, 40, 20, 0, 0};
// Flying ships allowed by difficulty 0..4: Tick calls Spawn while the flying count it took is at
// most this, so a tick that counts 3 at difficulty 1 may still add a fourth.
constexpr std::array<int, 5> kMaxFlying{2, 3, 4, 8, 12};
// One runner in five spawns.
constexpr int kRunnerOdds = 5;

} // namespace

const GameDescriptor CAlienView::kGame{
    1, u"IDS_VIEWNAME_ALIEN", u"IDS_VIEWTIPS_ALIEN", 4, "alien", &MakeGame<CAlienView>};

// The Shared object is taken from the shelf by reference, so every alien view built on the same
// shelf reads and writes the same emptySky, and the shelf must outlive this view.
CAlienView::CAlienView(const GameServices& services, GameShelf& shelf)
    : CTypingGameBase(kGame, services), m_shared(shelf.Get<Shared>())
{
    m_interval = kTimerMs;
    m_textFont = u"Times New Roman";
    m_altFont = u"宋体";
    m_textHeight = 140;
    // Spawn stops adding ships at kCapacity, so ships made by Spawn stay within this reserve.
    m_ships.reserve(kCapacity);
}

void CAlienView::LoadResources()
{
    // Every reset starts with an empty sky; the tables are built once.
    m_ships.clear();
    m_objectCount = 0;
    m_target = -1;
    m_typed = 0;
    if (m_resourcesLoaded)
        return;
    // Each row gives start frame, end frame, frame period in ms, pixels per move along x and
    // pixels per frame along y: runners cover three pixels per move where the others cover one,
    // and the destroyed kind does not move along x below speed level 4.
    m_kinds[kKindFlying] = {0, 5, 50, -1, 0};
    m_kinds[kKindRunner] = {6, 11, 100, -3, 0};
    m_kinds[kKindTargeted] = {12, 17, 100, -1, 0};
    m_kinds[kKindDestroyed] = {18, 23, 50, 0, 0};
    m_resourcesLoaded = true;
}

void CAlienView::SetFonts(std::u16string_view textFont, std::u16string_view altFont)
{
    TakeSwappedFonts(textFont, altFont, u"Arial");
    m_textHeight = 140;
}

void CAlienView::SetSpeedLevel(int level)
{
    CTypingGameBase::SetSpeedLevel(level);
    // Indexes kMovePeriods with the level the base call stored, so it relies on the base keeping
    // m_speedLevel within 0..4.
    m_movePeriod = kMovePeriods[static_cast<size_t>(m_speedLevel)];
}

void CAlienView::SetDifficulty(int level)
{
    CTypingGameBase::SetDifficulty(level);
    // Relies in the same way on the base keeping m_difficulty within 0..4.
    m_maxFlying = kMaxFlying[static_cast<size_t>(m_difficulty)];
}

void CAlienView::AddMusic(CBackgndMusic& player)
{
    CTypingGameBase::AddMusic(player);
    player.AddGameTrack(u"game\\bk_alien.mid");
}

void CAlienView::Start()
{
    m_created = 0;
    m_target = -1;
    m_typed = 0;
    m_pauseStart = 0;
    // Reapplying both levels refreshes m_movePeriod and m_maxFlying, which Tick and Spawn read,
    // before the base starts the game.
    SetSpeedLevel(m_speedLevel);
    SetDifficulty(m_difficulty);
    m_misses = 0;
    m_ease = 0;
    CTypingGameBase::Start();
}

void CAlienView::Pause(bool on)
{
    // m_paused is read here before the base call, and unsigned subtraction keeps the pause length
    // right across a wrap of Now().
    const uint32_t now = Now();
    if (on && !m_paused) {
        m_pauseStart = now;
    } else if (!on && m_paused) {
        // The ships continue where they were: their age and rhythm skip the pause.
        const uint32_t paused = now - m_pauseStart;
        for (auto& s : m_ships) {
            s.birthTime += paused;
            s.lastMoveTime += paused;
            s.lastFrameTime += paused;
        }
    }
    CTypingGameBase::Pause(on);
}

std::u16string_view CAlienView::WordOf(const Ship& s) const
{
    // A runner's -1 and any index past the text give an empty view; substr shortens a length that
    // runs past the end of the text.
    if (s.textIndex < 0 || static_cast<size_t>(s.textIndex) >= m_text.size())
        return {};
    return m_text.substr(static_cast<size_t>(s.textIndex), static_cast<size_t>(s.wordLength));
}

char16_t CAlienView::GetObjectChar(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_ships.size()))
        return 0;
    const Ship& s = m_ships[static_cast<size_t>(i)];
    if (s.state != kFlying)
        return 0;
    const std::u16string_view word = WordOf(s);
    // Only the locked ship shows its next untyped character; every other flying ship shows its
    // first. For a locked ship with the word "cat" and m_typed 1 this returns 'a'; a fully typed
    // or non-flying ship gives 0.
    const size_t typed = s.number == m_target ? static_cast<size_t>(m_typed) : 0;
    return typed < word.size() ? word[typed] : 0;
}

bool CAlienView::DescribeObject(int i, GameObjectInfo& out) const
{
    if (i < 0 || i >= static_cast<int>(m_ships.size()))
        return false;
    const Ship& s = m_ships[static_cast<size_t>(i)];
    // The reported character follows GetObjectChar, so a locked ship reports its next character
    // rather than its first.
    out = {s.kind, s.state, s.x, s.y, GetObjectChar(i), s.textIndex};
    return true;
}

// Searches by creation number rather than by index, because Tick's erasures shift indices; a
// locked ship that escaped, was destroyed or was removed yields null.
CAlienView::Ship* CAlienView::FindTarget()
{
    if (m_target < 0)
        return nullptr;
    for (auto& s : m_ships)
        if (s.number == m_target && s.state == kFlying)
            return &s;
    return nullptr;
}

// Returns 0 only when Enter releases a lock, so the key is not taken as a stroke; every other key
// returns 1, with hitIndex set to the matched text index or to -1 for a wrong stroke.
int CAlienView::HandleKey(char16_t ch, int32_t& hitIndex)
{
    Ship* target = FindTarget();
    // A lock whose ship is gone is dropped here, so the key is judged as a fresh first stroke.
    if (!target) {
        m_target = -1;
        m_typed = 0;
    }
    if (target && ch == u'\r') {
        // Enter lets go of the locked ship so another can be chosen. It is a command, not a
        // character of the text: the desk is told nothing and judges nothing.
        target->kind = kKindFlying;
        m_target = -1;
        m_typed = 0;
        return 0;
    }
    hitIndex = -1;
    if (!target) {
        // Ships lie in creation order, so the oldest flying ship whose word starts with ch wins;
        // in word mode MakeWordShip avoids two such ships, while outside it several can carry the
        // same character.
        for (auto& s : m_ships) {
            if (s.state != kFlying || s.wordLength <= 0 || WordOf(s).empty() || WordOf(s)[0] != ch)
                continue;
            target = &s;
            target->kind = kKindTargeted;
            m_target = s.number;
            m_typed = 0;
            break;
        }
        if (!target)
            return 1; // a wrong stroke, also with nothing flying
    } else {
        const std::u16string_view word = WordOf(*target);
        // A wrong character for the locked ship keeps both the lock and the typed count; only
        // hitIndex -1 reports the miss.
        if (static_cast<size_t>(m_typed) >= word.size() || word[static_cast<size_t>(m_typed)] != ch)
            return 1;
    }
    // The text index of the character just matched: a word at textIndex 40 with two characters
    // typed before gives 42.
    hitIndex = target->textIndex + m_typed;
    ++m_typed;
    // The last character destroys the ship. It stays in the list as an explosion of the destroyed
    // kind, with the taller height, until Animate removes it after its final frame.
    if (m_typed >= target->wordLength) {
        m_target = -1;
        m_typed = 0;
        m_score += 100;
        target->kind = kKindDestroyed;
        target->frame = m_kinds[kKindDestroyed].startFrame;
        target->lastFrameTime = Now();
        target->state = kDestroyed;
        target->height = kDestroyedHeight;
        PlaySound(kHitSound);
        ++m_hits;
    }
    return 1;
}

// Visits ships by index and advances i only when the ship stays, since escapes, runner exits and
// finished explosions erase it in place; the loop stops early when m_state leaves kRunning. flying
// counts each flying ship visited, including ones that escape in this tick.
bool CAlienView::Tick()
{
    const uint32_t now = Now();
    bool changed = false;
    bool over = false;
    int flying = 0;
    for (size_t i = 0; i < m_ships.size() && m_state == kRunning;) {
        Ship& s = m_ships[i];
        if (s.state == kFlying) {
            ++flying;
            // An escape reports the ship's age, measured from its birthTime, and counts a miss.
            if (s.x <= kEscapeX) {
                ReportMiss(s.textIndex, now - s.birthTime);
                ++m_misses;
                if (s.number == m_target) {
                    m_target = -1;
                    m_typed = 0;
                }
                m_ships.erase(m_ships.begin() + static_cast<std::ptrdiff_t>(i));
                // An escape always slows the game, with or without auto-adjust.
                if (m_speedLevel > 0)
                    SetSpeedLevel(m_speedLevel - 1);
                changed = true;
                // On the sixth miss the remaining ships are left unvisited, and the tick ends
                // without spawning.
                if (m_misses >= kLives) {
                    over = true;
                    break;
                }
                continue;
            }
        } else if (s.state == kRunner && s.x <= 0) {
            m_ships.erase(m_ships.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            continue;
        }
        // Runners and destroyed ships move on every tick, flying ships only after m_movePeriod.
        // Above speed level 3 each step is one pixel further left, so a flying ship's -1 becomes
        // -2 and a runner's -3 becomes -4.
        if (s.state != kFlying || now - s.lastMoveTime > m_movePeriod) {
            s.lastMoveTime = now;
            const int step = m_kinds[s.kind].horizontalStep - (m_speedLevel > 3 ? 1 : 0);
            // The scaled step keeps its fraction of a pixel in the ship's own xCarry.
            s.x += ScaledStep(step, FlightSpan(), kReferenceFlight, s.xCarry);
            changed = true;
        }
        // Animate returns false after erasing ship i, whose successor now sits at i and must not
        // be skipped.
        if (!Animate(i, now, changed))
            continue;
        ++i;
    }
    if (over) {
        // The desk hears of the end once this tick is done (it may restart the game).
        NotifyGameOver();
        return true;
    }
    // Spawn is tried at most once per tick, and only while the game still runs and the flying
    // count is within m_maxFlying.
    if (m_state == kRunning && flying <= m_maxFlying) {
        const size_t before = m_ships.size();
        Spawn(flying);
        changed = changed || m_ships.size() != before;
    }
    // m_objectCount follows the list after this tick's erasures and spawns.
    m_objectCount = static_cast<int>(m_ships.size());
    return changed;
}

int CAlienView::EntryBand() const
{
    // Scales kEntryBand by the field's flight span in 64-bit arithmetic, with the span floored at
    // 1 for very narrow fields. The result is at least kShipWidth + 25 = 120, so on a field whose
    // span is half the reference the scaled 100 is raised to 120.
    const int scaled = static_cast<int>(int64_t{kEntryBand} * std::max(FlightSpan(), 1) / kReferenceFlight);
    return std::max(scaled, kShipWidth + 25);
}

// Advances ship i by one frame once more than its kind's frame period has passed, then adds the
// kind's vertical step. Past the end frame a destroyed ship is erased and false is returned, while
// any other ship loops back to its start frame. The destroyed kind's six frames at 50 ms each keep
// an explosion for at least 300 ms after the hit.
bool CAlienView::Animate(size_t i, uint32_t now, bool& changed)
{
    Ship& s = m_ships[i];
    const KindRow& kind = m_kinds[s.kind];
    if (now - s.lastFrameTime <= kind.framePeriod)
        return true;
    changed = true;
    s.lastFrameTime = now;
    s.y += kind.verticalStep;
    if (++s.frame <= kind.endFrame)
        return true;
    if (s.state == kDestroyed) {
        m_ships.erase(m_ships.begin() + static_cast<std::ptrdiff_t>(i));
        return false;
    }
    s.frame = kind.startFrame;
    return true;
}

// The ease bookkeeping runs on every call, before any check that can refuse a ship. After it, the
// entry band, the end of the text and kCapacity can each stop the spawn before a row is chosen.
void CAlienView::Spawn(int flying)
{
    if (!m_resourcesLoaded)
        return;
    if (m_autoAdjust) {
        // The count rises when a spawn finds no ship flying while the shared flag is clear; the
        // flag is then set, and it is cleared by MakeWordShip or by a later spawn that finds two
        // or more flying, which also takes one off the count. The sixth rise, the count passing 5,
        // raises the speed and may give back a life.
        if (flying == 0 && !m_shared.emptySky) {
            if (++m_ease > 5) {
                if (m_speedLevel < kMaxLevel)
                    SetSpeedLevel(m_speedLevel + 1);
                if (m_misses > 0)
                    --m_misses; // a life comes back
                m_ease = 0;
            }
            m_shared.emptySky = true;
        } else if (m_shared.emptySky && flying > 1) {
            if (m_ease > 0)
                --m_ease;
            m_shared.emptySky = false;
        }
    }
    const uint32_t now = Now();
    // Any ship in any state, runners and explosions included, still within EntryBand of the right
    // edge holds back the next one.
    if (!m_ships.empty()) {
        int rightmost = m_ships.front().x;
        for (const auto& s : m_ships)
            rightmost = std::max(rightmost, s.x);
        if (rightmost > m_width - EntryBand())
            return;
    }
    // At the end of the text the cursor wraps to 0 and this call spawns nothing; with an empty
    // text nothing ever spawns.
    if (m_next >= m_text.size()) {
        m_next = 0;
        return;
    }
    if (m_ships.size() >= static_cast<size_t>(kCapacity))
        return;

    const int rows = Rows();
    // Only a flying ship still inside the entry band takes a row. Its row comes from y as (y -
    // kScoreBand) / kRowHeight.
    std::vector<bool> taken(static_cast<size_t>(rows), false);
    int takenCount = 0;
    for (const auto& s : m_ships) {
        const int r = (s.y - kScoreBand) / kRowHeight;
        if (s.state != kFlying || s.x <= m_width - EntryBand() || r < 0 || r >= rows || taken[static_cast<size_t>(r)])
            continue;
        taken[static_cast<size_t>(r)] = true;
        ++takenCount;
    }
    // The lowest free row is never chosen, so at least two must be free (a field lower than
    // two rows gets no ships).
    const int free = rows - takenCount;
    if (takenCount == rows - 1 || free < 2)
        return;
    // With five rows and row 1 taken, free is 4 and pick is one of 0..2, giving row 0, 2 or 3, so
    // row 4 is not chosen.
    int pick = Rand().Below(free - 1);
    int row = 0;
    for (; row < rows; ++row) {
        if (taken[static_cast<size_t>(row)])
            continue;
        if (pick-- == 0)
            break;
    }

    // A runner carries no text, so it leaves m_next alone, yet it still takes a creation number.
    if (Rand().Below(kRunnerOdds) == 0) {
        Ship s;
        s.number = m_created++;
        s.state = kRunner;
        s.kind = kKindRunner;
        s.frame = m_kinds[kKindRunner].startFrame;
        s.x = m_width;
        s.y = RowTop(row);
        s.lastMoveTime = s.lastFrameTime = s.birthTime = now;
        m_ships.push_back(s);
        return;
    }
    MakeWordShip(row, now);
}

// Scans from m_next past gaps, and in word mode it also skips whole words whose first character
// opens a flying ship's word. Reaching the end of the text resets m_next to 0 and returns false.
bool CAlienView::MakeWordShip(int row, uint32_t now)
{
    const size_t length = m_text.size();
    size_t i = m_next;
    // What cannot be typed (control characters, half of a broken pair) parts words as a
    // blank does; a surrogate pair stays whole.
    const auto gap = [&](size_t at) { return IsSeparator(m_text[at]) || UnitLength(at) == 0; };
    const auto wordEnd = [&](size_t from) {
        size_t end = from;
        while (end < length && !gap(end))
            end += UnitLength(end);
        return end;
    };
    for (;;) {
        while (i < length && gap(i))
            ++i;
        if (i >= length) {
            m_next = 0;
            return false;
        }
        if (!m_wordMode)
            break;
        // Two ships whose words start alike would make the first keystroke ambiguous.
        bool clash = false;
        for (const auto& s : m_ships)
            clash = clash || (s.state == kFlying && !WordOf(s).empty() && WordOf(s)[0] == m_text[i]);
        if (!clash)
            break;
        i = wordEnd(i);
        if (i >= length) {
            m_next = 0;
            return false;
        }
    }
    // Outside word mode a ship carries one unit, which is two code units for a surrogate pair; in
    // word mode the word is cut at kMaxWord code units.
    size_t end = m_wordMode ? std::min(wordEnd(i), i + kMaxWord) : i + UnitLength(i);
    // If end - 1 opens a pair, the cut has split it: a 40-unit word whose unit 31 opens a pair
    // ends at i + 31 instead of i + 32.
    if (end > i + 1 && end < length && UnitLength(end - 1) == 2)
        --end; // a word cut at its longest keeps a pair whole
    end = std::min(end, length);
    Ship s;
    s.number = m_created++;
    s.state = kFlying;
    s.kind = kKindFlying;
    s.frame = m_kinds[kKindFlying].startFrame;
    s.x = m_width;
    s.y = RowTop(row);
    s.lastMoveTime = s.lastFrameTime = s.birthTime = now;
    s.textIndex = static_cast<int32_t>(i);
    s.wordLength = static_cast<int32_t>(end - i);
    m_ships.push_back(s);
    // The cursor moves past the word, and the next scan skips the gap after it.
    m_next = static_cast<uint32_t>(end);
    // A word ship now flies, so the shared flag is cleared.
    m_shared.emptySky = false;
    return true;
}

} // namespace kf
