/*
 * Computes the high-contrast theme: the luminance and contrast ratio of colours, the theme's fixed
 * base colours, the black-and-white mapping of picture colours, and the table of
 * text-on-background pairs the theme is meant to keep readable. IsHighContrastChoice links the
 * theme to the skin presets by loading the themes file and looking up the user's hue and
 * saturation in it.
 */
#include "skin/highcontrast.h"

#include "skin/skinpresets.h"

#include <cmath>

namespace kf {
namespace {

constexpr ColorRef kWhite = MakeRgb(0xFF, 0xFF, 0xFF);
constexpr ColorRef kBlack = MakeRgb(0x00, 0x00, 0x00);
// Grey of disabled text: distinct from black, still 7.5:1 on white.
constexpr ColorRef kDisabledGrey = MakeRgb(0x55, 0x55, 0x55);
// Pictures lighter than this become white. The skin's fields and fills lie well above it,
// its borders, caption band and selection bar below.
constexpr double kPictureThreshold = 0.55;

// Turns an 8-bit sRGB channel into linear light with the standard sRGB curve: a straight segment
// near black and a 2.4 power above it. Example: 0x55 (85) gives c 0.333 and about 0.091 after
// linearising.
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Each pair lists the text colour first and its background second. LookTextPairs returns a span
// over this static array, so the span stays valid for the whole run.
constexpr ContrastPair kPairs[] = {
    {LookColor::DialogText, LookColor::DialogBack},
    {LookColor::DisabledText, LookColor::DialogBack},
    {LookColor::DisabledText, LookColor::ControlBack},
    {LookColor::ControlText, LookColor::ControlBack},
    {LookColor::ControlText, LookColor::GridAltRow},
    {LookColor::SelectionText, LookColor::Selection},
    {LookColor::Link, LookColor::DialogBack},
    {LookColor::LinkHover, LookColor::DialogBack},
    {LookColor::GridHeaderText, LookColor::GridHeaderBack},
    {LookColor::Accent, LookColor::ControlBack},
    {LookColor::DeskText, LookColor::DialogBack},
    {LookColor::DeskTextDim, LookColor::DialogBack},
    {LookColor::KeyText, LookColor::KeyFace},
    {LookColor::KeyText, LookColor::KeyPressed},
    {LookColor::KeyText, LookColor::KeyDisabled},
    {LookColor::KeyMarkedText, LookColor::KeyMarked},
    {LookColor::InfoCaption, LookColor::ControlBack},
    {LookColor::InfoValue, LookColor::ControlBack},
    {LookColor::NoticeTitle, LookColor::ControlBack},
    {LookColor::NoticeText, LookColor::ControlBack},
    // Texts on the pictures' dark bands (caption, clock), which the theme turns black.
    {LookColor::CaptionText, LookColor::Selection},
    {LookColor::CaptionTextInactive, LookColor::Selection},
    {LookColor::ClockText, LookColor::Selection},
};

} // namespace

// A grey has equal channels and the three weights sum to 1, so its luminance is just Linear of one
// channel. kDisabledGrey gives about 0.091, and its ratio to white is 1.05 / 0.141 ≈ 7.46.
double RelativeLuminance(ColorRef color)
{
    return 0.2126 * Linear(GetRValue(color)) + 0.7152 * Linear(GetGValue(color)) +
           0.0722 * Linear(GetBValue(color));
}

double ContrastRatio(ColorRef a, ColorRef b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every colour not named here falls to black, Count included. A new LookColor is therefore black
// in the theme until it gets its own case.
ColorRef HighContrastColor(LookColor which)
{
    switch (which) {
    case LookColor::DialogBack:
    case LookColor::ControlBack:
    case LookColor::GridAltRow:
    case LookColor::InfoBarBack:
    case LookColor::KeyFace:
    case LookColor::CaptionText:
    case LookColor::SelectionText:
    case LookColor::GridHeaderText:
    case LookColor::KeyMarkedText:
    case LookColor::ClockText:
        return kWhite;
    case LookColor::CaptionTextInactive:
        return MakeRgb(0xC8, 0xC8, 0xC8); // an inactive caption reads dimmer, still 12:1
    case LookColor::KeyPressed:
        return MakeRgb(0xC8, 0xC8, 0xC8);
    case LookColor::KeyDisabled:
        return MakeRgb(0xE6, 0xE6, 0xE6);
    case LookColor::DisabledText:
    case LookColor::DeskTextDim:
        return kDisabledGrey;
    case LookColor::Link:
        return MakeRgb(0x00, 0x00, 0xC0);
    case LookColor::LinkHover:
        return MakeRgb(0x00, 0x00, 0x80);
    default:
        return kBlack;
    }
}

// The key colour is tested first, so transparency survives whatever its luminance. Example: grey
// 0xC0 has luminance about 0.53 and turns black, while grey 0xC8 has about 0.58 and turns white.
ColorRef HighContrastPictureColor(ColorRef color)
{
    if (color == kSkinKeyColor)
        return color;
    return RelativeLuminance(color) >= kPictureThreshold ? kWhite : kBlack;
}

std::span<const ContrastPair> LookTextPairs()
{
    return kPairs;
}

// The vectors start empty, so table rows line up with names from index 0. Lightness is passed as
// 0, so only a preset whose Light reads 0 can match, and the first matching row decides.
bool IsHighContrastChoice(std::u16string_view installFolder, int hue, int saturation)
{
    std::vector<std::u16string> names;
    std::vector<SkinPreset> table;
    LoadSkinPresets(installFolder, names, table);
    const int index = FindSkinPreset(table, hue, saturation, 0);
    return index >= 0 && table[size_t(index)].highContrast;
}

} // namespace kf
