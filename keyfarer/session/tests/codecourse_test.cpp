// A code course on the desk session: its input-method keyboard (".ikbl" in the Tutorial folder)
// is loaded by name as the program loads any keyboard, its key drill starts, and the
// characters an input method commits are judged against the drill.
#include "content/keyboardlayout.h"
#include "session/desksession.h"
#include "session/paradigmpump.h"
#include "testsupport/deskfixture.h"
#include "users/keyboardbyname.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::Utf16Bytes;

class CodeCourseTest : public test::DeskSessionFixture
{
protected:
    void SetUp() override
    {
        DeskSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_dir.Write("Data/Tutorial/Wubi/wubi.btf",
                    Utf16Bytes(u"[Header]\r\nTag=KBTRAIN\r\nName=Wubi Basics\r\nLessonCount=1\r\n"
                               u"TrainType=3\r\nKeyboardLayoutType=255\r\nForHand=255\r\n"
                               u"KeyboardLayout_File=wubi.ikbl\r\nCode_File=wubi.txt\r\n"
                               u"[Lesson_0]\r\nName=First keys\r\nTrainChars=\u5DE5\u4E86\u4EE5\r\n"
                               u"ContentSize=0\r\n",
                               true));
        m_dir.Write("Data/Tutorial/Wubi/wubi.txt",
                    Utf16Bytes(u"[TUTORIALCOD][Wubi]\u5DE5a \u4E86b \u4EE5c", true));
        m_dir.Write("Data/Tutorial/Wubi/wubi.ikbl",
                    Utf16Bytes(u"[General]\r\nTag=IMEKEYBOARDLAYOUT\r\n[KeyChars]\r\nA=\u5DE5\r\n", true));
        m_dir.Write("Data/Tutorial/Wubi/labels.ikbl",
                    Utf16Bytes(u"[General]\r\nTag=IMEKEYBOARDLAYOUT\r\nStandard_layout=1\r\n"
                               u"[KeyChars]\r\nA=\u5DE5\r\n",
                               true));
        m_dir.Write("Data/Tutorial/Wubi/plain.ikbl", Utf16Bytes(u"[General]\r\nTag=OTHER\r\n", true));
    }
};

// Each name as the program loads it: what it loads, and what it leaves when it fails.
TEST_F(CodeCourseTest, AKeyboardIsLoadedByItsName)
{
    struct Case
    {
        const char16_t* name;
        KeyboardLoad result;
        bool inputMethod;
        size_t mainKeys; // 0: the keys of the user's US layout
    };
    const Case cases[] = {
        {u"Wubi\\wubi.ikbl", KeyboardLoad::Loaded, true, 26},
        {u"Wubi\\WUBI.IKBL", KeyboardLoad::Loaded, true, 26},
        {u"Wubi\\labels.ikbl", KeyboardLoad::Loaded, true, 0},
        {u"US", KeyboardLoad::Loaded, false, 0},
        // Not an input-method keyboard: a layout of that name is looked for, and there is none.
        {u"Wubi\\plain.ikbl", KeyboardLoad::NotRead, false, 0},
        {u"Wubi\\missing.ikbl", KeyboardLoad::NotRead, false, 0},
        {u".ikbl", KeyboardLoad::NotRead, false, 0},
    };
    CKeyboardLayout us;
    ASSERT_EQ(LoadKeyboardByName(m_env->Supplier(), u"US", m_env->UserOptions(), us),
              KeyboardLoad::Loaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        CKeyboardLayout layout = us;
        EXPECT_EQ(LoadKeyboardByName(m_env->Supplier(), c.name, m_env->UserOptions(), layout), c.result);
        EXPECT_EQ(layout.IsInputMethodKeyboard(), c.inputMethod);
        EXPECT_EQ(layout.MainKeyCount(), c.mainKeys ? c.mainKeys : us.MainKeyCount());
        if (c.inputMethod) {
            // The A key carries its code character.
            bool labelled = false;
            for (size_t i = 0; i < layout.MainKeyCount(); ++i)
                if (layout.MainKey(i)->Base() == u'a')
                    labelled = layout.KeyLabel(i) == u"\u5DE5";
            EXPECT_TRUE(labelled);
        }
    }
}

TEST_F(CodeCourseTest, AKeyDrillIsTypedThroughTheInputMethod)
{
    m_env->UserOptions().SetLastCourse(u"Wubi Basics");
    m_env->UserOptions().SetLastLesson(u"First keys");
    ASSERT_TRUE(m_session->StartLesson(false));
    CParadigmPump& pump = m_env->Pump();
    EXPECT_EQ(pump.Kind(), kind::kKeyDrill);
    EXPECT_TRUE(m_env->KeyboardLayout().IsInputMethodKeyboard());
    std::string code;
    ASSERT_TRUE(pump.CodeTips().CodeOf(u'\u5DE5', code));
    EXPECT_EQ(code, "a");
    if (m_session->AwaitedKey() != 0)
        Type(13);
    ASSERT_TRUE(m_session->TakesComposedText());
    const std::u16string drill(pump.Sample().substr(0, 3));
    m_session->TypeComposedText(drill);
    EXPECT_EQ(pump.Position(), 3u);
    EXPECT_EQ(pump.Correct(), 3u);
    m_session->TypeComposedText(u"\u4E00");
    EXPECT_EQ(pump.Position(), 4u);
    EXPECT_EQ(pump.Correct(), 3u);
}

} // namespace
} // namespace kf
