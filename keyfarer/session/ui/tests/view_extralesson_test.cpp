// The slide view as the user sees it: the shipped slide frames drawn offscreen (the words of
// every text part where the layout puts them, the pictures' pixels, the caption), the paging
// at both ends, and the drawing rules of the parts (a missing picture, the transparent colour,
// borders, opaque text boxes, alignment).

#include "session/ui/view_extralesson.h"
#include "kf_testpaths.h"

#include "content/keyboardlayout.h"
#include "content/keyreferencemodel.h"
#include "content/layoutkeyreferences.h"
#include "content/localtutorialdata.h"
#include "platform/utf.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "testsupport/tempdir.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kf {
namespace {

namespace fs = std::filesystem;

const fs::path kStage = fs::path(KF_STAGE_DIR);

// The size the desk gives the view.
constexpr int kViewWidth = 692;
constexpr int kViewHeight = 248;

int Distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

int CountNear(const QImage& img, const QRect& rect, const QColor& c, int tolerance)
{
    int n = 0;
    const QRect r = rect.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Distance(img.pixelColor(x, y), c) <= tolerance)
                ++n;
    return n;
}

QString Simplified(const QString& s)
{
    return s.simplified();
}

std::string U8(const QString& s)
{
    return s.toStdString();
}

class ShippedSlides : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(look.Init((kStage.u16string() + u"/")));
        UseLayout("US");
        view.resize(kViewWidth, kViewHeight);
        view.SetCaptionFormat(u"Slide %d of %d");
    }

    void UseLayout(const std::string& name)
    {
        std::ifstream f(kStage / "Data" / "KBLayout" / (name + ".kbl"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), {});
        ASSERT_TRUE(layout.LoadLayoutImage(
            ByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), true));
    }

    // Loads a shipped slide show with its pictures and shows it with the layout's keys.
    void Load(std::u16string_view file)
    {
        LocalTutorialData data(kStage.u16string() + u"/Data");
        ASSERT_TRUE(data.ReadTutorialText(file, nullptr));
        slides.SetSlideData(data.Result());
        ASSERT_TRUE(slides.ParseSlides(&data));
        ASSERT_GT(slides.FrameCount(), 1);
        view.SetSlides(slides, [this](std::u16string_view text) {
            return ExpandKeyReferences(text, 0, keys);
        });
    }

    QImage Picture() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Everything the current frame draws is where its layout says, within the view.
    void CheckFrame(int frame)
    {
        const std::string where = "frame " + std::to_string(frame);
        const QImage img = Picture();
        const SlideFrameLayout& l = view.Layout();
        const SlideFrame* f = slides.Frame(frame);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(int(l.parts.size()), f->partCount) << where;
        for (int j = 0; j < f->partCount; ++j) {
            const SlidePart& part = *slides.Part(frame, j);
            const SlidePartLayout& drawn = l.parts[size_t(j)];
            ASSERT_EQ(drawn.type, part.type) << where;
            if (part.type == SlidePart::kText) {
                // The words of the text, key references shown as keys, all in the lines.
                QStringList words;
                for (const SlideTextLine& line : drawn.lines) {
                    if (line.text.isEmpty())
                        continue;
                    words << line.text;
                    // The line lies inside its box and its letters are drawn in the text
                    // colour.
                    EXPECT_TRUE(QRectF(drawn.textRect).contains(line.box))
                        << where << ": \"" << U8(line.text) << "\" overflows its box";
                    EXPECT_TRUE(QRectF(0, 0, kViewWidth, kViewHeight - 24).contains(line.box))
                        << where << ": \"" << U8(line.text) << "\" runs off the view";
                    EXPECT_GT(CountNear(img, line.box.toAlignedRect(), drawn.color, 90),
                              line.text.size())
                        << where << ": \"" << U8(line.text) << "\" not drawn";
                }
                const QString expected =
                    QString::fromStdU16String(ExpandKeyReferences(part.text, 0, keys));
                EXPECT_EQ(Simplified(words.join(u' ')), Simplified(expected)) << where;
                EXPECT_FALSE(words.join(u' ').contains(u'#')) << where;
            } else if (part.type == SlidePart::kPicture) {
                ASSERT_TRUE(part.picture) << where;
                ASSERT_FALSE(drawn.defaultPicture) << where;
                const BmpImage& bmp = *part.picture;
                // A picture at its own size at the part's corner, pixel for pixel.
                for (const QPoint& at : {QPoint(bmp.Width() / 2, bmp.Height() / 2),
                                         QPoint(bmp.Width() / 3, bmp.Height() * 2 / 3),
                                         QPoint(bmp.Width() - 20, 20)}) {
                    const QPoint shown = drawn.at + at;
                    ASSERT_TRUE(img.rect().contains(shown)) << where;
                    EXPECT_EQ(img.pixel(shown) & 0xFFFFFF, bmp.Pixel(at.x(), at.y()) & 0xFFFFFF)
                        << where << " at " << at.x() << "," << at.y();
                }
                EXPECT_TRUE(QRect(0, 0, kViewWidth, kViewHeight - 24)
                                .contains(QRect(drawn.at, QSize(bmp.Width(), bmp.Height()))))
                    << where << ": the picture runs into the caption or off the view";
            } else if (part.type == SlidePart::kRectangle) {
                const QRect inside = drawn.rect.adjusted(1, 1, -1, -1);
                if (inside.width() > 2 && inside.height() > 2) {
                    EXPECT_EQ(img.pixelColor(inside.topLeft() + QPoint(1, 1)), drawn.back) << where;
                }
            }
        }
        // The caption: "Slide n of m", in the band below the parts.
        EXPECT_EQ(l.caption, QString("Slide %1 of %2").arg(frame + 1).arg(slides.FrameCount()));
        const QColor dim = LookQColor(look, LookColor::DeskTextDim);
        EXPECT_GT(CountNear(img, l.captionRect, dim, 90), 20) << where << ": no caption";
    }

    CTypingAspect look;
    CKeyboardLayout layout;
    LayoutKeyReferences keys{layout};
    CData_ExtraLesson slides;
    CView_ExtraLesson view{&look};
};

