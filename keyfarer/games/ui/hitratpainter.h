#pragma once

// CHitRatPainter: draws the hit-rat game. The background is the ground cell tiled over the
// field with the shed in the top-left corner and the hedge and tree in the top-right one; on
// it the rats not up (popping, running, whacked), then the rats up with their characters and
// seconds counters, the score at the top left and a piece of cheese per life at the bottom
// right.

#include "games/hitratview.h"
#include "games/ui/gamepainter.h"

#include <QFont>
#include <QImage>

namespace kf {

class CHitRatPainter : public GamePainter
{
public:
    explicit CHitRatPainter(const CHitRatView& game);

    bool LoadPictures(std::u16string_view installFolder) override;
    void Resize(int width, int height) override;
    void Draw(QPainter& painter) override;

    static constexpr int kGroundCell = 96;
    static constexpr int kLifeIcon = 32;

private:
    void DrawRat(QPainter& p, size_t index);
    void DrawCharacter(QPainter& p, size_t index);

    const CHitRatView& m_game;
    QImage m_sheet;
    QImage m_field;
    QImage m_background;
    int m_perRow = 7;
    QFont m_charFont;
    QFont m_counterFont;
    QFont m_labelFont;
    QFont m_scoreFont;
    std::u16string m_fontName;
};

} // namespace kf
