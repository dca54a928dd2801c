#pragma once
// Files reached through links, laid out in a test's own folder as users keep them: a folder
// home/latest that is a link to data/proj/out, in which relative links count from data/proj/out,
// the folder they really stand in. A writer that reads a link's text against the path as spelt
// lands in home/runs instead, where files the user never named wait, one of them a named pipe.
#include "qtdialogsoverscript.h"
#include "scripteddialogs.h"

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

struct LinkCase {
    std::string what;
    std::string chosen;   // the path the user names, through home/latest
    std::string reached;  // under the root: the file the system reaches; empty when refused
    std::string refusal;  // why nothing may be written, as a message's clause
    bool notAFile = false;
};

// What a folder holds, each entry under its path below the root: its kind, its permissions and
// its content (a file's bytes, a link's text). Links are not followed and pipes not opened.
struct FolderEntry {
    std::string content;
    std::filesystem::perms perms{};
    bool operator==(const FolderEntry&) const = default;
};
using FolderSnapshot = std::map<std::string, FolderEntry>;

// A PDF file's bytes would fill the failure's text: their start says enough.
inline void PrintTo(const FolderEntry& entry, std::ostream* os)
{
    *os << '"' << entry.content.substr(0, 40) << "\" " << std::oct
        << static_cast<unsigned>(entry.perms) << std::dec;
}

// What the folder at root holds, each entry under its path below root.
inline FolderSnapshot folderSnapshot(const std::string& root)
{
    namespace fs = std::filesystem;
    FolderSnapshot entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = entry.symlink_status();
        std::string content;
        if (fs::is_symlink(status)) {
            content = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            std::ifstream in(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        } else if (fs::is_fifo(status)) {
            content = "a named pipe";
        } else if (fs::is_directory(status)) {
            content = "a folder";
        }
        // Lexically: relative() would follow links to folders.
        entries[entry.path().lexically_relative(root).string()] = {content, status.permissions()};
    }
    return entries;
}

// Checks that of what a folder held before and holds after a write, only the entry reached
// changed, if any (empty: none): it got new content, kept its permissions where it was there
// before, and expectWritten holds.
inline void expectOnlyWritten(FolderSnapshot before, FolderSnapshot after,
                              const std::string& reached,
                              const std::function<void()>& expectWritten)
{
    if (!reached.empty()) {
        const auto was = before.find(reached);
        const auto is = after.find(reached);
        EXPECT_TRUE(is != after.end()) << reached << " was not made";
        if (is != after.end()) {
            if (was != before.end()) {
                EXPECT_TRUE(is->second.content != was->second.content) << reached;
                EXPECT_EQ(is->second.perms, was->second.perms);
            }
            expectWritten();
        }
        before.erase(reached);
        after.erase(reached);
    }
    EXPECT_EQ(after, before);
}

class LinkLayouts {
public:
    // Every file name ends in suffix (".dvk", ".pdf").
    LinkLayouts(const std::string& root, const std::string& suffix)
        : root_(root)
    {
        namespace fs = std::filesystem;
        for (const char* folder : {"data/proj/out", "data/proj/runs", "home/runs"}) {
            fs::create_directories(root + "/" + folder);
        }
        link("../data/proj/out", "home/latest");
        const auto out = [&](const std::string& name) { return "data/proj/out/" + name + suffix; };
        const auto runs = [&](const std::string& name) { return "data/proj/runs/" + name + suffix; };
        const auto wrong = [&](const std::string& name) { return "home/runs/" + name + suffix; };
        const auto chosen = [&](const std::string& name) {
            return root + "/home/latest/" + name + suffix;
        };

        // The issue as it was seen: "../runs/r5" read against home/latest is home/runs/r5.
        file(runs("r5"), "r5 as it was", 0604);
        link("../runs/r5" + suffix, out("latest"));
        file(wrong("r5"), "a file never named");
        reaches("a relative link behind a folder link", chosen("latest"), runs("r5"));

        file(runs("r6"), "r6 as it was");
        link("r6" + suffix, runs("up"));
        file(wrong("r6"), "a file never named");
        reaches("'..' after a folder link, then a relative link",
                root + "/home/latest/../runs/up" + suffix, runs("r6"));

        file(runs("r7"), "r7 as it was");
        link(root + "/" + runs("r7"), out("absolute"));
        reaches("an absolute link", chosen("absolute"), runs("r7"));

        file(runs("r8"), "r8 as it was");
        link("../runs/hop" + suffix, out("chain"));
        link("r8" + suffix, runs("hop"));
        reaches("a chain of relative links", chosen("chain"), runs("r8"));

        link("../runs/fresh" + suffix, out("dangling"));
        reaches("a relative link to nothing yet", chosen("dangling"), runs("fresh"));

        link(root + "/" + runs("later"), out("ahead"));
        reaches("an absolute link to nothing yet", chosen("ahead"), runs("later"));

        link("../out/loop" + suffix, out("loop"));
        cases_.push_back({"a loop of links", chosen("loop"), "",
                          "Too many levels of symbolic links", false});

        ::mkfifo((root + "/" + runs("fifo")).c_str(), 0600);
        link("../runs/fifo" + suffix, out("fifo"));
        file(wrong("fifo"), "a file never named");
        cases_.push_back({"a relative link to a named pipe", chosen("fifo"), "",
                          "it is a named pipe, not a file", true});

        // A pipe where the path as spelt leads: renamed over, it would be gone.
        file(runs("r9"), "r9 as it was");
        link("../runs/r9" + suffix, out("piped"));
        ::mkfifo((root + "/" + wrong("r9")).c_str(), 0600);
        reaches("a pipe where the spelt path leads", chosen("piped"), runs("r9"));
    }

