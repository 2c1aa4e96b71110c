/*
 * Gives the report tests predictable measurements and a way to see what was drawn. FixedMetrics
 * makes line heights and text widths simple to compute by hand, so layout positions can be checked
 * as plain numbers. RecordingCanvas stores every draw call in public vectors in call order, for
 * tests to compare afterwards. TestStrings supplies one shared string table built from inline
 * text, and TemplateText assembles template files line by line.
 */
#pragma once

// Helpers of the report tests: fixed font metrics, a canvas that records what is drawn, and a
// small string table.

#include "content/resstring.h"
#include "reports/pagecanvas.h"
#include "reports/reportfont.h"

#include <string>
#include <vector>

namespace kf::test {

// Every font is `height` units high except those listed as taller; every character is 10
// units wide.
class FixedMetrics : public ReportFontMetrics
{
public:
    explicit FixedMetrics(int32_t height = 20) : m_height(height) {}
    int32_t LineHeight(const ReportFont& font) const override
    {
        // With the default height of 20, a font of size 180 (Large's starting size) is 40 high and
        // one of size 100 is 20 high.
        return font.size >= 140 ? m_height * 2 : m_height;
    }
    int32_t TextWidth(const ReportFont&, std::u16string_view text) const override
    {
        // Width depends only on the number of characters, so "Name:" is 50 wide in any font.
        return int32_t(text.size()) * 10;
    }

private:
    int32_t m_height;
};

struct DrawnText
{
    std::u16string text;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int align = 0;
    bool bold = false;
    int32_t size = 0;
};

struct DrawnRule
{
    int32_t x1 = 0, x2 = 0, y = 0, thickness = 0;
};

struct DrawnChart
{
    int type = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
};

class RecordingCanvas : public PageCanvas
{
public:
    void DrawText(const ReportFont& font, int32_t x, int32_t y, int32_t width, int align,
                  std::u16string_view text) override
    {
        // Only the font's bold flag and size are kept, so tests can check style but not the face.
        texts.push_back({std::u16string(text), x, y, width, align, font.bold, font.size});
    }
    void DrawRule(int32_t x1, int32_t x2, int32_t y, int32_t thickness) override
    {
        rules.push_back({x1, x2, y, thickness});
    }
    void DrawTrendChart(int type, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        charts.push_back({type, x, y, width, height});
    }
    // The texts drawn, in order.
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> out;
        for (const DrawnText& t : texts)
            out.push_back(t.text);
        return out;
    }

    std::vector<DrawnText> texts;
    std::vector<DrawnRule> rules;
    std::vector<DrawnChart> charts;
};

inline const CResString& TestStrings()
{
    // The table is parsed once, on the first call, and that one object serves every later caller.
    static CResString strings = [] {
        CResString s;
        const std::u16string text = u"[String]\n"
                                    u"IDS_UNITABBR_HOUR=h\n"
                                    u"IDS_UNITABBR_MIN=min\n"
                                    u"IDS_UNITABBR_SEC=s\n"
                                    u"IDS_UNITABBR_WPM=WPM\n"
                                    u"IDS_UNITABBR_CPM=CPM\n"
                                    u"IDS_USEDATATYPE_TEST=Typing test\n"
                                    u"IDS_USEDATATYPE_OTEST=Copy test\n"
                                    u"IDS_USEDATATYPE_FREETYPE=Free typing\n"
                                    u"IDS_SPEEDCHARTTYPE_STEST=Typing tests\n"
                                    u"IDS_SPEEDCHARTTYPE_OSTEST=Copy tests\n"
                                    u"IDS_SPEEDCHARTTYPE_FREETYPE=Free typing\n";
        // The second argument is a length in bytes, two for each UTF-16 unit.
        s.ParseStringText(text.c_str(), uint32_t(text.size() * 2));
        return s;
    }();
    return strings;
}

// A template text from its sections (lines joined with CR LF).
inline std::u16string TemplateText(std::initializer_list<std::u16string_view> lines)
{
    std::u16string out;
    for (std::u16string_view l : lines) {
        out += l;
        // Every line ends in CR LF, the last one included.
        out += u"\r\n";
    }
    return out;
}

} // namespace kf::test
