/*
 * Runs the background music on a worker thread that owns the back end and is fed through one
 * command slot in Shared. Post waits for the slot to empty, then writes the track, loop flag and
 * candidates under the mutex, stores the command and sets the event. RunPlayer wakes on that event
 * or every idleMs and carries out the command. It then empties the slot and, when the track has
 * ended, starts the next one itself. StartWanted turns m_wanted and the playlists into a Play
 * command. Shutdown posts Quit, waits for the worker's ended flag, and replaces Shared so that a
 * later Initialize starts a new worker.
 */
#include "music/backgndmusic.h"

#include "music/fluidsynthmusic.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/random.h"
#include "platform/utf.h"

#include <chrono>
#include <mutex>

namespace kf {

// Held by a shared_ptr in both the object and the worker, so a detached worker keeps its state
// until it returns.
struct CBackgndMusic::Shared
{
    explicit Shared(BackendFactory f, Timing t) : factory(std::move(f)), timing(t) {}

    AutoResetEvent event{CBackgndMusic::kEventName};
    // Holds a Command as an int; None means the slot is empty and Post may fill it.
    std::atomic<int> command{static_cast<int>(Command::None)};
    BackendFactory factory;
    const Timing timing;

    // The file-name buffer of the slot and what plays; guarded by mutex.
    std::mutex mutex;
    std::u16string track;                 // the track of a play command
    bool loop = false;                    // play it again when it ends
    std::vector<std::u16string> candidates; // otherwise the next comes from these
    std::u16string current;

    // Written only by the worker's ready lambda; SoundOutput reads it from the interface thread.
    std::atomic<int> output{static_cast<int>(Output::Unknown)};

