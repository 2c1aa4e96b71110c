/*
 * Checks the look classes against small pictures written to a fresh folder: clamping of the three
 * skin adjustments, recolouring of colour tables with pixel indices left alone, pristine and
 * recoloured copies of each picture, the dialog shape cut from key pixels, pictures read only when
 * first asked for, the fixed sound, icon, finger and desk-layout tables, and the channel-mean
 * grey. The LookFolder fixture gives each test its own folder with a "skin" subfolder and writes
 * pictures into it. Tests pass its path, ending in "/", to Init or LoadRecoloredBitmap, and add
 * "skin\\" themselves where a call wants the picture folder.
 */
#include "skin/typingaspect.h"

#include "skin/bmpcodec.h"
#include "skin/greyscale.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using kf::MakeRgb;

namespace {

// Gives each test an empty folder holding a "skin" subfolder, and removes that folder again after
// the test.
class LookFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's folders; remove_all first clears anything left by an earlier run that did not
        // reach TearDown.
        m_dir = fs::temp_directory_path() /
                ("kf_look_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "skin");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    void WriteBitmap(const std::string& name, const kf::CDib& dib)
    {
        const auto bytes = kf::WriteBmp8(dib);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the test's next call reads it.
        std::ofstream(m_dir / "skin" / (name + ".bmp"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The trailing "/" lets callers append "skin\\" or nothing at all, as Init and
    // LoadRecoloredBitmap are given here.
    std::u16string Folder() const { return kf::FromUtf8(m_dir.string() + "/"); }
    fs::path m_dir;
};

} // namespace

TEST(ControlAspect, SkinAdjustIsClampedAndRecoloursColours)
{
    kf::CControlAspect look;
    // Each value is held to its own range: 500 becomes 180, -300 becomes -100 and 101 becomes 100.
    look.SetSkinAdjust(500, -300, 101);
    EXPECT_EQ(look.GetSkinAdjust(), (kf::SkinAdjust{180, -100, 100}));
    look.SetSkinAdjust(120, 0, 0);
    // A first value of 120 turns pure red into pure green.
    EXPECT_EQ(look.RecolorColor(MakeRgb(255, 0, 0)), MakeRgb(0, 255, 0));
    // Base colours follow at once; greys do not move.
    EXPECT_EQ(look.Color(kf::LookColor::ControlBack), MakeRgb(255, 255, 255));
    // Color applies the current adjustment to the base colour at once; the next line shows the
    // Selection base colour is not grey and so really moved.
    EXPECT_EQ(look.Color(kf::LookColor::Selection),
              look.RecolorColor(look.BaseColor(kf::LookColor::Selection)));
    EXPECT_NE(look.Color(kf::LookColor::Selection), look.BaseColor(kf::LookColor::Selection));
}

TEST_F(LookFolder, LoadRecoloredBitmapRecoloursOnlyTheColourTable)
{
    // A 2 × 1 picture: index 0 is red, index 1 is grey.
    kf::CDib dib(2, 1, {MakeRgb(255, 0, 0), MakeRgb(128, 128, 128)});
    dib.Indices() = {0, 1};
    WriteBitmap("pic", dib);
    kf::CControlAspect look;
    // -120 moves red to blue, while the grey entry keeps its value.
    look.SetSkinAdjust(-120, 0, 0);
    kf::CDib out;
    // With true the colour table is recoloured and the indices are copied unchanged; with false
    // (below) the table comes back as written.
    ASSERT_TRUE(look.LoadRecoloredBitmap(Folder() + u"skin\\", "pic", true, out));
    EXPECT_EQ(out.Palette(),
              (std::vector<kf::ColorRef>{MakeRgb(0, 0, 255), MakeRgb(128, 128, 128)}));
    EXPECT_EQ(out.Indices(), dib.Indices());
    ASSERT_TRUE(look.LoadRecoloredBitmap(Folder() + u"skin\\", "pic", false, out));
    EXPECT_EQ(out.Palette(), dib.Palette());
    std::string error;
    // For a missing file the call returns false and the error text names the file it looked for.
    EXPECT_FALSE(look.LoadRecoloredBitmap(Folder() + u"skin\\", "absent", true, out, &error));
    EXPECT_NE(error.find("absent.bmp"), std::string::npos) << error;
}

TEST_F(LookFolder, ReloadRecoloursPicturesKeepsThePristineAndBuildsTheShape)
{
    // A frame 40 × 40, key colour outside a 1-pixel notch at each corner.
    kf::CDib frame(40, 40, {kf::kSkinKeyColor, MakeRgb(30, 90, 200)});
    for (auto& v : frame.Indices())
        v = 1;
    // Indices run row by row, so 0 and 39 are the two ends of the top row; only there is the key
    // colour.
    frame.Indices()[0] = 0;
    frame.Indices()[39] = 0;
    WriteBitmap("frame", frame);
    kf::CTypingAspect look;
    // With the third value at its lowest, the recoloured frame entry must come out with equal red
    // and blue.
    look.SetSkinAdjust(0, 0, -100);
    // Init fails because only "frame" exists, but the frame is still loaded and its shape is
    // built.
    EXPECT_FALSE(look.Init(Folder())); // most pictures are missing
    EXPECT_FALSE(look.LoadErrors().empty());
    const unsigned generation = look.Generation();

    const kf::CDib* recoloured = look.Bitmap("frame");
    const kf::CDib* pristine = look.PristineBitmap("frame");
    ASSERT_TRUE(recoloured && pristine);
    EXPECT_EQ(pristine->Palette()[1], MakeRgb(30, 90, 200));
    const kf::ColorRef grey = recoloured->Palette()[1];
    EXPECT_EQ(kf::GetRValue(grey), kf::GetBValue(grey));
    // Entry 0 holds kSkinKeyColor, so the loaded picture takes it as its key index.
    EXPECT_EQ(recoloured->KeyIndex(), 0);
    EXPECT_EQ(look.Bitmap("desk"), nullptr);

    ASSERT_TRUE(look.DialogShape().IsBuilt());
    // The frame's corner pixels map to the window's corners: (0,0) and (299,0) fall on key pixels
    // and are cut, while (1,0) stays inside.
    auto shape = look.DialogShape().WindowRegion(300, 200);
    EXPECT_FALSE(shape->Contains(0, 0));
    EXPECT_FALSE(shape->Contains(299, 0));
    EXPECT_TRUE(shape->Contains(1, 0));

    // Reload must raise the generation counter saved before.
    look.Reload();
    EXPECT_GT(look.Generation(), generation);
}

// Init only checks that pictures exist; a present file is read on the first Bitmap call and is
// then kept.
TEST_F(LookFolder, PicturesAreReadWhenFirstAskedFor)
{
    kf::CDib desk(4, 2, {kf::kSkinKeyColor, MakeRgb(10, 20, 30)});
    WriteBitmap("desk", desk);
    kf::CTypingAspect look;
    look.Init(Folder());
    for (const std::string& e : look.LoadErrors())
        EXPECT_NE(e.rfind("desk:", 0), 0u) << e; // there: not an error
    EXPECT_NE(std::find_if(look.LoadErrors().begin(), look.LoadErrors().end(),
                           [](const std::string& e) { return e.rfind("hands:", 0) == 0; }),
              look.LoadErrors().end()); // missing: reported at once

    // The file is read at the first request, not at Init, and then kept.
    desk.Palette()[1] = MakeRgb(200, 100, 50);
    // The file is rewritten after Init, so the new colour can only appear if the file is read at
    // this first request.
    WriteBitmap("desk", desk);
    ASSERT_NE(look.Bitmap("desk"), nullptr);
    EXPECT_EQ(look.Bitmap("desk")->Palette()[1], MakeRgb(200, 100, 50));
    fs::remove(m_dir / "skin" / "desk.bmp");
    // The file is gone, yet the copy read before is still returned.
    EXPECT_NE(look.Bitmap("desk"), nullptr);

    // A file that is there but is no picture: no picture, and its reason among the errors.
    std::ofstream(m_dir / "skin" / "desk.bmp") << "not a bitmap";
    // After Reload the file is read again at the next request; the error count is taken first, so
    // the single error added comes from that lazy read.
    look.Reload();
    const size_t errors = look.LoadErrors().size();
    EXPECT_EQ(look.Bitmap("desk"), nullptr);
    ASSERT_EQ(look.LoadErrors().size(), errors + 1);
    EXPECT_EQ(look.LoadErrors().back().rfind("desk: ", 0), 0u) << look.LoadErrors().back();
}

TEST(TypingAspect, TablesTheDeskAndKeyboardRelyOn)
{
    kf::CTypingAspect look;
    look.Init(u"/opt/kf/");
    // A sound path is the folder, "sound\\" and a file name; index 10 gives an empty string.
    EXPECT_EQ(look.SoundFile(0), u"/opt/kf/sound\\iconhover.wav");
    EXPECT_EQ(look.SoundFile(9), u"/opt/kf/sound\\StrikeErr.wav");
    EXPECT_EQ(look.SoundFile(10), u"");
    EXPECT_EQ(kf::IconRowForCommand(32774), int(kf::DeskIcon::Train));
    EXPECT_EQ(kf::IconRowForCommand(57670), int(kf::DeskIcon::Help));
    EXPECT_EQ(kf::IconRowForCommand(1), -1);
    // Fingers 0 and 1 share key picture 3.
    EXPECT_EQ(kf::KeyPictureForFinger(2), 0);
    EXPECT_EQ(kf::KeyPictureForFinger(4), 2);
    EXPECT_EQ(kf::KeyPictureForFinger(1), 3);
    EXPECT_EQ(kf::KeyPictureForFinger(0), 3);
    // The keyboard and the panels lie inside the desk and do not overlap.
    const auto kb = look.KeyboardRect();
    EXPECT_GE(kb.left, look.KeyboardCardRect().left);
    EXPECT_LE(kb.right, look.KeyboardCardRect().right);
    EXPECT_LE(kb.bottom, kf::kDeskHeight);
    EXPECT_LE(look.TextViewRect().right, look.InfoPanelRect().left);
    EXPECT_LE(look.ToolSlotRect(look.ToolSlotCount() - 1).bottom, kf::kDeskHeight);
    EXPECT_EQ(look.HandFingerSpot(2, 0).radius, 0);
}

TEST(Greyscale, ChannelMeanKeepsTheTopByte)
{
    // The mean of 0x10, 0x20 and 0x30 is 0x20, and the top byte 0xFF passes through; 255/3 gives
    // 85, and (30+60+90)/3 gives 60 for each table entry.
    EXPECT_EQ(kf::GreyByChannelMean(0xFF102030u), 0xFF202020u);
    EXPECT_EQ(kf::GreyByChannelMean(MakeRgb(255, 0, 0)), MakeRgb(85, 85, 85));
    kf::CDib dib(1, 1, {MakeRgb(30, 60, 90)});
    kf::GreyByChannelMean(dib);
    EXPECT_EQ(dib.Palette()[0], MakeRgb(60, 60, 60));
}
