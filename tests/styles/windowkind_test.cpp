/*
 * Drives the atom style window through its widgets: it opens beside the main window on default
 * choices. Change writes a style code into Module1 for each atom in the typed range, relists the
 * atoms in the main window and refreshes the views whose open flags are set. Range text it cannot
 * take is refused with a message naming the field, and nothing changes. Opening the window closes
 * the bond list and its editor, close-all closes it, and each reopen starts from the defaults
 * again.
 */
#include "styles/windowkind.h"

#include "app/closeall.h"
#include "plot/dragcanvas.h"
#include "scripteddialogs.h"
#include "stylesfixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

using WindowKindTest = StyleWindows;

WindowKind& kindWindow()
{
    // After a Close this yields a new window, as the reopen test checks.
    return windowInstance<WindowKind>();
}

void typeRange(WindowKind& w, const char* from, const char* to)
{
    // Both fields are cleared before typing so the keystrokes replace their text instead of
    // extending it.
    w.TextField1->clear();
    QTest::keyClicks(w.TextField1, from);
    w.TextField2->clear();
    QTest::keyClicks(w.TextField2, to);
}

int screenWidth()
{
    return QGuiApplication::primaryScreen()->geometry().width();
}

}  // namespace

TEST_F(WindowKindTest, OpensOnTheDefaultStyleForAllAtomsBesideTheMainWindow)
{
    loadExample();
    auto& w = kindWindow();
    EXPECT_TRUE(Module1.kindopen);
    EXPECT_EQ(w.windowTitle(), "Atom Styles");
    EXPECT_EQ(w.size(), QSize(400, 380));
    // Placed at the main window's right edge, shifted left so the 400-pixel width fits on the
    // primary screen, level with the main window's top.
    EXPECT_EQ(w.pos(), QPoint(std::min(mainPlace.right() + 1, screenWidth() - 400), mainPlace.y()));

    const char* const captions[] = {"Hollow", "Principal", "Quadrant", "Shaded"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w.RadioButtonType[i]->text(), captions[i]);
        EXPECT_EQ(w.RadioButtonType[i]->isChecked(), i == 1) << captions[i];
        EXPECT_EQ(w.RadioButtonType[i]->parent(), w.GroupBox5);
    }
    ASSERT_NE(w.ImageWell1->pixmap().isNull(), true);  // the style chart
    // Colour k appears as swatch k and radio k+4; only colour 1 starts checked.
    for (Integer k = 1; k <= 9; ++k) {
        const auto& swatch = *w.chooser.Rectangle[static_cast<std::size_t>(k)];
        const Color c = Module1.kolor(k);
        EXPECT_EQ(swatch.fill(), QColor(c.red, c.green, c.blue)) << k;
        EXPECT_EQ(swatch.parent(), w.GroupBox1);
        const auto* radio = w.chooser.RadioButton[static_cast<std::size_t>(k + 4)];
        EXPECT_EQ(radio->isChecked(), k == 1) << k;
        // Centred under its swatch: 5 pixels in, 4 below.
        EXPECT_EQ(radio->pos(), swatch.pos() + QPoint(5, swatch.height() + 4)) << k;
    }
    EXPECT_FALSE(w.chooser.CheckBox1->isChecked());
    EXPECT_EQ(w.chooser.CheckBox1->text(), "Solid color with black lines");
    EXPECT_EQ(w.TextField1->text(), "1");
    // The To field defaults to the atom count, 21 for the example.
    EXPECT_EQ(w.TextField2->text(), "21");
    EXPECT_EQ(w.StaticText2->text(),
              "Use only the atom number to specify atoms (all symmetries will be used). There are "
              "21 atoms.");
    EXPECT_EQ(w.PushButton1->text(), "Change");
    EXPECT_EQ(w.PushButton2->text(), "Close");
    EXPECT_EQ(w.PushButton1->height(), 30);
    EXPECT_EQ(w.PushButton2->height(), 30);
}

TEST_F(WindowKindTest, OpensWithNoAtomsOnAnEmptyRange)
{
    auto& w = kindWindow();
    // With no structure loaded the default To is 0, an empty range.
    EXPECT_EQ(w.TextField2->text(), "0");
    EXPECT_TRUE(w.StaticText2->text().endsWith("There are 0 atoms."));
}

