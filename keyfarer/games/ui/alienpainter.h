#pragma once

// CAlienPainter: draws the alien game. The background is black with the space picture at the
// left edge, vertically centred, and a scatter of stars; on it runners and exploding ships,
// then the flying ships with their words underneath (the locked ship's typed part in red, the
// rest in blue), the score at the top right and a saucer per life at the bottom right.

#include "games/alienview.h"
#include "games/ui/gamepainter.h"

#include <QFont>
#include <QImage>

namespace kf {

class CAlienPainter : public GamePainter
{
public:
    explicit CAlienPainter(const CAlienView& game);

    bool LoadPictures(std::u16string_view installFolder) override;
    void Resize(int width, int height) override;
    void Draw(QPainter& painter) override;

    static constexpr int kLifeIcon = 28;

private:
    void DrawShip(QPainter& p, size_t index);
    void DrawWord(QPainter& p, size_t index);

    const CAlienView& m_game;
    QImage m_sheet;
    QImage m_space;
    QImage m_background;
    int m_perRow = 6;
    QFont m_wordFont;
    QFont m_labelFont;
    QFont m_scoreFont;
    std::u16string m_fontName;
};

} // namespace kf
