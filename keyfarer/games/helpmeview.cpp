/*
 * Runs the help-me game. MakeLandscape fills a square tile map with random platforms and supports,
 * and PlacePersons puts one person on a platform cell for each typable unit. Tick moves the hero,
 * kept at index 0 of m_objects, to stand just left of the first waiting person. A typed unit saves
 * or crashes a person, and Tick plays out that animation before removing it; when nobody waits,
 * Tick keeps only the hero and NewScreen builds the next screen. The count of saves that leads to
 * a cheer lives on the host's shelf, so it outlives a single game.
 */
#include "games/helpmeview.h"

#include "games/gameshelf.h"
#include "music/backgndmusic.h"

namespace kf {
namespace {

// A new screen on which nobody could stand is made again with a new landscape this often
// before the game gives up on the field (too narrow for a person beside the hero).
constexpr int kLandscapeTries = 20;
// Guards the random walk of one row's placement.
constexpr int kRowSteps = 1000;

} // namespace

// Number 2 is this game's place in the game list.
const GameDescriptor CHelpMeView::kGame{
    2, u"IDS_VIEWNAME_HELPME", u"IDS_VIEWTIPS_HELPME", 1, "helpme", &MakeGame<CHelpMeView>};

CHelpMeView::CHelpMeView(const GameServices& services, GameShelf& shelf)
    : CTypingGameBase(kGame, services), m_shared(shelf.Get<Shared>())
{
    m_ordered = true;
    m_textFont = u"Arial";
    m_objects.reserve(kCapacity);
}

// Objects and the stuck mark are reset on every call; the kind table and the hero are set up only
// once.
void CHelpMeView::LoadResources()
{
    m_objects.clear();
    m_objectCount = 0;
    m_stuck = false;
    if (m_resourcesLoaded)
        return;
    m_kinds[kKindHero] = {0, 2, 200, 12, 0, 34, 22};
    m_kinds[kKindPerson1] = {3, 5, 200, 26, 0, 47, 22};
    m_kinds[kKindPerson2] = {6, 8, 200, 26, 0, 47, 22};
    m_kinds[kKindPerson3] = {9, 11, 200, 12, 0, 34, 22};
    m_kinds[kKindCrashing] = {12, 17, 100, 12, 0, 34, 22};
    m_kinds[kKindSaved] = {18, 23, 100, 12, 0, 34, 22};
    m_hero = Obj{};
    m_hero.state = kHero;
    m_hero.kind = kKindHero;
    m_hero.frame = m_kinds[kKindHero].startFrame;
    m_hero.x = 0;
    m_hero.textIndex = 0;
    m_personRowTop = 45;
    m_resourcesLoaded = true;
}

bool CHelpMeView::Resize(int width, int height)
{
    if (!CTypingGameBase::Resize(width, height))
        return false;
    m_stuck = false; // a new size may have room for persons
    return true;
}

void CHelpMeView::SetFonts(std::u16string_view, std::u16string_view altFont)
{
    // Only altFont counts, and an empty one falls back to Arial.
    m_textFont = altFont.empty() ? std::u16string(u"Arial") : std::u16string(altFont);
}

void CHelpMeView::AddMusic(CBackgndMusic& player)
{
    CTypingGameBase::AddMusic(player);
    player.AddGameTrack(u"game\\bk_save.mid");
}

int CHelpMeView::Columns() const
{
    return std::min(m_width / kTile, kMapSize);
}

int CHelpMeView::RowsInUse() const
{
    // The number of rows that fit below the terrain's top, at least one and at most the map's
    // size.
    const int rows = (m_height - m_terrainTop + 12) / kTile;
    return std::min(std::max(rows, 1), kMapSize);
}

char16_t CHelpMeView::CharOf(const Obj& o) const
{
    if (o.textIndex < 0 || static_cast<size_t>(o.textIndex) >= m_text.size())
        return 0;
    return m_text[static_cast<size_t>(o.textIndex)];
}

char16_t CHelpMeView::GetObjectChar(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_objects.size()) || m_objects[static_cast<size_t>(i)].state != kWaiting)
        return 0;
    return CharOf(m_objects[static_cast<size_t>(i)]);
}

