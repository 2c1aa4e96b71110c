/*
 * Drives the skinned Qt widgets with the real pictures of the staged installation: slider
 * positions from mouse, keyboard and SetPos; message-box buttons, results, escape, icon and text
 * limit; the modal observer; the dialog shape cut from the frame's key pixels; property sheets and
 * wizards whose pages can refuse to be left; grid navigation; the button's hover animation;
 * conversion of pictures to Qt images, fonts and 2× pictures; the recolouring preview; and combo
 * sizing. SkinLook loads one look per process and reports each load error as a failure. Texts
 * supplies button captions by key, and the Slider helper collects the positions a slider notifies.
 */
#include "skin/fontmap.h"
#include "kf_testpaths.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/dlgviewmes.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/ownerdrawdialog.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/skinpreviewctrl.h"
#include "skin/ui/tavropropertypage.h"
#include "skin/ui/tavropropertysheet.h"
#include "skin/ui/tavrosimplegrid.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>

using namespace kf;

namespace {

// The application object comes from the widget tests' main().
QApplication& App()
{
    return *qApp;
}

// The look of the staged installation tree, the real skin pictures.
const CTypingAspect& SkinLook()
{
    // Loaded once per process; each load error becomes its own failure naming the picture, and
    // every later call expects the load to have succeeded.
    static CTypingAspect look;
    static bool loaded = [] {
        App();
        const bool ok = look.Init(FromUtf8(std::string(KF_STAGE_DIR) + "/"));
        for (const auto& e : look.LoadErrors())
            ADD_FAILURE() << e;
        return ok;
    }();
    EXPECT_TRUE(loaded);
    return look;
}

// Unknown keys give an empty caption.
std::u16string Texts(std::u16string_view key)
{
    static const std::map<std::u16string, std::u16string> texts = {
        {u"IDS_CT_OK", u"OK"},
        {u"IDS_CT_CANCEL", u"Cancel"},
        {u"IDS_CT_ABORT", u"Abort"},
        {u"IDS_CT_RETRY", u"Retry"},
        {u"IDS_CT_IGNORE", u"Ignore"},
        {u"IDS_CT_YES", u"Yes"},
        {u"IDS_CT_NO", u"No"},
        {u"IDS_WIZARD_NEXT", u"Next"},
        {u"IDS_WIZARD_FINISH", u"Finish"},
        {u"IDS_WIZARD_PREV", u"Back"}};
    auto it = texts.find(std::u16string(key));
    return it == texts.end() ? std::u16string() : it->second;
}

// Polls every 10 ms for up to ms milliseconds (2000 by default), letting qWait run timers and
// events in between. The final call to pred decides the result, so a condition met just as time
// runs out still counts.
template <class Pred> bool WaitFor(Pred pred, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms)
        QTest::qWait(10);
    return pred();
}

struct Slider
{
    // Members start in declaration order, so this one runs first and loads the look before the
    // widget is built; the comma expression yields true.
    bool ready = (SkinLook(), true); // the application exists before the widget
    CKFSliderCtrl widget;
    // Declared after widget, so the spy connects to an already constructed slider.
    QSignalSpy spy{&widget, &CKFSliderCtrl::positionChanged};
    Slider()
    {
        // 361 pixels for the 361 values from -180 to 180. The tests below find x = 8 gives -180, x
        // = 180 gives -1 and x = 353 gives 180.
        widget.resize(361, 24);
        widget.Attach(1201, &SkinLook());
        widget.SetRange(-180, 180);
        widget.SetPos(0);
        widget.show();
    }
    // The positions notified since the last call.
    std::vector<int> Take()
    {
        std::vector<int> out;
        for (const auto& args : spy) {
            EXPECT_EQ(args.at(0).toInt(), 1201);
            out.push_back(args.at(1).toInt());
        }
        spy.clear();
        return out;
    }
};

} // namespace

