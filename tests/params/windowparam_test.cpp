#include "params/windowparam.h"

#include "../app/shellfixture.h"
#include "app/closeall.h"
#include "core/codes.h"
#include "core/numtext.h"
#include "core/positional.h"
#include "core/therm.h"
#include "files/inventory.h"
#include "files/structureio.h"
#include "params/paraminterpret.h"
#include "params/popuparrow.h"
#include "params/thermaltext.h"
#include "params/windowthermal.h"
#include "scripteddialogs.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

const std::string twoStructures = ZEZEZUZ_TEST_DATA "/two-structures.cif";

class ParamWindow : public ShellTest {
protected:
    static WindowParam* param() { return existingWindow<WindowParam>(); }

    static void loadExample() { ASSERT_TRUE(loadStructureFile(Module1, exampleFile)); }

    static std::string text(const QLineEdit* field) { return field->text().toStdString(); }
    static std::string text(const QPlainTextEdit* area)
    {
        return area->toPlainText().toStdString();
    }

    // Types lines into a text area, pressing Return between them.
    static void typeLines(QPlainTextEdit* area, const std::vector<const char*>& lines)
    {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) {
                QTest::keyClick(area, Qt::Key_Return);
            }
            QTest::keyClicks(area, lines[k]);
        }
    }

    // Types a small structure into the open window, replacing what it shows.
    static void typeStructure(WindowParam& w)
    {
        for (QLineEdit* field : {w.TextField1, w.TextField2, w.TextField3, w.TextField4,
                                 w.TextField5, w.TextField6, w.TextField7, w.TextField8}) {
            field->clear();
        }
        QTest::keyClicks(w.TextField1, "Typed");
        QTest::keyClicks(w.TextField2, "P -1");
        QTest::keyClicks(w.TextField3, "5");
        QTest::keyClicks(w.TextField4, "6");
        QTest::keyClicks(w.TextField5, "7");
        QTest::keyClicks(w.TextField7, "100");
        w.TextField9->clear();
        typeLines(w.TextField9, {"x, y, z", "-x, -y, -z"});
        w.TextField10->clear();
        typeLines(w.TextField10, {"C1, 0.1, 0.2, 0.3", "H1, 0.2, 0.3, 0.4", "O1 0.5 0.5 0.5"});
    }

    // "Include anisotropic Uij", then the thermal window's Close: the thermal window takes in
    // what it opens on.
    static void includeAnisotropicAndClose()
    {
        param()->PushButton3->click();
        settle();
        auto* thermal = existingWindow<WindowThermal>();
        ASSERT_NE(thermal, nullptr);
        thermal->PushButton2->click();
        settle();
        EXPECT_EQ(existingWindow<WindowThermal>(), nullptr);
    }

    // The CIF text imported from a file of the given name, saying message.
    static void importCifText(const char* name, const char* text, const std::string& message)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        ScriptedDialogs script;
        script.answerOpen(path.toStdString()).expectMessage(message);
        main().menuEntry("ParametersImportCIF")->trigger();
    }

    // The chain of C1 H1 C2 H2 C3 H3 imported through the menu; the window stays open on it.
    static void importChain()
    {
        ScriptedDialogs script;
        script.answerOpen(ZEZEZUZ_TEST_DATA "/chain.cif")
            .expectMessageContaining("drawn as spheres until");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
    }

    static bool buttonsShown()
    {
        return main().PushButtonGraph->isVisibleTo(&main()) &&
               !main().Label1->isVisibleTo(&main());
    }
};

}  // namespace

TEST_F(ParamWindow, ParametersButtonOpensTheWindowOnTheStoredStructure)
{
    loadExample();
    Module1.translate = 0;
    main().PushButtonParameters->click();
    WindowParam* w = param();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Parameters");
    EXPECT_TRUE(Module1.Paramopen);
    EXPECT_EQ(Module1.translate, 0);
    for (const QPushButton* b : {w->PushButton1, w->PushButton2, w->PushButton3, w->PushButton4,
                                 w->PushButton5, w->PushButton6}) {
        EXPECT_EQ(b->height(), 30) << b->text().toStdString();
    }
    EXPECT_EQ(w->StaticText6->text(), QString::fromUtf8("\u03b1"));
    EXPECT_EQ(w->StaticText8->text(), QString::fromUtf8("\u03b3"));
    EXPECT_EQ(text(w->TextField1), Module1.header);
    EXPECT_EQ(text(w->TextField3), "6.29");  // whewellite's a, from the file
    EXPECT_EQ(::listRows(*w->ListBox1).size(), static_cast<std::size_t>(Module1.nsym));
    EXPECT_EQ(::listRows(*w->ListBox2).size(), 21U);
    EXPECT_EQ(::listRows(*w->ListBox2)[0], atomRow(Module1, 1));
    EXPECT_EQ(text(w->TextField10).substr(0, atomLine(Module1, 1).size()), atomLine(Module1, 1));
}

TEST_F(ParamWindow, AWindowOnAnEmptyStructureShowsTheLayoutsTexts)
{
    main().menuEntry("ParametersModify")->trigger();
    WindowParam* w = param();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w->TextField9), "x, y, z");
    EXPECT_EQ(::listRows(*w->ListBox1), matrixExplanation());
    EXPECT_EQ(text(w->TextField10), "");
    EXPECT_EQ(text(w->TextField6), ".0000");
}

TEST_F(ParamWindow, ClosingCommitsTheTypedStructureAndShowsItsInventory)
{
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    typeStructure(w);
    w.PushButton1->click();
    EXPECT_EQ(::listRows(*w.ListBox2), (Rows{"  1)     C1  0.10000  0.20000  0.30000   aniso ",
                                      "  2)     H1  0.20000  0.30000  0.40000   aniso ",
                                      "  3)     O1  0.50000  0.50000  0.50000   aniso "}));
    EXPECT_EQ(text(w.TextField5), "7");
    EXPECT_EQ(text(w.TextField6), "90");
    EXPECT_FALSE(buttonsShown());

    w.PushButton2->click();
    settle();
    EXPECT_EQ(param(), nullptr);
    EXPECT_FALSE(Module1.Paramopen);
    EXPECT_EQ(Module1.header, "Typed");
    EXPECT_EQ(Module1.sgroup, "P -1");
    EXPECT_FLOAT_EQ(Module1.a(8), 100);
    EXPECT_EQ(Module1.nsym, 2);
    EXPECT_EQ(Module1.natom, 3);
    EXPECT_TRUE(buttonsShown());
    EXPECT_TRUE(main().isVisible());
    RowList inventory;
    inventoryReport(Module1, inventory);
    EXPECT_EQ(listRows(), inventory.rows);
}

TEST_F(ParamWindow, FieldsThatCannotBeStoredStopEveryCommandUntilCorrectedOrDiscarded)
{
    // A small structure in a file of its own, for a Load that must not go ahead.
    QTemporaryDir dir;
    const std::string small = dir.filePath("small.dvk").toStdString();
    loadExample();
    Model one = Module1;
    one.natom = 1;
    one.latom = 0;
    one.nc = 0;
    ASSERT_TRUE(writeStructureFile(one, small));

    main().PushButtonParameters->click();
    WindowParam& w = *param();
    std::string atoms;
    for (int k = 1; k <= 401; ++k) {
        atoms += "C" + std::to_string(k) + ", 0.1, 0.2, 0.3\n";
    }
    w.TextField10->setPlainText(QString::fromStdString(atoms));
    const std::string refusal = "Line 401 of the coordinates, 'C401, 0.1, 0.2, 0.3', would be "
                                "atom 401; the program holds 400. Nothing was changed.";
    const auto keeps = [&](const char* what, const std::function<void(ScriptedDialogs&)>& command) {
        SCOPED_TRACE(what);
        ScriptedDialogs script;
        command(script);
        settle();
        EXPECT_EQ(script.shown().back(), "choice: " + refusal);  // asked once for the command
        EXPECT_EQ(script.lastChoice.alternate, "Discard Edits");
        ASSERT_EQ(param(), &w);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(Module1.Paramopen);
        EXPECT_EQ(Module1.natom, 21);
        EXPECT_EQ(text(w.TextField10), atoms);  // nothing typed is lost
    };
    // Keep Editing is the first button.
    keeps("close box", [&](ScriptedDialogs& script) {
        script.answerChoice(1);
        w.close();
    });
    keeps("Choose", [](ScriptedDialogs& script) {
        script.answerChoice(1);
        main().PushButtonChoose->click();
    });
    EXPECT_EQ(existingWindow<WindowChoose>(), nullptr);
    keeps("Load", [&](ScriptedDialogs& script) {
        script.answerOpen(small).answerChoice(1);
        main().PushButtonLoad->click();
    });
    keeps("Include anisotropic Uij", [&](ScriptedDialogs& script) {
        script.answerChoice(1);
        w.PushButton3->click();
    });
    EXPECT_EQ(existingWindow<WindowThermal>(), nullptr);  // not on an uncommitted structure

    // Discarding closes the window with the structure as it was, and the command goes on.
    {
        ScriptedDialogs script;
        script.answerOpen(small).answerChoice(2);
        main().PushButtonLoad->click();
        settle();
    }
    EXPECT_EQ(param(), nullptr);
    EXPECT_FALSE(Module1.Paramopen);
    EXPECT_EQ(Module1.natom, 1);  // the file was loaded, and no old text commits over it

    // Corrected fields commit.
    main().PushButtonParameters->click();
    param()->TextField10->setPlainText("Ca1, 0.1, 0.2, 0.3\nC2, 0.2, 0.2, 0.3\n");
    param()->close();
    settle();
    EXPECT_EQ(param(), nullptr);
    EXPECT_EQ(Module1.natom, 2);
}

TEST_F(ParamWindow, TheArrowMakesTheNextInterpretReloadTheStoredStructure)
{
    loadExample();
    const std::string title = Module1.header;
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    EXPECT_EQ(w.PopupArrow1->facing(), 0);
    w.TextField1->setText("Edited");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    EXPECT_EQ(Module1.translate, 1);
    EXPECT_EQ(w.PopupArrow1->facing(), 1);
    w.PushButton1->click();
    EXPECT_EQ(text(w.TextField1), title);  // the edit is discarded
    EXPECT_EQ(Module1.translate, 0);
    EXPECT_EQ(w.PopupArrow1->facing(), 1);  // the arrow does not follow the flag

    w.TextField1->setText("Edited");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    EXPECT_EQ(Module1.translate, 0);
    w.PushButton1->click();
    EXPECT_EQ(Module1.header, "Edited");

    w.TextField1->setText("Closed");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    w.close();  // closing commits, whatever the arrow says
    EXPECT_EQ(Module1.header, "Closed");
}

TEST_F(ParamWindow, MoveHToEndReordersTheLinesAndInterpretsThem)
{
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    w.TextField10->setPlainText("C1, 0, 0, 0\r\nH1 0.1 0 0\n  C2   0.2 0 0\nh2 0.3 0 0\nHg1 0.4 0 0");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);  // Move H to end parses all the same
    w.PushButton5->click();
    EXPECT_EQ(text(w.TextField10),
              "C1, 0, 0, 0\nC2 0.2 0 0\nH1 0.1 0 0\nh2 0.3 0 0\nHg1 0.4 0 0\n");
    EXPECT_EQ(Module1.natom, 5);
    EXPECT_EQ(Module1.chem(2), "C2");
    EXPECT_EQ(Module1.chem(5), "Hg1");
    EXPECT_EQ(Module1.translate, 0);

    std::string many;
    for (int k = 1; k <= 401; ++k) {
        many += "C 0 0 0\n";
    }
    w.TextField10->setPlainText(QString::fromStdString(many));
    ScriptedDialogs script;
    script.expectMessage("The coordinates hold 401 lines that are not blank, more than the 400 "
                         "atoms the program holds. Nothing was moved.");
    w.PushButton5->click();
    EXPECT_EQ(Module1.natom, 5);
}

TEST_F(ParamWindow, NewEmptiesTheWindowAndClosingCommitsTheEmptyStructure)
{
    loadExample();
    showbuttons(Module1);
    Module1.latom = 4;
    Module1.nc = 1;
    Module1.thermal = "C1 1 1 1 0 0 0\n";
    main().menuEntry("ParametersNew")->trigger();
    WindowParam& w = *param();
    for (const QLineEdit* field :
         {w.TextField1, w.TextField2, w.TextField3, w.TextField8, w.TextField11}) {
        EXPECT_EQ(text(field), "");
    }
    EXPECT_EQ(text(w.TextField9), "");  // not "x, y, z"
    EXPECT_EQ(text(w.TextField10), "");
    EXPECT_EQ(::listRows(*w.ListBox1), matrixExplanation());
    EXPECT_TRUE(::listRows(*w.ListBox2).empty());
    EXPECT_EQ(Module1.thermal, "");
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_EQ(Module1.kind(1), 0);
    w.PushButton2->click();
    EXPECT_EQ(Module1.natom, 0);
    EXPECT_EQ(Module1.nsym, 0);
    EXPECT_EQ(Module1.nc, 0);
    EXPECT_FLOAT_EQ(Module1.a(1), 10);
    EXPECT_TRUE(buttonsShown());  // shown before; nothing hides them
}

