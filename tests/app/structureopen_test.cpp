#include "app/structureopen.h"

#include "shellfixture.h"
#include "core/cell.h"
#include "core/dialogs.h"
#include "files/structureio.h"
#include "scripteddialogs.h"
#include "selection/runcommands.h"
#include "styles/typedatoms.h"

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

namespace {

// The example structure with a cell edge of -6.29 and none for c, and blank fields, as no saved
// file has them: Ca1's U11, H11's type code, the origin's y and a value of the rotation matrix;
// the messages it and a CIF offered as a structure file give.
struct DamagedFiles {
    QTemporaryDir dir;
    const std::string cif = ZEZEZUZ_TEST_DATA "/calcite.cif";
    const std::string damaged = dir.filePath("damaged.dvk").toStdString();
    const std::vector<std::string> messages = {
        "The file 'calcite.cif' does not appear to be a suitable format: line 2, "
        "'data_calcite', stands where the line 'Cell parameters' belongs. Nothing was "
        "loaded.\nTry using the Parameters command instead.",
        "'damaged.dvk', line 3: the cell '-6.29, 14.583, , 90, 109.46, 90' gives a as '-6.29' "
        "and no c; a and c were loaded as 10 \u00C5.\n"
        "'damaged.dvk', line 32: the thermal parameters of atom 1, 'Ca1', give no U11; U11 was "
        "loaded as 0, so the atom is drawn as a sphere of 0.2 \u00C5.\n"
        "'damaged.dvk', line 48: the thermal parameters of atom 17, 'H11', give no type code; "
        "the type code was loaded as 6, isotropic, as their other values are 0.\n"
        "'damaged.dvk', line 54: the drawing origin '0.96760, ,  0.05460' gives no y; the origin "
        "was put at atom 1, 'Ca1', (0.9676, 0.1243, 0.0546).\n"
        "'damaged.dvk', line 56: the rotation matrix gives no second value in row 2; the view was "
        "put in the cell's starting orientation, a across the screen and b in its plane.",
    };

    DamagedFiles()
    {
        const std::vector<std::pair<std::string, std::string>> damage = {
            {"6.29, 14.583, 10.116, 90, 109.46, 90", "-6.29, 14.583, , 90, 109.46, 90"},
            {" 0.01096,  0.00862,  0.00696,  0.00066,  0.00470,  0.00028, 8",
             " ,  0.00862,  0.00696,  0.00066,  0.00470,  0.00028, 8"},
            {" 0.06333,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6",
             " 0.06333,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, "},
            {" 0.96760,  0.12430,  0.05460", " 0.96760, ,  0.05460"},
            {" 0.02586699,  0.04407788,  0.04571975", " 0.02586699, ,  0.04571975"}};
        write(damaged, damage);
    }

    // The example with the first line of each pair replaced by the second.
    static void write(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& damage)
    {
        std::ifstream in(exampleFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string example = text.str();
        for (const auto& [line, by] : damage) {
            const auto at = example.find("\n" + line + "\n");
            EXPECT_NE(at, std::string::npos) << line;
            if (at != std::string::npos) {
                example.replace(at + 1, line.size(), by);
            }
        }
        std::ofstream out(path, std::ios::binary);
        out << example;
    }

    // The damaged file loaded as its messages say.
    static void expectLoaded()
    {
        EXPECT_EQ(Module1.filename, "damaged.dvk");
        EXPECT_FLOAT_EQ(Module1.a(1), 10);
        EXPECT_FLOAT_EQ(Module1.a(2), 14.583f);
        EXPECT_FLOAT_EQ(Module1.a(3), 10);
        EXPECT_FLOAT_EQ(Module1.orgn(1), Module1.pp(1, 1));
        EXPECT_FLOAT_EQ(Module1.orgn(2), Module1.pp(2, 1));
        EXPECT_EQ(Module1.tp(1, 1), 0);
        EXPECT_FLOAT_EQ(Module1.ev(1, 1), 0.2f);
        EXPECT_EQ(Module1.tp(7, 17), 6);
        Model cell = Module1;
        EXPECT_EQ(Module1.refv, defaultFrame(cell));
    }
};

// Messages as the program shows them: each waits in an event loop of its own until it is
// dismissed, so queued work runs meanwhile.
class ModalMessages final : public CancellingDialogs {
public:
    ModalMessages()
        : previous_(installDialogs(this))
    {
    }
    ~ModalMessages() override { installDialogs(previous_); }
    ModalMessages(const ModalMessages&) = delete;
    ModalMessages& operator=(const ModalMessages&) = delete;

