// The readers of a class folder (the rank request, the class export, the account lists) while
// a pupil's program appends to his file in another process: every pass sees each pupil, and
// each file as of whole records in order, never a torn one; the readers never write.
#include "platform/lasterror.h"
#include "platform/utf.h"
#include "reports/classsummary.h"
#include "testsupport/resultfiles.h"
#include "testsupport/tempdir.h"
#include "users/accountfiles.h"
#include "users/rankentry.h"
#include "users/userdata.h"
#include "users/userstatistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kf {
namespace {

namespace fs = std::filesystem;

// Result i of the writer; every field is derived from i, so a record mixed of two (or of one
// and zeros) does not match its position.
CResultRecord Nth(uint32_t i)
{
    std::string lesson = "R";
    lesson += std::to_string(i);
    return test::MakeResult(30, 1000 * (1 + i % 50), 100 + i, 100 + i - i % 7, FromUtf8(lesson),
                            uint16_t(1 + i % 28));
}

// What the sums of the first n results of Nth come to.
struct Sums
{
    uint64_t seconds = 0, gross = 0, errors = 0;
};
Sums SumsOf(uint32_t n)
{
    Sums s;
    for (uint32_t i = 0; i < n; ++i) {
        s.seconds += 1 + i % 50;
        s.gross += 100 + i;
        s.errors += i % 7;
    }
    return s;
}

// Counts from the gross strokes of a rank entry: the n whose sums those are (or -1).
int64_t CountFromGross(uint64_t gross)
{
    uint64_t sum = 0;
    for (uint32_t n = 0; n < 1000000; ++n) {
        if (sum == gross)
            return n;
        if (sum > gross)
            return -1;
        sum += 100 + n;
    }
    return -1;
}

class ClassReadersTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::u16string folder = dir.Folder() + u"Account/";
    pid_t writer = -1;
    int stopPipe[2] = {-1, -1};
    int countPipe[2] = {-1, -1};

    void SetUp() override
    {
        fs::create_directories(dir.path() / "Account");
        CUserProfile idle;
        idle.SetFullName(u"Idle Pupil");
        ASSERT_TRUE(test::MakeUserFile(dir.File("Account/idle.dat"), idle, {Nth(0), Nth(1)}));
        ASSERT_EQ(::pipe(stopPipe), 0);
        ASSERT_EQ(::pipe(countPipe), 0);
    }
    void TearDown() override
    {
        if (writer > 0) {
            ::kill(writer, SIGKILL);
            ::waitpid(writer, nullptr, 0);
        }
        for (int fd : {stopPipe[0], stopPipe[1], countPipe[0], countPipe[1]})
            if (fd >= 0)
                ::close(fd);
    }

