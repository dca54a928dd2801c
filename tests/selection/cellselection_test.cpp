#include "selection/cellselection.h"

#include "core/codes.h"
#include "core/therm.h"
#include "core/vectors.h"
#include "files/listings.h"
#include "files/structurefile.h"
#include "plot/bonds.h"
#include "plot/frame.h"
#include "plot/graph.h"
#include "selection/selectedatoms.h"
#include "structurefixture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// P-1 with atoms placed so that the cell from 0 to 1 holds, counted by hand:
// A 2 images; B on the x = 0 face, 2 images each at x = 0 and x = 1; C at the origin, one image
// at each of the 8 corners (its inversion images coincide); D at the centre, on the inversion
// centre, 1; E 0.0005 outside the x = 0 face, whose images inside are at 0.9995 and 0.0005
// (those at -0.0005 and 1.0005 are not).
Model inversionCell()
{
    return structure({5, 6, 7, 90, 95, 90}, {"x,y,z", "-x,-y,-z"},
                     {{"A", 0.1f, 0.2f, 0.3f},
                      {"B", 0, 0.3f, 0.3f},
                      {"C", 0, 0, 0},
                      {"D", 0.5f, 0.5f, 0.5f},
                      {"E", -0.0005f, 0.5f, 0.5f}});
}

const std::vector<Integer> cellAroundTheMiddle = {
    155501, 166602,                                                  // A
    255501, 265501, 256602, 266602,                                  // B
    355501, 365501, 356501, 366501, 355601, 365601, 356601, 366601,  // C
    455501,                                                          // D
    565501, 556602,                                                  // E
};

std::vector<Integer> sortedCodes(const Model& m)
{
    std::vector<Integer> codes;
    for (Integer i = 1; i <= m.latom; ++i) {
        codes.push_back(m.atomsid(i));
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<Integer> sorted(std::vector<Integer> codes)
{
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The drawing's start values: colours, scales, no stereo.
void useDrawingStartValues(Model& m)
{
    Model opening;
    setOpeningValues(opening);
    m.kolor = opening.kolor;
    m.scal0 = opening.scal0;
    m.scal1 = opening.scal1;
    m.scal2 = opening.scal2;
    m.scal3 = opening.scal3;
    m.scal4 = opening.scal4;
    m.stereo = opening.stereo;
}

QImage picture(Model& m, RowList& errors)
{
    QImage drawn(800, 600, QImage::Format_RGB32);
    QPainter g(&drawn);
    (void)graph(m, g, QSizeF(800, 600), {}, &errors);
    g.end();
    return drawn;
}

// Pixels in the edges' colour 4, blue, which no atom of these fixtures is drawn in.
int edgePixels(const QImage& drawn)
{
    int blue = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 150 && c.green() < 150;
        }
    }
    return blue;
}

CellPressStatus press(Model& m, std::string_view text, bool addOrigin = false,
                      CellMode mode = CellMode::choose)
{
    RowList out;
    return pressUnitCell(m, text, mode, addOrigin, out).status;
}

}  // namespace