    [[nodiscard]] const std::vector<LinkCase>& cases() const { return cases_; }
    [[nodiscard]] std::string path(const std::string& underRoot) const
    {
        return root_ + "/" + underRoot;
    }

    [[nodiscard]] FolderSnapshot snapshot() const { return folderSnapshot(root_); }

private:
    void reaches(const std::string& what, const std::string& chosen, const std::string& reached)
    {
        cases_.push_back({what, chosen, reached, "", false});
    }
    void file(const std::string& underRoot, const std::string& bytes, mode_t mode = 0644)
    {
        std::ofstream(path(underRoot), std::ios::binary) << bytes;
        ::chmod(path(underRoot).c_str(), mode);
    }
    void link(const std::string& text, const std::string& underRoot)
    {
        EXPECT_EQ(::symlink(text.c_str(), path(underRoot).c_str()), 0) << underRoot;
    }

    std::string root_;
    std::vector<LinkCase> cases_;
};

// Lays the cases out in a folder of their own, file names ending in suffix, and runs write for
// each (it scripts the dialogs: the case's path chosen, the refusal expected where there is
// one); checks that only the file the system reaches changed: it got what expectWritten says
// and kept its permissions, while links stayed links, the files the spelt path leads to stayed
// as they were and nothing was left beside them.
inline void expectWritesReachLinkedFiles(
    const std::string& suffix, const std::function<void(const LinkCase&)>& write,
    const std::function<void(const std::string& file)>& expectWritten)
{
    const QTemporaryDir dir;
    const LinkLayouts layouts(dir.path().toStdString(), suffix);
    for (const LinkCase& c : layouts.cases()) {
        SCOPED_TRACE(c.what);
        const FolderSnapshot before = layouts.snapshot();
        write(c);
        expectOnlyWritten(before, layouts.snapshot(), c.reached,
                          [&] { expectWritten(layouts.path(c.reached)); });
    }
}

// The same for a print to a PDF file: print runs with both print dialogs confirmed and the
// printer dialog choosing the case's path.
inline void expectPrintsReachLinkedFiles(
    const std::function<void()>& print,
    const std::function<void(const std::string& file)>& expectWritten)
{
    expectWritesReachLinkedFiles(
        ".pdf",
        [&](const LinkCase& c) {
            ScriptedDialogs script;
            script.answerPageSetup(true).answerPrintToPdf(c.chosen);
            if (c.reached.empty()) {
                const QString name = QFileInfo(QString::fromStdString(c.chosen)).fileName();
                script.expectMessage("'" + name.toStdString() + "' could not be printed: " +
                                     c.refusal + ". Nothing was printed.");
            }
            print();
        },
        expectWritten);
}

// The same through Qt's own printer dialog (see QtPrintDialogOverScript), which looks at the
// file before it accepts, as the scripted one does not: a file the program refuses keeps the
// dialog open with the program's message, and Qt asks whether to write over a file only where
// the links lead to one that exists.
inline void expectQtDialogPrintsReachLinkedFiles(
    const std::function<void()>& print,
    const std::function<void(const std::string& file)>& expectWritten)
{
    expectWritesReachLinkedFiles(
        ".pdf",
        [&](const LinkCase& c) {
            const QString name = QFileInfo(QString::fromStdString(c.chosen)).fileName();
            std::error_code unreachable;
            const bool exists = std::filesystem::exists(c.chosen, unreachable);  // links followed
            ScriptedDialogs script;
            script.answerPageSetup(true);
            if (c.reached.empty()) {
                script.expectMessage("'" + name.toStdString() + "' could not be printed: " +
                                     c.refusal + ". Choose another file.");
            }
            QtPrintDialogOverScript qt(script, {c.chosen});
            print();
            EXPECT_EQ(qt.stayedOpenOn.size(), c.reached.empty() ? 1U : 0U);
            ASSERT_EQ(qt.qtMessages.size(), exists && !c.reached.empty() ? 1 : 0)
                << qt.qtMessages.join(" | ").toStdString();
            if (!qt.qtMessages.empty()) {
                EXPECT_TRUE(qt.qtMessages[0].contains("already exists"))
                    << qt.qtMessages[0].toStdString();
            }
        },
        expectWritten);
}
