/*
 * Supplies the typing program's fixed skin layout: the tool icon table, the sound file table, the
 * finger tips on the hands picture, and the rectangles of the desk, keyboard, tool column and
 * information panel. Most rectangles are either constants or centred on the keyboard card returned
 * by KeyboardCardRect. The constructor fills in the information panel's six figure layouts once.
 * Per-instance data is limited to that table and the keyboard geometry.
 */
#include "skin/typingaspect.h"

namespace kf {
namespace {

// Order here is the order ToolIcons hands out. SoundOff has no entry, so the table search in
// IconRowForCommand can never answer SoundOff.
constexpr ToolIconInfo kIcons[] = {
    {DeskIcon::Train, desk_cmd::kTrain, u"IDS_ICON_TRAIN"},
    {DeskIcon::Examine, desk_cmd::kExamine, u"IDS_ICON_EXAMINE"},
    {DeskIcon::Game, desk_cmd::kGame, u"IDS_ICON_GAME"},
    {DeskIcon::Statistics, desk_cmd::kStatistics, u"IDS_ICON_STAT"},
    {DeskIcon::Review, desk_cmd::kReview, u"IDS_ICON_REVIEW"},
    {DeskIcon::Config, desk_cmd::kConfig, u"IDS_ICON_CONFIG"},
    {DeskIcon::TrainConfig, desk_cmd::kTrainConfig, u"IDS_ICON_TRAIN_CONFIG"},
    {DeskIcon::TestConfig, desk_cmd::kTestConfig, u"IDS_ICON_TEST_CONFIG"},
    {DeskIcon::GameConfig, desk_cmd::kGameConfig, u"IDS_ICON_GAMECONFIG"},
    {DeskIcon::ReviewConfig, desk_cmd::kReviewConfig, u"IDS_ICON_REVIEW_CONFIG"},
    {DeskIcon::SelectLesson, desk_cmd::kSelectLesson, u"IDS_ICON_SELECT_LESSON"},
    {DeskIcon::SelectTest, desk_cmd::kSelectTest, u"IDS_ICON_SELECT_TEST"},
    {DeskIcon::Stop, desk_cmd::kStop, u"IDS_ICON_STOP"},
    {DeskIcon::Back, desk_cmd::kBack, u"IDS_ICON_BACK"},
    {DeskIcon::NextLesson, desk_cmd::kNextLesson, u"IDS_ICON_NEXTLESSON"},
    {DeskIcon::PagePrev, desk_cmd::kPagePrev, u"IDS_ICON_PAGEPREV"},
    {DeskIcon::PageNext, desk_cmd::kPageNext, u"IDS_ICON_PAGENEXT"},
    {DeskIcon::SoundOn, desk_cmd::kSound, u"IDS_ICON_SOUND"},
    {DeskIcon::Exit, desk_cmd::kExit, u"IDS_ICON_EXIT"},
    {DeskIcon::HomePage, desk_cmd::kHomePage, u"IDS_ICON_HOMEPAGE"},
    {DeskIcon::Help, desk_cmd::kHelp, u"IDS_ICON_HELP"},
    {DeskIcon::ChangePassword, desk_cmd::kChangePassword, u"IDS_ICON_CHANGEPASSWD"},
};

// Index order is what SoundFile and SoundNames expose. The array is sized by kSoundCount, so a
// longer list fails to compile.
constexpr const char16_t* kSounds[kSoundCount] = {
    u"iconhover.wav", u"ResultBad.wav",  u"ResultGood.wav", u"ResultVeryGood.wav", u"WndOpen.wav",
    u"WndClose.wav",  u"MenuExpand.wav", u"flippage.wav",   u"Strike.wav",         u"StrikeErr.wav",
};

// hands.bmp (360 × 170): finger tips of the left hand from thumb to little finger, then of
// the right hand. They match datasrc/skin/hands.svg.
constexpr FingerSpot kFingerSpots[2][5] = {
    {{164, 118, 11}, {124, 40, 10}, {96, 26, 10}, {68, 34, 10}, {40, 58, 9}},
    {{196, 118, 11}, {236, 40, 10}, {264, 26, 10}, {292, 34, 10}, {320, 58, 9}},
};

// The tool column is anchored at (8, 58) and slots stack downward, so slot i has its top at 58 +
// 56·i.
constexpr int kToolLeft = 8;
constexpr int kToolTop = 58;
constexpr int kToolSlotWidth = 84;
constexpr int kToolSlotHeight = 56;

} // namespace

std::span<const ToolIconInfo> ToolIcons()
{
    return kIcons;
}

int IconRowForCommand(int command)
{
    // This command number is checked before the table search and maps to the Help row, even though
    // kIcons lists Help under desk_cmd::kHelp.
    if (command == 57670)
        return int(DeskIcon::Help);
    for (const ToolIconInfo& info : kIcons)
        if (info.command == command)
            return int(info.icon);
    return -1;
}

// Fingers 2, 3 and 4 get pictures 0, 1 and 2. Thumb, index and any out-of-range number fall
// through to picture 3.
int KeyPictureForFinger(int finger)
{
    switch (finger) {
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return 3;
    }
}

CTypingAspect::CTypingAspect()
{
    // All panel figures share the column 612..776. A full row has a 16-pixel caption, a 24-pixel
    // value below it, and an optional 8-pixel bar after a 2-pixel gap. For example, row(66, true)
    // gives caption 66..82, value 82..106 and bar 108..116.
    const int x0 = 612, x1 = 776;
    auto row = [&](int top, bool bar) {
        InfoFigureLayout l;
        l.caption = {x0, top, x1, top + 16};
        l.value = {x0, top + 16, x1, top + 40};
        if (bar)
            l.bar = {x0, top + 42, x1, top + 50};
        return l;
    };
    m_info[size_t(InfoFigure::Gross)] = row(66, true);
    m_info[size_t(InfoFigure::Net)] = row(122, true);
    m_info[size_t(InfoFigure::Wink)] = row(178, true);
    // The last three share one row of three small columns.
    const int top = 236, w = (x1 - x0) / 3;
    // w is 164 / 3 = 54, giving columns 612..666, 666..720 and 720..774. The last column ends 2
    // pixels short of x1. No bar is set here. The value starts at top + 18 rather than on the
    // caption's line, so ValueOnCaptionLine is false. Accuracy + i relies on TotalHits and Errors
    // following Accuracy in the enum.
    for (int i = 0; i < 3; ++i) {
        InfoFigureLayout l;
        l.caption = {x0 + i * w, top, x0 + (i + 1) * w, top + 16};
        l.value = {x0 + i * w, top + 18, x0 + (i + 1) * w, top + 40};
        m_info[size_t(InfoFigure::Accuracy) + size_t(i)] = l;
    }
}

std::vector<std::string> CTypingAspect::BitmapNames() const
{
    // Starts from the base class's list so the control bitmaps are loaded too.
    std::vector<std::string> names = CControlAspect::BitmapNames();
    for (const char* name :
         {skinbmp::kDesk, skinbmp::kDeskIcons, skinbmp::kFrameBackground, skinbmp::kFrameCorner,
          skinbmp::kKeys, skinbmp::kHands, skinbmp::kInfoBars, skinbmp::kCaret})
        names.emplace_back(name);
    return names;
}

SkinRect CTypingAspect::KeyboardRect() const
{
    const KeyboardGeometry& g = m_keyboard;
    // Fifteen key units with fourteen gaps between them across, and five rows each with a gap
    // below. With the defaults, w = 15·38 + 14·4 = 626 and h = 5·38 + 5·4 = 210. Centring on the
    // 692 × 252 card then gives x = 133 and y = 333.
    const int w = 15 * g.unitWidth + 14 * g.gapX;
    const int h = 5 * g.keyHeight + 5 * g.gapY;
    const SkinRect card = KeyboardCardRect();
    const int x = card.left + (card.Width() - w) / 2;
    const int y = card.top + (card.Height() - h) / 2;
    return {x, y, x + w, y + h};
}

SkinRect CTypingAspect::HandsRect() const
{
    // These dimensions must match hands.bmp. Centred on the card, x = 100 + (692 − 360) / 2 = 266
    // and y = 312 + (252 − 170) / 2 = 353.
    constexpr int w = 360, h = 170;
    const SkinRect card = KeyboardCardRect();
    const int x = card.left + (card.Width() - w) / 2;
    const int y = card.top + (card.Height() - h) / 2;
    return {x, y, x + w, y + h};
}

SkinRect CTypingAspect::ToolSlotRect(int slot) const
{
    // The slot number is not checked against ToolSlotCount. Slot 2, for example, yields {8, 170,
    // 92, 226}.
    const int y = kToolTop + slot * kToolSlotHeight;
    return {kToolLeft, y, kToolLeft + kToolSlotWidth, y + kToolSlotHeight};
}

SkinRect CTypingAspect::ToolIconRect(int slot) const
{
    const SkinRect s = ToolSlotRect(slot);
    // The icon is centred horizontally and sits 2 pixels below the slot top: slot 0 gives {30, 60,
    // 70, 100}.
    const int x = s.left + (s.Width() - kIconSize) / 2;
    return {x, s.top + 2, x + kIconSize, s.top + 2 + kIconSize};
}

SkinRect CTypingAspect::ToolLabelRect(int slot) const
{
    const SkinRect s = ToolSlotRect(slot);
    // The label takes the rest of the slot under the icon, so slot 0 gives {8, 100, 92, 114}.
    return {s.left, s.top + 2 + kIconSize, s.right, s.bottom};
}

FingerSpot CTypingAspect::HandFingerSpot(int hand, int finger) const
{
    // A spot with radius 0 marks an out-of-range hand or finger instead of reading outside
    // kFingerSpots.
    if (hand < 0 || hand > 1 || finger < 0 || finger > 4)
        return {0, 0, 0};
    return kFingerSpots[hand][finger];
}

std::u16string CTypingAspect::SoundFile(int index) const
{
    if (index < 0 || index >= kSoundCount)
        return {};
    // The name is appended to InstallFolder() plus a "sound\" subfolder. Index 8, for example,
    // gives InstallFolder() + "sound\Strike.wav".
    return InstallFolder() + u"sound\\" + kSounds[index];
}

std::span<const char16_t* const> CTypingAspect::SoundNames()
{
    return kSounds;
}

} // namespace kf
