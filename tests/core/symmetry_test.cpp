#include "core/symmetry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Output row i of an operator: coefficients of x, y, z, then the translation.
using Row = std::array<float, 4>;
using Operator = std::array<Row, 3>;

const Operator identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

Operator storedOperator(const Model& m, Integer n)
{
    Operator op{};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            op[i - 1][j - 1] = m.fs(j, i, n);
        }
        op[i - 1][3] = m.ts(i, n);
    }
    return op;
}

void expectOperator(const Operator& got, const Operator& want, float tolerance)
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "row " << i + 1 << " column " << j + 1);
            EXPECT_NEAR(got[i][j], want[i][j], tolerance);
        }
    }
}

// Stale rows of an earlier structure in every operator, so a row left unwritten shows.
Model modelWithStaleRows()
{
    Model m;
    for (Integer n = 1; n <= maxOperators; ++n) {
        for (int i = 1; i <= 3; ++i) {
            m.ts(i, n) = 0.75f;
            for (int j = 1; j <= 3; ++j) {
                m.fs(j, i, n) = -1;
            }
        }
    }
    return m;
}

}  // namespace

TEST(Symmetry, ParsesEquivalentPositions)
{
    const float third = static_cast<float>(1.0 / 3.0);
    struct Case {
        const char* text;
        Operator want;
    };
    const Case cases[] = {
        {"-x,1/2+y,-z", {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0}}}},
        {"x-1/4,-y+1/4,1/4-z", {{{1, 0, 0, -0.25f}, {0, -1, 0, 0.25f}, {0, 0, -1, 0.25f}}}},
        {"X, Y, Z", identity},
        {"x y z", identity},
        {"x\ty\tz", identity},
        {"+x,+y,+z", identity},
        {"-y,x-y,z", {{{0, -1, 0, 0}, {1, -1, 0, 0}, {0, 0, 1, 0}}}},
        {"-.250+x,y,0.5-z", {{{1, 0, 0, -0.25f}, {0, 1, 0, 0}, {0, 0, -1, 0.5f}}}},
        // The file writer's form: translation, then three signed factors.
        {".5000  1x  0y  0z ,.0000  0x  1y  0z ,-.2500  0x  0y -1z ",
         {{{1, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, -1, -0.25f}}}},
        {".0000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y -1z ",
         {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0.5f}}}},
        // Any fraction, to the nearest Single.
        {"x+1/3,y+2/3,z-1/3", {{{1, 0, 0, third}, {0, 1, 0, 2 * third}, {0, 0, 1, -third}}}},
        {"x+1/6,y+5/6,-1/3+z",
         {{{1, 0, 0, static_cast<float>(1.0 / 6.0)},
           {0, 1, 0, static_cast<float>(5.0 / 6.0)},
           {0, 0, 1, -third}}}},
        {"1/8+x,3/8-y,z+7/8", {{{1, 0, 0, 0.125f}, {0, -1, 0, 0.375f}, {0, 0, 1, 0.875f}}}},
        {"x+3/2,y+5/12,z", {{{1, 0, 0, 1.5f}, {0, 1, 0, static_cast<float>(5.0 / 12.0)},
                             {0, 0, 1, 0}}}},  // denominators with digits below the numerator's
        // Numbers as written: an exponent, and whole cells.
        {"x,y,z+1e-1", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0.1f}}}},
        {"x+1.5,y-2,z", {{{1, 0, 0, 1.5f}, {0, 1, 0, -2}, {0, 0, 1, 0}}}},
        // The first two separators split the parts; blanks inside a part only separate terms.
        {"x, y, 1/2 + z", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0.5f}}}},
        {"- x , - y , z + 1/2", {{{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0.5f}}}},
        {"-y, x - y, z + 1/3", {{{0, -1, 0, 0}, {1, -1, 0, 0}, {0, 0, 1, third}}}},
        {"- x, y + 1/2, 1/2 - z", {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0.5f}}}},
        {"x - 1 / 4, y, z", {{{1, 0, 0, -0.25f}, {0, 1, 0, 0}, {0, 0, 1, 0}}}},
        {"x y z + 1/2", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0.5f}}}},  // the third part
        // runs to the end of the line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = modelWithStaleRows();
        m.nsym = 2;
        EXPECT_EQ(symmetry(m, c.text), SymmetryStatus::ok);
        EXPECT_EQ(m.nsym, 3);
        expectOperator(storedOperator(m, 3), c.want, 1e-7f);
    }
}