TEST_F(ParamWindow, DiscardingEditsAfterNewKeepsTheStructureThatWasThere)
{
    loadExample();
    const Model before = Module1;
    main().menuEntry("ParametersNew")->trigger();
    std::string atoms;
    for (int k = 1; k <= 401; ++k) {
        atoms += "C" + std::to_string(k) + ", 0.1, 0.2, 0.3\n";
    }
    param()->TextField10->setPlainText(QString::fromStdString(atoms));
    ScriptedDialogs script;
    script.answerChoice(2);  // Discard Edits
    param()->close();
    settle();
    EXPECT_EQ(param(), nullptr);
    EXPECT_EQ(Module1.natom, before.natom);
    EXPECT_EQ(Module1.nsym, before.nsym);
    EXPECT_EQ(Module1.latom, before.latom);
    EXPECT_EQ(Module1.nc, before.nc);
    EXPECT_EQ(Module1.kind, before.kind);
    EXPECT_EQ(Module1.header, before.header);
}

TEST_F(ParamWindow, MenuNewCommitsTheOpenWindowsEditsFirst)
{
    loadExample();
    main().PushButtonParameters->click();
    WindowParam* first = param();
    first->TextField1->setText("Edited before New");
    main().menuEntry("ParametersNew")->trigger();
    settle();
    EXPECT_EQ(Module1.header, "Edited before New");
    ASSERT_NE(param(), nullptr);
    EXPECT_NE(param(), first);
    EXPECT_EQ(text(param()->TextField1), "");
    EXPECT_EQ(Module1.natom, 0);
}

TEST_F(ParamWindow, IncludeAnisotropicCommitsAndOpensTheThermalWindowOnTheNewAtoms)
{
    main().PushButtonParameters->click();
    typeStructure(*param());
    param()->PushButton3->click();
    settle();
    EXPECT_EQ(param(), nullptr);
    EXPECT_EQ(Module1.natom, 3);
    auto* thermal = existingWindow<WindowThermal>();
    ASSERT_NE(thermal, nullptr);
    EXPECT_TRUE(thermal->isVisible());
    EXPECT_EQ(thermal->ListBox2->listCount(), 3);
    EXPECT_EQ(thermal->TextField1->toPlainText().toStdString().substr(0, 8), "    C1, ");
}

TEST_F(ParamWindow, ImportCifFillsTheWindowAndAsksAboutTheSecondStructure)
{
    loadExample();
    ScriptedDialogs script;
    // One message after the import says what the thermal window would add.
    script.answerOpen(twoStructures)
        .answerChoice(1)
        .expectMessage("'two-structures.cif' holds anisotropic thermal parameters for 3 atoms, "
                       "which are drawn as spheres until the button \"Include anisotropic Uij\" "
                       "takes them in.");
    main().menuEntry("ParametersImportCIF")->trigger();
    EXPECT_EQ(script.pending(), 0U);
    EXPECT_EQ(script.lastChoice.message, "There may be another structure in this file.");
    EXPECT_EQ(script.lastChoice.explanation, "Import structure 2 instead?");
    EXPECT_EQ(script.lastChoice.action, "No");
    EXPECT_EQ(script.lastChoice.alternate, "");
    EXPECT_EQ(script.lastChoice.cancel, "Yes");
    WindowParam& w = *param();
    EXPECT_EQ(Module1.filename, "two-structures.cif");
    EXPECT_EQ(Module1.natom, 5);
    EXPECT_EQ(Module1.nsym, 4);
    EXPECT_EQ(text(w.TextField1), "C H4 N2 O");
    EXPECT_EQ(text(w.TextField2), "P 21/c");
    EXPECT_EQ(text(w.TextField7), "98.25");
    EXPECT_EQ(::listRows(*w.ListBox2).size(), 5U);
    EXPECT_EQ(text(w.TextField9), "x, y, z\n-x, y+1/2, -z+1/2\n-x, -y, -z\nx, -y-1/2, z-1/2\n");
    EXPECT_EQ(Module1.aniso, "11 22 33 23 13 12 ");
    EXPECT_EQ(Module1.translate, 0);

    // The import waits in the window until it closes, like typed fields.
    w.close();
    EXPECT_EQ(Module1.natom, 5);
    RowList inventory;
    inventoryReport(Module1, inventory);
    EXPECT_EQ(listRows(), inventory.rows);
}

TEST_F(ParamWindow, ImportCifChangesNothingWhenCancelledOrRefused)
{
    loadExample();
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    w.TextField1->setText("Typed title");
    const ParamFields before = w.fields();
    {
        ScriptedDialogs script;
        script.answerOpen(std::nullopt);
        w.PushButton4->click();
    }
    EXPECT_EQ(Module1.filename, "whewellite.dvk");
    EXPECT_EQ(text(w.TextField1), "Typed title");

    QTemporaryDir dir;
    const QString noCell = dir.filePath("nocell.cif");
    QFile file(noCell);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("data_x\n_chemical_formula_sum 'Na Cl'\nloop_\n_atom_site_label\n"
               "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nNa1 0 0 0\n");
    file.close();
    {
        ScriptedDialogs script;
        script.answerOpen(noCell.toStdString())
            .expectMessage("'nocell.cif' gives no _cell_length_a, no _cell_length_b and no "
                           "_cell_length_c, which the cell needs. Nothing was imported.");
        w.PushButton4->click();
    }
    EXPECT_EQ(Module1.filename, "whewellite.dvk");
    EXPECT_EQ(Module1.natom, 21);
    EXPECT_EQ(text(w.TextField1), "Typed title");
    EXPECT_EQ(w.fields().atoms, before.atoms);

    {
        // The question shows the first structure in the fields; a refusal brings them back.
        ScriptedDialogs script;
        const QString second = dir.filePath("second.cif");
        QFile two(second);
        ASSERT_TRUE(two.open(QIODevice::WriteOnly));
        two.write("data_1\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n"
                  "_chemical_formula_sum First\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                  "_atom_site_fract_y\n_atom_site_fract_z\nA1 0 0 0\ndata_2\n"
                  "_chemical_formula_sum Second\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                  "_atom_site_fract_y\n_atom_site_fract_z\nB1 0 0 0\n");
        two.close();
        script.answerOpen(second.toStdString())
            .answerChoice(3)
            .expectMessageContaining("which the cell needs");
        w.PushButton4->click();
        EXPECT_EQ(text(w.TextField1), "Typed title");
    }
}

TEST_F(ParamWindow, ResizingReproportionsTheTextAreasAndLists)
{
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    EXPECT_EQ(w.TextField10->geometry(), QRect(20, 260, 430, 305));  // the layout until a resize
    w.resize(1000, 700);
    w.resize(900, 600);
    EXPECT_EQ(w.TextField10->geometry(), QRect(20, 260, 473, 305));
    EXPECT_EQ(w.ListBox2->geometry(), QRect(498, 260, 387, 305));
    EXPECT_EQ(w.StaticText14->geometry().left(), 498);
    EXPECT_EQ(w.StaticText14->width(), 387);
    EXPECT_EQ(w.TextField9->width(), 301);
    EXPECT_EQ(w.ListBox1->geometry(), QRect(326, 118, 559, 86));
    EXPECT_EQ(w.StaticText13->geometry().left(), 326);
    EXPECT_EQ(w.PushButton2->geometry(), QRect(807, 76, 78, 30));
    EXPECT_EQ(w.PushButton4->y(), 570);
    w.resize(1100, 800);
    EXPECT_EQ(w.PushButton2->x(), 1007);
    EXPECT_EQ(w.PushButton3->y(), 770);
    EXPECT_EQ(w.PushButton5->y(), 770);
    w.resize(200, 100);
    EXPECT_EQ(w.TextField10->height(), 0);  // never negative
}

TEST_F(ParamWindow, AHandedDocumentShowsInUntouchedWindowsAndStopsOlderEditsFromCommitting)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "untouched");
        closeWindows();
        Module1 = Model{};
        setOpeningValues(Module1);
        main().PushButtonParameters->click();
        typeStructure(*param());
        param()->close();  // commits the typed atoms
        settle();
        main().PushButtonParameters->click();
        main().Event_MenuBarSelected();
        main().menuEntry("ParametersThermal")->trigger();
        WindowParam& w = *param();
        WindowThermal& t = *existingWindow<WindowThermal>();
        if (edited) {
            w.TextField1->setText("Typed for the old structure");
            t.TextField1->setPlainText("C1 1 1 1 0 0 0\n");
        }
        App::Event_DocumentOpened(exampleFile);
        settle();
        ASSERT_EQ(param(), &w);  // the windows stay open
        ASSERT_EQ(existingWindow<WindowThermal>(), &t);
        const Model loaded = Module1;
        ASSERT_EQ(loaded.natom, 21);
        if (!edited) {
            EXPECT_EQ(text(w.TextField1), loaded.header);
            EXPECT_EQ(text(w.TextField10), atomLines(loaded));
            EXPECT_EQ(text(t.TextField1), thermalText(loaded));
            t.close();
            w.close();
            settle();
        } else {
            EXPECT_EQ(text(w.TextField1), "Typed for the old structure");
            EXPECT_EQ(text(t.TextField1), "C1 1 1 1 0 0 0\n");
            ScriptedDialogs script;
            script.answerChoice(1).answerChoice(2).answerChoice(2);  // keep, then discard both
            t.close();
            EXPECT_EQ(existingWindow<WindowThermal>(), &t);
            EXPECT_NE(script.lastChoice.message.find("made for the structure shown before"),
                      std::string::npos);
            t.close();
            w.close();
            settle();
        }
        EXPECT_EQ(param(), nullptr);
        EXPECT_EQ(existingWindow<WindowThermal>(), nullptr);
        EXPECT_EQ(Module1.header, loaded.header);
        EXPECT_EQ(Module1.natom, 21);
        EXPECT_EQ(Module1.chem, loaded.chem);
        EXPECT_EQ(Module1.pp, loaded.pp);
        EXPECT_EQ(Module1.tp, loaded.tp);
    }
}

TEST_F(ParamWindow, CloseAllCommitsTheThermalWindowThenTheParameterWindow)
{
    loadExample();
    main().PushButtonParameters->click();
    param()->TextField1->setText("Committed by close-all");
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersThermal")->trigger();
    auto* thermal = existingWindow<WindowThermal>();
    ASSERT_NE(thermal, nullptr);
    thermal->TextField2->setText("7");
    thermal->TextField1->setPlainText("Ca1 0.011 0.009 0.007 0 0 0");  // no type: the default
    EXPECT_TRUE(closeallwindows());
    settle();
    EXPECT_EQ(existingWindow<WindowThermal>(), nullptr);
    EXPECT_EQ(param(), nullptr);
    EXPECT_EQ(Module1.header, "Committed by close-all");
    EXPECT_EQ(Module1.tp(7, 1), 7);
}

namespace {

const std::string gypsumFile = ZEZEZUZ_TEST_DATA "/gypsum.cif";
const std::string weddelliteFile = ZEZEZUZ_TEST_DATA "/weddellite.cif";

std::string fileText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}

}  // namespace

TEST_F(ParamWindow, AnImportedStructureDrawsWithTheAmplitudesOfItsFile)
{
    ScriptedDialogs script;
    script.answerOpen(gypsumFile).expectMessageContaining("for 7 atoms");
    main().menuEntry("ParametersImportCIF")->trigger();
    includeAnisotropicAndClose();
    ASSERT_EQ(Module1.natom, 7);
    // Computed from the file apart from the program (tests/params/cifimport_test.cpp): the
    // water's oxygen O5 and hydrogen H6, in Å.
    const struct {
        Integer atom;
        std::array<double, 3> rms;
    } want[] = {{5, {0.106451, 0.140171, 0.185739}}, {6, {0.093582, 0.197958, 0.233759}}};
    for (const auto& w : want) {
        SCOPED_TRACE(Module1.chem(w.atom));
        std::array<double, 3> got = {Module1.ev(1, w.atom), Module1.ev(2, w.atom),
                                     Module1.ev(3, w.atom)};
        std::sort(got.begin(), got.end());
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(got[k], w.rms[k], 1e-5);
        }
    }
    // Opening and closing the parameter window afterwards keeps them.
    const Model committed = Module1;
    main().PushButtonParameters->click();
    param()->close();
    settle();
    EXPECT_EQ(Module1.tp, committed.tp);
    EXPECT_EQ(Module1.ev, committed.ev);
}