TEST_F(WindowKindTest, ChangeStylesTheRangeListsTheAtomsAndRefreshesTheOpenViews)
{
    loadExample();
    Module1.graphopen = Module1.keyopen = true;  // logged, no windows
    // A row already in the list checks that Change replaces the main list with atomListing instead
    // of appending to it.
    main().ListBox1->addRow("earlier row");
    auto& w = kindWindow();
    QTest::mouseClick(w.RadioButtonType[0], Qt::LeftButton);  // Hollow
    QTest::mouseClick(w.chooser.RadioButton[7], Qt::LeftButton);  // colour 3
    QTest::mouseClick(w.chooser.CheckBox1, Qt::LeftButton);
    // A To past the 21 atoms still styles atoms 3 through 21.
    typeRange(w, "3", "99");
    QTest::mouseClick(w.PushButton1, Qt::LeftButton);
    for (Integer i = 1; i <= 21; ++i) {
        // Hollow, colour 3 and solid give code 134 for atoms 3 to 21, while atoms 1 and 2 keep
        // theirs.
        EXPECT_EQ(Module1.kind(i) == 134, i >= 3) << i;
    }
    EXPECT_EQ(rows(*main().ListBox1), atomListing());
    EXPECT_EQ(refreshes, (std::vector<std::string>{"plot", "key"}));

    // Return presses Change; the window stays open with its choices.
    QTest::mouseClick(w.RadioButtonType[3], Qt::LeftButton);  // Shaded
    QTest::mouseClick(w.chooser.RadioButton[13], Qt::LeftButton);  // colour 9
    // This click unchecks the solid box, which the first Change left checked.
    QTest::mouseClick(w.chooser.CheckBox1, Qt::LeftButton);
    // This From, with an empty To, ends with atom 12 alone restyled to 91 while its neighbours
    // keep 134.
    typeRange(w, "1256504", "");
    QTest::keyClick(w.TextField2, Qt::Key_Return);
    EXPECT_EQ(Module1.kind(12), 91);
    EXPECT_EQ(Module1.kind(11), 134);
    EXPECT_EQ(Module1.kind(13), 134);
    // Two refreshes per Change, plot and key, over two Changes.
    EXPECT_EQ(refreshes.size(), 4u);
    EXPECT_EQ(existingWindow<WindowKind>(), &w);
}

