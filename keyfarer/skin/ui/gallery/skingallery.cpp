// kf_skin_gallery INSTALL_DIR OUT_DIR [--hue H] [--saturation S] [--high-contrast] [--show]
//
// Builds every skinned control, sheet and message box on the look of the installation folder
// and writes a PNG of each into OUT_DIR (the toolkit's screenshots). With --show the sheet
// stays open on the screen (to see the shaped window under a real display).

#include "skin/skinpresets.h"
#include "skin/typingaspect.h"
#include "skin/colorconvert.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/dlgviewmes.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/flatlistbox.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/linebutton.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavropropertypage.h"
#include "skin/ui/tavropropertysheet.h"
#include "skin/ui/tavrosimplegrid.h"
#include "skin/ui/urlstatic.h"
#include "platform/utf.h"
#include "platform/qt/scaleoption.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

using namespace kf;

namespace {

// Button and wizard texts by key for every skinned dialog built below. Lookup returns an empty
// string for any key missing here.
const std::map<std::u16string, std::u16string> kTexts = {
    {u"IDS_CT_OK", u"OK"},           {u"IDS_CT_CANCEL", u"Cancel"},
    {u"IDS_CT_YES", u"Yes"},         {u"IDS_CT_NO", u"No"},
    {u"IDS_CT_ABORT", u"Abort"},     {u"IDS_CT_RETRY", u"Retry"},
    {u"IDS_CT_IGNORE", u"Ignore"},   {u"IDS_WIZARD_PREV", u"< Back"},
    {u"IDS_WIZARD_NEXT", u"Next >"}, {u"IDS_WIZARD_FINISH", u"Finish"},
};

std::u16string Lookup(std::u16string_view key)
{
    auto it = kTexts.find(std::u16string(key));
    return it == kTexts.end() ? std::u16string() : it->second;
}

// A label in the look's dialog font and dialog text colour, for the labels on plain pages.
QLabel* Label(const CControlAspect& look, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, LookQColor(look, LookColor::DialogText));
    label->setPalette(pal);
    label->setFont(LookQFont(look, LookFont::Dialog));
    return label;
}

