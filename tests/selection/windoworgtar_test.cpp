/*
 * Tests the distance-run window WindowORGTAR, which takes an ORIGIN run, a TARGET run and a
 * maximum distance. Depending on the mode it was opened in, it lists distances or angles, or
 * changes the selection with Choose, Grow or Remove. Each test builds Module1 from a small
 * structure, opens the window through openIn, fills the five fields and presses OK through search
 * or a click. It then checks the output rows, Module1.ar and ar5, latom and the repaint log.
 * Refused input and a cancelled search must leave the runs, the selection and the list as they
 * were.
 */
#include "selection/windoworgtar.h"

#include "budgetfortest.h"
#include "core/numtext.h"
#include "scripteddialogs.h"
#include "selection/selectedatoms.h"
#include "structures.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DistanceRun = SelectionWindows;

// The mode word must be set before windowInstance builds the window; the window keeps that mode
// afterwards.
WindowORGTAR& openIn(const char* mode)
{
    Module1.quest = mode;
    return windowInstance<WindowORGTAR>();
}

// The field is cleared first, so the typed text replaces the value shown on opening.
void type(QLineEdit* field, const char* text)
{
    field->clear();
    QTest::keyClicks(field, text);
}

// C1 at the corner of a 10 Å cube, O1 1.5 Å along a, N1 2 Å along b.
Model corner()
{
    // A 2.5 Å search around C1 reaches both other atoms.
    return cubic({{"C1", {0, 0, 0}}, {"O1", {0.15f, 0, 0}}, {"N1", {0, 0.2f, 0}}});
}

// Types the runs and the distance and presses OK.
void search(WindowORGTAR& w, const char* first, const char* last, const char* target1,
            const char* target2, const char* limit)
{
    type(w.TextField1, first);
    type(w.TextField2, last);
    type(w.TextField3, target1);
    type(w.TextField4, target2);
    type(w.TextField5, limit);
    w.PushButton1->click();
}

