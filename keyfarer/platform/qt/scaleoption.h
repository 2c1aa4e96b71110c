#pragma once

// The screenshot tools' "--scale N" option: the pictures they write show the program as a
// desktop scaled to N times (for example 2 for a 200 % screen) would draw it.

namespace kf {

// Takes "--scale N" out of the arguments (argc and argv shrink) and, when N is a ratio from
// 1 to 4, asks Qt to scale every window by it. Call before the application object exists.
// Returns the ratio taken, 1 without the option.
double TakeScaleOption(int& argc, char** argv);

} // namespace kf