TEST_F(ShippedSlides, EveryFrameOfTheShippedSlideShowsDrawsItsParts)
{
    const std::pair<const char16_t*, const char*> shows[] = {
        {u"English\\TouchTyping\\welcome.sld", "US"},
        {u"English\\TouchTyping\\homekeys.sld", "US"},
        {u"Deutsch\\Tastschreiben\\willkommen.sld", "German"},
    };
    for (const auto& [file, layoutName] : shows) {
        SCOPED_TRACE(U8(QString::fromStdU16String(file)));
        UseLayout(layoutName);
        Load(file);
        for (int f = 0; f < slides.FrameCount(); ++f) {
            ASSERT_EQ(view.CurrentFrame(), f);
            CheckFrame(f);
            EXPECT_EQ(view.NextFrame(), f + 1 < slides.FrameCount());
        }
    }
}

TEST_F(ShippedSlides, KeyReferencesShowTheKeysOfTheLayout)
{
    Load(u"English\\TouchTyping\\homekeys.sld");
    QString all;
    for (const SlidePartLayout& part : view.Layout().parts)
        for (const SlideTextLine& line : part.lines)
            all += line.text + u' ';
    // The title "Find #33 and #36" on the US keyboard.
    EXPECT_TRUE(all.contains("Find F and J")) << U8(all);
}

TEST_F(ShippedSlides, PagingStopsAtBothEnds)
{
    Load(u"English\\TouchTyping\\welcome.sld");
    const int n = view.FrameCount();
    EXPECT_FALSE(view.PreviousFrame());
    EXPECT_EQ(view.CurrentFrame(), 0);
    while (view.NextFrame()) {
    }
    EXPECT_EQ(view.CurrentFrame(), n - 1);
    EXPECT_TRUE(view.AtLastFrame());
    EXPECT_FALSE(view.NextFrame());
    EXPECT_EQ(view.CurrentFrame(), n - 1);
    EXPECT_EQ(view.Layout().caption, QString("Slide %1 of %1").arg(n));
    EXPECT_TRUE(view.PreviousFrame());
    EXPECT_EQ(view.CurrentFrame(), n - 2);
    view.ShowFirst();
    EXPECT_EQ(view.CurrentFrame(), 0);
    EXPECT_EQ(view.Layout().caption, QString("Slide 1 of %1").arg(n));
}

