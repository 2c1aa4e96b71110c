/*
 * Builds the key-delay property page: a KeyDelayPage model scored once in the constructor, then a
 * chart group holding the chart, a note, the exercise's date and paging buttons, and in review
 * mode a group of review options. Paging goes through the model: TurnPage moves it, plays the
 * page-turn sound when a player is set, and refreshes the buttons, the page label and the chart.
 * On leaving the page, OnKillActive has the model check the review choice and keeps the page while
 * that check names an error key. OnOK then stores the model's selection and the chosen view's
 * identifier. ResultDateText formats a result's start time for the footer.
 */
#include "session/ui/dlgkeydelay.h"

#include "skin/ui/skingroupbox.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/skinpixmaps.h"
#include "session/ui/dlgkeydelaychart.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace kf {

QString ResultDateText(const CResultRecord& result)
{
    const LocalDateTime t = result.StartTime();
    const QDate date(t.year, t.month, t.day);
    // An invalid calendar date gives an empty text, and the constructor then leaves the date label
    // empty.
    if (!date.isValid())
        return {};
    const QTime time(t.hour, t.minute);
    const QLocale locale;
    // The locale's long date without the weekday: the date of an exercise reads best as
    // "12 March 2024" (or the locale's order of it), followed by the time of day.
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Drops the weekday token, a comma or period after it, and the spaces that follow, so "dddd,
    // MMMM d, yyyy" becomes "MMMM d, yyyy".
    format.remove(QRegularExpression(QStringLiteral("dddd[,.]?\\s*")));
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Seconds go only where the short format writes them as ":ss", so "HH:mm:ss" becomes "HH:mm".
    timeFormat.remove(QStringLiteral(":ss"));
    return locale.toString(date, format.trimmed()) + QStringLiteral(", ") +
           locale.toString(time, timeFormat);
}

namespace {

// With no look, the label keeps Qt's default colour and font.
QLabel* PageText(const CControlAspect* look, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (look) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, LookQColor(*look, LookColor::DialogText));
        label->setPalette(pal);
        label->setFont(LookQFont(*look, LookFont::Dialog));
    }
    return label;
}

} // namespace

