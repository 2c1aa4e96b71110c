/*
 * Runs a typing game in which balloons, each carrying one typable unit of the exercise text, fall
 * down a sky in columns while swaying from side to side. Tick decides one move rhythm for all
 * balloons, explodes those that reach the ground, lets Animate advance frames and erase finished
 * explosions and bursts, and moves the rest through Move. It then drifts the cloud and may call
 * Spawn. HandleKey bursts the oldest flying balloon whose unit matches the typed one.
 * SetSpeedLevel writes both the move period and the flying kind's fall step, Spawn does nothing
 * until LoadResources has run, and m_next is the text cursor each new balloon takes its unit from.
 */
#include "games/balloonview.h"

#include "music/backgndmusic.h"

namespace kf {
namespace {

struct SpeedRow
{
    uint32_t movePeriod;
    int verticalStep;
};
// Move period in ms and vertical pixels per move, by speed level 0..4; at level 4 a balloon falls
// 5 px per move, with moves more than 20 ms apart.
constexpr std::array<SpeedRow, 5> kSpeeds{{{80, 1}, {50, 1}, {20, 1}, {15, 2}, {20, 5}}};
// Balloons allowed in the air by difficulty 0..4; Tick calls Spawn only while fewer than this are
// flying.
constexpr std::array<int, 5> kMaxInAir{2, 3, 4, 8, 12};

// Packs a colour as 0x00BBGGRR, so Rgb(64, 0, 0) gives 0x40.
constexpr uint32_t Rgb(int r, int g, int b)
{
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// Hops last this many moves at the end of each sway cycle.
constexpr int kHopMoves = 4;
// The hop value that makes a balloon hop; Spawn draws hop from 0..9, so this is one value in ten.
constexpr int kHopper = 5;
// The cloud moves one pixel per step, and steps are more than this many ms apart.
constexpr uint32_t kCloudStepMs = 50;

} // namespace

// Indexed by the Sound enum, so the order must match it.
const std::array<const char16_t*, 5> CBalloonView::kSoundFiles{
    u"BALLOON_hit.wav", u"BALLOON_born.wav", u"BALLOON_err.wav", u"BALLOON_explode.wav",
    u"BALLOON_upgrade.wav"};

const GameDescriptor CBalloonView::kGame{
    3, u"IDS_VIEWNAME_BALLOON", u"IDS_VIEWTIPS_BALLOON", 3, "balloon", &MakeGame<CBalloonView>};

CBalloonView::CBalloonView(const GameServices& services, GameShelf&)
    : CTypingGameBase(kGame, services)
{
    m_interval = kTimerMs;
    // Construction fonts; SetFonts replaces the first two.
    m_textFont = u"Times New Roman";
    m_altFont = u"宋体";
    m_balloons.reserve(kCapacity);
}

// The level is clamped first. Levels 0..2 give 1000 ms, level 3 gives 1000 - 1000/3 = 667 ms and
// level 4 gives 1000 - 2000/3 = 334 ms, since integer division truncates.
uint32_t CBalloonView::SpawnInterval(int speedLevel)
{
    const int level = ClampLevel(speedLevel);
    if (level <= 2)
        return 1000;
    return static_cast<uint32_t>(1000 - (level - 2) * 1000 / 3);
}

// Bursting frames for colour c start at frame number 20 + 4c in reading order, so colour 2 at
// frame 21 is cell 29, which is column 9 of row 2 with ten cells per row. Other kinds give each
// colour its own row offset, placing frame 0 of colour 3 at column 0 of row 3. A perRow of 0 or
// less counts as 1 so that the division stays defined.
void CBalloonView::SpriteCell(const Balloon& b, int perRow, int& column, int& row)
{
    if (perRow <= 0)
        perRow = 1;
    if (b.kind == kKindBursting) {
        const int f = b.frame + 4 * b.colour;
        column = f % perRow;
        row = f / perRow;
        return;
    }
    column = b.frame % perRow;
    row = b.frame / perRow + b.colour;
}

// Returns one code unit, the first of a surrogate pair when the balloon carries one; HandleKey
// compares whole units through UnitAt instead.
char16_t CBalloonView::CharOf(const Balloon& b) const
{
    if (b.textIndex < 0 || static_cast<size_t>(b.textIndex) >= m_text.size())
        return 0;
    return m_text[static_cast<size_t>(b.textIndex)];
}

void CBalloonView::LoadResources()
{
    // Every reset begins with an empty sky; the tables are built once.
    m_balloons.clear();
    m_objectCount = 0;
    if (m_resourcesLoaded)
        return;
    const uint32_t textColour = Rgb(64, 0, 0);
    // Each row gives frames, cell size, frame period, vertical step, text box, text colour and
    // points. The flying kind has one frame, so Animate only resets it; exploding runs frames 1..4
    // every 30 ms without moving, and bursting runs frames 20..23 every 100 ms while Move lifts it
    // by 3 px per move before scaling.
    m_kinds[kKindFlying] = {0, 0, kCell, kCell, 200, kSpeeds[2].verticalStep, 21, 21, 51, 54, textColour, 100};
    m_kinds[kKindExploding] = {1, 4, kCell, kCell, 30, 0, 21, 21, 51, 54, textColour, 100};
    m_kinds[kKindBursting] = {20, 23, kCell, kCell, 100, -3, 21, 21, 51, 54, textColour, 100};
    // Filling the table put the level 2 step into the flying kind, so SetSpeedLevel runs again to
    // restore the current level's step.
    SetSpeedLevel(m_speedLevel);
    m_resourcesLoaded = true;
}

void CBalloonView::SetFonts(std::u16string_view textFont, std::u16string_view altFont)
{
    // The balloon character takes the alternative name, the alternative font the text font's.
    TakeSwappedFonts(textFont, altFont, u"Arial");
    m_textHeight = 140;
}

void CBalloonView::SetSpeedLevel(int level)
{
    CTypingGameBase::SetSpeedLevel(level);
    // Relies on the base keeping m_speedLevel within 0..4.
    const SpeedRow& row = kSpeeds[static_cast<size_t>(m_speedLevel)];
    m_movePeriod = row.movePeriod;
    // Changing the kind row alters the fall of every flying balloon from its next move on.
    m_kinds[kKindFlying].verticalStep = row.verticalStep;
}

void CBalloonView::SetDifficulty(int level)
{
    CTypingGameBase::SetDifficulty(level);
    m_maxInAir = kMaxInAir[static_cast<size_t>(m_difficulty)];
}

void CBalloonView::AddMusic(CBackgndMusic& player)
{
    CTypingGameBase::AddMusic(player);
    player.AddGameTrack(u"game\\bk_balloon.mid");
    player.AddGameTrack(u"game\\bk_balloon_2.mid");
}

void CBalloonView::Start()
{
    m_ease = 0;
    m_pauseStart = 0;
    m_lastMove = 0;
    // The level calls refresh m_movePeriod, the flying step and m_maxInAir before the base starts
    // the game.
    SetSpeedLevel(m_speedLevel);
    SetDifficulty(m_difficulty);
    m_misses = 0;
    m_lastSpawn = 0;
    CTypingGameBase::Start();
}

void CBalloonView::Pause(bool on)
{
    const uint32_t now = Now();
    if (on && !m_paused) {
        m_pauseStart = now;
    } else if (!on && m_paused) {
        // The balloons continue where they were: their age and the move rhythm skip the pause.
        const uint32_t paused = now - m_pauseStart;
        for (auto& b : m_balloons)
            b.birthTime += paused;
        m_lastMove += paused;
    }
    CTypingGameBase::Pause(on);
}

char16_t CBalloonView::GetObjectChar(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_balloons.size()))
        return 0;
    return CharOf(m_balloons[static_cast<size_t>(i)]);
}