TEST(Symmetry, RefusesATextThatIsNoOperatorAndZeroesItsRows)
{
    struct Case {
        const char* text;
        SymmetryStatus status;
        int part;  // the part at fault, for unreadable
        PartFault fault;
        char letter;
    };
    const Case cases[] = {
        {"", SymmetryStatus::noOperator, 0, PartFault::none, 0},
        {"xyz", SymmetryStatus::noOperator, 0, PartFault::none, 0},
        {"x,y", SymmetryStatus::incomplete, 0, PartFault::none, 0},
        {"x, y", SymmetryStatus::incomplete, 0, PartFault::none, 0},  // the blank is no part
        {"2x,y,z", SymmetryStatus::unreadable, 1, PartFault::factor, 'x'},
        {"x,0.5y,z", SymmetryStatus::unreadable, 2, PartFault::factor, 'y'},
        {"x-x,y,z", SymmetryStatus::unreadable, 1, PartFault::twice, 'x'},
        {"x,,z", SymmetryStatus::unreadable, 2, PartFault::empty, 0},
        {"x,y,1/2", SymmetryStatus::unreadable, 3, PartFault::noLetter, 0},
        {".5000  0x  0y  0z ,y,z", SymmetryStatus::unreadable, 1, PartFault::noLetter, 0},
        {"x+1/0,y,z", SymmetryStatus::unreadable, 1, PartFault::zeroDenominator, 0},
        {"x,y,z+1e39", SymmetryStatus::unreadable, 3, PartFault::beyond, 0},
        {"x,y,z+1/-2", SymmetryStatus::unreadable, 3, PartFault::unreadable, 0},
        {"x,y,z+1/2+", SymmetryStatus::unreadable, 3, PartFault::unreadable, 0},
        {"x,- y 1/2,z", SymmetryStatus::unreadable, 2, PartFault::unreadable, 0},
        {"x,y,z,1", SymmetryStatus::unreadable, 3, PartFault::unreadable, 0},
        {"x,y,w", SymmetryStatus::unreadable, 3, PartFault::unreadable, 0},
        {"x,y,z1", SymmetryStatus::unreadable, 3, PartFault::unreadable, 0},
        // Read in the file form, 1 + z; without its blanks, y + z.
        {"x,y,1. 0y+z", SymmetryStatus::unreadable, 3, PartFault::blanks, 0},
        // Split at blanks: the third part, '+ 1/2 z', has z without a sign.
        {"x y + 1/2 z", SymmetryStatus::unreadable, 3, PartFault::unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const OperatorReading r = readOperator(c.text);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.part, c.part);
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.letter, c.letter);
        Model m = modelWithStaleRows();
        m.nsym = 2;
        EXPECT_EQ(symmetry(m, c.text), c.status);
        EXPECT_EQ(m.nsym, 3);  // callers step through their lines by nsym
        expectOperator(storedOperator(m, 3), {}, 0);
    }
}

