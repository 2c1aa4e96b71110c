/*
 * Builds the general options page from three groups: rating, personal data and keyboard, and
 * preference boxes. LoadGeneralPage turns the profile and the stored direct-login id into a
 * GeneralPageState, which Show spreads over the controls; State gathers them back. Check and Store
 * pass that state to the general-page rules with the privileges. The layout list is rebuilt from
 * m_layouts whenever the hand changes, and a speed-unit change rewrites the full-mark value and
 * its label. m_unit holds the unit the full-mark text is written in, and State reports it.
 */
#include "users/ui/dlgoptions_general.h"
#include "users/ui/layoutshownname.h"

#include "platform/textformat.h"
#include "content/privileges.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/skinpixmaps.h"
#include "users/ui/loginhost.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

namespace {

// The language list is built with the system-default text passed in; LanguageListIndex and
// LanguageAtListIndex map between these positions and languages.
QStringList LanguageList(const std::u16string& systemDefault)
{
    QStringList texts;
    for (const std::u16string& text : LanguageListTexts(systemDefault))
        texts << ToQString(text);
    return texts;
}

} // namespace

CDlgOptions_General::CDlgOptions_General(LoginHost& host, CUserProfile& profile,
                                         std::vector<LayoutListItem> layouts, QWidget* parent)
    // The page has a caption of its own: "Options" is the sheet's title.
    : COptionsPage(host, profile, u"IDS_WT_GENERALCONFIG", parent), m_layouts(std::move(layouts)),
      m_fullmarkLabel(Label(QString())), m_fullmark(NumberEdit("fullmark")),
      m_accuracy(NumberEdit("accuracy")), m_factor(NumberEdit("factor")),
      m_fullName(TextEdit("fullname", kMaxFullNameLength + 1)),
      m_hand(List("hand", NumberedKeys(u"IDS_WIZARD_3_WHICHHAND_", kWhichHandEntries))),
      m_layout(List("layout", QStringList())),
      m_speedUnit(List(
          "unit", std::vector<std::u16string>{u"IDS_CT_CFG_SPEEDCPM", u"IDS_CT_CFG_SPEEDWPM"})),
      m_language(List("language", LanguageList(Host().Text(u"IDS_CT_CFG_LANGUAGE_SYSTEM")))),
      m_startupTip(Box("startuptip", u"IDS_CT_CFG_ALWAYSSTARTUPTIP")),
      m_printDirectly(Box("printdirectly", u"IDS_CT_CFG_PRINTDIRECTLY")),
      m_printDialog(Box("printdialog", u"IDS_CT_CFG_SHOWPRINTDIALOG")),
      m_straightLogin(Box("straightlogin", u"IDS_CT_CFG_STRAIGHTLOGON")),
      m_sound(Box("sound", u"IDS_CT_CFG_ALLOWSOUND")),
      m_music(Box("music", u"IDS_CT_CFG_ALLOWBACKGNDMUSIC"))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(12);

    QGridLayout* grid = nullptr;
    CSkinGroupBox* estimate = Group(u"IDS_CT_CFG_ESTIMATE", grid);
    // The label names the speed unit, so it starts empty and SetFullmarkLabel fills it in Show.
    grid->addWidget(m_fullmarkLabel, 0, 0);
    grid->addWidget(m_fullmark, 0, 1);
    grid->addWidget(Label(u"IDS_CT_CFG_APASS"), 1, 0);
    grid->addWidget(m_accuracy, 1, 1);
    grid->addWidget(Label(u"IDS_CT_CFG_ERRORFACTOR"), 2, 0);
    grid->addWidget(m_factor, 2, 1);
    grid->setColumnStretch(2, 1);
    EndGroup(grid);

    CSkinGroupBox* personal = Group(u"IDS_CT_CFG_ASPECTANDKBLAYOUT", grid);
    QLabel* nameLabel = Label(u"IDS_WIZARD_1_FULLNAME");
    QLabel* handLabel = Label(u"IDS_WIZARD_3_COURSETYPE");
    QLabel* layoutLabel = Label(u"IDS_CT_CFG_KBLAYOUT");
    QLabel* unitLabel = Label(u"IDS_CT_CFG_SPEEDUNIT");
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_fullName, 0, 1);
    grid->addWidget(handLabel, 1, 0);
    grid->addWidget(m_hand, 1, 1);
    grid->addWidget(layoutLabel, 2, 0);
    grid->addWidget(m_layout, 2, 1);
    grid->addWidget(unitLabel, 3, 0);
    grid->addWidget(m_speedUnit, 3, 1);
    grid->addWidget(Label(u"IDS_CT_CFG_LANGUAGE"), 4, 0);
    grid->addWidget(m_language, 4, 1);
    grid->setColumnStretch(1, 1);
    EndGroup(grid);

    CSkinGroupBox* options = Group(u"IDS_CT_OPTION", grid);
    int row = 0;
    for (CKFCheckBox* box :
         {m_startupTip, m_straightLogin, m_printDirectly, m_printDialog, m_sound, m_music})
        grid->addWidget(box, row++, 0);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(estimate, 2);
    top->addWidget(personal, 3);
    column->addLayout(top);
    column->addWidget(options);
    column->addStretch(1);

    // The stored layouts are filtered by the profile's hand, and the host's direct-login id feeds
    // the direct-login box.
    const GeneralPageState state = LoadGeneralPage(profile, host.StraightLoginId(),
                                                   OfferedLayouts(m_layouts, profile.WhichHand()));
    Show(state);

    const GeneralPageEnables e = GeneralPageEnabled(Privileges());
    // Each switch covers both the controls and their labels.
    for (QWidget* w : std::initializer_list<QWidget*>{estimate, m_fullmark, m_accuracy, m_factor})
        w->setEnabled(e.estimate);
    m_speedUnit->setEnabled(e.speedUnit);
    unitLabel->setEnabled(e.speedUnit);
    for (QWidget* w : std::initializer_list<QWidget*>{m_hand, m_layout, handLabel, layoutLabel})
        w->setEnabled(e.layoutGroup);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_fullName, nameLabel, m_startupTip, m_printDirectly, m_printDialog, m_straightLogin})
        w->setEnabled(e.personal);
    // The personal group stays enabled while any one of its three parts is editable.
    personal->setEnabled(e.layoutGroup || e.personal || e.speedUnit);
    m_sound->setEnabled(e.sound);
    m_music->setEnabled(e.music);
    // The group switch is applied last; a disabled group disables sound and music even when their
    // own switches are on.
    options->setEnabled(e.optionGroup);

    connect(m_speedUnit, &QComboBox::activated, this, &CDlgOptions_General::UnitChosen);
    connect(m_hand, &QComboBox::activated, this, &CDlgOptions_General::HandChosen);
}

