/*
 * Checks the dialog seam that core code calls through dialogs(). A ScriptedDialogs answers
 * messages, choices and file requests from answers queued in advance. A dialog nobody scripted
 * records a non-fatal test failure and returns a default rather than waiting. Progress reports are
 * counted apart from dialogs and are cancelled only where the script says so.
 */
#include "core/dialogs.h"

#include "scripteddialogs.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

TEST(DialogSeam, ScriptAnswersInOrder)
{
    ScriptedDialogs script;
    script.expectMessage("Saved.").answerChoice(3).answerOpen("/tmp/a.dvk");
    dialogs().message("Saved.");
    EXPECT_EQ(dialogs().choice("Q?", "Why", "Cancel", "", "OK"), 3);
    EXPECT_EQ(dialogs().openFile({}), std::optional<std::string>("/tmp/a.dvk"));
    // The script records the fifth argument of choice as the cancel label.
    EXPECT_EQ(script.lastChoice.cancel, "OK");
}

TEST(DialogSeam, UnscriptedDialogFailsInsteadOfWaiting)
{
    EXPECT_NONFATAL_FAILURE(dialogs().message("Surprise"), "unscripted dialog: message: Surprise");
    EXPECT_NONFATAL_FAILURE(
        {
            const int answer = dialogs().choice("Q?", "", "Cancel", "", "OK");
            EXPECT_EQ(answer, 0);
        },
        "unscripted dialog");
}

TEST(DialogSeam, ProgressIsCancelledOnlyWhereScriptedAndNeverFailsATest)
{
    ScriptedDialogs script;
    script.cancelProgressAt(3);
    auto cancelled = dialogs().progress("Listing...");
    EXPECT_FALSE(cancelled->cancelled(0));
    EXPECT_FALSE(cancelled->cancelled(0.2));
    // The third report, at 0.4, is the first one cancelled.
    EXPECT_TRUE(cancelled->cancelled(0.4));
    EXPECT_TRUE(cancelled->cancelled(0.6));  // and stays so

    auto unscripted = dialogs().progress("Searching...");
    for (int i = 0; i <= 100; ++i) {
        EXPECT_FALSE(unscripted->cancelled(i / 100.0));
    }
    EXPECT_EQ(script.progressTexts(), (std::vector<std::string>{"Listing...", "Searching..."}));
    // Four reports come from the first progress and 101 from the loop.
    EXPECT_EQ(script.progressReports(), 105);
    EXPECT_TRUE(script.shown().empty());  // a progress is no dialog the script must expect
    EXPECT_NONFATAL_FAILURE((void)unscripted->cancelled(1.5), "progress reported at 1.5");
}

TEST(DialogSeam, ACancelNeverUsedFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.cancelProgressAt(1);
        },
        "scripted progress cancel(s) never used");
}

TEST(DialogSeam, WithoutASeamAProgressIsNeverCancelled)
{
    // installDialogs returns the seam it replaces, so the test can put it back at the end.
    DialogSeam* script = installDialogs(nullptr);
    auto progress = dialogs().progress("Listing...");
    EXPECT_FALSE(progress->cancelled(0.5));
    EXPECT_FALSE(noProgress().cancelled(1));
    installDialogs(script);
}
