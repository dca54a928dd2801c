#include "params/atomfollow.h"

#include "core/cell.h"
#include "core/codes.h"
#include "core/symmetry.h"
#include "core/vectors.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Five atoms A1 to A5 in a cell with the identity and the inversion, images of A2 and A4
// selected, and bond instructions set by each case.
Model fiveAtoms()
{
    Model m;
    for (int i = 1; i <= 3; ++i) {
        m.a(i) = 10;
        m.a(i + 6) = 90;
    }
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    EXPECT_EQ(symmetry(m, "x,y,z"), SymmetryStatus::ok);
    EXPECT_EQ(symmetry(m, "-x,-y,-z"), SymmetryStatus::ok);
    m.natom = 5;
    for (Integer i = 1; i <= 5; ++i) {
        m.atomId(i) = freshIdentity();
        m.chem(i) = "A" + std::to_string(i);
        m.pp(1, i) = 0.1f * static_cast<Single>(i);
    }
    const Integer codes[] = {designatorCode(2, 5, 5, 5, 1), designatorCode(4, 6, 5, 5, 2), 2};
    for (const Integer code : codes) {
        ++m.latom;
        m.atomsid(m.latom) = code;
        Vec3 xyz;
        atomcoord(m, code, xyz);
        for (int k = 1; k <= 3; ++k) {
            m.atoms(k, m.latom) = xyz(k);
        }
    }
    return m;
}

void setRanges(Model& m, const std::vector<std::array<Single, 4>>& ranges)
{
    m.nc = static_cast<Integer>(ranges.size());
    for (Integer i = 1; i <= m.nc; ++i) {
        for (int k = 1; k <= 4; ++k) {
            m.c(i, k) = ranges[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)];
        }
        m.c(i, 5) = 2;
    }
}

// The structure after the parameter window: the atoms in their new order (names of before,
// or new atoms), given by the new number of each earlier atom.
Model reordered(const Model& before, const std::vector<Integer>& newNumber, Integer count)
{
    Model m = before;
    m.natom = count;
    for (Integer i = 1; i <= count; ++i) {
        m.chem(i) = "New" + std::to_string(i);
        m.atomId(i) = freshIdentity();
    }
    for (Integer e = 1; e <= before.natom; ++e) {
        if (const Integer n = newNumber[static_cast<std::size_t>(e)]; n != 0) {
            m.chem(n) = before.chem(e);
            m.pp(1, n) = before.pp(1, e);
            m.atomId(n) = before.atomId(e);
        }
    }
    return m;
}

}  // namespace

TEST(AtomFollow, SelectedAtomsKeepTheirAtomsUnderNewNumbersAndAreComputedAnew)
{
    const Model before = fiveAtoms();
    // A2 and A4 change places, A3 is gone, a new atom stands first.
    const std::vector<Integer> newNumber = {0, 2, 5, 0, 3, 4};
    Model m = reordered(before, newNumber, 5);
    m.pp(1, 5) = 0.35f;  // A2's coordinate was edited as well
    const std::string notice = followAtoms(m, before);
    EXPECT_EQ(notice, "");
    ASSERT_EQ(m.latom, 3);
    EXPECT_EQ(m.atomsid(1), designatorCode(5, 5, 5, 5, 1));
    EXPECT_EQ(m.atomsid(2), designatorCode(3, 6, 5, 5, 2));
    EXPECT_EQ(m.atomsid(3), 5);  // a plain atom number stays plain
    EXPECT_FLOAT_EQ(m.atoms(1, 1), 0.35f);
    EXPECT_FLOAT_EQ(m.atoms(1, 2), 1 - 0.4f);  // -x, then one cell along a
    for (Integer i = 1; i <= m.latom; ++i) {
        EXPECT_EQ(before.chem(atomlist(before.atomsid(i))), m.chem(atomlist(m.atomsid(i))));
    }
}

