#pragma once

// DeskView: what the desk session shows while the user types — the mode with its view
// options, the page of the text and the caret, the notice the desk waits on, the next key on
// the keyboard and the panel's figures. The desk widget implements it over its windows; a
// headless run gives a plain one. Nothing here names a toolkit type.

#include "platform/codes.h"
#include "session/statisticsblock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

class DeskView
{
public:
    virtual ~DeskView() = default;

    // A mode was entered (the session has set up its clock already): icons, the view and its
    // options, the clock's display, the keyboard marks, the panel.
    struct ModeView
    {
        DeskMode mode{};
        ExerciseKind kind{};
        int displaySize = 255;
        int fontPercent = 100;
        std::u16string fontName;
    };
    virtual void ShowMode(const ModeView& view) = 0;
    // The user's options changed while the mode stays: the view takes the view options of
    // the mode on the page it shows (font, colours, spacing), the clock goes on.
    virtual void ReapplyViewOptions(const ModeView& view) { (void)view; }
    // The running state changed (the first character of the exercise was typed).
    virtual void RunningChanged(bool running) = 0;
    // A page of the sample with what was typed of it, and the caret.
    virtual void ShowPage(const char16_t* sample, uint32_t sampleLength, const char16_t* typed,
                          uint32_t typedLength, uint32_t caret) = 0;
    virtual void SetSampleLength(uint32_t length) = 0;
    virtual void SetCaret(uint32_t offset) = 0;
    // The first character of the page shown now, relative to the page loaded last.
    virtual uint32_t ShownPageStart() = 0;
    // How much of text the first page would hold, laid out as the view shows the mode entered
    // last (a book is typed a page at a time, the pages the user sees). 0: this view lays out
    // no pages.
    virtual uint32_t FirstPageLength(std::u16string_view text)
    {
        (void)text;
        return 0;
    }
    // Stops the view's animations (a page turn in progress just ends).
    virtual void StopView() = 0;
    virtual void ShowNotice(const std::u16string& title, const std::u16string& description,
                            const std::u16string& footer) = 0;
    virtual void HideNotice() = 0;
    // Marks the next key and its finger (found false: no mark).
    virtual void MarkNextKey(char16_t ch, bool found) = 0;
    // The on-screen keyboard, or the hands picture in its place.
    virtual void SetKeyboardShown(bool shown) = 0;
    // The on-screen keyboard shows the numeric keypad (a lesson typed on the keypad, whose
    // keys are marked there) or the main block. A view without a keyboard ignores it.
    virtual void SetKeypadShown(bool keypad) { (void)keypad; }
    // The keyboard shows the layout loaded now.
    virtual void RefreshKeyboard() = 0;
    virtual void ShowStatistics(const StatisticsBlock& block, double errorFactor) = 0;
    virtual void FlashWink() = 0;
    virtual void Repaint() = 0;
};

} // namespace kf