TEST(SliderCtrl, MousePositionsAndNotifications)
{
    Slider s;
    // The strip of the skin has 16-pixel cells: the values of a 361-pixel hue slider.
    ASSERT_EQ(SkinLook().Bitmap(skinbmp::kSlider)->Width(), 128);
    QTest::mousePress(&s.widget, Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_EQ(s.Take(), std::vector<int>{-180});
    QTest::mouseMove(&s.widget, QPoint(180, 12));
    EXPECT_EQ(s.Take(), std::vector<int>{-1});
    QTest::mouseMove(&s.widget, QPoint(353, 12));
    // The slider is already at 180, so moves past the end clamp to the same value and are not
    // notified again.
    QTest::mouseMove(&s.widget, QPoint(400, 12)); // past the end: no second notification
    QTest::mouseMove(&s.widget, QPoint(600, 12));
    EXPECT_EQ(s.Take(), std::vector<int>{180});
    QTest::mouseRelease(&s.widget, Qt::LeftButton, {}, QPoint(600, 12));
    // After the release the drag is over and moving the mouse does nothing.
    QTest::mouseMove(&s.widget, QPoint(100, 12)); // released: moving changes nothing
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(s.widget.GetPos(), 180);
    // A press where the slider already is says nothing.
    QTest::mouseClick(&s.widget, Qt::LeftButton, {}, QPoint(355, 12));
    EXPECT_TRUE(s.Take().empty());
}

TEST(SliderCtrl, SetPosAndRangeClampWithoutNotifying)
{
    Slider s;
    s.widget.SetPos(500);
    EXPECT_EQ(s.widget.GetPos(), 180);
    s.widget.SetRange(-100, 100);
    EXPECT_EQ(s.widget.GetPos(), 100);
    // Reversed bounds still give a minimum of 20, and the position 100 ends at 20.
    s.widget.SetRange(50, 20);
    EXPECT_EQ(s.widget.Minimum(), 20);
    EXPECT_EQ(s.widget.GetPos(), 20);
    EXPECT_TRUE(s.Take().empty());
}

TEST(SliderCtrl, KeyboardMovesAndNotifiesDisabledDoesNothing)
{
    Slider s;
    s.widget.setFocus();
    QTest::keyClick(&s.widget, Qt::Key_Right);
    QTest::keyClick(&s.widget, Qt::Key_End);
    QTest::keyClick(&s.widget, Qt::Key_End);
    // Right moves 0 to 1 and End moves to 180; the second End changes nothing and sends nothing.
    EXPECT_EQ(s.Take(), (std::vector<int>{1, 180}));
    s.widget.setEnabled(false);
    // A disabled slider ignores a click that would have moved it to -180.
    QTest::mouseClick(&s.widget, Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_TRUE(s.Take().empty());
    EXPECT_EQ(s.widget.GetPos(), 180);
}

// The thumb on the screen is cell 3 of the strip, or cell 7 when disabled, over the
// look's background colour.
TEST(SliderCtrl, PaintsTheThumbFromTheRightCell)
{
    Slider s;
    // A focus ring drawn over the thumb would change the pixels being compared.
    s.widget.setFocusPolicy(Qt::NoFocus); // no focus ring over the thumb
    s.widget.clearFocus();
    s.widget.SetPos(-180); // thumb at x = 0
    const QPixmap strip = SkinPixmap(SkinLook(), skinbmp::kSlider);
    // The strip is centred vertically in the widget.
    const int y = (s.widget.height() - strip.height()) / 2;
    for (bool enabled : {true, false}) {
        s.widget.setEnabled(enabled);
        const QImage shot = s.widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage expected(16, strip.height(), QImage::Format_RGB32);
        expected.fill(LookQColor(SkinLook(), LookColor::DialogBack));
        // Cells are 16 pixels wide, so the enabled thumb starts at x = 48 of the strip and the
        // disabled one at x = 112.
        QPainter(&expected).drawPixmap(0, 0, strip, (enabled ? 3 : 7) * 16, 0, 16, strip.height());
        // Column 15 is a transparent edge of the thumb over the track's left end.
        EXPECT_EQ(shot.copy(0, y, 15, strip.height()), expected.copy(0, 0, 15, strip.height()))
            << (enabled ? "enabled" : "disabled");
    }
}

TEST(MessageBox, ButtonsCaptionsAndResultsByStyle)
{
    SkinLook();
    // For each style: the captions in order and the result each button gives. A new box is made
    // for every button clicked, since a click closes the box.
    struct Case
    {
        unsigned style;
        std::vector<std::pair<QString, int>> buttons;
    } cases[] = {
        {0x00, {{"OK", 1}}},
        {0x01, {{"OK", 1}, {"Cancel", 2}}},
        {0x12, {{"Abort", 3}, {"Retry", 4}, {"Ignore", 5}}},
        {0x23, {{"Yes", 6}, {"No", 7}, {"Cancel", 2}}},
        {0x34, {{"Yes", 6}, {"No", 7}}},
        {0x45, {{"Retry", 4}, {"Cancel", 2}}},
    };
    for (const Case& c : cases) {
        for (size_t clicked = 0; clicked < c.buttons.size(); ++clicked) {
            CDlgViewMes box(&SkinLook(), Texts, u"Some text", c.style);
            box.show();
            ASSERT_EQ(box.ButtonWidgets().size(), c.buttons.size()) << c.style;
            for (size_t i = 0; i < c.buttons.size(); ++i) {
                EXPECT_EQ(box.ButtonWidgets()[i].first->text(), c.buttons[i].first) << c.style;
                EXPECT_EQ(box.ButtonWidgets()[i].second, c.buttons[i].second) << c.style;
            }
            // Centred below the text, 20 pixels apart.
            if (c.buttons.size() > 1) {
                const QRect a = box.ButtonWidgets()[0].first->geometry();
                const QRect b = box.ButtonWidgets()[1].first->geometry();
                // QRect::right() is left() + width() - 1, so this is the gap in whole pixels
                // between the first two buttons.
                EXPECT_EQ(b.left() - a.right() - 1, 20);
            }
            const QRect first = box.ButtonWidgets().front().first->geometry();
            const QRect last = box.ButtonWidgets().back().first->geometry();
            // With equal margins the left edge equals width minus the right edge, so their sum is
            // the box width; 3 pixels allow for rounding.
            EXPECT_NEAR(first.left() + last.right(), box.width(), 3) << "centred";
            QTest::mouseClick(box.ButtonWidgets()[clicked].first, Qt::LeftButton);
            EXPECT_EQ(box.result(), c.buttons[clicked].second) << c.style << " button " << clicked;
        }
    }
}

TEST(MessageBox, EscapeIconAndText)
{
    SkinLook();
    CDlgViewMes yesNo(&SkinLook(), Texts, u"<b>not bold</b>", 0x34);
    yesNo.show();
    // Escape on the Yes/No style gives 7, the No result from the table above.
    QTest::keyClick(&yesNo, Qt::Key_Escape);
    EXPECT_EQ(yesNo.result(), 7);
    auto* text = yesNo.findChild<QLabel*>("text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "<b>not bold</b>");
    // Plain text, so the markup is shown literally and not rendered.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    // Warning is the third quarter of the strip.
    auto* icon = yesNo.findChild<QLabel*>("icon");
    ASSERT_TRUE(icon);
    const QPixmap strip = SkinPixmap(SkinLook(), skinbmp::kMessageIcons);
    // The strip holds four equal cells; the third starts at 2 × width / 4.
    EXPECT_EQ(icon->pixmap().toImage(),
              strip.copy(2 * strip.width() / 4, 0, strip.width() / 4, strip.height()).toImage());

    // Style 0x00 has no icon, and the 3000-character text is cut to 1024.
    CDlgViewMes plain(&SkinLook(), Texts, std::u16string(3000, u'x'), 0x00);
    EXPECT_FALSE(plain.findChild<QLabel*>("icon"));
    EXPECT_EQ(plain.findChild<QLabel*>("text")->text().size(), 1024);
    plain.show();
    QTest::keyClick(plain.ButtonWidgets()[0].first, Qt::Key_Return);
    EXPECT_EQ(plain.result(), 1);
}

TEST(MessageBox, ModalObserverSeesTheBoxOpenAndClose)
{
    SkinLook();
    std::vector<bool> seen;
    CTavroBaseDialog::SetModalObserver([&](bool open) { seen.push_back(open); });
    CDlgViewMes box(&SkinLook(), Texts, u"Quit?", 0x24);
    // The zero-delay timer fires once exec's modal loop is running, so the observer has already
    // counted the box open when the first button, Yes (6), is clicked.
    QTimer::singleShot(0, &box, [&] {
        EXPECT_EQ(CTavroBaseDialog::OpenModalCount(), 1);
        QTest::mouseClick(box.ButtonWidgets()[0].first, Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), 6);
    // The observer stays installed until reset, and its lambda refers to a local vector, so it is
    // cleared before that vector goes away.
    CTavroBaseDialog::SetModalObserver(nullptr);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The window shape of a skinned dialog is cut from the real frame bitmap's key pixels.
TEST(OwnerDrawDialog, WindowShapeFollowsTheFrameBitmap)
{
    // The pristine frame is used, and its top-left pixel is taken as the key colour.
    const CDib* frame = SkinLook().PristineBitmap(skinbmp::kFrame);
    ASSERT_TRUE(frame);
    const CFrameDesc& f = SkinLook().DialogFrame();
    const kf::ColorRef key = frame->PixelAt(0, 0);
    for (QSize size : {QSize(300, 200), QSize(480, 360)}) {
        COwnerDrawDialog dialog(&SkinLook(), Texts);
        dialog.resize(size);
        dialog.show();
        const QRegion& shape = dialog.WindowShape();
        ASSERT_FALSE(shape.isEmpty());
        int cut = 0;
        // Top-left corner pixels map one to one; top-right pixels map from the frame's right edge
        // (frame width − topRightWidth + x) to the window's right edge.
        for (int y = 0; y < f.topHeight; ++y)
            for (int x = 0; x < f.topLeftWidth; ++x) {
                const bool transparent = frame->PixelAt(x, y) == key;
                cut += transparent;
                EXPECT_EQ(shape.contains(QPoint(x, y)), !transparent) << x << "," << y;
                const int rx = frame->Width() - f.topRightWidth + x;
                EXPECT_EQ(shape.contains(QPoint(size.width() - f.topRightWidth + x, y)),
                          frame->PixelAt(rx, y) != key);
            }
        // Bottom-left rows map from the frame's last bottomHeight rows to the window's bottom
        // rows.
        for (int y = 0; y < f.bottomHeight; ++y)
            for (int x = 0; x < f.bottomLeftWidth; ++x)
                EXPECT_EQ(shape.contains(QPoint(x, size.height() - f.bottomHeight + y)),
                          frame->PixelAt(x, frame->Height() - f.bottomHeight + y) != key);
        // More than 10 cut pixels shows the corners really are rounded.
        EXPECT_GT(cut, 10) << "the skin's frame has rounded corners";
        EXPECT_TRUE(shape.contains(QPoint(size.width() / 2, 0)));
        EXPECT_TRUE(shape.contains(QPoint(size.width() / 2, size.height() / 2)));
    }
}

namespace {

// A page that counts activations and OK calls; with no flag it can always be left, otherwise only
// while the flag is true.
class Page : public CTavroPropertyPage
{
public:
    Page(const QString& title, bool* allowLeave = nullptr)
        : CTavroPropertyPage(&SkinLook(), Texts, title), m_allow(allowLeave)
    {}
    bool OnKillActive() override { return !m_allow || *m_allow; }
    void OnSetActive() override { ++activations; }
    void OnOK() override { ++oks; }
    int activations = 0, oks = 0;

private:
    bool* m_allow;
};

} // namespace

TEST(PropertySheet, PagesRefuseToBeLeftAndOkStoresTheShownPages)
{
    SkinLook();
    bool allow = false;
    CTavroPropertySheet sheet(&SkinLook(), Texts, "Options");
    auto* first = new Page("General", &allow);
    auto* second = new Page("Skin");
    auto* third = new Page("Sound");
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.AddPage(third);
    sheet.show();
    // Showing the sheet activates the first page.
    EXPECT_EQ(first->activations, 1);
    // The first page refuses to be left, so the switch fails and page 0 stays active.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.ActiveIndex(), 0);
    allow = true;
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(second->activations, 1);
    QTest::mouseClick(sheet.Button(kIdOk), Qt::LeftButton);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(first->oks, 1);
    EXPECT_EQ(second->oks, 1);
    EXPECT_EQ(third->oks, 0); // never shown, nothing to store
}

// The wizard moves forward only through pages that allow leaving, and finishes from its last page.
TEST(PropertySheet, WizardGoesForwardThroughChecksAndFinishes)
{
    SkinLook();
    bool allow = true;
    CTavroPropertySheet wizard(&SkinLook(), Texts, "New user");
    wizard.SetWizardMode(true);
    auto* one = new Page("Step 1", &allow);
    auto* two = new Page("Step 2");
    wizard.AddPage(one);
    wizard.AddPage(two);
    wizard.show();
    CAniButton* next = wizard.Button(CTavroPropertySheet::kIdWizardNext);
    CAniButton* back = wizard.Button(CTavroPropertySheet::kIdWizardBack);
    ASSERT_TRUE(next && back);
    // Back is disabled on the first page.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(next->text(), "Next");
    allow = false;
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard.ActiveIndex(), 0);
    allow = true;
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard.ActiveIndex(), 1);
    // On the last page Next becomes Finish and Back is enabled.
    EXPECT_EQ(next->text(), "Finish");
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(wizard.ActiveIndex(), 0);
    // From page 0 the first Next moves to page 1 and the second, now Finish, accepts the wizard.
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(one->oks + two->oks, 2);
}

TEST(SimpleGrid, KeyboardWheelAndClickMoveTheCurrentRow)
{
    SkinLook();
    CTavroSimpleGrid grid(&SkinLook());
    grid.Data().SetColumns({{u"Date", 140}, {u"Speed", 60, GridAlign::Right}});
    for (int i = 0; i < 50; ++i)
        grid.Data().AddRow({GridCell::DateTime({2026, 1, 2, 3, i}), GridCell::Integer(i)});
    grid.resize(260, 200);
    grid.show();
    grid.Refresh();
    QSignalSpy spy(&grid, &CTavroSimpleGrid::currentRowChanged);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(grid.Data().CellText(5, 0), u"2026-01-02 03:05");
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.CurrentRow(), 1);
    QTest::keyClick(&grid, Qt::Key_End);
    EXPECT_EQ(grid.CurrentRow(), 49);
    // End scrolls until row 49 is the last visible row.
    EXPECT_EQ(grid.FirstVisibleRow() + grid.VisibleRows() - 1, 49) << "scrolled into view";
    QTest::keyClick(&grid, Qt::Key_PageUp);
    // Page Up moves back by one screen of visible rows.
    EXPECT_EQ(grid.CurrentRow(), 49 - grid.VisibleRows());
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(grid.FirstVisibleRow(), 0);
    // Down, End, Page Up and Home each changed the row, giving four signals.
    EXPECT_EQ(spy.count(), 4);
    // y = 2 × RowHeight + 3 lies inside the third row, row 2.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(20, grid.RowHeight() * 2 + 3));
    EXPECT_EQ(grid.CurrentRow(), 2);
}

TEST(AniButton, HoverPlaysTheFramesForwardAndBack)
{
    SkinLook();
    CAniButton button(&SkinLook(), "Start");
    button.setFocusPolicy(Qt::NoFocus); // a focused button rests on the default frame
    button.show();
    EXPECT_EQ(button.CurrentFrame(), 0);
    QSignalSpy hovered(&button, &CAniButton::hovered);
    // sendEvent delivers the enter event at once; hovered must be emitted exactly once.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(hovered.count(), 1);
    std::vector<int> frames;
    // Records each distinct frame until the last hover frame (kButtonHoverFirst +
    // kButtonHoverCount − 1), so the animation is seen starting from frame 0.
    EXPECT_TRUE(WaitFor([&] {
        if (frames.empty() || frames.back() != button.CurrentFrame())
            frames.push_back(button.CurrentFrame());
        return button.CurrentFrame() == kButtonHoverFirst + kButtonHoverCount - 1;
    }));
    EXPECT_EQ(frames.front(), 0);
    // Leaving plays the frames back down to 0.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_TRUE(WaitFor([&] { return button.CurrentFrame() == 0; }));
    // Disabling shows kButtonDisabled at once, with no waiting.
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentFrame(), kButtonDisabled);
}

TEST(SkinPixmaps, RecolouredTableKeyTransparencyAndDimming)
{
    CDib dib(2, 1, {kSkinKeyColor, MakeRgb(200, 40, 10)});
    dib.SetKeyIndex(0);
    dib.Indices() = {0, 1};
    const QImage image = ToQImage(dib);
    // The colour table is kept and the key entry is made fully transparent.
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), qRgb(200, 40, 10));
    QImage color(1, 1, QImage::Format_RGB32);
    color.setPixel(0, 0, qRgb(30, 60, 90));
    // The channel mean of (30,60,90) is 60, as GreyByChannelMean gives for a colour table.
    EXPECT_EQ(DimmedCopy(color).pixel(0, 0), qRgb(60, 60, 60));
}