namespace {

// Atom i of the model as a row of a CIF atom_site loop: label, type symbol, x, y, z with their
// standard uncertainties, the given U_iso_or_equiv and adp type, occupancy 1.
// Atom i's CIF row with a type symbol after the label; in the older order without it there,
// the calc and refinement flags after the adp type, and the type symbol last.
std::string cifRow(Integer i, const char* value, const char* adpType, bool olderOrder = false)
{
    std::string row = Module1.chem(i) + (olderOrder ? "" : " X");
    for (int k = 1; k <= 3; ++k) {
        row += " " + formatNumber(Module1.pp(k, i), "0.000000") + "(4)";
    }
    return row + " " + value + " " + adpType + (olderOrder ? " d S 1 . . X" : " 1");
}

std::array<Single, 7> coefficientsOf(const Model& m, Integer i)
{
    std::array<Single, 7> c{};
    for (int k = 1; k <= 7; ++k) {
        c[static_cast<std::size_t>(k - 1)] = m.tp(k, i);
    }
    return c;
}

}  // namespace

// The U_iso_or_equiv of an anisotropic CIF row is the equivalent of an ellipsoid, never a sphere
// to put over the one the atom has.
TEST_F(ParamWindow, CifRowsOfAnisotropicAtomsKeepTheirEllipsoids)
{
    loadExample();  // Ca1 to OW2 anisotropic (type 8), H11 to OW20 isotropic
    const Model before = Module1;
    struct Case {
        const char* name;
        std::vector<Integer> rows;  // the atoms given as CIF rows, the others as shown
        const char* anisotropicType;
        bool typed;  // typed key by key over the first line, else pasted over the whole text
    };
    const Case cases[] = {
        {"one row typed over Ca1", {1}, "Uani", true},
        {"the whole list pasted", {}, "Uani", false},
        {"the whole list pasted, B and any case", {}, "bANI", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadStructureFile(Module1, exampleFile));
        main().PushButtonParameters->click();
        WindowParam& w = *param();
        if (c.typed) {
            QTextCursor cursor = w.TextField10->textCursor();
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
            w.TextField10->setTextCursor(cursor);
            QTest::keyClicks(w.TextField10,
                             QString::fromStdString(cifRow(1, "0.0200(2)", "Uani")));
        } else {
            std::string rows;
            for (Integer i = 1; i <= before.natom; ++i) {
                rows += cifRow(i, before.tp(7, i) == 6 ? "0.0450(9)" : "0.0200(2)",
                               before.tp(7, i) == 6 ? "Uiso" : c.anisotropicType) +
                        "\n";
            }
            w.TextField10->setPlainText(QString::fromStdString(rows));
        }
        w.PushButton1->click();  // Interpret: says nothing, as nothing is lost
        EXPECT_EQ(::listRows(*w.ListBox2).front(),
                  "  1)    Ca1  0.96760  0.12430  0.05460   aniso ");
        w.close();
        settle();
        ASSERT_EQ(Module1.natom, before.natom);
        for (Integer i = 1; i <= before.natom; ++i) {
            SCOPED_TRACE(before.chem(i));
            EXPECT_EQ(Module1.chem(i), before.chem(i));
            if (before.tp(7, i) == 6) {  // an isotropic row gives its value, as before
                const Single value = c.typed ? before.tp(1, i) : 0.045f;
                EXPECT_EQ(coefficientsOf(Module1, i),
                          (std::array<Single, 7>{value, 0, 0, 0, 0, 0, 6}));
            } else {
                EXPECT_EQ(coefficientsOf(Module1, i), coefficientsOf(before, i));
                for (int k = 1; k <= 3; ++k) {
                    EXPECT_EQ(Module1.ev(k, i), before.ev(k, i));
                }
            }
            EXPECT_EQ(Module1.kind(i), before.kind(i));
        }
    }

    // A new atom takes the equivalent value as its isotropic one; an isotropic row still makes
    // an anisotropic atom the sphere it gives.
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    w.TextField10->setPlainText(QString::fromStdString(
        text(w.TextField10) + "Na9 Na 0.5 0.5 0.5 0.0250(3) Uani 1\n"));
    std::string lines = text(w.TextField10);
    lines.replace(0, lines.find('\n'), cifRow(1, "0.0200(2)", "Uiso"));
    w.TextField10->setPlainText(QString::fromStdString(lines));
    w.close();
    settle();
    ASSERT_EQ(Module1.natom, before.natom + 1);
    EXPECT_EQ(coefficientsOf(Module1, before.natom + 1),
              (std::array<Single, 7>{0.025f, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(coefficientsOf(Module1, 1), (std::array<Single, 7>{0.02f, 0, 0, 0, 0, 0, 6}));
}

// A CIF row's type symbol stands between its name and x: its x and y are not an own line's y and
// z, so O2's row does not stand for O1, whose y and z are O2's x and y.
TEST_F(ParamWindow, PastedCifRowsStandForTheAtomsTheyName)
{
    main().PushButtonParameters->click();
    for (QLineEdit* edge : {param()->TextField3, param()->TextField4, param()->TextField5}) {
        edge->setText("5");
    }
    param()->TextField10->setPlainText("Na1, 0.5, 0, 0.33\nO1, 0.1, 0.2, 0.3\nO2, 0.2, 0.3, 0.4\n");
    param()->close();
    settle();
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersThermal")->trigger();
    existingWindow<WindowThermal>()->TextField1->setPlainText(
        "Na1 0.01 0.02 0.03 0 0 0 8\nO1 0.02 0.03 0.04 0 0 0 8\nO2 0.03 0.04 0.05 0 0 0 8\n");
    existingWindow<WindowThermal>()->close();
    settle();
    const Model before = Module1;
    ASSERT_EQ(before.tp(1, 3), 0.03f);

    main().PushButtonParameters->click();
    param()->TextField10->setPlainText(
        "Na1 Na 0.500012(4) 0.000000 0.330021(5) 0.0200(2) Uani 1\n"
        "O1 O 0.1 0.2 0.3 0.0300(2) Uani 1\nO2 O 0.2 0.3 0.4 0.0400(2) Uani 1\n");
    param()->close();  // says nothing: every atom is still there
    settle();
    ASSERT_EQ(Module1.natom, 3);
    for (Integer i = 1; i <= 3; ++i) {
        SCOPED_TRACE(before.chem(i));
        EXPECT_EQ(Module1.chem(i), before.chem(i));
        EXPECT_EQ(Module1.atomId(i), before.atomId(i));
        EXPECT_EQ(coefficientsOf(Module1, i), coefficientsOf(before, i));
    }
    EXPECT_FLOAT_EQ(Module1.pp(1, 1), 0.500012f);
}

// A CIF row's value is a U unless its adp type is a kind of B, and a value given as unknown ('?')
// or inapplicable ('.') is none: the atom keeps what it has, a new atom has the default sphere.
// The window lists the U, and opening and closing it again reads nothing anew.
TEST_F(ParamWindow, CifRowsGiveTheirValuesAsUAndNoneWhereTheFileHadNone)
{
    loadExample();
    const Model example = Module1;
    constexpr Integer ellipsoid = 1;  // Ca1, anisotropic
    Integer sphere = 1;               // the first isotropic atom
    while (example.tp(7, sphere) != 6) {
        ++sphere;
    }
    constexpr Integer added = 0;  // a new atom, Na9, appended
    const Single u = 0.02f;       // B = 8π²U = 1.5791367
    struct Case {
        const char* name;
        Integer atom;
        const char* value;
        const char* adpType;
        std::optional<Single> want;  // the sphere of this U, else what the atom had or the default
        bool typed = false;          // typed key by key over the atom's line, else pasted
        bool olderOrder = false;     // no type symbol after the label (see cifRow)
    };
    const Case cases[] = {
        {"unknown over an ellipsoid", ellipsoid, "?", "Uani", std::nullopt},
        {"unknown over a sphere", sphere, "?", "Uiso", std::nullopt},
        {"inapplicable over an ellipsoid, typed", ellipsoid, ".", "Uiso", std::nullopt, true},
        {"unknown for a new atom", added, "?", "Uiso", std::nullopt},
        {"inapplicable for a new atom", added, ".", "Uani", std::nullopt},
        {"B over a sphere", sphere, "1.5791367", "Biso", u},
        {"B over an ellipsoid, typed", ellipsoid, "1.5791367(3)", "biso", u, true},
        {"anisotropic B over an ellipsoid", ellipsoid, "1.5791367", "Bani", std::nullopt},
        {"anisotropic B for a new atom", added, "1.5791367", "BANI", u},
        {"overall B", sphere, "1.5791367", "Bovl", u},
        {"U over a sphere", sphere, "0.0200(2)", "Uiso", u},
        {"U for a new atom", added, "0.0200", "Uiso", u},
        // Many files put the type symbol last, or leave it out: the value after z, followed by
        // the adp type, says the same.
        {"older order: equivalent U over an ellipsoid", ellipsoid, "0.0142(9)", "Uani",
         std::nullopt, false, true},
        {"older order: unknown over an ellipsoid, typed", ellipsoid, "?", "Uani", std::nullopt,
         true, true},
        {"older order: B over a sphere", sphere, "1.5791367", "Biso", u, false, true},
        {"older order: anisotropic B for a new atom", added, "1.5791367", "Bani", u, false, true},
        {"older order: U over a sphere, typed", sphere, "0.0200(2)", "uiso", u, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(loadStructureFile(Module1, exampleFile));
        main().PushButtonParameters->click();
        WindowParam& w = *param();
        const Rows shown = ::listRows(*w.ListBox2);
        const Integer atom = c.atom == added ? example.natom + 1 : c.atom;
        const Integer count = std::max(example.natom, atom);
        const std::string row =
            c.atom != added ? cifRow(c.atom, c.value, c.adpType, c.olderOrder)
            : c.olderOrder
                ? "Na9 0.5 0.5 0.5 " + std::string(c.value) + " " + c.adpType + " d S 1 . . Na"
                : "Na9 Na 0.5 0.5 0.5 " + std::string(c.value) + " " + c.adpType + " 1";
        if (c.typed) {
            QTextCursor cursor = w.TextField10->textCursor();
            cursor.movePosition(QTextCursor::Start);
            cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, atom - 1);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            w.TextField10->setTextCursor(cursor);
            QTest::keyClicks(w.TextField10, QString::fromStdString(row));
        } else {
            std::string lines = text(w.TextField10);
            if (c.atom == added) {
                lines += row + "\n";
            } else {
                std::size_t at = 0;
                for (Integer i = 1; i < atom; ++i) {
                    at = lines.find('\n', at) + 1;
                }
                lines.replace(at, lines.find('\n', at) - at, row);
            }
            w.TextField10->setPlainText(QString::fromStdString(lines));
        }
        w.PushButton1->click();  // Interpret: says nothing, as nothing is lost
        const Rows listed = ::listRows(*w.ListBox2);
        ASSERT_EQ(listed.size(), static_cast<std::size_t>(count));
        const std::string& listedRow = listed[static_cast<std::size_t>(atom - 1)];
        if (c.want) {
            EXPECT_TRUE(listedRow.ends_with(" 0.0200 ")) << listedRow;  // the U, not the B
        } else if (c.atom == added) {
            EXPECT_TRUE(listedRow.ends_with("   aniso ")) << listedRow;
        } else {  // as shown, but for the comment: the row gives an occupancy of 1, or none
            const std::string& had = shown[static_cast<std::size_t>(atom - 1)];
            EXPECT_EQ(listedRow, had.substr(0, had.size() - example.other(atom).size()));
        }
        w.close();
        settle();
        ASSERT_EQ(Module1.natom, count);
        for (Integer i = 1; i <= example.natom; ++i) {
            if (i != atom) {
                EXPECT_EQ(coefficientsOf(Module1, i), coefficientsOf(example, i)) << i;
            }
        }
        if (c.want) {
            EXPECT_FLOAT_EQ(Module1.tp(1, atom), *c.want);
            for (int k = 2; k <= 6; ++k) {
                EXPECT_EQ(Module1.tp(k, atom), 0);
            }
            EXPECT_EQ(Module1.tp(7, atom), 6);
        } else {
            const std::array<Single, 7> had =
                c.atom == added ? std::array<Single, 7>{} : coefficientsOf(example, atom);
            EXPECT_EQ(coefficientsOf(Module1, atom), had);
        }

        // The window lists the U; its line read again is no new value.
        const Model once = Module1;
        main().PushButtonParameters->click();
        param()->close();
        settle();
        EXPECT_EQ(Module1.tp, once.tp);
        EXPECT_EQ(Module1.ev, once.ev);
    }
}

// A CIF row's value that is no number is refused by its line, as a coordinate is.
TEST_F(ParamWindow, RefusesACifRowWhoseValueIsNoNumber)
{
    loadExample();
    const Model before = Module1;
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    std::string lines = text(w.TextField10);
    const std::string row = cifRow(1, "abc", "Uani");
    lines.replace(0, lines.find('\n'), row);
    w.TextField10->setPlainText(QString::fromStdString(lines));
    {
        ScriptedDialogs script;
        script.expectMessage("Line 1 of the coordinates, '" + row + "', has the isotropic value "
                             "'abc', which is not a number. Nothing was changed.");
        w.PushButton1->click();
    }
    EXPECT_EQ(text(w.TextField10), lines);  // nothing typed is lost
    EXPECT_EQ(Module1.tp, before.tp);
    w.TextField10->setPlainText(QString::fromStdString(atomLines(before)));
    w.close();
    settle();
    EXPECT_EQ(Module1.tp, before.tp);
}

// Rows of an import that wait for the thermal window are the atom's anisotropic parameters:
// the file's own atom_site row pasted again keeps them waiting, an isotropic value drops them.
TEST_F(ParamWindow, CifRowsOfAnisotropicAtomsKeepTheirWaitingRows)
{
    {
        ScriptedDialogs script;
        script.answerOpen(gypsumFile).expectMessageContaining("drawn as spheres until");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
    }
    WindowParam& w = *param();
    std::string lines = text(w.TextField10);
    ASSERT_EQ(lines.substr(0, 4), "CA1,");
    const std::size_t o3 = lines.find("O3,");
    ASSERT_NE(o3, std::string::npos);
    // As the file gives them: CA1 and O3 pasted over their own lines, S2 given an isotropic U.
    lines.replace(o3, lines.find('\n', o3) - o3,
                  "O3 O 0.9649(4) 0.13261(16) 0.5519(4) 0.01377 Uani 1");
    lines.replace(0, lines.find('\n'), "CA1 Ca 0.5 0.07872(29) 0.25 0.00883 Uani 1");
    const std::size_t s2 = lines.find("S2,");
    lines.replace(s2, lines.find('\n', s2) - s2, "S2 S 0.0 0.0775(4) 0.75 0.00836 Uiso 1");
    w.TextField10->setPlainText(QString::fromStdString(lines));
    includeAnisotropicAndClose();
    ASSERT_EQ(Module1.natom, 7);
    EXPECT_EQ(Module1.tp(7, 1), 8);  // CA1
    EXPECT_EQ(Module1.tp(7, 3), 8);  // O3
    EXPECT_EQ(coefficientsOf(Module1, 2), (std::array<Single, 7>{0.00836f, 0, 0, 0, 0, 0, 6}));
}

TEST_F(ParamWindow, EscapeOrTheCloseBoxKeepsTheFirstStructure)
{
    QTemporaryDir dir;
    const QString both = dir.filePath("both.cif");
    QFile file(both);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(fileText(weddelliteFile) + fileText(gypsumFile)));
    file.close();
    for (const int answer : {0, 1, 3}) {
        SCOPED_TRACE(answer);
        ScriptedDialogs script;
        script.answerOpen(both.toStdString())
            .answerChoice(answer)
            .expectMessageContaining("anisotropic thermal parameters for 7 atoms");
        main().menuEntry("ParametersImportCIF")->trigger();
        EXPECT_EQ(Module1.header, answer == 3 ? "Ca H4 O6 S" : "C2 H6 Ca O6.375");
    }
}

TEST_F(ParamWindow, AnImportKeepsNothingOfTheStructureBefore)
{
    loadExample();
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    w.TextField11->setText("1/2 1/2 0");  // a centering typed for the structure before
    ScriptedDialogs script;
    script.answerOpen(weddelliteFile).expectMessageContaining("for 7 atoms");
    w.PushButton4->click();
    EXPECT_EQ(text(w.TextField11), "");
    EXPECT_EQ(Module1.nsym, 16);  // the file's operators, none centred again
    EXPECT_EQ(Module1.natom, 10);
    EXPECT_EQ(Module1.aniso, "11 22 33 12 13 23 ");
    EXPECT_EQ(Module1.kind(1), 12);  // not the example's style for its first atom
}

namespace {

// Atom i drawn with the principal amplitudes of diagonal Uij of 0.01, 0.02 and 0.04 Å².
void expectDiagonalEllipsoid(Integer i)
{
    SCOPED_TRACE(Module1.chem(i));
    EXPECT_EQ(Module1.tp(7, i), 8);
    std::array<double, 3> got = {Module1.ev(1, i), Module1.ev(2, i), Module1.ev(3, i)};
    std::sort(got.begin(), got.end());
    EXPECT_NEAR(got[0], 0.1, 1e-6);
    EXPECT_NEAR(got[1], std::sqrt(0.02), 1e-6);
    EXPECT_NEAR(got[2], 0.2, 1e-6);
}

}  // namespace

TEST_F(ParamWindow, AThermalRowNamingNoAtomCostsNoOtherAtomItsEllipsoid)
{
    importCifText(
        "stray.cif",
        "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n"
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nC1 0.1 0.2 0.3 0.02\n"
        "N1 0.4 0.5 0.6 0.03\n"
        "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
        "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
        "_atom_site_aniso_U_23\nC1 0.01 0.02 0.04 0 0 0\nO9 0.02 0.02 0.02 0 0 0\n"
        "N1 0.04 0.02 0.01 0 0 0\n",
        "The anisotropic thermal parameters for 'O9' in 'stray.cif' were left out: no atom site "
        "has that label. 'stray.cif' holds anisotropic thermal parameters for 2 atoms, which are "
        "drawn as spheres until the button \"Include anisotropic Uij\" takes them in.");
    ScriptedDialogs none;  // the thermal window opens and closes without a refusal
    includeAnisotropicAndClose();
    ASSERT_EQ(Module1.natom, 2);
    expectDiagonalEllipsoid(1);
    expectDiagonalEllipsoid(2);
}

TEST_F(ParamWindow, AnisotropicColumnsOfTheAtomSiteLoopAreOfferedAndTakenIn)
{
    importCifText(
        "columns.cif",
        "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n"
        "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\n_atom_site_adp_type\n"
        "_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n"
        "_atom_site_aniso_U_23\n_atom_site_aniso_U_13\n_atom_site_aniso_U_12\n"
        "C1 0.1 0.2 0.3 0.0233 Uani 0.01 0.02 0.04 0 0 0\n"
        "H1 0.4 0.5 0.6 0.05 Uiso . . . . . .\n",
        "'columns.cif' holds anisotropic thermal parameters for 1 atom, which is drawn as a "
        "sphere until the button \"Include anisotropic Uij\" takes them in.");
    ScriptedDialogs none;
    includeAnisotropicAndClose();
    ASSERT_EQ(Module1.natom, 2);
    EXPECT_EQ(Module1.aniso, "11 22 33 23 13 12 ");
    expectDiagonalEllipsoid(1);
    EXPECT_EQ(coefficientsOf(Module1, 2), (std::array<Single, 7>{0.05f, 0, 0, 0, 0, 0, 6}));
}

TEST_F(ParamWindow, MoveHToEndKeepsEachAtomsThermalParametersAndKind)
{
    loadExample();  // H11, H21 and H22 stand before the minor water sites OW10 and OW20
    const Model before = Module1;
    main().PushButtonParameters->click();
    param()->PushButton5->click();
    ASSERT_EQ(Module1.natom, before.natom);
    for (Integer i = 1; i <= before.natom; ++i) {
        Integer moved = 0;
        for (Integer j = 1; j <= Module1.natom; ++j) {
            if (Module1.chem(j) == before.chem(i)) {
                moved = j;
            }
        }
        SCOPED_TRACE(before.chem(i));
        ASSERT_NE(moved, 0);
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(Module1.tp(k, moved), before.tp(k, i));
        }
        EXPECT_EQ(Module1.kind(moved), before.kind(i));
    }
    EXPECT_EQ(Module1.chem(17), "OW10");
    EXPECT_EQ(Module1.chem(21), "H22");
}

TEST_F(ParamWindow, OpeningAndClosingWithoutEditsChangesNothing)
{
    loadExample();
    Module1.chem(1) = "Calcium1";  // longer than the six characters a listing shows
    Module1.pp(1, 1) = 0.9676012f;
    // Texts a file can give that the fields give back otherwise: a byte order mark before the
    // title (a file's own is dropped), a carriage return that ends no line.
    Module1.header = "\xEF\xBB\xBFTitle";
    Module1.other(2) = "split\rcomment";
    therm(Module1);
    const Model before = Module1;
    main().PushButtonParameters->click();
    EXPECT_EQ(text(param()->TextField10).substr(0, 10), "Calcium1, ");
    param()->close();
    settle();
    EXPECT_EQ(Module1.header, before.header);
    EXPECT_EQ(Module1.chem, before.chem);
    EXPECT_EQ(Module1.pp, before.pp);
    EXPECT_EQ(Module1.tp, before.tp);
    EXPECT_EQ(Module1.other(2), before.other(2));
    EXPECT_EQ(Module1.other, before.other);
    EXPECT_EQ(Module1.kind, before.kind);
    EXPECT_EQ(Module1.fs, before.fs);
    EXPECT_EQ(Module1.ts, before.ts);
    EXPECT_EQ(Module1.a, before.a);
    EXPECT_EQ(Module1.ev, before.ev);

    // A title and space group longer than the 32,767 characters a field holds, as a file may
    // give them: the fields show their start, and left untouched keep them whole, also where
    // another field is edited.
    const std::string title = std::string(40000, 'T') + " end";
    const std::string group = "P " + std::string(40000, '1');
    Module1.header = title;
    Module1.sgroup = group;
    main().PushButtonParameters->click();
    EXPECT_EQ(param()->TextField1->text().size(), 32767);
    param()->TextField4->setText("6.5");
    param()->close();
    settle();
    EXPECT_EQ(Module1.header, title);
    EXPECT_EQ(Module1.sgroup, group);
    EXPECT_FLOAT_EQ(Module1.a(2), 6.5f);
}

TEST_F(ParamWindow, TheParameterAndThermalWindowsKeepEachOthersCommits)
{
    // An import's Uij, applied by the thermal window, outlive the parameter window's closing,
    // whose atom lines still carry the file's isotropic values.
    {
        ScriptedDialogs script;
        script.answerOpen(gypsumFile).expectMessageContaining("drawn as spheres until");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
    }
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersThermal")->trigger();
    existingWindow<WindowThermal>()->close();
    settle();
    const Model withUij = Module1;
    ASSERT_EQ(withUij.natom, 7);
    ASSERT_NE(withUij.tp(7, 1), 6);
    param()->close();
    settle();
    EXPECT_EQ(Module1.tp, withUij.tp);

    // A thermal edit stays when the parameter window commits an edit of its own, and an
    // isotropic value typed in the parameter window stays when the thermal window closes.
    loadExample();
    main().PushButtonParameters->click();
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersThermal")->trigger();
    WindowThermal& t = *existingWindow<WindowThermal>();
    WindowParam& w = *param();
    std::string thermalLines = text(t.TextField1);
    thermalLines.replace(0, thermalLines.find('\n'), "Ca1 0.02 0.02 0.02 0 0 0 8");
    t.TextField1->setPlainText(QString::fromStdString(thermalLines));
    t.PushButton1->click();
    std::string atoms = text(w.TextField10);
    const std::size_t h11 = atoms.find("H11,");
    const std::size_t end = atoms.find('\n', h11);
    atoms.replace(h11, end - h11, "H11, 0.48700, 0.37200, 0.05100, 0.0400, occupancy 0.85");
    w.TextField10->setPlainText(QString::fromStdString(atoms));
    w.TextField1->setText("Both edits");
    w.PushButton1->click();
    t.close();
    w.close();
    settle();
    EXPECT_EQ(Module1.header, "Both edits");
    EXPECT_FLOAT_EQ(Module1.tp(1, 1), 0.02f);
    EXPECT_EQ(Module1.tp(7, 1), 8);
    EXPECT_FLOAT_EQ(Module1.tp(1, 17), 0.04f);
    EXPECT_EQ(Module1.tp(7, 17), 6);
}

TEST_F(ParamWindow, OnlyAChangedCellResetsTheOrientation)
{
    loadExample();  // its file holds a view of its own
    const Model loaded = Module1;
    struct Case { const char* what; std::function<void(WindowParam&)> edit; bool reset; };
    const Case cases[] = {
        {"untouched", [](WindowParam&) {}, false},
        {"title typed", [](WindowParam& w) { w.TextField1->setText("Retitled"); }, false},
        {"cell typed as it was", [](WindowParam& w) { w.TextField3->setText("6.290"); }, false},
        {"cell changed", [](WindowParam& w) { w.TextField3->setText("6.3"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Module1 = loaded;
        main().PushButtonParameters->click();
        c.edit(*param());
        param()->close();
        settle();
        EXPECT_EQ(Module1.refv == loaded.refv, !c.reset);
        EXPECT_EQ(Module1.aarev == loaded.aarev, !c.reset);
    }
}

TEST_F(ParamWindow, SelectedAtomsAndBondInstructionsFollowTheirAtoms)
{
    loadExample();
    const Model before = Module1;
    main().PushButtonParameters->click();
    param()->PushButton5->click();  // Move H to end: H11, H21, H22 after OW10 and OW20
    ASSERT_EQ(Module1.chem(21), "H22");
    ASSERT_EQ(Module1.latom, before.latom);
    for (Integer i = 1; i <= Module1.latom; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Module1.chem(atomlist(Module1.atomsid(i))),
                  before.chem(atomlist(before.atomsid(i))));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_FLOAT_EQ(Module1.atoms(k, i), before.atoms(k, i));
        }
    }
    // OW1 and OW2 to their hydrogens, now atoms 19 to 21.
    EXPECT_EQ(Module1.c(3, 3), 19);
    EXPECT_EQ(Module1.c(3, 4), 21);

    // Keeping only the first three atoms drops the rest from the selection, and names the
    // instructions that can no longer name their atoms.
    ScriptedDialogs script;
    script.expectMessage("20 selected atoms of O5, O7, O1, O6, O4, O3, OW2, C3, C4, C2, O2, H21 "
                         "and H22 left the selection: those atoms are no longer in the list. Bond "
                         "instructions 2, 3 and 4 name atoms that no longer stand together as a "
                         "run of atom numbers, so they were left as they were: check them in the "
                         "Bond window.");
    std::string atoms = text(param()->TextField10);
    for (int k = 0, at = 0; k < 3; ++k) {
        at = static_cast<int>(atoms.find('\n', static_cast<std::size_t>(at))) + 1;
        if (k == 2) {
            atoms.resize(static_cast<std::size_t>(at));
        }
    }
    param()->TextField10->setPlainText(QString::fromStdString(atoms));
    param()->PushButton1->click();
    EXPECT_EQ(Module1.natom, 3);
    EXPECT_EQ(Module1.latom, 3);
    for (Integer i = 1; i <= Module1.latom; ++i) {
        EXPECT_LE(atomlist(Module1.atomsid(i)), 3);
    }
}

namespace {

void writeFile(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// text with its first occurrence of what replaced by by.
std::string replaced(std::string text, const std::string& what, const std::string& by)
{
    const auto at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

// Types text at the end of line number line (from 1) of a text area.
void typeAtEndOfLine(QPlainTextEdit* area, int line, const char* text)
{
    QTextCursor cursor = area->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, line - 1);
    cursor.movePosition(QTextCursor::EndOfLine);
    area->setTextCursor(cursor);
    QTest::keyClicks(area, text);
}

}  // namespace

// Older files and other writers hold names and titles in Windows-1252 (Latin-1): read as such,
// they show as they read, and a window closed untouched changes nothing. A no-break space (0xA0)
// stays one, also where another line is edited.
TEST_F(ParamWindow, AFileInWindows1252ShowsAsItReadsAndUntouchedWindowsChangeNothing)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("latin1.dvk").toStdString();
    std::string file = fileText(exampleFile);
    file = replaced(file, file.substr(0, file.find('\n')), "M\xFCller, CaC2O4\xB7H2O");
    file = replaced(file, "   Ca1,  0.96760,  0.12430,  0.05460",
                    "  Ca\xE9" "1,  0.96760,  0.12430,  0.05460, riding\xA0on O1");
    writeFile(path, file);
    ASSERT_TRUE(loadStructureFile(Module1, path));
    EXPECT_EQ(Module1.header, "M\u00FCller, CaC2O4\u00B7H2O");
    EXPECT_EQ(Module1.chem(1), "Ca\u00E9" "1");
    EXPECT_EQ(Module1.other(1), "riding\u00A0on O1");
    const Model loaded = Module1;
    const auto expectAsLoaded = [&loaded]() {
        EXPECT_EQ(Module1.header, loaded.header);
        ASSERT_EQ(Module1.natom, loaded.natom);
        for (Integer i = 1; i <= loaded.natom; ++i) {
            EXPECT_EQ(Module1.chem(i), loaded.chem(i));
            EXPECT_EQ(Module1.other(i), loaded.other(i));
        }
        EXPECT_EQ(Module1.pp, loaded.pp);
        EXPECT_EQ(Module1.tp, loaded.tp);
        EXPECT_EQ(Module1.kind, loaded.kind);
    };

    main().PushButtonParameters->click();
    WindowParam& w = *param();
    EXPECT_EQ(w.TextField1->text(), QString::fromUtf8("M\u00FCller, CaC2O4\u00B7H2O"));
    EXPECT_TRUE(w.TextField10->toPlainText().startsWith(QString::fromUtf8("Ca\u00E9" "1, ")));
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersThermal")->trigger();
    WindowThermal& t = *existingWindow<WindowThermal>();
    EXPECT_TRUE(t.TextField1->toPlainText().contains(QString::fromUtf8("Ca\u00E9" "1,")));
    t.close();
    w.close();
    settle();
    expectAsLoaded();
    const auto rows = listRows();  // the inventory lists the atom under its name
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::string& row) {
        return row.find("  Ca\u00E9" "1  ") != std::string::npos;
    }));

    // Another atom's line edited: the first atom stays as it was.
    main().PushButtonParameters->click();
    typeAtEndOfLine(param()->TextField10, 2, ", edited");
    param()->close();
    settle();
    EXPECT_EQ(Module1.other(2), "edited");
    Module1.other(2) = loaded.other(2);
    expectAsLoaded();

    // Saved in UTF-8, it reads back the same.
    const std::string saved = dir.filePath("saved.dvk").toStdString();
    ASSERT_TRUE(writeStructureFile(Module1, saved));
    EXPECT_TRUE(fileText(saved).starts_with("M\u00FCller, CaC2O4\u00B7H2O\n"));
    ASSERT_TRUE(loadStructureFile(Module1, saved));
    expectAsLoaded();
}

