/*
 * Tests saving and loading structure files. They cover saveStructure through scripted save
 * dialogs, writeStructureFile and loadStructureFile called directly, and the declared file types.
 * Each test works in its own QTemporaryDir and builds a Model from fixture helpers.
 * ScriptedDialogs answers the dialogs and checks each message shown, in order. Failing loads must
 * leave the model's filename and structure text as they were. Output must also be byte-identical
 * under the process's own numeric locale and under "C".
 */
#include "files/structureio.h"

#include "files/filetypes.h"
#include "files/structurefile.h"
#include "filesizelimit.h"
#include "fixture.h"
#include "scripteddialogs.h"
#include "textedit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace {

// Uses EXPECT rather than ASSERT, so a file that cannot be opened records a failure naming the
// path without stopping the test, and the comparison that uses the result fails as well.
std::string readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// ASSERT_TRUE is allowed here because the helper returns void; a failed open leaves only this
// helper, and the calling test goes on.
void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes the exact byte count with no text-mode translation, so "\r\n" endings built by a test
    // reach the disk unchanged.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace

// The dialog is offered the model's name with its extension replaced, so "abc.cif" becomes
// "abc.dvk", and only the text type. After saving, the model takes the chosen name "mine.dvk".
TEST(SaveStructure, WritesTheFileUnderTheChosenNameAndKeepsTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.dvk");
    // An existing file at the chosen path shows that saving replaces it entirely: afterwards the
    // file must equal smallStructureText().
    writeBytes(path, "an older file that is longer than nothing");
    Model m = smallStructure();
    m.filename = "abc.cif";
    ScriptedDialogs script;
    script.answerSave(path.toStdString());
    saveStructure(m);
    EXPECT_EQ(script.lastSaveName, "abc.dvk");
    ASSERT_EQ(script.lastTypes.size(), 1u);
    EXPECT_EQ(script.lastTypes[0].name, "text");
    EXPECT_EQ(script.lastTypes[0].extensions, (std::vector<std::string>{"dvk", "txt", "cif"}));
    EXPECT_EQ(m.filename, "mine.dvk");
    EXPECT_EQ(readBytes(path), smallStructureText());
    // The write went through a temporary file that is gone now.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mine.dvk"});
}

TEST(SaveStructure, WritesAndReadsTheSameBytesWhateverTheLocale)
{
    // Under ./test.sh's second run the process locale writes numbers with a decimal comma,
    // which in this file would also be the field separator.
    if (std::getenv("ZEZEZUZ_TEST_COMMA_LOCALE")) {
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    QTemporaryDir dir;
    const QString example = QString(ZEZEZUZ_EXAMPLES) + "/whewellite.dvk";
    // Each run loads the example, writes it, reloads that output and writes it again, so both
    // writing and reading happen under the current locale.
    auto saveAndReload = [&](const QString& name) {
        Model m = openedModel();
        EXPECT_TRUE(loadStructureFile(m, example.toStdString()));
        EXPECT_TRUE(writeStructureFile(m, dir.filePath(name).toStdString()));
        Model back = openedModel();
        EXPECT_TRUE(loadStructureFile(back, dir.filePath(name).toStdString()));
        EXPECT_TRUE(writeStructureFile(back, dir.filePath("again-" + name).toStdString()));
    };
    saveAndReload("environment.dvk");
    // Copied into a std::string because the pointer returned by setlocale may be invalidated by
    // the next setlocale call.
    const std::string environment = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    saveAndReload("c.dvk");
    // Restores the environment's locale so the rest of the test run is unaffected.
    std::setlocale(LC_NUMERIC, environment.c_str());

    const std::string c = readBytes(dir.filePath("c.dvk"));
    // Under "C" the numbers use '.' and fields are separated by ",  ", which this sample checks.
    EXPECT_NE(c.find("0.96760,  0.12430"), std::string::npos);
    // All four outputs must equal the "C" bytes, so neither the writer nor the reader depends on
    // the locale.
    EXPECT_EQ(readBytes(dir.filePath("environment.dvk")), c);
    EXPECT_EQ(readBytes(dir.filePath("again-environment.dvk")), c);
    EXPECT_EQ(readBytes(dir.filePath("again-c.dvk")), c);
}

// Cancelling writes nothing, but the model still keeps the offered name: "abc.txt" becomes
// "abc.dvk".
TEST(SaveStructure, WritesNothingWhenTheDialogIsCancelled)
{
    QTemporaryDir dir;
    Model m = smallStructure();
    m.filename = "abc.txt";
    ScriptedDialogs script;
    script.answerSave(std::nullopt);
    saveStructure(m);
    EXPECT_EQ(m.filename, "abc.dvk");  // the offered name stays
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(SaveStructure, ReportsAFileThatCannotBeWritten)
{
    // The folder "missing" is never created, so opening the target fails.
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing/mine.dvk").toStdString();
    Model m = smallStructure();
    ScriptedDialogs script;
    // Only the prefix is fixed because the reason after the colon comes from the system; the
    // message names just the file, not its folder.
    script.answerSave(path).expectMessageContaining("'mine.dvk' could not be saved: ");
    saveStructure(m);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].find("The file on disk was not changed."), std::string::npos);
}