TEST(AtomFollow, SelectedAtomsKeepTheirOperatorsUnderNewNumbers)
{
    const Model before = fiveAtoms();
    // The inversion now stands first; the entries keep their images.
    Model m = before;
    ASSERT_EQ(symmetry(m, "x,y,z"), SymmetryStatus::ok);
    m.symId(3) = before.symId(1);
    m.nsym = 0;
    ASSERT_EQ(symmetry(m, "-x,-y,-z"), SymmetryStatus::ok);
    m.symId(1) = before.symId(2);
    ASSERT_EQ(symmetry(m, "x,y,z"), SymmetryStatus::ok);
    m.symId(2) = before.symId(1);
    EXPECT_EQ(followAtoms(m, before), "");
    ASSERT_EQ(m.latom, 3);
    EXPECT_EQ(m.atomsid(1), designatorCode(2, 5, 5, 5, 2));
    EXPECT_EQ(m.atomsid(2), designatorCode(4, 6, 5, 5, 1));
    EXPECT_EQ(m.atomsid(3), designatorCode(2, 5, 5, 5, 2));  // a plain number is operator 1
    EXPECT_EQ(m.atoms, before.atoms);
}

TEST(AtomFollow, EntriesOfAtomsOrOperatorsThatAreGoneLeaveTheSelectionWithOneNotice)
{
    const Model before = fiveAtoms();
    {
        const std::vector<Integer> newNumber = {0, 1, 0, 2, 0, 3};
        Model m = reordered(before, newNumber, 3);
        EXPECT_EQ(followAtoms(m, before),
                  "3 selected atoms of A2 and A4 left the selection: those atoms are no longer "
                  "in the list.");
        EXPECT_EQ(m.latom, 0);
    }
    {
        Model m = before;
        m.nsym = 1;  // the inversion is gone
        EXPECT_EQ(followAtoms(m, before),
                  "1 selected atom of symmetry operators the structure no longer has left the "
                  "selection.");
        ASSERT_EQ(m.latom, 2);
        EXPECT_EQ(m.atomsid(2), 2);
    }
    {
        // The inversion is still there as operator 100, which no code can name.
        Model m = before;
        m.nsym = maxOperators;
        for (Integer n = 2; n < maxOperators; ++n) {
            m.symId(n) = freshIdentity();
        }
        m.symId(maxOperators) = before.symId(2);
        EXPECT_EQ(followAtoms(m, before),
                  "1 selected atom of symmetry operator 100 left the selection: the structure "
                  "still has that operator, but an atom designator code names operators 1 to 99 "
                  "only.");
        EXPECT_EQ(m.latom, 2);
    }
}

TEST(AtomFollow, BondRangesFollowTheirAtomsWhereTheyStillStandTogether)
{
    struct Case {
        const char* what;
        std::vector<Integer> newNumber;  // of A1 to A5, after a leading 0
        Integer count;
        std::array<Single, 4> range;
        std::array<Single, 4> want;  // the range afterwards; as before when it cannot follow
        bool follows;
    };
    const Case cases[] = {
        {"unchanged", {0, 1, 2, 3, 4, 5}, 5, {1, 5, 2, 3}, {1, 5, 2, 3}, true},
        {"moved as a block", {0, 1, 4, 5, 2, 3}, 5, {2, 3, 1, 1}, {4, 5, 1, 1}, true},
        {"atom deleted inside", {0, 1, 2, 0, 3, 4}, 4, {1, 5, 2, 4}, {1, 4, 2, 3}, true},
        // A new atom typed among the range's atoms joins it.
        {"atom inserted inside", {0, 1, 2, 4, 5, 6}, 6, {2, 4, 1, 5}, {2, 5, 1, 6}, true},
        // Ends beyond the list keep reaching beyond it.
        {"open ends", {0, 2, 1, 3, 4, 5}, 5, {0, 999, 2, 2}, {0, 999, 1, 1}, true},
        // Ranges that named no atom name none still.
        {"no atoms", {0, 5, 4, 3, 2, 1}, 5, {3, 1, 7, 9}, {3, 1, 7, 9}, true},
        {"split by another atom", {0, 1, 5, 2, 3, 4}, 5, {1, 2, 1, 5}, {1, 2, 1, 5}, false},
        {"all gone", {0, 1, 0, 0, 2, 3}, 3, {2, 3, 1, 5}, {2, 3, 1, 5}, false},
    };
    const Model before = fiveAtoms();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model was = before;
        setRanges(was, {c.range, {1, 5, 1, 5}});
        Model m = reordered(was, c.newNumber, c.count);
        const std::string notice = followAtoms(m, was);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(m.c(1, k), c.want[static_cast<std::size_t>(k - 1)]) << k;
        }
        EXPECT_EQ(notice.find("Bond instruction 1 names atoms that no longer stand together") !=
                      std::string::npos,
                  !c.follows)
            << notice;
    }
}