// First sheet page: fields, a combo box, sliders, check boxes, radio buttons, push buttons and
// links, several in default or disabled states, laid out on a three-column grid.
class ControlsPage : public CTavroPropertyPage
{
public:
    ControlsPage(const CControlAspect* look) : CTavroPropertyPage(look, Lookup, "Controls")
    {
        auto* grid = new QGridLayout(this);
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(10);
        // row is advanced with row++ on the last widget of each grid line, so each line's label
        // and controls share one row.
        int row = 0;
        grid->addWidget(Label(*look, "Account name:", this), row, 0);
        auto* edit = new CFlatEdit(look, this);
        edit->setText("Ada Lovelace");
        grid->addWidget(edit, row++, 1, 1, 2);
        grid->addWidget(Label(*look, "Password:", this), row, 0);
        auto* password = new CFlatEdit(look, this);
        password->SetStarMask(true);
        password->setText("secret");
        grid->addWidget(password, row++, 1, 1, 2);
        grid->addWidget(Label(*look, "Keyboard layout:", this), row, 0);
        auto* combo = new CKFCombox(look, this);
        combo->addItems({"US (QWERTY)", "United Kingdom", "German (QWERTZ)", "French (AZERTY)"});
        grid->addWidget(combo, row, 1);
        auto* editable = new CKFCombox(look, this);
        editable->setEditable(true);
        editable->addItems({"ada", "grace"});
        grid->addWidget(editable, row++, 2);
        grid->addWidget(Label(*look, "Hue:", this), row, 0);
        hue = new CKFSliderCtrl(this);
        hue->Attach(1201, look);
        hue->SetRange(-180, 180);
        hue->SetPos(-40);
        grid->addWidget(hue, row, 1);
        auto* hueValue = Label(*look, "-40", this);
        grid->addWidget(hueValue, row++, 2);
        // The value label follows the slider; only the second argument, the position, is shown.
        connect(hue, &CKFSliderCtrl::positionChanged, hueValue,
                [hueValue](int, int pos) { hueValue->setText(QString::number(pos)); });
        grid->addWidget(Label(*look, "Saturation:", this), row, 0);
        auto* sat = new CKFSliderCtrl(this);
        sat->Attach(1202, look);
        sat->SetRange(-100, 100);
        sat->SetPos(30);
        // Disabled to capture the slider's disabled look.
        sat->setEnabled(false);
        grid->addWidget(sat, row, 1);
        grid->addWidget(Label(*look, "30 (disabled)", this), row++, 2);
        auto* check = new CKFCheckBox(look, "Log me in directly next time", this);
        check->setChecked(true);
        grid->addWidget(check, row++, 1, 1, 2);
        auto* check2 = new CKFCheckBox(look, "Show the simple keyboard", this);
        grid->addWidget(check2, row, 1);
        auto* check3 = new CKFCheckBox(look, "Disabled option", this);
        check3->setEnabled(false);
        check3->setChecked(true);
        grid->addWidget(check3, row++, 2);
        auto* r1 = new CKFRadioButton(look, "Easy", this);
        auto* r2 = new CKFRadioButton(look, "Normal", this);
        auto* r3 = new CKFRadioButton(look, "Expert", this);
        r2->setChecked(true);
        auto* radios = new QHBoxLayout;
        radios->addWidget(r1);
        radios->addWidget(r2);
        radios->addWidget(r3);
        radios->addStretch(1);
        grid->addLayout(radios, row++, 1, 1, 2);
        auto* buttons = new QHBoxLayout;
        auto* normal = new CAniButton(look, "Start", this);
        auto* def = new CAniButton(look, "Default", this);
        def->SetDefault(true);
        auto* off = new CAniButton(look, "Disabled", this);
        off->setEnabled(false);
        buttons->addWidget(normal);
        buttons->addWidget(def);
        buttons->addWidget(off);
        buttons->addStretch(1);
        grid->addLayout(buttons, row++, 1, 1, 2);
        auto* links = new QHBoxLayout;
        links->addWidget(new CLineButton(look, "Options...", this));
        links->addWidget(
            new CURLStatic(look, "Visit the website", "https://example.org/keyfarer", this));
        links->addStretch(1);
        grid->addLayout(links, row++, 1, 1, 2);
        // The stretch row below the last control keeps the rows at the top, and column 1 takes the
        // spare width.
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(1, 1);
    }
    CKFSliderCtrl* hue;
};

class ListsPage : public CTavroPropertyPage
{
public:
    // Second page: a list box of lesson names beside a grid of made-up results.
    ListsPage(const CControlAspect* look) : CTavroPropertyPage(look, Lookup, "History")
    {
        auto* layout = new QHBoxLayout(this);
        layout->setSpacing(12);
        auto* list = new CFlatListbox(look, this);
        for (const char* name :
             {"Home row", "Upper row", "Lower row", "Capitals", "Digits", "Punctuation",
              "Sentences", "Numeric keypad", "Review", "Free typing", "Test 1", "Test 2"})
            list->addItem(name);
        list->setCurrentRow(2);
        list->setFixedWidth(170);
        layout->addWidget(list);
        auto* grid = new CTavroSimpleGrid(look, this);
        // Each column gets a name, a width and an optional alignment; the numeric columns are
        // right-aligned.
        grid->Data().SetColumns({{u"Date", 140},
                                 {u"Exercise", 130},
                                 {u"Speed", 70, GridAlign::Right},
                                 {u"Accuracy", 80, GridAlign::Right},
                                 {u"Time", 70, GridAlign::Right}});
        // Forty rows with varied fields. Row 30, for example, gets day 3 at 14:30, the test text
        // (since 30 % 3 is 0), speed 210 and accuracy 97.5.
        for (int i = 0; i < 40; ++i)
            grid->Data().AddRow(
                {GridCell::DateTime({2026, 12, 1 + i % 28, 8 + i % 12, (i * 7) % 60}),
                 GridCell::Text(i % 3 ? u"Lesson: Home row" : u"Test: Aesop"),
                 GridCell::Integer(120 + i * 3), GridCell::Decimal(91.5 + i % 8, 1),
                 GridCell::Text(u"3 min")});
        grid->Refresh();
        grid->SetCurrentRow(3);
        layout->addWidget(grid, 1);
    }
};