// A CIF in Windows-1252 throughout imports as such without a word; one that holds UTF-8 keeps
// it, reads only its other bytes as Windows-1252 and names their line, its line ends whatever
// they are.
TEST_F(ParamWindow, ImportCifReadsBytesThatAreNotUtf8AsWindows1252KeepingTheUtf8)
{
    struct Case {
        const char* why;
        std::string title;  // as written in the file
        std::string lineEnd;
        std::string notice;  // empty: none
    };
    const Case cases[] = {
        {"Latin-1 throughout", "'C Ca O3 \xB7 M\xFCller'", "\n", ""},
        {"UTF-8 but for the label", "'C Ca O3 \u00B7 M\u00FCller'", "\n",
         "'latin1.cif', line 56: the byte 0xE9 is not UTF-8, as the rest of the file is; it was "
         "read as Windows-1252, '\u00E9', so the line was imported as 'Ca\u00E9" "1 Ca 0 0 0 "
         "0.0085'."},
        {"the same with CR line ends", "'C Ca O3 \u00B7 M\u00FCller'", "\r",
         "'latin1.cif', line 56: the byte 0xE9 is not UTF-8, as the rest of the file is; it was "
         "read as Windows-1252, '\u00E9', so the line was imported as 'Ca\u00E9" "1 Ca 0 0 0 "
         "0.0085'."},
    };
    QTemporaryDir dir;
    const std::string path = dir.filePath("latin1.cif").toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string cif = fileText(ZEZEZUZ_TEST_DATA "/calcite.cif");
        cif = replaced(cif, "'C Ca O3'", c.title);
        cif = replaced(cif, "Ca1 Ca", "Ca\xE9" "1 Ca");
        std::replace(cif.begin(), cif.end(), '\n', c.lineEnd.front());
        writeFile(path, cif);
        ScriptedDialogs script;
        script.answerOpen(path);
        if (!c.notice.empty()) {
            script.expectMessage(c.notice);
        }
        main().menuEntry("ParametersImportCIF")->trigger();
        EXPECT_EQ(text(param()->TextField1), "C Ca O3 \u00B7 M\u00FCller");
        param()->close();
        settle();
        EXPECT_EQ(Module1.header, "C Ca O3 \u00B7 M\u00FCller");
        EXPECT_EQ(Module1.chem(1), "Ca\u00E9" "1");
    }
}