    std::mutex endMutex;
    std::condition_variable endCv;
    // Set by the worker under endMutex just before it returns on Quit; Shutdown waits on endCv for
    // it.
    bool ended = false;
};

namespace {

using Shared = CBackgndMusic::Shared;
using Command = CBackgndMusic::Command;
using Output = CBackgndMusic::Output;

bool IsPlaylistName(std::u16string_view name)
{
    // The size test needs at least one character between "bk" and ".mid": "bk1.mid" (7 characters)
    // passes, "bk.mid" (6) does not.
    return name.size() > 6 && EqualsNoCase(name.substr(0, 2), u"bk") &&
           EqualsNoCase(name.substr(name.size() - 4), u".mid");
}

// The worker: one command per signal of the event, and between commands a look whether the
// track has ended, upon which the next one starts.
void RunPlayer(std::shared_ptr<Shared> s)
{
    std::unique_ptr<MusicBackend> backend;
    bool playing = false;
    bool paused = false;
    std::u16string track;
    bool loop = false;
    std::vector<std::u16string> candidates;
    // The worker's own generator: the program's shared one belongs to the interface thread.
    Lcg15 random(static_cast<uint32_t>(SecondsSince1970()) ^ 0x5bd1e995u);

    // Makes the back end on first use; after one failed Open the output stays Unavailable, so
    // later plays fail at once without retrying.
    const auto ready = [&] {
        if (backend)
            return true;
        if (s->output.load() == static_cast<int>(Output::Unavailable))
            return false;
        backend = s->factory ? s->factory() : MakeFluidSynthBackend();
        if (!backend || !backend->Open()) {
            backend.reset();
            s->output = static_cast<int>(Output::Unavailable);
            return false;
        }
        s->output = static_cast<int>(Output::Available);
        return true;
    };
    const auto setCurrent = [&](const std::u16string& t) {
        std::lock_guard lock(s->mutex);
        s->current = t;
    };
    const auto start = [&](const std::u16string& t) {
        // A failed play still records the track, but playing stays false, so the end-of-track
        // check below never fires for it.
        playing = ready() && backend->Play(NativePath(t));
        paused = false;
        track = t;
        setCurrent(playing ? t : std::u16string());
    };

    for (;;) {
        // The wait's result is ignored: after a timeout the slot normally holds None, so the pass
        // only checks whether the track ended.
        s->event.WaitFor(std::chrono::milliseconds(s->timing.idleMs));
        const auto command = static_cast<Command>(s->command.load());
        switch (command) {
        case Command::None:
            break;
        case Command::Play: {
            std::u16string next;
            {
                // Read under the same lock Post writes under, so track, loop and candidates always
                // belong to one command.
                std::lock_guard lock(s->mutex);
                next = s->track;
                loop = s->loop;
                candidates = s->candidates;
            }
            start(next);
            break;
        }
        case Command::Stop:
            if (backend)
                backend->Stop();
            playing = paused = false;
            setCurrent({});
            break;
        case Command::Pause:
            if (playing && !paused) {
                backend->Pause();
                paused = true;
            }
            break;
        case Command::Resume:
            if (playing && paused) {
                backend->Resume();
                paused = false;
            }
            break;
        case Command::Quit:
            if (backend)
                backend->Close();
            backend.reset();
            {
                std::lock_guard lock(s->endMutex);
                s->ended = true;
            }
            s->endCv.notify_all();
            return;
        }
        // Clears the slot unless quit was put there while this command ran.
        int taken = static_cast<int>(command);
        if (command != Command::None)
            s->command.compare_exchange_strong(taken, static_cast<int>(Command::None));

        if (playing && !paused && backend->Finished()) {
            std::u16string next = track;
            // Looping keeps the same track. Otherwise a random candidate is picked; with n = 3 and
            // the ended track at index 1, a first pick of 1 becomes (2 + Below(2)) % 3, which is 2
            // or 0 when Below(2) gives 0 or 1.
            if (!loop && !candidates.empty()) {
                // Another track when there is one to choose.
                const size_t n = candidates.size();
                size_t pick = static_cast<size_t>(random.Below(static_cast<int>(n)));
                if (n > 1 && candidates[pick] == track)
                    pick = (pick + 1 + static_cast<size_t>(random.Below(static_cast<int>(n - 1)))) % n;
                next = candidates[pick];
            }
            // The ended player is released before the next one is made.
            backend->Stop();
            start(next);
        }
    }
}

} // namespace

CBackgndMusic::CBackgndMusic(BackendFactory factory, Timing timing)
    : m_timing(timing), m_shared(std::make_shared<Shared>(std::move(factory), timing))
{
}

CBackgndMusic::~CBackgndMusic() { Shutdown(); }

void CBackgndMusic::Initialize(std::u16string_view installFolder)
{
    // The trailing separator lets "music" and "music\" be appended directly.
    m_installFolder = WithTrailingSeparator(installFolder);
    m_playlist.clear();
    std::vector<DirEntry> entries;
    if (ListDirectory(m_installFolder + u"music", entries))
        for (const DirEntry& e : entries)
            if (!e.isDirectory && IsPlaylistName(e.name))
                AddTrack(m_installFolder + u"music\\" + e.name);
    // The thread starts once per Shared; calling Initialize again only re-reads the playlist.
    if (!m_thread.joinable())
        m_thread = std::thread(RunPlayer, m_shared);
}

void CBackgndMusic::Shutdown()
{
    // Also makes the destructor's call a no-op after an explicit Shutdown, because the thread is
    // then neither joinable nor running.
    if (!m_thread.joinable())
        return;
    Post(Command::Quit);
    std::unique_lock lock(m_shared->endMutex);
    const bool ended = m_shared->endCv.wait_for(lock, std::chrono::milliseconds(m_timing.quitWaitMs),
                                                [this] { return m_shared->ended; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach(); // it holds its own reference to the shared state
    // A later Initialize starts a fresh player.
    m_shared = std::make_shared<Shared>(m_shared->factory, m_timing);
}

void CBackgndMusic::SetAllowed(bool allowBackgndMusic, bool soundSwitchOn)
{
    // Only a change of Allowed() posts anything. Turning it off stops the music but keeps
    // m_wanted, so turning it on again restarts what was asked for.
    const bool before = Allowed();
    m_allowBackgndMusic = allowBackgndMusic;
    m_soundSwitchOn = soundSwitchOn;
    if (before && !Allowed())
        Post(Command::Stop);
    else if (!before && Allowed())
        StartWanted();
}

CBackgndMusic::Output CBackgndMusic::SoundOutput() const
{
    return static_cast<Output>(m_shared->output.load());
}

std::u16string CBackgndMusic::ResolveTrack(std::u16string_view path) const
{
    if (path.empty())
        return {};
    if (FileExists(path))
        return std::u16string(path);
    std::u16string inMusic = m_installFolder + u"music\\" + std::u16string(path);
    // With no install folder the joined path would be relative, so it is not tried.
    if (!m_installFolder.empty() && FileExists(inMusic))
        return inMusic;
    return {};
}

bool CBackgndMusic::AddTrack(std::u16string_view path)
{
    std::u16string track = ResolveTrack(path);
    if (track.empty())
        return false;
    m_playlist.push_back(std::move(track));
    return true;
}

bool CBackgndMusic::AddGameTrack(std::u16string_view path)
{
    std::u16string track = ResolveTrack(path);
    if (track.empty())
        return false;
    m_gamePlaylist.push_back(std::move(track));
    return true;
}

bool CBackgndMusic::PlayDeskMusic()
{
    m_wanted = Wanted::Desk;
    return StartWanted();
}

bool CBackgndMusic::Play()
{
    m_wanted = Wanted::Playlist;
    return StartWanted();
}

bool CBackgndMusic::StartWanted()
{
    if (!Allowed() || m_wanted == Wanted::Nothing)
        return false;
    // A missing desk track falls through to the playlist, chosen at random and not looped.
    if (m_wanted == Wanted::Desk) {
        const std::u16string desk = ResolveTrack(kDeskTrack);
        if (!desk.empty())
            return Post(Command::Play, desk, true);
    }
    // The game playlist, when it has tracks, replaces the global one entirely.
    const std::vector<std::u16string>& list = m_gamePlaylist.empty() ? m_playlist : m_gamePlaylist;
    if (list.empty())
        return false;
    ReseedFromClock();
    const std::u16string& track = list[static_cast<size_t>(RandomBelow(static_cast<int>(list.size())))];
    // The whole list goes with the command, so the worker can choose each following track without
    // calling back.
    return Post(Command::Play, track, false, list);
}

void CBackgndMusic::Stop()
{
    // Clearing m_wanted keeps a later SetAllowed from restarting the music.
    m_wanted = Wanted::Nothing;
    Post(Command::Stop);
}

// Pause and Resume leave m_wanted alone; the worker ignores them when nothing plays.
void CBackgndMusic::Pause() { Post(Command::Pause); }

void CBackgndMusic::Resume() { Post(Command::Resume); }

std::u16string CBackgndMusic::CurrentTrack() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->current;
}

bool CBackgndMusic::Post(Command command, std::u16string track, bool loop, std::vector<std::u16string> candidates)
{
    if (!m_thread.joinable())
        return false;
    Shared& s = *m_shared;
    // With the default timing this waits at most 200 × 10 ms = 2 s for the worker to take the
    // previous command.
    for (int i = 0; i < m_timing.maxPolls && s.command.load() != static_cast<int>(Command::None); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_timing.pollMs));
    // A worker that has not taken the last command is stuck in its back end; quit is still
    // left for it to find when it comes back.
    if (s.command.load() != static_cast<int>(Command::None) && command != Command::Quit)
        return false;
    {
        std::lock_guard lock(s.mutex);
        s.track = std::move(track);
        s.loop = loop;
        s.candidates = std::move(candidates);
    }
    // Stored after the data and before Set, so a worker that sees the command finds its data
    // already written.
    s.command = static_cast<int>(command);
    s.event.Set();
    return true;
}

} // namespace kf