// The large pictures kept indexed are not copied: the image reads the look's own rows and
// draws the same colours as the converted pixmap.
TEST(SkinPixmaps, IndexedImagesReadTheLooksRows)
{
    const CTypingAspect& look = SkinLook();
    for (const char* name : {skinbmp::kDesk, skinbmp::kDeskIcons}) {
        SCOPED_TRACE(name);
        const CDib* dib = look.Bitmap(name);
        ASSERT_NE(dib, nullptr);
        const QImage image = SkinIndexedImage(look, name);
        ASSERT_EQ(image.size(), QSize(dib->Width(), dib->Height()));
        EXPECT_EQ(image.format(), QImage::Format_Indexed8);
        // Same address: the image shares the look's index rows rather than copying them, so it is
        // only valid while the look holds the picture.
        EXPECT_EQ(image.constBits(), dib->Indices().data());
        const QImage converted = SkinPixmap(look, name).toImage();
        for (const QPoint at : {QPoint(0, 0), QPoint(dib->Width() / 2, dib->Height() / 3),
                                QPoint(dib->Width() - 1, dib->Height() - 1)}) {
            EXPECT_EQ(image.pixel(at), converted.pixel(at)) << at.x() << "," << at.y();
        }
    }
}

TEST(SkinPixmaps, WindowsFontFacesBecomeInstalledFamilies)
{
    App();
    for (const char16_t* face : {u"Tahoma", u"Courier New", u"Times New Roman"}) {
        // Weight 700 is bold; the family Qt resolves must be one of the candidates listed for the
        // face, compared without regard to case.
        const QFont font = ToQFont({face, 12, 700});
        const QString family = QFontInfo(font).family();
        bool known = false;
        for (const auto& candidate : FontCandidates(face))
            known = known || family.compare(ToQString(candidate), Qt::CaseInsensitive) == 0;
        EXPECT_TRUE(known) << ToUtf8(face) << " became " << family.toStdString();
        EXPECT_TRUE(QFontInfo(font).bold());
    }
}

