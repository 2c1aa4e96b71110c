/*
 * Builds the standard view options page in three groups (font, general text layout, colours) and
 * defines CColorSwatch, a small button that paints a colour and opens the colour dialog when
 * clicked. The constructor lays out the groups, loads a ViewPageState from the profile into the
 * controls, and then enables them from ViewPageEnabled. FillFonts builds the font list from the
 * system's families and rebuilds it whenever the double-line box toggles. State reads every
 * control back into a ViewPageState; Check runs CheckViewPage on it, and Store hands it to
 * StoreViewPage. Colours travel as 24-bit values with red in the low byte.
 */
#include "users/ui/dlgoptions_standview.h"

#include "content/privileges.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/skinpixmaps.h"
#include "users/ui/loginhost.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kf {

namespace {

// Red sits in the low byte and blue in the third byte: 0x0000FF gives pure red and 0xFF0000 gives
// pure blue. The top byte is ignored.
QColor FromBgr(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// This is the inverse of FromBgr: QColor(255, 0, 0) becomes 0x0000FF.
uint32_t ToBgr(const QColor& c)
{
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// The font families of the system, each with whether it is fixed-width; asked anew each time,
// so a font installed while the program runs is offered too.
std::vector<FontFamilyInfo> SystemFonts()
{
    std::vector<FontFamilyInfo> list;
    for (const QString& family : QFontDatabase::families()) {
        // Private families are left out, so only the families the font database lists publicly are
        // offered.
        if (!QFontDatabase::isPrivateFamily(family))
            list.push_back({FromQString(family), QFontDatabase::isFixedPitch(family)});
    }
    return list;
}

} // namespace

CColorSwatch::CColorSwatch(const CControlAspect* look, QWidget* parent)
    : QAbstractButton(parent), m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &CColorSwatch::Choose);
}

void CColorSwatch::SetColor(uint32_t bgr)
{
    // Only the low 24 bits are kept, so 0xFF123456 is stored as 0x123456, and Color() never
    // returns a top byte.
    m_color = bgr & 0xFFFFFF;
    update();
}

QSize CColorSwatch::sizeHint() const
{
    return {48, 22};
}

void CColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The rectangle is shrunk by one pixel because a one-pixel pen draws the right and bottom
    // edges one pixel outside it; without this, those edges would be clipped.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // A disabled swatch shows its colour lightened by 30 percent instead of greyed out.
    p.fillRect(r, isEnabled() ? FromBgr(m_color) : FromBgr(m_color).lighter(130));
    QColor border = Qt::black;
    // Without a look, the border stays black. With one, it uses the hot border colour while the
    // swatch has focus.
    if (m_look)
        border = LookQColor(*m_look,
                            hasFocus() ? LookColor::ControlBorderHot : LookColor::ControlBorder);
    p.setPen(border);
    p.drawRect(r);
}

void CColorSwatch::Choose()
{
    // Every custom colour slot is reset to white before each dialog, so picks from earlier dialogs
    // are not offered.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    const QColor chosen = QColorDialog::getColor(FromBgr(m_color), this);
    // Cancelling yields an invalid colour, which leaves the swatch unchanged.
    if (chosen.isValid())
        SetColor(ToBgr(chosen));
}

