#include "styles/atomstyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// natom atoms, atom i holding -i, a code no change writes.
Model atomsNumbered(Integer natom)
{
    Model m;
    m.natom = natom;
    for (Integer i = 1; i <= maxAtoms; ++i) {
        m.kind(i) = -static_cast<Single>(i);
    }
    return m;
}

std::vector<Integer> changed(const Model& m)
{
    std::vector<Integer> atoms;
    for (Integer i = 1; i <= maxAtoms; ++i) {
        if (m.kind(i) == 134) {
            atoms.push_back(i);
        }
    }
    return atoms;
}

}  // namespace

TEST(SetAtomStyle, StylesTheTypedRangeWithinTheAtoms)
{
    struct Case {
        Integer natom;
        const char* from;
        const char* to;
        std::vector<Integer> want;
    };
    const Case cases[] = {
        {5, "1", "", {1}},  // an empty To styles the From atom alone
        {5, "3", "99", {3, 4, 5}},
        {5, "4", "2", {4}},
        {5, "  2", " 3 ", {2, 3}},
        {13, "1256504", "13", {12, 13}},  // a designator code names its atom
        {5, "5", "99999", {5}},          // far beyond the atoms: the last atom
        {5, "2", "-7", {2}},
        {5, "2", "0", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        Model m = atomsNumbered(c.natom);
        EXPECT_EQ(setAtomStyle(m, c.from, c.to, 134), std::nullopt);
        EXPECT_EQ(changed(m), c.want);
    }
}

TEST(SetAtomStyle, RefusesAFromThatIsNoAtomOrAFieldThatIsNoWholeNumberAndChangesNothing)
{
    struct Case {
        Integer natom;
        const char* from;
        const char* message;
    };
    const Case cases[] = {
        {5, "0", "'0' in From atom is not an atom of this structure; its atoms are numbered 1 to "
                 "5. No atom style was changed."},
        {5, "", "From atom is empty; type an atom number. No atom style was changed."},
        {5, "2.9", "From atom: '2.9' is not a whole number; type an atom number. No atom style "
                   "was changed."},
        {5, "-0.5", nullptr},
        {5, "-3", nullptr},  // would index below the table
        {5, "7", nullptr},
        {5, "100000", nullptr},  // a plain atom number, beyond any structure
        {5, "1e30", nullptr},    // beyond a 64-bit integer
        {5, "abc", nullptr},
        {5, "3abc", nullptr},
        {0, "1", "'1' in From atom names no atom: this structure has no atoms yet. No atom style "
                 "was changed."},
        {5, "1,5", "From atom: '1,5' has a decimal comma; please write the number with a decimal "
                   "point. No atom style was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Model m = atomsNumbered(c.natom);
        const auto refusal = setAtomStyle(m, c.from, "3", 134);
        ASSERT_TRUE(refusal.has_value());
        if (c.message) {
            EXPECT_EQ(*refusal, c.message);
        }
        EXPECT_TRUE(changed(m).empty());
    }
    // Read as far as they go, each would have styled the From atom or atoms 1 to 2 or 5.
    for (const char* to : {"2,5", "abc", "nan", "5x", "4.2", "1e400"}) {
        SCOPED_TRACE(to);
        Model m = atomsNumbered(5);
        EXPECT_TRUE(setAtomStyle(m, "1", to, 134).has_value());
        EXPECT_TRUE(changed(m).empty());
    }
}
