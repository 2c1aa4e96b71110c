#pragma once

// CBalloonView: the balloon game (game number 3). Balloons carrying the next characters of
// the exercise text drift down a sky in columns of 74 pixels; typing a balloon's character
// bursts it, a balloon that reaches the ground explodes and costs one of six lives. The
// sixth lost life ends the game. With auto-adjust the speed level drops by one at every lost
// life, and five spawns in a row with a clear sky raise it by one and give a life back.
//
// This class holds the rules and the objects; games/ui/balloonpainter draws them.

#include "games/typinggamebase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kf {

class CBalloonView : public CTypingGameBase
{
public:
    static constexpr int kCell = 74;         // column width and sprite cell size
    static constexpr int kLives = 6;
    static constexpr int kCapacity = 100;    // balloons the game keeps room for
    static constexpr int kGroundHeight = 70; // the ground strip at the bottom
    static constexpr int kTopBand = 148;     // a column is occupied by a balloon above this
    static constexpr int kGroundReach = 24;  // a balloon lands when y + this meets the ground
    static constexpr int kTimerMs = 10;

    // Object states.
    enum BalloonState : uint8_t { kExploding = 1, kFlying = 2, kBursting = 5 };
    // Rows of the kind table.
    enum Kind : uint8_t { kKindFlying = 0, kKindExploding = 1, kKindBursting = 2 };

    struct Balloon
    {
        uint8_t state = kFlying;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t kind = kKindFlying;
        uint8_t frame = 0;
        uint8_t width = kCell;
        uint8_t height = kCell;
        int32_t colour = 0; // 0..3
        uint32_t lastFrameTime = 0;
        int32_t textIndex = 0;
        uint32_t birthTime = 0;
        int32_t swayPhase = 0;
        int32_t swayPeriod = 100; // 100..199
        int32_t hop = 0;          // 0..9; 5 hops upwards at the end of each sway cycle
        int32_t yCarry = 0;       // the part of a pixel its vertical moves still owe
    };

    struct KindRow
    {
        uint8_t startFrame;
        uint8_t endFrame;
        uint8_t width;
        uint8_t height;
        uint32_t framePeriod; // ms
        int verticalStep;     // px per move
        int textLeft, textTop, textRight, textBottom;
        uint32_t textColour; // 0x00BBGGRR
        int points;
    };

    // Sound effects by index (files under "Sound\game\").
    enum Sound : int { kSoundHit = 0, kSoundBorn = 1, kSoundWrong = 2, kSoundExplode = 3, kSoundLevelUp = 4 };
    static const std::array<const char16_t*, 5> kSoundFiles;

    // The game as the program lists it: its number, texts, icon and kftool name.
    static const GameDescriptor kGame;

    CBalloonView(const GameServices& services, GameShelf& shelf);

    // --- the base's operations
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
    int GetObjectCount() const override { return static_cast<int>(m_balloons.size()); }

    // --- state, for the painter and the tests
    const std::vector<Balloon>& Balloons() const { return m_balloons; }
    const KindRow& KindOf(const Balloon& b) const { return m_kinds[b.kind]; }
    const std::array<KindRow, 3>& Kinds() const { return m_kinds; }
    int Columns() const { return m_width / kCell; }
    // The height a flying balloon falls before it reaches the ground, on this field and on
    // the reference field its steps are written for.
    int FallSpan() const { return m_height - kGroundHeight - kGroundReach; }
    static constexpr int kReferenceFall = kReferenceHeight - kGroundHeight - 24;
    uint32_t MovePeriod() const { return m_movePeriod; }
    int MaxInAir() const { return m_maxInAir; }
    int EaseCounter() const { return m_ease; }
    int CloudX() const { return m_cloudX; }
    int CloudY() const { return m_cloudY; }
    // The spawn interval of a speed level in ms: 1000 up to level 2, then a third less per level.
    static uint32_t SpawnInterval(int speedLevel);
    // The sprite sheet cell (column, row) of a balloon's frame, with perRow cells in a row.
    static void SpriteCell(const Balloon& b, int perRow, int& column, int& row);
    // Whether a balloon's character is one drawn as a label box (Tab, space, Enter).
    static bool IsLabelChar(char16_t ch) { return ch == u'\t' || ch == u' ' || ch == u'\r' || ch == u'\n'; }
    // The character a balloon carries (0 when its index lies outside the material).
    char16_t CharOf(const Balloon& b) const;

    // Places a balloon by hand (tests): the balloon as given, appended to the list.
    void AddBalloonForTesting(const Balloon& b) { m_balloons.push_back(b); }

private:
    // Tries to create one balloon with airborne balloons in the air.
    void Spawn(int airborne);
    void Explode(Balloon& b);
    // Animation and movement of balloon i; false when it was removed.
    bool Animate(size_t i, uint32_t now, bool& changed);
    void Move(Balloon& b);

    std::vector<Balloon> m_balloons;
    std::array<KindRow, 3> m_kinds{};
    uint32_t m_lastMove = 0;
    uint32_t m_movePeriod = 20;
    int m_maxInAir = 4;
    uint32_t m_lastSpawn = 0;
    int m_ease = 0;
    uint32_t m_pauseStart = 0;
    int m_cloudX = 0;
    int m_cloudY = 0;
    uint32_t m_cloudLastStep = 0;
};

} // namespace kf