    bool StopRequested() const
    {
        pollfd p{stopPipe[0], POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    // The child's work, then its exit code; the count of what it saved goes to countPipe.
    template <typename Work> void StartWriter(Work work)
    {
        writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            uint32_t saved = 0;
            const bool ok = work(saved);
            if (::write(countPipe[1], &saved, sizeof saved) != sizeof saved)
                ::_exit(3);
            ::_exit(ok ? 0 : 2);
        }
    }
    // Stops the writer, which closes its file; the count of results it saved.
    uint32_t StopWriter()
    {
        const char stop = 1;
        EXPECT_EQ(::write(stopPipe[1], &stop, 1), 1);
        int status = 0;
        EXPECT_EQ(::waitpid(writer, &status, 0), writer);
        writer = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";
        uint32_t saved = 0;
        EXPECT_EQ(::read(countPipe[0], &saved, sizeof saved), ssize_t(sizeof saved));
        return saved;
    }
};

// The pupil's program as the login opens his file: one writer, one result after another.
TEST_F(ClassReadersTest, ReadersSeeWholeRecordsOfAFileBeingAppended)
{
    const std::u16string typing = dir.File("Account/typing.dat");
    ASSERT_TRUE(test::MakeUserFile(typing, CUserProfile(), {}));
    StartWriter([&](uint32_t& saved) {
        CUserData file;
        if (!file.Open(typing, CMiniDatabase::OpenMode::Write))
            return false;
        while (!StopRequested() && saved < 50000) {
            if (!file.Append(Nth(saved).bytes()))
                return false;
            ++saved;
            ::usleep(100);
        }
        return file.Close();
    });

    // Whatever opens either file for writing while the readers run shows as a close-write.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.Native("Account/typing.dat").c_str(),
                                  IN_CLOSE_WRITE | IN_ATTRIB),
              0);
    ASSERT_GE(::inotify_add_watch(watch, dir.Native("Account/idle.dat").c_str(),
                                  IN_CLOSE_WRITE | IN_ATTRIB | IN_MODIFY),
              0);

    int grew = 0; // passes that found more records than the pass before
    uint32_t lastSeen = 0;
    // Until the file has grown well past its first records while being read.
    for (int pass = 0; (pass < 150 || lastSeen < 500) && pass < 1000000 && !HasFailure(); ++pass) {
        // The file itself, record by record.
        uint32_t n = 0;
        bool inOrder = true;
        ASSERT_TRUE(ReadAccountFile(typing, nullptr, [&](ByteSpan bytes) {
            const CResultRecord expected = Nth(n++);
            inOrder = inOrder && std::equal(bytes.begin(), bytes.end(), expected.data());
            return inOrder;
        }));
        ASSERT_TRUE(inOrder) << "record " << n - 1 << " is not the one appended there";
        EXPECT_GE(n, lastSeen) << "a reader saw fewer records than an earlier one";
        grew += n > lastSeen;
        lastSeen = n;

        // The rank request: both pupils, sums of whole records.
        Bytes reply;
        ASSERT_TRUE(ListRankEntries(folder, 0, 30, reply));
        ASSERT_EQ(reply.size(), 2 * CRankEntry::kSize) << "a pupil is missing from the ranks";
        CRankEntry e;
        e.Assign(ByteSpan(reply).subspan(CRankEntry::kSize, CRankEntry::kSize));
        ASSERT_EQ(e.AccountName(), u"typing");
        const int64_t ranked = CountFromGross(e.GrossStrokes());
        ASSERT_GE(ranked, 0) << "gross strokes " << e.GrossStrokes() << " are no sum of results";
        const Sums sums = SumsOf(static_cast<uint32_t>(ranked));
        EXPECT_EQ(e.Duration(), sums.seconds);
        EXPECT_EQ(e.ErrorStrokes(), sums.errors);

        // The class export.
        std::vector<PupilSummary> pupils;
        ASSERT_TRUE(SummarizeClass(folder, {}, 1, pupils));
        ASSERT_EQ(pupils.size(), 2u) << "a pupil is missing from the export";
        EXPECT_EQ(pupils[0].fullName, u"Idle Pupil");
        EXPECT_EQ(pupils[0].results, 2u);
        const Sums exported = SumsOf(pupils[1].results);
        EXPECT_EQ(pupils[1].grossHits, exported.gross);
        EXPECT_EQ(pupils[1].typingMs, exported.seconds * 1000);
    }
    EXPECT_GT(grew, 1) << "the readers never ran while results were being appended";

    inotify_event events[16];
    EXPECT_LT(::read(watch, events, sizeof events), 0)
        << "a reader wrote to a file or changed it";
    const uint32_t saved = StopWriter();
    ::close(watch);

    uint32_t n = 0;
    ASSERT_TRUE(ReadAccountFile(typing, nullptr, [&](ByteSpan bytes) {
        const CResultRecord expected = Nth(n++);
        return std::equal(bytes.begin(), bytes.end(), expected.data());
    }));
    EXPECT_EQ(n, saved) << "every saved result is read back after the writer closed";
    EXPECT_GE(saved, lastSeen);
}

// A pupil's first result: a reader that opens the file just as the result lands (the record
// is there when the header counting it is read, but was not yet when the length was taken)
// still lists the pupil. Each round makes the file anew and appends its first result.
TEST_F(ClassReadersTest, APupilsFirstResultNeverHidesHimFromTheReaders)
{
    const std::u16string fresh = dir.File("Account/fresh.dat");
    ASSERT_TRUE(test::MakeUserFile(fresh, CUserProfile(), {}));
    StartWriter([&](uint32_t& saved) {
        while (!StopRequested() && saved < 200000) {
            CUserData file;
            if (!file.Create(fresh) || !file.Append(Nth(0).bytes()) || !file.Close())
                return false;
            ++saved;
        }
        return true;
    });
    // Until the reader has seen the file go from no result to its first one a hundred times.
    int firsts = 0;
    uint32_t before = 1;
    for (long pass = 0; firsts < 100 && pass < 20000000 && !HasFailure(); ++pass) {
        uint32_t n = 0;
        const bool read = ReadAccountFile(fresh, nullptr, [&](ByteSpan) {
            ++n;
            return true;
        });
        ASSERT_TRUE(read) << "pass " << pass << ": the file did not open as a user file, error "
                          << GetLastError();
        ASSERT_LE(n, 1u);
        firsts += before == 0 && n == 1;
        before = n;
    }
    StopWriter();
    EXPECT_EQ(firsts, 100) << "the writer never appended while the reader read";
}

} // namespace
} // namespace kf
