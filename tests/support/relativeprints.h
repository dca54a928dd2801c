#pragma once
// Prints through Qt's own printer dialog to names typed relative to a working folder that is not
// the home folder. Qt's dialog looks at such a name in the working folder but printed it in the
// home folder, replacing a file there without a question.
#include "linklayouts.h"
#include "ownfolders.h"
#include "qtdialogsoverscript.h"
#include "scripteddialogs.h"

#include <QDir>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

// Runs print for each case with both print dialogs confirmed, the name typed into Qt's printer
// dialog and Qt's question answered as the case says; checks that the question, where there is
// one, names the file in the working folder, that only the file reached there changed (it got
// what expectWritten says) and that the home folder stayed as it was.
inline void expectQtDialogPrintsRelativeNamesInTheWorkingFolder(
    const std::function<void()>& print,
    const std::function<void(const std::string& file)>& expectWritten)
{
    struct Case {
        const char* what;
        const char* typed;
        QMessageBox::StandardButton answer;
        bool asked;
        const char* reached;  // in the working folder; empty: nothing is written
    };
    const Case cases[] = {
        {"a name the home folder holds", "report.pdf", QMessageBox::Yes, false, "report.pdf"},
        {"a name the working folder holds, kept", "kept.pdf", QMessageBox::No, true, ""},
        {"a name the working folder holds, replaced", "kept.pdf", QMessageBox::Yes, true,
         "kept.pdf"},
        {"a link to nothing", "link.pdf", QMessageBox::Yes, false, "out/made.pdf"},
        {"a name in a folder only the working folder has", "out/new.pdf", QMessageBox::Yes,
         false, "out/new.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OwnFolders folders;
        std::ofstream(folders.home("report.pdf")) << "the home folder's own";
        std::ofstream(folders.working("kept.pdf")) << "kept as it was";
        std::filesystem::create_directory(folders.working("out"));
        ASSERT_EQ(::symlink("out/made.pdf", folders.working("link.pdf").c_str()), 0);
        const FolderSnapshot home = folderSnapshot(folders.home(""));
        const FolderSnapshot working = folderSnapshot(folders.working(""));

        ScriptedDialogs script;
        script.answerPageSetup(true);
        QtPrintDialogOverScript qt(script, {c.typed}, c.answer);
        print();

        ASSERT_EQ(qt.qtMessages.size(), c.asked ? 1 : 0) << qt.qtMessages.join(" | ").toStdString();
        if (c.asked) {
            const QString file = QDir::currentPath() + "/" + c.typed;
            EXPECT_TRUE(qt.qtMessages[0].contains(file)) << qt.qtMessages[0].toStdString();
        }
        EXPECT_EQ(qt.stayedOpenOn,
                  c.answer == QMessageBox::No ? std::vector<std::string>{c.typed}
                                              : std::vector<std::string>{});
        expectOnlyWritten(working, folderSnapshot(folders.working("")), c.reached,
                          [&] { expectWritten(folders.working(c.reached)); });
        EXPECT_EQ(folderSnapshot(folders.home("")), home);
    }
}