// A slide file of our own, with its bitmap, read through the tutorial folder.
class SlideParts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(look.Init((kStage.u16string() + u"/")));
        view.resize(400, 240);
        // A 20 x 10 picture: magenta key colour in the top-left pixel and the left half,
        // green on the right half.
        QImage bmp(20, 10, QImage::Format_RGB32);
        bmp.fill(QColor(255, 0, 255));
        for (int y = 0; y < 10; ++y)
            for (int x = 10; x < 20; ++x)
                bmp.setPixelColor(x, y, QColor(0, 160, 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bmp.save(&buffer, "BMP"));
        dir.Write("Tutorial/t/pic.bmp", std::string_view(bytes.constData(), size_t(bytes.size())));
    }

    void Show(const std::u16string& parts, int partCount, uint32_t back = 0xFFFFFF)
    {
        const std::u16string file = u"[Header]\r\nTAG=KY_SLIDE\r\nFrameCount=1\r\n[Frame_0]\r\n"
                                    u"PartCount=" +
                                    FromUtf8(std::to_string(partCount)) +
                                    u"\r\nFillBackgnd=1\r\nBackColor=" +
                                    FromUtf8(std::to_string(back)) + u"\r\n" + parts;
        dir.Write("Tutorial/t/s.sld", test::Utf16Bytes(file, true));
        LocalTutorialData data(dir.Folder());
        ASSERT_TRUE(data.ReadTutorialText(u"t\\s.sld", nullptr));
        slides.SetSlideData(data.Result());
        ASSERT_TRUE(slides.ParseSlides(&data));
        view.SetSlides(slides);
        img = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    test::TempDir dir;
    CTypingAspect look;
    CData_ExtraLesson slides;
    CView_ExtraLesson view{&look};
    QImage img;
};

TEST_F(SlideParts, PicturesAtTheirOwnSizeWithTheKeyColourTransparentForViewType1)
{
    // The frame background is blue (0x00BBGGRR); pictures are 20 x 10 whatever the part says.
    Show(u"[Part_0_0]\r\nType=1\r\nleft=10\r\ntop=10\r\nwidth=200\r\nheight=100\r\n"
         u"ImageFile=t\\pic.bmp\r\n"
         u"[Part_0_1]\r\nType=1\r\nleft=10\r\ntop=40\r\nViewType=1\r\nImageFile=t\\pic.bmp\r\n",
         2, 0xFF0000);
    const QColor blue(0, 0, 255), magenta(255, 0, 255), green(0, 160, 0);
    EXPECT_EQ(img.pixelColor(12, 12), magenta);
    EXPECT_EQ(img.pixelColor(25, 12), green);
    EXPECT_EQ(img.pixelColor(35, 12), blue); // the picture keeps its own width
    EXPECT_EQ(img.pixelColor(12, 25), blue); // and its own height
    EXPECT_EQ(img.pixelColor(12, 42), blue); // the key colour lets the frame show
    EXPECT_EQ(img.pixelColor(25, 42), green);
}

TEST_F(SlideParts, AMissingPictureShowsTheSkinsStandIn)
{
    Show(u"[Part_0_0]\r\nType=1\r\nleft=0\r\ntop=0\r\nwidth=200\r\nheight=120\r\n"
         u"ImageFile=t\\gone.bmp\r\n",
         1);
    const SlidePartLayout& part = view.Layout().parts.at(0);
    ASSERT_TRUE(part.defaultPicture);
    const QImage standIn = SkinPixmap(look, skinbmp::kSlidePicture).toImage();
    ASSERT_FALSE(standIn.isNull()) << "the skin lacks its stand-in picture";
    // Centred in the place of the part.
    EXPECT_EQ(part.at, QPoint((200 - standIn.width()) / 2, (120 - standIn.height()) / 2));
    const QPoint mid(standIn.width() / 2, standIn.height() - 16);
    EXPECT_EQ(img.pixelColor(part.at + mid), standIn.pixelColor(mid));
}

