/*
 * Runs the card game's rules: Deal lays out a row of cards, each bound to the next typable unit of
 * the text, and Tick raises waiting cards and folds typed ones a few pixels per tick, dealing a
 * new row once no card waits. HandleKey judges each typed unit against the first waiting card
 * alone, and GetObjectChar and DescribeObject read the same m_cards for the caller.
 */
#include "games/cardview.h"

#include "music/backgndmusic.h"

namespace kf {

// Small, medium and large cards; the strips of the larger two start 10 pixels left of them.
const std::array<CCardView::Look, 3> CCardView::kLooks{{
    {44, 60, 0, 0, 0, 0, 14},
    {56, 76, 1, -10, 0, 0, 20},
    {68, 92, 2, -10, 0, 0, 24},
}};

// Number 4 is this game's place in the game list; the factory builds the game on the host's
// services, and the constructor ignores the shelf.
const GameDescriptor CCardView::kGame{
    4, u"IDS_VIEWNAME_CARD", u"IDS_VIEWTIPS_CARD", 0, "card", &MakeGame<CCardView>};

CCardView::CCardView(const GameServices& services, GameShelf&)
    : CTypingGameBase(kGame, services)
{
    m_ordered = true;
    m_interval = kTimerMs;
    m_textFont = u"Times New Roman";
    m_altFont = u"宋体";
    m_cards.reserve(kCapacity);
}

void CCardView::LoadResources()
{
    // Cards are dropped on every call, so the first Tick finds none waiting and deals; the fonts
    // are taken only once.
    m_cards.clear();
    m_objectCount = 0;
    if (m_resourcesLoaded)
        return;
    m_resourcesLoaded = true;
    SetFonts(m_altFont, m_textFont);
}

void CCardView::SetFonts(std::u16string_view textFont, std::u16string_view altFont)
{
    // The cards take the second name, the second face the first.
    TakeSwappedFonts(textFont, altFont, u"Times New Roman");
}

void CCardView::AddMusic(CBackgndMusic& player)
{
    CTypingGameBase::AddMusic(player);
    player.AddGameTrack(u"game\\bk_card.mid");
}

char16_t CCardView::CharOf(const Card& c) const
{
    if (c.textIndex < 0 || static_cast<size_t>(c.textIndex) >= m_text.size())
        return 0;
    return m_text[static_cast<size_t>(c.textIndex)];
}

int CCardView::FirstWaiting() const
{
    for (size_t i = 0; i < m_cards.size(); ++i)
        if (m_cards[i].state == kWaiting)
            return static_cast<int>(i);
    return -1;
}

char16_t CCardView::GetObjectChar(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_cards.size()) || m_cards[static_cast<size_t>(i)].state != kWaiting)
        return 0;
    return CharOf(m_cards[static_cast<size_t>(i)]);
}

bool CCardView::DescribeObject(int i, GameObjectInfo& out) const
{
    if (i < 0 || i >= static_cast<int>(m_cards.size()))
        return false;
    const Card& c = m_cards[static_cast<size_t>(i)];
    out = {c.look, c.state, c.x, c.baseLine - c.shown, CharOf(c), c.textIndex};
    return true;
}

void CCardView::Deal()
{
    if (!SkipToTypable())
        return;
    Rand().Seed(static_cast<uint32_t>(m_services.clock.NowSeconds()));
    m_cards.clear();
    int x = kLeftMargin + Rand().Below(100);
    while (SkipToTypable() && m_cards.size() < static_cast<size_t>(kCapacity)) {
        const int d = Rand().Below(60);
        Card c;
        c.look = d * 3 / 60;
        c.colour = Rand().Below(4);
        c.textColour = kTextColour;
        c.state = kWaiting;
        c.textIndex = static_cast<int32_t>(m_next);
        const uint32_t unit = static_cast<uint32_t>(UnitLength(m_next));
        m_next += unit;
        c.step = kStep;
        c.shown = kFoldedHeight;
        c.baseLine = std::min(m_height / 2 + d, m_height);
        c.x = x;
        const Look& look = kLooks[static_cast<size_t>(c.look)];
        // The next card starts after this card's strip plus a gap of up to 29, so a medium card at
        // 100 leads to 174..203.
        x = c.x + look.stripDx + kStripWidth + Rand().Below(30);
        if (x > m_width - kLeftMargin) {
            m_next -= unit; // it does not fit: the next row begins with it
            break;
        }
        m_cards.push_back(c);
    }
}

bool CCardView::Tick()
{
    int waiting = 0;
    for (auto& c : m_cards) {
        const int full = kLooks[static_cast<size_t>(c.look)].height;
        if (c.step != 0) {
            // Typed cards fold by step down to the folded height, and waiting ones rise to full
            // height: a medium card goes from 20 to 76 on the twelfth tick (80, clamped). Crashed
            // cards match neither branch and keep the full height HandleKey gave them.
            if (c.state == kDone) {
                if (c.shown > kFoldedHeight)
                    c.shown -= c.step;
                if (c.shown <= kFoldedHeight) {
                    c.shown = kFoldedHeight;
                    c.step = 0;
                }
            } else if (c.state == kWaiting) {
                if (c.shown < full)
                    c.shown += c.step;
                if (c.shown >= full) {
                    c.shown = full;
                    c.step = 0;
                }
            }
        }
        waiting += c.state == kWaiting;
    }
    if (waiting == 0)
        Deal();
    m_objectCount = static_cast<int>(m_cards.size());
    return true;
}

int CCardView::HandleKey(char16_t ch, int32_t& hitIndex)
{
    const int first = FirstWaiting();
    if (first < 0)
        return 0;
    std::u16string unit;
    if (!TakeTypedUnit(ch, unit))
        return 0; // half of a pair: the other half decides
    Card& c = m_cards[static_cast<size_t>(first)];
    if (unit == UnitAt(c.textIndex)) {
        m_score += 100;
        c.state = kDone;
        c.step = kStep;
        PlaySound(kDoneSound);
        ++m_hits;
    } else if (m_allowErrorKey) {
        m_score -= 100;
        c.state = kCrashed;
        c.step = kStep;
        c.shown = kLooks[static_cast<size_t>(c.look)].height;
        PlaySound(kCrashSound);
        ++m_hits;
        ++m_misses;
    } else {
        // Without error keys a wrong unit changes nothing and reports no hit.
        return 0;
    }
    hitIndex = c.textIndex;
    return 1;
}

} // namespace kf
