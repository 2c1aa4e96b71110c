#pragma once

// CTypingGameBase: what every typing game shares. A game is plain C++: it holds its objects
// and rules and never draws; the ui ring (games/ui) draws its state on a canvas redrawn on the
// game's timer. The clock, the random generator and the sound player come in through
// GameServices, the desk through GameListener and the window through GameCanvas, so a game
// runs the same in the program, in a test and in "kftool game play".
//
// Life of a game (the desk's game host does this, in this order, for every start):
//   SetMaterial(text)                the exercise text; the desk owns it and keeps it alive
//   SetFonts(textFont, altFont)      font names; the game chooses the ones it draws with
//   Resize(w, h)                     the play field in pixels
//   SetSpeedLevel, SetDifficulty,    the user's game options
//   SetSound, SetAutoAdjust, SetAllowErrorKey, SetLabels
//   ApplyStartOptions(options)       the options only this game has
//   Reset()                          LoadResources once, counters to 0, state ready
//   Start()                          state running, the timer (id 4096) at TimerInterval()
// then, while it runs: OnTimer() on every timer tick, HandleKey() for every typed character,
// Pause(true/false) around questions and while the program is left, and Stop() at the end.
//
// The contract with the desk:
//   HandleKey(ch, hitIndex) answers 0 when the game has nothing to hit: the keystroke is
//   ignored, neither right nor wrong. Otherwise it answers 1 with hitIndex the text index of
//   the character that was hit, or -1 when no live object carries ch (a wrong stroke). The
//   desk counts hitIndex >= 0 as a correct hit and -1 as an error.
//   An ordered game (Ordered() true) is judged by the desk itself: whenever it answers 1 the
//   desk judges ch at its own position in the text, and hitIndex is not read.
//   ReportMiss (GameListener) when an object escapes; GameOver when the game is lost. The
//   stored result holds only what the desk judged of the keystrokes; the game's score and the
//   speed level it reached are shown on the result page once it has stopped.
//
// A game supplies (see the pure virtual operations below): LoadResources, Tick, HandleKey,
// GetObjectChar, DescribeObject, SetFonts, and usually overrides Start (reapply its levels,
// then call the base), Pause (shift its timestamps by the paused time), SetSpeedLevel and
// SetDifficulty (derive its pacing and load), and AddMusic.
//
// A game is made by its descriptor (gamedescriptor.h) with the host's services and shelf
// (gameshelf.h): what it keeps from one game to the next lives on the shelf, never in statics.

#include "games/gamedescriptor.h"
#include "games/gameservices.h"
#include "games/gamestartoptions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

class CBackgndMusic;

// One live object as "kftool game play" and the tests list it.
struct GameObjectInfo
{
    int kind = 0;
    int state = 0;
    int x = 0;
    int y = 0;
    char16_t ch = 0;       // the character it carries
    int32_t textIndex = -1; // its index in the material
};

class CTypingGameBase
{
public:
    enum State : int { kReady = 0, kRunning = 1, kStopped = 2 };
    static constexpr int kTimerId = 4096;
    static constexpr uint32_t kTickCounterWrap = 100000;
    static constexpr int kMaxLevel = 4;
    // The field the games' steps are written for. On any other field a moving object
    // covers the same share of the field per second (its steps scale with the span it
    // crosses), so how long a beginner lasts at a level does not depend on the field's size.
    static constexpr int kReferenceWidth = 800;
    static constexpr int kReferenceHeight = 480;

    // One move of `step` pixels written for a span of referenceSpan pixels, on a field whose
    // span is `span`: the whole pixels to move now; the fraction left over waits in carry
    // (in 1/referenceSpan pixels) for the object's next move.
    static int ScaledStep(int step, int span, int referenceSpan, int32_t& carry);

    // descriptor is the game's own (it outlives every instance).
    CTypingGameBase(const GameDescriptor& descriptor, const GameServices& services);
    virtual ~CTypingGameBase() = default;
    CTypingGameBase(const CTypingGameBase&) = delete;
    CTypingGameBase& operator=(const CTypingGameBase&) = delete;

    void SetListener(GameListener* listener) { m_listener = listener; }
    void SetCanvas(GameCanvas* canvas) { m_canvas = canvas; }

    // --- virtual operations
    virtual int GetObjectCount() const { return m_objectCount; }
    // State running; starts the timer when the resources are loaded and none runs; reseeds
    // the random generator with the clock's seconds.
    virtual void Start();
    // Freezes (on) or releases the game; ticks do nothing while paused. Redraws.
    virtual void Pause(bool on);
    // The play field's size; non-positive sizes are ignored. True when the size changed
    // (the canvas then recreates its picture and the game its background).
    virtual bool Resize(int width, int height);
    virtual void SetFonts(std::u16string_view textFont, std::u16string_view altFont) = 0;
    // Advances the game by one timer tick; true when anything changed (redraw).
    virtual bool Tick() = 0;
    // Builds the game's tables once and sets ResourcesLoaded; a game creates no objects
    // before. (Pictures are the canvas's and are loaded there.)
    virtual void LoadResources() = 0;
    // The character carried by live object i, or 0.
    virtual char16_t GetObjectChar(int i) const = 0;
    // Live object i as kftool lists it; false when i is out of range.
    virtual bool DescribeObject(int i, GameObjectInfo& out) const = 0;
    // The name and tip texts (from the string table) and the chooser's icon index.
    virtual void GetInfo(std::u16string& name, std::u16string& tip, int& icon) const;
    // Takes the start options that only this game has; the host calls it after the common
    // setters and before Reset. The common options need nothing here.
    virtual void ApplyStartOptions(const GameStartOptions&) {}
    // Judges one typed character (the contract above).
    virtual int HandleKey(char16_t ch, int32_t& hitIndex) = 0;
    virtual void SetSpeedLevel(int level) { m_speedLevel = ClampLevel(level); }
    virtual void SetDifficulty(int level) { m_difficulty = ClampLevel(level); }
    virtual void SetSound(bool on) { m_sound = on; }
    // Clears the player's game playlist and adds the game's own tracks.
    virtual void AddMusic(CBackgndMusic& player);

