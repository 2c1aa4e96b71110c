/*
 * Checks ParseBatchArguments, which turns a batch command line into a BatchArguments record of
 * output folder, conversion options, paths and job count, or returns false with a single message
 * in the error string. The Accepted test reuses one record across calls, so each later parse also
 * shows which fields a new parse sets back to their defaults. The Refused test pairs each argument
 * list with the exact message expected.
 */
#include "core/batcharguments.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

using Args = std::vector<std::string>;

TEST(BatchArgumentsTest, Accepted)
{
    BatchArguments parsed;
    std::string error;
    // "--" ends option parsing, so "--odd.pdf" after it is taken as a path. "ALL" for --last is
    // stored as "ALL PAGES", --no-page-breaks is stored as "NO", and the password keeps its inner
    // blank.
    ASSERT_TRUE(ParseBatchArguments({"--output", "out", "--first", "2", "--last", "ALL", "a.pdf",
                                     "--no-page-breaks", "--password", "p w", "--", "--odd.pdf", "dir"},
                                    parsed, error))
        << error;
    EXPECT_EQ(parsed.outputFolder, "out");
    EXPECT_EQ(parsed.options.firstPage, "2");
    EXPECT_EQ(parsed.options.lastPage, "ALL PAGES");
    EXPECT_EQ(parsed.options.pageBreaks, "NO");
    EXPECT_EQ(parsed.options.password, "p w");
    EXPECT_EQ(parsed.paths, (Args{"a.pdf", "--odd.pdf", "dir"}));

    ASSERT_TRUE(ParseBatchArguments({"--last", "9", "--output", "o", "x"}, parsed, error));
    EXPECT_EQ(parsed.options.lastPage, "9");
    // The record from the first parse is reused here, so these lines show that a new parse resets
    // firstPage, pageBreaks and password rather than keeping "2", "NO" and "p w".
    EXPECT_EQ(parsed.options.firstPage, "1");
    EXPECT_EQ(parsed.options.pageBreaks, "YES");
    EXPECT_EQ(parsed.options.password, " ");

    // Without --jobs the count stays 0; from the command line only 1 to 9999 is accepted, as the
    // refused cases show.
    EXPECT_EQ(parsed.jobs, 0); // one per processor
    ASSERT_TRUE(ParseBatchArguments({"--jobs", "3", "--output", "o", "x"}, parsed, error));
    EXPECT_EQ(parsed.jobs, 3);

    // The converter's highest page number, also with leading zeros, passes as it stands.
    ASSERT_TRUE(ParseBatchArguments({"--first", "2147483647", "--last", "000002147483647", "--output", "o", "x"},
                                    parsed, error))
        << error;
    // The page text is kept exactly as written, leading zeros included, and only its value is held
    // against the highest page number.
    EXPECT_EQ(parsed.options.firstPage, "2147483647");
    EXPECT_EQ(parsed.options.lastPage, "000002147483647");

    // --help alone is accepted although --output and a path are both missing.
    ASSERT_TRUE(ParseBatchArguments({"--help"}, parsed, error));
    EXPECT_TRUE(parsed.help);
}

TEST(BatchArgumentsTest, Refused)
{
    // Each message names the option and quotes the rejected text in single quotes, so an empty
    // value shows as ''. A number too large gets its own message naming the limit instead.
    const std::pair<Args, const char*> cases[] = {
        {{"a.pdf"}, "--output DIR is missing"},
        {{"--output", "o"}, "no PATH to convert"},
        {{"--output"}, "--output needs a value"},
        {{"--output", "", "a"}, "--output needs a folder"},
        {{"--output", "o", "--first", "1x", "a"}, "--first needs a page number, not '1x'"},
        {{"--output", "o", "--first", "", "a"}, "--first needs a page number, not ''"},
        {{"--output", "o", "--last", "some", "a"}, "--last needs a page number or ALL, not 'some'"},
        // Past the converter's integers a page number would wrap round to another page.
        {{"--output", "o", "--first", "4294967298", "a"},
         "--first: page 4294967298 is past the highest page number, 2147483647"},
        {{"--output", "o", "--first", "2147483648", "a"},
         "--first: page 2147483648 is past the highest page number, 2147483647"},
        {{"--output", "o", "--last", "99999999999999999999", "a"},
         "--last: page 99999999999999999999 is past the highest page number, 2147483647"},
        {{"--output", "o", "--verbose", "a"}, "unknown option --verbose"},
        {{"--output", "o", "--jobs", "0", "a"}, "--jobs needs a number from 1 to 9999, not '0'"},
        {{"--output", "o", "--jobs", "two", "a"}, "--jobs needs a number from 1 to 9999, not 'two'"},
        {{"--output", "o", "--jobs", "99999", "a"}, "--jobs needs a number from 1 to 9999, not '99999'"},
    };
    // A fresh record and error string for each case keep one case's leftovers out of the next
    // comparison.
    for (const auto& [args, message] : cases) {
        BatchArguments parsed;
        std::string error;
        EXPECT_FALSE(ParseBatchArguments(args, parsed, error));
        EXPECT_EQ(error, message);
    }
}

} // namespace
} // namespace pw