TEST_F(WindowKindTest, ChangeWithAFieldItCannotTakeSaysSoAndTouchesNothing)
{
    loadExample();
    Module1.graphopen = true;
    const auto listed = rows(*main().ListBox1);
    // A full copy of the model lets every atom slot up to maxAtoms be compared afterwards.
    const Model before = Module1;
    auto& w = kindWindow();
    struct Case {
        const char* from;
        const char* to;
        const char* named;  // the start of the message, naming the field
    };
    // Each From must be a whole number from 1 to the 21 atoms, and each bad From or To is named in
    // the message.
    const Case cases[] = {
        {"0", "5", "'0' in From atom"},
        {"", "5", "From atom is empty"},
        {"-3", "5", "'-3' in From atom"},
        {"22", "5", "'22' in From atom"},
        {"2.5", "5", "From atom: '2.5'"},
        {"3abc", "5", "From atom: '3abc'"},
        // Read as far as they go, these would style atom 1 alone or atoms 1 to 5.
        {"1", "abc", "To atom: 'abc'"},
        {"1", "nan", "To atom: 'nan'"},
        {"1", "5x", "To atom: '5x'"},
        {"1", "1e400", "To atom: '1e400'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        ScriptedDialogs script;
        script.expectMessageContaining(c.named);
        typeRange(w, c.from, c.to);
        QTest::mouseClick(w.PushButton1, Qt::LeftButton);
        EXPECT_EQ(w.TextField2->text(), c.to);  // kept for the user to mend
    }
    // Every slot up to maxAtoms, not just the 21 atoms, must keep its style.
    for (Integer i = 1; i <= maxAtoms; ++i) {
        EXPECT_EQ(Module1.kind(i), before.kind(i)) << i;
    }
    EXPECT_EQ(rows(*main().ListBox1), listed);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(WindowKindTest, ChangeShowsInTheOpenPlot)
{
    loadExample();
    auto& plot = windowInstance<WindowGraph>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
    settle();
    const QColor green(0, 200, 0);
    EXPECT_EQ(pixelsOf(plotPicture(), green), 0);

    auto& w = kindWindow();  // opened beside the plot, as after close-all and Graph
    PaintCounter paints(plot.Canvas1);
    // Colour 3 drawn solid must add more than 100 green pixels once the plot repaints.
    QTest::mouseClick(w.chooser.RadioButton[7], Qt::LeftButton);  // colour 3, green
    QTest::mouseClick(w.chooser.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.PushButton1, Qt::LeftButton);
    EXPECT_EQ(paints.count, 0);  // asked for, not painted inside the press
    EXPECT_TRUE(eventually([&] { return paints.count >= 1; }));
    EXPECT_GT(pixelsOf(plotPicture(), green), 100);
}

TEST_F(WindowKindTest, ReopensOnTheDefaultsAndNotOnTheStylesJustWritten)
{
    loadExample();
    auto* first = &kindWindow();
    // Quadrant, colour 5 and solid on atoms 2 to 3 give code 153.
    QTest::mouseClick(first->RadioButtonType[2], Qt::LeftButton);
    QTest::mouseClick(first->chooser.RadioButton[9], Qt::LeftButton);
    QTest::mouseClick(first->chooser.CheckBox1, Qt::LeftButton);
    typeRange(*first, "2", "3");
    QTest::mouseClick(first->PushButton1, Qt::LeftButton);
    ASSERT_EQ(Module1.kind(2), 153);

    QTest::mouseClick(first->PushButton2, Qt::LeftButton);  // Close
    EXPECT_FALSE(Module1.kindopen);
    EXPECT_EQ(existingWindow<WindowKind>(), nullptr);
    auto& second = kindWindow();
    EXPECT_NE(&second, first);
    // The new window shows Principal, colour 1, no solid and 1 to 21, whatever styles were just
    // written.
    EXPECT_TRUE(second.RadioButtonType[1]->isChecked());
    EXPECT_TRUE(second.chooser.RadioButton[5]->isChecked());
    EXPECT_FALSE(second.chooser.CheckBox1->isChecked());
    EXPECT_EQ(second.TextField1->text(), "1");
    EXPECT_EQ(second.TextField2->text(), "21");
    // Settling runs pending events, the first window's deletion among them, before the flag is
    // checked.
    settle();
    EXPECT_TRUE(Module1.kindopen);  // the old window's deletion leaves the new flag alone
}

TEST_F(WindowKindTest, OpeningClosesTheBondListAndItsEditor)
{
    Module1.natom = 2;
    // Add opens both the bond list and an editor on a new instruction.
    windowInstance<WindowBond>().PushButton2->click();  // Add: list and editor
    ASSERT_TRUE(Module1.bondopen && Module1.bondeditopen);
    kindWindow();
    EXPECT_FALSE(Module1.bondopen);
    EXPECT_FALSE(Module1.bondeditopen);
    EXPECT_EQ(existingWindow<WindowBond>(), nullptr);
    EXPECT_EQ(existingWindow<WindowBondEdit>(), nullptr);
}

TEST_F(WindowKindTest, KindButtonAndMenuItemCloseAllThenOpenIt)
{
    Module1.natom = 2;
    // Raised once, before either path looks up the SelectKind menu entry.
    main().Event_MenuBarSelected();
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu" : "button");
        // A bond list opened each round shows that both the button and the menu item close other
        // tool windows first.
        windowInstance<WindowBond>();
        if (menu) {
            main().menuEntry("SelectKind")->trigger();
        } else {
            main().PushButtonKind->click();
        }
        EXPECT_FALSE(Module1.bondopen);
        ASSERT_NE(existingWindow<WindowKind>(), nullptr);
        EXPECT_TRUE(existingWindow<WindowKind>()->isVisible());
        // closeallwindows reports true and leaves neither a style window nor its flag, so the next
        // round starts with none open.
        EXPECT_TRUE(closeallwindows());
        EXPECT_FALSE(Module1.kindopen);
        EXPECT_EQ(existingWindow<WindowKind>(), nullptr);
    }
}
