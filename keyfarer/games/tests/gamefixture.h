#pragma once

// A game under test: a hand-driven clock, a recording sound player and desk, and a timer run
// the way the canvas runs it (every interval, through CTypingGameBase::OnTimer).

#include "games/gameshelf.h"
#include "games/typinggamebase.h"

#include <memory>
#include <string>
#include <vector>

namespace kf::test {

class ManualClock : public GameClock
{
public:
    uint32_t NowMs() const override { return ms; }
    int64_t NowSeconds() const override { return seconds; }
    uint32_t ms = 0;
    int64_t seconds = 1234;
};

class SoundLog : public GameSoundPlayer
{
public:
    void PlayGameSound(std::u16string_view file) override { played.emplace_back(file); }
    std::vector<std::u16string> played;
};

struct Miss
{
    int32_t index;
    uint32_t ms;
};

class DeskLog : public GameListener, public GameCanvas
{
public:
    void ReportMiss(int32_t textIndex, uint32_t milliseconds) override { misses.push_back({textIndex, milliseconds}); }
    void GameOver() override
    {
        ++gameOvers;
        if (game)
            game->Stop(); // as the desk ends the session
    }
    void StartGameTimer(int id, int intervalMs) override
    {
        timerId = id;
        interval = intervalMs;
    }
    void KillGameTimer(int) override { timerId = 0; }
    void RedrawGame() override { ++redraws; }
    bool ProgramActive() const override { return active; }

    CTypingGameBase* game = nullptr;
    std::vector<Miss> misses;
    int gameOvers = 0;
    int timerId = 0;
    int interval = 0;
    int redraws = 0;
    bool active = true;
};

template <typename Game>
struct GameRig
{
    ManualClock clock;
    Lcg15 random{1};
    SoundLog sounds;
    DeskLog desk;
    GameShelf shelf; // the host's, fresh for every rig
    std::u16string text;
    std::unique_ptr<Game> game;

    // Builds the game and starts it as the desk does, at clock 0.
    explicit GameRig(std::u16string material, int width = 800, int height = 480, int speed = 2,
                     int difficulty = 2, bool autoAdjust = true)
        : text(std::move(material))
    {
        game = std::make_unique<Game>(GameServices{clock, random, sounds}, shelf);
        desk.game = game.get();
        game->SetListener(&desk);
        game->SetCanvas(&desk);
        game->SetMaterial(text);
        game->SetFonts(u"", u"");
        game->Resize(width, height);
        game->SetSpeedLevel(speed);
        game->SetDifficulty(difficulty);
        game->SetAutoAdjust(autoAdjust);
        game->Reset();
        game->Start();
    }

    // Advances the clock by ms in timer steps.
    void Run(uint32_t ms)
    {
        const int step = desk.interval > 0 ? desk.interval : 10;
        for (uint32_t t = 0; t < ms; t += static_cast<uint32_t>(step)) {
            clock.ms += static_cast<uint32_t>(step);
            if (desk.timerId != 0)
                game->OnTimer();
        }
    }
    int Key(char16_t ch, int32_t& index) { return game->HandleKey(ch, index); }
};

} // namespace kf::test
