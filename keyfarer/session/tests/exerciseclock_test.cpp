/*
 * Tests ExerciseClock against a tick source that the fixture swaps for m_now, so elapsed time,
 * shown seconds and timer results depend only on the milliseconds each test adds.
 */
#include "session/exerciseclock.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

class ExerciseClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock reads its ticks through this source, so moving m_now forward is the only way
        // time passes in these tests.
        SetTickSourceForTesting([this] { return m_now; });
    }
    // An empty function puts back the normal tick source, so later tests do not read a fixture
    // that no longer exists.
    void TearDown() override { SetTickSourceForTesting({}); }
    uint32_t m_now = 100000;
};

TEST_F(ExerciseClockTest, TimeBeforeTheFirstKeyDoesNotCount)
{
    ExerciseClock clock;
    clock.SetLimit(180, true);
    // Start(true) leaves the clock paused until Resume, so the 5000 ms before the first key count
    // for nothing.
    clock.Start(true);
    m_now += 5000;
    EXPECT_EQ(clock.ElapsedMs(), 0u);
    EXPECT_EQ(clock.OnTimer(true), ExerciseClock::TickResult::Idle);
    EXPECT_FALSE(clock.HasRun());
    clock.Resume();
    m_now += 1200;
    EXPECT_EQ(clock.ElapsedMs(), 1200u);
    // A 180-second countdown shows 179 after 1.2 s of running time.
    EXPECT_EQ(clock.ShownSeconds(), 179u);
    EXPECT_TRUE(clock.HasRun());
}

TEST_F(ExerciseClockTest, PausesMoveTheStartForward)
{
    ExerciseClock clock;
    clock.Start();
    m_now += 2000;
    clock.Pause();
    m_now += 7000;
    EXPECT_EQ(clock.ElapsedMs(), 2000u);
    // The 7000 ms pause is skipped: 2000 ms before it plus 500 ms after gives 2500 ms.
    clock.Resume();
    m_now += 500;
    EXPECT_EQ(clock.ElapsedMs(), 2500u);
    // Starting a running clock does nothing.
    clock.Start();
    EXPECT_EQ(clock.ElapsedMs(), 2500u);
    clock.Stop();
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.ElapsedMs(), 0u);
}

TEST_F(ExerciseClockTest, TimeOutReplacesTheTickAtTheLimit)
{
    ExerciseClock clock;
    clock.SetLimit(60, true);
    clock.Start();
    m_now += 59999;
    EXPECT_EQ(clock.OnTimer(true), ExerciseClock::TickResult::Tick);
    m_now += 1;
    // At exactly 60000 ms of a 60-second limit the result is TimeOut rather than Tick.
    EXPECT_EQ(clock.OnTimer(true), ExerciseClock::TickResult::TimeOut);
    // An inactive program reports nothing.
    EXPECT_EQ(clock.OnTimer(false), ExerciseClock::TickResult::Idle);
}

TEST_F(ExerciseClockTest, NoLimitNeverTimesOut)
{
    ExerciseClock clock;
    clock.SetLimit(0, false);
    clock.Start();
    m_now += 3600000;
    EXPECT_EQ(clock.OnTimer(true), ExerciseClock::TickResult::Tick);
    // With limit 0 the clock counts up: 3600000 ms shows 3600 seconds.
    EXPECT_EQ(clock.ShownSeconds(), 3600u);
}

} // namespace
} // namespace kf
