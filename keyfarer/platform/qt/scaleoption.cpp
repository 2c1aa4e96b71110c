/*
 * Removes the first "--scale" and the value after it from argv, then exports the ratio to Qt only
 * when it lies within 1 to 4.
 */
#include "platform/qt/scaleoption.h"

#include <QByteArray>

#include <cstdlib>
#include <cstring>

namespace kf {

double TakeScaleOption(int& argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--scale") != 0)
            continue;
        // A value that is not a number reads as 0, so it is still removed but yields 1.
        const double ratio = std::atof(argv[i + 1]);
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        if (ratio < 1.0 || ratio > 4.0)
            return 1.0;
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
        return ratio;
    }
    return 1.0;
}

} // namespace kf
