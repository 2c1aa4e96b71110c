// The keys typed while the view turns a page wait and come back in order.
#include "session/keystrokequeue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kf {
namespace {

TEST(KeystrokeQueueTest, KeysTypedDuringATurnComeBackInOrderAcrossTurns)
{
    KeystrokeQueue queue;
    bool turning = false;
    std::vector<char16_t> judged;
    queue.SetBusy([&] { return turning; });
    queue.SetSink([&](const TypedKeystroke& k) {
        judged.push_back(k.code);
        if (k.code == u'c') // this key ends a page: the next turn starts
            turning = true;
    });

    queue.Submit({u'a'});
    EXPECT_EQ(judged, std::vector<char16_t>({u'a'}));
    turning = true;
    for (char16_t c : std::u16string(u"bcde"))
        queue.Submit({c});
    EXPECT_EQ(judged.size(), 1u);
    EXPECT_EQ(queue.Waiting(), 4u);

    turning = false;
    queue.Drain(); // b, c; c starts a turn, d and e wait
    EXPECT_EQ(judged, std::vector<char16_t>({u'a', u'b', u'c'}));
    queue.Submit({u'f'}); // arrives while d and e wait: goes behind them
    turning = false;
    queue.Drain();
    EXPECT_EQ(judged, std::vector<char16_t>({u'a', u'b', u'c', u'd', u'e', u'f'}));
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST(KeystrokeQueueTest, AKeyArrivingInsideTheSinkWaitsForTheOnesBeforeIt)
{
    // The sink may run a nested event loop (a question box) that delivers further keys.
    KeystrokeQueue queue;
    std::vector<char16_t> judged;
    queue.SetSink([&](const TypedKeystroke& k) {
        judged.push_back(k.code);
        if (k.code == u'x')
            queue.Submit({u'z'});
    });
    queue.SetBusy([] { return true; });
    queue.Submit({u'x'});
    queue.Submit({u'y'});
    queue.SetBusy([] { return false; });
    queue.Drain();
    EXPECT_EQ(judged, std::vector<char16_t>({u'x', u'y', u'z'}));
}

} // namespace
} // namespace kf