    // --- non-virtual operations
    // LoadResources, then score, object count, hits, misses, the paused flag and the state
    // become 0; the tick counter takes a random value 0..9999; redraws.
    void Reset();
    // State stopped; kills the timer; redraws.
    void Stop();
    // text stays owned by the caller; the next character to hand out is the first.
    void SetMaterial(std::u16string_view text);
    void SetAutoAdjust(bool on) { m_autoAdjust = on; }
    void SetAllowErrorKey(bool on) { m_allowErrorKey = on; }
    void SetLabels(std::u16string_view tabText, std::u16string_view spaceText);
    // The timer rule: nothing unless running, not paused and the program active; counts the
    // tick; runs Tick unless one is in progress. True when the picture must be redrawn.
    bool OnTimer();

    // --- state, for the canvas, the desk and the tests
    const GameDescriptor& Descriptor() const { return m_descriptor; }
    // The game's number (GameDescriptor::id).
    int Index() const { return m_descriptor.id; }
    bool Ordered() const { return m_ordered; }
    bool AllowErrorKey() const { return m_allowErrorKey; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::u16string& TextFont() const { return m_textFont; }
    const std::u16string& AltFont() const { return m_altFont; }
    int BaseTextHeight() const { return m_textHeight; }
    uint32_t LabelColour() const { return m_labelColour; } // 0x00BBGGRR
    int TimerInterval() const { return m_interval; }
    int TimerId() const { return m_timerId; }
    uint32_t TickCounter() const { return m_tickCounter; }
    bool SoundOn() const { return m_sound; }
    bool Paused() const { return m_paused; }
    int GameState() const { return m_state; }
    bool ResourcesLoaded() const { return m_resourcesLoaded; }
    int32_t Score() const { return m_score; }
    int Hits() const { return m_hits; }
    // The second counter; the balloon game counts its misses (lost lives) in it.
    int Misses() const { return m_misses; }
    bool AutoAdjust() const { return m_autoAdjust; }
    int Difficulty() const { return m_difficulty; }
    int SpeedLevel() const { return m_speedLevel; }
    const std::u16string& TabLabel() const { return m_tabLabel; }
    const std::u16string& SpaceLabel() const { return m_spaceLabel; }
    std::u16string_view Material() const { return m_text; }
    uint32_t NextIndex() const { return m_next; }

    // What the games hand out as targets: what a player can type (platform/typable.h). The
    // rest is passed over; a surrogate pair (an emoji) is one target of two code units.
    // The code units of the target that starts at index: 0 (nothing to type there), 1 or 2.
    size_t UnitLength(size_t index) const;
    // The target's code units at index (empty out of range or where nothing can be typed).
    std::u16string_view UnitAt(int32_t index) const;

protected:
    static int ClampLevel(int level) { return level < 0 ? 0 : level > kMaxLevel ? kMaxLevel : level; }
    uint32_t Now() const { return m_services.clock.NowMs(); }
    Lcg15& Rand() { return m_services.random; }
    // Plays a sound effect when the sound flag is on.
    void PlaySound(std::u16string_view file);
    void Redraw();
    void ReportMiss(int32_t textIndex, uint32_t milliseconds);
    void NotifyGameOver();
    // The rule most games follow: their objects show the second name given, the first stays
    // as the alternative face; an empty name falls back (the object font to the game's own).
    void TakeSwappedFonts(std::u16string_view textFont, std::u16string_view altFont,
                          std::u16string_view objectFallback);
    // Moves the next index past what cannot be typed; false when the material ends first.
    bool SkipToTypable();
    // A typed key as the target it completes: the first half of a surrogate pair is held
    // (false) until its second half comes; anything else is a whole target at once (a second
    // half without its first is nothing, false).
    bool TakeTypedUnit(char16_t ch, std::u16string& unit);

    const GameDescriptor& m_descriptor;
    GameServices m_services;
    GameListener* m_listener = nullptr;
    GameCanvas* m_canvas = nullptr;

    // The material: the desk's exercise text and the next index to hand out.
    std::u16string_view m_text;
    uint32_t m_next = 0;
    bool m_ordered = false;
    bool m_allowErrorKey = true;
    int m_width = 1;
    int m_height = 1;
    std::u16string m_textFont;
    std::u16string m_altFont;
    int m_textHeight = 120; // tenths of a point
    uint32_t m_labelColour = 0x00808080;
    int m_interval = 50;
    int m_timerId = 0;
    uint32_t m_tickCounter = 0;
    bool m_sound = true;
    bool m_paused = false;
    int m_state = kReady;
    bool m_resourcesLoaded = false;
    int32_t m_score = 0;
    int m_objectCount = 0;
    int m_hits = 0;
    int m_misses = 0;
    bool m_autoAdjust = true;
    int m_difficulty = 2;
    int m_speedLevel = 2;
    std::u16string m_caption;
    std::u16string m_tabLabel;
    std::u16string m_spaceLabel;
    bool m_busy = false;
    char16_t m_heldHalf = 0; // the first half of a typed surrogate pair
};

} // namespace kf
