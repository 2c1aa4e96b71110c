// kftool game play: runs a game headless on a virtual clock, driven by commands on standard
// input, so scripts and checks can play the same rules the program plays.
//
//   kftool game play NAME --text FILE [--size WxH] [--speed N] [--difficulty N]
//                    [--auto-adjust 0|1] [--allow-error 0|1] [--time SECONDS]
//
// Commands, one a line: "tick MS", "key C" (one character or U+XXXX), "pause", "resume",
// "state". Output: "answer 0" / "answer 1 INDEX" for keys, "score S misses M hits H objects N"
// and one "obj ..." line per live object for state, and the events "miss INDEX MS" and
// "gameover" as they happen. Exit 0 at the end of input, 64 for bad arguments, 1 for a file
// that cannot be read or a bad command line.
#include "kftool/toolcommand.h"

#include "games/gamelist.h"
#include "games/gameshelf.h"
#include "games/typinggamebase.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace kf {
namespace {

// The virtual clock: SECONDS at its start, advanced only by "tick".
class VirtualClock : public GameClock
{
public:
    explicit VirtualClock(int64_t startSeconds) : m_startSeconds(startSeconds) {}
    uint32_t NowMs() const override
    {
        return static_cast<uint32_t>(static_cast<uint64_t>(m_startSeconds) * 1000u + m_elapsed);
    }
    int64_t NowSeconds() const override { return m_startSeconds + static_cast<int64_t>(m_elapsed / 1000); }
    uint64_t Elapsed() const { return m_elapsed; }
    void SetElapsed(uint64_t ms) { m_elapsed = ms; }

private:
    int64_t m_startSeconds;
    uint64_t m_elapsed = 0;
};

class Silent : public GameSoundPlayer
{
public:
    void PlayGameSound(std::u16string_view) override {}
};

// Plays the desk's part: prints the events, stops the game when it is over, and runs its
// timer on the virtual clock.
class Harness : public GameListener, public GameCanvas
{
public:
    Harness(VirtualClock& clock) : m_clock(clock) {}
    void Attach(CTypingGameBase* game) { m_game = game; }

    void ReportMiss(int32_t textIndex, uint32_t milliseconds) override
    {
        std::printf("miss %d %u\n", textIndex, milliseconds);
    }
    void GameOver() override
    {
        std::printf("gameover\n");
        if (m_game)
            m_game->Stop();
    }
    void StartGameTimer(int, int intervalMs) override
    {
        m_interval = intervalMs > 0 ? static_cast<uint64_t>(intervalMs) : 1;
        m_nextFire = m_clock.Elapsed() + m_interval;
        m_timer = true;
    }
    void KillGameTimer(int) override { m_timer = false; }
    void RedrawGame() override {}

    // Advances the clock by ms, firing the timer at every multiple of its interval.
    void Advance(uint64_t ms)
    {
        const uint64_t target = m_clock.Elapsed() + ms;
        while (m_timer && m_nextFire <= target) {
            m_clock.SetElapsed(m_nextFire);
            m_nextFire += m_interval;
            m_game->OnTimer();
        }
        m_clock.SetElapsed(target);
    }

private:
    VirtualClock& m_clock;
    CTypingGameBase* m_game = nullptr;
    bool m_timer = false;
    uint64_t m_interval = 1;
    uint64_t m_nextFire = 0;
};

using tool::ParseWhole;

bool ParseLevelOption(tool::Args& args, const char* name, int& value, int low, int high)
{
    const auto text = args.TakeOption(name);
    if (!text)
        return true;
    return ParseWhole(*text, value) && value >= low && value <= high;
}

// "U+XXXX" or exactly one character in UTF-8; nullopt otherwise. A character beyond U+FFFF
// (an emoji) is typed as a keyboard types it: its two halves, one after the other.
std::optional<std::u16string> ParseKey(std::string_view word)
{
    if (word.size() > 2 && (word[0] == 'U' || word[0] == 'u') && word[1] == '+') {
        unsigned value = 0;
        const char* end = word.data() + word.size();
        const auto r = std::from_chars(word.data() + 2, end, value, 16);
        if (r.ec != std::errc() || r.ptr != end || value > 0x10FFFF)
            return std::nullopt;
        if (value <= 0xFFFF)
            return std::u16string(1, static_cast<char16_t>(value));
        value -= 0x10000;
        return std::u16string{static_cast<char16_t>(0xD800 + (value >> 10)),
                              static_cast<char16_t>(0xDC00 + (value & 0x3FF))};
    }
    const std::u16string text = FromUtf8(word);
    const bool pair = text.size() == 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF &&
                      text[1] >= 0xDC00 && text[1] <= 0xDFFF;
    if (text.size() != 1 && !pair)
        return std::nullopt;
    return text;
}

std::string CharText(char16_t ch)
{
    const bool blank = ch <= 0x20 || (ch >= 0x7F && ch <= 0xA0) || ch == 0x3000 ||
                       (ch >= 0x2000 && ch <= 0x200F) || (ch >= 0xD800 && ch <= 0xDFFF);
    if (!blank)
        return ToUtf8(std::u16string_view(&ch, 1));
    char buf[12];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
    return buf;
}

void PrintState(const CTypingGameBase& game)
{
    const int count = game.GetObjectCount();
    std::printf("score %d misses %d hits %d objects %d\n", game.Score(), game.Misses(), game.Hits(), count);
    for (int i = 0; i < count; ++i) {
        GameObjectInfo o;
        if (!game.DescribeObject(i, o))
            break;
        // A target of two code units (an emoji) is shown whole.
        const std::u16string_view unit = game.UnitAt(o.textIndex);
        const std::string shown = unit.size() == 2 && unit[0] == o.ch ? ToUtf8(unit) : CharText(o.ch);
        std::printf("obj %d kind %d state %d x %d y %d char %s index %d\n", i, o.kind, o.state, o.x, o.y,
                    shown.c_str(), o.textIndex);
    }
}

int BadLine(size_t number, const std::string& line, const char* why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "kftool: line %zu: %s: \"%s\"\n", number, why, line.c_str());
    return 1;
}

