#pragma once

// CHelpMeView: the help-me game (game number 2), an ordered game. Each screen is a random
// landscape of platforms and pillars on a 96-pixel grid; people stand on the platforms, each
// holding one character of the exercise text in reading order, and a hero stands beside the
// next one. Typing that person's character saves the person; a wrong character, when error
// keys are allowed, makes the person crash. When nobody waits any more a new screen is made.
// Nothing escapes and nothing ends the game early.
//
// This class holds the rules, the tile map and the objects; games/ui/helpmepainter draws them.

#include "games/typinggamebase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kf {

class CHelpMeView : public CTypingGameBase
{
public:
    static constexpr int kTile = 96;
    static constexpr int kMapSize = 10; // the map has 10 x 10 cells
    static constexpr int kSprite = 48;
    static constexpr int kCapacity = 100;
    static constexpr int kSavesPerCheer = 15;

    enum ObjState : uint8_t { kCrashed = 1, kSaved = 2, kHero = 3, kWaiting = 99 };
    enum Kind : uint8_t { kKindHero = 0, kKindPerson1 = 1, kKindPerson2 = 2, kKindPerson3 = 3, kKindCrashing = 4, kKindSaved = 5 };
    // Tile pieces: platform pieces in the low byte of a map cell, support pieces in the high.
    enum Piece : uint8_t { kNone = 0, kLeftEnd = 6, kRightEnd = 7, kSingle = 8, kSupportTop = 9, kPillar = 10 };

    struct Obj
    {
        uint8_t state = kWaiting;
        int32_t x = 0;
        int32_t y = 0;
        uint8_t kind = kKindPerson1;
        uint8_t frame = 0;
        uint8_t width = kSprite;
        uint8_t height = kSprite;
        uint32_t lastFrameTime = 0;
        int32_t textIndex = 0;
    };

    struct KindRow
    {
        uint8_t startFrame;
        uint8_t endFrame;
        uint32_t framePeriod; // ms
        int textLeft, textTop, textRight, textBottom;
    };

    static constexpr const char16_t* kSaveSound = u"save_ok.wav";
    static constexpr const char16_t* kCrashSound = u"save_crash.wav";

    // The game as the program lists it: its number, texts, icon and kftool name.
    static const GameDescriptor kGame;

    CHelpMeView(const GameServices& services, GameShelf& shelf);

    bool Resize(int width, int height) override;
    void SetFonts(std::u16string_view textFont, std::u16string_view altFont) override;
    bool Tick() override;
    void LoadResources() override;
    char16_t GetObjectChar(int i) const override;
    bool DescribeObject(int i, GameObjectInfo& out) const override;
    int HandleKey(char16_t ch, int32_t& hitIndex) override;
    void AddMusic(CBackgndMusic& player) override;
    int GetObjectCount() const override { return static_cast<int>(m_objects.size()); }

    // --- state, for the painter and the tests
    const std::vector<Obj>& Objects() const { return m_objects; }
    const std::array<KindRow, 6>& Kinds() const { return m_kinds; }
    uint16_t MapCell(int row, int column) const { return m_map[static_cast<size_t>(row * kMapSize + column)]; }
    static int Platform(uint16_t cell) { return cell & 0xFF; }
    static int Support(uint16_t cell) { return cell >> 8; }
    int TerrainTop() const { return m_terrainTop; }
    int PersonRowTop() const { return m_personRowTop; }
    // Columns and rows of the map in use on this field (at most the map's 10).
    int Columns() const;
    int RowsInUse() const;
    // Counts the screens made; the painter composes the terrain again when it changes.
    uint32_t ScreenNumber() const { return m_screen; }
    char16_t CharOf(const Obj& o) const;
    static bool IsLabelChar(char16_t ch) { return ch == u'\t' || ch == u' ' || ch == u'\r' || ch == u'\n'; }
    // What the help-me games of one host share (on the host's shelf): the saves counted
    // towards the next cheer, for the host's whole life rather than one game.
    struct Shared
    {
        int saves = 0;
    };
    int SaveCounter() const { return m_shared.saves; }
    // Makes a landscape and places persons as a new screen does (tests).
    void NewScreenForTesting() { NewScreen(); }
    void SetMapForTesting(const std::array<uint16_t, 100>& map) { m_map = map; }
    // Places persons on the present map (tests).
    int PlacePersonsForTesting(int rows) { return PlacePersons(rows); }

private:
    void MakeLandscape();
    void NewScreen();
    // One pass of placing persons on rows 0..rows-1; returns how many were placed.
    int PlacePersons(int rows);
    void CountSave();

    std::vector<Obj> m_objects; // [0] is the hero once a screen was made
    Obj m_hero;
    std::array<KindRow, 6> m_kinds{};
    std::array<uint16_t, 100> m_map{};
    int m_terrainTop = 10;
    int m_personRowTop = 45;
    uint32_t m_screen = 0;
    bool m_stuck = false; // no person can stand on this field: wait for another size
    Shared& m_shared;
};

} // namespace kf
