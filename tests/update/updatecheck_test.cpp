/*
 * Tests the update check's pure functions in tables of cases: version ordering, judging the
 * fetched version reply, the result messages, the update addresses and which of them are accepted,
 * and how download sizes map onto a progress bar. Version pairs are checked both ways round, so
 * the ordering must be antisymmetric. Each test builds its model fresh, with a fixed running
 * version and site folder.
 */
#include "update/updatecheck.h"

#include "core/model.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The running version that comparisons and messages are measured against; its leading 3.42 is what
// counts, not the date.
constexpr const char* running = "3.42 August 9, 2022";

// Opening values come first, then a fixed version and site folder, so the messages and addresses
// below come out predictable.
Model runningModel()
{
    Model m;
    setOpeningValues(m);
    m.version = running;
    m.websource = "https://updates.zezezuz.invalid/";
    return m;
}

// Folds a comparison result to -1, 0 or 1, because only its sign is checked: for 7, (7 > 0) - (7 <
// 0) gives 1 - 0 = 1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// A fetch that got an answer, with its status and body; the VersionFetch{} case below is a fetch
// with no answer.
VersionFetch reply(std::string body, int status = 200)
{
    return {true, status, std::move(body)};
}

}  // namespace

TEST(CompareVersions, OrdersLeadingDottedNumbersNumerically)
{
    struct Case { std::string_view a, b; int want; };
    const Case cases[] = {
        {"3.43 January 1, 2024", running, 1},
        {"3.100", running, 1},                  // in text order '1' < '4' would make it older
        {"3.9", "3.10", -1},
        {"10.0", "9.99", 1},
        {"3.42 AUGUST 9, 2022", running, 0},
        {"3.42 September 1, 2022", running, 0},  // the number is the version, not the date
        {"3.42.0", "3.42", 0},                  // a missing part counts as 0
        {"3.42.1", "3.42", 1},
        {"03.042", "3.42", 0},
        {"3.123456789012345678901234567890", "3.123456789012345678901234567889", 1},  // > 64 bit
        {"3.", "3.1", -1},                      // a dot without digits ends the number
    };
    // Each pair is also tried reversed, so the result must flip sign, and equal cases must stay 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
        EXPECT_EQ(sign(compareVersions(c.a, c.b)), c.want);
        EXPECT_EQ(sign(compareVersions(c.b, c.a)), -c.want);
    }
}