int RunGamePlay(tool::Args& args)
{
    const auto textFile = args.TakeOption("text");
    const auto size = args.TakeOption("size");
    int speed = 2, difficulty = 2, autoAdjust = 1, allowError = 1;
    int64_t startSeconds = 0;
    if (!ParseLevelOption(args, "speed", speed, 0, 4))
        return tool::UsageError("--speed takes a level 0 to 4");
    if (!ParseLevelOption(args, "difficulty", difficulty, 0, 4))
        return tool::UsageError("--difficulty takes a level 0 to 4");
    if (!ParseLevelOption(args, "auto-adjust", autoAdjust, 0, 1))
        return tool::UsageError("--auto-adjust takes 0 or 1");
    if (!ParseLevelOption(args, "allow-error", allowError, 0, 1))
        return tool::UsageError("--allow-error takes 0 or 1");
    if (const auto t = args.TakeOption("time"); t && (!ParseWhole(*t, startSeconds) || startSeconds < 0))
        return tool::UsageError("--time takes a number of seconds");
    if (!args.Error().empty())
        return tool::UsageError(args.Error());
    if (!args.CheckNoUnknownOptions())
        return 64;
    if (args.Count() != 1)
        return tool::UsageError("game play takes one game name");
    if (!textFile)
        return tool::UsageError("game play needs --text FILE");
    int width = 800, height = 480;
    if (size) {
        const size_t x = size->find('x');
        if (x == std::string::npos || !ParseWhole(std::string_view(*size).substr(0, x), width) ||
            !ParseWhole(std::string_view(*size).substr(x + 1), height) || width <= 0 || height <= 0 ||
            width > 100000 || height > 100000)
            return tool::UsageError("--size takes WIDTHxHEIGHT in pixels");
    }
    const GameDescriptor* descriptor = FindGameByToolName(args[0]);
    if (!descriptor)
        return tool::UsageError("unknown game \"" + args[0] + "\" (" + GameToolNames() + ")");

    Bytes bytes;
    if (!ReadWholeFile(FromUtf8(*textFile), bytes)) {
        std::fprintf(stderr, "kftool: cannot read %s\n", textFile->c_str());
        return 1;
    }
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (raw.substr(0, 3) == "\xEF\xBB\xBF")
        raw.remove_prefix(3);
    const std::u16string text = FromUtf8(raw);

    VirtualClock clock(startSeconds);
    Lcg15 random(static_cast<uint32_t>(startSeconds));
    Silent sounds;
    const GameServices services{clock, random, sounds};
    GameShelf shelf;
    auto game = descriptor->create(services, shelf);
    Harness harness(clock);
    harness.Attach(game.get());
    game->SetListener(&harness);
    game->SetCanvas(&harness);

    // The desk's order of starting a game.
    game->SetMaterial(text);
    game->SetFonts(u"", u"");
    game->Resize(width, height);
    game->SetSpeedLevel(speed);
    game->SetDifficulty(difficulty);
    game->SetSound(false);
    game->SetAutoAdjust(autoAdjust != 0);
    game->SetAllowErrorKey(allowError != 0);
    game->SetLabels(u"Tab", u"Space");
    game->ApplyStartOptions(GameStartOptions{});
    game->Reset();
    game->Start();

    std::string line;
    size_t number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (line.size() > 1 && line.back() == '\r' && line != "key \r")
            line.pop_back();
        if (line.rfind("key ", 0) == 0) {
            const auto keys = ParseKey(std::string_view(line).substr(4));
            if (!keys)
                return BadLine(number, line, "key takes one character or U+XXXX");
            // One answer a key: for a pair, the game's answer to its second half.
            int32_t index = -1;
            int answer = 0;
            for (char16_t ch : *keys) {
                index = -1;
                answer = game->HandleKey(ch, index);
            }
            if (answer == 0)
                std::printf("answer 0\n");
            else
                std::printf("answer 1 %d\n", index);
        } else if (line.rfind("tick ", 0) == 0) {
            uint64_t ms = 0;
            if (!ParseWhole(std::string_view(line).substr(5), ms) || ms > 100000000)
                return BadLine(number, line, "tick takes milliseconds");
            harness.Advance(ms);
        } else if (line == "pause") {
            game->Pause(true);
        } else if (line == "resume") {
            game->Pause(false);
        } else if (line == "state") {
            PrintState(*game);
        } else if (line.empty() || line[0] == '#') {
            continue;
        } else {
            return BadLine(number, line, "unknown command");
        }
        std::fflush(stdout);
    }
    return 0;
}

KF_TOOL_COMMAND("game play",
                "NAME --text FILE [--size WxH] [--speed N] [--difficulty N] [--auto-adjust 0|1] "
                "[--allow-error 0|1] [--time SECONDS]",
                RunGamePlay);

} // namespace
} // namespace kf
