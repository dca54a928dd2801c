#include "app/quickstart.h"
#include "files/listings.h"
#include "scripteddialogs.h"
#include "shellfixture.h"
#include "standinwindows.h"

#include <QPushButton>

#include <cmath>

namespace {

using Log = std::vector<std::string>;

// Three atoms under x,y,z in a 10 Å cubic cell, one image of atom 2 already selected and three
// bond instructions from earlier work.
class QuickStart : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Model& m = Module1;
        m.natom = 3;
        m.nsym = 1;
        const Single xyz[3][3] = {{0.1f, 0.2f, 0.3f}, {0.4f, 0.2f, 0.3f}, {0.1f, 0.6f, 0.3f}};
        for (int n = 1; n <= 3; ++n) {
            m.chem(n) = "C" + std::to_string(n);
            for (int k = 1; k <= 3; ++k) {
                m.pp(k, n) = xyz[n - 1][k - 1];
            }
        }
        for (int i = 1; i <= 3; ++i) {
            m.fs(i, i, 1) = 1;
            m.aa(i, i) = 100;
            m.bb(i, i) = 0.01f;
            m.refv(i, i) = 0.1f;
        }
        m.latom = 1;
        m.atomsid(1) = 256501;
        m.atoms(1, 1) = 0.4f;
        m.atoms(2, 1) = 1.2f;
        m.atoms(3, 1) = 0.3f;
        m.nc = 3;
        m.c(3, 5) = 2.5f;
        m.quest = "Remove";
        showbuttons(m);
    }

    // The rows Quick Start leaves: the selection listing, then the bond instruction listing.
    static std::vector<std::string> listings()
    {
        RowList rows;
        selectedAtomList(Module1, rows);
        bondlist(Module1, rows);
        return rows.rows;
    }
};

}  // namespace

TEST_F(QuickStart, SelectsEveryAtomReplacesTheBondsAndListsBoth)
{
    StandInWindows windows;
    windows.open("WindowGraph");
    ScriptedDialogs script;
    script.answerChoice(3);
    main().PushButtonQuick->click();
    EXPECT_EQ(windows.log, (Log{"close WindowGraph"}));
    EXPECT_EQ(script.lastChoice.message, "Reset all Choose, Orient, and Bond commands?");
    EXPECT_EQ(script.lastChoice.explanation,
              "Quickstart selects default settings for these commands.");
    EXPECT_EQ(script.lastChoice.action, "Cancel");
    EXPECT_EQ(script.lastChoice.alternate, "");
    EXPECT_EQ(script.lastChoice.cancel, "OK");

    const Model& m = Module1;
    EXPECT_EQ(m.ar(1), 155501);
    EXPECT_EQ(m.ar(2), 355501);
    EXPECT_EQ(m.ar(3), 1);
    EXPECT_EQ(m.ar(4), 3);
    EXPECT_EQ(m.ar5, 2.0f);
    EXPECT_EQ(m.quest, "graph");  // "Remove" before: the walk still adds
    ASSERT_EQ(m.latom, 4);
    EXPECT_EQ(m.atomsid(1), 256501);  // the earlier image stays first
    EXPECT_EQ(m.atomsid(2), 155501);
    EXPECT_EQ(m.atomsid(4), 355501);
    EXPECT_FLOAT_EQ(m.atoms(2, 4), 0.6f);
    ASSERT_EQ(m.nc, 1);
    const Single want[9] = {1, 3, 1, 3, 1.7f, 0.9f, 0.04f, 5, 1};
    for (int j = 1; j <= 9; ++j) {
        EXPECT_EQ(m.c(1, j), want[j - 1]) << j;
    }
    EXPECT_EQ(listRows(), listings());
    EXPECT_EQ(listRows().front(), "Selected atoms:");
    // Every selected atom lies at z = 0.3, spread mostly along b: the view faces the ab plane
    // with screen x near b, and the orientation window that served it is closed again.
    EXPECT_NEAR(std::fabs(m.refv(3, 3)), 0.1f, 1e-5f);
    EXPECT_GT(std::fabs(m.refv(2, 1)), 0.09f);
    EXPECT_NEAR(m.orgn(2), (1.2f + 0.2f + 0.2f + 0.6f) / 4, 1e-6f);
    EXPECT_FALSE(m.orientopen);
    EXPECT_EQ(existingWindow<WindowOrient>(), nullptr);
    ASSERT_NE(existingWindow<WindowGraph>(), nullptr);
    EXPECT_TRUE(existingWindow<WindowGraph>()->isVisible());
}

TEST_F(QuickStart, ASecondRunAddsNothingNew)
{
    ScriptedDialogs script;
    script.answerChoice(3).answerChoice(3);
    main().PushButtonQuick->click();
    const auto rows = listRows();
    const Integer selected = Module1.latom;
    main().menuEntry("DrawQuickStart")->trigger();
    EXPECT_EQ(Module1.latom, selected);
    EXPECT_EQ(listRows(), rows);
}

TEST_F(QuickStart, WithFewerThanThreeAtomsBestPlaneSaysSoAndQuickStartGoesOn)
{
    Module1.natom = 2;
    Module1.latom = 0;
    const auto view = Module1.refv;
    ScriptedDialogs script;
    script.answerChoice(3).expectMessage(
        " At least 3 atoms are needed to define a plane. Use CHOOSE first.");
    main().PushButtonQuick->click();
    EXPECT_EQ(Module1.latom, 2);
    EXPECT_EQ(Module1.refv, view);
    EXPECT_EQ(Module1.nc, 1);
    EXPECT_FALSE(Module1.orientopen);
    EXPECT_TRUE(Module1.graphopen);
}

TEST_F(QuickStart, DeclinedItOnlyClosesTheToolWindows)
{
    // 1: Return presses the default button, which reads "Cancel"; 0: Escape or the close box.
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        StandInWindows windows;
        windows.open("WindowKey");
        windows.open("WindowParam");
        const Model before = Module1;
        ScriptedDialogs script;
        script.answerChoice(answer);
        main().PushButtonQuick->click();
        EXPECT_EQ(windows.log, (Log{"close WindowKey", "commit WindowParam"}));
        EXPECT_EQ(Module1.latom, before.latom);
        EXPECT_EQ(Module1.nc, before.nc);
        EXPECT_EQ(Module1.quest, before.quest);
        EXPECT_EQ(Module1.ar(2), before.ar(2));
        EXPECT_FALSE(Module1.graphopen);
    }
}

TEST_F(QuickStart, WithoutAtomsItClosesTheToolWindowsAndAsksNothing)
{
    Module1.natom = 0;  // emptied after the buttons were shown
    StandInWindows windows;
    windows.open("WindowChoose");
    main().PushButtonQuick->click();  // an unscripted question would fail the test
    EXPECT_EQ(windows.log, (Log{"close WindowChoose"}));
    EXPECT_EQ(Module1.latom, 1);
    EXPECT_EQ(Module1.nc, 3);
}

TEST_F(QuickStart, SettingsCoverTheWholeStructure)
{
    Model m;
    m.natom = 12;
    setQuickStartRuns(m);
    setQuickStartBond(m);
    EXPECT_EQ(m.ar(2), 1255501);
    EXPECT_EQ(m.ar(4), 12);
    EXPECT_EQ(m.c(1, 2), 12.0f);
    EXPECT_EQ(m.c(1, 4), 12.0f);
}