    void message(const std::string& text) override
    {
        over += open_ > 0 ? 1 : 0;
        ++open_;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        --open_;
        dismissed.push_back(text);
    }

    std::vector<std::string> dismissed;  // in the order the user dismissed them
    int over = 0;                        // messages shown over another one

private:
    int open_ = 0;
    DialogSeam* previous_ = nullptr;
};

}  // namespace

// Documents handed at once are read one after the other: the messages of one are dismissed
// before the next is read, each naming its file and line.
TEST_F(StructureOpen, DocumentsHandedAtOnceAreReadOneAfterTheOtherEachMessageNamingItsFile)
{
    const DamagedFiles files;
    ModalMessages messages;
    startApplication({QString::fromStdString(files.cif), QString::fromStdString(files.damaged)});
    settle();
    EXPECT_EQ(messages.dismissed, files.messages);
    EXPECT_EQ(messages.over, 0);
    DamagedFiles::expectLoaded();
}

TEST_F(StructureOpen, LoadNamesTheFileAndLineOfEachMessageAndAllDamageOfAFileInOne)
{
    const DamagedFiles files;
    ScriptedDialogs script;
    script.answerOpen(files.cif).expectMessage(files.messages[0]);
    main().PushButtonLoad->click();
    script.answerOpen(files.damaged).expectMessage(files.messages[1]);
    main().PushButtonLoad->click();
    DamagedFiles::expectLoaded();
}

// A blank type code leaves anisotropic values without a reading: Load refuses the file naming
// its line, and the structure on show stays.
TEST_F(StructureOpen, LoadRefusesAnisotropicValuesWithoutATypeCodeNamingTheLine)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("untyped.dvk").toStdString();
    DamagedFiles::write(path, {{" 0.01069,  0.00905,  0.00668, -0.00004,  0.00461, -0.00007, 8",
                                " 0.01069,  0.00905,  0.00668, -0.00004,  0.00461, -0.00007,"}});
    ScriptedDialogs script;
    script.answerOpen(exampleFile);
    main().PushButtonLoad->click();
    script.answerOpen(path).expectMessage(
        "'untyped.dvk', line 33: the thermal parameters of atom 2, 'Ca2', give anisotropic "
        "values but no type code to say how they are read. Nothing was loaded.");
    main().PushButtonLoad->click();
    EXPECT_EQ(Module1.filename, "whewellite.dvk");
    EXPECT_EQ(Module1.tp(7, 2), 8);
}

// However many lines of a damaged file hold bytes that are not UTF-8, Load's notice names the
// first ten and counts the rest in one sentence.
TEST_F(StructureOpen, LoadNamesTenLinesThatAreNotUtf8AndCountsTheRest)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("stray.dvk").toStdString();
    {
        std::ifstream in(exampleFile, std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        std::string line;
        // A title in UTF-8, and the byte 0xB0 after each of the 21 atom names, lines 10 to 30.
        for (int number = 1; std::getline(in, line); ++number) {
            if (number == 1) {
                line = "Whewellite \u00B7 CaC2O4.H2O";
            } else if (number >= 10 && number <= 30) {
                line.insert(line.find(','), "\xB0");
            }
            out << line << '\n';
        }
    }
    ScriptedDialogs script;
    script.answerOpen(path).expectMessage();
    main().PushButtonLoad->click();
    EXPECT_EQ(Module1.natom, 21);
    EXPECT_EQ(Module1.chem(21), "OW20\u00B0");
    ASSERT_EQ(script.messages().size(), 1U);
    std::vector<std::string> said;
    std::stringstream notice(script.messages().front());
    for (std::string sentence; std::getline(notice, sentence);) {
        said.push_back(sentence);
    }
    ASSERT_EQ(said.size(), 11U);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(said[static_cast<std::size_t>(k)].rfind(
                      "'stray.dvk', line " + std::to_string(10 + k) + ": the byte 0xB0 is not "
                      "UTF-8, as the rest of the file is; it was read as Windows-1252, '\u00B0', "
                      "so the line was loaded as '",
                      0),
                  0U);
    }
    EXPECT_EQ(said.back(), "'stray.dvk' gives 11 more such lines; they were loaded with each byte "
                           "that is not UTF-8 read as Windows-1252.");
}

