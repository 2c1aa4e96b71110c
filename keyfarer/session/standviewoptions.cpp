/*
 * Turns the user's view options and the exercise context into the settings the standard view draws
 * with. The two helpers depend only on their arguments. Lesson and slide-show modes return early
 * with side margins that depend on the view's width. Every other mode gets margins of 10 and
 * chooses overlay and typed-part display by exercise kind.
 */
#include "session/standviewoptions.h"

#include "platform/codes.h"

#include <algorithm>

namespace kf {

int EffectiveFontSize(int optionSize)
{
    return optionSize < 8 || optionSize > 99 ? 24 : optionSize;
}

int LessonSideMargin(int displaySize, int clientWidth)
{
    // d is half the width left after 100 pixels, and 0 when the view is narrower. A width of 740
    // gives d = 320, so display size 1 yields 240.
    const int d = std::max(0, (clientWidth - 100) / 2);
    switch (displaySize) {
    case 0:
        return d;
    case 1:
        return d * 3 / 4;
    case 2:
        return d / 2;
    case 3:
        return d / 4;
    default:
        return 10;
    }
}

StandViewSettings ResolveStandViewSettings(const StandViewOptions& options,
                                           const StandViewContext& context)
{
    StandViewSettings s;
    s.normalText = options.normalText;
    s.correctText = options.correctText;
    s.errorText = options.errorText;
    s.background = options.background;
    s.charSpacing = options.charSpacing;
    s.rowSpacing = options.rowSpacing;

    const bool lessonMode =
        context.deskMode == desk_mode::kLesson || context.deskMode == desk_mode::kSlideShow;
    // With a size of 30 and a scale of 50, the point size is max(12, 15) = 15. A size option of 5
    // becomes 24 before scaling.
    const int size = EffectiveFontSize(lessonMode ? options.lessonFontSize : options.fontSize);
    const int scale = lessonMode && context.lessonFontScale > 0 ? context.lessonFontScale : 100;
    s.font.face =
        context.fontOverride.empty() ? options.fontName : std::u16string(context.fontOverride);
    s.font.weight = options.fontBold ? 700 : 400;
    s.font.pointSize = std::max(12, size * scale / 100);

    const bool freeTyping = context.kind == kind::kFreeTyping;
    const bool originalCopy =
        context.kind == kind::kOriginalCopyTest || context.kind == kind::kTest37;
    if (!freeTyping && !IsTestKind(context.kind)) {
        s.spaceLabel = options.spaceString;
        s.tabLabel = options.tabString;
    }
    // Free typing and both original-copy kinds get the bar caret whatever UseBitCaret says; only
    // the other kinds follow the option.
    s.caretStyle =
        freeTyping || originalCopy || !options.useBitCaret ? CaretStyle::Bar : CaretStyle::Pointer;

    if (lessonMode) {
        const int displaySize =
            context.lessonDisplaySize == 255 ? options.stdDisplaySize : context.lessonDisplaySize;
        s.marginLeft = s.marginRight = LessonSideMargin(displaySize, context.clientWidth);
        s.marginTop = s.marginBottom = 10;
        s.overlay = true;
        s.typedPartOnly = false;
        s.lessonText = true;
        // caretAtEnd keeps its default of false on this path.
        return s;
    }
    s.marginLeft = s.marginTop = s.marginRight = s.marginBottom = 10;
    if (originalCopy) {
        s.overlay = true;
        s.typedPartOnly = true;
    } else {
        s.typedPartOnly = false;
        // Free typing always overlays, while other non-copy kinds use two rows only when
        // DoubleLineView is set.
        s.overlay = freeTyping || !options.doubleLineView;
    }
    s.caretAtEnd = freeTyping;
    return s;
}

} // namespace kf
