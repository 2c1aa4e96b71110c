#pragma once

// CHelpMePainter: draws the help-me game. The terrain of a screen (the sky, pillars copied
// whole, platforms over them) is composed once into a field-sized picture and copied on
// every frame; on it the hero and the people as sprites, a white sign with its character on
// each waiting person, the score at the top left and the missed count at the top right.
// Beyond the 10 x 10 map the field shows the sky.

#include "games/helpmeview.h"
#include "games/ui/gamepainter.h"

#include <QFont>
#include <QImage>

namespace kf {

class CHelpMePainter : public GamePainter
{
public:
    explicit CHelpMePainter(const CHelpMeView& game);

    bool LoadPictures(std::u16string_view installFolder) override;
    void Resize(int width, int height) override;
    void Draw(QPainter& painter) override;

private:
    void ComposeTerrain();

    const CHelpMeView& m_game;
    QImage m_terrainSheet;
    QImage m_sheet;
    QImage m_terrain;
    bool m_composed = false;
    uint32_t m_composedScreen = 0;
    int m_perRow = 8;
    QFont m_charFont;
    QFont m_labelFont;
    QFont m_scoreFont;
    std::u16string m_fontName;
};

} // namespace kf
