// The high-contrast theme on the shipped skin: every picture in black and white, and the
// texts drawn straight on the pictures readable at 7:1.
#include "kf_testpaths.h"
#include "platform/utf.h"
#include "skin/highcontrast.h"
#include "skin/typingaspect.h"
#include "skin/ui/kfsliderctrl.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace kf;

namespace {

// Every pixel of a picture's rectangle that is not transparent.
template <class F> void ForEachPixel(const CDib& dib, const SkinRect& r, F f)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const size_t at = size_t(y) * size_t(dib.Width()) + size_t(x);
            if (dib.HasColorTable() && dib.KeyIndex() >= 0 && dib.Indices()[at] == dib.KeyIndex())
                continue;
            f(dib.PixelAt(x, y));
        }
}

} // namespace

TEST(HighContrast, PicturesTurnBlackAndWhiteAndTextsOnThemRead)
{
    CTypingAspect look;
    look.SetHighContrast(true);
    ASSERT_TRUE(look.Init(FromUtf8(std::string(KF_STAGE_DIR) + "/")));
    const ColorRef black = MakeRgb(0, 0, 0);
    const ColorRef white = MakeRgb(255, 255, 255);
    for (const char* name : {skinbmp::kFrame, skinbmp::kButton, skinbmp::kTabs, skinbmp::kCheckBox,
                             skinbmp::kListPieces, skinbmp::kDesk}) {
        SCOPED_TRACE(name);
        const CDib* dib = look.Bitmap(name);
        ASSERT_NE(dib, nullptr);
        for (size_t i = 0; i < dib->Palette().size(); ++i) {
            if (int(i) == dib->KeyIndex())
                continue;
            const ColorRef c = dib->Palette()[i];
            EXPECT_TRUE(c == black || c == white || c == kSkinKeyColor) << std::hex << c;
        }
    }
    // The texts the desk draws straight on its picture: the icon labels on the tool bar and
    // the clock on the caption band.
    const CDib& desk = *look.Bitmap(skinbmp::kDesk);
    const struct
    {
        LookColor text;
        SkinRect where;
    } onDesk[] = {{LookColor::DeskText, look.ToolLabelRect(0)},
                  {LookColor::DeskText, look.ToolLabelRect(3)},
                  {LookColor::ClockText, look.ClockRect()}};
    for (const auto& t : onDesk)
        ForEachPixel(desk, t.where, [&](ColorRef under) {
            ASSERT_GE(ContrastRatio(look.Color(t.text), under), kHighContrastMinimum)
                << "text " << int(t.text) << " on " << std::hex << under;
        });
    // The caption of every dialog, on the frame picture's caption band.
    const CDib& frame = *look.Bitmap(skinbmp::kFrame);
    const int middle = frame.Width() / 2;
    ForEachPixel(frame, SkinRect{middle - 4, 8, middle + 4, look.DialogFrame().captionHeight - 8},
                 [&](ColorRef under) {
                     ASSERT_GE(ContrastRatio(look.Color(LookColor::CaptionText), under),
                               kHighContrastMinimum);
                 });
}


// A slider in the theme shows its track, not only its thumb: the track's picture turns white
// on the white dialog, so the theme draws its outline; on the row through the middle there is
// ink at both ends of the track, far from the thumb.
TEST(HighContrast, TheSliderTrackStaysVisible)
{
    CTypingAspect look;
    look.SetHighContrast(true);
    ASSERT_TRUE(look.Init(FromUtf8(std::string(KF_STAGE_DIR) + "/")));
    CKFSliderCtrl slider;
    slider.Attach(1, &look);
    slider.resize(300, slider.sizeHint().height());
    slider.SetRange(-100, 100);
    slider.SetPos(0);
    const QImage image = slider.grab().toImage();
    const auto dark = [&](int x0, int x1) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++n;
        return n;
    };
    EXPECT_GT(dark(20, 60), 10);   // the left part of the track
    EXPECT_GT(dark(240, 280), 10); // the right part
    EXPECT_GT(dark(130, 170), 10); // the thumb
}
