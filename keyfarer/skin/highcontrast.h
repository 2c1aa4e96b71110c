#pragma once

// The high-contrast theme: black text on white fields, white text on black bands and bars,
// and every skin picture reduced to black and white, so that each text stands at least 7:1
// against what it is drawn on. States do not depend on colour: the selection is inverted
// (white on black), focus is a dotted ring or a doubled border, the next key is a black key
// with a white label, disabled controls use their own pictures and a grey text that still
// reads at 7:1.
//
// The theme is one of the skin presets: a preset with "Contrast=1" in the themes file turns
// it on for every user whose hue and saturation select that preset.

#include "skin/colorword.h"
#include "skin/controlaspect.h"

#include <span>
#include <string_view>

namespace kf {

inline constexpr double kHighContrastMinimum = 7.0;

// Relative luminance of a colour (0 black .. 1 white), from its linearised sRGB channels.
double RelativeLuminance(ColorRef color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(ColorRef a, ColorRef b);

// The theme's value of a base colour.
ColorRef HighContrastColor(LookColor which);
// A picture's colour in the theme: light colours become white, darker ones black; the
// transparent key colour stays as it is.
ColorRef HighContrastPictureColor(ColorRef color);

// A text colour and the colour it is drawn on.
struct ContrastPair
{
    LookColor text;
    LookColor back;
};
// Every text-on-field pair the toolkit, the desk and the keyboard draw.
std::span<const ContrastPair> LookTextPairs();

// True when the user's hue and saturation select a preset of the installation's themes file
// that carries "Contrast=1".
bool IsHighContrastChoice(std::u16string_view installFolder, int hue, int saturation);

} // namespace kf