// The codes of the first distance block's neighbour rows, sorted.
std::vector<Integer> listedCodes(const std::vector<std::string>& rows)
{
    std::vector<Integer> codes;
    // The rows before index 2 are not neighbour rows; neighbour rows run until the first empty
    // row. The eight characters after '(' hold the right-aligned code, such as "  155501", which
    // stoll reads past its leading blanks.
    for (std::size_t r = 2; r < rows.size() && !rows[r].empty(); ++r) {
        codes.push_back(std::stoll(rows[r].substr(rows[r].find('(') + 1, 8)));
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// corner() as Module1, searching around atom 1 for atoms 1 to 3 within 2.5 Å.
void loadCornerWithRuns()
{
    Module1 = corner();
    // ar(1) and ar(2) are the ORIGIN run, ar(3) and ar(4) the TARGET run, and ar5 the distance, in
    // the order the window's five fields show them.
    Module1.ar(1) = Module1.ar(2) = 1;
    Module1.ar(3) = 1;
    Module1.ar(4) = 3;
    Module1.ar5 = 2.5f;
}

}  // namespace

TEST_F(DistanceRun, OpensWithTheSharedRunsAndTakesTheModeWhenShown)
{
    Module1 = corner();
    Module1.ar(1) = 155501;
    Module1.ar(2) = 355501;
    Module1.ar(3) = 1;
    Module1.ar(4) = 3;
    Module1.ar5 = 2.5f;
    auto& w = openIn("Distances");
    EXPECT_TRUE(Module1.ORGTARopen);
    EXPECT_EQ(w.windowTitle(), "Distances");
    EXPECT_EQ(w.PushButton1->text(), "Distances");
    // In Distances mode Label1 is hidden and the help button shown; the Choose and Grow forms show
    // Label1.
    EXPECT_FALSE(w.Label1->isVisible());
    EXPECT_TRUE(w.PushButton3->isVisible());
    const std::vector<QString> fields = {w.TextField1->text(), w.TextField2->text(),
                                         w.TextField3->text(), w.TextField4->text(),
                                         w.TextField5->text()};
    EXPECT_EQ(fields, (std::vector<QString>{"155501", "355501", "1", "3", "2.5"}));
    // The counts come from the structure: three atoms, and corner() has one operator.
    EXPECT_EQ(w.StaticText3->text(), "There are 3 atoms and 1 symmetry elements.");
    for (QPushButton* b : {w.PushButton1, w.PushButton2, w.PushButton3}) {
        EXPECT_EQ(b->height(), 30);
    }
    // The window sits right of the main window at its top edge, pulled left to keep all 430 pixels
    // on the first screen: x 900 unless the screen is narrower than 1330.
    const int left = std::min(mainPlace.x() + mainPlace.width(), screenWidth() - 430);
    EXPECT_EQ(w.geometry(), QRect(left, mainPlace.y(), 430, 325));
    w.close();
    EXPECT_FALSE(Module1.ORGTARopen);
}

TEST_F(DistanceRun, KeepsTheModeItWasOpenedForWhateverTheModeWordBecomes)
{
    // Words other windows leave while this one is open: the bond list window's instruction
    // number (its Add, pressed by the main window's Bond button) and a refused Grow's "Grow".
    for (const char* other : {"3", "Grow"}) {
        SCOPED_TRACE(other);
        loadCornerWithRuns();
        setListRows({"old"});
        auto& w = openIn("Choose");
        EXPECT_TRUE(w.Label1->isVisible());
        // The mode word changes while the window is open; activating the window again must not
        // switch its title, its button or the mode OK writes back.
        Module1.quest = other;
        QApplication::setActiveWindow(&main());
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(w.isActiveWindow());
        EXPECT_EQ(w.windowTitle(), "Choose");
        EXPECT_EQ(w.PushButton1->text(), "Choose");
        w.PushButton1->click();
        EXPECT_EQ(Module1.quest, "Choose");
        // Choose around C1 for targets 1 to 3 within 2.5 Å replaces the list with O1 and N1 only;
        // C1 itself, at distance 0, is not chosen.
        EXPECT_EQ(listRows(), (std::vector<std::string>{"Selected atoms:", "  255501,   355501"}));
        w.close();
        settle();
    }
}

TEST_F(DistanceRun, RefusesADistanceThatIsNoLengthAboveZero)
{
    struct Case { const char* text; std::string message; };
    const std::string ask = "; type a distance in \u00C5ngstroms above 0. Nothing was searched.";
    // "3far" is refused although a partial read would give 3, "1e39" is refused as too large, and
    // blanks alone count as empty.
    const Case cases[] = {
        {"0", "Maximum distance: '0' is out of range" + ask},
        {"-2.5", "Maximum distance: '-2.5' is out of range" + ask},
        {"far", "Maximum distance: 'far' is not a number" + ask},
        {"3far", "Maximum distance: '3far' is not a number" + ask},  // would search within 3
        {"inf", "Maximum distance: 'inf' is not a number" + ask},
        {"1e39", "Maximum distance: '1e39' is beyond the range of numbers the program holds"
                     + ask},
        {"  ", "Maximum distance is empty" + ask},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        loadCornerWithRuns();
        setListRows({"kept"});
        auto& w = openIn("Distances");
        // The ORIGIN field is changed too, so the test can check that a bad distance stops the run
        // from being written back: ar(1) must stay 1.
        type(w.TextField1, "2");
        type(w.TextField5, c.text);
        {
            ScriptedDialogs script;
            script.expectMessage(c.message);
            w.PushButton1->click();
        }
        EXPECT_EQ(Module1.ar5, 2.5f);
        EXPECT_EQ(Module1.ar(1), 1);
        EXPECT_EQ(w.TextField1->text(), "2");
        EXPECT_EQ(listRows(), std::vector<std::string>{"kept"});
        w.close();
        settle();
    }
}

TEST_F(DistanceRun, RefusesAFieldThatIsNoNumberOfItsKindNamingIt)
{
    // Read as far as they go, "1,5" would be taken as 1 and "2.5" and "2abc" as 2.
    const char* const labels[] = {"ORIGIN-run From atom", "ORIGIN-run to atom",
                                  "TARGET-run From atom", "TARGET-run to atom",
                                  "Maximum distance"};
    for (int k = 0; k < 5; ++k) {
        for (const char* text : {"2.5", "2abc"}) {
            SCOPED_TRACE(std::string(labels[k]) + " " + text);
            // The distance field accepts a decimal, so only "2abc" is tried for it, which makes
            // nine cases in this loop.
            if (k == 4 && text[1] == '.') {
                continue;  // a distance may be a decimal
            }
            loadCornerWithRuns();
            const Model before = Module1;
            auto& w = openIn("Choose");
            QLineEdit* const fields[] = {w.TextField1, w.TextField2, w.TextField3,
                                         w.TextField4, w.TextField5};
            type(fields[k], text);
            {
                ScriptedDialogs script;
                // Only the part naming the field and the text is fixed, since the rest of the
                // message differs between a decimal and trailing letters.
                script.expectMessageContaining(std::string(labels[k]) + ": '" + text + "'");
                w.PushButton1->click();
            }
            EXPECT_EQ(Module1.ar, before.ar);
            EXPECT_EQ(Module1.ar5, before.ar5);
            EXPECT_EQ(fields[k]->text(), text);
            w.close();
            settle();
        }
    }
    // Every field, the distance included, refuses a decimal comma with the full message and leaves
    // the selection and the list as they were.
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(labels[k]);
        loadCornerWithRuns();
        setListRows({"kept"});
        const Model before = Module1;
        auto& w = openIn("Choose");
        QLineEdit* const fields[] = {w.TextField1, w.TextField2, w.TextField3, w.TextField4,
                                     w.TextField5};
        type(fields[k], "1,5");
        {
            ScriptedDialogs script;
            script.expectMessage(std::string(labels[k]) +
                                 ": '1,5' has a decimal comma; please write the number with a "
                                 "decimal point. Nothing was searched.");
            w.PushButton1->click();
        }
        EXPECT_EQ(Module1.ar, before.ar);
        EXPECT_EQ(Module1.ar5, before.ar5);
        EXPECT_EQ(Module1.latom, 0);
        EXPECT_EQ(fields[k]->text(), "1,5");
        EXPECT_EQ(listRows(), std::vector<std::string>{"kept"});
        w.close();
        settle();
    }
}

