/*
 * Builds the typing options page: a group of typing check boxes on top, then the lesson group
 * beside a column holding the test and review groups. The enables are computed once from the
 * privileges and context, before any widget, and kept in m_enables. They are used to enable
 * controls and groups here, by Check, and by Store. The constructor loads a TypingPageState from
 * the profile into the controls. State reads the controls back, with list choices as indexes and
 * durations as the edit texts; Check passes that state to CheckTypingPage and Store passes it to
 * StoreTypingPage.
 */
#include "users/ui/dlgoptions_typing.h"

#include "content/privileges.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skingroupbox.h"
#include "platform/textformat.h"
#include "skin/ui/skinpixmaps.h"
#include "users/ui/loginhost.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kf {

namespace {

// A control and its label (and unit) follow the control's enabled state.
void Enable(QWidget* control, QWidget* label, bool on)
{
    // The label is null for check boxes, which carry their own text. For timed rows the control is
    // the WithUnit wrapper, so its unit follows as well.
    control->setEnabled(on);
    if (label)
        label->setEnabled(on);
}

} // namespace

// m_enables is initialized first because it is declared first. Privileges() comes from the
// COptionsPage base, which is already built.
CDlgOptions_Typing::CDlgOptions_Typing(LoginHost& host, CUserProfile& profile,
                                       const TypingPageContext& context, QWidget* parent)
    : COptionsPage(host, profile, u"IDS_WT_TYPINGCONFIG", parent),
      m_enables(TypingPageEnabled(Privileges(), context)),
      m_keyTips(Box("keytips", u"IDS_CT_TCFG_ALLOWKEYTIPS")),
      m_errorKey(Box("errorkey", u"IDS_CT_TCFG_ALLOWERRSTROKE")),
      m_advanceKb(Box("advancekb", u"IDS_CT_TCFG_USEADVANCEKB")),
      m_backspace(Box("backspace", u"IDS_CT_TCFG_ALLOWBACKSPACE")),
      m_twoSpace(Box("twospace", u"IDS_CT_TCFG_TWOSPACE")), m_trainTime(NumberEdit("traintime", 3)),
      m_trainSize(List("trainsize", NumberedKeys(u"IDS_LESSONCONTENT_SIZE_", kContentSizeEntries))),
      m_displaySize(
          List("displaysize", NumberedKeys(u"IDS_TRAIN_STDDISPLAYSIZE_", kDisplaySizeEntries))),
      m_practiceType(
          List("practicetype", NumberedKeys(u"IDS_TRAIN_PRACTICETYPE_1", kPracticeTypeEntries))),
      m_testTime(NumberEdit("testtime", 3)),
      m_testType(List("testtype", std::vector<std::u16string>{u"IDS_CT_TCFG_TESTDATATYPE_1",
                                                              u"IDS_CT_TCFG_TESTDATATYPE_2",
                                                              u"IDS_CT_TCFG_TESTDATATYPE_3"})),
      m_allowAbort(Box("allowabort", u"IDS_CT_TCFG_ALLOWABORTTEST")),
      m_reviewTime(NumberEdit("reviewtime", 3)),
      m_reviewSize(
          List("reviewsize", NumberedKeys(u"IDS_LESSONCONTENT_SIZE_", kContentSizeEntries)))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(12);
    // This is a reference to the member, used only to shorten the enable calls at the end.
    const TypingPageEnables& e = m_enables;

    QGridLayout* grid = nullptr;
    CSkinGroupBox* typing = Group(u"IDS_CT_TCFG_TYPINGOPTION", grid);
    grid->addWidget(m_keyTips, 0, 0);
    grid->addWidget(m_advanceKb, 1, 0);
    grid->addWidget(m_errorKey, 2, 0);
    grid->addWidget(m_backspace, 0, 1);
    grid->addWidget(m_twoSpace, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addWidget(typing);

    // Places a label in column 0 and its control in column 1 of the given grid row.
    const auto addRow = [](QGridLayout* g, int row, QLabel* label, QWidget* control) {
        g->addWidget(label, row, 0);
        g->addWidget(control, row, 1);
    };
    CSkinGroupBox* train = Group(u"IDS_CT_TCFG_TRAINOPTION", grid);
    QLabel* trainTimeLabel = Label(u"IDS_CT_TCFG_TRAINDURATION");
    // The edit is wrapped together with a minutes unit. The wrapper, not the bare edit, goes into
    // the grid and receives the enabled state below.
    QWidget* trainTime = WithUnit(m_trainTime, u"IDS_UNITABBR_MIN");
    QLabel* trainSizeLabel = Label(u"IDS_CT_TCFG_TRAINCONTENTSIZE");
    QLabel* displayLabel = Label(u"IDS_CT_TCFG_DISPLAYSIZE");
    QLabel* practiceLabel = Label(u"IDS_CT_TCFG_PRACTICETYPE");
    addRow(grid, 0, trainTimeLabel, trainTime);
    addRow(grid, 1, trainSizeLabel, m_trainSize);
    addRow(grid, 2, displayLabel, m_displaySize);
    addRow(grid, 3, practiceLabel, m_practiceType);
    grid->setColumnStretch(1, 1);
    EndGroup(grid);

    CSkinGroupBox* test = Group(u"IDS_CT_TCFG_TESTOPTION", grid);
    QLabel* testTimeLabel = Label(u"IDS_CT_TCFG_TESTDURATION");
    QWidget* testTime = WithUnit(m_testTime, u"IDS_UNITABBR_MIN");
    QLabel* testTypeLabel = Label(u"IDS_CT_TCFG_TESTDATATYPE");
    addRow(grid, 0, testTimeLabel, testTime);
    addRow(grid, 1, testTypeLabel, m_testType);
    grid->addWidget(m_allowAbort, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    CSkinGroupBox* review = Group(u"IDS_CT_TCFG_REVIEWOPTION", grid);
    QLabel* reviewTimeLabel = Label(u"IDS_CT_TCFG_REVIEWDURATION");
    QWidget* reviewTime = WithUnit(m_reviewTime, u"IDS_UNITABBR_MIN");
    // The review size row reuses the lesson content size label key and the same entry keys as the
    // lesson size list.
    QLabel* reviewSizeLabel = Label(u"IDS_CT_TCFG_TRAINCONTENTSIZE");
    addRow(grid, 0, reviewTimeLabel, reviewTime);
    addRow(grid, 1, reviewSizeLabel, m_reviewSize);
    grid->setColumnStretch(1, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addWidget(train, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(test);
    right->addWidget(review);
    right->addStretch(1);
    lower->addLayout(right, 1);
    column->addLayout(lower);
    column->addStretch(1);

    const TypingPageState s = LoadTypingPage(profile);
    m_keyTips->setChecked(s.keyTips);
    m_errorKey->setChecked(s.errorKey);
    m_advanceKb->setChecked(s.advanceKb);
    m_backspace->setChecked(s.backspace);
    m_twoSpace->setChecked(s.twoSpace);
    m_trainTime->setText(ToQString(s.trainTime));
    m_trainSize->setCurrentIndex(s.trainSize);
    m_displaySize->setCurrentIndex(s.displaySize);
    m_practiceType->setCurrentIndex(s.practiceType);
    m_testTime->setText(ToQString(s.testTime));
    m_testType->setCurrentIndex(s.testType);
    m_allowAbort->setChecked(s.allowAbort);
    m_reviewTime->setText(ToQString(s.reviewTime));
    m_reviewSize->setCurrentIndex(s.reviewSize);
    // A stored value without an entry (the shipped text length of 4096) is named, and kept
    // until the user picks an entry.
    const auto kept = [this](QComboBox* list, int64_t value) {
        // Qt shows a combo box's placeholder only while its current index is -1, so the named
        // value appears only for a list whose loaded index names no entry. Example: a stored 4096
        // reads as the kept-value text with 4096 filled in.
        list->setPlaceholderText(
            ToQString(FormatText(Host().Text(u"IDS_CT_LIST_KEPTVALUE"), {FormatArg(value)})));
    };
    // Each list is named with the raw profile value, not with the index loaded above.
    kept(m_trainSize, profile.TrainGenerateSize());
    kept(m_displaySize, profile.StdDisplaySize());
    kept(m_practiceType, profile.PracticeType());
    kept(m_testType, profile.DataGenerateType());
    kept(m_reviewSize, profile.ReviewGenerateSize());

    // Enabling goes control by control with its label, and the groups are handled afterwards, so a
    // group can be enabled while some of its rows stay disabled.
    Enable(m_keyTips, nullptr, e.keyTips);
    Enable(m_errorKey, nullptr, e.errorKey);
    Enable(m_advanceKb, nullptr, e.advanceKb);
    Enable(m_backspace, nullptr, e.backspace);
    Enable(m_twoSpace, nullptr, e.twoSpace);
    Enable(trainTime, trainTimeLabel, e.trainTime);
    Enable(m_trainSize, trainSizeLabel, e.trainSize);
    Enable(m_displaySize, displayLabel, e.displaySize);
    Enable(m_practiceType, practiceLabel, e.practiceType);
    Enable(testTime, testTimeLabel, e.testTime);
    Enable(m_testType, testTypeLabel, e.testType);
    Enable(m_allowAbort, nullptr, e.allowAbort);
    Enable(reviewTime, reviewTimeLabel, e.reviewTime);
    Enable(m_reviewSize, reviewSizeLabel, e.reviewSize);
    // The typing group is enabled when any of its five boxes is; the other groups use the enables'
    // own group rules.
    typing->setEnabled(e.keyTips || e.errorKey || e.advanceKb || e.backspace || e.twoSpace);
    train->setEnabled(e.TrainGroup());
    test->setEnabled(e.TestGroup());
    review->setEnabled(e.ReviewGroup());
}

TypingPageState CDlgOptions_Typing::State() const
{
    TypingPageState s;
    s.keyTips = m_keyTips->isChecked();
    s.errorKey = m_errorKey->isChecked();
    s.advanceKb = m_advanceKb->isChecked();
    s.backspace = m_backspace->isChecked();
    s.twoSpace = m_twoSpace->isChecked();
    s.trainTime = FromQString(m_trainTime->text());
    // A list still showing its placeholder reports index -1 here.
    s.trainSize = m_trainSize->currentIndex();
    s.displaySize = m_displaySize->currentIndex();
    s.practiceType = m_practiceType->currentIndex();
    s.testTime = FromQString(m_testTime->text());
    s.testType = m_testType->currentIndex();
    s.allowAbort = m_allowAbort->isChecked();
    s.reviewTime = FromQString(m_reviewTime->text());
    s.reviewSize = m_reviewSize->currentIndex();
    return s;
}

std::optional<OptionRefusal> CDlgOptions_Typing::Check()
{
    // Uses the enables fixed at construction, not freshly computed ones.
    return CheckTypingPage(State(), m_enables);
}

void CDlgOptions_Typing::Store()
{
    // Store receives the same construction-time enables, along with the privileges and the
    // profile.
    StoreTypingPage(State(), m_enables, Privileges(), Profile());
}

} // namespace kf
