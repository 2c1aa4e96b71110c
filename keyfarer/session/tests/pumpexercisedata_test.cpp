// The engine's requests answered by the data supplier: test texts with their type, the error
// key and its message on failure.
#include "session/pumpexercisedata.h"

#include "platform/bytes.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

// Keeps only the message key of each supplier error, so the test can check which key was reported.
class CapturingSink : public SupplierMessageSink
{
public:
    std::vector<std::u16string> keys;
    void ShowSupplierError(std::u16string_view key, std::u16string_view, uint32_t) override
    {
        keys.emplace_back(key);
    }
};

TEST(PumpExerciseData, ReadsTestTextsThroughTheSupplier)
{
    test::TempDir dir;
    CapturingSink sink;
    CPump_TypingData pump;
    std::filesystem::create_directories(dir.path() / "Account");
    pump.SetDataFolder(dir.Folder());
    pump.SetMessageSink(&sink);
    pump.SetTexts({u"%d KB, %s", u"Texts: %d, sub-folders: %d", u"Free typing"});
    std::string prose;
    // Repeats the sentence until there are at least 300 characters, then truncates to exactly 300.
    while (prose.size() < 300)
        prose += "The quick brown fox jumps over the lazy dog. ";
    prose.resize(300);
    // Stored with a .txt extension and forward slashes, but requested below as a backslash path
    // without an extension.
    dir.Write("TestTexts/Prose/short.txt", prose);

    PumpExerciseData engine(pump);
    engine.SetErrorKey(u"IDS_ERR_LOADTEST");
    EXPECT_EQ(pump.ErrorKey(), u"IDS_ERR_LOADTEST");
    Bytes text;
    // Preset to 9 so that expecting 0 shows ReadTestText actually wrote the type.
    uint8_t type = 9;
    ASSERT_TRUE(engine.ReadTestText(u"Prose\\short", text, type));
    // The ASCII prose is widened character by character to compare with the UTF-16 text the engine
    // returns.
    EXPECT_EQ(BytesToUtf16(text), std::u16string(prose.begin(), prose.end()));
    EXPECT_EQ(type, 0);
    // A missing text fails and reports through the sink under the key set with SetErrorKey.
    EXPECT_FALSE(engine.ReadTestText(u"Prose\\none", text, type));
    ASSERT_FALSE(sink.keys.empty());
    EXPECT_EQ(sink.keys.back(), u"IDS_ERR_LOADTEST");
    EXPECT_EQ(&engine.TutorialData(), &pump);
}

} // namespace
} // namespace kf