TEST(CellCentre, SplitsAtCommasElseTabsElseBlanksAndTakesOneNumberInEachField)
{
    struct Case { const char* text; std::optional<std::array<Single, 3>> want; };
    const Case cases[] = {
        {"0.5,0.5,0.5", std::array<Single, 3>{0.5f, 0.5f, 0.5f}},
        {"0.5 0.5 0.5", std::array<Single, 3>{0.5f, 0.5f, 0.5f}},
        {"0.5, 0.5, 0.5", std::array<Single, 3>{0.5f, 0.5f, 0.5f}},
        {"0.5\t0.5\t0.5", std::array<Single, 3>{0.5f, 0.5f, 0.5f}},
        {"   0.5   0.5    0.5  ", std::array<Single, 3>{0.5f, 0.5f, 0.5f}},
        {",0.5,0.5", std::array<Single, 3>{0, 0.5f, 0.5f}},  // an empty field reads 0
        {"0,-0.25,1/2", std::array<Single, 3>{0, -0.25f, 0.5f}},
        {"0.5 0.5,0.5", std::nullopt},  // the comma comes first, and none follows it
        {"0.5,0.5", std::nullopt},
        {"0.5", std::nullopt},
        {"", std::nullopt},
        // Read as far as they go, these would choose a cell around 0 or (1, 5, 0.5).
        {"abc,abc,abc", std::nullopt},
        {"x,0.5,0.5", std::nullopt},
        {"1e39,0.5,0.5", std::nullopt},
        {"1,2,3,4", std::nullopt},  // the third runs to the end
        {"1,5,0.5,0.5", std::nullopt},
        {"0.5,0.5,nan", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CellCentre got = readCellCentre(c.text);
        ASSERT_EQ(!got.refusal, c.want.has_value());
        if (c.want) {
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(got.centre(k), (*c.want)[k - 1]);
            }
        }
    }
    EXPECT_EQ(readCellCentre("x,0.5,0.5").refusal,
              "Centre x: 'x' is not a number; type a fractional coordinate. Nothing was "
              "selected.");
    for (const char* text : {"1,5,0.5,0.5", "0.5 0.5 0.5 0.5"}) {
        EXPECT_EQ(readCellCentre(text).refusal,
                  "'" + std::string(text) + "' gives more than three fractional coordinates for "
                  "the cell's centre; type three, such as 0.5,0.5,0.5. Nothing was selected.");
    }
}

TEST(CellMode, ComesFromTheModeWordWithoutRegardToCase)
{
    struct Case { const char* quest; std::optional<CellMode> want; };
    const Case cases[] = {
        {"Choose Unit Cell", CellMode::choose},
        {"remove unit CELL", CellMode::remove},
        {"Choose", std::nullopt},
        {"3", std::nullopt},  // an instruction number from the bond list window
    };
    for (const auto& c : cases) {
        Model m;
        m.quest = c.quest;
        EXPECT_EQ(cellModeOf(m), c.want) << c.quest;
    }
}

TEST(UnitCellSearch, ChoosesEveryImageInTheCellOnceWithItsBounds)
{
    Model m = inversionCell();
    m.ar(1) = 155501;
    m.ar(2) = 355502;
    m.ar(3) = 2;
    m.ar(4) = 4;
    ASSERT_EQ(press(m, "0.5,0.5,0.5"), CellPressStatus::done);
    EXPECT_EQ(sortedCodes(m), sorted(cellAroundTheMiddle));
    EXPECT_EQ(m.natom, 5);  // the centre atom is gone again
    // So are the runs that named it: the earlier ones are back.
    EXPECT_EQ(m.ar(1), 155501);
    EXPECT_EQ(m.ar(2), 355502);
    EXPECT_EQ(m.ar(3), 2);
    EXPECT_EQ(m.ar(4), 4);
    // Pressing again finds the same positions: nothing is stored twice.
    ASSERT_EQ(press(m, "0.5 0.5 0.5"), CellPressStatus::done);
    EXPECT_EQ(m.latom, 17);
}

TEST(UnitCellSearch, ReachesFourCellsEitherWayAndNoFurther)
{
    struct Case { const char* centre; std::vector<Integer> want; };
    const Case cases[] = {
        // Every image of the middle cell moved four cells down along a.
        {"-3.5,0.5,0.5",
         {115501, 126602, 215501, 225501, 216602, 226602, 315501, 325501, 316501, 326501,
          315601, 325601, 316601, 326601, 415501, 525501, 516602}},
        // Four cells down reach only the images with x from -1 to 0: the inverted A, B and D,
        // and B, C and E at x = 0 or just below; the rest would need five cells.
        {"-4.5,0.5,0.5",
         {116602, 215501, 216602, 315501, 316501, 315601, 316601, 416602, 515501}},
        {"6.5,0.5,0.5", {}},
        {"1e6,0.5,0.5", {}},  // the farthest centre taken: no image within reach
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        Model m = inversionCell();
        ASSERT_EQ(press(m, c.centre), CellPressStatus::done);
        EXPECT_EQ(sortedCodes(m), sorted(c.want));
    }
}

