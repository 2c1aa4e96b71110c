/*
 * Builds the first result-sheet page from a ResultPageInput: the constructor grades the exercise
 * and works out the recommendation first, because the left and right groups it then builds read
 * those figures, grade and advice. The left group shows typing figures with a speed gauge, or a
 * game's figures, and both end with the save box; the right group holds the comment, the judged
 * figures, the worst confusion, the end reason and three radio choices. Callers read the choice
 * and save request afterwards, and the result sound plays once, on the first show.
 */
#include "session/ui/dlgresult.h"

#include "content/privileges.h"
#include "platform/textformat.h"
#include "platform/codes.h"
#include "session/ui/resultgamefigures.h"
#include "session/ui/resultsheetgauge.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/skinpixmaps.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kf {

ResultPageInput ResultPageInput::From(const CResultRecord& result, int mode,
                                      const CUserProfile& options, const CPrivileges& privileges)
{
    // Only the result, mode, options and privileges are filled in; lessonLevel, nextLessonExists,
    // leaving, game, gameFigures and worstConfusion keep their defaults for the caller to set.
    ResultPageInput in;
    in.result = result;
    in.mode = mode;
    in.singlePass = options.SinglePass();
    in.singleFullmark = options.SingleFullmark();
    in.passAccuracy = options.PassAccuracy();
    in.errorFactor = options.ErrorFactor();
    in.wordsPerMinute = options.SpeedUnitWpm() != 0;
    in.chooseLesson = privileges.ChooseLesson();
    in.alwaysSaveTests = privileges.AlwaysSaveTests();
    return in;
}

namespace {

// Without a look the label keeps Qt's default palette and font.
QLabel* MakeLabel(const CControlAspect* look, const QString& text, QWidget* parent,
                  LookFont font = LookFont::Dialog, LookColor color = LookColor::DialogText)
{
    auto* label = new QLabel(text, parent);
    if (look) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, LookQColor(*look, color));
        label->setPalette(pal);
        label->setFont(LookQFont(*look, font));
    }
    return label;
}

// A character as the worst confusion names it: the blank and Enter by their key names.
std::u16string ConfusionKeyName(const TextLookup& texts, char16_t ch)
{
    if (ch == u' ')
        return LookupText(texts, u"IDS_INSIGHT_SPACE");
    if (ch == u'\r')
        return LookupText(texts, u"IDS_KEYNAME_ENTER");
    // Any other character, a line feed among them, is shown as itself.
    return std::u16string(1, ch);
}

} // namespace

