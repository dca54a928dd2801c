#include "app/structureopen.h"

#include "shellfixture.h"
#include "files/structureio.h"
#include "scripteddialogs.h"
#include "selection/runcommands.h"
#include "styles/typedatoms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace {

class StructureOpen : public ShellTest {
protected:
    static std::string text(const QLineEdit* field) { return field->text().toStdString(); }
};

}  // namespace

// A document handed to the running program leaves the tool windows open: each shows the new
// structure, so that what it commits is never the old structure's data.
TEST_F(StructureOpen, AHandedDocumentShowsInEveryOpenWindow)
{
    QTemporaryDir dir;
    const std::string other = dir.filePath("other.dvk").toStdString();
    ASSERT_TRUE(loadStructureFile(Module1, exampleFile));
    Model three = Module1;
    three.natom = 3;
    three.latom = 0;
    three.nc = 1;
    for (int k = 1; k <= 9; ++k) {
        three.c(1, k) = static_cast<Single>(k % 3 + 1);
    }
    three.scal0 = 0.6f;
    three.scal2 = 1.2f;
    ASSERT_TRUE(writeStructureFile(three, other));

    struct Case {
        const char* window;
        std::function<void()> open;
        std::function<void()> check;  // after the document, with the window still open
    };
    const Case cases[] = {
        {"scale window", [] { windowInstance<WindowAdjust>(); },
         [] {
             auto& w = *existingWindow<WindowAdjust>();
             EXPECT_EQ(text(w.TextField2), "0.6");
             w.PushButton3->click();  // Close applies what the fields hold
             EXPECT_FLOAT_EQ(Module1.scal0, 0.6f);
             EXPECT_FLOAT_EQ(Module1.scal2, 1.2f);
         }},
        {"bond editor",
         [] {
             Module1.quest = "1";
             windowInstance<WindowBondEdit>();
         },
         [&three] {
             auto& w = *existingWindow<WindowBondEdit>();
             EXPECT_EQ(w.TextField[1]->text().trimmed(), "2");
             w.PushButton1->click();  // Change
             for (int k = 1; k <= 8; ++k) {
                 EXPECT_FLOAT_EQ(Module1.c(1, k), three.c(1, k)) << k;
             }
         }},
        {"atom style window", [] { windowInstance<WindowKind>(); },
         [] {
             auto& w = *existingWindow<WindowKind>();
             EXPECT_EQ(text(w.TextField2), "3");
             EXPECT_EQ(w.StaticText2->text().toStdString(), atomCountHint(Module1));
         }},
        {"distance run window",
         [] {
             Module1.quest = "Distances";
             windowInstance<WindowORGTAR>();
         },
         [] {
             auto& w = *existingWindow<WindowORGTAR>();
             EXPECT_EQ(text(w.TextField4), "3");
             EXPECT_EQ(w.StaticText3->text().toStdString(), structureCounts(Module1));
         }},
        {"angle window",
         [] { windowInstance<WindowDihedral>().TextField1->setText("The old answer"); },
         [] { EXPECT_EQ(text(existingWindow<WindowDihedral>()->TextField1), ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        closeWindows();
        ASSERT_TRUE(loadStructureFile(Module1, exampleFile));
        c.open();
        App::Event_DocumentOpened(other);
        settle();
        ASSERT_EQ(Module1.natom, 3);
        c.check();
    }
}

// Load, a handed document and the command line refuse a named pipe at once instead of waiting
// for a writer, and the structure on show stays.
TEST_F(StructureOpen, EveryRoadRefusesANamedPipeAtOnce)
{
    QTemporaryDir dir;
    const std::string pipe = dir.filePath("pipe.dvk").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string refusal =
        "'pipe.dvk' could not be opened: it is a named pipe, not a file. Nothing was loaded.";
    struct Case {
        const char* road;
        std::function<void(ScriptedDialogs&)> take;
        Integer atoms;  // on show afterwards
    };
    const Case cases[] = {
        {"Load",
         [&](ScriptedDialogs& script) {
             script.answerOpen(pipe).expectMessage(refusal);
             main().PushButtonLoad->click();
         },
         21},
        {"handed document",
         [&](ScriptedDialogs& script) {
             script.expectMessage(refusal);
             App::Event_DocumentOpened(pipe);
         },
         21},
        // Start-up gives the model its opening values before it reads the command line.
        {"command line",
         [&](ScriptedDialogs& script) {
             script.expectMessage(refusal);
             startApplication({QString::fromStdString(pipe)});
             settle();
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        closeWindows();
        ASSERT_TRUE(loadStructureFile(Module1, exampleFile));
        ScriptedDialogs script;
        c.take(script);
        EXPECT_EQ(Module1.natom, c.atoms);
        EXPECT_EQ(Module1.filename, "whewellite.dvk");
    }
}
