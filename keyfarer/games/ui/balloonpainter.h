#pragma once

// CBalloonPainter: draws the balloon game. The sky with its ground strip is the background,
// rebuilt at every resize; on it the two clouds, the exploding and bursting balloons, then the
// flying ones with their characters (a white label box for Tab, space and Enter), the score at
// the top left and one heart per life left at the bottom right.

#include "games/balloonview.h"
#include "games/ui/gamepainter.h"

#include <QFont>
#include <QImage>

namespace kf {

class CBalloonPainter : public GamePainter
{
public:
    explicit CBalloonPainter(const CBalloonView& game);

    bool LoadPictures(std::u16string_view installFolder) override;
    void Resize(int width, int height) override;
    void Draw(QPainter& painter) override;

    static constexpr int kGroundTile = 330;
    static constexpr int kCloudTopRows = 118;
    static constexpr int kLifeIcon = 24;

private:
    void DrawBalloon(QPainter& painter, int index);
    void DrawCharacter(QPainter& painter, int index);
    void UpdateFonts();

    const CBalloonView& m_game;
    QImage m_sheet;
    QImage m_ground;
    QImage m_cloud;
    QImage m_background;
    int m_perRow = 5;
    QFont m_charFont;
    QFont m_labelFont;
    QFont m_scoreFont;
    std::u16string m_fontName; // the character font m_charFont was made for
    QString m_scoreText;
};

} // namespace kf