bool CHelpMeView::DescribeObject(int i, GameObjectInfo& out) const
{
    if (i < 0 || i >= static_cast<int>(m_objects.size()))
        return false;
    const Obj& o = m_objects[static_cast<size_t>(i)];
    out = {o.kind, o.state, o.x, o.y, o.state == kWaiting ? CharOf(o) : char16_t(0),
           o.state == kHero ? -1 : o.textIndex};
    return true;
}

// Each cell holds its platform in the low byte and its support in the high byte. A platform after
// an empty cell becomes a left end, and an empty cell after a platform closes it: single if that
// platform was only a left end, right end otherwise. A cell below a platform gets a support top,
// and one below a support gets a pillar.
void CHelpMeView::MakeLandscape()
{
    Rand().Seed(static_cast<uint32_t>(m_services.clock.NowSeconds()));
    m_map.fill(0);
    for (int i = 0; i < kMapSize; ++i) {
        for (int j = 0; j < kMapSize; ++j) {
            const int v = Rand().Below(6);
            int platform = v;
            const int left = j > 0 ? Platform(m_map[static_cast<size_t>(i * kMapSize + j - 1)]) : 0;
            if (v != 0 && j > 0 && left == 0)
                platform = kLeftEnd;
            else if (v == 0 && j > 0)
                platform = left == kLeftEnd ? kSingle : left != 0 ? kRightEnd : 0;
            int support = 0;
            if (i > 0) {
                const uint16_t above = m_map[static_cast<size_t>((i - 1) * kMapSize + j)];
                support = Platform(above) != 0 ? kSupportTop : Support(above) != 0 ? kPillar : 0;
            }
            m_map[static_cast<size_t>(i * kMapSize + j)] = static_cast<uint16_t>(platform | support << 8);
        }
    }
    ++m_screen;
}

int CHelpMeView::PlacePersons(int rows)
{
    const int columns = Columns();
    int placed = 0;
    for (int i = 0; i < rows; ++i) {
        int last = 0;
        int k = 0;
        // A random walk: each step picks a random column and scans right to the next platform. A
        // person is placed only strictly right of the last one, so never in the hero's column 0
        // and always in rising columns. The row ends when a scan runs off the right edge or after
        // kRowSteps steps.
        for (int step = 0; k < columns && step < kRowSteps; ++step) {
            k = Rand().Below(columns);
            while (k < columns && Platform(MapCell(i, k)) == 0)
                ++k;
            if (k > last && k < columns) {
                if (!SkipToTypable())
                    return placed;
                last = k;
                Obj o;
                o.state = kWaiting;
                o.kind = static_cast<uint8_t>(kKindPerson1 + Rand().Below(3));
                o.frame = m_kinds[o.kind].startFrame;
                o.x = kTile * k + kSprite;
                o.y = kTile * i + m_personRowTop;
                o.lastFrameTime = 0;
                o.textIndex = static_cast<int32_t>(m_next);
                m_objects.push_back(o);
                ++placed;
                m_next += static_cast<uint32_t>(UnitLength(m_next));
                if (m_objects.size() >= static_cast<size_t>(kCapacity) || m_next >= m_text.size())
                    return placed;
            }
            ++k;
        }
    }
    return placed;
}

