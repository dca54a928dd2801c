#include "core/dialogs.h"

#include "scripteddialogs.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

TEST(DialogSeam, ScriptAnswersInOrder)
{
    ScriptedDialogs script;
    script.expectMessage("Saved.").answerChoice(3).answerOpen("/tmp/a.dvk");
    dialogs().message("Saved.");
    EXPECT_EQ(dialogs().choice("Q?", "Why", "Cancel", "", "OK"), 3);
    EXPECT_EQ(dialogs().openFile({}), std::optional<std::string>("/tmp/a.dvk"));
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