// However many lines of a CIF hold bytes that are not UTF-8, the notice names the first ten and
// counts the rest in one sentence, so that it stays short enough to read and to show; lines
// are counted as the import counts them, whatever their ends.
TEST_F(ParamWindow, ImportCifNamesTenLinesThatAreNotUtf8AndCountsTheRest)
{
    struct Case {
        int lines;  // comment lines at the top of the file, each with the byte 0xE9
        std::string lineEnd;
        std::string more;  // the sentence that counts the rest; empty: none
    };
    const Case cases[] = {
        {10, "\n", ""},
        {11, "\r\n",
         "'stray.cif' gives 1 more such line; it was imported with each byte that is not UTF-8 "
         "read as Windows-1252."},
        {25, "\r",
         "'stray.cif' gives 15 more such lines; they were imported with each byte that is not "
         "UTF-8 read as Windows-1252."},
    };
    QTemporaryDir dir;
    const std::string path = dir.filePath("stray.cif").toStdString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string cif;
        std::string notice;
        for (int line = 1; line <= c.lines; ++line) {
            cif += "# note \xE9" + c.lineEnd;
            if (line <= 10) {
                notice += (notice.empty() ? "" : " ") + std::string("'stray.cif', line ") +
                          std::to_string(line) + ": the byte 0xE9 is not UTF-8, as the rest of "
                          "the file is; it was read as Windows-1252, '\u00E9', so the line was "
                          "imported as '# note \u00E9'.";
            }
        }
        notice += (c.more.empty() ? "" : " ") + c.more;
        const std::string calcite = replaced(fileText(ZEZEZUZ_TEST_DATA "/calcite.cif"),
                                             "'C Ca O3'", "'C Ca O3 \u00B7 M\u00FCller'");
        for (const char ch : calcite) {
            cif += ch == '\n' ? c.lineEnd : std::string(1, ch);
        }
        writeFile(path, cif);
        ScriptedDialogs script;
        script.answerOpen(path).expectMessage(notice);
        main().menuEntry("ParametersImportCIF")->trigger();
        EXPECT_EQ(text(param()->TextField1), "C Ca O3 \u00B7 M\u00FCller");
    }
}

// A file may hold an operator with a part of no x, y or z (what a misread "1/2 + z" was saved
// as): it loads as written with a notice, shows in Parameters as it is, stays as it is through
// an untouched window and a Save, and a line typed to mend it takes its place with its selected
// atoms.
TEST_F(ParamWindow, AnOperatorWithAPartOfNoXYOrZLoadsAsWrittenAndCanBeMended)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("flat.dvk").toStdString();
    const std::string flat = ".0000  1x  0y  0z ,.5000  0x -1y  0z ,.5000  0x  0y  0z ";
    writeFile(path, replaced(fileText(exampleFile),
                             ".0000  1x  0y  0z ,.5000  0x -1y  0z ,.5000  0x  0y  1z ", flat));
    {
        ScriptedDialogs script;
        script.expectMessage(
            "'flat.dvk', line 6: symmetry operator 2, '.0000  1x  0y  0z ,.5000  0x -1y  0z "
            ",.5000  0x  0y  "
            "0z', names none of x, y and z in its third part, so it maps every atom onto a "
            "plane. It was loaded as written; mend it in Parameters.");
        ASSERT_TRUE(loadStructureFile(Module1, path));
    }
    ASSERT_EQ(Module1.nsym, 4);
    EXPECT_EQ(Module1.fs(3, 3, 2), 0);
    EXPECT_EQ(Module1.ts(3, 2), 0.5f);
    const Model loaded = Module1;

    main().PushButtonParameters->click();
    EXPECT_EQ(text(param()->TextField9), "+x,+y,+z\n+x,.500-y,.500\n-x,.500+y,.500-z\n-x,-y,-z\n");
    EXPECT_EQ(::listRows(*param()->ListBox1)[1],
              " 2) .0000  1x  0y  0z   .5000  0x -1y  0z   .5000  0x  0y  0z   ");
    param()->close();
    settle();
    EXPECT_EQ(Module1.fs, loaded.fs);
    EXPECT_EQ(Module1.ts, loaded.ts);
    EXPECT_EQ(Module1.atomsid, loaded.atomsid);
    const std::string saved = dir.filePath("saved.dvk").toStdString();
    ASSERT_TRUE(writeStructureFile(Module1, saved));
    EXPECT_EQ(fileText(saved), fileText(path));

    // Typed, such a part is refused as before.
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    const QString shown = w.TextField9->toPlainText();
    w.TextField9->setPlainText(QString(shown).replace("+x,+y,+z", "x,y,1/2"));
    {
        ScriptedDialogs script;
        script.expectMessage("Line 1 of the equivalent positions, 'x,y,1/2', cannot be read: its "
                             "third part, '1/2', names none of x, y and z. Nothing was changed.");
        w.PushButton1->click();
    }
    EXPECT_EQ(Module1.fs, loaded.fs);

    // Mended, the operator keeps its selected atoms, now where it puts them; nothing is said.
    w.TextField9->setPlainText(QString(shown).replace("+x,.500-y,.500", "x, 1/2-y, 1/2+z"));
    w.close();
    settle();
    EXPECT_EQ(Module1.fs(3, 3, 2), 1);
    EXPECT_EQ(Module1.ts(3, 2), 0.5f);
    ASSERT_EQ(Module1.latom, loaded.latom);
    for (Integer j = 1; j <= Module1.latom; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(Module1.atomsid(j), loaded.atomsid(j));
        Vec3 xyz;
        atomcoord(Module1, Module1.atomsid(j), xyz);
        EXPECT_EQ(Module1.atoms(3, j), xyz(3));
    }
}