TEST_F(DistanceRun, GrowFormExplainsItselfAndHidesHelp)
{
    Module1 = corner();
    auto& w = openIn("Grow");
    EXPECT_EQ(w.StaticText1->text(),
              "Grow selects atoms within the specified distance of previously selected atoms.");
    EXPECT_EQ(w.StaticText2->text(), "Translations and symmetry are ignored for ORIGIN atoms so "
                                     "the selection can propagate.");
    // The Grow form hides the help button and shows Label1.
    EXPECT_FALSE(w.PushButton3->isVisible());
    EXPECT_TRUE(w.Label1->isVisible());
}

TEST_F(DistanceRun, DistancesListOnlyAndRepaintNothing)
{
    Module1 = corner();
    Module1.graphopen = Module1.keyopen = Module1.orientopen = true;
    setListRows({"old"});
    auto& w = openIn("Distances");
    type(w.TextField1, "1");
    type(w.TextField2, "");
    type(w.TextField3, "1256504");  // a full code counts as its atom number
    type(w.TextField4, "1");
    type(w.TextField5, " 2.5 ");
    QTest::keyClick(w.TextField5, Qt::Key_Return);
    // OK rewrites the runs: the empty To shows 1, and the TARGET code 1256504 counts as atom 12,
    // is clamped to the last atom 3 and is swapped with the typed 1, giving 1 to 3.
    EXPECT_EQ(w.TextField1->text(), "1");
    EXPECT_EQ(w.TextField2->text(), "1");
    EXPECT_EQ(w.TextField3->text(), "1");
    EXPECT_EQ(w.TextField4->text(), "3");
    EXPECT_EQ(w.TextField5->text(), " 2.5 ");  // kept as typed
    EXPECT_EQ(Module1.ar5, 2.5f);
    const auto rows = listRows();
    ASSERT_EQ(rows.size(), 5U);
    // The listing has five rows; row 1 names the origin by its code and C1's coordinates, then the
    // target run.
    EXPECT_EQ(rows[1], "Distance from (  155501)  0.0000,  0.0000,  0.0000 to 1 thru  3");
    // A Distances listing changes neither the selection nor any view, though all three views are
    // open.
    EXPECT_EQ(Module1.latom, 0);
    EXPECT_TRUE(repaints.empty());
}