TEST(SkinPreview, SliderBackAndForthEndsOnTheColoursOfThatPosition)
{
    App();
    CSkinPreviewCtrl direct(&SkinLook());
    direct.RecolorPreview(-90, -20);
    CSkinPreviewCtrl moved(&SkinLook());
    // A sequence of moves ending at -90 must give exactly the picture made by one direct move to
    // -90, so recolouring must not build on earlier results.
    for (int hue : {-30, 90, -180, 180, 12, -90})
        moved.RecolorPreview(hue, -20);
    ASSERT_FALSE(direct.Picture().isNull());
    EXPECT_EQ(moved.Picture(), direct.Picture());
    // and the picture really changed: the desk's blue became green
    CSkinPreviewCtrl plain(&SkinLook());
    EXPECT_NE(plain.Picture(), direct.Picture());
    const QColor bar = direct.Picture().pixelColor(120, 3);
    EXPECT_GT(bar.green(), bar.blue()) << bar.name().toStdString();
}

TEST(ComboBox, ListSizedToItsContentsShowsItsLongestEntryWhole)
{
    App();
    // Both the preferred and the minimum size must show the whole current entry.
    for (const bool atMinimum : {false, true}) {
        CKFCombox box(&SkinLook());
        box.addItems({QStringLiteral("Short"), QStringLiteral("Random characters of the text"),
                      QStringLiteral("From a random place")});
        box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box.setCurrentIndex(1);
        const QSize size = atMinimum ? box.minimumSizeHint() : box.sizeHint();
        box.resize(size);
        const QImage fitted = box.grab().toImage();
        // Far wider, the same text is drawn whole; where the narrow box drew its text the
        // two pictures agree unless the narrow one cut the entry short.
        box.resize(size.width() + 200, size.height());
        const QImage wide = box.grab().toImage();
        const int textEnd = size.width() - 26; // the arrow takes the last 24 pixels
        ASSERT_GT(textEnd, 0);
        EXPECT_EQ(fitted.copy(0, 0, textEnd, size.height()), wide.copy(0, 0, textEnd, size.height()))
            << (atMinimum ? "minimum" : "preferred") << " width " << size.width();
    }
}

