// What the games make targets of: only what a player can type. Control characters (other than
// Tab and Enter), Backspace and half of a broken surrogate pair are passed over; an emoji is
// one target, hit by its two halves typed one after the other. And how long a beginner lasts:
// the same time on every field size.
#include "games/alienview.h"
#include "games/balloonview.h"
#include "games/cardview.h"
#include "games/helpmeview.h"
#include "games/hitratview.h"
#include "platform/typable.h"

#include "gamefixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kf {
namespace {

// Control characters, a broken half pair, Backspace and an emoji among plain letters.
const std::u16string kMaterial = u"a\u0001b\U0001F600c\u007F\u0085\bd\xD800"
                                 u"e\xDC00"
                                 u"f\U0001F680g";

template <typename Game>
std::set<int32_t> TargetsSeen(test::GameRig<Game>& rig, uint32_t ms)
{
    std::set<int32_t> seen;
    for (uint32_t t = 0; t < ms; t += 50) {
        rig.Run(50);
        for (int i = 0; i < rig.game->GetObjectCount(); ++i) {
            GameObjectInfo o;
            if (rig.game->DescribeObject(i, o) && o.textIndex >= 0 && o.ch != 0)
                seen.insert(o.textIndex);
        }
    }
    return seen;
}

template <typename Game>
void ExpectOnlyTypableTargets(int width, int height)
{
    test::GameRig<Game> rig(kMaterial, width, height, 4, 4, false);
    const std::set<int32_t> seen = TargetsSeen(rig, 6000);
    ASSERT_FALSE(seen.empty());
    for (int32_t index : seen)
        EXPECT_GT(TypableLength(kMaterial, size_t(index)), 0u) << "index " << index;
    // The emoji is one target of two code units.
    const int32_t emoji = int32_t(kMaterial.find(u"\U0001F600"));
    if (seen.count(emoji)) {
        EXPECT_EQ(rig.game->UnitAt(emoji), u"\U0001F600");
    }
}

TEST(GameMaterial, TargetsAreOnlyWhatCanBeTyped)
{
    ExpectOnlyTypableTargets<CBalloonView>(800, 480);
    ExpectOnlyTypableTargets<CHitRatView>(800, 480);
    ExpectOnlyTypableTargets<CCardView>(800, 480);
    ExpectOnlyTypableTargets<CHelpMeView>(800, 480);
}

TEST(GameMaterial, AnEmojiIsHitByItsTwoHalves)
{
    const std::u16string text = u"\u0001\U0001F600";
    const std::u16string emoji = u"\U0001F600";
    // A game that hands out its own targets: the first half is held (nothing judged), the
    // second hits the one target.
    test::GameRig<CBalloonView> balloons(text, 800, 480, 4, 4, false);
    balloons.Run(50);
    ASSERT_EQ(balloons.game->Balloons().size(), 1u);
    EXPECT_EQ(balloons.game->Balloons()[0].textIndex, 1);
    int32_t index = -1;
    EXPECT_EQ(balloons.Key(emoji[0], index), 0);
    EXPECT_EQ(balloons.Key(emoji[1], index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(balloons.game->Hits(), 1);
    // A second half alone hits nothing and is no wrong key either.
    EXPECT_EQ(balloons.Key(emoji[1], index), 0);

    // An ordered game: the same, the card folds once.
    test::GameRig<CCardView> cards(text + u"x", 800, 480);
    cards.game->DealForTesting();
    ASSERT_FALSE(cards.game->Cards().empty());
    EXPECT_EQ(cards.game->Cards()[0].textIndex, 1);
    EXPECT_EQ(cards.Key(emoji[0], index), 0);
    EXPECT_EQ(cards.Key(emoji[1], index), 1);
    EXPECT_EQ(cards.game->Cards()[0].state, CCardView::kDone);
    EXPECT_EQ(cards.game->Misses(), 0);
}

TEST(GameMaterial, AlienWordsPartAtWhatCannotBeTypedAndKeepAPairWhole)
{
    test::GameRig<CAlienView> rig(u"ab\u0001cd \U0001F600x", 800, 480, 4, 4, false);
    rig.game->SetWordMode(true);
    std::set<std::u16string> words;
    for (int i = 0; i < 400 && words.size() < 3; ++i) {
        rig.Run(50);
        for (const auto& s : rig.game->Ships())
            if (s.state == CAlienView::kFlying)
                words.insert(std::u16string(rig.game->WordOf(s)));
    }
    EXPECT_EQ(words, (std::set<std::u16string>{u"ab", u"cd", u"\U0001F600x"}));
}

// With no key pressed, a game at Normal ends after the same time on the desk's field, a
// small field and the large reference field: speeds are shares of the field, not pixels.
template <typename Game>
uint32_t GameOverMs(int width, int height)
{
    std::u16string text;
    for (int i = 0; i < 400; ++i)
        text += char16_t(u'a' + i % 26);
    test::GameRig<Game> rig(text, width, height, 2, 2, true);
    for (uint32_t t = 0; t < 600000 && rig.desk.gameOvers == 0; t += 100)
        rig.Run(100);
    return rig.desk.gameOvers ? rig.clock.ms : 0;
}

template <typename Game>
void ExpectTheSameTimeOnEveryField(const char* name)
{
    SCOPED_TRACE(name);
    const uint32_t reference = GameOverMs<Game>(800, 480);
    ASSERT_GT(reference, 0u);
    for (const auto& [w, h] : {std::pair{470, 240}, std::pair{692, 510}, std::pair{1280, 720}}) {
        const uint32_t ms = GameOverMs<Game>(w, h);
        EXPECT_NEAR(double(ms), double(reference), reference * 0.15) << w << "x" << h;
    }
}

TEST(GameMaterial, ABeginnerLastsAsLongOnEveryFieldSize)
{
    ExpectTheSameTimeOnEveryField<CBalloonView>("balloon");
    ExpectTheSameTimeOnEveryField<CAlienView>("alien");
    ExpectTheSameTimeOnEveryField<CHitRatView>("hit-rat");
}

} // namespace
} // namespace kf
