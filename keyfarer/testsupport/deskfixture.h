#pragma once

// The desk's test bed, shared by the tests of the desk session and of the desk's windows: a
// copy of the staged installation in a temporary folder, the tick under the test's hand
// (m_now), the program's objects over that copy with the US keyboard loaded and the shipped
// English course as the user's last (lessons with their phases, no slides-only filter), a
// helper that logs a user in with a file of his own, and plain
// implementations of what the desk session talks to — a view that records the modes, dialogs
// that answer from a script, no music, a scripted game and a scripted slide show — so that
// the session runs without a window. Env is LocalDeskObjects (the session alone) or the
// widgets' LocalDeskEnvironment (the whole desk); a test that includes this header needs
// "kf_testpaths.h" on its include path (kf_add_test gives it).

#include "kf_testpaths.h"

#include "platform/clock.h"
#include "session/deskdialogs.h"
#include "session/deskgame.h"
#include "session/deskmusic.h"
#include "session/deskslides.h"
#include "session/desksession.h"
#include "session/deskview.h"
#include "session/localdeskobjects.h"
#include "session/resultreview.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kf::test {

template <class Env>
class DeskFixture : public ::testing::Test
{
protected:
    // A derived SetUp calls this first and returns when it failed (HasFatalFailure()).
    void SetUp() override
    {
        ASSERT_TRUE(CopyStagedTree(KF_STAGE_DIR, m_dir.path()));
        SetTickSourceForTesting([this] { return m_now; });
        m_env = std::make_unique<Env>(m_dir.Folder());
        ASSERT_TRUE(m_env->Ready());
        ASSERT_TRUE(m_env->LoadKeyboardLayout(u"US"));
        CUserProfile& o = m_env->UserOptions();
        o.SetKeyboardLayoutFile(u"US");
        o.SetLastCourse(u"Touch Typing: English (US)");
        o.SetPracticeType(0);
    }
    void TearDown() override { SetTickSourceForTesting({}); }

    // A user with a file of his own and the options set so far, logged in (his file open);
    // call with ASSERT_NO_FATAL_FAILURE.
    void LogIn(std::u16string_view account, std::u16string_view fullName)
    {
        CUserProfile& o = m_env->UserOptions();
        CUserProfile profile = o;
        profile.SetAccountName(account);
        profile.SetFullName(fullName);
        ASSERT_TRUE(m_env->Supplier().CreateUserFile(account, profile));
        uint32_t error = 0;
        ASSERT_EQ(m_env->Supplier().OpenUserFile(UserFile(account), account, o, error),
                  CPump_TypingData::kOpenOk);
    }
    std::u16string UserFile(std::u16string_view account)
    {
        return m_env->Supplier().Store().UserFilePath(account);
    }

    TempDir m_dir;
    uint32_t m_now = 7000000;
    std::unique_ptr<Env> m_env;
};

// The view: records the modes entered and what was shown of them.
class RecordingDeskView : public DeskView
{
public:
    void ShowMode(const ModeView& view) override { modes.push_back(view.mode); }
    void RunningChanged(bool) override {}
    void ShowPage(const char16_t*, uint32_t, const char16_t*, uint32_t, uint32_t caret) override
    {
        ++pages;
        this->caret = caret;
    }
    void SetSampleLength(uint32_t) override {}
    void SetCaret(uint32_t offset) override { caret = offset; }
    uint32_t ShownPageStart() override { return 0; }
    uint32_t FirstPageLength(std::u16string_view text) override
    {
        return pageLength ? std::min<uint32_t>(pageLength, uint32_t(text.size())) : 0;
    }
    void StopView() override {}
    void ShowNotice(const std::u16string& title, const std::u16string&,
                    const std::u16string&) override
    {
        notice = title;
    }
    void HideNotice() override { notice.clear(); }
    void MarkNextKey(char16_t, bool) override {}
    void SetKeyboardShown(bool) override {}
    void SetKeypadShown(bool shown) override { keypad = shown; }
    void RefreshKeyboard() override {}
    void ShowStatistics(const StatisticsBlock&, double) override {}
    void FlashWink() override {}
    void Repaint() override {}

    std::vector<int> modes;
    bool keypad = false; // the keyboard shows the keypad
    uint32_t pageLength = 0; // the pages this view lays out hold this much (0: none)
    int pages = 0;
    uint32_t caret = 0;
    std::u16string notice;
};

// The dialogs: messages go to the local objects (recorded, answered from their list); the
// choosers are cancelled; the result step is recorded and answered with nextChoice.
class ScriptedDeskDialogs : public DeskDialogs
{
public:
    explicit ScriptedDeskDialogs(LocalDeskObjects& objects) : m_objects(objects) {}