// Typed, an operator whose coefficients have a determinant other than 1 or -1 would put an image
// of every atom where the structure has none; in a structure file it is kept as written, for
// the reader to name.
TEST(Symmetry, RefusesATypedOperatorThatIsNoSymmetryOperation)
{
    struct Case {
        const char* text;
        OperatorShape shape;
    };
    const Case cases[] = {
        {"y, y, z", {0, 2}},
        {"x, y, x+1/2", {0, 2}},
        {"x-y, y-x, z", {0, 2}},  // the second row is the first negated
        {"x, x, x", {0, 1}},
        {"x+y, y+z, x+z", {2, 3}},  // invertible, but it maps the lattice onto half of it
        {"x-y, x+y, z", {2, 3}},
        {"x+y-z, x-y+z, -x+y+z", {-4, 3}},
        // Symmetry operations, the hexagonal ones among them.
        {"-y, x-y, z", {1, 3}},
        {"x-y, -y, -z", {1, 3}},
        {"-x+y, y, z+1/2", {-1, 3}},
        {"y, x, -z", {1, 3}},
        {"z, x, y", {1, 3}},
        {"-x, -y, -z", {-1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bool operation = c.shape.determinant == 1 || c.shape.determinant == -1;
        const OperatorReading typed = readOperator(c.text);
        EXPECT_EQ(typed.status, operation ? SymmetryStatus::ok : SymmetryStatus::notSymmetry);
        EXPECT_EQ(typed.shape, c.shape);
        const OperatorReading filed = readOperator(c.text, OperatorSource::structureFile);
        EXPECT_EQ(filed.status, SymmetryStatus::ok);
        EXPECT_EQ(operatorShape(filed.rows), c.shape);
        Model m = modelWithStaleRows();
        m.nsym = 2;
        EXPECT_EQ(symmetry(m, c.text), typed.status);
        EXPECT_EQ(m.nsym, 3);
        if (!operation) {
            expectOperator(storedOperator(m, 3), {}, 0);
        }
    }
}

TEST(Symmetry, AddsEveryConstantTermOfAPartToItsTranslation)
{
    // Exactly the Single of the sum, as a typed fraction gives it: the terms add in double.
    struct Case {
        const char* part;
        float coefficient;  // of z
        double want;
    };
    const Case cases[] = {
        {"-z+1/2+1/3", -1, 5.0 / 6.0},
        {"1/2-z+1/3", -1, 5.0 / 6.0},
        {"1/3+1/2-z", -1, 5.0 / 6.0},
        {"z-1/2-1/3", 1, -5.0 / 6.0},
        {"0.25+z+1/2", 1, 0.75},  // a decimal before the fraction that is read first
        {"z+0.5+0.25", 1, 0.75},
        {"z + 1/3 - 1/3", 1, 0},
        {"z+1/2+1/2", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        Model m;
        ASSERT_EQ(symmetry(m, std::string("x,y,") + c.part), SymmetryStatus::ok);
        EXPECT_EQ(m.fs(3, 3, 1), c.coefficient);
        EXPECT_EQ(m.ts(3, 1), static_cast<float>(c.want));
    }
}

TEST(Symmetry, ReadsAStructureFilesTranslationWithinItsRoundingAsAMultipleOf24ths)
{
    struct Case {
        const char* translation;  // as the file writes it, four decimals
        double want;
    };
    const Case cases[] = {
        {".6667", 2.0 / 3.0},
        {".1667", 1.0 / 6.0},
        {".8333", 5.0 / 6.0},
        {".0833", 1.0 / 12.0},
        {"-.3333", -1.0 / 3.0},
        {".5000", 0.5},
        {".1250", 0.125},
        {".3000", 0.3},         // 0.0083 from 7/24: no multiple
        {".6666", 0.6666},      // beyond the rounding of 2/3
        {"1.6667", 5.0 / 3.0},  // whole cells stay
        {"-1.1667", -7.0 / 6.0},
        {".0000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.translation);
        const std::string line = std::string(c.translation) +
                                 "  1x  0y  0z ,.0000  0x  1y  0z ,.0000  0x  0y  1z ";
        Model m;
        ASSERT_EQ(symmetry(m, line, OperatorSource::structureFile), SymmetryStatus::ok);
        EXPECT_EQ(m.ts(1, 1), static_cast<float>(c.want));
        EXPECT_EQ(m.fs(1, 1, 1), 1);
    }
    // Typed decimals are taken as typed.
    Model m;
    ASSERT_EQ(symmetry(m, ".6667  1x  0y  0z ,y,z"), SymmetryStatus::ok);
    EXPECT_EQ(m.ts(1, 1), 0.6667f);
}

TEST(Symmetry, RefusesAnOperatorBeyondTheTable)
{
    Model m = modelWithStaleRows();
    m.nsym = maxOperators;
    const Model before = m;
    EXPECT_EQ(symmetry(m, "x,y,z"), SymmetryStatus::full);
    EXPECT_EQ(m.nsym, maxOperators);
    EXPECT_EQ(m.fs, before.fs);
    EXPECT_EQ(m.ts, before.ts);
}

TEST(Symmetry, FillsTheTableUpToItsLastOperator)
{
    Model m;
    for (Integer n = 1; n <= maxOperators; ++n) {
        ASSERT_EQ(symmetry(m, "-x,-y,-z"), SymmetryStatus::ok);
    }
    EXPECT_EQ(m.nsym, maxOperators);
    EXPECT_EQ(m.fs(3, 3, maxOperators), -1);
}

TEST(Matsym, WritesSignedLettersAfterThreeDecimalTranslations)
{
    struct Case {
        Operator op;
        const char* want;
    };
    const Case cases[] = {
        {identity, "+x,+y,+z"},
        {{{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0}}}, "-x,.500+y,-z"},
        {{{{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}}}, "+x,,+z"},  // an all-zero row is empty
        {{{{1, -1, 0, -0.25f}, {0, 0, 1, 0.3333f}, {0, 1, 0, 1.5f}}}, "-.250+x-y,.333+z,1.500+y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        Model m;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                m.fs(j, i, 5) = c.op[i - 1][j - 1];
            }
            m.ts(i, 5) = c.op[i - 1][3];
        }
        EXPECT_EQ(matsym(m, 5), c.want);
    }
}

TEST(Matsym, GivesNoTextForAnOperatorOutsideTheTable)
{
    const Model m;
    EXPECT_EQ(matsym(m, maxOperators + 1), "");
    EXPECT_EQ(matsym(m, -1), "");
}

TEST(Matsym, ParsesBackToTheOperatorToThreeDecimals)
{
    struct Case {
        const char* text;
        Operator want;  // of the text written back
    };
    const float third = static_cast<float>(1.0 / 3.0);
    const Case cases[] = {
        {"-x,1/2+y,-z", {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0}}}},
        {"-y,x-y,z+1/3", {{{0, -1, 0, 0}, {1, -1, 0, 0}, {0, 0, 1, third}}}},
        {"x-1/4,y+5/6,-z-1/8", {{{1, 0, 0, -0.25f}, {0, 1, 0, static_cast<float>(5.0 / 6.0)},
                                 {0, 0, -1, -0.125f}}}},
        {"x+1.5,y,z", {{{1, 0, 0, 1.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}}}},
        {"x,y,-z+1/2+1/3", {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, static_cast<float>(5.0 / 6)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Model m;
        ASSERT_EQ(symmetry(m, c.text), SymmetryStatus::ok);
        const std::string written = matsym(m, 1);
        ASSERT_EQ(symmetry(m, written), SymmetryStatus::ok);
        expectOperator(storedOperator(m, 2), c.want, 0.0005f);
    }
}
