#pragma once

// CResultGameFigures: the figures of a finished game on the result page, in place of the
// speed and accuracy a typing exercise is graded by: the game's score set large, the targets
// hit, the wrong keys, the targets that got away, the speed level the game reached and the
// time played. GameResultComment is the line the page's assessment shows for it.

#include "session/deskdialogs.h"
#include "skin/ui/skingroupbox.h"
#include "skin/textlookup.h"

class QGridLayout;
class QLabel;

namespace kf {

class CResultGameFigures : public CSkinGroupBox
{
    Q_OBJECT
public:
    // timeText: the time played in the program's duration format.
    CResultGameFigures(const CControlAspect* look, TextLookup texts, const GameResultFigures& figures,
                       const QString& timeText, QWidget* parent = nullptr);

    // The grid the figures stand in (the page adds its save box below them).
    QGridLayout* Grid() const { return m_grid; }
    // Rows: 0 score, 1 hits, 2 wrong keys, 3 missed, 4 level reached, 5 time.
    QLabel* Value(int row) const { return m_values[row]; }
    static constexpr int kRows = 6;

private:
    QGridLayout* m_grid = nullptr;
    QLabel* m_values[kRows] = {};
};

// "You played %s and scored %d points." with the game's name and score.
std::u16string GameResultComment(const TextLookup& texts, const GameResultFigures& figures);

// The name of a game speed level 0..4 (the difficulty names of the game options page).
std::u16string GameLevelName(const TextLookup& texts, int level);

} // namespace kf