CDlgResult::CDlgResult(const CControlAspect* look, TextLookup texts, const ResultPageInput& input,
                       QWidget* parent)
    : CTavroPropertyPage(look, texts, QString(), parent), m_input(input), m_texts(texts)
{
    SetTitle(Text(u"IDS_WT_RESULT"));

    const CResultRecord& r = m_input.result;
    // The same grading input gives both the shown figures and the grade, so the two agree.
    ResultInput grading;
    grading.totalHits = r.CharsTyped();
    grading.correctHits = r.CharsCorrect();
    grading.elapsedMs = r.TypingTime();
    grading.kind = r.ExerciseKind();
    grading.lessonLevel = m_input.lessonLevel;
    grading.pass = static_cast<int32_t>(m_input.singlePass);
    grading.fullmark = static_cast<int32_t>(m_input.singleFullmark);
    grading.passAccuracy = static_cast<int32_t>(m_input.passAccuracy);
    grading.errorFactor = static_cast<int32_t>(m_input.errorFactor);
    grading.wordsPerMinute = m_input.wordsPerMinute;
    m_figures = ComputeResultFigures(grading);
    m_grade = EvaluateResult(grading);

    RecommendationInput advice;
    advice.chooseLessonPrivilege = m_input.chooseLesson;
    advice.alwaysSaveTestsPrivilege = m_input.alwaysSaveTests;
    advice.mode = m_input.mode;
    advice.kind = r.ExerciseKind();
    advice.nextLessonExists = m_input.nextLessonExists;
    advice.gradeValue = m_grade.gradeValue;
    m_advice = Recommend(advice);

    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(10);
    // The figures take 5 parts of the width against the right column's 6.
    page->addWidget(m_input.game ? BuildGameFigures(look, texts) : BuildTypingFigures(look, texts), 5);

    // Right: the comment and how the exercise ended, then the choices.
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    auto* comment = new CSkinGroupBox(look, Text(u"IDS_CT_RESULT_COMMENT"), this);
    auto* commentBox = new QVBoxLayout(comment);
    commentBox->setSpacing(8);
    m_comment = MakeLabel(look,
                          m_input.game ? ToQString(GameResultComment(texts, m_input.gameFigures))
                                       : Text(m_grade.commentKey),
                          comment);
    m_comment->setWordWrap(true);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment->setMinimumWidth(230);
    const std::u16string abortKey = AbortTypeTextKey(r.EndReason());
    // An end reason with no text key leaves this label empty.
    m_abort = MakeLabel(look, abortKey.empty() ? QString() : Text(abortKey), comment,
                        LookFont::DialogBold);
    m_abort->setWordWrap(true);
    // The comment grades the typing speed (all keystrokes) and the share of correct
    // keystrokes, not the net figures on the left: the figures it judged stand under it.
    m_judged = MakeLabel(look, m_input.game ? QString() : JudgedText(), comment, LookFont::Small);
    m_judged->setWordWrap(true);
    m_judged->setVisible(!m_input.game); // a game is not graded as typing
    // The key struck instead of another most often in this exercise: what to watch next time.
    const InsightSample::Confusion& worst = m_input.worstConfusion;
    m_confusion = MakeLabel(
        look,
        worst.count == 0 ? QString()
                         : ToQString(FormatText(LookupText(texts, u"IDS_RESULT_WORSTCONFUSION"),
                                                {ConfusionKeyName(texts, worst.struck),
                                                 ConfusionKeyName(texts, worst.expected),
                                                 static_cast<int>(worst.count)})),
        comment, LookFont::Small);
    m_confusion->setWordWrap(true);
    m_confusion->setVisible(worst.count > 0);
    commentBox->addWidget(m_comment, 1);
    commentBox->addWidget(m_judged);
    commentBox->addWidget(m_confusion);
    commentBox->addWidget(m_abort);
    right->addWidget(comment, 1);

    auto* next = new CSkinGroupBox(look, Text(u"IDS_CT_RESULT_RECOMMEND"), this);
    auto* choices = new QVBoxLayout(next);
    choices->setSpacing(6);
    const char16_t* choiceKeys[3] = {u"IDS_CT_RESULT_ONCEAGAIN", u"IDS_CT_RESULT_NEXTLESSON",
                                     u"IDS_CT_RESULT_BACKDESK"};
    for (int i = 0; i < 3; ++i) {
        m_choices[i] = new CKFRadioButton(look, Text(choiceKeys[i]), next);
        choices->addWidget(m_choices[i]);
    }
    m_choices[1]->setEnabled(m_advice.nextLessonPossible);
    m_choices[1]->setVisible(!m_advice.nextLessonHidden);
    // Maps the advice to a button index; any other value selects once again.
    const int preselected = m_advice.preselected == recommendation::kNextLesson   ? 1
                            : m_advice.preselected == recommendation::kBackToDesk ? 2
                                                                                  : 0;
    // When the user is leaving, back to the desk is checked and the choice group is hidden, so
    // that is the answer ChosenRecommendation gives.
    m_choices[m_input.leaving ? 2 : preselected]->setChecked(true);
    next->setVisible(!m_input.leaving);
    m_next = next;
    right->addWidget(next);
    page->addLayout(right, 6);
}

