#pragma once

// CAlienView: the alien game (game number 1). Alien ships enter from the right edge of a
// space scene and fly left in rows of 54 pixels, each carrying a word (or, outside word mode,
// one character) of the exercise text. Typing a word's first character locks onto its ship,
// typing the rest destroys it; a carriage return releases the lock. A ship that reaches the
// left side costs one of six lives and lowers the speed level; runners fly by carrying nothing.
//
// This class holds the rules and the objects; games/ui/alienpainter draws them.

#include "games/typinggamebase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kf {

class CAlienView : public CTypingGameBase
{
public:
    static constexpr int kRowHeight = 54;
    static constexpr int kShipWidth = 95;
    static constexpr int kShipHeight = 27;
    static constexpr int kDestroyedHeight = 37; // the explosion frames are taller
    static constexpr int kLives = 6;
    static constexpr int kCapacity = 100;
    static constexpr int kEscapeX = 47;     // a flying ship at or left of this has escaped
    static constexpr int kEntryBand = 200;  // a new ship waits until the last flew this far in
                                            // (on the reference field; EntryBand() scales it)
    // The strip along the top where the score stands: no ship flies over it.
    static constexpr int kScoreBand = 30;
    static constexpr int kMaxWord = 32;
    static constexpr int kTimerMs = 10;

    enum ShipState : uint8_t { kFlying = 2, kRunner = 4, kDestroyed = 5 };
    enum Kind : uint8_t { kKindFlying = 0, kKindRunner = 1, kKindTargeted = 2, kKindDestroyed = 3 };

    struct Ship
    {
        int32_t number = 0; // creation number, from 0 per game
        uint8_t state = kFlying;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t kind = kKindFlying;
        uint8_t frame = 0;
        uint8_t width = kShipWidth;
        uint8_t height = kShipHeight;
        uint32_t lastMoveTime = 0;
        uint32_t lastFrameTime = 0;
        int32_t textIndex = -1; // first character of its word (-1 for a runner)
        uint32_t birthTime = 0;
        int32_t wordLength = 0;
        int32_t xCarry = 0; // the part of a pixel its moves still owe
    };

    struct KindRow
    {
        uint8_t startFrame;
        uint8_t endFrame;
        uint32_t framePeriod; // ms
        int horizontalStep;   // px per move
        int verticalStep;     // px per frame
    };

    static constexpr const char16_t* kHitSound = u"ALIEN_hit.wav";

    // The game as the program lists it: its number, texts, icon and kftool name.
    static const GameDescriptor kGame;

    CAlienView(const GameServices& services, GameShelf& shelf);

    void Start() override;
    void Pause(bool on) override;
    void SetFonts(std::u16string_view textFont, std::u16string_view altFont) override;
    bool Tick() override;
    void LoadResources() override;
    char16_t GetObjectChar(int i) const override;
    bool DescribeObject(int i, GameObjectInfo& out) const override;
    int HandleKey(char16_t ch, int32_t& hitIndex) override;
    void SetSpeedLevel(int level) override;
    void SetDifficulty(int level) override;
    void AddMusic(CBackgndMusic& player) override;
    int GetObjectCount() const override { return static_cast<int>(m_ships.size()); }
    // Takes the start options' word mode (off for the keypad's courses).
    void ApplyStartOptions(const GameStartOptions& options) override { SetWordMode(options.wordMode); }

    // Word mode (on by default): ships carry whole words rather than single characters.
    void SetWordMode(bool on) { m_wordMode = on; }
    bool WordMode() const { return m_wordMode; }

    // --- state, for the painter and the tests
    const std::vector<Ship>& Ships() const { return m_ships; }
    const std::array<KindRow, 4>& Kinds() const { return m_kinds; }
    int Rows() const
    {
        return m_height > 27 + kScoreBand ? (m_height - 27 - kScoreBand) / kRowHeight : 0;
    }
    // The top of row r (below the score's strip).
    static int RowTop(int r) { return kScoreBand + r * kRowHeight; }
    // The span a ship crosses from its entry to its escape, here and on the reference field;
    // its steps scale with it so it takes the same time on every field width.
    int FlightSpan() const { return m_width - kEscapeX; }
    static constexpr int kReferenceFlight = kReferenceWidth - kEscapeX;
    // How far the last ship must have flown in before the next comes: the same time apart on
    // every field, never so close that two ships of a row overlap.
    int EntryBand() const;
    int32_t Target() const { return m_target; } // creation number of the locked ship, -1 none
    int TypedCount() const { return m_typed; }
    uint32_t MovePeriod() const { return m_movePeriod; }
    int MaxFlying() const { return m_maxFlying; }
    int EaseCounter() const { return m_ease; }
    // What the alien games of one host share (on the host's shelf): the sky was empty at the
    // last spawn. It outlives one game.
    struct Shared
    {
        bool emptySky = false;
    };
    bool EmptySky() const { return m_shared.emptySky; }
    // The characters of a ship's word (empty for a runner).
    std::u16string_view WordOf(const Ship& s) const;
    // Whether scanning treats ch as a gap between words (never carried by a ship).
    static bool IsSeparator(char16_t ch)
    {
        return ch == u' ' || ch == u'\r' || ch == u'\n' || ch == u'\b' || ch == u'\t';
    }
    void AddShipForTesting(const Ship& s) { m_ships.push_back(s); }

private:
    void Spawn(int flying);
    // Makes the ship of the word at the next index in row; false when none could be made.
    bool MakeWordShip(int row, uint32_t now);
    Ship* FindTarget();
    bool Animate(size_t i, uint32_t now, bool& changed);

    std::vector<Ship> m_ships;
    std::array<KindRow, 4> m_kinds{};
    bool m_wordMode = true;
    int32_t m_target = -1;
    int m_typed = 0;
    uint32_t m_movePeriod = 20;
    int m_maxFlying = 4;
    int m_ease = 0;
    uint32_t m_pauseStart = 0;
    int32_t m_created = 0;
    Shared& m_shared;
};

} // namespace kf
