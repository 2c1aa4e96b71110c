/*
 * Lists the figures of a finished game as caption/value rows in a grid. Captions come from string
 * keys, values from GameResultFigures and the given time text, and the score row is enlarged.
 * GameLevelName and GameResultComment turn a level and a game result into display text through the
 * same lookup.
 */
#include "session/ui/resultgamefigures.h"

#include "platform/textformat.h"
#include "skin/ui/skinpixmaps.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace kf {

std::u16string GameLevelName(const TextLookup& texts, int level)
{
    static constexpr const char16_t* kNames[5] = {u"IDS_CT_KF_VEASY", u"IDS_CT_KF_EASY",
                                                  u"IDS_CT_KF_NORMAL", u"IDS_CT_KF_HARD",
                                                  u"IDS_CT_KF_EXPERT"};
    // Out-of-range levels are clamped: -1 gives the very-easy name and 7 gives expert.
    return LookupText(texts, kNames[std::clamp(level, 0, 4)]);
}

std::u16string GameResultComment(const TextLookup& texts, const GameResultFigures& figures)
{
    // Game name and score fill the two placeholders of IDS_RESULT_GAME.
    return FormatText(LookupText(texts, u"IDS_RESULT_GAME"),
                      {FormatArg(figures.game.name), int64_t{figures.game.score}});
}

CResultGameFigures::CResultGameFigures(const CControlAspect* look, TextLookup texts,
                                       const GameResultFigures& figures, const QString& timeText,
                                       QWidget* parent)
    : CSkinGroupBox(look, QString(), parent)
{
    m_grid = new QGridLayout(this);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(9);
    // The caption keys and the values below are parallel arrays in the row order that Value(row)
    // documents.
    const char16_t* captions[kRows] = {u"IDS_CT_RESULT_GAMESCORE",  u"IDS_CT_RESULT_GAMEHITS",
                                       u"IDS_CT_RESULT_GAMEWRONG",  u"IDS_CT_RESULT_GAMEMISSED",
                                       u"IDS_CT_RESULT_GAMELEVEL",  u"IDS_CT_RESULT_SPENTTIME"};
    const QString values[kRows] = {
        QString::number(figures.game.score),
        QString::number(figures.hits),
        QString::number(figures.wrong),
        QString::number(figures.escaped),
        ToQString(GameLevelName(texts, figures.game.level)),
        timeText,
    };
    for (int i = 0; i < kRows; ++i) {
        auto* caption = new QLabel(ToQString(LookupText(texts, captions[i])), this);
        m_values[i] = new QLabel(values[i], this);
        // Without a look, labels keep the default palette and fonts, but the score is still
        // enlarged.
        if (look) {
            for (QLabel* label : {caption, m_values[i]}) {
                QPalette pal = label->palette();
                pal.setColor(QPalette::WindowText, LookQColor(*look, LookColor::DialogText));
                label->setPalette(pal);
            }
            caption->setFont(LookQFont(*look, LookFont::Dialog));
            m_values[i]->setFont(LookQFont(*look, i == 0 ? LookFont::InfoValue : LookFont::DialogBold));
        }
        if (i == 0) {
            // The score is the figure that counts, set large as the net speed of a lesson.
            QFont big = m_values[i]->font();
            // A floor of 9 points, then times 1.7. For example, 8 or 9 points become 15.3 and 10
            // points become 17. A pixel-sized font reports -1 and also ends at 15.3.
            big.setPointSizeF(std::max(big.pointSizeF(), 9.0) * 1.7);
            big.setBold(true);
            m_values[i]->setFont(big);
        }
        // A screen reader reads each figure with its caption, as the eye takes the row.
        m_values[i]->setAccessibleName(caption->text() + QLatin1Char(' ') + values[i]);
        m_grid->addWidget(caption, i, 0, Qt::AlignLeft | Qt::AlignVCenter);
        m_grid->addWidget(m_values[i], i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The value column takes any extra width.
    m_grid->setColumnStretch(1, 1);
    // The stretch row after the last figure pushes all rows to the top.
    m_grid->setRowStretch(kRows, 1);
}

} // namespace kf