TEST(SaveStructure, NamesTheFileSizeLimitAndAFolderPathAsTheCause)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.dvk");
    writeBytes(path, "the file as it was");
    const Model m = smallStructure();
    {
        // The size limit is held only inside this block, so the folder case below is not affected
        // by it.
        const FileSizeLimit limit(100);
        ScriptedDialogs script;
        script.expectMessage("'mine.dvk' could not be saved: the file would exceed the size "
                             "limit of 100 bytes set for this program (ulimit -f). The file on "
                             "disk was not changed.");
        EXPECT_FALSE(writeStructureFile(m, path.toStdString()));
    }
    // The old bytes survive and no temporary file is left behind after the failed write.
    EXPECT_EQ(readBytes(path), "the file as it was");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"mine.dvk"});

    // A path that names a folder has no file name of its own: the message shows all of it.
    const std::string folder = dir.path().toStdString() + "/";
    ScriptedDialogs script;
    script.expectMessageContaining("'" + folder + "' could not be saved: ")
        .expectMessageContaining("'" + folder + "' could not be opened: ");
    EXPECT_FALSE(writeStructureFile(m, folder));
    Model loaded = smallStructure();
    EXPECT_FALSE(loadStructureFile(loaded, folder));
}

// The file is written with CRLF endings; loading must accept them, and structureText then gives
// back the plain "\n" text.
TEST(LoadStructureFile, ReadsTheFileAndTakesItsName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small.txt");
    std::string crlf;
    for (const auto& line : linesOf(smallStructureText())) {
        crlf += line + "\r\n";
    }
    writeBytes(path, crlf);
    Model m = openedModel();
    ASSERT_TRUE(loadStructureFile(m, path.toStdString()));
    EXPECT_EQ(m.filename, "small.txt");
    EXPECT_EQ(m.natom, 3);
    EXPECT_EQ(structureText(m), smallStructureText());
}

TEST(LoadStructureFile, ShowsWhyAFileWasNotLoadedAndKeepsTheModel)
{
    QTemporaryDir dir;
    const QString cif = dir.filePath("x.cif");
    writeBytes(cif, "data_x\n_cell_length_a 10.2\n");
    const QString early = dir.filePath("early.dvk");
    // Only the first 20 lines are kept, so the file ends before its rotation matrix.
    writeBytes(early, firstLines(smallStructureText(), 20));

    struct Case {
        std::string path;
        std::string message;
        bool containing;
    };
    // Only the missing file uses a prefix match, because the system supplies the rest of its
    // message.
    const Case cases[] = {
        {dir.filePath("none.dvk").toStdString(), "'none.dvk' could not be opened: ", true},
        {cif.toStdString(),
         "The file 'x.cif' does not appear to be a suitable format: line 2, '_cell_length_a "
         "10.2', stands where the line 'Cell parameters' belongs. Nothing was loaded.\nTry using "
         "the Parameters command instead.",
         false},
        {early.toStdString(),
         "The file 'early.dvk' ends after line 20, before its rotation matrix. Nothing was "
         "loaded.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Model m = smallStructure();
        m.filename = "kept.dvk";
        ScriptedDialogs script;
        if (c.containing) {
            script.expectMessageContaining(c.message);
        } else {
            script.expectMessage(c.message);
        }
        EXPECT_FALSE(loadStructureFile(m, c.path));
        EXPECT_EQ(m.filename, "kept.dvk");
        EXPECT_EQ(structureText(m), smallStructureText());
    }
}

// A named pipe would wait for a writer and /dev/zero never ends: neither is opened for reading.
TEST(LoadStructureFile, RefusesAtOnceWhatIsNoRegularFile)
{
    // Each case names the kind of object it rejects; for "/dev/zero" the message shows only the
    // last path component, 'zero'.
    QTemporaryDir dir;
    const std::string pipe = dir.filePath("pipe.dvk").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = dir.filePath("folder.dvk").toStdString();
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {pipe, "'pipe.dvk' could not be opened: it is a named pipe, not a file. Nothing was "
               "loaded."},
        {"/dev/zero", "'zero' could not be opened: it is a device, not a file. Nothing was "
                      "loaded."},
        {folder, "'folder.dvk' could not be opened: it is a folder, not a file. Nothing was "
                 "loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Model m = smallStructure();
        m.filename = "kept.dvk";
        ScriptedDialogs script;
        script.expectMessage(c.message);
        EXPECT_FALSE(loadStructureFile(m, c.path));
        EXPECT_EQ(m.filename, "kept.dvk");
        EXPECT_EQ(structureText(m), smallStructureText());
    }
}

TEST(LoadStructureFile, ShowsTheAssumptionsOfAFileThatReadNamingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.dvk");
    writeBytes(path, replaceLine(replaceLine(smallStructureText(), 13,
                                             {"Thermal parameters () and type"}),
                                 3, {"10.2, 0, 7.8, 90, 105.3, 90"}));
    Model m = openedModel();
    ScriptedDialogs script;
    // Both notes are shown in this order, yet the load still succeeds and the model takes the
    // file's name.
    script
        .expectMessage("'old.dvk', line 3: the cell '10.2, 0, 7.8, 90, 105.3, 90' gives b as "
                       "'0'; b was loaded as 10 \u00C5.")
        .expectMessage("Anisotropic values assumed to be in 11 22 33 12 13 23 order.");
    EXPECT_TRUE(loadStructureFile(m, path.toStdString()));
    EXPECT_EQ(m.filename, "old.dvk");
    // The zero from the file has been replaced by 10, the value the first message reports.
    EXPECT_FLOAT_EQ(m.a(2), 10);
}

TEST(FileTypes, DeclaresTextAndImage)
{
    // Exactly two types are declared; text lists "dvk" first, the extension saveStructure gives
    // the offered name.
    ASSERT_EQ(FileTypes::all().size(), 2u);
    EXPECT_EQ(FileTypes::text().name, "text");
    EXPECT_EQ(FileTypes::text().extensions, (std::vector<std::string>{"dvk", "txt", "cif"}));
    EXPECT_EQ(FileTypes::image().name, "image");
    EXPECT_EQ(FileTypes::image().extensions, std::vector<std::string>{"png"});
}