// An operator whose x, y and z coefficients have a determinant other than 1 or -1 puts an image of
// every atom where the structure has none ('y, y, z' typed for 'x, y, z' lists F2 0.5 Å from
// F2). Typed, it is refused as a part of no x, y or z is; a structure file holding one loads as
// written with a notice, and a CIF holding one is refused, as with such a part.
TEST_F(ParamWindow, AnOperatorThatIsNoSymmetryOperationIsRefusedTypedAndNamedInFiles)
{
    loadExample();
    const Model loaded = Module1;
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    const QString shown = w.TextField9->toPlainText();
    struct Typed {
        const char* line;  // in place of '+x,+y,+z'
        const char* why;
    };
    const Typed typed[] = {
        {"y, y, z", "it maps every atom onto a plane"},
        {"x, y, x+1/2", "it maps every atom onto a plane"},
        {"x, x, x", "it maps every atom onto a line"},
        {"x+y, y+z, x+z", "the determinant of its x, y and z coefficients is 2, not 1 or -1"},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.line);
        w.TextField9->setPlainText(QString(shown).replace("+x,+y,+z", c.line));
        ScriptedDialogs script;
        script.expectMessage("Line 1 of the equivalent positions, '" + std::string(c.line) +
                             "', is not a symmetry operation: " + c.why +
                             ". Nothing was changed.");
        w.PushButton1->click();
        EXPECT_EQ(Module1.nsym, loaded.nsym);
        EXPECT_EQ(Module1.fs, loaded.fs);
        EXPECT_EQ(Module1.ts, loaded.ts);
    }
    {
        // Closing asks, and Keep Editing keeps the window and the structure.
        ScriptedDialogs script;
        script.answerChoice(1);
        w.close();
        settle();
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.shown().back(),
                  "choice: Line 1 of the equivalent positions, 'x+y, y+z, x+z', is not a symmetry "
                  "operation: the determinant of its x, y and z coefficients is 2, not 1 or -1. "
                  "Nothing was changed.");
    }
    ASSERT_EQ(param(), &w);
    EXPECT_EQ(Module1.fs, loaded.fs);
    w.TextField9->setPlainText(shown);
    w.close();
    settle();
    ASSERT_EQ(param(), nullptr);

    // Load: as written, each named.
    QTemporaryDir dir;
    const std::string path = dir.filePath("flat.dvk").toStdString();
    writeFile(path,
              replaced(replaced(fileText(exampleFile),
                                ".0000  1x  0y  0z ,.5000  0x -1y  0z ,.5000  0x  0y  1z ",
                                ".0000  1x  0y  0z ,.5000  0x -1y  0z ,.5000  1x  0y  0z "),
                       ".0000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y -1z ",
                       ".0000  1x  1y  0z ,.5000  0x  1y  1z ,.5000  1x  0y  1z "));
    {
        ScriptedDialogs script;
        script.answerOpen(path).expectMessage(
            "'flat.dvk', line 6: symmetry operator 2, '.0000  1x  0y  0z ,.5000  0x -1y  0z "
            ",.5000  1x  0y  0z', is not a symmetry operation: it maps every atom onto a plane. "
            "'flat.dvk', line 7: symmetry operator 3, '.0000  1x  1y  0z ,.5000  0x  1y  1z "
            ",.5000  1x  0y  1z', is not a symmetry operation: the determinant of its x, y and z "
            "coefficients is 2, not 1 or -1. They were loaded as written; mend them in "
            "Parameters.");
        main().PushButtonLoad->click();
        settle();
    }
    ASSERT_EQ(Module1.nsym, 4);
    EXPECT_EQ(Module1.fs(1, 3, 2), 1);
    EXPECT_EQ(Module1.fs(3, 3, 2), 0);
    EXPECT_EQ(Module1.fs(2, 1, 3), 1);

    // Import CIF: refused as an operator with a part of no x, y or z is.
    struct Imported {
        const char* position;
        const char* why;
    };
    const Imported imported[] = {
        {"x, y, 1/2", "cannot be read: its third part, '1/2', names none of x, y and z"},
        {"y, y, z", "is not a symmetry operation: it maps every atom onto a plane"},
        {"x-y, x+y, z",
         "is not a symmetry operation: the determinant of its x, y and z coefficients is 2, not "
         "1 or -1"},
    };
    const Model before = Module1;
    const std::string cif = dir.filePath("flat.cif").toStdString();
    for (const auto& c : imported) {
        SCOPED_TRACE(c.position);
        writeFile(cif, "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
                       "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'" +
                           std::string(c.position) +
                           "'\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                           "_atom_site_fract_z\nC1 0.1 0.2 0.3\n");
        ScriptedDialogs script;
        script.answerOpen(cif).expectMessage("'flat.cif', line 8: the equivalent position '" +
                                             std::string(c.position) + "' " + c.why +
                                             ". Nothing was imported.");
        main().menuEntry("ParametersImportCIF")->trigger();
        settle();
        EXPECT_EQ(Module1.filename, "flat.dvk");
        EXPECT_EQ(Module1.natom, before.natom);
        EXPECT_EQ(Module1.fs, before.fs);
    }
}

// An isotropic value that a structure file would save as 0 (the default sphere) or as 0.2 (a B)
// is refused where it is typed, and an import with one says so as it does for a value beyond
// the range. A U from a CIF that the file would save as 0.2 is entered as the B it equals.
TEST_F(ParamWindow, IsotropicValuesThatAStructureFileWouldReadBackOtherwise)
{
    loadExample();
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    const Model before = Module1;
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"C9, 0.1, 0.2, 0.3, 0.000001",
         "Line 22 of the coordinates, 'C9, 0.1, 0.2, 0.3, 0.000001', has the isotropic value "
         "'0.000001', which a structure file would save as 0, the default sphere; use 0 or a "
         "value above 0.000005. Nothing was changed."},
        {"C9, 0.1, 0.2, 0.3, 0.199996, riding",
         "Line 22 of the coordinates, 'C9, 0.1, 0.2, 0.3, 0.199996, riding', has the isotropic "
         "value '0.199996', a U that a structure file would save as 0.2, a B; use a U below "
         "0.199995 or a B above 0.2. Nothing was changed."},
        {"C9 C 0.1 0.2 0.3 4e-6 Uiso", "has the isotropic value '4e-6', which a structure file "
                                       "would save as 0, the default sphere"},
        // A CIF row's value that does not read wholly is no number, whatever its front would
        // read as. (Found by fuzz_paraminterpret.)
        {"C9 C 0.1 0.2 0.3 0.0000033(5(1)) Uiso",
         "has the isotropic value '0.0000033(5(1))', which is not a number"},
        // A B is checked as the U it gives.
        {"C9 C 0.1 0.2 0.3 0.0003 Biso", "has the isotropic value '0.0003', which a structure "
                                         "file would save as 0, the default sphere"},
    };
    const std::string atoms = text(w.TextField10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        w.TextField10->setPlainText(QString::fromStdString(atoms + c.line + "\n"));
        ScriptedDialogs script;
        script.expectMessageContaining(c.message);
        Module1.translate = 0;
        w.PushButton1->click();
        EXPECT_EQ(Module1.natom, before.natom);
    }
    w.TextField10->setPlainText(QString::fromStdString(atoms));
    w.close();
    settle();
    EXPECT_EQ(Module1.tp, before.tp);

    std::string cif = fileText(ZEZEZUZ_TEST_DATA "/calcite.cif");
    cif = replaced(cif, "C1 C 0 0 0.25 0.0090", "C1 C 0 0 0.25 0.000004");
    importCifText("tiny.cif", cif.c_str(),
                  "'tiny.cif', line 57: the atom site 'C1' has the isotropic value '0.000004', "
                  "which a structure file would save as 0, the default sphere; use 0 or a value "
                  "above 0.000005. Nothing was imported.");
    EXPECT_EQ(Module1.natom, before.natom);

    cif = replaced(cif, "C1 C 0 0 0.25 0.000004", "C1 C 0 0 0.25 0.199996");
    QTemporaryDir dir;
    const std::string large = dir.filePath("large.cif").toStdString();
    writeFile(large, cif);
    {
        ScriptedDialogs script;
        script.answerOpen(large);
        main().menuEntry("ParametersImportCIF")->trigger();
    }
    param()->close();
    settle();
    ASSERT_EQ(Module1.chem(2), "C1");
    EXPECT_NEAR(Module1.ev(1, 2), std::sqrt(0.199996), 1e-6);
    const std::string saved = dir.filePath("saved.dvk").toStdString();
    ASSERT_TRUE(writeStructureFile(Module1, saved));
    ASSERT_TRUE(loadStructureFile(Module1, saved));
    EXPECT_NEAR(Module1.ev(1, 2), std::sqrt(0.199996), 1e-6);
}

// A name or comment holding a line break other than a line feed, from a file or a CIF, would
// split its atom's line in the text areas, and editing another atom line would then split the
// atom in two. The readers take such a break as a blank, which a name holds as an underscore:
// each atom shows on one line and keeps its name and comment when another line is edited.
TEST_F(ParamWindow, LineBreaksInNamesFromFilesAreReadAsBlanks)
{
    // The area's text as it reads it, its lines ended by line feeds.
    const auto holdsBreak = [](const QPlainTextEdit* area) {
        const std::string text = areaText(*area);
        return std::any_of(text.begin(), text.end(),
                           [](char ch) { return ch == '\r' || ch == '\v' || ch == '\f'; }) ||
               text.find("\u0085") != std::string::npos ||
               text.find("\u2028") != std::string::npos ||
               text.find("\u2029") != std::string::npos;
    };
    QTemporaryDir dir;
    for (const std::string lineBreak : {"\r", "\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        const std::string path = dir.filePath("breaks.dvk").toStdString();
        writeFile(path, replaced(fileText(exampleFile), "   Ca1,  0.96760,  0.12430,  0.05460",
                                 "  Ca" + lineBreak + "1,  0.96760,  0.12430,  0.05460, riding" +
                                     lineBreak + "on O1"));
        {
            ScriptedDialogs script;
            script.expectMessage("'breaks.dvk', line 10: the atom name 'Ca 1' holds a blank or "
                                 "tab, which no atom name holds; it was loaded as 'Ca_1'.");
            ASSERT_TRUE(loadStructureFile(Module1, path));
        }
        EXPECT_EQ(Module1.chem(1), "Ca_1");
        EXPECT_EQ(Module1.other(1), "riding on O1");
        const Integer atoms = Module1.natom;

        main().PushButtonParameters->click();
        WindowParam& w = *param();
        EXPECT_EQ(w.TextField10->document()->blockCount(), atoms + 1);  // and the empty last
        EXPECT_FALSE(holdsBreak(w.TextField10));
        typeAtEndOfLine(w.TextField10, 2, ", edited");
        w.close();
        settle();
        EXPECT_EQ(Module1.natom, atoms);
        EXPECT_EQ(Module1.chem(1), "Ca_1");
        EXPECT_EQ(Module1.other(1), "riding on O1");
        EXPECT_EQ(Module1.other(2), "edited");

        main().Event_MenuBarSelected();
        main().menuEntry("ParametersThermal")->trigger();
        WindowThermal& t = *existingWindow<WindowThermal>();
        EXPECT_EQ(t.TextField1->document()->blockCount(), atoms + 1);
        t.close();
        settle();
    }

    // A CIF's label and title.
    std::string cif = fileText(ZEZEZUZ_TEST_DATA "/calcite.cif");
    cif = replaced(cif, "'C Ca O3'", "'C Ca\u2029O3'");
    cif = replaced(cif, "Ca1 Ca", "'Ca\u20281' Ca");
    const std::string path = dir.filePath("breaks.cif").toStdString();
    writeFile(path, cif);
    ScriptedDialogs script;
    script.answerOpen(path).expectMessage(
        "'breaks.cif', line 56: the atom site label 'Ca 1' holds a line break, which no atom name "
        "holds; it was imported as 'Ca_1'.");
    main().menuEntry("ParametersImportCIF")->trigger();
    EXPECT_FALSE(holdsBreak(param()->TextField10));
    param()->close();
    settle();
    EXPECT_EQ(Module1.header, "C Ca O3");
    EXPECT_EQ(Module1.chem(1), "Ca_1");  // as a blank in a quoted label
}

namespace {

// Return at the end of a text area, then a line typed: the window's texts end with a line feed,
// so the line typed follows a blank one.
void typeAfterBlankLine(QPlainTextEdit* area, const char* line)
{
    area->setFocus();
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, line);
}

}  // namespace