TEST_F(SlideParts, RectanglesAndOpaqueTextBoxes)
{
    // Colours in the file are hexadecimal 0x00BBGGRR: ff0000 is blue, 0000ff red.
    Show(u"[Part_0_0]\r\nType=2\r\nleft=10\r\ntop=10\r\nwidth=50\r\nheight=30\r\nBorder=1\r\n"
         u"Color_Border=0000ff\r\nColor_Back=ff0000\r\n"
         u"[Part_0_1]\r\nType=2\r\nleft=80\r\ntop=10\r\nwidth=50\r\nheight=30\r\n"
         u"Color_Border=0000ff\r\nColor_Back=00ff00\r\n"
         u"[Part_0_2]\r\nType=0\r\nleft=150\r\ntop=10\r\nwidth=200\r\nheight=60\r\n"
         u"BackColor=c0c0c0\r\nColor=000000\r\nText=Opaque\r\n"
         u"[Part_0_3]\r\nType=0\r\nleft=150\r\ntop=100\r\nwidth=200\r\nheight=60\r\n"
         u"Opacity=0\r\nBackColor=0000ff\r\nColor=000000\r\nText=See-through\r\n",
         4);
    const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0), grey(0xC0, 0xC0, 0xC0);
    const QColor white(255, 255, 255);
    EXPECT_EQ(img.pixelColor(10, 20), red);  // the one-pixel border
    EXPECT_EQ(img.pixelColor(11, 20), blue); // the inside
    EXPECT_EQ(img.pixelColor(59, 39), red);
    EXPECT_EQ(img.pixelColor(60, 40), white); // right and bottom edges are outside
    EXPECT_EQ(img.pixelColor(80, 10), green); // no border: all of it filled
    EXPECT_EQ(img.pixelColor(345, 65), grey); // the opaque box's corner
    EXPECT_EQ(img.pixelColor(345, 155), white);
    EXPECT_EQ(CountNear(img, QRect(150, 100, 200, 60), red, 30), 0);
}

TEST_F(SlideParts, TextFollowsItsFormatMarginsAndBreaks)
{
    // Centred on one line in the middle of the box (centre, vertical centre, single line);
    // a wrapped text with margins; line breaks and tabs written as \n and \t.
    Show(u"[Part_0_0]\r\nType=0\r\nleft=0\r\ntop=0\r\nwidth=400\r\nheight=100\r\n"
         u"DrawFormat=37\r\nText=Middle\\nof the box\r\n"
         u"[Part_0_1]\r\nType=0\r\nleft=0\r\ntop=100\r\nwidth=120\r\nheight=140\r\n"
         u"MarginLeft=10\r\nMarginTop=6\r\nFont_Size=100\r\n"
         u"Text=one two three four five six seven\\n\\tindented\r\n",
         2);
    const SlidePartLayout& centred = view.Layout().parts.at(0);
    ASSERT_EQ(centred.lines.size(), 1u);
    EXPECT_EQ(centred.lines[0].text, "Middle of the box");
    const QRectF& box = centred.lines[0].box;
    EXPECT_NEAR(box.center().x(), 200, 1.5);
    EXPECT_NEAR(box.center().y(), 50, 1.5);

    const SlidePartLayout& wrapped = view.Layout().parts.at(1);
    EXPECT_EQ(wrapped.textRect, QRect(10, 106, 100, 128));
    ASSERT_GE(wrapped.lines.size(), 3u);
    QStringList words;
    for (const SlideTextLine& line : wrapped.lines) {
        EXPECT_LE(line.box.right(), 110.5) << U8(line.text);
        EXPECT_GE(line.box.left(), 10) << U8(line.text);
        words << line.text;
    }
    EXPECT_EQ(wrapped.lines.back().text, "    indented");
    EXPECT_EQ(words.join(' ').simplified(), "one two three four five six seven indented");
    EXPECT_EQ(wrapped.font.pixelSize(), CView_ExtraLesson::FontPixelSize(100));
    EXPECT_EQ(CView_ExtraLesson::FontPixelSize(90), 12); // 9 points at 96 pixels per inch
}

} // namespace
} // namespace kf