CDlgKeyDelay::CDlgKeyDelay(const CControlAspect* look, TextLookup texts, KeyDelayPageInput input,
                           QWidget* parent)
    : CTavroPropertyPage(look, texts, QString(), parent), m_input(std::move(input))
{
    SetTitle(Text(u"IDS_WT_KEYDELAY"));
    // The model is scored before any control is built, because the note, the date and the paging
    // read its state.
    m_model.Score(m_input.keyDelays, m_input.singlePass, m_input.singleFullmark);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(10);

    m_chartGroup = new CSkinGroupBox(look, QString(), this);
    auto* chartBox = new QVBoxLayout(m_chartGroup);
    chartBox->setSpacing(8);
    m_chart = new CDlgKeyDelayChart(look, m_chartGroup);
    m_chart->SetPage(&m_model);
    m_chart->SetBandLabels(Text(u"IDS_KEYDELAY_S_BAD"), Text(u"IDS_KEYDELAY_S_PASS"),
                           Text(u"IDS_KEYDELAY_S_GOOD"));
    m_chart->SetViewStrings(m_input.tabString, m_input.spaceString);
    chartBox->addWidget(m_chart, 1);
    // Why there is nothing slow to see, when every key beat the pass pace.
    m_note = PageText(look, m_model.NothingDifficult() ? Text(u"IDS_KEYDELAY_NOTHINGSLOW") : QString(),
                      m_chartGroup);
    m_note->setWordWrap(true);
    m_note->setVisible(m_model.NothingDifficult());
    chartBox->addWidget(m_note);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    m_date = PageText(look, QString(), m_chartGroup);
    // The date is shown only when the model has at least one page.
    if (m_model.PageCount() > 0) {
        const QString date = ResultDateText(m_input.result);
        if (!date.isEmpty())
            m_date->setText(Text(u"IDS_CT_KEYDELAY_DATE") + QLatin1Char(' ') + date);
    }
    footer->addWidget(m_date, 1);
    m_prev = new CAniButton(look, Text(u"IDS_CT_PREVPAGE"), m_chartGroup);
    m_pageLabel = PageText(look, QString(), m_chartGroup);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(44);
    m_next = new CAniButton(look, Text(u"IDS_CT_NEXTPAGE"), m_chartGroup);
    footer->addWidget(m_prev);
    footer->addWidget(m_pageLabel);
    footer->addWidget(m_next);
    chartBox->addLayout(footer);
    page->addWidget(m_chartGroup, 1);

    connect(m_prev, &QAbstractButton::clicked, this, [this] { TurnPage(false); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { TurnPage(true); });
    UpdatePaging();

    // In the result sheet the page ends here and every review control stays null; Choice tests for
    // null, and OnKillActive and OnOK return early without reviewMode.
    if (!m_input.reviewMode) {
        m_chart->setMinimumSize(540, 300);
        return;
    }
    m_chart->setMinimumSize(540, 240);

    m_reviewGroup = new CSkinGroupBox(look, Text(u"IDS_CT_REVIEWOPTION"), this);
    auto* grid = new QGridLayout(m_reviewGroup);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    m_difficult = new CKFRadioButton(look, Text(u"IDS_CT_RDO_DIFFCULTKEYS"), m_reviewGroup);
    m_chosen = new CKFRadioButton(look, Text(u"IDS_CT_RDO_CHOOSECHAR"), m_reviewGroup);
    m_weakPairs = new CKFRadioButton(look, Text(u"IDS_CT_RDO_WEAKPAIRS"), m_reviewGroup);
    m_edit = new CFlatEdit(look, m_reviewGroup);
    m_edit->setMaxLength(int(KeyDelayPage::kMaxReviewCharacters));
    m_views = new CKFCombox(look, m_reviewGroup);
    int selected = 0;
    for (size_t i = 0; i < m_input.views.size(); ++i) {
        m_views->addItem(m_input.views[i].name, m_input.views[i].id);
        // An id that matches no entry leaves the first entry, the view host's default, selected.
        if (m_input.views[i].id == m_input.reviewViewId && selected == 0)
            selected = int(i);
    }
    // An empty list gets no current item, so OnOK falls back to the input's reviewViewId.
    m_views->setCurrentIndex(m_views->count() > 0 ? selected : -1);

    grid->addWidget(m_difficult, 0, 0, 1, 2);
    grid->addWidget(m_chosen, 1, 0);
    grid->addWidget(m_edit, 1, 1);
    grid->addWidget(m_weakPairs, 2, 0, 1, 2);
    grid->addWidget(PageText(look, Text(u"IDS_CT_TCFG_REVIEWVIEWMODE"), m_reviewGroup), 3, 0);
    grid->addWidget(m_views, 3, 1);
    grid->setColumnStretch(1, 1);
    page->addWidget(m_reviewGroup);

    // When the model offers no difficult-keys choice, that option is disabled and chosen
    // characters starts checked instead.
    if (m_model.DifficultChoicePossible()) {
        m_difficult->setChecked(true);
    } else {
        m_difficult->setEnabled(false);
        m_chosen->setChecked(true);
    }
    connect(m_difficult, &QAbstractButton::toggled, this, [this] { UpdateChoice(); });
    m_weakPairs->setEnabled(m_input.weakPairsPossible);
    connect(m_chosen, &QAbstractButton::toggled, this, [this] { UpdateChoice(); });
    // Sets the edit for the initial choice, because the toggled signals were connected only after
    // the checks were made.
    UpdateChoice();
}

void CDlgKeyDelay::TurnPage(bool forward)
{
    // At the first or last page the model refuses the move, and nothing is played or redrawn.
    const bool moved = forward ? m_model.NextPage() : m_model.PreviousPage();
    if (!moved)
        return;
    if (m_play)
        m_play(kPageTurnSound);
    UpdatePaging();
    m_chart->update();
}

void CDlgKeyDelay::UpdatePaging()
{
    m_prev->setEnabled(m_model.CanGoBack());
    m_next->setEnabled(m_model.CanGoForward());
    const size_t pages = m_model.PageCount();
    // One page or none shows no counter; otherwise pages count from one, so the third of five
    // reads "3 / 5".
    m_pageLabel->setText(pages > 1
                             ? QStringLiteral("%1 / %2").arg(m_model.CurrentPage() + 1).arg(pages)
                             : QString());
}

void CDlgKeyDelay::UpdateChoice()
{
    m_edit->setEnabled(m_chosen->isChecked());
}

ReviewChoice CDlgKeyDelay::Choice() const
{
    // Weak pairs takes precedence; without review controls the answer is DifficultKeys.
    if (m_weakPairs && m_weakPairs->isChecked())
        return ReviewChoice::WeakPairs;
    return m_chosen && m_chosen->isChecked() ? ReviewChoice::ChosenCharacters
                                             : ReviewChoice::DifficultKeys;
}

bool CDlgKeyDelay::OnKillActive()
{
    if (!m_input.reviewMode)
        return true;
    // An empty error key means the choice is acceptable and the page may be left.
    const ReviewSelection sel = m_model.ReviewCharacters(Choice(), FromQString(m_edit->text()));
    if (sel.errorKey.empty())
        return true;
    if (m_show)
        m_show(sel.errorKey, kStopIcon);
    // Focus moves to the edit only when the failing choice uses the chosen characters.
    if (sel.useChosenCharacters)
        m_edit->setFocus();
    return false;
}

void CDlgKeyDelay::OnOK()
{
    if (!m_input.reviewMode)
        return;
    m_selection = m_model.ReviewCharacters(Choice(), FromQString(m_edit->text()));
    // Without a current entry, the preselected identifier from the input is kept.
    m_chosenViewId =
        m_views->currentIndex() >= 0 ? m_views->currentData().toInt() : m_input.reviewViewId;
}

} // namespace kf
