#include "session/standviewpageturn.h"

#include <gtest/gtest.h>

#include <vector>

namespace kf {
namespace {

TEST(StandPageTurnTest, FivePixelsEveryTwoMilliseconds)
{
    CStandPageTurn turn;
    turn.Start(PageTurnEffect::PushUp, 400, 100, 1000);
    EXPECT_TRUE(turn.Running());
    EXPECT_TRUE(turn.Advance(1001));
    EXPECT_EQ(turn.Offset(), 0);
    EXPECT_TRUE(turn.Advance(1010));
    EXPECT_EQ(turn.Offset(), 25);
    EXPECT_FALSE(turn.Advance(1040)); // 20 steps: 100 pixels, done
    EXPECT_EQ(turn.Offset(), 100);

    // The wipe runs over the width; the tick may wrap meanwhile.
    turn.Start(PageTurnEffect::Wipe, 400, 100, 0xFFFFFFF0u);
    EXPECT_TRUE(turn.Advance(0x10)); // 32 ms later
    EXPECT_EQ(turn.Offset(), 80);
    EXPECT_EQ(turn.Extent(), 400);
}

TEST(StandPageTurnTest, FramesCoverThePictureExactlyOnce)
{
    for (int e = 0; e < kPageTurnEffects; ++e) {
        SCOPED_TRACE(e);
        CStandPageTurn turn;
        turn.Start(static_cast<PageTurnEffect>(e), 300, 200, 0);
        turn.Advance(24); // 60 pixels
        const PageTurnFrame f = turn.Frame();
        EXPECT_EQ(f.oldDst.width * f.oldDst.height + f.newDst.width * f.newDst.height, 300 * 200);
        EXPECT_EQ(f.oldSrc.width, f.oldDst.width);
        EXPECT_EQ(f.newSrc.height, f.newDst.height);
    }
    CStandPageTurn push;
    push.Start(PageTurnEffect::PushUp, 300, 200, 0);
    push.Advance(24);
    EXPECT_EQ(push.Frame().oldDst.top, 0); // the old page moved up by 60
    EXPECT_EQ(push.Frame().oldSrc.top, 60);
    EXPECT_EQ(push.Frame().newDst.top, 140); // the new page's top follows from below
    CStandPageTurn slide;
    slide.Start(PageTurnEffect::SlideFromTop, 300, 200, 0);
    slide.Advance(24);
    EXPECT_EQ(slide.Frame().newSrc.top, 140); // the new page's bottom shows at the top
    EXPECT_EQ(slide.Frame().newDst.top, 0);
}

} // namespace
} // namespace kf