// A blank line ends nothing: what is typed after one is read like any other line, in both text
// areas, and Move H to end keeps it.
TEST_F(ParamWindow, LinesTypedAfterABlankLineAreRead)
{
    importChain();
    WindowParam& w = *param();
    typeAfterBlankLine(w.TextField10, "C9, 0.5, 0.5, 0.5, 0.02");
    typeAfterBlankLine(w.TextField9, "x+1/2, y+1/2, z");
    ASSERT_NE(text(w.TextField10).find("\n\nC9, "), std::string::npos);
    ASSERT_NE(text(w.TextField9).find("\n\nx+1/2, "), std::string::npos);
    w.PushButton1->click();  // Interpret: says nothing, as nothing is lost
    EXPECT_EQ(::listRows(*w.ListBox2).back(), "  7)     C9  0.50000  0.50000  0.50000  0.0200 ");
    w.close();
    settle();
    ASSERT_EQ(Module1.natom, 7);
    EXPECT_EQ(Module1.chem(7), "C9");
    EXPECT_FLOAT_EQ(Module1.tp(1, 7), 0.02f);
    ASSERT_EQ(Module1.nsym, 3);
    EXPECT_FLOAT_EQ(Module1.ts(1, 3), 0.5f);
    EXPECT_FLOAT_EQ(Module1.ts(2, 3), 0.5f);

    // Move H to end with a blank line after the third line keeps every line, and drops the
    // blank one.
    main().PushButtonParameters->click();
    WindowParam& again = *param();
    std::string lines = text(again.TextField10);
    std::size_t third = 0;
    for (int k = 0; k < 3; ++k) {
        third = lines.find('\n', third) + 1;
    }
    lines.insert(third, "\n");
    again.TextField10->setPlainText(QString::fromStdString(lines));
    const Model before = Module1;
    again.PushButton5->click();
    EXPECT_EQ(text(again.TextField10).find("\n\n"), std::string::npos);
    ASSERT_EQ(Module1.natom, 7);
    const char* const order[] = {"C1", "C2", "C3", "C9", "H1", "H2", "H3"};
    for (Integer i = 1; i <= 7; ++i) {
        EXPECT_EQ(Module1.chem(i), order[i - 1]);
    }
    again.close();
    settle();
    EXPECT_EQ(Module1.natom, 7);
    EXPECT_EQ(Module1.latom, before.latom);
}

// A line that gives no atom would delete the atom it was shown for, with its Uij and style; it
// is refused, naming it, and nothing changes until it is corrected or the edits are discarded.
TEST_F(ParamWindow, AnAtomLineThatGivesNoAtomIsRefused)
{
    importChain();
    param()->close();
    settle();
    const Model before = Module1;
    struct Case {
        const char* line;  // in place of C3's line, line 5
        const char* message;
    };
    const Case cases[] = {
        {"C3", "Line 5 of the coordinates, 'C3', has no x, y and z: an atom line holds a name and "
               "three coordinates, such as 'C1, 0.1, 0.2, 0.3'. Nothing was changed."},
        {"C3,", "Line 5 of the coordinates, 'C3,', has no x. Nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        main().PushButtonParameters->click();
        WindowParam& w = *param();
        std::string lines = text(w.TextField10);
        const std::size_t c3 = lines.find("C3,");
        ASSERT_NE(c3, std::string::npos);
        lines.replace(c3, lines.find('\n', c3) - c3, c.line);
        w.TextField10->setPlainText(QString::fromStdString(lines));
        {
            ScriptedDialogs script;
            script.expectMessage(c.message);
            w.PushButton1->click();
        }
        {
            ScriptedDialogs script;
            script.answerChoice(1);  // Keep Editing
            w.close();
            settle();
            EXPECT_EQ(script.lastChoice.message, c.message);
        }
        ASSERT_EQ(param(), &w);
        {
            ScriptedDialogs script;
            script.answerChoice(2);  // Discard Edits
            w.close();
            settle();
        }
        EXPECT_EQ(param(), nullptr);
        ASSERT_EQ(Module1.natom, before.natom);
        EXPECT_EQ(Module1.chem, before.chem);
        EXPECT_EQ(Module1.tp, before.tp);
        EXPECT_EQ(Module1.kind, before.kind);
    }
}

// Two lines of one name and place, the second with a comment shaped like the end of a CIF row,
// then both replaced by equal CIF rows of an anisotropic type: each row stands for an atom, and
// every atom keeps its ellipsoid. (Found by fuzz_paraminterpret: the row left over was a new
// atom, a sphere of its equivalent value.)
TEST_F(ParamWindow, EqualCifRowsOverLinesOfOneNameKeepEveryEllipsoid)
{
    main().PushButtonParameters->click();
    for (QLineEdit* edge : {param()->TextField3, param()->TextField4, param()->TextField5}) {
        edge->setText("5");
    }
    param()->TextField10->setPlainText("C1, 0.1, 0.2, 0.3\nC1, 0.1, 0.2, 0.3, b 0 1\n");
    param()->close();
    settle();
    ASSERT_EQ(Module1.natom, 2);
    ASSERT_EQ(Module1.other(2), "b 0 1");
    main().Event_MenuBarSelected();
    main().menuEntry("ParametersThermal")->trigger();
    existingWindow<WindowThermal>()->TextField1->setPlainText(
        "C1 0.01 0.02 0.03 0.001 0.001 0.001 8\nC1 0.01 0.02 0.03 0.001 0.001 0.001 8\n");
    existingWindow<WindowThermal>()->close();
    settle();
    const Model before = Module1;
    ASSERT_EQ(before.tp(7, 2), 8);

    main().PushButtonParameters->click();
    param()->TextField10->setPlainText("C1 C 0.10000 0.20000 0.30000 0.0200(2) Uani 1\n"
                                       "C1 C 0.10000 0.20000 0.30000 0.0200(2) Uani 1\n");
    param()->close();  // says nothing: both atoms are still there
    settle();
    ASSERT_EQ(Module1.natom, 2);
    EXPECT_EQ(Module1.tp, before.tp);
}

// An atom name ends at its first blank, tab or comma, as the thermal window reads it: a line with
// a blank or tab after the name and commas after that is read as meant, not as an atom named
// 'C1 0.1' at the next three numbers with its isotropic value lost. The thermal window then shows
// and takes the atom's line, and Save and Load keep it.
TEST_F(ParamWindow, AnAtomNameEndsAtItsFirstBlankTabOrComma)
{
    // A line whose text before the first comma holds a blank is read with the name ending at
    // the blank where that text as the name would lack z; with a U after z it would not (see
    // the refusals below).
    struct Typed {
        const char* line;
        bool givesU;
    };
    const Typed typed[] = {
        {"C1 0.1, 0.2, 0.3", false},
        {"C1\t0.1, 0.2, 0.3", false},
        {"C1    0.1,  0.2,   0.3", false},  // several blanks
        {"C1 \t 0.1, 0.2, 0.3", false},
        {"C1, 0.1, 0.2, 0.3, 0.02", true},  // the comma form, as it always was
        {"C1 , 0.1, 0.2, 0.3, 0.02", true},
        {"C1 0.1 0.2 0.3 0.02", true},  // and the blank form
    };
    QTemporaryDir dir;
    const std::string saved = dir.filePath("typed.dvk").toStdString();
    for (const auto& [line, givesU] : typed) {
        SCOPED_TRACE(testing::PrintToString(std::string(line)));
        main().menuEntry("ParametersNew")->trigger();
        settle();
        ASSERT_NE(param(), nullptr);
        WindowParam& w = *param();
        for (QLineEdit* edge : {w.TextField3, w.TextField4, w.TextField5}) {
            edge->setText("5");
        }
        typeLines(w.TextField10, {line});
        w.PushButton1->click();  // Interpret: says nothing
        EXPECT_EQ(::listRows(*w.ListBox2),
                  Rows{givesU ? "  1)     C1  0.10000  0.20000  0.30000  0.0200 "
                              : "  1)     C1  0.10000  0.20000  0.30000   aniso "});
        w.close();
        settle();
        ASSERT_EQ(Module1.natom, 1);
        EXPECT_EQ(Module1.chem(1), "C1");
        EXPECT_EQ(Module1.pp(1, 1), 0.1f);
        EXPECT_EQ(Module1.pp(2, 1), 0.2f);
        EXPECT_EQ(Module1.pp(3, 1), 0.3f);
        EXPECT_EQ(Module1.tp(1, 1), givesU ? 0.02f : 0);
        EXPECT_EQ(Module1.tp(7, 1), givesU ? 6 : 0);

        main().Event_MenuBarSelected();
        main().menuEntry("ParametersThermal")->trigger();
        ASSERT_NE(existingWindow<WindowThermal>(), nullptr);
        WindowThermal& t = *existingWindow<WindowThermal>();
        EXPECT_EQ(text(t.TextField1),
                  std::string(givesU ? "    C1,  0.02000" : "    C1,  0.00000") +
                      ",  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, " +
                      (givesU ? "6" : "0") + "\n");
        t.TextField1->setPlainText("C1, 0.011, 0.012, 0.013, 0.001, 0, 0, 8\n");
        t.close();  // says nothing
        settle();
        const std::array<Single, 7> ellipsoid = {0.011f, 0.012f, 0.013f, 0.001f, 0, 0, 8};
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(Module1.tp(k, 1), ellipsoid[static_cast<std::size_t>(k - 1)]) << k;
        }

        const Model before = Module1;
        {
            ScriptedDialogs script;
            script.answerSave(saved);
            main().PushButtonSave->click();
        }
        {
            ScriptedDialogs script;
            script.answerOpen(saved);
            main().PushButtonLoad->click();
            settle();
        }
        ASSERT_EQ(Module1.natom, 1);
        EXPECT_EQ(Module1.chem(1), "C1");
        EXPECT_EQ(Module1.pp, before.pp);
        EXPECT_EQ(Module1.tp, before.tp);
    }

    // Interpret after edit says message and changes nothing, and the edits are discarded.
    const auto expectRefused = [](const std::function<void(WindowParam&)>& edit,
                                  const std::string& message) {
        const Model before = Module1;
        main().PushButtonParameters->click();
        ASSERT_NE(param(), nullptr);
        WindowParam& w = *param();
        edit(w);
        {
            ScriptedDialogs script;
            script.expectMessage(message);
            w.PushButton1->click();
        }
        {
            ScriptedDialogs script;
            script.answerChoice(2);  // Discard Edits
            w.close();
            settle();
        }
        EXPECT_EQ(Module1.chem, before.chem);
        EXPECT_EQ(Module1.pp, before.pp);
        EXPECT_EQ(Module1.other, before.other);
    };

    // Where the text after the name is no x, the line is refused, naming it.
    struct Refused {
        const char* line;
        const char* message;
    };
    const Refused refused[] = {
        {"Ca one, 0.1, 0.2, 0.3",
         "Line 1 of the coordinates, 'Ca one, 0.1, 0.2, 0.3', has a blank in the name 'Ca one': "
         "an atom name holds no blank or tab, and ends at the first one; write it as 'Ca_one'. "
         "Nothing was changed."},
        {"Ca\tone, 0.1, 0.2, 0.3",
         "Line 1 of the coordinates, 'Ca\tone, 0.1, 0.2, 0.3', has a tab in the name 'Ca\tone': "
         "an atom name holds no blank or tab, and ends at the first one; write it as 'Ca_one'. "
         "Nothing was changed."},
        // Read as a CIF row, its type symbol would be dropped.
        {"C1 C, 0.1, 0.2, 0.3",
         "Line 1 of the coordinates, 'C1 C, 0.1, 0.2, 0.3', has a blank in the name 'C1 C': an "
         "atom name holds no blank or tab, and ends at the first one; write it as 'C1_C'. "
         "Nothing was changed."},
        // With the text before the first comma as the name, and with the name ending at the
        // blank, the line gives x, y and z: O 1 at (0.1, 0.2, 0.3), or O at (1, 0.1, 0.2) with
        // U 0.3.
        {"O 1, 0.1, 0.2, 0.3",
         "Line 1 of the coordinates, 'O 1, 0.1, 0.2, 0.3', reads two ways, as the name 'O 1' "
         "(but an atom name holds no blank or tab) or as the name 'O' with '1' as x; write it as "
         "'O_1, 0.1, 0.2, 0.3' or as 'O, 1, 0.1, 0.2, 0.3'. Nothing was changed."},
        {"Fe\t1, 0.25, 0.25, 0.25",
         "Line 1 of the coordinates, 'Fe\t1, 0.25, 0.25, 0.25', reads two ways, as the name "
         "'Fe\t1' (but an atom name holds no blank or tab) or as the name 'Fe' with '1' as x; "
         "write it as 'Fe_1, 0.25, 0.25, 0.25' or as 'Fe, 1, 0.25, 0.25, 0.25'. Nothing was "
         "changed."},
        {"C1 0.1, 0.2, 0.3, 0.02",
         "Line 1 of the coordinates, 'C1 0.1, 0.2, 0.3, 0.02', reads two ways, as the name "
         "'C1 0.1' (but an atom name holds no blank or tab) or as the name 'C1' with '0.1' as x; "
         "write it as 'C1_0.1, 0.2, 0.3, 0.02' or as 'C1, 0.1, 0.2, 0.3, 0.02'. Nothing was "
         "changed."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        const auto typeLine = [&](WindowParam& w) {
            w.TextField10->setPlainText(QString::fromUtf8(c.line));
        };
        expectRefused(typeLine, c.message);
    }

    // A structure file may hold a name with a blank, as this program once stored such lines:
    // it loads with an underscore in its place, so its line reads back as that atom, edited or
    // not, and Thermal takes its values.
    const std::string path = dir.filePath("blank.dvk").toStdString();
    writeFile(path, replaced(fileText(exampleFile), "   Ca1,  0.96760,  0.12430,  0.05460",
                             "C1 0.1,  0.96760,  0.12430,  0.05460"));
    {
        ScriptedDialogs script;
        script.expectMessage("'blank.dvk', line 10: the atom name 'C1 0.1' holds a blank or tab, "
                             "which no atom name holds; it was loaded as 'C1_0.1'.");
        ASSERT_TRUE(loadStructureFile(Module1, path));
    }
    ASSERT_EQ(Module1.chem(1), "C1_0.1");
    const Model loaded = Module1;
    main().PushButtonParameters->click();
    typeAtEndOfLine(param()->TextField10, 1, ", edited");
    param()->close();  // says nothing
    settle();
    EXPECT_EQ(Module1.natom, loaded.natom);
    EXPECT_EQ(Module1.chem(1), "C1_0.1");
    EXPECT_EQ(Module1.pp, loaded.pp);
    EXPECT_EQ(Module1.tp, loaded.tp);
    EXPECT_EQ(Module1.other(1), "edited");
}

// A line whose text before the first comma, taken as the name, gives no x, y and z that read as
// coordinates reads one way: with the name ending at the blank, where what follows it is
// written as a coordinate. A bare whole number there may end the name, and the line is refused.
// Every line a refusal offers reads as what it offers.
TEST_F(ParamWindow, ALineThatReadsWholeOneWayOnlyIsRead)
{
    loadExample();
    const Model example = Module1;
    ASSERT_EQ(example.chem(15), "OW1");
    main().PushButtonParameters->click();
    std::string lines = text(param()->TextField10);
    const std::string shown = "OW1,  0.39320,  0.34590,  0.10220, occupancy 0.85";
    ASSERT_NE(lines.find(shown), std::string::npos);
    lines.replace(lines.find(shown), shown.size(),
                  "OW1 0.39320, 0.34590, 0.10220, occupancy 0.85");
    param()->TextField10->setPlainText(QString::fromStdString(lines));
    param()->close();  // says nothing: the line is OW1's, as it was
    settle();
    EXPECT_EQ(Module1.natom, example.natom);
    EXPECT_EQ(Module1.atomId, example.atomId);
    EXPECT_EQ(Module1.chem, example.chem);
    EXPECT_EQ(Module1.pp, example.pp);
    EXPECT_EQ(Module1.tp, example.tp);
    EXPECT_EQ(Module1.other, example.other);

    // Interpret says nothing and lists the line's atom, or says message, changing nothing.
    const auto interpret = [](const std::string& line, const std::string& message) {
        main().menuEntry("ParametersNew")->trigger();
        settle();
        WindowParam& w = *param();
        for (QLineEdit* edge : {w.TextField3, w.TextField4, w.TextField5}) {
            edge->setText("5");
        }
        w.TextField10->setPlainText(QString::fromStdString(line));
        {
            ScriptedDialogs script;
            if (!message.empty()) {
                script.expectMessage(message);
            }
            w.PushButton1->click();
        }
        const Rows rows = ::listRows(*w.ListBox2);
        if (!message.empty()) {
            ScriptedDialogs script;
            script.answerChoice(2);  // Discard Edits
            w.close();
            settle();
        }
        return rows;
    };
    struct Read {
        const char* line;
        const char* row;
    };
    const Read read[] = {
        {"O1 0.1234, 0.2345, 0.3456, water",
         "  1)     O1  0.12340  0.23450  0.34560   aniso water"},
        {"N1\t0.5, 0.5, 0.5, on mirror",
         "  1)     N1  0.50000  0.50000  0.50000   aniso on mirror"},
        {"C1 0.1, 0.2, 0.3, ?", "  1)     C1  0.10000  0.20000  0.30000   aniso ?"},
        {"C1 1/2, 0.2, 0.3, ?", "  1)     C1  0.50000  0.20000  0.30000   aniso ?"},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        EXPECT_EQ(interpret(c.line, ""), Rows{c.row});
    }

    struct Refused {
        const char* line;
        const char* message;
        std::vector<const char*> offered;  // the rows the lines it offers give
    };
    const Refused refused[] = {
        {"O 1, 0.1, 0.2, ?",
         "Line 1 of the coordinates, 'O 1, 0.1, 0.2, ?', reads two ways, as the name 'O 1' (but "
         "an atom name holds no blank or tab) with '0.1' as x, or as the name 'O' with '1' as x; "
         "write it as 'O, 1, 0.1, 0.2, ?', or name the atom 'O_1' and give it x, y and z. "
         "Nothing was changed.",
         {"  1)      O  1.00000  0.10000  0.20000   aniso ?"}},
        {"Fe 2, 0.25, 0.25, Fe2+",
         "Line 1 of the coordinates, 'Fe 2, 0.25, 0.25, Fe2+', reads two ways, as the name "
         "'Fe 2' (but an atom name holds no blank or tab) with '0.25' as x, or as the name 'Fe' "
         "with '2' as x; write it as 'Fe, 2, 0.25, 0.25, Fe2+', or name the atom 'Fe_2' and give "
         "it x, y and z. Nothing was changed.",
         {"  1)     Fe  2.00000  0.25000  0.25000   aniso Fe2+"}},
        {"O 1, 0.1, 0.2",
         "Line 1 of the coordinates, 'O 1, 0.1, 0.2', reads two ways, as the name 'O 1' (but an "
         "atom name holds no blank or tab) with '0.1' as x, or as the name 'O' with '1' as x; "
         "write it as 'O, 1, 0.1, 0.2', or name the atom 'O_1' and give it x, y and z. Nothing "
         "was changed.",
         {"  1)      O  1.00000  0.10000  0.20000   aniso "}},
        {"O 1, 0.1, 0.2, 0.3x",
         "Line 1 of the coordinates, 'O 1, 0.1, 0.2, 0.3x', reads two ways, as the name 'O 1' "
         "(but an atom name holds no blank or tab) or as the name 'O' with '1' as x; write it as "
         "'O_1, 0.1, 0.2, 0.3x' or as 'O, 1, 0.1, 0.2, 0.3x'. Nothing was changed.",
         {nullptr, "  1)      O  1.00000  0.10000  0.20000   aniso 0.3x"}},
        {"O 1, 0.1, 0.2, 0.3",
         "Line 1 of the coordinates, 'O 1, 0.1, 0.2, 0.3', reads two ways, as the name 'O 1' "
         "(but an atom name holds no blank or tab) or as the name 'O' with '1' as x; write it as "
         "'O_1, 0.1, 0.2, 0.3' or as 'O, 1, 0.1, 0.2, 0.3'. Nothing was changed.",
         {"  1)    O_1  0.10000  0.20000  0.30000   aniso ",
          "  1)      O  1.00000  0.10000  0.20000  0.3000 "}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)));
        EXPECT_EQ(interpret(c.line, c.message), Rows{});
        // The lines offered, each between quotes after "write it as".
        std::vector<std::string> offered;
        const std::string message = c.message;
        for (std::size_t at = message.find('\'', message.find("write it as"));
             at != std::string::npos && offered.size() < 2;
             at = message.find('\'', message.find('\'', at + 1) + 1)) {
            const std::string quote = message.substr(at + 1, message.find('\'', at + 1) - at - 1);
            if (quote.find(',') != std::string::npos) {
                offered.push_back(quote);
            }
        }
        ASSERT_EQ(offered.size(), c.offered.size());
        for (std::size_t k = 0; k < offered.size(); ++k) {
            SCOPED_TRACE(offered[k]);
            if (c.offered[k] == nullptr) {  // the mistyped z stays mistyped
                const std::string mistyped = "Line 1 of the coordinates, '" + offered[k] +
                                             "', has the coordinate '0.3x', which is neither a "
                                             "number nor a fraction. Nothing was changed.";
                EXPECT_EQ(interpret(offered[k], mistyped), Rows{});
                continue;
            }
            EXPECT_EQ(interpret(offered[k], ""), Rows{c.offered[k]});
        }
    }
}

