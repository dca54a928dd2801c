/*
 * Tests that the scale settings take four text fields (ellipsoid, overall, hydrogen, stereo) into
 * scal2, scal0, scal4 and stereorotation all together, or refuse with a message and change none of
 * them. Each test starts from a fresh model holding the opening values. Other tests save a model
 * with structureText and read it back with readStructure, to show that accepted factors and line
 * thicknesses survive a structure file. The rest cover defaultScales with scaleFieldTexts, and
 * buttonOf, which matches a value to a button only when it is exactly equal.
 */
#include "view/scalesettings.h"

#include "core/cell.h"
#include "files/structurefile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Every case starts from the same values set by setOpeningValues, so the expected results do not
// depend on earlier cases.
Model openingModel()
{
    Model m;
    setOpeningValues(m);
    return m;
}

// A 10 Å cube with the identity: a structure a file can hold, for settings to be saved with.
Model savableModel()
{
    Model m = openingModel();
    // Sets a(1) to a(3) to 10 and a(7) to a(9) to 90, as the 10 Å cube above describes.
    for (int k = 1; k <= 3; ++k) {
        m.a(k) = 10;
        m.a(k + 6) = 90;
        // The diagonal of operator 1 is set to 1 and nsym to 1, so the single operator is the
        // identity.
        m.fs(k, k, 1) = 1;
    }
    m.nsym = 1;
    return m;
}

}  // namespace

TEST(ScaleSettings, AdjustStoresTheFieldsAndTurnsZeroHydrogenAndStereoIntoOne)
{
    struct Case {
        ScaleFields fields;
        Single scal2, scal0, scal4, stereo;
    };
    // Empty hydrogen and stereo fields become 1, and so does a hydrogen field of 0. Surrounding
    // spaces and a fraction such as "1/2" (0.5) are accepted.
    const Case cases[] = {
        {{"2.1544", "0.9", "0.5", "3"}, 2.1544f, 0.9f, 0.5f, 3},
        {{"1.5", "1", "", ""}, 1.5f, 1, 1, 1},
        {{"1.5", "1", "0", "-2"}, 1.5f, 1, 1, -2},  // a stereo rotation may turn either way
        {{" 1.5 ", "100", "1/2", "180"}, 1.5f, 100, 0.5f, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.ellipsoid + " " + c.fields.hydrogen + " " + c.fields.stereo);
        Model m = openingModel();
        EXPECT_EQ(adjustScales(m, c.fields), std::nullopt);
        EXPECT_EQ(m.scal2, c.scal2);
        EXPECT_EQ(m.scal0, c.scal0);
        EXPECT_EQ(m.scal4, c.scal4);
        EXPECT_EQ(m.stereorotation, c.stereo);
    }
}

TEST(ScaleSettings, RefusesAFieldThatIsNoNumberOrOutOfItsRangeAndChangesNothing)
{
    struct Case {
        ScaleFields fields;
        std::string message;  // checked where given
    };
    const std::string unchanged = " The scale factors were not changed.";
    const std::string factor = "; type a scale factor above 0.0005 and at most 100." + unchanged;
    const std::string hydrogen =
        "; type 0 or a scale factor above 0.0005 and at most 100." + unchanged;
    const Case cases[] = {
        {{"", "0.85", "1", "1"}, "Ellipsoid scale factor is empty" + factor},
        {{"1.5", "0", "1", "1"}, "Overall scale factor: '0' is out of range" + factor},
        {{"1.5", "-0.85", "1", "1"}, "Overall scale factor: '-0.85' is out of range" + factor},
        {{"1e30", "0.85", "1", "1"}, "Ellipsoid scale factor: '1e30' is out of range" + factor},
        {{"abc", "0.85", "1", "1"}, "Ellipsoid scale factor: 'abc' is not a number" + factor},
        {{"1.5 x", "0.85", "1", "1"}, {}},
        {{"1.5", "0.85", "-1", "1"}, "Hydrogen scale factor: '-1' is out of range" + hydrogen},
        // Saved as 0, these would read back as the start values.
        {{"0.0001", "0.85", "1", "1"},
         "Ellipsoid scale factor: '0.0001' would be saved as 0 in a structure file" + factor},
        {{"1.5", "0.0004999", "1", "1"},
         "Overall scale factor: '0.0004999' would be saved as 0 in a structure file" + factor},
        {{"1.5", "0.85", "1e-9", "1"},
         "Hydrogen scale factor: '1e-9' would be saved as 0 in a structure file" + hydrogen},
        // Read as far as they go, these would have been 1 and doubled the hydrogen atoms.
        {{"1.5", "0.85", "abc", "1"}, {}},
        {{"1.5", "0.85", "1e39", "1"}, {}},
        {{"1.5", "0.85", "nan", "1"}, {}},
        {{"1.5", "0.85", "inf", "1"}, {}},
        {{"1.5", "0.85", "1,5", "1"},
         "Hydrogen scale factor: '1,5' has a decimal comma; please write the number with a "
         "decimal point." + unchanged},
        {{"1.5", "0.85", "1", "abc"}, {}},
        {{"1.5", "0.85", "1", "1e39"}, {}},
        {{"1.5", "0.85", "1", "nan"}, {}},
        {{"1.5", "0.85", "1", "2,5"}, {}},
        {{"1.5", "0.85", "1", "99999999999"},
         "Stereo rotation: '99999999999' is out of range; type a number of degrees from -180 to "
         "180." + unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.ellipsoid + " " + c.fields.hydrogen + " " + c.fields.stereo);
        Model m = openingModel();
        // before is copied after this line, so each assertion below shows that a refused call kept
        // every scale as it was.
        m.stereorotation = 2;
        const Model before = m;
        const auto problem = adjustScales(m, c.fields);
        ASSERT_TRUE(problem.has_value());
        // Cases with no message only require some refusal; their text is not checked.
        if (!c.message.empty()) {
            EXPECT_EQ(*problem, c.message);
        }
        EXPECT_EQ(m.scal2, before.scal2);
        EXPECT_EQ(m.scal0, before.scal0);
        EXPECT_EQ(m.scal4, before.scal4);
        EXPECT_EQ(m.stereorotation, before.stereorotation);
    }
}

