/*
 * Runs the hit-rat game's rules on the timer. LoadResources clears the rats and the hole table and
 * fills the kind table once, and Start takes the spawn interval and the most rats up from the
 * levels. Each Tick ages the rats that are up, turns them to the hurry look or sends them running,
 * drops rats that left the field or finished being whacked, and spawns when fewer than m_maxUp are
 * up. HandleKey whacks the first up rat whose unit matches. m_holes mirrors each rat's cell so no
 * two rats share a hole; Spawn, Remove and Resize keep it in step.
 */
#include "games/hitratview.h"

#include "music/backgndmusic.h"

namespace kf {
namespace {

// Spawn intervals in ms by speed level, from 3000 at level 0 to 500 at level 4; with auto-adjust
// the interval then drifts from this start.
constexpr std::array<uint32_t, 5> kSpawnIntervals{3000, 2250, 1500, 750, 500};
// By difficulty: how many rats may be up or popping at once.
constexpr std::array<int, 5> kMaxUp{2, 3, 4, 8, 12};
// Added to the interval per run-away with auto-adjust, up to kSlowestSpawnMs; kFaster is taken off
// after a long empty field.
constexpr uint32_t kSlower = 500;
constexpr uint32_t kFaster = 250;
// A random cell is drawn at most this often before the search takes the free cells in order.
constexpr int kCellDraws = 64;

} // namespace

const std::array<const char16_t*, 5> CHitRatView::kSoundFiles{
    u"hitrat_hit.wav", u"hitrat_run.wav", u"hitrat_err.wav", u"hitrat_up.wav", u"hitrat_upgrade.wav"};

const GameDescriptor CHitRatView::kGame{
    0, u"IDS_VIEWNAME_HITRAT", u"IDS_VIEWTIPS_HITRAT", 2, "hitrat", &MakeGame<CHitRatView>};

CHitRatView::CHitRatView(const GameServices& services, GameShelf&)
    : CTypingGameBase(kGame, services)
{
    m_interval = kTimerMs;
    m_textFont = u"Times New Roman";
    m_altFont = u"宋体";
    m_rats.reserve(kCapacity);
}

void CHitRatView::LoadResources()
{
    m_rats.clear();
    // One flag per cell, indexed f + columns * g, sized to the field at load time.
    m_holes.assign(static_cast<size_t>(Columns() * Rows()), false);
    m_objectCount = 0;
    m_runAways = 0;
    // Rats and counters reset on every load; the kind table is filled only once.
    if (m_resourcesLoaded)
        return;
    // Fields are start frame, end frame, ms per frame, hold on the first frame, and dx, dy per
    // frame; e.g. the Up kind shows frames 0 to 6 every 100 ms after holding frame 0 for 2000 ms.
    m_kinds[kKindPopping] = {21, 25, 50, 0, 0, 0};
    m_kinds[kKindUp] = {0, 6, 100, 2000, 0, 0};
    m_kinds[kKindRunLeft] = {11, 14, 50, 0, -5, 0};
    m_kinds[kKindRunRight] = {15, 18, 50, 0, 5, 0};
    m_kinds[kKindRunUp] = {15, 18, 50, 0, 0, -5};
    m_kinds[kKindWhacked] = {7, 10, 50, 0, 0, 0};
    m_kinds[kKindHurry] = {28, 34, 100, 1000, 0, 0};
    m_resourcesLoaded = true;
}

bool CHitRatView::Resize(int width, int height)
{
    if (!CTypingGameBase::Resize(width, height))
        return false;
    // The grid changed: the hole table follows the rats where they are now.
    const int columns = Columns();
    m_holes.assign(static_cast<size_t>(columns * Rows()), false);
    for (auto& r : m_rats) {
        // Clamps each rat's corner to the new grid; a rat at x 500 on a field shrunk to 400 pixels
        // (8 columns) lands in column min(10, 7) = 7.
        const int f = std::min(std::max(r.x, 0) / kCell, std::max(columns - 1, 0));
        const int g = std::min(std::max(r.y, 0) / kCell, std::max(Rows() - 1, 0));
        const int cell = f + columns * g;
        // Only the low 16 bits, the cell, are replaced; the direction bits stay.
        r.cellAndDirection = (r.cellAndDirection & ~0xFFFF) | (cell & 0xFFFF);
        if (static_cast<size_t>(cell) < m_holes.size())
            m_holes[static_cast<size_t>(cell)] = true;
    }
    return true;
}

void CHitRatView::SetFonts(std::u16string_view textFont, std::u16string_view altFont)
{
    TakeSwappedFonts(textFont, altFont, u"Arial");
}

void CHitRatView::SetSpeedLevel(int level)
{
    CTypingGameBase::SetSpeedLevel(level);
    m_spawnInterval = kSpawnIntervals[static_cast<size_t>(m_speedLevel)];
}

void CHitRatView::SetDifficulty(int level)
{
    CTypingGameBase::SetDifficulty(level);
    m_maxUp = kMaxUp[static_cast<size_t>(m_difficulty)];
}

void CHitRatView::AddMusic(CBackgndMusic& player)
{
    CTypingGameBase::AddMusic(player);
    player.AddGameTrack(u"game\\bk_hitrat.mid");
    player.AddGameTrack(u"game\\bk_hitrat_2.mid");
}

void CHitRatView::Start()
{
    m_pauseStart = 0;
    // Applying the levels again restores the interval and the most rats up that auto-adjust
    // changed in an earlier game.
    SetSpeedLevel(m_speedLevel);
    SetDifficulty(m_difficulty);
    m_misses = 0;
    m_lastSpawn = 0;
    m_ease = 0;
    CTypingGameBase::Start();
}

void CHitRatView::Pause(bool on)
{
    const uint32_t now = Now();
    if (on && !m_paused) {
        m_pauseStart = now;
    } else if (!on && m_paused) {
        // The counters skip the pause: a rat shows the seconds it was really up.
        const uint32_t paused = now - m_pauseStart;
        for (auto& r : m_rats) {
            r.birthTime += paused;
            r.lastFrameTime += paused;
        }
    }
    CTypingGameBase::Pause(on);
}

char16_t CHitRatView::CharOf(const Rat& r) const
{
    if (r.textIndex < 0 || static_cast<size_t>(r.textIndex) >= m_text.size())
        return 0;
    return m_text[static_cast<size_t>(r.textIndex)];
}

char16_t CHitRatView::GetObjectChar(int i) const
{
    // Only a rat that is up has a character to type; popping, whacked and running rats give 0.
    if (i < 0 || i >= static_cast<int>(m_rats.size()) || m_rats[static_cast<size_t>(i)].state != kUp)
        return 0;
    return CharOf(m_rats[static_cast<size_t>(i)]);
}

bool CHitRatView::DescribeObject(int i, GameObjectInfo& out) const
{
    if (i < 0 || i >= static_cast<int>(m_rats.size()))
        return false;
    const Rat& r = m_rats[static_cast<size_t>(i)];
    out = {r.kind, r.state, r.x, r.y, CharOf(r), r.textIndex};
    return true;
}

bool CHitRatView::CellTaken(int cell) const
{
    return cell >= 0 && static_cast<size_t>(cell) < m_holes.size() && m_holes[static_cast<size_t>(cell)];
}

bool CHitRatView::CellAllowed(int f, int g) const
{
    if (f < 0 || g < 0 || f >= Columns() || g >= Rows())
        return false;
    if (g >= 2)
        return true;
    // Rows 0 and 1 allow columns 5 to 4 + (width - 528) / 48; at width 800 that is 5 to 9, and at
    // width 480 the upper end is 3, so no cell there.
    return f >= kFirstFreeColumn && f <= 4 + (m_width - kTopRightClear) / kCell;
}

void CHitRatView::AddRatForTesting(const Rat& r)
{
    m_rats.push_back(r);
    if (static_cast<size_t>(r.Cell()) < m_holes.size())
        m_holes[static_cast<size_t>(r.Cell())] = true;
}

int CHitRatView::HandleKey(char16_t ch, int32_t& hitIndex)
{
    std::u16string unit;
    // TakeTypedUnit gathers the halves of a surrogate pair into one unit before any rat is
    // compared.
    if (!TakeTypedUnit(ch, unit))
        return 0; // half of a pair: the other half decides
    bool anyUp = false;
    // Rats are tried in vector order; one key whacks at most one rat.
    for (auto& r : m_rats) {
        if (r.state != kUp)
            continue;
        anyUp = true;
        if (UnitAt(r.textIndex) != unit)
            continue;
        m_score += 100;
        r.kind = kKindWhacked;
        r.frame = m_kinds[kKindWhacked].startFrame;
        r.lastFrameTime = Now();
        r.state = kWhacked;
        PlaySound(kSoundFiles[kSoundHit]);
        ++m_hits;
        hitIndex = r.textIndex;
        return 1;
    }
    // With no rat up a key is no answer; with rats up but none matching it is a wrong key,
    // answered 1 with hitIndex -1.
    if (!anyUp)
        return 0;
    PlaySound(kSoundFiles[kSoundWrong]);
    hitIndex = -1;
    return 1;
}

void CHitRatView::RunAway(Rat& r)
{
    m_score -= 100;
    const int dir = r.Dir();
    // The direction chosen at spawn picks the running animation.
    r.kind = dir == kLeft ? kKindRunLeft : dir == kRight ? kKindRunRight : kKindRunUp;
    r.frame = m_kinds[r.kind].startFrame;
    r.lastFrameTime = Now();
    r.state = kRunningAway;
    PlaySound(kSoundFiles[kSoundRun]);
    ++m_hits;
    ++m_runAways;
}

void CHitRatView::Remove(size_t i)
{
    // The hole is freed before the erase, while the index still names this rat.
    const int cell = m_rats[i].Cell();
    if (static_cast<size_t>(cell) < m_holes.size())
        m_holes[static_cast<size_t>(cell)] = false;
    m_rats.erase(m_rats.begin() + static_cast<std::ptrdiff_t>(i));
}

bool CHitRatView::Tick()
{
    const uint32_t now = Now();
    bool changed = false;
    bool over = false;
    int up = 0, popping = 0;
    // The loop also stops when the game leaves the running state; i advances only past rats that
    // stay.
    for (size_t i = 0; i < m_rats.size() && m_state == kRunning;) {
        Rat& r = m_rats[i];
        if (r.state == kUp) {
            // Whole seconds, truncated; 3400 ms gives 3, half of kStandLimitS, which brings the
            // hurry look.
            const int seconds = static_cast<int>((now - r.birthTime) / 1000);
            const bool newSecond = seconds != r.secondsUp;
            r.secondsUp = seconds;
            if (seconds >= kStandLimitS) {
                RunAway(r);
                if (m_autoAdjust && m_spawnInterval < kSlowestSpawnMs)
                    m_spawnInterval = std::min(m_spawnInterval + kSlower, kSlowestSpawnMs);
                changed = true;
            } else if (newSecond && seconds >= kStandLimitS / 2 && r.kind == kKindUp) {
                r.kind = kKindHurry;
                r.frame = m_kinds[kKindHurry].startFrame;
                r.lastFrameTime = now;
                changed = true;
            }
            // Each new second redraws because the counter digit changes.
            changed = changed || newSecond;
        }
        up += r.state == kUp;
        popping += r.state == kPopping;
        // Runs go left, right or up, so leaving by the left, right or top edge is leaving the
        // field.
        if (r.state == kRunningAway && (r.x + r.width <= 0 || r.x >= m_width || r.y + r.height <= 0)) {
            ReportMiss(r.textIndex, now - r.birthTime);
            ++m_misses;
            Remove(i);
            changed = true;
            // The sixth miss ends the game at once; the listener is told after the loop.
            if (m_misses >= kLives) {
                over = true;
                break;
            }
            continue;
        }
        // Animate returns false when it removed the rat, so i already names the next one.
        if (!Animate(i, now, changed))
            continue;
        ++i;
    }
    if (over) {
        NotifyGameOver();
        return true;
    }
    // up counts only rats that are still up after this tick's changes.
    if (m_state == kRunning && up < m_maxUp) {
        const size_t before = m_rats.size();
        Spawn(up, popping);
        changed = changed || m_rats.size() != before;
    }
    m_objectCount = static_cast<int>(m_rats.size());
    return changed;
}

bool CHitRatView::Animate(size_t i, uint32_t now, bool& changed)
{
    Rat& r = m_rats[i];
    const KindRow& kind = m_kinds[r.kind];
    // A kind with a hold waits on its start frame; the Up kind stays on frame 0 for 2000 ms.
    if (r.frame == kind.startFrame && kind.hold > 0 && now - r.lastFrameTime < kind.hold)
        return true;
    if (now - r.lastFrameTime <= kind.framePeriod)
        return true;
    changed = true;
    r.lastFrameTime = now;
    // A running rat crosses the same share of the field per second on every field size.
    r.x += ScaledStep(kind.dx, m_width, kReferenceWidth, r.xCarry);
    r.y += ScaledStep(kind.dy, m_height, kReferenceHeight, r.yCarry);
    // Past the end frame a popping rat becomes up, a whacked rat is removed, and the others loop
    // from their start frame.
    if (++r.frame <= kind.endFrame)
        return true;
    if (r.state == kPopping) {
        r.state = kUp;
        r.kind = kKindUp;
    } else if (r.state == kWhacked) {
        Remove(i);
        return false;
    }
    r.frame = m_kinds[r.kind].startFrame;
    return true;
}

void CHitRatView::Spawn(int up, int popping)
{
    if (!m_resourcesLoaded)
        return;
    const uint32_t now = Now();
    // With no rat up or popping a rat may come at once, whatever the interval.
    if (up + popping > 0 && now - m_lastSpawn < m_spawnInterval)
        return;
    // Each call that finds no rat up counts towards ease and any rat up counts it down; past 5, a
    // life comes back and the interval shortens by kFaster.
    if (m_autoAdjust) {
        if (up > 0) {
            if (m_ease > 0)
                --m_ease;
        } else if (++m_ease > 5) {
            if (m_misses > 0)
                --m_misses; // a life comes back
            if (m_spawnInterval != 0) {
                m_spawnInterval = m_spawnInterval > kFaster ? m_spawnInterval - kFaster : 0;
                PlaySound(kSoundFiles[kSoundFaster]);
            }
            m_ease = 0;
        }
    }
    // The auto-adjust above runs even when the field already holds its most rats.
    if (up + popping >= m_maxUp)
        return;
    // With no typable unit left the text position goes back to 0 and no rat comes this time.
    if (!SkipToTypable()) {
        m_next = 0;
        return;
    }
    if (Columns() * Rows() == 0 || m_rats.size() >= static_cast<size_t>(kCapacity))
        return;
    int f = 0, g = 0;
    if (!PickCell(f, g))
        return;
    const int columns = Columns();
    const int cell = f + columns * g;
    m_holes[static_cast<size_t>(cell)] = true;
    // Rows 0 and 1 run upwards, row 2 runs right, lower rows run towards the nearer side; with 16
    // columns, column 5 runs left and column 9 right.
    const int dir = g < 2 ? kUpwards : (g == 2 || f >= columns / 2) ? kRight : kLeft;

    Rat r;
    r.state = kPopping;
    r.kind = kKindPopping;
    r.frame = m_kinds[kKindPopping].startFrame;
    r.x = f * kCell;
    r.y = g * kCell;
    r.cellAndDirection = cell | dir << 16;
    r.textIndex = static_cast<int32_t>(m_next);
    // The index moves by the unit's length, so a surrogate pair takes two positions.
    m_next += static_cast<uint32_t>(UnitLength(m_next));
    r.birthTime = now;
    r.lastFrameTime = now;
    m_rats.push_back(r);
    m_lastSpawn = now;
}

bool CHitRatView::PickCell(int& f, int& g)
{
    // Holes are drawn at random, a row first; a field with few free holes (small, or full of
    // rats) would make that search long or endless, so after a few draws the free holes are
    // counted and one of them taken, and without any no rat comes this time.
    const int columns = Columns(), rows = Rows();
    for (int draw = 0; draw < kCellDraws; ++draw) {
        g = Rand().Below(rows);
        if (g >= 2) {
            f = Rand().Below(columns);
        } else {
            // The same column bounds for rows 0 and 1 as CellAllowed.
            const int last = std::min(4 + (m_width - kTopRightClear) / kCell, columns - 1);
            if (last < kFirstFreeColumn)
                continue;
            f = kFirstFreeColumn + Rand().Below(last - kFirstFreeColumn + 1);
        }
        if (!CellTaken(f + columns * g))
            return true;
    }
    std::vector<int> free;
    for (int gg = 0; gg < rows; ++gg)
        for (int ff = 0; ff < columns; ++ff)
            if (CellAllowed(ff, gg) && !CellTaken(ff + columns * gg))
                free.push_back(ff + columns * gg);
    if (free.empty())
        return false;
    const int cell = free[static_cast<size_t>(Rand().Below(static_cast<int>(free.size())))];
    f = cell % columns;
    g = cell / columns;
    return true;
}

} // namespace kf