// Where a side has no leading dotted number, the texts are compared without case, so "beta" ranks
// above "alpha".
TEST(CompareVersions, ComparesTextWithoutCaseWhereNoNumberCanBeRead)
{
    struct Case { std::string_view a, b; int want; };
    const Case cases[] = {
        {"beta", "alpha", 1},
        {"Beta", "bETA", 0},
        {"abc", "abcd", -1},          // the beginning of the other is the smaller
        {"3.42", "version 3", -1},    // '3' is below 'v'
        {"", "3.42", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
        EXPECT_EQ(sign(compareVersions(c.a, c.b)), c.want);
        EXPECT_EQ(sign(compareVersions(c.b, c.a)), -c.want);
    }
}

TEST(JudgeVersionReply, TakesOnlyTrimmedVersionsFromSuccessfulReplies)
{
    const Model m = runningModel();
    struct Case { const char* why; VersionFetch fetch; CheckResult result; std::string reply; };
    // A usable reply has a success status (200 and 201 pass; 302, 404 and 500 fail) and one line
    // of valid UTF-8 with no control characters, led by a dotted number, after the byte order
    // mark, blanks and line ends around it are trimmed. Markup gives badLink, other unusable
    // replies give failed, and only accepted replies carry their text.
    const Case cases[] = {
        {"newer", reply("3.43 January 1, 2024"), CheckResult::newer, "3.43 January 1, 2024"},
        {"older", reply("3.41"), CheckResult::older, "3.41"},
        {"same in other case", reply("3.42 AUGUST 9, 2022"), CheckResult::same,
         "3.42 AUGUST 9, 2022"},
        {"trailing line feed", reply("3.42 August 9, 2022\n"), CheckResult::same,
         "3.42 August 9, 2022"},
        {"blanks, CR LF and a byte order mark", reply("\xEF\xBB\xBF  3.43\r\n"),
         CheckResult::newer, "3.43"},
        {"3.100 is newer", reply("3.100"), CheckResult::newer, "3.100"},
        {"created", reply("3.43", 201), CheckResult::newer, "3.43"},
        {"page at the start", reply("<html>3.43</html>"), CheckResult::badLink, ""},
        {"page further on", reply("3.43 <b>"), CheckResult::badLink, ""},
        {"not found", reply("3.43", 404), CheckResult::failed, ""},
        {"not found page", reply("<html>404</html>", 404), CheckResult::failed, ""},
        {"server error", reply("3.43", 500), CheckResult::failed, ""},
        {"redirect not followed", reply("3.43", 302), CheckResult::failed, ""},
        {"no answer", VersionFetch{}, CheckResult::failed, ""},
        {"empty", reply(""), CheckResult::failed, ""},
        {"white space only", reply(" \n"), CheckResult::failed, ""},
        {"no dotted number", reply("43"), CheckResult::failed, ""},
        {"words", reply("Service unavailable"), CheckResult::failed, ""},
        {"two lines", reply("3.43\nrm -rf"), CheckResult::failed, ""},
        {"control character", reply(std::string("3.43\0x", 6)), CheckResult::failed, ""},
        {"not UTF-8", reply("3.43 \xFF"), CheckResult::failed, ""},
        {"oversize", reply("3.43" + std::string(maxVersionReplyBytes, ' ')),
         CheckResult::failed, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const CheckOutcome outcome = judgeVersionReply(m, c.fetch);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.reply, c.reply);
    }
}

TEST(JudgeVersionReply, AcceptsAReplyOfExactlyTheLimit)
{
    const Model m = runningModel();
    // 4 bytes of version plus maxVersionReplyBytes - 4 blanks is exactly the limit; the oversize
    // case above, 4 bytes over it, is refused, so the limit is inclusive.
    const std::string body = "3.43" + std::string(maxVersionReplyBytes - 4, ' ');
    EXPECT_EQ(judgeVersionReply(m, reply(body)).result, CheckResult::newer);
}

TEST(ResultText, WritesEachOutcomeWithTheRunningVersion)
{
    const Model m = runningModel();
    // The dark flag is checked only on the same-version message, where it adds one line.
    struct Case { CheckOutcome outcome; bool dark; std::string want; };
    // Messages quote the model's running version, not the reply's spelling: the same-version case
    // shows "August" although the reply said "august".
    const Case cases[] = {
        {{CheckResult::noNetwork, ""}, false,
         "Web connection was unsuccessful.\nPlease check network or use a browser to access "
         "link."},
        {{CheckResult::badLink, ""}, false,
         "There is a problem with the update link.\nPlease use a browser to access link."},
        {{CheckResult::newer, "3.43 January 1, 2024"}, false,
         "The newest version is 3.43 January 1, 2024.\nYou are running version 3.42 August 9, "
         "2022.\n\nDownload latest version to desktop?"},
        {{CheckResult::older, "3.41"}, false,  // no full stop after the running version
         "You are running version 3.42 August 9, 2022\nwhich is newer than online 3.41."},
        {{CheckResult::same, "3.42 august 9, 2022"}, false,
         "You are running version 3.42 August 9, 2022.\n\nThis 64 bit version of Zezezuz is up "
         "to date."},
        {{CheckResult::same, "3.42"}, true,
         "You are running version 3.42 August 9, 2022.\n\nThis 64 bit version of Zezezuz is up "
         "to date.\nCurrently running in dark mode."},
        {{CheckResult::failed, ""}, false,
         "The version check was unsuccessful.\nPlease check network or use a browser to access "
         "link."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(resultText(m, c.outcome, c.dark), c.want);
    }
}

// The fixed file names are appended to the model's site folder as they are, parentheses included.
TEST(UpdateAddresses, AppendFileNamesToTheSiteFolderUnchanged)
{
    const Model m = runningModel();
    EXPECT_EQ(versionFileAddress(m), "https://updates.zezezuz.invalid/Zezezuz_version.txt");
    EXPECT_EQ(archiveAddress(m), "https://updates.zezezuz.invalid/Zezezuz(linux).zip");
    EXPECT_EQ(archiveFileName(m), "Zezezuz(linux).zip");
}

TEST(UpdateAddresses, BuiltInSiteIsAcceptedAndEndsWithSlash)
{
    const std::string site = updateSiteAddress();
    ASSERT_FALSE(site.empty());
    EXPECT_EQ(site.back(), '/');
    EXPECT_TRUE(isAcceptedUpdateAddress(site));
}

TEST(UpdateAddresses, AcceptsHttpsAndPlainHttpOnlyOnThisMachine)
{
    struct Case { std::string_view address; bool want; };
    const Case cases[] = {
        {"https://updates.example.org/zezezuz/", true},
        {"HTTPS://updates.example.org/", true},
        {"https://127.0.0.1:8443/", true},
        {"http://127.0.0.1:8080/", true},
        {"http://[::1]:8080/", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:1/", true},
        {"http://updates.example.org/", false},
        {"http://10.0.0.1/", false},
        {"http://0.0.0.0:8080/", false},
        {"http://localhost.example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://127.0.0.1@example.org/", false},  // the host is example.org
        {"ftp://127.0.0.1/", false},
        {"file:///etc/", false},
        {"https:///nohost", false},
        {"", false},
        {"updates.example.org/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isAcceptedUpdateAddress(c.address), c.want);
    }
}

TEST(ProgressBarValues, ShowsBytesOutOfTotalAndScalesPastIntRange)
{
    // Bytes out of total while both fit an int, halving both otherwise: 6 << 31 is 12884901888,
    // halved 6442450944, twice 3221225472, still above INT_MAX 2147483647, so three halvings give
    // 3 << 29 and 3 << 28. Received past the total is clamped to it.
    struct Case { std::int64_t received, total; ProgressBarValues want; };
    const Case cases[] = {
        {0, 1000, {0, 1000}},
        {400, 1000, {400, 1000}},
        {1000, 1000, {1000, 1000}},
        {500, -1, {0, 0}},                                // no size announced: a busy bar
        {0, 0, {0, 0}},
        {3LL << 31, 6LL << 31, {3 << 28, 3 << 29}},        // 12 GiB halved three times to fit
        {2000, 1000, {1000, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.received) + " of " + std::to_string(c.total));
        const ProgressBarValues got = progressBarValues(c.received, c.total);
        EXPECT_EQ(got, c.want);
        // Whatever the inputs, the maximum must fit the bar's int range.
        EXPECT_LE(got.maximum, INT_MAX);
    }
}