void Save(QWidget* w, const QString& path)
{
    // grab renders the widget into a pixmap, which is written as PNG (the format is taken from the
    // file suffix).
    w->grab().save(path);
}

// The desk with its tool icons, labels and a hand picture, as the desk will assemble it.
QImage DeskMock(const CTypingAspect& look)
{
    // Converted to ARGB32 so the painter can draw the icons, text and rings onto the desk picture.
    QImage desk = SkinPixmap(look, skinbmp::kDesk).toImage().convertToFormat(QImage::Format_ARGB32);
    QPainter p(&desk);
    const QPixmap icons = SkinPixmap(look, skinbmp::kDeskIcons);
    const char* labels[] = {"Lesson",  "Test",    "Games", "Statistics", "Review",
                            "Options", "Website", "Help",  "Exit"};
    const DeskIcon rows[] = {DeskIcon::Train,      DeskIcon::Examine, DeskIcon::Game,
                             DeskIcon::Statistics, DeskIcon::Review,  DeskIcon::Config,
                             DeskIcon::HomePage,   DeskIcon::Help,    DeskIcon::Exit};
    p.setFont(LookQFont(look, LookFont::Small));
    for (int slot = 0; slot < look.ToolSlotCount(); ++slot) {
        const SkinRect r = look.ToolIconRect(slot);
        // Slots 1, 2 and 7 show an animation frame, the pressed frame and the disabled frame;
        // every other slot shows its first frame.
        const int frame = slot == 1   ? kIconFrameAnimFirst + 2
                          : slot == 2 ? kIconFramePressed
                          : slot == 7 ? kIconFrameDisabled
                                      : 0;
        // The icon sheet has one row per DeskIcon and one column per frame, each kIconSize square.
        p.drawPixmap(r.left, r.top, icons, frame * kIconSize, int(rows[slot]) * kIconSize,
                     kIconSize, kIconSize);
        const SkinRect l = look.ToolLabelRect(slot);
        // Slot 7 also gets the disabled text colour to match its disabled icon.
        p.setPen(LookQColor(look, slot == 7 ? LookColor::DisabledText : LookColor::DeskText));
        p.drawText(QRect(l.left, l.top, l.Width(), l.Height()), Qt::AlignHCenter | Qt::AlignTop,
                   labels[slot]);
    }
    const SkinRect h = look.HandsRect();
    p.drawPixmap(h.left, h.top, SkinPixmap(look, skinbmp::kHands));
    // A three-pixel ring in the accent colour, three pixels outside the finger spot's radius,
    // marks one finger on the hand picture.
    const FingerSpot spot = look.HandFingerSpot(0, 1);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(LookQColor(look, LookColor::Accent), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPoint(h.left + spot.x, h.top + spot.y), spot.radius + 3, spot.radius + 3);
    // a few keys from the key pictures
    const QPixmap keys = SkinPixmap(look, skinbmp::kKeys);
    const KeyboardGeometry& g = look.Keyboard();
    const char* row[] = {"A", "S", "D", "F", "G", "H", "J", "K", "L", ";"};
    const int fingers[] = {4, 3, 2, 1, 1, 1, 1, 2, 3, 4};
    p.setFont(LookQFont(look, LookFont::KeyLarge));
    for (int i = 0; i < 10; ++i) {
        // Ten keys in a row at y 322, starting 60 pixels in from the keyboard's left, one key
        // width plus the gap apart.
        const QRect key(look.KeyboardRect().left + 60 + i * (g.unitWidth + g.gapX), 322,
                        g.unitWidth, g.keyHeight);
        // Each finger maps to a key picture. Pictures sit two cells apart in the strip, and each
        // is nine-sliced with 8-pixel edges to the key size.
        const int pic = KeyPictureForFinger(fingers[i]);
        DrawNineSlice(p, keys,
                      QRect(pic * 2 * kKeyPictureSize, 0, kKeyPictureSize, kKeyPictureSize), key, 8,
                      8, 8, 8);
        p.setPen(LookQColor(look, LookColor::KeyText));
        p.drawText(key, Qt::AlignCenter, row[i]);
    }
    p.setPen(LookQColor(look, LookColor::ClockText));
    p.setFont(LookQFont(look, LookFont::Clock));
    const SkinRect c = look.ClockRect();
    p.drawText(QRect(c.left, c.top, c.Width(), c.Height()), Qt::AlignCenter, "00:02:31");
    p.setPen(QColor(255, 255, 255));
    p.setFont(LookQFont(look, LookFont::Dialog));
    const SkinRect u = look.UserNameRect();
    p.drawText(QRect(u.left, u.top, u.Width(), u.Height()), Qt::AlignVCenter | Qt::AlignLeft,
               "Ada Lovelace");
    return desk;
}

} // namespace