TEST(UnitCellSearch, RemovesByPositionWhateverTheCodeAndKeepsWhatLiesOutside)
{
    Model m = inversionCell();
    ASSERT_EQ(store(m, 999, vec(0.1f, 0.2f, 0.3f)), StoreResult::added);        // A, another code
    ASSERT_EQ(store(m, 165501, vec(1.1f, 0.2f, 0.3f)), StoreResult::added);     // A, outside
    ASSERT_EQ(store(m, 355601, vec(0, 0, 1)), StoreResult::added);              // C, a corner
    ASSERT_EQ(store(m, 155502, vec(0.1f, 0.2f, -0.3f)), StoreResult::added);    // no image
    ASSERT_EQ(press(m, "0.5,0.5,0.5", false, CellMode::remove), CellPressStatus::done);
    EXPECT_EQ(sortedCodes(m), sorted({165501, 155502}));
}

TEST(UnitCellPress, AddsTheOriginAtomItsCornersAndTheCellEdges)
{
    Model m = structure({5, 6.5, 7, 90, 95, 90}, {"x,y,z", "-x,-y,-z"},
                        {{"A", 0.1f, 0.2f, 0.3f}});
    const auto defaultView = m.refv;  // unitcell leaves the cell's default frame there
    m.refv(1, 2) = 0.25f;  // a view turned since: the origin atom's axes must not follow it
    m.other(2) = "left from an earlier structure";
    m.nc = 1;
    RowList out;
    out.addRow("earlier");
    ASSERT_EQ(pressUnitCell(m, "0.5,0.5,0.5", CellMode::choose, true, out).status,
              CellPressStatus::done);

    ASSERT_EQ(m.natom, 2);
    EXPECT_EQ(m.chem(2), "Origin");
    EXPECT_EQ(m.other(2), "");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(m.pp(k, 2), 0);
        EXPECT_EQ(m.ev(k, 2), 0.01f);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(m.pa(k, j, 2), defaultView(k, j));
        }
    }
    // A radius of 0.01 Å (thermal type 7), which every thermal conversion gives back.
    const Single radius[] = {0.01f, 0, 0, 0, 0, 0, 7};
    for (int j = 1; j <= 7; ++j) {
        EXPECT_EQ(m.tp(j, 2), radius[j - 1]) << j;
    }
    EXPECT_EQ(m.kind(2), 14);
    EXPECT_EQ(m.ar(1), 255501);
    EXPECT_EQ(m.ar(2), 266601);

    EXPECT_EQ(sortedCodes(m), sorted({155501, 166602, 255501, 265501, 256501, 266501, 255601,
                                      265601, 256601, 266601}));
    ASSERT_EQ(m.nc, 4);
    const Single edges[] = {5, 6.5f, 7};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Integer row = 1 + k;
        for (int f = 1; f <= 4; ++f) {
            EXPECT_EQ(m.c(row, f), 2);
        }
        EXPECT_EQ(m.c(row, 5), static_cast<Single>(double(edges[k - 1]) + 0.1));
        EXPECT_EQ(m.c(row, 6), static_cast<Single>(double(edges[k - 1]) - 0.1));
        EXPECT_EQ(m.c(row, 7), 0.01f);
        EXPECT_EQ(m.c(row, 8), 1);  // a plain line, the same at every ellipsoid scale
        EXPECT_EQ(m.c(row, 9), 4);
    }
    RowList want;
    selectedAtomList(m, want);
    EXPECT_EQ(out.rows, want.rows);
}

TEST(UnitCellPress, TheOriginAtomKeepsItsSizeAndAxesThroughSaveAndLoad)
{
    Model m = structure({5, 6.5, 7, 90, 95, 90}, {"x,y,z", "-x,-y,-z"},
                        {{"A", 0.1f, 0.2f, 0.3f}});
    m.tp(1, 1) = 0.02f;
    m.tp(7, 1) = 6;
    therm(m);
    ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
    rotate(m, 1, 0.7f);  // the view saved is not the one the atom was made in
    Model loaded;
    ASSERT_EQ(readStructure(loaded, structureText(m)).status, ReadStatus::ok);
    ASSERT_EQ(loaded.chem(2), "Origin");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(loaded.ev(k, 2), 0.01f, 1e-7) << k;
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(loaded.pa(k, j, 2), m.pa(k, j, 2), 1e-7) << k << ", " << j;
        }
    }
    // The parameter window's and the thermal window's commits convert again: the same.
    therm(loaded);
    EXPECT_NEAR(loaded.ev(1, 2), 0.01f, 1e-7);
    EXPECT_EQ(loaded.c(2, 8), 1);
}