    std::u16string Text(std::u16string_view key) override { return m_objects.Text(key); }
    int Message(std::u16string_view key, unsigned style,
                const std::vector<FormatArg>& args) override
    {
        return m_objects.ShowMessage(key, style, args);
    }
    void BeginBusy(std::u16string_view) override {}
    void EndBusy() override {}
    void PlayUiSound(desk::UiSound sound) override { m_objects.PlayUiSound(sound); }
    void PrepareUiSound(desk::UiSound sound) override { m_objects.PrepareUiSound(sound); }
    void SetSoundOn(bool on) override { m_objects.SetSoundOn(on); }
    bool LoadKeyboardLayout(std::u16string_view file) override
    {
        return m_objects.LoadKeyboardLayout(file);
    }
    void ExitProgram() override { ++exits; }
    bool ChooseLesson(std::u16string&, std::u16string&) override { return false; }
    // Cancelled, unless a book is to be chosen.
    bool ChooseTest(std::u16string& book) override
    {
        book = chooseBook;
        return !book.empty();
    }
    DeskResultChoice ShowResult(const DeskResultRequest& request) override
    {
        results.push_back(request);
        return nextChoice;
    }
    // Cancelled, unless weak-pair targets are given: their review text is generated as the
    // review sheet generates it.
    bool ChooseReview(DeskReviewChoice& out) override
    {
        if (weakPairs.Empty())
            return false;
        std::u16string layoutFile;
        if (!GenerateReview(m_objects.Pump(),
                            PlanWeakPairReview(weakPairs, {}, m_objects.UserOptions()), layoutFile))
            return false;
        out = DeskReviewChoice();
        out.layoutFile = layoutFile;
        out.weakPairs = true;
        out.weakTargets = weakPairs;
        return true;
    }

    std::vector<DeskResultRequest> results;
    DeskResultChoice nextChoice; // what the result step answers
    std::u16string chooseBook;   // the test chooser picks this book
    WeakPairTargets weakPairs;   // the review sheet starts a weak-pair review of these
    int exits = 0;

private:
    LocalDeskObjects& m_objects;
};

class SilentDeskMusic : public DeskMusic
{
public:
    bool Allow(bool, bool) override { return false; }
    bool PlayDeskPiece() override { return false; }
    void Pause(bool) override {}
    void Stop() override {}
};

// A game host that answers keys from a script (an empty script ignores them).
class ScriptedDeskGame : public DeskGame
{
public:
    bool Choose(DeskGameChoice& out) override
    {
        out = choice;
        return true;
    }
    bool Start(int game, DeskGameEvents& events) override
    {
        started.push_back(game);
        this->events = &events;
        return true;
    }
    bool Ordered() const override { return ordered; }
    DeskGameAnswer HandleKey(char16_t ch) override
    {
        keys.push_back(ch);
        if (answers.empty())
            return {};
        const DeskGameAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Pause(bool paused) override { pauses.push_back(paused); }
    void Stop() override
    {
        ++stops;
        events = nullptr;
    }

    DeskGameChoice choice;
    bool ordered = false;
    std::deque<DeskGameAnswer> answers;
    std::u16string keys; // every key the game was handed
    std::vector<int> started;
    std::vector<bool> pauses;
    int stops = 0;
    DeskGameEvents* events = nullptr; // the running game's session
};

// A slide show of a number of frames (0: none can be shown).
class ScriptedDeskSlides : public DeskSlides
{
public:
    bool Open(int32_t, const std::u16string& file) override
    {
        opened.push_back(file);
        at = 0;
        return frames > 0;
    }
    bool Step(bool forward) override
    {
        const int next = at + (forward ? 1 : -1);
        if (next < 0 || next >= frames)
            return false;
        at = next;
        return true;
    }
    void Close() override { ++closes; }

    int frames = 0;
    int at = 0;
    int closes = 0;
    std::vector<std::u16string> opened;
};

// The desk session on the local objects with the plain implementations above; the game and
// the slide show are plugged in by the test that needs them.
class DeskSessionFixture : public DeskFixture<LocalDeskObjects>
{
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_dialogs = std::make_unique<ScriptedDeskDialogs>(*m_env);
        m_session = std::make_unique<DeskSession>(m_env->Objects(), m_view, *m_dialogs, m_music);
        m_session->ShowIdleDesk();
    }

    // One key typed afterMs after the one before.
    void Type(char16_t ch, uint32_t afterMs = 200)
    {
        m_now += afterMs;
        m_session->TypeKey(ch);
    }

    RecordingDeskView m_view;
    SilentDeskMusic m_music;
    ScriptedDeskGame m_game;
    ScriptedDeskSlides m_slides;
    std::unique_ptr<ScriptedDeskDialogs> m_dialogs;
    std::unique_ptr<DeskSession> m_session;
};

} // namespace kf::test