// A structure file writes a line break within a line (a vertical tab, a form feed, U+0085 next
// line, U+2028 line separator), which pasted text can carry, as a blank and reads it so: typed,
// it is a blank too, and what Save writes Load reads back as it was. No typed name holds a
// control character.
TEST_F(ParamWindow, ALineBreakWithinATypedLineIsABlankAndNoTypedNameHoldsAControlCharacter)
{
    QTemporaryDir dir;
    const std::string saved = dir.filePath("typed.dvk").toStdString();
    const auto typeAtoms = [](const std::string& atoms) {
        main().menuEntry("ParametersNew")->trigger();
        settle();
        WindowParam& w = *param();
        for (QLineEdit* edge : {w.TextField3, w.TextField4, w.TextField5}) {
            edge->setText("5");
        }
        w.TextField10->setPlainText(QString::fromStdString(atoms));
    };
    // Interpret refuses the lines, and the window closes on them discarded.
    const auto refusedAndDiscarded = [](const std::string& message) {
        const Model before = Module1;
        {
            ScriptedDialogs script;
            script.expectMessage(message);
            param()->PushButton1->click();
        }
        ScriptedDialogs script;
        script.answerChoice(2);  // Discard Edits
        param()->close();
        settle();
        EXPECT_EQ(Module1.chem, before.chem);
    };
    for (const char* brk : {"\v", "\f", "\u0085", "\u2028"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(brk)));
        const std::string b = brk;
        typeAtoms("C1" + b + ", 0.1, 0.2, 0.3, 0.02, site" + b + "A\n");
        param()->close();  // says nothing
        settle();
        ASSERT_EQ(Module1.natom, 1);
        EXPECT_EQ(Module1.chem(1), "C1");
        EXPECT_EQ(Module1.other(1), "site A");
        const Model typed = Module1;
        {
            ScriptedDialogs script;
            script.answerSave(saved);
            main().PushButtonSave->click();
        }
        {
            ScriptedDialogs script;  // and no notice
            script.answerOpen(saved);
            main().PushButtonLoad->click();
            settle();
        }
        EXPECT_EQ(Module1.chem, typed.chem);
        EXPECT_EQ(Module1.other, typed.other);

        // Within a name it is a blank, and the line reads two ways.
        typeAtoms("C" + b + "1, 0.1, 0.2, 0.3\n");
        refusedAndDiscarded(
            "Line 1 of the coordinates, 'C 1, 0.1, 0.2, 0.3', reads two ways, as the name 'C 1' "
            "(but an atom name holds no blank or tab) or as the name 'C' with '1' as x; write it "
            "as 'C_1, 0.1, 0.2, 0.3' or as 'C, 1, 0.1, 0.2, 0.3'. Nothing was changed.");
    }

    struct Control {
        const char* character;
        const char* named;
    };
    for (const auto& [control, named] : {Control{"\x01", "U+0001"}, Control{"\x1B", "U+001B"},
                                         Control{"\x7F", "U+007F"}, Control{"\u009B", "U+009B"}}) {
        SCOPED_TRACE(named);
        const std::string line = std::string("C") + control + "1, 0.1, 0.2, 0.3";
        typeAtoms(line + "\n");
        refusedAndDiscarded("Line 1 of the coordinates, '" + line + "', has the character " +
                            named +
                            " in the name: an atom name holds no control character or line "
                            "break. Nothing was changed.");
    }
}

// Move H to end reads its lines as Interpret does: a line that reads two ways is refused.
TEST_F(ParamWindow, MoveHToEndRefusesALineThatReadsTwoWays)
{
    main().PushButtonParameters->click();
    WindowParam& w = *param();
    const Model before = Module1;
    w.TextField10->setPlainText("H 12, 0.4, 0.5, 0.6\nC1, 0.1, 0.2, 0.3\n");
    {
        ScriptedDialogs script;
        script.expectMessage(
            "Line 2 of the coordinates, 'H 12, 0.4, 0.5, 0.6', reads two ways, as the name 'H 12' "
            "(but an atom name holds no blank or tab) or as the name 'H' with '12' as x; write it "
            "as 'H_12, 0.4, 0.5, 0.6' or as 'H, 12, 0.4, 0.5, 0.6'. Nothing was changed.");
        w.PushButton5->click();
    }
    EXPECT_EQ(text(w.TextField10), "C1, 0.1, 0.2, 0.3\nH 12, 0.4, 0.5, 0.6\n");
    EXPECT_EQ(Module1.natom, before.natom);
    ScriptedDialogs script;
    script.answerChoice(2);  // Discard Edits
    w.close();
    settle();
}
