/*
 * Checks Model, the program's state record. It covers the values setOpeningValues gives at start,
 * that a copy shares no storage with its source, and that an index outside a table's bounds aborts
 * with a message containing "outside".
 */
#include "core/model.h"

#include <gtest/gtest.h>

TEST(Model, OpeningValuesMatchTheApplicationStart)
{
    Model m;
    setOpeningValues(m);
    EXPECT_EQ(m.CR, "\n");
    EXPECT_EQ(m.appname, "Zezezuz(linux)");
    EXPECT_EQ(m.degree, "\u00B0");
    EXPECT_EQ(m.angstrom, "\u00C5 (100 pm)");
    EXPECT_EQ(m.natom + m.nsym + m.latom + m.nc, 0);
    // Compared as double with the exact value of the Single nearest 0.85; scal2 below is checked
    // the same way for 1.5382.
    EXPECT_EQ(static_cast<double>(m.scal0), 0.85000002384185791015625);
    EXPECT_EQ(static_cast<double>(m.scal2), 1.53820002079010009765625);
    EXPECT_EQ(m.scal1, 1.0f);
    EXPECT_EQ(m.scal3, 1.0f);
    EXPECT_EQ(m.scal4, 1.0f);
    EXPECT_EQ(m.pf, 4.0f);
    EXPECT_EQ(m.iw, 1);
    EXPECT_EQ(m.stereo, 1);
    EXPECT_EQ(m.stereorotation, 1.0f);
    EXPECT_EQ(m.kolor(0), (Color{0, 0, 0}));  // never set
    EXPECT_EQ(m.kolor(2), (Color{255, 51, 51}));
    EXPECT_EQ(m.kolor(10), (Color{255, 255, 255}));
    EXPECT_FALSE(m.Vectoropen);
}

TEST(Model, CopyIsIndependent)
{
    Model m;
    m.natom = 3;
    m.chem(1) = "C1";
    Model draft = m;
    draft.chem(1) = "O1";
    draft.pp(2, 1) = 0.5f;
    EXPECT_EQ(m.chem(1), "C1");
    EXPECT_EQ(m.pp(2, 1), 0.0f);
}

TEST(ModelDeathTest, IndexOutsideATableAborts)
{
    Model m;
    // chem(maxAtoms) is a valid row, so maxAtoms + 1 is the first atom index outside pp.
    EXPECT_DEATH(m.pp(1, maxAtoms + 1) = 1, "outside");
    EXPECT_DEATH(m.fs(4, 1, 1) = 1, "outside");
    EXPECT_DEATH((void)m.chem(-1), "outside");
}
