#pragma once

// CCardPainter: draws the card game on its white table: for each card its base strip and the
// shown part of the card, the character on waiting and crossed cards, the cross on crossed
// ones, the bobbing pointer over the next card to type, and the score at the top right.

#include "games/cardview.h"
#include "games/ui/gamepainter.h"

#include <QFont>
#include <QImage>

#include <array>

namespace kf {

class CCardPainter : public GamePainter
{
public:
    explicit CCardPainter(const CCardView& game);

    bool LoadPictures(std::u16string_view installFolder) override;
    void Resize(int width, int height) override;
    void Draw(QPainter& painter) override;

private:
    void DrawCard(QPainter& p, size_t index, bool pointer);
    void UpdateFonts();

    const CCardView& m_game;
    std::array<QImage, 3> m_cards;
    QImage m_strips;
    QImage m_pointer;
    QImage m_cross;
    std::array<QFont, 3> m_lookFonts;
    QFont m_labelFont;
    QFont m_scoreFont;
    std::u16string m_fontName;
    int m_bob = 0;            // the pointer's bob counter, 0..7
    qint64 m_lastBobMs = 0;   // when it last stepped
};

} // namespace kf
