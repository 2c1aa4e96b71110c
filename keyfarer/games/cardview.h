#pragma once

// CCardView: the card game (game number 4), an ordered game. A row of cards is dealt
// across the middle of a white table, one card for each of the next characters of the text;
// the cards rise from their base line and a bobbing pointer marks the next one to type. A
// correctly typed card folds down; a wrong one (when error keys are allowed) stays up with a
// cross. When no card of the row waits any more a new row is dealt. Nothing escapes and
// nothing ends the game early; speed, difficulty and auto-adjust do not apply.
//
// This class holds the rules and the cards; games/ui/cardpainter draws them. The sizes of the
// pictures the rules depend on (cards, base strips, pointer) are fixed here and the artwork
// is drawn to them.

#include "games/typinggamebase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kf {

class CCardView : public CTypingGameBase
{
public:
    static constexpr int kCapacity = 100;
    static constexpr int kFoldedHeight = 20; // a dealt or folded card shows this much
    static constexpr int kStep = 5;          // px per tick of rising and folding
    static constexpr int kStripWidth = 84;   // W_s: the base-strip sheet's width
    static constexpr int kStripSheetHeight = 96; // six rows of 16
    static constexpr int kPointerWidth = 24;
    static constexpr int kPointerHeight = 24;
    static constexpr int kCrossSize = 44;
    static constexpr int kLeftMargin = 50;   // the first card starts 50..149 from the left
    static constexpr int kTimerMs = 30;
    static constexpr uint32_t kTextColour = 50u | 95u << 8 | 144u << 16; // RGB(50, 95, 144)

    enum CardState : int32_t { kWaiting = 0, kCrashed = 1, kDone = 2 };

    struct Look
    {
        int width;      // the card picture's width
        int height;     // one colour variant: a quarter of the picture's height (the full card)
        int stripRow;
        int stripDx;
        int textDx, textDy;
        int fontPoints;
    };
    static const std::array<Look, 3> kLooks;

    struct Card
    {
        int look = 0;
        uint32_t textColour = kTextColour;
        int32_t colour = 0; // 0..3
        int32_t x = 0;
        int32_t baseLine = 0;
        int32_t step = kStep;
        int32_t shown = kFoldedHeight;
        int32_t textIndex = 0;
        int32_t state = kWaiting;
    };

    static constexpr const char16_t* kDoneSound = u"card.wav";
    static constexpr const char16_t* kCrashSound = u"card_crash.wav";

    // The game as the program lists it: its number, texts, icon and kftool name.
    static const GameDescriptor kGame;

    CCardView(const GameServices& services, GameShelf& shelf);

    void SetFonts(std::u16string_view textFont, std::u16string_view altFont) override;
    bool Tick() override;
    void LoadResources() override;
    char16_t GetObjectChar(int i) const override;
    bool DescribeObject(int i, GameObjectInfo& out) const override;
    int HandleKey(char16_t ch, int32_t& hitIndex) override;
    void AddMusic(CBackgndMusic& player) override;
    int GetObjectCount() const override { return static_cast<int>(m_cards.size()); }

    // --- state, for the painter and the tests
    const std::vector<Card>& Cards() const { return m_cards; }
    // The first waiting card in dealing order, -1 when none waits.
    int FirstWaiting() const;
    const std::u16string& CardFace() const { return m_textFont; }
    char16_t CharOf(const Card& c) const;
    static bool IsLabelChar(char16_t ch) { return ch == u'\t' || ch == u' ' || ch == u'\r' || ch == u'\n'; }
    void DealForTesting() { Deal(); }

private:
    void Deal();

    std::vector<Card> m_cards;
};

} // namespace kf
