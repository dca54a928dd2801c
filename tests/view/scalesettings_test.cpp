#include "view/scalesettings.h"

#include "core/cell.h"
#include "files/structurefile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

Model openingModel()
{
    Model m;
    setOpeningValues(m);
    return m;
}

}  // namespace

TEST(ScaleSettings, AdjustStoresTheFieldsAndTurnsZeroHydrogenAndStereoIntoOne)
{
    struct Case {
        ScaleFields fields;
        Single scal2, scal0, scal4, stereo;
    };
    const Case cases[] = {
        {{"2.1544", "0.9", "0.5", "3"}, 2.1544f, 0.9f, 0.5f, 3},
        {{"1.5", "1", "", ""}, 1.5f, 1, 1, 1},
        {{"1.5", "1", "0", "-2"}, 1.5f, 1, 1, -2},  // a stereo rotation may turn either way
        {{"1.5 x", " 0.85 ", "1", "1"}, 1.5f, 0.85f, 1, 1},  // read up to what cannot continue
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

TEST(ScaleSettings, RefusesFactorsAtOrBelowZeroOrTooLargeAndChangesNothing)
{
    struct Case {
        ScaleFields fields;
        std::string message;
    };
    const Case cases[] = {
        {{"", "0.85", "1", "1"},
         "Ellipsoid scale factor '' must be a number above 0 and at most 100. The scale factors "
         "were not changed."},
        {{"1.5", "0", "1", "1"},
         "Overall scale factor '0' must be a number above 0 and at most 100. The scale factors "
         "were not changed."},
        {{"1.5", "-0.85", "1", "1"},
         "Overall scale factor '-0.85' must be a number above 0 and at most 100. The scale "
         "factors were not changed."},
        {{"1.5", "0.85", "-1", "1"},
         "Hydrogen scale factor '-1' must be a number above 0 and at most 100. The scale factors "
         "were not changed."},
        {{"1e30", "0.85", "1", "1"},
         "Ellipsoid scale factor '1e30' must be a number above 0 and at most 100. The scale "
         "factors were not changed."},
        {{"abc", "0.85", "1", "1"},
         "Ellipsoid scale factor 'abc' must be a number above 0 and at most 100. The scale "
         "factors were not changed."},
        // Read up to the comma, it would be 1.
        {{"1.5", "0.85", "1,5", "1"},
         "Hydrogen scale factor: '1,5' has a decimal comma; please write the number with a "
         "decimal point. The scale factors were not changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (bool adjust : {true, false}) {
            Model m = openingModel();
            m.stereorotation = 2;
            const Model before = m;
            const auto problem = adjust ? adjustScales(m, c.fields) : keepScales(m, c.fields);
            EXPECT_EQ(problem, c.message);
            EXPECT_EQ(m.scal2, before.scal2);
            EXPECT_EQ(m.scal0, before.scal0);
            EXPECT_EQ(m.scal4, before.scal4);
            EXPECT_EQ(m.stereorotation, before.stereorotation);
        }
    }
}

TEST(ScaleSettings, AdjustRefusesAStereoRotationWithADecimalCommaWhichCloseDoesNotRead)
{
    Model m = openingModel();
    m.stereorotation = 2;
    const Model before = m;
    const ScaleFields fields = {"1.9144", "0.7", "1", "2,5"};
    EXPECT_EQ(adjustScales(m, fields),
              "Stereo rotation: '2,5' has a decimal comma; please write the number with a "
              "decimal point. The scale factors were not changed.");
    EXPECT_EQ(m.scal2, before.scal2);
    EXPECT_EQ(m.stereorotation, 2);
    EXPECT_EQ(keepScales(m, fields), std::nullopt);
    EXPECT_EQ(m.scal2, 1.9144f);
}

TEST(ScaleSettings, CloseKeepsTheStereoRotationAndGivesAnEmptyHydrogenFactorOne)
{
    Model m = openingModel();
    m.stereorotation = 2;
    EXPECT_EQ(keepScales(m, {"1.9144", "0.7", "", "3"}), std::nullopt);
    EXPECT_EQ(m.scal2, 1.9144f);
    EXPECT_EQ(m.scal0, 0.7f);
    EXPECT_EQ(m.scal4, 1);
    EXPECT_EQ(m.stereorotation, 2);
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
    Model saved = openingModel();
    for (int k = 1; k <= 3; ++k) {
        saved.a(k) = 10;
        saved.a(k + 6) = 90;
        saved.fs(k, k, 1) = 1;
    }
    saved.nsym = 1;
    ASSERT_EQ(unitcell(saved), CellStatus::ok);
    for (const Single thickness : {1.0e6f, 0.1f}) {
        SCOPED_TRACE(thickness);
        saved.scal3 = thickness;
        Model read = openingModel();
        ASSERT_EQ(readStructure(read, structureText(saved)).status, ReadStatus::ok);
        EXPECT_GE(read.scal3, lineThicknesses.front());
        EXPECT_LE(read.scal3, lineThicknesses.back());
    }
}