int main(int argc, char** argv)
{
    // Handed argc and argv before QApplication is built from them.
    TakeScaleOption(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Keyfarer");
    const QStringList args = app.arguments();
    // Both folders are required; the program prints its usage and exits with 2 otherwise.
    if (args.size() < 3) {
        std::fprintf(
            stderr,
            "usage: kf_skin_gallery INSTALL_DIR OUT_DIR [--hue H] [--saturation S] [--scale R] "
            "[--high-contrast] [--show]\n");
        return 2;
    }
    int hue = 0, saturation = 0;
    // An index above 0 skips the program name, and a value must follow the option. A missing or
    // non-numeric value leaves 0, since toInt gives 0.
    if (int i = int(args.indexOf("--hue")); i > 0 && i + 1 < args.size())
        hue = args[i + 1].toInt();
    if (int i = int(args.indexOf("--saturation")); i > 0 && i + 1 < args.size())
        saturation = args[i + 1].toInt();
    const QString out = args[2];
    CTypingAspect look;
    // Hue and saturation go to the first and third arguments; the middle one is left at 0.
    look.SetSkinAdjust(hue, 0, saturation);
    look.SetHighContrast(args.contains("--high-contrast"));
    // Hue, saturation, contrast and picture scale are all set before Init reads the installation
    // folder.
    look.SetPictureScale(PictureScaleForScreens());
    // A failed Init prints each load error to stderr and the program carries on with the
    // screenshots.
    if (!look.Init(FromQString(args[1] + "/")))
        for (const auto& e : look.LoadErrors())
            std::fprintf(stderr, "skin: %s\n", e.c_str());

    CTavroPropertySheet sheet(&look, Lookup, "Options");
    auto* controls = new ControlsPage(&look);
    sheet.AddPage(controls);
    sheet.AddPage(new ListsPage(&look));
    sheet.resize(700, 520);
    // With --show the sheet stays up and the program ends with the event loop's code, writing no
    // files.
    if (args.contains("--show")) {
        sheet.show();
        return app.exec();
    }
    sheet.show();
    // processEvents lets the shown sheet lay out and paint before the grab.
    app.processEvents();
    Save(&sheet, out + "/sheet_controls.png");
    sheet.SetActivePage(1);
    app.processEvents();
    Save(&sheet, out + "/sheet_lists.png");

    // One message box per icon and button style, each saved as message_ plus its name.
    struct Box
    {
        const char* name;
        const char16_t* text;
        unsigned style;
    } boxes[] = {
        {"error",
         u"The keyboard layout \"USInternational\" could not be loaded. Check that the file exists "
         u"in the Data\\KBLayout folder.",
         kMbError},
        {"question", u"Do you really want to quit Keyfarer?", kMbQuestionYesNo},
        {"warning", u"The lesson is not finished yet. Save your result before you leave?", kMbYesNoCancel | kMbIconWarning},
        {"information", u"Your password has been changed.", kMbInformation},
        {"retry", u"The result could not be saved: the user file is locked by another program.",
         kMbAbortRetryIgnore | kMbIconError},
    };
    for (const Box& b : boxes) {
        // show rather than exec returns at once, so each box can be grabbed and is destroyed at
        // the end of its loop pass.
        CDlgViewMes box(&look, Lookup, b.text, b.style);
        box.show();
        app.processEvents();
        Save(&box, out + "/message_" + b.name + ".png");
    }

    CTavroPropertySheet wizard(&look, Lookup, "New user");
    wizard.SetWizardMode(true);
    // The wizard's first page holds a label and an empty edit; the second page has no content.
    auto* page = new CTavroPropertyPage(&look, Lookup, "Step 1: your account");
    auto* pl = new QVBoxLayout(page);
    pl->addWidget(Label(look, "Choose the name you log in with and your full name.", page));
    pl->addWidget(new CFlatEdit(&look, page));
    pl->addStretch(1);
    wizard.AddPage(page);
    wizard.AddPage(new CTavroPropertyPage(&look, Lookup, "Step 2"));
    wizard.resize(520, 340);
    wizard.show();
    app.processEvents();
    Save(&wizard, out + "/wizard.png");

    // Theme previews: the preview picture recoloured by every preset, as the skin page does.
    std::vector<std::u16string> names;
    std::vector<SkinPreset> table;
    // names and table are filled in step, with table[i] holding the hue and saturation of preset
    // names[i].
    LoadSkinPresets(FromQString(args[1] + "/"), names, table);
    const CDib* preview = look.PristineBitmap(skinbmp::kPreview);
    // No picture sheet is made when the preview bitmap is missing or no preset was found.
    if (preview && !names.empty()) {
        // Four columns of cells, each the preview plus a 22-pixel caption band, 10 pixels apart.
        // For example, 9 presets give (9 + 3) / 4 = 3 rows.
        const int cols = 4, w = preview->Width(), h = preview->Height() + 22;
        QImage sheetImage(cols * (w + 10) + 10,
                          int((names.size() + cols - 1) / cols) * (h + 10) + 10,
                          QImage::Format_RGB32);
        sheetImage.fill(QColor(60, 60, 60));
        QPainter p(&sheetImage);
        p.setPen(Qt::white);
        for (size_t i = 0; i < names.size(); ++i) {
            // Each preset recolours the palette of a fresh copy, so the changes never pile up on
            // the pristine preview.
            CDib copy = *preview;
            for (ColorRef& c : copy.Palette())
                c = CColorConvert::Recolor(c, table[i].hue, table[i].saturation, 0);
            // For the cell origin, preset 5 lands in column 1, row 1, at x 20 + w and y 20 + h.
            const int x = 10 + int(i % cols) * (w + 10), y = 10 + int(i / cols) * (h + 10);
            p.drawImage(x, y, ToQImage(copy));
            // The name is centred in the caption band under the picture.
            p.drawText(QRect(x, y + preview->Height(), w, 22), Qt::AlignCenter,
                       ToQString(names[i]));
        }
        sheetImage.save(out + "/themes.png");
    }
    // The desk mock is built from the same look, so it carries the same hue, saturation and
    // contrast as the dialogs.
    const QImage desk = DeskMock(look);
    desk.save(out + "/desk.png");
    // The dimmed copy of the same desk is saved beside it.
    DimmedCopy(desk).save(out + "/desk_dimmed.png");
    return 0;
}
