#include "selection/selectedatoms.h"

#include "core/codes.h"
#include "scripteddialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Vec3 at(Single x, Single y, Single z)
{
    Vec3 v;
    v(1) = x;
    v(2) = y;
    v(3) = z;
    return v;
}

std::vector<Integer> codes(const Model& m)
{
    std::vector<Integer> list;
    for (Integer i = 1; i <= m.latom; ++i) {
        list.push_back(m.atomsid(i));
    }
    return list;
}

// Three atoms in a 10 Å cubic cell under x,y,z / x+1/2,y,z / -x,-y,-z: every image of every
// atom under any operator and the translations 4..6 lands on its own position.
Model threeAtoms()
{
    Model m;
    m.CR = "\n";
    m.angstrom = "\u00C5 (100 pm)";
    m.natom = 3;
    const Single xyz[3][3] = {{0.1f, 0.2f, 0.3f}, {0.15f, 0.25f, 0.35f}, {0.3f, 0.1f, 0.05f}};
    for (int n = 1; n <= 3; ++n) {
        m.chem(n) = "C" + std::to_string(n);
        for (int k = 1; k <= 3; ++k) {
            m.pp(k, n) = xyz[n - 1][k - 1];
        }
    }
    m.nsym = 3;
    for (int i = 1; i <= 3; ++i) {
        m.fs(i, i, 1) = 1;
        m.fs(i, i, 2) = 1;
        m.fs(i, i, 3) = -1;
        m.aa(i, i) = 100;
    }
    m.ts(1, 2) = 0.5f;
    return m;
}

void fill(Model& m, Integer count)
{
    for (Integer i = 1; i <= count; ++i) {
        ASSERT_EQ(store(m, 100000 + i, at(0.01f * Single(i), 0, 0)), StoreResult::added);
    }
}

}  // namespace

TEST(RunWalk, VisitsTranslationsOutermostThenOperatorThenAtom)
{
    Model m = threeAtoms();
    m.ar(1) = 154501;
    m.ar(2) = 365503;
    RowList out;
    runstore(m, out);
    std::vector<Integer> want;
    for (Integer digits : {545, 645, 555, 655}) {  // a, b, c digits; c then b then a vary slowest
        for (Integer op = 1; op <= 3; ++op) {
            for (Integer atom = 1; atom <= 3; ++atom) {
                want.push_back(atom * 100000 + digits * 100 + op);
            }
        }
    }
    EXPECT_EQ(codes(m), want);
    EXPECT_TRUE(out.rows.empty());
}