// A file the program saved, whose title or one line was then edited in an editor set to Latin-1:
// Load keeps every name and comment the file holds in UTF-8, reads only the bytes that are not
// UTF-8 as Windows-1252 and names their line; Save writes it all in UTF-8, and it loads again
// as it was, without a word.
TEST_F(StructureOpen, LoadKeepsTheUtf8OfAFileEditedInLatin1AndNamesTheLineThatIsNot)
{
    QTemporaryDir dir;
    const std::string edited = dir.filePath("edited.dvk").toStdString();
    const std::string saved = dir.filePath("saved.dvk").toStdString();
    ASSERT_TRUE(loadStructureFile(Module1, exampleFile));
    const std::string title = Module1.header;
    Module1.chem(1) = "\u00D6" "1";
    Module1.chem(2) = "C1\u00E9";
    Module1.other(1) = "\u00C5 \u2014 \u201Cx\u201D";
    ASSERT_TRUE(writeStructureFile(Module1, saved));
    std::string utf8;
    {
        std::ifstream in(saved, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        utf8 = text.str();
    }
    const std::string atomLine = "    \u00D6" "1,  0.96760,  0.12430,  0.05460, \u00C5 \u2014 "
                                 "\u201Cx\u201D";
    ASSERT_NE(utf8.find("\n" + atomLine + "\n"), std::string::npos);

    struct Case {
        const char* edit;
        std::function<std::string(std::string)> apply;
        std::string notice;
        std::string title;
        std::string comment;  // of atom 1
    };
    const auto withCrLf = [](std::string text) {
        for (auto at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
            text.insert(at, "\r");
        }
        return text;
    };
    const Case cases[] = {
        {"the title alone",
         [](std::string text) { return text.replace(0, text.find('\n'), "M\xFCller"); },
         "'edited.dvk', line 1: the byte 0xFC is not UTF-8, as the rest of the file is; it was "
         "read as Windows-1252, '\u00FC', so the line was loaded as 'M\u00FCller'.",
         "M\u00FCller", "\u00C5 \u2014 \u201Cx\u201D"},
        {"a comment beside UTF-8 on its line, in a file of CR LF line ends",
         [&](std::string text) {
             return withCrLf(text.replace(text.find(atomLine), atomLine.size(),
                                          atomLine + " 20\xB0" "C"));
         },
         "'edited.dvk', line 10: the byte 0xB0 is not UTF-8, as the rest of the file is; it was "
         "read as Windows-1252, '\u00B0', so the line was loaded as '\u00D6" "1,  0.96760,  "
         "0.12430,  0.05460, \u00C5 \u2014 \u201Cx\u201D 20\u00B0" "C'.",
         title, "\u00C5 \u2014 \u201Cx\u201D 20\u00B0" "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        {
            std::ofstream out(edited, std::ios::binary);
            out << c.apply(utf8);
        }
        ScriptedDialogs script;
        script.answerOpen(edited).expectMessage(c.notice);
        main().PushButtonLoad->click();
        ASSERT_EQ(Module1.filename, "edited.dvk");
        const auto expectAsEdited = [&c] {
            EXPECT_EQ(Module1.header, c.title);
            EXPECT_EQ(Module1.chem(1), "\u00D6" "1");
            EXPECT_EQ(Module1.chem(2), "C1\u00E9");
            EXPECT_EQ(Module1.other(1), c.comment);
        };
        expectAsEdited();
        script.answerSave(saved);
        main().PushButtonSave->click();
        script.answerOpen(saved);
        main().PushButtonLoad->click();
        EXPECT_EQ(Module1.filename, "saved.dvk");
        expectAsEdited();
    }
}