QWidget* CDlgResult::BuildTypingFigures(const CControlAspect* look, const TextLookup& texts)
{
    // Left: the figures, with the net speed set large as the figure that counts.
    auto* figures = new CSkinGroupBox(look, QString(), this);
    auto* grid = new QGridLayout(figures);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(9);
    const char16_t* captions[6] = {u"IDS_CT_RESULT_NETSPEED",  u"IDS_CT_RESULT_YOURGOAL",
                                   u"IDS_CT_RESULT_ACCURCACY", u"IDS_CT_RESULT_TOTALHIT",
                                   u"IDS_CT_RESULT_ERRORHIT",  u"IDS_CT_RESULT_SPENTTIME"};
    // The accuracy shown weighs each error by the error factor; its text says so.
    const std::u16string accuracy = FormatText(LookupText(texts, u"IDS_TYPINGINFO_ACCURACYVALUE"),
                                               {ShownAccuracy(m_figures.accuracy)});
    const QString values[6] = {
        SpeedText(m_figures.netSpeed),
        SpeedText(m_figures.goal),
        ToQString(FormatText(LookupText(texts, u"IDS_FORMAT_NETACCURACY"),
                             {accuracy, m_figures.errors.factor})),
        ToQString(FormatText(
            LookupText(texts, u"IDS_FORMAT_HITSPEED"),
            {FormatText(LookupText(texts, u"IDS_TYPINGINFO_TOTALHITUNIT"), {m_figures.totalHits}),
             FromQString(SpeedText(m_figures.grossSpeed))})),
        ToQString(FormatText(
            LookupText(texts, u"IDS_FORMAT_ERRHITS"),
            {m_figures.errors.weighted, m_figures.errors.errors, m_figures.errors.factor})),
        DurationText(m_figures.seconds),
    };
    // The net speed is judged against the same pass speed the grading uses (scaled by the
    // lesson's level); the big number and the gauge show whether it reached it.
    const double unit = m_input.wordsPerMinute ? kCharactersPerWord : 1;
    const double judgedPass = static_cast<double>(m_grade.pass) / unit;
    // A net speed of zero never counts as passed, even when the pass speed is zero.
    m_netSpeedPassed = m_figures.netSpeed >= judgedPass && m_figures.netSpeed > 0;
    for (int i = 0; i < 6; ++i) {
        QLabel* caption = MakeLabel(look, Text(captions[i]), figures);
        const bool headline = i == 0;
        m_values[i] = MakeLabel(look, values[i], figures,
                                headline ? LookFont::InfoValue : LookFont::DialogBold);
        if (headline) {
            QFont big = m_values[i]->font();
            // pointSizeF is -1 for a font set in pixels, so the floor of 9 keeps the headline
            // readable: 8 pt gives 15.3 pt, 10 pt gives 17 pt.
            big.setPointSizeF(std::max(big.pointSizeF(), 9.0) * 1.7);
            big.setBold(true);
            m_values[i]->setFont(big);
            QPalette pal = m_values[i]->palette();
            // The verdict's words say pass or fail; the high-contrast theme keeps them black.
            pal.setColor(QPalette::WindowText,
                         look && look->HighContrast() ? LookQColor(*look, LookColor::DialogText)
                                                      : VerdictColor(m_netSpeedPassed));
            m_values[i]->setPalette(pal);
        }
        // A screen reader reads each figure with its caption, as the eye takes the row.
        m_values[i]->setAccessibleName(caption->text() + QLatin1Char(' ') + values[i]);
        grid->addWidget(caption, i, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(m_values[i], i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // How far the net speed came towards the target, with the pass speed marked.
    m_gauge = new CResultSheetGauge(look, figures);
    m_gauge->SetValues(m_figures.netSpeed, judgedPass, m_figures.goal,
                       Text(u"IDS_KEYDELAY_S_PASS"), SpeedText(m_figures.goal));
    m_gauge->SetFillColor(VerdictColor(m_netSpeedPassed));
    // Rows 0 to 5 hold the figures, row 6 is an 8-pixel gap, row 7 the gauge, row 8 takes spare
    // height and row 9 the save box.
    grid->setRowMinimumHeight(6, 8);
    grid->addWidget(m_gauge, 7, 0, 1, 2);
    grid->setRowStretch(8, 1);
    m_save = new CKFCheckBox(look, Text(u"IDS_CT_RESULT_SAVERESULT"), figures);
    // The box starts checked; when saving is forced it is hidden, and SaveRequested ignores it.
    m_save->setChecked(true);
    m_save->setVisible(!m_advice.saveForced);
    grid->addWidget(m_save, 9, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return figures;
}

QWidget* CDlgResult::BuildGameFigures(const CControlAspect* look, const TextLookup& texts)
{
    m_gameFigures = new CResultGameFigures(look, texts, m_input.gameFigures,
                                           DurationText(m_figures.seconds), this);
    QGridLayout* grid = m_gameFigures->Grid();
    m_save = new CKFCheckBox(look, Text(u"IDS_CT_RESULT_SAVERESULT"), m_gameFigures);
    m_save->setChecked(true);
    m_save->setVisible(!m_advice.saveForced);
    // The save box goes one row past the game figures' rows.
    grid->addWidget(m_save, CResultGameFigures::kRows + 1, 0, 1, 2);
    // The typing figures' labels exist for every result (empty here), so callers that read
    // them need not ask what kind of result it was.
    for (QLabel*& value : m_values) {
        // Hidden and parented to the game figures, so the six value accessors never return null.
        value = new QLabel(m_gameFigures);
        value->hide();
    }
    return m_gameFigures;
}

int CDlgResult::SoundIndex() const
{
    if (m_input.game)
        return ResultSoundIndex(m_input.gameFigures.game.score > 0 ? 3 : 0);
    return ResultSoundIndex(SoundGrade(m_grade));
}

QString CDlgResult::SpeedText(double speed) const
{
    const char16_t* unit =
        m_input.wordsPerMinute ? u"IDS_TYPINGINFO_SPUNITWPM" : u"IDS_TYPINGINFO_SPUNITCPM";
    // Uses ShownValue; JudgedText formats its own one-decimal values instead.
    return ToQString(FormatText(LookupText(m_texts, unit), {ShownValue(speed)}));
}

QString CDlgResult::JudgedText() const
{
    // The grade compares whole characters a minute. In words a minute those are shown with one
    // decimal, so that 59 against 60 never prints as "12 WPM (pass mark 12 WPM)".
    std::u16string speed, pass;
    if (m_input.wordsPerMinute) {
        const std::u16string unit = LookupText(m_texts, u"IDS_UNITABBR_WPM");
        speed = FormatText(u"%.1f %s", {static_cast<double>(m_grade.speed) / kCharactersPerWord,
                                        unit});
        pass = FormatText(u"%.1f %s", {static_cast<double>(m_grade.pass) / kCharactersPerWord,
                                       unit});
    } else {
        speed = FromQString(SpeedText(static_cast<double>(m_grade.speed)));
        pass = FromQString(SpeedText(static_cast<double>(m_grade.pass)));
    }
    return ToQString(FormatText(LookupText(m_texts, u"IDS_RESULT_JUDGED"),
                                {speed, pass, m_grade.accuracy,
                                 static_cast<int64_t>(m_input.passAccuracy)}));
}

QColor CDlgResult::VerdictColor(bool passed)
{
    // Green and red that read on every theme's light page background.
    return passed ? QColor(0x1B, 0x7F, 0x3A) : QColor(0xC0, 0x2B, 0x2B);
}

QString CDlgResult::DurationText(int64_t seconds) const
{
    QStringList parts;
    // Each part is the number, a space, and the unit abbreviation's text.
    const auto part = [&](int64_t n, std::u16string_view unit) {
        parts << QStringLiteral("%1 %2").arg(n).arg(Text(unit));
    };
    // Zero parts are left out: 3725 gives hours 1, minutes 2, seconds 5; 3600 gives only the hour
    // part; 0 gives an empty string.
    if (seconds >= 3600)
        part(seconds / 3600, u"IDS_UNITABBR_HOUR");
    if (seconds % 3600 >= 60)
        part(seconds % 3600 / 60, u"IDS_UNITABBR_MIN");
    if (seconds % 60 != 0)
        part(seconds % 60, u"IDS_UNITABBR_SEC");
    return parts.join(QLatin1Char(' '));
}

int CDlgResult::ChosenRecommendation() const
{
    // The first checked button decides; with none checked the answer is once again.
    for (int i = 0; i < 3; ++i)
        if (m_choices[i]->isChecked())
            return RecommendationOfChoice(i);
    return recommendation::kOnceAgain;
}

bool CDlgResult::SaveRequested() const
{
    // Forced saving wins over the box, which the user cannot see in that case.
    return m_advice.saveForced || m_save->isChecked();
}

void CDlgResult::showEvent(QShowEvent* event)
{
    CTavroPropertyPage::showEvent(event);
    if (m_soundPlayed)
        return;
    // The flag is set even when no player is set, so a player set after the first show plays
    // nothing.
    m_soundPlayed = true;
    if (m_play)
        m_play(SoundIndex());
}

} // namespace kf