TEST_F(DistanceRun, SelectionModesListTheSelectionAndRepaintTheViews)
{
    struct Case { const char* mode; Integer before; std::vector<std::string> rows; };
    const Case cases[] = {
        {"Choose", 0, {"Selected atoms:", "  255501,   355501"}},
        {"choose", 0, {"Selected atoms:", "  255501,   355501"}},
        {"Grow", 0, {"Selected atoms:"}},  // nothing to grow from
        {"Grow", 1, {"Selected atoms:", "  155501,   255501,   355501"}},
        {"Remove", 1, {"Selected atoms:", "  155501"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.before));
        Module1 = corner();
        Module1.ar(1) = Module1.ar(2) = 1;
        Module1.ar(3) = 1;
        Module1.ar(4) = 3;
        Module1.ar5 = 2.5f;
        if (c.before > 0) {
            Vec3 corner;
            // C1 is preselected, so Grow has an origin and Remove has an atom to keep.
            ASSERT_EQ(store(Module1, 155501, corner), StoreResult::added);
        }
        Module1.graphopen = Module1.keyopen = Module1.orientopen = true;
        repaints.clear();
        auto& w = openIn(c.mode);
        w.PushButton1->click();
        EXPECT_EQ(listRows(), c.rows);
        EXPECT_EQ(repaints, (std::vector<std::string>{"plot", "key", "orient"}));
        w.close();
        settle();
    }
}