TEST(RunWalk, PlainAtomNumbersAndEmptyRuns)
{
    struct Case { Integer first, last; std::vector<Integer> want; };
    const Case cases[] = {
        {1, 3, {155501, 255501, 355501}},
        {165501, 355501, {}},  // the a digit would count from 6 down to 5
        {3, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Model m = threeAtoms();
        m.ar(1) = c.first;
        m.ar(2) = c.last;
        RowList out;
        runstore(m, out);
        EXPECT_EQ(codes(m), c.want);
    }
}

TEST(RunWalk, StoresEachImageAtItsOwnPosition)
{
    Model m = threeAtoms();
    m.ar(1) = 254503;
    m.ar(2) = 254503;
    RowList out;
    runstore(m, out);
    ASSERT_EQ(m.latom, 1);
    // -x, -y, -z of (0.15, 0.25, 0.35), then one cell down along b.
    EXPECT_FLOAT_EQ(m.atoms(1, 1), -0.15f);
    EXPECT_FLOAT_EQ(m.atoms(2, 1), -1.25f);
    EXPECT_FLOAT_EQ(m.atoms(3, 1), -0.35f);
}

TEST(RunWalk, RemoveModeTakesTheRunOutAndOtherWordsAdd)
{
    Model m = threeAtoms();
    m.ar(1) = 1;
    m.ar(2) = 3;
    RowList out;
    m.quest = "Choose Unit Cell";
    runstore(m, out);
    EXPECT_EQ(m.latom, 3);
    m.ar(1) = 255501;
    m.ar(2) = 255501;
    m.quest = "rEMOVE";
    runstore(m, out);
    EXPECT_EQ(codes(m), (std::vector<Integer>{155501, 355501}));
}

TEST(RunWalk, RefusesARunNamingAtomsOutsideTheStructure)
{
    struct Case { Integer first, last; };
    const Case cases[] = {
        {1, 4},            // one past natom
        {55501, 55501},    // what the last code of an empty structure reads as
        {-2, 1},           // a negative number typed by the user
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Model m = threeAtoms();
        m.ar(1) = c.first;
        m.ar(2) = c.last;
        ScriptedDialogs script;
        script.expectMessage(runOutsideAtomsMessage(m, c.first, c.last));
        RowList out;
        runstore(m, out);
        EXPECT_EQ(m.latom, 0);
    }
}

TEST(RunWalk, RefusesARunNamingOperatorsOutsideTheStructure)
{
    // The rows above nsym hold whatever an earlier structure left there.
    Model m = threeAtoms();
    m.fs(1, 1, 4) = 7;
    m.ar(1) = 155501;
    m.ar(2) = 355504;
    ScriptedDialogs script;
    script.expectMessage("The run 155501 to 355504 names symmetry operators outside 1 to 3. "
                         "The list of atoms was not changed.");
    RowList out;
    runstore(m, out);
    EXPECT_EQ(m.latom, 0);
}

TEST(RunWalk, PlaneWritesOneRowPerCodeAndLeavesTheListAlone)
{
    Model m = threeAtoms();
    m.quest = "plane";
    m.ar(1) = 155501;
    m.ar(2) = 355502;
    for (int k = 1; k <= 3; ++k) {
        m.orgn(k) = 0.5f;
        m.refv(k, k) = 0.1f;  // unit screen axes along the cell edges of 10 Å
    }
    ASSERT_EQ(store(m, 155501, at(0.1f, 0.2f, 0.3f)), StoreResult::added);
    RowList out;
    runstore(m, out);
    EXPECT_EQ(m.latom, 1);
    ASSERT_EQ(out.rows.size(), 6U);
    // 10 Å · (0.5 − 0.3) = 2 Å toward the viewer; (0.5 − 0.8) gives −3 Å.
    EXPECT_EQ(out.rows[0], "    C1 (  155501)  0.1000,  0.2000,  0.3000 is  2.0000 "
                           "\u00C5 (100 pm) from drawing plane");
    EXPECT_EQ(out.rows[4], "    C2 (  255502)  0.6500,  0.2500,  0.3500 is  1.5000 "
                           "\u00C5 (100 pm) from drawing plane");
}

TEST(RunWalk, PlaneMeasuresAgainstTheOrientationAsItIsNow)
{
    Model m = threeAtoms();
    m.quest = "Plane";
    m.ar(1) = 355501;
    m.ar(2) = 355501;
    // The view was turned so that the screen z axis runs along a; the product the drawing
    // caches still holds the old view along c.
    m.refv(1, 3) = 0.1f;
    m.aarev(3, 3) = 10;
    RowList out;
    runstore(m, out);
    ASSERT_EQ(out.rows.size(), 1U);
    // Atom 3 at x = 0.3, origin at 0: 10 Å · (0 − 0.3).
    EXPECT_EQ(out.rows[0], "    C3 (  355501)  0.3000,  0.1000,  0.0500 is -3.0000 "
                           "\u00C5 (100 pm) from drawing plane");
}

TEST(SelectedAtoms, AnEntryIsItsPositionAndKeepsItsFirstCode)
{
    Model m;
    EXPECT_EQ(store(m, 255501, at(0.1f, 0.2f, 0.3f)), StoreResult::added);
    EXPECT_EQ(store(m, 255502, at(0.1f, 0.2f, 0.3f)), StoreResult::unchanged);
    EXPECT_EQ(store(m, 355501, at(0.1005f, 0.2f, 0.3f)), StoreResult::unchanged);
    EXPECT_EQ(store(m, 455501, at(0.1f, 0.202f, 0.3f)), StoreResult::added);
    // 0.001 apart as written; as Singles beyond 1 they lie a few hundred-millionths farther.
    EXPECT_EQ(store(m, 555501, at(1.333f, 0.2f, 0.3f)), StoreResult::added);
    EXPECT_EQ(store(m, 655501, at(1.334f, 0.2f, 0.3f)), StoreResult::unchanged);
    EXPECT_EQ(store(m, 0, at(0.7f, 0.7f, 0.7f)), StoreResult::unchanged);
    EXPECT_EQ(store(m, -1, at(0.7f, 0.7f, 0.7f)), StoreResult::unchanged);
    EXPECT_EQ(codes(m), (std::vector<Integer>{255501, 455501, 555501}));
}

TEST(SelectedAtoms, ACellOriginAtomAndAnAtomOnItsCornerAreTwoEntries)
{
    Model m;
    m.natom = 3;
    m.chem(1) = "Ca";
    m.chem(2) = "Origin";
    m.chem(3) = "ORIGIN";  // atom names compare without regard to case
    m.chem(4) = "Origin";  // above natom: a row an earlier structure left, no atom
    const Vec3 corner = at(0, 0, 0);
    struct Step { Integer code; StoreResult want; std::vector<Integer> left; };
    const Step steps[] = {
        {155501, StoreResult::added, {155501}},
        {255501, StoreResult::added, {155501, 255501}},     // the corner beside the atom
        {355601, StoreResult::unchanged, {155501, 255501}}, // a corner is there already
        {165501, StoreResult::unchanged, {155501, 255501}}, // so is an atom
        {455501, StoreResult::unchanged, {155501, 255501}}, // atom 4 is none: no corner
        // A removal takes the entry of its own kind: the corner stays without the atom.
        {-155501, StoreResult::removed, {255501}},
        {-155501, StoreResult::unchanged, {255501}},
        {155501, StoreResult::added, {255501, 155501}},     // and the atom comes back beside it
        {-355501, StoreResult::removed, {155501}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.code);
        EXPECT_EQ(store(m, s.code, corner), s.want);
        EXPECT_EQ(codes(m), s.left);
    }
}

TEST(SelectedAtoms, RemovalByPositionClosesTheGap)
{
    Model m;
    fill(m, 6);
    EXPECT_EQ(store(m, -999999, at(0.04f, 0, 0)), StoreResult::removed);
    EXPECT_EQ(codes(m), (std::vector<Integer>{100001, 100002, 100003, 100005, 100006}));
    EXPECT_FLOAT_EQ(m.atoms(1, 4), 0.05f);
    EXPECT_EQ(store(m, -1, at(0.06f, 0, 0)), StoreResult::removed);
    EXPECT_EQ(codes(m), (std::vector<Integer>{100001, 100002, 100003, 100005}));
}

TEST(SelectedAtoms, AFullListRefusesNewPositionsButStillRemoves)
{
    Model m;
    fill(m, maxSelected);
    EXPECT_EQ(store(m, 999999, at(0.5f, 0.5f, 0.5f)), StoreResult::refused);
    EXPECT_EQ(m.latom, maxSelected);
    EXPECT_EQ(store(m, -1, at(0.01f, 0, 0)), StoreResult::removed);
    EXPECT_EQ(m.latom, maxSelected - 1);
}

TEST(RunWalk, ReportsAFullListOnlyWhenAnAtomWasLeftOut)
{
    Model m = threeAtoms();
    m.ar(1) = 1;
    m.ar(2) = 3;
    RowList out;
    fill(m, maxSelected - 3);
    runstore(m, out);  // fills the list to exactly its capacity: nothing to report
    EXPECT_EQ(m.latom, maxSelected);
    runstore(m, out);  // every position is already there
    m.quest = "Plane";
    runstore(m, out);
    m.quest = "Choose";
    m.ar(1) = 155601;
    m.ar(2) = 355601;
    {
        ScriptedDialogs script;
        script.expectMessage("Maximum number of atoms in list exceeded.");
        runstore(m, out);  // three new positions, one message
    }
    EXPECT_EQ(m.latom, maxSelected);
}
