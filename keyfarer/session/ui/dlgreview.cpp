/*
 * Builds the review sheet: the user's profile options and the given result, delays and views are
 * copied into a review-mode key-delay page, which plays sounds and shows messages through the desk
 * environment. The sheet's buttons are then replaced by start and close.
 */
#include "session/ui/dlgreview.h"

#include "session/ui/deskenvironment.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"
#include "users/userprofile.h"
#include "users/viewmarks.h"

namespace kf {

CDlgReview::CDlgReview(DeskEnvironment& env, const CResultRecord& reviewed,
                       const KeyDelayBlock& keyDelays, std::vector<ReviewViewEntry> views,
                       bool weakPairsPossible, QWidget* parent)
    : CTavroPropertySheet(&env.Look(), env.Texts(), ToQString(env.Text(u"IDS_WT_REVIEW")), parent)
{
    const CUserProfile& options = env.UserOptions();
    KeyDelayPageInput input;
    input.keyDelays = keyDelays;
    input.result = reviewed;
    input.singlePass = options.SinglePass();
    input.singleFullmark = options.SingleFullmark();
    input.tabString = ShownTabMark(options.TabString(), env.Texts());
    input.spaceString = ShownSpaceMark(options.SpaceString(), env.Texts());
    input.reviewMode = true;
    input.views = std::move(views);
    input.reviewViewId = options.ReviewViewId();
    input.weakPairsPossible = weakPairsPossible;
    m_page = new CDlgKeyDelay(&env.Look(), env.Texts(), std::move(input));
    // Both callbacks capture the environment by reference, so it must outlive the page.
    m_page->SetSoundPlayer([&env](int index) { env.PlayUiSound(index); });
    m_page->SetMessageShower([this, &env](std::u16string_view key, unsigned style) {
        // Messages use this sheet as their parent window.
        env.ShowMessage(key, this, style);
    });
    AddPage(m_page);

    // Removes the sheet's standard buttons so that only the two below remain, with start as the
    // default.
    ClearButtons();
    AddButton(u"IDS_CT_STARTREVIEW", kIdOk)->SetDefault(true);
    AddButton(u"IDS_CT_CLOSE", kIdCancel);
}

} // namespace kf