TEST_F(DistanceRun, RefusalsChangeNothingAndFullListsAreReported)
{
    Module1 = corner();
    Module1.ar5 = 2.5f;
    setListRows({"kept"});
    auto& w = openIn("Choose");
    type(w.TextField1, "-1");
    type(w.TextField2, "1");
    type(w.TextField3, "1");
    type(w.TextField4, "3");
    {
        ScriptedDialogs script;
        script.expectMessage("The run -1 to 1 names atoms outside 1 to 3. The list of atoms "
                             "was not changed.");
        // The ORIGIN run -1 to 1 is refused before any search; the field keeps "-1", and neither
        // the list nor the views change.
        w.PushButton1->click();
    }
    EXPECT_EQ(w.TextField1->text(), "-1");
    EXPECT_EQ(listRows(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(repaints.empty());

    Vec3 p;
    // The selection is filled to maxSelected − 1 entries, each at a slightly different z (0.502,
    // 0.504, ...), so each store counts as a new place. The Choose that follows finds two targets
    // but has room for only one.
    for (Integer i = 1; i < maxSelected; ++i) {
        p(3) = 0.5f + 0.002f * Single(i);
        ASSERT_EQ(store(Module1, 155501, p), StoreResult::added);
    }
    type(w.TextField1, "1");
    ScriptedDialogs script;
    script.expectMessage("Maximum number of atoms in list exceeded.");
    w.PushButton1->click();
    // The selection stops at maxSelected, and the selection listing is still written.
    EXPECT_EQ(Module1.latom, maxSelected);
    EXPECT_EQ(listRows().front(), "Selected atoms:");
}

TEST_F(DistanceRun, CancelledSearchChangesNothingAndSaysNothing)
{
    for (const char* mode : {"Angles", "Choose"}) {
        SCOPED_TRACE(mode);
        loadCornerWithRuns();
        Module1.graphopen = Module1.keyopen = Module1.orientopen = true;
        setListRows({"kept"});
        repaints.clear();
        auto& w = openIn(mode);
        // Only the ORIGIN To field is changed, so ar(2) still being 1 afterwards shows the typed 3
        // was not stored.
        type(w.TextField2, "3");
        {
            ScriptedDialogs script;
            // The progress dialog is cancelled at step 1. Its only text is the mode's search
            // message, and nothing is changed afterwards.
            script.cancelProgressAt(1);
            w.PushButton1->click();
            EXPECT_EQ(script.progressTexts(),
                      std::vector<std::string>{std::string(mode)
                                               + ": searching around the origin atoms..."});
        }
        EXPECT_EQ(listRows(), std::vector<std::string>{"kept"});
        EXPECT_EQ(Module1.latom, 0);
        EXPECT_EQ(Module1.ar(2), 1);       // the runs stay as they were
        EXPECT_EQ(w.TextField2->text(), "3");  // and the fields as typed
        EXPECT_TRUE(repaints.empty());
        w.close();
        settle();
    }
}

TEST_F(DistanceRun, ShowsAListingWhoseRowsFitItsMemoryAsTheListBoxHoldsThem)
{
    // The six clustered atoms' Angles listing, 126 rows of 7224 characters: the list box holds
    // them in some 8 kB, within the 20 kB a listing may take here.
    Module1 = cluster();
    setListRows({"old"});
    // For this test a listing may take at most 20 000 bytes; the 126 rows must fit within that.
    BudgetForTest budget(20'000);
    auto& w = openIn("Angles");
    {
        ScriptedDialogs script;  // a refusal or a stopped listing would say so
        search(w, "1", "6", "1", "6", "3");
    }
    const auto rows = listRows();
    ASSERT_EQ(rows.size(), 126U);
    EXPECT_EQ(rows[1], "Distance from (  155501)  0.5000,  0.5000,  0.5000 to 1 thru  6");
    EXPECT_EQ(rows[8], "Angle around      C1 (  155501)");
    EXPECT_EQ(rows[125], "");
}

TEST_F(DistanceRun, ListsAndChoosesEachPlaceOnceHoweverItsCoordinatesAreWritten)
{
    // Within 4.5 Å of I1 in CdI2 lie 15 places: 6 I in its layer, 3 in each layer beside it
    // and 3 Cd. Written to three decimals, I's images under the threefold axis lie 0.001
    // apart, and Single rounding made some of them places of their own (21 rows).
    for (const auto& [third, twoThirds] : {std::pair{0.333f, 0.667f}, {0.3333f, 0.6667f}}) {
        SCOPED_TRACE(third);
        Module1 = cadmiumIodide(third, twoThirds);
        auto& listing = openIn("Distances");
        // Origin atom 2, targets 1 to 2, within 4.5 Å; each place must give one neighbour row,
        // however the coordinates are rounded.
        search(listing, "2", "2", "1", "2", "4.5");
        const std::vector<Integer> listed = listedCodes(listRows());
        EXPECT_EQ(listed.size(), 15U);
        listing.close();
        settle();

        // The Choose window opened next keeps the runs and distance the listing stored, so OK at
        // once selects the same neighbours. Their sorted codes must equal the listed ones, each
        // place once.
        auto& choose = openIn("Choose");
        choose.PushButton1->click();
        std::vector<Integer> chosen;
        for (Integer i = 1; i <= Module1.latom; ++i) {
            chosen.push_back(Module1.atomsid(i));
        }
        std::sort(chosen.begin(), chosen.end());
        EXPECT_EQ(chosen, listed);
        choose.close();
        settle();
    }
}

TEST_F(DistanceRun, AListingThatCannotReachItsLimitEndsSayingSo)
{
    // A cell of 3 Å along a: four cells each way reach 12 Å of Pt1's own chain, so Pt 15 Å and
    // Cl 15.18 Å along a lie out of the search's reach.
    const std::vector<std::string> notice = {
        "Only four cells each way along a were searched: atoms between",
        "15.00 \u00C5 and the limit of 16 \u00C5 may be missing from this listing."};
    for (const char* mode : {"Distances", "Angles"}) {
        SCOPED_TRACE(mode);
        Module1 = withOperators({3, 20, 20, 90, 90, 90}, {"x,y,z"},
                                {{"Pt1", {0, 0, 0}}, {"Cl1", {0, 0.115f, 0}}});
        auto& w = openIn(mode);
        // 14.9 Å stays within what four cells reach, so no notice follows. 16 Å passes the 15 Å
        // the search covers, so the same rows come back with the two-line notice appended.
        search(w, "1", "1", "1", "2", "14.9");
        const std::vector<std::string> within = listRows();
        ASSERT_GT(within.size(), 19U);
        // The block's farthest row: Cl1 four cells along a.
        EXPECT_NE(within[18].find(" is  12.2184 "), std::string::npos) << within[18];
        EXPECT_EQ(within[19], "");
        EXPECT_EQ(within.back(), "");
        search(w, "1", "1", "1", "2", "16");
        std::vector<std::string> beyond = within;
        beyond.insert(beyond.end(), notice.begin(), notice.end());
        EXPECT_EQ(listRows(), beyond);
        w.close();
        settle();
    }

    // The nearest hundred of a 1000 Å listing lie well within the cells searched: all there.
    loadCornerWithRuns();
    auto& w = openIn("Distances");
    ScriptedDialogs script;
    script.expectMessageContaining("only the nearest 100 are listed");
    search(w, "1", "1", "1", "3", "1000");
    EXPECT_EQ(listRows().size(), 103U);
    EXPECT_EQ(listRows().back(), "");
}