CDlgOptions_StandView::CDlgOptions_StandView(LoginHost& host, CUserProfile& profile,
                                             const ViewPageContext& context, QWidget* parent)
    : COptionsPage(host, profile, u"IDS_WT_STANDVIEWCONFIG", parent),
      m_font(List("font", QStringList())), m_fontSize(NumberEdit("fontsize", 3)),
      m_lessonFontSize(NumberEdit("lessonfontsize", 3)), m_bold(Box("bold", u"IDS_CT_FONTBOLD")),
      m_charSpace(NumberEdit("charspace", 3)), m_rowSpace(NumberEdit("rowspace", 3)),
      m_spaceString(TextEdit("spacestring", 32)), m_tabString(TextEdit("tabstring", 32)),
      m_bitCaret(Box("bitcaret", u"IDS_CT_USEBITINDICATOR")),
      m_doubleLine(Box("doubleline", u"IDS_CT_DOUBLELINE")),
      m_wordBreak(Box("wordbreak", u"IDS_CT_ALLOWWORDBREAK"))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(12);

    QGridLayout* grid = nullptr;
    // Group returns the group box and sets grid to the layout inside it, so the rows that follow
    // go into that grid.
    CSkinGroupBox* fontGroup = Group(u"IDS_CT_FONT", grid);
    QLabel* fontLabel = Label(u"IDS_CT_FONTNAME");
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(m_font, 0, 1, 1, 3);
    grid->addWidget(Label(u"IDS_CT_GENERALFONTSIZE"), 1, 0);
    grid->addWidget(m_fontSize, 1, 1);
    grid->addWidget(Label(u"IDS_CT_LESSONFONTSIZE"), 1, 2);
    grid->addWidget(m_lessonFontSize, 1, 3);
    grid->addWidget(m_bold, 2, 0, 1, 4);
    // Says why the list is shorter while the separate typing line is on.
    m_fontNote = Label(u"IDS_CT_FONTNARROWNOTE");
    m_fontNote->setWordWrap(true);
    grid->addWidget(m_fontNote, 3, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    m_font->setMinimumWidth(240);

    CSkinGroupBox* general = Group(u"IDS_CT_GENERAL", grid);
    QLabel* spaceLabel = Label(u"IDS_CT_SPACESTRING");
    QLabel* tabLabel = Label(u"IDS_CT_TABSTRING");
    grid->addWidget(Label(u"IDS_CT_CHARSPACE"), 0, 0);
    grid->addWidget(m_charSpace, 0, 1);
    grid->addWidget(Label(u"IDS_CT_ROWSPACE"), 1, 0);
    grid->addWidget(m_rowSpace, 1, 1);
    grid->addWidget(spaceLabel, 2, 0);
    grid->addWidget(m_spaceString, 2, 1);
    grid->addWidget(tabLabel, 3, 0);
    grid->addWidget(m_tabString, 3, 1);
    for (QWidget* edit : {static_cast<QWidget*>(m_spaceString), static_cast<QWidget*>(m_tabString)})
        edit->setFixedWidth(m_charSpace->width() + 30);
    grid->addWidget(m_bitCaret, 4, 0, 1, 3);
    grid->addWidget(m_doubleLine, 5, 0, 1, 3);
    grid->addWidget(m_wordBreak, 6, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    EndGroup(grid);

    CSkinGroupBox* colors = Group(u"IDS_CT_COLOR", grid);
    const char16_t* colorKeys[] = {u"IDS_CT_COLORNORMAL", u"IDS_CT_COLORCORRECT",
                                   u"IDS_CT_COLORERROR", u"IDS_CT_COLORBACK"};
    const char* colorNames[] = {"normalcolor", "correctcolor", "errorcolor", "backcolor"};
    // Index i ties together the swatch, its option name and its label key. The loading and reading
    // loops below use the same index into ViewPageState::colors.
    for (int i = 0; i < 4; ++i) {
        m_colors[size_t(i)] = new CColorSwatch(Look(), this);
        Register(colorNames[i], m_colors[size_t(i)]);
        grid->addWidget(m_colors[size_t(i)], i, 0);
        grid->addWidget(Label(colorKeys[i]), i, 1);
    }
    grid->setColumnStretch(1, 1);
    EndGroup(grid);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(general, 3);
    lower->addWidget(colors, 2);
    column->addWidget(fontGroup);
    column->addLayout(lower);
    column->addStretch(1);

    // Loading comes after all controls exist, because FillFonts uses m_fontNote, which is only
    // assigned above.
    const ViewPageState s = LoadViewPage(profile);
    FillFonts(s.doubleLine, s.fontName);
    m_fontSize->setText(ToQString(s.fontSize));
    m_lessonFontSize->setText(ToQString(s.lessonFontSize));
    m_bold->setChecked(s.bold);
    m_charSpace->setText(ToQString(s.charSpace));
    m_rowSpace->setText(ToQString(s.rowSpace));
    m_spaceString->setText(ToQString(s.spaceString));
    m_tabString->setText(ToQString(s.tabString));
    m_bitCaret->setChecked(s.bitCaret);
    m_doubleLine->setChecked(s.doubleLine);
    m_wordBreak->setChecked(s.wordBreak);
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_colors[i]->SetColor(s.colors[i]);

    // e.all governs the three groups. The font list and its label also need fontList, and the
    // space string, tab string and bit caret controls with their labels also need marks.
    const ViewPageEnables e = ViewPageEnabled(Privileges(), context);
    for (QWidget* w : {static_cast<QWidget*>(fontGroup), static_cast<QWidget*>(general),
                       static_cast<QWidget*>(colors)})
        w->setEnabled(e.all);
    m_font->setEnabled(e.all && e.fontList);
    fontLabel->setEnabled(e.all && e.fontList);
    for (QWidget* w : {static_cast<QWidget*>(m_spaceString), static_cast<QWidget*>(m_tabString),
                       static_cast<QWidget*>(m_bitCaret), static_cast<QWidget*>(spaceLabel),
                       static_cast<QWidget*>(tabLabel)})
        w->setEnabled(e.all && e.marks);

    // Refilling passes the current font name as the one to keep, so toggling the box keeps the
    // selection wherever the new list still offers it.
    connect(m_doubleLine, &QAbstractButton::toggled, this,
            [this](bool on) { FillFonts(on, FromQString(m_font->currentText())); });
}

void CDlgOptions_StandView::FillFonts(bool narrow, const std::u16string& select)
{
    // ReselectFont decides which name is shown, based on the new entries and the requested one.
    const std::vector<std::u16string> entries = FontListEntries(SystemFonts(), narrow);
    const std::u16string shown = ReselectFont(entries, select);
    // Signals are blocked while the list is cleared and refilled, so the intermediate index
    // changes reach no listeners.
    const QSignalBlocker block(m_font);
    m_font->clear();
    for (const std::u16string& name : entries)
        m_font->addItem(ToQString(name));
    // A stored font the system lacks stays as it is, at the end of the list.
    if (m_font->findText(ToQString(shown)) < 0 && !shown.empty())
        m_font->addItem(ToQString(shown));
    // If shown is empty and no entry matches it, findText gives -1 and the list is left with no
    // selection.
    m_font->setCurrentIndex(m_font->findText(ToQString(shown)));
    // The note explaining the shorter list is visible only in narrow mode.
    m_fontNote->setVisible(narrow);
}

ViewPageState CDlgOptions_StandView::State() const
{
    ViewPageState s;
    s.fontName = FromQString(m_font->currentText());
    s.fontSize = FromQString(m_fontSize->text());
    s.lessonFontSize = FromQString(m_lessonFontSize->text());
    s.bold = m_bold->isChecked();
    s.charSpace = FromQString(m_charSpace->text());
    s.rowSpace = FromQString(m_rowSpace->text());
    s.spaceString = FromQString(m_spaceString->text());
    s.tabString = FromQString(m_tabString->text());
    s.bitCaret = m_bitCaret->isChecked();
    s.doubleLine = m_doubleLine->isChecked();
    s.wordBreak = m_wordBreak->isChecked();
    // Swatches map to colors by the same index used when loading.
    for (size_t i = 0; i < m_colors.size(); ++i)
        s.colors[i] = m_colors[i]->Color();
    return s;
}

std::optional<OptionRefusal> CDlgOptions_StandView::Check()
{
    // s is a local copy handed to CheckViewPage. When the check passes, char and row spacing are
    // written back from s into their edits, so any change the check makes to those two fields
    // shows on the page and is what Store later reads.
    ViewPageState s = State();
    auto refusal = CheckViewPage(s, Privileges());
    if (!refusal) {
        m_charSpace->setText(ToQString(s.charSpace));
        m_rowSpace->setText(ToQString(s.rowSpace));
    }
    return refusal;
}

void CDlgOptions_StandView::Store()
{
    StoreViewPage(State(), Privileges(), Profile());
}

} // namespace kf
