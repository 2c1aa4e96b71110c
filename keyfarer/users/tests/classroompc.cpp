// One pupil at one computer of a classroom, for the end-to-end test of a shared data folder:
// logs the account in through the data supplier as the login dialog does (the account lock
// first, then the user file opened as its one writer), saves results one after another as the
// typing desk does, and logs out. Reports on stdout, one unbuffered line per event, so that a
// test can kill it at any moment and know what it had saved:
//
//   classroompc DATA ACCOUNT COUNT TAG [--take-over] [--stale SECONDS] [--pace MS]
//
//   "logged in on HOST"              the account is ours
//   "refused: TEXT"                  exit 3: a live program holds the account (TEXT as the
//                                    program words it, naming the computer and the time)
//   "stale: TEXT"                    exit 4: a stale lock of another computer, not taken over
//   "taking over: TEXT"              with --take-over the question is answered yes
//   "saved TAG-I"                    result I is stored (lessons named TAG-0, TAG-1 ...)
//   "lost: REASON"                   exit 5: a result could not be saved
//   "logged out"                     exit 0
//
// --stale sets the seconds after which a lock nobody refreshes counts as stale (refreshed
// three times as often), as the administrator's LockTimeout does.
#include "users/localuserstore.h"
#include "users/pump_typingdata.h"
#include "users/resultrecord.h"

#include "platform/accountlock.h"
#include "platform/clock.h"
#include "platform/lasterror.h"
#include "platform/utf.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void Say(const std::string& line)
{
    const std::string text = line + "\n";
    // One write per line, unbuffered: a line printed is an event that happened.
    if (::write(1, text.data(), text.size()) < 0)
        ::_exit(9);
}

kf::CResultRecord Result(const std::string& lesson, uint32_t i)
{
    kf::CResultRecord r;
    r.SetExerciseKind(kf::kind::kLesson);
    r.SetDeskMode(kf::desk_mode::kLesson);
    r.SetEndReason(kf::abort_type::kFinished);
    r.SetTypingTime(30000 + 100 * i);
    r.SetCharsTyped(150 + i);
    r.SetCharsCorrect(145 + i);
    r.SetCourseName(u"Classroom");
    r.SetLessonName(kf::FromUtf8(lesson));
    r.SetStartTime(kf::LocalNow());
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return 64;
    const std::u16string data = kf::FromUtf8(argv[1]);
    const std::u16string account = kf::FromUtf8(argv[2]);
    const uint32_t count = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const std::string tag = argv[4];
    bool takeOver = false;
    int paceMs = 0;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--take-over") == 0)
            takeOver = true;
        else if (std::strcmp(argv[i], "--stale") == 0 && i + 1 < argc) {
            const int stale = std::atoi(argv[++i]);
            kf::AccountLock::SetTimes(std::max(1, stale / 3), stale);
        } else if (std::strcmp(argv[i], "--pace") == 0 && i + 1 < argc)
            paceMs = std::atoi(argv[++i]);
        else
            return 64;
    }

    kf::CPump_TypingData supplier;
    supplier.SetDataFolder(data);
    const std::u16string path = supplier.Store().UserFilePath(account);
    kf::CUserProfile profile;
    uint32_t error = 0;
    int opened = supplier.OpenUserFile(path, account, profile, error);
    if (opened == kf::CPump_TypingData::kOpenStaleLock) {
        const std::string text = kf::AccountInUseText(supplier.Store().LockHolder());
        if (!takeOver) {
            Say("stale: " + text);
            return 4;
        }
        Say("taking over: " + text);
        opened = supplier.OpenUserFile(path, account, profile, error, true);
    }
    if (opened == kf::CPump_TypingData::kOpenInUse) {
        Say("refused: " + kf::AccountInUseText(supplier.Store().LockHolder()));
        return 3;
    }
    if (opened != kf::CPump_TypingData::kOpenOk) {
        Say("cannot log in: result " + std::to_string(opened) + ", error " +
            std::to_string(error));
        return 2;
    }
    Say("logged in on " + kf::AccountLock::HostName());
    for (uint32_t i = 0; i < count; ++i) {
        const std::string lesson = tag + "-" + std::to_string(i);
        if (!supplier.AppendResult(Result(lesson, i))) {
            Say("lost: " + lesson + ", error " + std::to_string(kf::GetLastError()));
            return 5;
        }
        Say("saved " + lesson);
        if (paceMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
    }
    supplier.Store().CloseUserFile();
    Say("logged out");
    return 0;
}