bool CBalloonView::DescribeObject(int i, GameObjectInfo& out) const
{
    if (i < 0 || i >= static_cast<int>(m_balloons.size()))
        return false;
    const Balloon& b = m_balloons[static_cast<size_t>(i)];
    out = {b.kind, b.state, b.x, b.y, CharOf(b), b.textIndex};
    return true;
}

void CBalloonView::Explode(Balloon& b)
{
    // The penalty is three times the kind's points, -300 for a flying balloon. The balloon then
    // stays as an explosion until Animate erases it after frame 4.
    m_score -= 3 * m_kinds[b.kind].points;
    b.kind = kKindExploding;
    b.frame = m_kinds[kKindExploding].startFrame;
    b.lastFrameTime = Now();
    b.state = kExploding;
    PlaySound(kSoundFiles[kSoundExplode]);
}

// Returns 0 for the first half of a surrogate pair and when no balloon is flying, leaving hitIndex
// untouched in both cases. Otherwise it returns 1, with hitIndex set to the burst balloon's text
// index or to -1 after a wrong stroke.
int CBalloonView::HandleKey(char16_t ch, int32_t& hitIndex)
{
    std::u16string unit;
    if (!TakeTypedUnit(ch, unit))
        return 0; // half of a pair: the other half decides
    bool anyFlying = false;
    // Balloons lie in creation order, so the oldest flying balloon with the same unit bursts, and
    // the hit adds its kind's points, 100.
    for (auto& b : m_balloons) {
        if (b.state != kFlying)
            continue;
        anyFlying = true;
        if (UnitAt(b.textIndex) != unit)
            continue;
        m_score += m_kinds[b.kind].points;
        b.kind = kKindBursting;
        b.frame = m_kinds[kKindBursting].startFrame;
        b.lastFrameTime = Now();
        b.state = kBursting;
        PlaySound(kSoundFiles[kSoundHit]);
        ++m_hits;
        hitIndex = b.textIndex;
        return 1;
    }
    if (!anyFlying)
        return 0;
    // A wrong stroke while a balloon is in the air costs 100 points.
    PlaySound(kSoundFiles[kSoundWrong]);
    m_score -= 100;
    hitIndex = -1;
    return 1;
}