// What the fields take, Save writes so that Load reads it back, never as a start value.
TEST(ScaleSettings, WhatTheFieldsTakeReadsBackFromAStructureFile)
{
    Model saved = savableModel();
    // The cell is asserted first, so a failure further on lies in adjustScales or in the save and
    // read round trip.
    ASSERT_EQ(unitcell(saved), CellStatus::ok);
    // Each of these values sits just above the 0.0005 limit, and each reads back as 0.001 rather
    // than as a start value.
    for (const char* smallest : {"0.00050001", "0.0006", "0.001"}) {
        SCOPED_TRACE(smallest);
        ASSERT_EQ(adjustScales(saved, {smallest, smallest, smallest, "1"}), std::nullopt);
        Model read = openingModel();
        ASSERT_EQ(readStructure(read, structureText(saved)).status, ReadStatus::ok);
        EXPECT_EQ(read.scal2, 0.001f);
        EXPECT_EQ(read.scal0, 0.001f);
        EXPECT_EQ(read.scal4, 0.001f);
    }
}

TEST(ScaleSettings, DefaultsAndTheirFieldTexts)
{
    Model m = openingModel();
    m.scal2 = 3;
    m.scal0 = 0.5f;
    m.scal4 = 0.5f;
    m.scal3 = 2;
    m.stereorotation = 4;
    m.pf = 2;
    m.iw = 3;
    // The values set above all differ from the defaults, so the texts and scal3 below can only
    // come from defaultScales.
    defaultScales(m);
    const ScaleFields texts = scaleFieldTexts(m);
    EXPECT_EQ(texts.ellipsoid, "1.5382");
    EXPECT_EQ(texts.overall, "0.85");
    EXPECT_EQ(texts.hydrogen, "1");
    EXPECT_EQ(texts.stereo, "1");
    EXPECT_EQ(m.scal3, 1);
    EXPECT_EQ(m.pf, 2);  // the saving size and the window size are not scale factors
    EXPECT_EQ(m.iw, 3);
}

TEST(ScaleSettings, ButtonsAreFoundOnlyForTheirExactValues)
{
    // buttonOf returns the index of the button whose value is exactly equal: 1.5 is index 2 of
    // lineThicknesses, and 0.5 and 4 are indexes 0 and 4 of savingSizes. A value between buttons
    // gives nullopt.
    EXPECT_EQ(buttonOf(lineThicknesses, 1.5f), 2);
    EXPECT_EQ(buttonOf(lineThicknesses, 2.5f), std::nullopt);
    EXPECT_EQ(buttonOf(savingSizes, 0.5f), 0);
    EXPECT_EQ(buttonOf(savingSizes, 4), 4);
    EXPECT_EQ(buttonOf(savingSizes, 2.5f), std::nullopt);
}

TEST(ScaleSettings, AFileNeverHoldsALineThicknessBeyondTheButtons)
{
    // Saved from a model that holds it and read back: the reader keeps the thickness within
    // the buttons' range, so every drawing is made with a line the window offers or one between.
    Model saved = savableModel();
    ASSERT_EQ(unitcell(saved), CellStatus::ok);
    // One thickness far above the largest button and one below the smallest, so both ends of the
    // kept range are tested.
    for (const Single thickness : {1.0e6f, 0.1f}) {
        SCOPED_TRACE(thickness);
        saved.scal3 = thickness;
        Model read = openingModel();
        ASSERT_EQ(readStructure(read, structureText(saved)).status, ReadStatus::ok);
        EXPECT_GE(read.scal3, lineThicknesses.front());
        EXPECT_LE(read.scal3, lineThicknesses.back());
    }
}
