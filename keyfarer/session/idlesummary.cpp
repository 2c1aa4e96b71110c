/*
 * Builds the idle desk's notice texts. NewestLessonResult scans the user's result file backward
 * and stops at the newest lesson record with typed characters. MakeIdleSummary turns the profile
 * and that record into two texts: a title with the user's name, and a description. The description
 * gives the last lesson's net speed, accuracy and date, or a first-lesson text when there is no
 * record, and then what the Lesson tool starts next.
 */
#include "session/idlesummary.h"

#include "platform/localeform.h"
#include "platform/textformat.h"
#include "session/typingfigures.h"
#include "users/userdata.h"
#include "users/userprofile.h"

namespace kf {

std::optional<CResultRecord> NewestLessonResult(CUserData& file)
{
    std::optional<CResultRecord> found;
    if (!file.IsOpen())
        return found;
    file.ScanBackward([&](ByteSpan record, int64_t) {
        // Returning false stops the scan, so a record of another size ends the search and nothing
        // older is read.
        if (record.size() != CResultRecord::kSize)
            return false;
        CResultRecord r;
        r.Assign(record);
        // Returning true goes on to older records. Games and records with no typed characters are
        // passed over this way.
        if (!IsLessonTextKind(r.ExerciseKind()) || r.IsGame() || r.CharsTyped() == 0)
            return true;
        found = r;
        return false;
    });
    return found;
}

IdleSummary MakeIdleSummary(const CUserProfile& options,
                            const std::optional<CResultRecord>& lastLesson, bool chooseLesson,
                            const std::function<std::u16string(std::u16string_view)>& text,
                            const std::function<std::u16string(std::u16string_view)>& expandKeys)
{
    const auto lessonName = [&](std::u16string_view name) {
        return expandKeys ? expandKeys(name) : std::u16string(name);
    };
    IdleSummary s;
    std::u16string name = options.FullName();
    // When the full name is empty, the account name greets the user.
    if (name.empty())
        name = options.AccountName();
    s.title = FormatText(text(u"IDS_MES_IDLE_TITLE"), {name});

    if (lastLesson) {
        const CResultRecord& r = *lastLesson;
        // An error factor of 0 in the options is taken as 5, for both the net speed and the
        // accuracy.
        const int64_t factor = options.ErrorFactor() == 0 ? 5 : options.ErrorFactor();
        const bool wpm = options.SpeedUnitWpm() != 0;
        double net = NetSpeed(r.CharsTyped(), r.CharsCorrect(), factor, r.TypingTime());
        // The net speed is converted to words per minute only when the options ask for that unit,
        // and the matching unit text is chosen.
        if (wpm)
            net = WordsPerMinute(net);
        const std::u16string speed =
            FormatText(text(wpm ? u"IDS_TYPINGINFO_SPUNITWPM" : u"IDS_TYPINGINFO_SPUNITCPM"),
                       {ShownValue(net)});
        const std::u16string accuracy =
            FormatText(text(u"IDS_TYPINGINFO_ACCURACYVALUE"),
                       {ShownAccuracy(Accuracy(r.CharsTyped(), r.CharsCorrect(), factor))});
        const LocalDateTime t = r.StartTime();
        const std::u16string when = LocaleDateText(int(t.year), int(t.month), int(t.day));
        s.description = FormatText(text(u"IDS_MES_IDLE_LASTLESSON"),
                                   {lessonName(r.LessonName()), when, speed, accuracy});
    } else {
        s.description = text(u"IDS_MES_IDLE_FIRSTLESSON");
    }

    const std::u16string course = options.LastCourse();
    const std::u16string lesson = options.LastLesson();
    std::u16string next;
    // When the remembered course or lesson is missing, the text asks the user to choose one.
    // Otherwise chooseLesson picks whether the text promises the chooser or starts the named
    // lesson.
    if (course.empty() || lesson.empty())
        next = text(u"IDS_MES_IDLE_NEXT_CHOOSE");
    else
        next = FormatText(
            text(chooseLesson ? u"IDS_MES_IDLE_NEXT_CHOOSER" : u"IDS_MES_IDLE_NEXT_START"),
            {lessonName(lesson), course});
    // What the Lesson tool starts ends the text; the footer line is too short for it.
    s.description += u"\n\n" + next;
    return s;
}

} // namespace kf
