#pragma once

// CHitRatView: the hit-rat game (game number 0). Rats pop out of holes on a grid of
// 48-pixel cells, each showing one character of the exercise text and a seconds counter;
// typing the character whacks the rat. A rat left standing turns to a hurried look at 3
// seconds and runs away at 6 (costing 100 points); one that runs off the field costs one of six
// lives. With auto-adjust each run-away slows the spawning and an empty field speeds it up.
//
// This class holds the rules and the objects; games/ui/hitratpainter draws them.

#include "games/typinggamebase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kf {

class CHitRatView : public CTypingGameBase
{
public:
    static constexpr int kCell = 48;
    static constexpr int kLives = 6;
    static constexpr int kCapacity = 100;
    static constexpr int kStandLimitS = 6;  // a rat up this long runs away
    static constexpr int kFirstFreeColumn = 5;  // rows 0 and 1 keep clear of the corner pictures
    static constexpr int kTopRightClear = 528;  // ... on both sides
    static constexpr uint32_t kSlowestSpawnMs = 3000;
    static constexpr int kTimerMs = 10;

    enum RatState : uint8_t { kWhacked = 1, kRunningAway = 2, kUp = 3, kPopping = 4 };
    enum Kind : uint8_t {
        kKindPopping = 0, kKindUp = 1, kKindRunLeft = 2, kKindRunRight = 3, kKindRunUp = 4,
        kKindWhacked = 5, kKindHurry = 6
    };
    enum Direction : int { kLeft = 1, kRight = 2, kUpwards = 3 };

    struct Rat
    {
        uint8_t state = kPopping;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t kind = kKindPopping;
        uint8_t frame = 0;
        uint8_t width = kCell;
        uint8_t height = kCell;
        int32_t cellAndDirection = 0; // low 16 bits the cell, bits 16-17 the direction
        uint32_t lastFrameTime = 0;
        int32_t textIndex = 0;
        uint32_t birthTime = 0;
        int32_t secondsUp = 0;
        int32_t xCarry = 0; // the parts of a pixel its running steps still owe
        int32_t yCarry = 0;

        int Cell() const { return cellAndDirection & 0xFFFF; }
        int Dir() const { return (cellAndDirection >> 16) & 3; }
    };

    struct KindRow
    {
        uint8_t startFrame;
        uint8_t endFrame;
        uint32_t framePeriod; // ms
        uint32_t hold;        // ms on the first frame before the animation goes on
        int dx, dy;           // px per frame
    };

    enum Sound : int { kSoundHit = 0, kSoundRun = 1, kSoundWrong = 2, kSoundUp = 3, kSoundFaster = 4 };
    static const std::array<const char16_t*, 5> kSoundFiles;
    // The text box on a rat, relative to its corner.
    static constexpr int kTextLeft = 16, kTextTop = 22, kTextRight = 34, kTextBottom = 39;

    // The game as the program lists it: its number, texts, icon and kftool name.
    static const GameDescriptor kGame;

    CHitRatView(const GameServices& services, GameShelf& shelf);

    void Start() override;
    void Pause(bool on) override;
    bool Resize(int width, int height) override;
    void SetFonts(std::u16string_view textFont, std::u16string_view altFont) override;
    bool Tick() override;
    void LoadResources() override;
    char16_t GetObjectChar(int i) const override;
    bool DescribeObject(int i, GameObjectInfo& out) const override;
    int HandleKey(char16_t ch, int32_t& hitIndex) override;
    void SetSpeedLevel(int level) override;
    void SetDifficulty(int level) override;
    void AddMusic(CBackgndMusic& player) override;
    int GetObjectCount() const override { return static_cast<int>(m_rats.size()); }

    // --- state, for the painter and the tests
    const std::vector<Rat>& Rats() const { return m_rats; }
    const std::array<KindRow, 7>& Kinds() const { return m_kinds; }
    int Columns() const { return m_width / kCell; }
    int Rows() const { return m_height / kCell; }
    uint32_t SpawnIntervalMs() const { return m_spawnInterval; }
    int MaxUp() const { return m_maxUp; }
    int EaseCounter() const { return m_ease; }
    int RunAways() const { return m_runAways; } // the second counter: rats that ran away
    bool CellTaken(int cell) const;
    // Whether a rat may be born in cell (column f, row g) of the present field.
    bool CellAllowed(int f, int g) const;
    char16_t CharOf(const Rat& r) const;
    // The digit a rat's counter shows: its time up in seconds, rounded.
    int CounterOf(const Rat& r) const { return static_cast<int>((Now() - r.birthTime + 500) / 1000); }
    static bool IsLabelChar(char16_t ch) { return ch == u'\t' || ch == u' ' || ch == u'\r' || ch == u'\n'; }
    void AddRatForTesting(const Rat& r);

private:
    void Spawn(int up, int popping);
    bool PickCell(int& f, int& g);
    void RunAway(Rat& r);
    void Remove(size_t i);
    bool Animate(size_t i, uint32_t now, bool& changed);

    std::vector<Rat> m_rats;
    std::array<KindRow, 7> m_kinds{};
    std::vector<bool> m_holes; // by cell index: a rat lives there
    uint32_t m_spawnInterval = 1500;
    uint32_t m_lastSpawn = 0;
    int m_maxUp = 4;
    int m_ease = 0;
    int m_runAways = 0;
    uint32_t m_pauseStart = 0;
};

} // namespace kf