// The move rhythm is decided once, so every balloon moves on the same ticks. For each balloon the
// landing check, Animate and Move run in that order, and i advances only for a balloon that stays.
// airborne counts balloons flying when visited, including ones that land in this tick.
bool CBalloonView::Tick()
{
    const uint32_t now = Now();
    bool moveTick = false;
    if (now - m_lastMove > m_movePeriod) {
        moveTick = true;
        m_lastMove = now;
    }
    bool changed = false;
    bool over = false;
    int airborne = 0;
    for (size_t i = 0; i < m_balloons.size() && m_state == kRunning && !over;) {
        Balloon& b = m_balloons[i];
        if (b.state == kFlying) {
            ++airborne;
            // A balloon lands once y reaches m_height - 94. Only with auto-adjust on does a
            // landing lower the speed level.
            if (b.y + kGroundReach >= m_height - kGroundHeight) {
                ReportMiss(b.textIndex, now - b.birthTime);
                ++m_misses;
                Explode(b);
                changed = true;
                if (m_speedLevel > 0 && m_autoAdjust)
                    SetSpeedLevel(m_speedLevel - 1);
                // The desk hears of the end once this tick is done (it may restart the game).
                over = m_misses == kLives;
            }
        }
        // Animate runs before Move, so a balloon erased here is not moved. After the sixth landing
        // this balloon still finishes its tick, and then the loop stops.
        if (!Animate(i, now, changed))
            continue; // removed: its successor now has index i
        if (moveTick) {
            Move(m_balloons[i]);
            changed = true;
        }
        ++i;
    }

    if (over) {
        // The count is refreshed before NotifyGameOver, which may restart the game.
        m_objectCount = static_cast<int>(m_balloons.size());
        NotifyGameOver();
        return true;
    }

    // After passing twice the field width the cloud starts again at x 0, at a new height from
    // Rand().Below(30).
    if (now - m_cloudLastStep > kCloudStepMs) {
        m_cloudLastStep = now;
        if (++m_cloudX > 2 * m_width) {
            m_cloudX = 0;
            m_cloudY = Rand().Below(30);
        }
        changed = true;
    }

    if (m_state == kRunning && airborne < m_maxInAir) {
        const size_t before = m_balloons.size();
        Spawn(airborne);
        changed = changed || m_balloons.size() != before;
    }
    m_objectCount = static_cast<int>(m_balloons.size());
    return changed;
}

// Advances the frame only once more than the kind's frame period has passed, so a flying balloon's
// single frame just resets yet still marks a change every 200 ms. Exploding and bursting balloons
// are erased after their end frame; an explosion's frames 1..4 at 30 ms each keep it for at least
// 120 ms.
bool CBalloonView::Animate(size_t i, uint32_t now, bool& changed)
{
    Balloon& b = m_balloons[i];
    const KindRow& kind = m_kinds[b.kind];
    if (now - b.lastFrameTime <= kind.framePeriod)
        return true;
    changed = true;
    b.lastFrameTime = now;
    if (++b.frame <= kind.endFrame)
        return true;
    if (b.state == kExploding || b.state == kBursting) {
        m_balloons.erase(m_balloons.begin() + static_cast<std::ptrdiff_t>(i));
        return false;
    }
    b.frame = kind.startFrame;
    return true;
}