void CDlgOptions_General::SetFullmarkLabel(int unit)
{
    // Unit 1 picks the IDS_UNITABBR_WPM text, and any other value the CPM text.
    m_fullmarkLabel->setText(ToQString(FormatText(
        Host().Text(u"IDS_CT_CFG_SFULLMARK"),
        {FormatArg(Host().Text(unit == 1 ? u"IDS_UNITABBR_WPM" : u"IDS_UNITABBR_CPM"))})));
}

void CDlgOptions_General::FillLayouts(int hand, const std::u16string& select)
{
    // Signals are blocked while the list is cleared and refilled.
    const QSignalBlocker block(m_layout);
    m_layout->clear();
    // Each entry reads in the learner's language and keeps the layout's file name.
    const auto text = [this](std::u16string_view key) { return Text(key); };
    // Each item shows the translated name and keeps the file name as its data, which State
    // returns.
    for (const std::u16string& name : OfferedLayouts(m_layouts, hand))
        m_layout->addItem(LayoutShownName(text, name), ToQString(name));
    // A stored layout the installation lacks stays as it is, at the end of the list.
    if (!select.empty() && m_layout->findData(ToQString(select)) < 0)
        m_layout->addItem(LayoutShownName(text, select), ToQString(select));
    // Selects the stored layout, or the first entry when it is empty or absent, since findData's
    // -1 becomes 0. An empty list ends at -1, which State reads as no layout.
    m_layout->setCurrentIndex(std::max(0, m_layout->findData(ToQString(select))));
    if (m_layout->count() == 0)
        m_layout->setCurrentIndex(-1);
}

void CDlgOptions_General::Show(const GeneralPageState& s)
{
    // m_unit is set first, so State reports the unit the full-mark text is written in.
    m_unit = s.unit;
    SetFullmarkLabel(s.unit);
    m_fullmark->setText(ToQString(s.fullmark));
    m_accuracy->setText(ToQString(s.accuracy));
    m_factor->setText(ToQString(s.factor));
    m_fullName->setText(ToQString(s.fullName));
    m_hand->setCurrentIndex(s.hand);
    // A negative hand fills the layouts as for hand 0.
    FillLayouts(std::max(0, s.hand), s.layout);
    m_speedUnit->setCurrentIndex(s.unit);
    m_startupTip->setChecked(s.startupTip);
    m_printDirectly->setChecked(s.printDirectly);
    m_printDialog->setChecked(s.printDialog);
    m_straightLogin->setChecked(s.straightLogin);
    m_sound->setChecked(s.sound);
    m_music->setChecked(s.music);
    m_language->setCurrentIndex(LanguageListIndex(s.language));
}

GeneralPageState CDlgOptions_General::State() const
{
    GeneralPageState s;
    s.fullmark = FromQString(m_fullmark->text());
    s.unit = m_unit;
    s.accuracy = FromQString(m_accuracy->text());
    s.factor = FromQString(m_factor->text());
    s.fullName = FromQString(m_fullName->text());
    s.hand = m_hand->currentIndex();
    // The layout is the item's data, the file name, not its shown text; with nothing selected it
    // is empty.
    s.layout =
        m_layout->currentIndex() >= 0 ? FromQString(m_layout->currentData().toString()) : std::u16string();
    s.startupTip = m_startupTip->isChecked();
    s.printDirectly = m_printDirectly->isChecked();
    s.printDialog = m_printDialog->isChecked();
    s.straightLogin = m_straightLogin->isChecked();
    s.sound = m_sound->isChecked();
    s.music = m_music->isChecked();
    s.language = LanguageAtListIndex(m_language->currentIndex());
    return s;
}

void CDlgOptions_General::UnitChosen(int unit)
{
    // ChangeSpeedUnit converts the full mark from the current state. Only the full mark, m_unit
    // and the label are updated from the result.
    GeneralPageState s = State();
    ChangeSpeedUnit(s, unit);
    m_unit = s.unit;
    m_fullmark->setText(ToQString(s.fullmark));
    SetFullmarkLabel(s.unit);
}

void CDlgOptions_General::HandChosen(int hand)
{
    // Keeps the current layout: if the new hand does not offer it, FillLayouts appends it at the
    // end.
    FillLayouts(std::max(0, hand), FromQString(m_layout->currentData().toString()));
}

std::optional<OptionRefusal> CDlgOptions_General::Check()
{
    return CheckGeneralPage(State(), Privileges());
}

void CDlgOptions_General::Store()
{
    // StoreGeneralPage may change the direct-login id through login, and the host takes the result
    // back.
    std::u16string login = Host().StraightLoginId();
    StoreGeneralPage(State(), Privileges(), Profile(), login);
    Host().SetStraightLoginId(login);
}

} // namespace kf