TEST(UnitCellPress, TheEdgesDrawAtEveryEllipsoidScaleWithoutBondErrors)
{
    struct Case { const char* why; Model m; };
    const Case cases[] = {
        {"no atom on a corner",
         structure({5, 6.5, 7, 90, 95, 90}, {"x,y,z", "-x,-y,-z"}, {{"A", 0.1f, 0.2f, 0.3f}})},
        // The corners are where the atom's images already stand.
        {"an atom on every corner",
         structure({5, 6.5, 7, 90, 95, 90}, {"x,y,z", "-x,-y,-z"},
                   {{"A", 0.1f, 0.2f, 0.3f}, {"B", 0, 0, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = c.m;
        useDrawingStartValues(m);
        ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
        // 10 %, 20 % and 50 % probability: a tube would not fit the 0.01 Å origin atom at all.
        for (const Single scale : {0.7644f, 1.0026f, 1.5382f}) {
            SCOPED_TRACE(scale);
            m.scal2 = scale;
            RowList errors;
            const QImage drawn = picture(m, errors);
            EXPECT_TRUE(errors.rows.empty());
            EXPECT_GT(edgePixels(drawn), 1000);  // twelve edges across most of the page
        }
    }
}

namespace {

// The pairs of codes the drawing joins, each pair once however many instructions join it.
std::set<std::pair<Integer, Integer>> joinedCodes(Model& m)
{
    unturnedFrame(m);
    cartesian(m, 1);
    EXPECT_EQ(findbonds(m), BondSearch::complete);
    std::set<std::pair<Integer, Integer>> pairs;
    for (Integer n = 1; n <= m.nbonds; ++n) {
        const Integer a = m.catomid(static_cast<Integer>(m.bonds(n, 2)));
        const Integer b = m.catomid(static_cast<Integer>(m.bonds(n, 3)));
        pairs.insert({std::min(a, b), std::max(a, b)});
    }
    return pairs;
}

}  // namespace

TEST(UnitCellPress, TheBoxIsTheTwelveEdgesOfTheCellWhateverItsShape)
{
    // A face diagonal as long as an edge, give or take the instructions' 0.1 Å, is no edge.
    struct Case { const char* why; TestCell cell; };
    const Case cases[] = {
        {"hexagonal: |a + b| = a", {4.05, 4.05, 6.88, 90, 90, 120}},
        {"gamma 60: |a - b| = a", {4.05, 4.05, 6.88, 90, 90, 60}},
        {"the ab diagonal within 0.1 A of c", {5, 5, 7.05, 90, 90, 90}},
        {"no diagonal near an edge", {5, 6.5, 7, 90, 95, 90}},
    };
    // Atom 2 is the cell origin atom; an edge joins corners one translation digit apart.
    std::set<std::pair<Integer, Integer>> edges;
    for (Integer x = 5; x <= 6; ++x) {
        for (Integer y = 5; y <= 6; ++y) {
            for (Integer z = 5; z <= 6; ++z) {
                const Integer corner = designatorCode(2, x, y, z, 1);
                if (x == 5) {
                    edges.insert({corner, designatorCode(2, 6, y, z, 1)});
                }
                if (y == 5) {
                    edges.insert({corner, designatorCode(2, x, 6, z, 1)});
                }
                if (z == 5) {
                    edges.insert({corner, designatorCode(2, x, y, 6, 1)});
                }
            }
        }
    }
    ASSERT_EQ(edges.size(), 12U);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = structure(c.cell, {"x,y,z"}, {{"A", 0.1f, 0.2f, 0.3f}});
        ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
        EXPECT_EQ(joinedCodes(m), edges);
        // The file keeps the three instructions as they are, and the box draws the same.
        Model loaded;
        setOpeningValues(loaded);
        ASSERT_EQ(readStructure(loaded, structureText(m)).status, ReadStatus::ok);
        EXPECT_EQ(joinedCodes(loaded), edges);
    }
}

TEST(UnitCellPress, SelectsTheCornersBesideAnAtomStandingOnThem)
{
    Model m = inversionCell();  // C at the origin, an image at every corner
    ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
    ASSERT_EQ(m.chem(6), "Origin");
    const std::vector<Integer> corners = {655501, 665501, 656501, 666501,
                                          655601, 665601, 656601, 666601};
    std::vector<Integer> want = cellAroundTheMiddle;
    want.insert(want.end(), corners.begin(), corners.end());
    EXPECT_EQ(sortedCodes(m), sorted(want));

    // Removing the atom by its atom number leaves the cell's corners, and choosing the cell
    // again brings the atom back beside them.
    m.quest = "Remove";
    m.ar(1) = 355501;
    m.ar(2) = 366601;
    RowList out;
    runstore(m, out);
    EXPECT_EQ(m.latom, Integer(want.size()) - 8);
    ASSERT_EQ(press(m, "0.5,0.5,0.5"), CellPressStatus::done);
    EXPECT_EQ(sortedCodes(m), sorted(want));
}

TEST(UnitCellSearch, RemovesTheCornersAndTheAtomsStandingOnThem)
{
    struct Case { const char* why; Model m; };
    const Case cases[] = {
        {"an atom whose two images meet at each corner", inversionCell()},
        // Mg, searched before the corners' own atom, finds Fe's entries there but none of its
        // own.
        {"two atoms sharing a site on the corners",
         structure({5, 6, 7, 90, 90, 90}, {"x,y,z"}, {{"Fe", 0, 0, 0}, {"Mg", 0, 0, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = c.m;
        ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
        ASSERT_GT(m.latom, 8);
        ASSERT_EQ(press(m, "0.5,0.5,0.5", false, CellMode::remove), CellPressStatus::done);
        EXPECT_EQ(sortedCodes(m), std::vector<Integer>{});
    }
}

TEST(UnitCellPress, CornersSharedWithAnAtomLoadBackAsSavedAndDrawTheSame)
{
    Model m = inversionCell();
    useDrawingStartValues(m);
    m.scal2 = 1.538f;  // as the file keeps it, to three decimals
    therm(m);          // the atoms' sizes as a load computes them
    ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
    Model loaded;
    setOpeningValues(loaded);
    ASSERT_EQ(readStructure(loaded, structureText(m)).status, ReadStatus::ok);
    ASSERT_EQ(loaded.latom, m.latom);
    for (Integer i = 1; i <= m.latom; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.atomsid(i), m.atomsid(i));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(loaded.atoms(k, i), m.atoms(k, i), 1e-6);
        }
    }
    // The file rounds the view to 8 decimals, which moves the outlines' antialiasing a little;
    // the edges are all there.
    RowList errors;
    const int saved = edgePixels(picture(m, errors));
    EXPECT_GT(saved, 1000);
    EXPECT_NEAR(edgePixels(picture(loaded, errors)), saved, saved / 50);
    EXPECT_TRUE(errors.rows.empty());
}

TEST(UnitCellPress, ALaterSearchFindsAnEarlierOriginAtom)
{
    Model m = structure({5, 6, 7, 90, 90, 90}, {"x,y,z"}, {{"A", 0.25f, 0.25f, 0.25f}});
    ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
    m.latom = 0;
    ASSERT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
    EXPECT_EQ(m.natom, 3);
    EXPECT_EQ(m.chem(3), "Origin");
    EXPECT_EQ(m.nc, 6);
    // The first origin atom's corners come from the search; the second's coincide with them.
    EXPECT_EQ(sortedCodes(m), sorted({155501, 255501, 265501, 256501, 266501, 255601, 265601,
                                      256601, 266601}));
}

TEST(UnitCellPress, RefusesWhatItCannotDoAndChangesNothing)
{
    struct Case {
        const char* text;
        bool addOrigin;
        Integer atoms;
        Integer instructions;
        std::string message;
        bool keepText = false;  // the user may mend the text
    };
    const std::string nothing = " Nothing was selected.";
    const std::string far = "' puts the cell's centre more than a million cell edges away."
                            + nothing;
    const Case cases[] = {
        {"1e30,0.5,0.5", true, 5, 0, "'1e30,0.5,0.5" + far, true},
        {" 0.5, -2e6, 0.5 ", false, 5, 0, "'0.5, -2e6, 0.5" + far, true},
        {"0.5 0.5", false, 5, 0,
         "'0.5 0.5' does not give three fractional coordinates for the cell's centre, such as "
         "0.5,0.5,0.5." + nothing, true},
        {"  ", false, 5, 0,
         "Type the fractional coordinates of the cell's centre, such as 0.5,0.5,0.5." + nothing,
         true},
        {"0.5,0.5,0.5", false, maxAtoms, 0,
         "The cell's centre needs a free atom, but the structure already has 400 atoms."
             + nothing},
        {"0.5,0.5,0.5", true, 5, maxBondInstructions - 2,
         "The cell's edges need three more bond instructions, but 23 of the 25 there can be are "
         "given." + nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = inversionCell();
        m.natom = c.atoms;
        m.nc = c.instructions;
        m.ar(1) = 7;
        ASSERT_EQ(store(m, 155501, vec(0.1f, 0.2f, 0.3f)), StoreResult::added);
        RowList out;
        out.addRow("earlier");
        const CellPress got = pressUnitCell(m, c.text, CellMode::choose, c.addOrigin, out);
        EXPECT_EQ(got.status, CellPressStatus::refused);
        EXPECT_EQ(got.message, c.message);
        EXPECT_EQ(got.keepText, c.keepText);
        EXPECT_EQ(m.natom, c.atoms);
        EXPECT_EQ(m.nc, c.instructions);
        EXPECT_EQ(m.ar(1), 7);
        EXPECT_EQ(m.latom, 1);
        EXPECT_EQ(out.rows, std::vector<std::string>{"earlier"});
    }
}

TEST(UnitCellPress, ASearchThatCannotRunChangesNothing)
{
    // No symmetry operator: the centre atom's code names operator 1, which is not there.
    Model m = structure({5, 6, 7, 90, 90, 90}, {}, {{"A", 0.1f, 0.2f, 0.3f}});
    RowList out;
    const CellPress got = pressUnitCell(m, "0.5,0.5,0.5", CellMode::choose, true, out);
    EXPECT_EQ(got.status, CellPressStatus::refused);
    EXPECT_FALSE(got.message.empty());
    EXPECT_EQ(m.natom, 1);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.ar(1), 0);
    EXPECT_TRUE(out.rows.empty());
}

TEST(UnitCellPress, FillsTheLastFreeRows)
{
    Model m = inversionCell();
    for (Integer n = m.natom + 1; n <= maxAtoms - 1; ++n) {
        m.pp(1, n) = 50;  // far outside the cell
    }
    m.natom = maxAtoms - 1;
    m.nc = maxBondInstructions - 3;
    EXPECT_EQ(press(m, "0.5,0.5,0.5", true), CellPressStatus::done);
    EXPECT_EQ(m.natom, maxAtoms);
    EXPECT_EQ(m.nc, maxBondInstructions);
}

TEST(UnitCellPress, ACellTheFullListCannotHoldChangesNothing)
{
    // Room for three more entries: too few for the 17 images, and, with the option, for the
    // one image of A and the eight corners.
    struct Case { const char* why; bool addOrigin; Model m; };
    const Case cases[] = {
        {"the search's images", false, inversionCell()},
        {"the corners", true,
         structure({5, 6, 7, 90, 90, 90}, {"x,y,z"}, {{"A", 0.25f, 0.25f, 0.25f}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = c.m;
        for (Integer i = 1; i <= maxSelected - 3; ++i) {
            ASSERT_EQ(store(m, 155501, vec(100 + Single(i), 0, 0)), StoreResult::added);
        }
        const Model before = m;
        RowList out;
        out.addRow("earlier");
        const CellPress got = pressUnitCell(m, "0.5,0.5,0.5", CellMode::choose, c.addOrigin, out);
        EXPECT_EQ(got.status, CellPressStatus::listFull);
        EXPECT_EQ(got.message, "Maximum number of atoms in list exceeded. Nothing was selected.");
        EXPECT_EQ(m.latom, before.latom);
        EXPECT_EQ(m.natom, before.natom);  // no origin atom
        EXPECT_EQ(m.nc, before.nc);        // no edges
        EXPECT_EQ(m.ar, before.ar);
        EXPECT_EQ(out.rows, std::vector<std::string>{"earlier"});
    }

    // Filling the list exactly leaves nothing out and needs no word: the image of A and the
    // eight corners take the last nine places.
    Model exact = structure({5, 6, 7, 90, 90, 90}, {"x,y,z"}, {{"A", 0.25f, 0.25f, 0.25f}});
    for (Integer i = 1; i <= maxSelected - 9; ++i) {
        ASSERT_EQ(store(exact, 155501, vec(100 + Single(i), 0, 0)), StoreResult::added);
    }
    RowList out;
    const CellPress got = pressUnitCell(exact, "0.5,0.5,0.5", CellMode::choose, true, out);
    EXPECT_EQ(got.status, CellPressStatus::done);
    EXPECT_EQ(got.message, "");
    EXPECT_EQ(exact.latom, maxSelected);
    EXPECT_EQ(exact.nc, 3);
}

TEST(UnitCellPress, NeedsTheIdentityAsTheFirstOperator)
{
    // With -x,-y,-z first the centre atom's code would stand for the inverted centre.
    Model m = structure({5, 6, 7, 90, 90, 90}, {"-x,-y,-z", "x,y,z"},
                        {{"A", 0.1f, 0.2f, 0.3f}});
    m.ar(1) = 7;
    RowList out;
    out.addRow("earlier");
    const CellPress got = pressUnitCell(m, "0.5,0.5,0.5", CellMode::choose, true, out);
    EXPECT_EQ(got.status, CellPressStatus::refused);
    EXPECT_EQ(got.message, "The first symmetry operator is not x,y,z, so the cell cannot be "
                           "placed around its centre. Give x,y,z as the first equivalent "
                           "position. Nothing was selected.");
    EXPECT_FALSE(got.keepText);
    EXPECT_EQ(m.natom, 1);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.latom, 0);
    EXPECT_EQ(m.ar(1), 7);
    EXPECT_EQ(out.rows, std::vector<std::string>{"earlier"});

    // A whole-cell translation moves the cell as well.
    Model shifted = structure({5, 6, 7, 90, 90, 90}, {"x+1,y,z"}, {{"A", 0.1f, 0.2f, 0.3f}});
    EXPECT_EQ(press(shifted, "0.5,0.5,0.5"), CellPressStatus::refused);
}

TEST(UnitCellPress, SaysOnceThatOperatorHundredWasLeftOut)
{
    Model m = structure({5, 6, 7, 90, 90, 90}, {"x,y,z"}, {{"A", 0.1f, 0.2f, 0.3f}});
    for (Integer s = 2; s <= maxOperators; ++s) {
        ASSERT_EQ(symmetry(m, "-x,-y,-z"), SymmetryStatus::ok);
    }
    ASSERT_EQ(m.nsym, 100);
    RowList out;
    const CellPress got = pressUnitCell(m, "0.5,0.5,0.5", CellMode::choose, false, out);
    EXPECT_EQ(got.status, CellPressStatus::done);
    EXPECT_EQ(got.message, "Symmetry operator 100 was left out of the search: an atom "
                           "designator code names operators 1 to 99 only.");
    EXPECT_EQ(sortedCodes(m), sorted({155501, 166602}));
}

TEST(UnitCellPress, WithoutAtomsChangesOnlyTheList)
{
    Model m = structure({5, 6, 7, 90, 90, 90}, {"x,y,z"}, {});
    RowList out;
    out.addRow("earlier");
    EXPECT_EQ(pressUnitCell(m, "0.5,0.5,0.5", CellMode::choose, false, out).status,
              CellPressStatus::done);
    EXPECT_EQ(m.natom, 0);
    EXPECT_EQ(m.latom, 0);
    EXPECT_EQ(m.ar(1), 0);
    EXPECT_EQ(m.ar(4), 0);
    EXPECT_EQ(out.rows, std::vector<std::string>{"Selected atoms:"});
}