void CHelpMeView::NewScreen()
{
    if (!m_resourcesLoaded)
        return;
    // With the text used up (nothing left that can be typed) the last screen stays as it is.
    if (!SkipToTypable())
        return;
    MakeLandscape();
    if ((m_height - m_terrainTop + 12) / kTile == 0 && m_terrainTop != -10) {
        // A field lower than one tile: the terrain and the persons move up to fit.
        m_terrainTop = -10;
        m_personRowTop -= 20;
    }
    // The hero goes in first when the list is empty, so it sits at index 0, where Tick expects it.
    if (m_objects.empty())
        m_objects.push_back(m_hero);
    if (Columns() < 2) {
        // Column 0 is the hero's: a field narrower than two tiles has room for nobody.
        m_stuck = true;
        return;
    }
    const int rows = RowsInUse();
    // Up to kLandscapeTries placements are tried. Every fourth failure (attempts 3, 7, 11...) also
    // makes a new landscape, and the other attempts retry the same map with new random draws.
    for (int attempt = 0; attempt < kLandscapeTries; ++attempt) {
        if (PlacePersons(rows) > 0 || m_next >= m_text.size())
            return;
        // Nobody could stand on this landscape (no platform right of column 0): a new one.
        if ((attempt + 1) % 4 == 0)
            MakeLandscape();
    }
    // Still nobody: the next tick makes another screen.
}

bool CHelpMeView::Tick()
{
    const uint32_t now = Now();
    int waiting = 0;
    for (size_t i = 0; i < m_objects.size();) {
        Obj& o = m_objects[i];
        // Only the first waiting object in list order moves the hero, to its left at the same
        // height.
        if (o.state == kWaiting && waiting++ == 0 && m_objects[0].state == kHero) {
            m_objects[0].x = o.x - m_objects[0].width;
            m_objects[0].y = o.y;
        }
        const KindRow& kind = m_kinds[o.kind];
        // Saved persons leave once their animation reaches its last frame, and crashed ones leave
        // when their frame runs past it. All others loop back to their start frame.
        if (o.state == kSaved && o.frame >= kind.endFrame) {
            m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Unsigned subtraction keeps the frame timing right when the millisecond tick wraps.
        if (now - o.lastFrameTime > kind.framePeriod) {
            o.lastFrameTime = now;
            if (++o.frame > kind.endFrame) {
                if (o.state == kCrashed) {
                    m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                o.frame = kind.startFrame;
            }
        }
        ++i;
    }
    // While m_stuck holds, no new screen is tried; only Resize or LoadResources clears it.
    if (waiting == 0 && !m_stuck) {
        if (!m_objects.empty())
            m_objects.resize(1); // the hero; animations still running are dropped
        NewScreen();
    }
    // The hero is also kept outside the list, so after a reload clears m_objects, NewScreen puts
    // it back in its last place.
    if (!m_objects.empty())
        m_hero = m_objects[0];
    m_objectCount = static_cast<int>(m_objects.size());
    return true;
}

void CHelpMeView::CountSave()
{
    // Saves count toward a cheer only with sound on.
    if (!m_sound)
        return;
    if (++m_shared.saves >= kSavesPerCheer) {
        PlaySound(kSaveSound);
        m_shared.saves = 0;
    }
}

int CHelpMeView::HandleKey(char16_t ch, int32_t& hitIndex)
{
    std::u16string unit;
    if (!TakeTypedUnit(ch, unit))
        return 0; // half of a pair: the other half decides
    // The first waiting person in list order within the field's height decides alone: a match
    // saves it and a wrong unit crashes it, while later persons are not tried.
    for (auto& o : m_objects) {
        if (o.state != kWaiting || o.y > m_height)
            continue;
        if (unit == UnitAt(o.textIndex)) {
            m_score += 100;
            o.kind = kKindSaved;
            o.frame = m_kinds[kKindSaved].startFrame;
            o.lastFrameTime = Now();
            o.state = kSaved;
            ++m_hits;
            CountSave();
        } else if (m_allowErrorKey) {
            m_score -= 100;
            o.kind = kKindCrashing;
            o.frame = m_kinds[kKindCrashing].startFrame;
            o.lastFrameTime = Now();
            o.state = kCrashed;
            PlaySound(kCrashSound);
            ++m_hits;
            ++m_misses;
        } else {
            return 0;
        }
        hitIndex = o.textIndex;
        return 1;
    }
    return 0;
}

} // namespace kf