void CBalloonView::Move(Balloon& b)
{
    // A balloon moves sway px right while its phase is below half of swayPeriod and left for the
    // rest of the period. If it leaves the field on one side, it reappears on the other.
    const int sway = m_speedLevel == 0 ? 1 : 2;
    if (b.swayPhase < b.swayPeriod / 2)
        b.x += sway;
    else if (b.swayPhase < b.swayPeriod)
        b.x -= sway;
    if (b.x < 0)
        b.x = m_width - b.width;
    else if (b.x > m_width - b.width)
        b.x = 0;
    ++b.swayPhase;
    // Vertical moves cover the same share of the fall on every field height.
    const auto vertical = [&](int step) { return ScaledStep(step, FallSpan(), kReferenceFall, b.yCarry); };
    // After the increment, phases below swayPeriod fall by the kind's step. The next kHopMoves
    // moves do not fall, though a hopper rises 1 or 2 px, and the move after them resets the
    // phase, so one cycle lasts swayPeriod + 4 moves.
    if (b.swayPhase < b.swayPeriod) {
        const bool slow = b.state == kFlying && m_speedLevel == 0;
        b.y += vertical(slow ? 1 : m_kinds[b.kind].verticalStep);
    } else if (b.swayPhase < b.swayPeriod + kHopMoves) {
        if (b.hop == kHopper)
            b.y += vertical(m_speedLevel == 0 ? -1 : -2);
    } else {
        b.swayPhase = 0;
    }
}

// While balloons are in the air, a spawn waits SpawnInterval after the last one; an empty sky gets
// a balloon without waiting. The ease count rises on each call that passes this check with an
// empty sky and falls otherwise. When the count passes 5 it restarts, and below the top level the
// level also rises, with a sound and a life back.
void CBalloonView::Spawn(int airborne)
{
    if (!m_resourcesLoaded)
        return;
    const uint32_t now = Now();
    if (airborne > 0 && now - m_lastSpawn < SpawnInterval(m_speedLevel))
        return;
    if (m_autoAdjust) {
        if (airborne == 0)
            ++m_ease;
        else if (m_ease > 0)
            --m_ease;
        if (m_ease > 5) {
            if (m_speedLevel < kMaxLevel) {
                SetSpeedLevel(m_speedLevel + 1);
                PlaySound(kSoundFiles[kSoundLevelUp]);
                if (m_misses > 0)
                    --m_misses; // a life comes back
            }
            m_ease = 0;
        }
    }
    // When SkipToTypable reports nothing typable left, the cursor returns to the text start and
    // this call spawns nothing.
    if (!SkipToTypable()) {
        m_next = 0;
        return;
    }
    if (m_balloons.size() >= static_cast<size_t>(kCapacity))
        return;

    const int columns = Columns();
    std::vector<bool> occupied(static_cast<size_t>(columns > 0 ? columns : 0), false);
    int taken = 0;
    // Only a flying balloon still above kTopBand takes a column, found as x / kCell. A balloon
    // beyond the last whole column takes none.
    for (const auto& b : m_balloons) {
        if (b.state != kFlying || b.y >= kTopBand || b.x < 0)
            continue;
        const int c = b.x / kCell;
        if (c < columns && !occupied[static_cast<size_t>(c)]) {
            occupied[static_cast<size_t>(c)] = true;
            ++taken;
        }
    }
    // The rightmost free column is never chosen, so at least two must be free (a field
    // narrower than two columns gets no balloons at all).
    const int free = columns - taken;
    if (taken == columns - 1 || free < 2)
        return;
    // With six columns and column 2 taken, free is 5 and pick is one of 0..3, giving column 0, 1,
    // 3 or 4, so column 5 is not chosen.
    int pick = Rand().Below(free - 1);
    int column = 0;
    for (; column < columns; ++column) {
        if (occupied[static_cast<size_t>(column)])
            continue;
        if (pick-- == 0)
            break;
    }

    // A new balloon starts at the top of its column with the unit at the cursor. The cursor then
    // skips the whole unit, which is two code units for a surrogate pair.
    Balloon b;
    b.state = kFlying;
    b.kind = kKindFlying;
    b.frame = m_kinds[kKindFlying].startFrame;
    b.width = m_kinds[kKindFlying].width;
    b.height = m_kinds[kKindFlying].height;
    b.colour = Rand().Below(4);
    b.x = column * kCell;
    b.y = 0;
    b.textIndex = static_cast<int32_t>(m_next);
    m_next += static_cast<uint32_t>(UnitLength(m_next));
    b.birthTime = now;
    b.lastFrameTime = now;
    // A random sway period and starting phase keep balloons from swaying in step.
    b.swayPeriod = 100 + Rand().Below(100);
    b.swayPhase = Rand().Below(b.swayPeriod);
    b.hop = Rand().Below(10);
    m_balloons.push_back(b);
    // Only a balloon actually made restarts the spawn interval.
    m_lastSpawn = now;
}

} // namespace kf