// A picture made by scaling a smaller one up shows every aligned 2 × 2 block in one colour.
bool IsDoubled(const QImage& image, const QRect& area)
{
    // Steps over 2 × 2 blocks whose far pixels stay inside the area (bottom and right are
    // inclusive); an odd last row or column is not checked, and an empty area counts as doubled.
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb c = image.pixel(x, y);
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c ||
                image.pixel(x + 1, y + 1) != c)
                return false;
        }
    return true;
}

TEST(SkinPixmaps, ScaledScreensDrawTheTwiceSizedPicturesRecolouredLikeTheOthers)
{
    App();
    const std::u16string stage = FromUtf8(std::string(KF_STAGE_DIR) + "/");
    CTypingAspect ordinary;
    ASSERT_TRUE(ordinary.Init(stage));
    // The 2× pictures are not read at scale 1.
    EXPECT_EQ(ordinary.HiResBitmap(skinbmp::kDeskIcons), nullptr); // never read at scale 1

    CTypingAspect sharp;
    // The scale and the adjustment are set before Init so that it reads and recolours the 2×
    // pictures as well.
    sharp.SetPictureScale(2);
    sharp.SetSkinAdjust(120, 0, 20);
    ASSERT_TRUE(sharp.Init(stage));
    const CDib* logical = sharp.Bitmap(skinbmp::kDeskIcons);
    const CDib* twice = sharp.HiResBitmap(skinbmp::kDeskIcons);
    ASSERT_NE(logical, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->Width(), 2 * logical->Width());
    EXPECT_EQ(twice->Height(), 2 * logical->Height());
    // One recolouring for both: every colour of the sharp table is the recoloured pristine one.
    CDib pristine2x;
    // The 2× file is read from "skin\\2x\\" without recolouring, as the reference for each non-key
    // table entry.
    ASSERT_TRUE(sharp.LoadRecoloredBitmap(stage + u"skin\\2x\\", skinbmp::kDeskIcons, false,
                                          pristine2x));
    for (size_t i = 0; i < twice->Palette().size(); ++i)
        if (int(i) != twice->KeyIndex())
            EXPECT_EQ(twice->Palette()[i], sharp.RecolorColor(pristine2x.Palette()[i]));

    // The pixmap measures in logical pixels and carries detail of its own, not doubled pixels.
    const QPixmap icons = SkinPixmap(sharp, skinbmp::kDeskIcons);
    EXPECT_EQ(icons.devicePixelRatio(), 2.0);
    EXPECT_EQ(LogicalSize(icons), QSize(logical->Width(), logical->Height()));
    // 40 × 40 logical pixels at ratio 2 come out as 80 × 80 device pixels.
    const QImage cell = LogicalCopy(icons, QRect(0, 0, 40, 40)).toImage();
    EXPECT_EQ(cell.size(), QSize(80, 80));
    EXPECT_FALSE(IsDoubled(cell, cell.rect()));

    // A skinned button drawn on a 2× surface: the same layout, finer pixels.
    CAniButton button(&sharp, QStringLiteral("OK"));
    button.resize(96, 30);
    // 192 × 60 device pixels at ratio 2 are the button's 96 × 30 logical size.
    QImage surface(192, 60, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(2.0);
    surface.fill(Qt::transparent);
    button.render(&surface);
    // The first 40 device pixels cover the button's 20 logical pixels at its rounded left end.
    EXPECT_FALSE(IsDoubled(surface, QRect(0, 0, 40, 60))); // the rounded left end
    // Shapes never depend on the ratio: they come from the logical pictures.
    const auto sharpShape = sharp.DialogShape().WindowRegion(300, 200);
    const auto ordinaryShape = ordinary.DialogShape().WindowRegion(300, 200);
    ASSERT_TRUE(sharpShape && ordinaryShape);
    // Both looks give the same region, shown by comparing their Qt forms.
    EXPECT_EQ(ToQRegion(*sharpShape), ToQRegion(*ordinaryShape));
}
