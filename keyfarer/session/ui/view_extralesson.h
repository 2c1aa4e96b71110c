#pragma once

// CView_ExtraLesson: the slide view of the desk. It shows one frame of a lesson's slide show
// at a time: the frame's background (its own colour, or the skin's), its parts in the order
// of the file (later parts over earlier ones: text boxes, pictures at their own size,
// rectangles), and the page caption "frame n of m" formatted from the caption format.
//
// Part coordinates are view pixels from the view's top-left corner; the bottom 24 pixels
// hold the caption and the card's shadow. The view paints straight
// onto its device, never through a picture of its own size, so that its text stays sharp
// wherever the desk is shown scaled. What a frame draws is computed once per frame and kept
// in Layout(), which paintEvent draws and tests read.
//
// Paging: ShowFirst, NextFrame, PreviousFrame. At the last frame NextFrame changes nothing
// and answers false: what follows the slides is the desk's to decide.
//
// Screen readers read a frame as its caption (the name) and the texts of its text parts
// (FrameText, the description); each new frame tells them so and says frameShown.

#include "content/data_extralesson.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class CTypingAspect;

// One line of a text part as drawn: its text and where it stands (view coordinates; the
// line's box, its baseline at baseline).
struct SlideTextLine
{
    QString text;
    QRectF box;
    qreal baseline = 0;
};

// One part of the current frame as drawn.
struct SlidePartLayout
{
    int type = SlidePart::kText;
    QRect rect; // the part's rectangle

    // Text: the box is filled with back first when fill is set; lines clipped to clip.
    bool fill = false;
    QColor back;
    QColor color;
    QFont font;
    QRect textRect; // rect less the margins
    bool clip = true;
    std::vector<SlideTextLine> lines;

    // Picture: image drawn with its top-left corner at at (transparent pixels left out);
    // defaultPicture when the file could not be read and the skin's stand-in is drawn.
    QImage image;
    QPoint at;
    bool defaultPicture = false;

    // Rectangle: border is the one-pixel outline in color, the inside filled with back.
    bool border = false;
};

struct SlideFrameLayout
{
    QColor background;
    bool skinBackground = false; // the frame asked for the skin's background
    std::vector<SlidePartLayout> parts;
    QString caption;
    QRect captionRect;
};

class CView_ExtraLesson : public QWidget
{
    Q_OBJECT
public:
    explicit CView_ExtraLesson(const CTypingAspect* look, QWidget* parent = nullptr);
    ~CView_ExtraLesson() override;

    void SetLook(const CTypingAspect* look);

    // Takes a copy of the slides and shows the first frame. expand, when given, turns the
    // text of every text part into the text shown (the desk expands key references with the
    // keyboard it shows).
    using TextExpander = std::function<std::u16string(std::u16string_view)>;
    void SetSlides(const CData_ExtraLesson& slides, const TextExpander& expand = {});
    void Clear();

    // The caption pattern: its first number is the frame counted from 1, the second the
    // number of frames ("Slide %d of %d"). Empty: no caption.
    void SetCaptionFormat(std::u16string format);

    int FrameCount() const { return m_slides.FrameCount(); }
    // The frame shown, counted from 0; -1 without slides.
    int CurrentFrame() const { return m_current; }
    bool AtLastFrame() const { return m_current >= 0 && m_current + 1 >= FrameCount(); }

    void ShowFirst();
    // False, with nothing changed, at the last frame (the end of the slides) or without any.
    bool NextFrame();
    // False, with nothing changed, at the first frame.
    bool PreviousFrame();
    // Draws the frame again (the program became active again, the look changed).
    void Refresh();

    // What the current frame draws.
    const SlideFrameLayout& Layout() const { return m_layout; }
    // The texts of the current frame's text parts as shown, in the order of the file, one
    // part a paragraph; empty without a frame.
    QString FrameText() const;

signals:
    // Another frame (or none) is shown: the first, the next, the previous, or none after
    // Clear.
    void frameShown();

public:
    // The pixel size of a part's font: sizes are tenths of a point, at 96 pixels per inch.
    static int FontPixelSize(int tenthsOfPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Relayout();
    // Relayout for a frame other than the one shown before, told to screen readers.
    void ShowFrame(int frame);
    SlidePartLayout LayOutText(const SlidePart& part, const std::u16string& text) const;
    SlidePartLayout LayOutPicture(const SlidePart& part) const;
    QImage DefaultPicture() const;

    const CTypingAspect* m_look = nullptr;
    CData_ExtraLesson m_slides;
    std::vector<std::u16string> m_texts; // the text parts' texts as shown, by part index
    std::u16string m_captionFormat;
    int m_current = -1;
    SlideFrameLayout m_layout;
};

} // namespace kf
