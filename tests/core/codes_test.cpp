#include "core/codes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(DesignatorCode, DecodesFieldsAndPlainAtomNumbers)
{
    struct Case {
        Integer code;
        Integer atom, digitx, digity, digitz, op;
    };
    const Case cases[] = {
        {1256504, 12, 5, 6, 5, 4},
        {155501, 1, 5, 5, 5, 1},
        {1, 1, 5, 5, 5, 1},            // plain number: operator 1, no translation
        {100000, 100000, 5, 5, 5, 1},  // still plain
        {100001, 1, 0, 0, 0, 1},       // first decoded value
        {0, 0, 5, 5, 5, 1},
        {-7, -7, 5, 5, 5, 1},          // negative codes ask the list to remove
        {155500, 1, 5, 5, 5, 0},
        {40055501, 400, 5, 5, 5, 1},   // the atom takes all digits above the last five
        {12345678, 123, 4, 5, 6, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(atomlist(c.code), c.atom);
        EXPECT_EQ(tx(c.code), c.digitx);
        EXPECT_EQ(ty(c.code), c.digity);
        EXPECT_EQ(tz(c.code), c.digitz);
        EXPECT_EQ(symlist(c.code), c.op);
    }
}

namespace {

// Atom 1 at (0.25, 0.5, -0.125), atom 12 at (0.1, 0.2, 0.3); operator 1 the identity,
// operator 4 is -x, 1/2+y, -z.
Model twoAtomsFourOperators()
{
    Model m;
    m.natom = 12;
    m.pp(1, 1) = 0.25f;
    m.pp(2, 1) = 0.5f;
    m.pp(3, 1) = -0.125f;
    m.pp(1, 12) = 0.1f;
    m.pp(2, 12) = 0.2f;
    m.pp(3, 12) = 0.3f;
    m.nsym = 4;
    for (int i = 1; i <= 3; ++i) {
        m.fs(i, i, 1) = 1;
    }
    m.fs(1, 1, 4) = -1;
    m.fs(2, 2, 4) = 1;
    m.ts(2, 4) = 0.5f;
    m.fs(3, 3, 4) = -1;
    return m;
}

}  // namespace

TEST(Atomcoord, AppliesOperatorThenWholeCellShifts)
{
    struct Case {
        Integer code;
        float x, y, z;
    };
    const Case cases[] = {
        {1256504, -0.1f, 1.7f, -0.3f},        // operator 4, one cell along b
        {155501, 0.25f, 0.5f, -0.125f},
        {1, 0.25f, 0.5f, -0.125f},            // plain number names the same atom
        {100001, -4.75f, -4.5f, -5.125f},     // digits 0 0 0 shift by -5 cells
        {155500, 0, 0, 0},                    // operator 0 is the never-written zero operator
        {164600, 1, -1, 1},
        {0, 0, 0, 0},                         // atom 0 sits at the origin
        {50155501, 0, 0, 0},                  // atom 501 lies beyond the table: no row is read
        {-5, 0, 0, 0},
    };
    const Model m = twoAtomsFourOperators();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Vec3 xyz;
        xyz(0) = 7;
        atomcoord(m, c.code, xyz);
        EXPECT_NEAR(xyz(1), c.x, 1e-6);
        EXPECT_NEAR(xyz(2), c.y, 1e-6);
        EXPECT_NEAR(xyz(3), c.z, 1e-6);
        EXPECT_EQ(xyz(0), 7);  // index 0 is never written
    }
}

TEST(CheckCode, RefusesAtomsAndOperatorsOutsideTheStructure)
{
    // Rows above the counts may still hold an earlier structure; codes naming them are refused.
    Model m;
    m.natom = 3;
    m.nsym = 2;
    m.chem(4) = "O4";
    m.pp(1, 4) = 0.5f;
    struct Case {
        Integer code;
        CodeStatus want;
    };
    const Case cases[] = {
        {155501, CodeStatus::ok},         {3, CodeStatus::ok},
        {355502, CodeStatus::ok},         {1046504, CodeStatus::badAtom},
        {455501, CodeStatus::badAtom},    {0, CodeStatus::badAtom},
        {-1, CodeStatus::badAtom},        {100000, CodeStatus::badAtom},
        {40155501, CodeStatus::badAtom},  {155503, CodeStatus::badOperator},
        {155500, CodeStatus::badOperator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(checkCode(m, c.code), c.want);
    }
}

TEST(CheckCode, RefusesEveryCodeOfAStructureWithoutOperators)
{
    Model m;
    m.natom = 2;
    EXPECT_EQ(checkCode(m, 1), CodeStatus::badOperator);
}

namespace {

std::vector<Integer> walk(CodeRun run)
{
    std::vector<Integer> codes;
    forEachCode(run, [&](Integer code) { codes.push_back(code); });
    return codes;
}

}  // namespace

TEST(Run, WalksTzThenTyThenTxThenOperatorThenAtom)
{
    const std::vector<Integer> want = {
        154501, 254501, 354501, 154502, 254502, 354502, 154503, 254503, 354503,
        164501, 264501, 364501, 164502, 264502, 364502, 164503, 264503, 364503,
        155501, 255501, 355501, 155502, 255502, 355502, 155503, 255503, 355503,
        165501, 265501, 365501, 165502, 265502, 365502, 165503, 265503, 365503,
    };
    EXPECT_EQ(walk({154501, 365503}), want);
    EXPECT_EQ(codesIn({154501, 365503}), 36);
}

TEST(Run, TakesPlainNumbersAsAtomsAndIsEmptyWhenAFieldRunsDown)
{
    struct Case {
        CodeRun run;
        std::vector<Integer> want;
    };
    const Case cases[] = {
        {{1, 3}, {155501, 255501, 355501}},
        {{155501, 155501}, {155501}},
        {{355501, 155501}, {}},  // atom runs down
        {{165501, 355501}, {}},  // a-axis digit runs down
        {{155502, 355501}, {}},  // operator runs down
        {{156501, 155501}, {}},  // b-axis digit runs down, tested in the outer loops
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run.first << " to " << c.run.last);
        EXPECT_EQ(walk(c.run), c.want);
        EXPECT_EQ(codesIn(c.run), double(c.want.size()));
    }
}
