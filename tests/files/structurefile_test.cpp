#include "files/structurefile.h"

#include "core/cell.h"
#include "core/numtext.h"
#include "files/listings.h"
#include "fixture.h"
#include "symmetriceigen.h"
#include "textedit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Line numbers of the fixture file.
constexpr int cellLine = 3;
constexpr int spaceGroupLine = 4;
constexpr int firstAtomLine = 10;
constexpr int thermalHeaderLine = 13;
constexpr int firstThermalLine = 14;
constexpr int originLine = 18;
constexpr int countLine = 22;
constexpr int codeLine = 23;
constexpr int kindLine = 25;
constexpr int bondCountLine = 26;
constexpr int firstBondLine = 27;
constexpr int scaleLine = 30;

Model readInto(Model m, const std::string& text, ReadResult* result = nullptr)
{
    auto r = readStructure(m, text);
    EXPECT_EQ(r.status, ReadStatus::ok) << r.message;
    if (result) {
        *result = r;
    }
    return m;
}

Model readSmall()
{
    return readInto(openedModel(), smallStructureText());
}

// The text with line (a line without its line end) put before line n, counted from 1.
std::string withLineBefore(const std::string& text, int n, const std::string& line)
{
    return replaceLine(text, n, {line, linesOf(text)[static_cast<std::size_t>(n - 1)]});
}

// Within half a unit of the last decimal a pattern keeps (and a little for the Single).
void expectToDigits(double read, double written, int decimals)
{
    EXPECT_NEAR(read, written, 0.5 * std::pow(10.0, -decimals) + 1e-6 * std::fabs(written));
}

// Everything the file holds is the same in both models.
void expectSameFileState(const Model& x, const Model& y)
{
    EXPECT_EQ(x.header, y.header);
    EXPECT_EQ(x.a, y.a);
    EXPECT_EQ(x.sgroup, y.sgroup);
    ASSERT_EQ(x.nsym, y.nsym);
    for (Integer n = 1; n <= x.nsym; ++n) {
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(x.ts(i, n), y.ts(i, n));
            for (int j = 1; j <= 3; ++j) {
                EXPECT_EQ(x.fs(j, i, n), y.fs(j, i, n));
            }
        }
    }
    ASSERT_EQ(x.natom, y.natom);
    for (Integer i = 1; i <= x.natom; ++i) {
        EXPECT_EQ(x.chem(i), y.chem(i));
        EXPECT_EQ(x.other(i), y.other(i));
        EXPECT_EQ(x.kind(i), y.kind(i));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(x.pp(k, i), y.pp(k, i));
        }
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(x.tp(k, i), y.tp(k, i));
        }
    }
    EXPECT_EQ(x.aniso, y.aniso);
    EXPECT_EQ(x.orgn, y.orgn);
    EXPECT_EQ(x.refv, y.refv);
    ASSERT_EQ(x.latom, y.latom);
    for (Integer j = 1; j <= x.latom; ++j) {
        EXPECT_EQ(x.atomsid(j), y.atomsid(j));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(x.atoms(k, j), y.atoms(k, j));
        }
    }
    ASSERT_EQ(x.nc, y.nc);
    for (Integer i = 1; i <= x.nc; ++i) {
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(x.c(i, k), y.c(i, k));
        }
    }
    EXPECT_EQ(x.scal2, y.scal2);
    EXPECT_EQ(x.scal0, y.scal0);
    EXPECT_EQ(x.scal4, y.scal4);
    EXPECT_EQ(x.pf, y.pf);
    EXPECT_EQ(x.scal3, y.scal3);
    EXPECT_EQ(x.stereorotation, y.stereorotation);
}

// Line by line, so a failure names the line.
void expectSameLines(const std::string& got, const std::string& want)
{
    const auto g = linesOf(got);
    const auto w = linesOf(want);
    EXPECT_EQ(g.size(), w.size());
    for (std::size_t i = 0; i < std::min(g.size(), w.size()); ++i) {
        EXPECT_EQ(g[i], w[i]) << "line " << i + 1;
    }
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(StructureText, WritesEveryLineInTheFilesForm)
{
    expectSameLines(structureText(smallStructure()), smallStructureText());
}

TEST(StructureText, WritesAnEmptyStructureWithItsPlaceholderLine)
{
    const std::vector<std::string> want = {
        "",
        "Cell parameters",
        "0, 0, 0, 0, 0, 0",
        "Symmetry matrices for space group ",
        "Atom coordinates (x,y,z,name)",
        " ",
        "Origin and rotation matrix",
        " 0.00000,  0.00000,  0.00000",
        " 0.00000000,  0.00000000,  0.00000000",
        " 0.00000000,  0.00000000,  0.00000000",
        " 0.00000000,  0.00000000,  0.00000000",
        " atoms selected",
        "Atom color and kind",
        "0",
        " bond types",
        "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)",
        "1.538, .850, 1.000, 4.0, 1., 1",
    };
    EXPECT_EQ(linesOf(structureText(openedModel())), want);
}

// A structure typed in Parameters has no order text; the ellipsoids take the usual order then,
// and the file says so, so that it reads back without an assumption.
TEST(StructureText, WritesTheCoefficientOrderInForce)
{
    struct Case {
        const char* aniso;
        const char* header;
    };
    const Case cases[] = {
        {"", "Thermal parameters (11 22 33 12 13 23 ) and type"},
        {"11 22 33 12 13 23 ", "Thermal parameters (11 22 33 12 13 23 ) and type"},
        {"11 22 33 23 13 12 ", "Thermal parameters (11 22 33 23 13 12 ) and type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aniso);
        Model s = smallStructure();
        s.aniso = c.aniso;
        const std::string text = structureText(s);
        EXPECT_EQ(linesOf(text)[thermalHeaderLine - 1], c.header);
        ReadResult r;
        const Model m = readInto(openedModel(), text, &r);
        EXPECT_TRUE(r.notices.empty());
        EXPECT_EQ(structureText(m), text);
    }
}

TEST(ReadStructure, GivesBackEveryValueOfTheFile)
{
    // Read over another structure, so that nothing of it can survive unnoticed.
    Model before = readSmall();
    before.header = "old";
    before.tp(1, 3) = 99;
    const Model m = readInto(before, smallStructureText());
    const Model s = smallStructure();

    EXPECT_EQ(m.header, "Test structure");
    for (int i : {1, 2, 3, 7, 8, 9}) {
        EXPECT_EQ(m.a(i), s.a(i)) << i;
    }
    EXPECT_EQ(m.sgroup, "P 21/c");
    ASSERT_EQ(m.nsym, 4);
    for (Integer n = 1; n <= 4; ++n) {
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(m.ts(i, n), s.ts(i, n));
            for (int j = 1; j <= 3; ++j) {
                EXPECT_EQ(m.fs(j, i, n), s.fs(j, i, n));
            }
        }
    }
    ASSERT_EQ(m.natom, 3);
    for (Integer i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.chem(i), s.chem(i));
        EXPECT_EQ(m.other(i), s.other(i));
        EXPECT_EQ(m.kind(i), s.kind(i));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(m.pp(k, i), s.pp(k, i));
        }
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(m.tp(k, i), s.tp(k, i));
        }
    }
    EXPECT_EQ(m.aniso, "11 22 33 12 13 23 ");
    EXPECT_EQ(m.orgn, s.orgn);
    EXPECT_EQ(m.refv, s.refv);

    // Positions of the selected images, worked out by hand: atom 2 under -x, 1/2+y, 1/2-z;
    // atom 3 under x, 1/2-y, 1/2+z and one cell along b.
    ASSERT_EQ(m.latom, 3);
    const Integer codes[] = {155501, 255502, 356504};
    const float at[3][3] = {{0.25f, 0, -0.125f}, {-0.25f, 1.0f, 0.625f}, {0.1f, 1.3f, 0.8f}};
    for (Integer j = 1; j <= 3; ++j) {
        EXPECT_EQ(m.atomsid(j), codes[j - 1]);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(m.atoms(k, j), at[j - 1][k - 1], 1e-6) << j << "," << k;
        }
    }
    ASSERT_EQ(m.nc, 2);
    for (Integer i = 1; i <= 2; ++i) {
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(m.c(i, k), s.c(i, k));
        }
    }
    // The scale factors come back to the digits their patterns write.
    EXPECT_EQ(m.scal2, 1.538f);
    EXPECT_EQ(m.scal0, 0.85f);
    EXPECT_EQ(m.scal4, 1.0f);
    EXPECT_EQ(m.pf, 4.0f);
    EXPECT_EQ(m.scal3, 1.0f);
    EXPECT_EQ(m.stereorotation, 1.0f);

    EXPECT_EQ(structureText(m), smallStructureText());
}

TEST(ReadStructure, KeepsEachValueToTheDigitsOfItsPattern)
{
    Model s = smallStructure();
    s.a(1) = 10.123457f;  // the cell keeps its general form exactly
    s.a(8) = 105.29871f;
    s.pp(1, 1) = 0.1234567f;
    s.pp(3, 2) = -0.98765432f;
    s.tp(2, 1) = 0.0123456f;
    s.tp(5, 3) = -12.345678f;
    s.orgn(2) = 0.3333333f;
    s.refv(2, 1) = 0.012345678f;
    s.refv(3, 3) = -0.98765432f;
    s.ts(2, 2) = 0.33333f;
    s.c(1, 5) = 1.23456f;
    s.c(1, 6) = 0.87654f;
    s.c(1, 7) = 0.033333f;
    s.scal2 = 1.53826f;
    s.scal0 = 0.8567f;
    s.scal4 = 0.7777f;
    s.pf = 2.66f;
    s.scal3 = 1.26f;
    s.stereorotation = 2.75f;

    const Model m = readInto(openedModel(), structureText(s));
    EXPECT_EQ(m.a(1), s.a(1));
    EXPECT_EQ(m.a(8), s.a(8));
    expectToDigits(m.pp(1, 1), s.pp(1, 1), 5);
    expectToDigits(m.pp(3, 2), s.pp(3, 2), 5);
    expectToDigits(m.tp(2, 1), s.tp(2, 1), 5);
    expectToDigits(m.tp(5, 3), s.tp(5, 3), 5);
    expectToDigits(m.orgn(2), s.orgn(2), 5);
    expectToDigits(m.refv(2, 1), s.refv(2, 1), 8);
    expectToDigits(m.refv(3, 3), s.refv(3, 3), 8);
    expectToDigits(m.ts(2, 2), s.ts(2, 2), 4);
    expectToDigits(m.c(1, 5), s.c(1, 5), 4);
    expectToDigits(m.c(1, 6), s.c(1, 6), 4);
    expectToDigits(m.c(1, 7), s.c(1, 7), 4);
    expectToDigits(m.scal2, s.scal2, 3);
    expectToDigits(m.scal0, s.scal0, 3);
    expectToDigits(m.scal4, s.scal4, 3);
    expectToDigits(m.pf, s.pf, 1);
    expectToDigits(m.scal3, s.scal3, 1);
    EXPECT_EQ(m.stereorotation, s.stereorotation);
}

TEST(ReadStructure, GivesBackTheExampleStructure)
{
    const std::string text = fileText(ZEZEZUZ_EXAMPLES "/whewellite.dvk");
    ASSERT_FALSE(text.empty());
    ReadResult result;
    const Model first = readInto(openedModel(), text, &result);
    EXPECT_TRUE(result.notices.empty());
    EXPECT_GE(first.natom, 10);
    EXPECT_GE(first.latom, 1);
    EXPECT_GE(first.nc, 1);
    // The example is written as the program writes it, so saving it changes no character.
    const std::string saved = structureText(first);
    expectSameLines(saved, text);
    const Model second = readInto(openedModel(), saved);
    expectSameFileState(first, second);
}

// Each atom of Uij against an eigen-solution of its tensor computed apart from the program.
TEST(ReadStructure, GivesTheExampleTheAmplitudesAndAxesOfItsTensors)
{
    const Model m = readInto(openedModel(), fileText(ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    EXPECT_EQ(atomsMatchingReference(m), 16);  // the calcium, carbon and oxygen atoms
}

TEST(ReadStructure, RefusesAFileWhoseSecondLineIsNotTheCellMarkerNamingWhereItStopped)
{
    const std::string refused = "The file does not appear to be a suitable format: ";
    const std::string instead = " Nothing was loaded.\nTry using the Parameters command instead.";
    struct Case {
        std::string text;
        const char* stopped;  // where reading stopped; none for a file that reads
    };
    const auto withLine2 = [](const char* line) {
        return replaceLine(smallStructureText(), 2, {line});
    };
    const Case cases[] = {
        {withLine2("Cell parameters"), nullptr},
        {withLine2("CELL PARAMETERS"), nullptr},
        {withLine2("cell Parameters"), nullptr},
        // The whole line counts, a trailing blank too.
        {withLine2("Cell parameters "),
         "line 2, 'Cell parameters ', stands where the line 'Cell parameters' belongs."},
        {withLine2("Cell parameter"),
         "line 2, 'Cell parameter', stands where the line 'Cell parameters' belongs."},
        // A CIF file offered to Load.
        {"data_x\n_cell_length_a 10.2\n",
         "line 2, '_cell_length_a 10.2', stands where the line 'Cell parameters' belongs."},
        // Blank lines after the title are passed over.
        {"Title\n\n\nloop_\n", "line 4, 'loop_', stands where the line 'Cell parameters' belongs."},
        {"Only a title\n", "it ends after line 1, before the line 'Cell parameters'."},
        {"", "it is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Model m = readSmall();
        m.header = "kept";
        auto r = readStructure(m, c.text);
        EXPECT_EQ(r.status == ReadStatus::ok, c.stopped == nullptr);
        if (c.stopped) {
            EXPECT_EQ(r.status, ReadStatus::notStructureFile);
            EXPECT_EQ(r.message, refused + c.stopped + instead);
            EXPECT_EQ(m.header, "kept");
            EXPECT_EQ(m.natom, 3);
        }
    }
    // Given the file's name, it names the file.
    Model m = openedModel();
    EXPECT_EQ(readStructure(m, "data_x\n_cell_length_a 10.2\n", "x.cif").message,
              "The file 'x.cif' does not appear to be a suitable format: line 2, "
              "'_cell_length_a 10.2', stands where the line 'Cell parameters' belongs." +
                  instead);
}

// The writer writes no edge of 0 or less and no angle of 0: in a file they are damage, which
// loads as the cell takes it, saying so.
TEST(ReadStructure, LoadsCellValuesTheWriterNeverWritesAndSaysWhatStandsInTheirPlace)
{
    struct Case {
        const char* line;
        std::array<float, 6> cell;  // a, b, c, alpha, beta, gamma as loaded
        const char* notice;         // none where the line is as the writer writes it
    };
    const Case cases[] = {
        {"10.2, 12.5, 7.8, 90, 105.3, 90", {10.2f, 12.5f, 7.8f, 90, 105.3f, 90}, nullptr},
        {"0, -6.29, , 90, 0, 90", {10, 10, 10, 90, 90, 90},
         "Line 3: the cell '0, -6.29, , 90, 0, 90' gives a as '0', b as '-6.29', no c and "
         "\u03B2 as '0'; a, b and c were loaded as 10 \u00C5 and \u03B2 as 90\u00B0."},
        {"10.2, -6.29, 7.8, 90, 105.3, 90", {10.2f, 10, 7.8f, 90, 105.3f, 90},
         "Line 3: the cell '10.2, -6.29, 7.8, 90, 105.3, 90' gives b as '-6.29'; b was loaded as "
         "10 \u00C5."},
        {"10.2, 12.5, 7.8, 0, 105.3, .", {10.2f, 12.5f, 7.8f, 90, 105.3f, 90},
         "Line 3: the cell '10.2, 12.5, 7.8, 0, 105.3, .' gives \u03B1 as '0' and \u03B3 as "
         "'.'; \u03B1 and \u03B3 were loaded as 90\u00B0."},
        {"10.2, 12.5, 7.8", {10.2f, 12.5f, 7.8f, 90, 90, 90},
         "Line 3: the cell '10.2, 12.5, 7.8' gives no \u03B1, no \u03B2 and no \u03B3; "
         "\u03B1, \u03B2 and \u03B3 were loaded as 90\u00B0."},
        // A negative angle is no default: it stays, as the cell takes it.
        {"10, 10, 10, 90, 90, -90", {10, 10, 10, 90, 90, -90}, nullptr},
    };
    const int entries[] = {1, 2, 3, 7, 8, 9};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ReadResult r;
        const Model m =
            readInto(openedModel(), replaceLine(smallStructureText(), cellLine, {c.line}), &r);
        for (int k = 0; k < 6; ++k) {
            EXPECT_FLOAT_EQ(m.a(entries[k]), c.cell[static_cast<std::size_t>(k)]) << k;
        }
        EXPECT_EQ(r.notices, c.notice ? std::vector<std::string>{c.notice}
                                      : std::vector<std::string>{});
    }
}

TEST(ReadStructure, ReadsTheCoefficientOrderAndAssumesTheUsualOneOtherwise)
{
    const std::string assumed = "Anisotropic values assumed to be in 11 22 33 12 13 23 order.";
    struct Case {
        const char* header;
        const char* aniso;
        bool notice;
    };
    const Case cases[] = {
        {"Thermal parameters (11 22 33 12 13 23 ) and type", "11 22 33 12 13 23 ", false},
        {"Thermal parameters (11, 22, 33, 12, 13, 23) and type", "11 22 33 12 13 23 ", false},
        {"Thermal parameters (11 22 33 23 13 12 ) and type", "11 22 33 23 13 12 ", false},
        {"THERMAL parameters (11, 22, 33, 23, 13, 12) and type", "11 22 33 23 13 12 ", false},
        {"Thermal parameters (11 22 33 23 13 12) and type", "11 22 33 12 13 23 ", true},
        {"Thermal parameters () and type", "11 22 33 12 13 23 ", true},
        {"Thermal parameters and type", "11 22 33 12 13 23 ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        ReadResult r;
        Model m = openedModel();
        m.aniso = "something else";
        m = readInto(m, replaceLine(smallStructureText(), thermalHeaderLine, {c.header}), &r);
        EXPECT_EQ(m.aniso, c.aniso);
        EXPECT_EQ(r.notices, c.notice ? std::vector<std::string>{assumed}
                                      : std::vector<std::string>{});
    }
}

TEST(ReadStructure, ReadsThermalLinesAsTheEllipsoidsTakeThem)
{
    struct Case {
        const char* line;
        float tp[7];
        float tolerance = 0;
    };
    const Case cases[] = {
        {" 0.01200,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 9",
         {0.012f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f, 9}},
        // A first value of 0 or less is kept as written, and drawn as the default sphere: an
        // atom that a CIF gives no thermal value, or a negative one.
        {" 0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 0", {0, 0, 0, 0, 0, 0, 0}},
        {" 0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 4", {0, 0, 0, 0, 0, 0, 4}},
        {"-0.00500,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6",
         {-0.005f, 0, 0, 0, 0, 0, 6}},
        {"-0.01000,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 9",
         {-0.01f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f, 9}},
        // A first value that Save would write as 0.00000 is read as 0.
        {" 0.000004,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 9",
         {0, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f, 9}},
        {" 10.50000,  11.25000,  12.00000,  0.50000, -0.25000,  0.12500, 4",
         {10.5f, 11.25f, 12, 0.5f, -0.25f, 0.125f, 4}},
        {"0.05\t0.06\t0.07\t0\t0\t0\t8", {0.05f, 0.06f, 0.07f, 0, 0, 0, 8}},  // tabs too
        // Missing fields read as 0; without anisotropic values the type is isotropic.
        {" 0.01200", {0.012f, 0, 0, 0, 0, 0, 6}},
        // The type code is written as a whole number and the ellipsoids take its integer part,
        // so a fraction is read as that, and saves as it reads.
        {" 0.01200,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 6.6",
         {0.012f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f, 6}},
        {" 0.01200,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, -0.4",
         {0.012f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f, 0}},
        // Values that Save would write so that they read otherwise: a second value of types 0
        // to 5 written as 0 makes the atom isotropic, and a U written as 0.20000 is a B; they
        // are read as they will read back, the U as the B it equals.
        {" 0.01200,  0.000004,  0.01800,  0.00100, -0.00200,  0.00300, 0",
         {0.012f, 0, 0.018f, 0.001f, -0.002f, 0.003f, 0}},
        {" 0.199996,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6",
         {15.79105f, 0, 0, 0, 0, 0, 6}, 1e-4f},
        {" 0.199996,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 3",
         {15.79105f, 0, 0, 0, 0, 0, 3}, 1e-4f},
        {" 0.199994,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6",
         {0.199994f, 0, 0, 0, 0, 0, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Model m =
            readInto(readSmall(), replaceLine(smallStructureText(), firstThermalLine, {c.line}));
        for (int k = 1; k <= 7; ++k) {
            EXPECT_NEAR(m.tp(k, 1), c.tp[k - 1], c.tolerance) << k;
        }
        if (!(c.tp[0] > 0)) {
            for (int k = 1; k <= 3; ++k) {
                EXPECT_FLOAT_EQ(m.ev(k, 1), 0.2f) << k;  // the default sphere
            }
        }
        // Saved, it reads back the same, and draws the same ellipsoid.
        const Model saved = readInto(openedModel(), structureText(m));
        EXPECT_EQ(structureText(saved), structureText(m));
        EXPECT_EQ(saved.tp(7, 1), m.tp(7, 1));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(saved.ev(k, 1), m.ev(k, 1), 1e-5f) << k;
        }
    }
}

// Edit scripts of one line more or less: each reads as the fixture was written, or is refused
// naming the line where the file stops making sense.
TEST(ReadStructure, ReadsALineMoreOrLessAsWrittenOrRefusesItNamingTheLine)
{
    const std::string small = smallStructureText();
    const std::string want = structureText(readSmall());
    struct Case {
        const char* edit;
        std::string text;
        const char* message;  // none: the file reads as written
    };
    const Case cases[] = {
        {"a blank line among the operators", withLineBefore(small, 6, ""), nullptr},
        {"a blank line after the cell marker", withLineBefore(small, cellLine, ""), nullptr},
        {"a blank line after the thermal header", withLineBefore(small, firstThermalLine, ""),
         nullptr},
        {"blanks and a tab after the origin header", withLineBefore(small, originLine, " \t "),
         nullptr},
        {"a bond count of 1 before two bond lines",
         replaceLine(small, bondCountLine, {"1 bond types"}),
         "Line 28: '1, 1, 2, 3, 2.5000, 1.2000, .0200, 2, 14' stands where the line 'Scale "
         "factors (ellipsoid, overall, hydrogen, print, line, stereo)' belongs, after the 1 bond "
         "instruction that line 26 counts. Nothing was loaded."},
        {"a bond count of 3 before two bond lines",
         replaceLine(small, bondCountLine, {"3 bond types"}),
         "Line 26 counts 3 bond instructions, but only 2 follow it. Nothing was loaded."},
        {"a thermal line too few", replaceLine(small, firstThermalLine + 1, {}),
         "Line 16: the thermal lines end after 2 of the 3 atoms. Nothing was loaded."},
        {"a thermal line too many", withLineBefore(small, originLine - 1, " 0.05, 0, 0, 0, 0, 0, 6"),
         "Line 17: '0.05, 0, 0, 0, 0, 0, 6' stands where the line 'Origin and rotation matrix' "
         "belongs, after the thermal lines of all 3 atoms. Nothing was loaded."},
        {"no thermal header", replaceLine(small, thermalHeaderLine, {}),
         "Line 16: 'Origin and rotation matrix' stands where the line 'Thermal parameters (...) "
         "and type' belongs. Nothing was loaded."},
        {"a row of the rotation matrix too few", replaceLine(small, originLine + 1, {}),
         "Line 21: '3 atoms selected' in row 3 of the rotation matrix is not a number. Nothing "
         "was loaded."},
        {"no atom codes after their count", replaceLine(small, codeLine, {}),
         "Line 22 counts 3 selected atoms, but no line of atom codes follows it. Nothing was "
         "loaded."},
        {"a blank scale line at the end", replaceLine(small, scaleLine, {""}),
         "The file ends after line 30, before its scale factors. Nothing was loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        Model m = readSmall();
        m.header = "kept";
        const auto r = readStructure(m, c.text);
        if (!c.message) {
            EXPECT_EQ(r.status, ReadStatus::ok) << r.message;
            EXPECT_EQ(structureText(m), want);
        } else {
            EXPECT_NE(r.status, ReadStatus::ok);
            EXPECT_EQ(r.message, c.message);
            EXPECT_EQ(m.header, "kept");  // the structure on show stays
        }
    }
}

// Every line deleted, doubled or preceded by a blank line, in the fixture and in the example:
// the file reads as it was written, or is refused naming a line, and the model stays. Operator
// lines are not deleted or doubled: the file does not count them, and a structure may hold any.
TEST(ReadStructure, NeverLoadsALineMoreOrLessAsOtherData)
{
    for (const std::string& original :
         {smallStructureText(), fileText(ZEZEZUZ_EXAMPLES "/whewellite.dvk")}) {
        const std::string want = structureText(readInto(openedModel(), original));
        const auto lines = linesOf(original);
        const auto lineCount = static_cast<int>(lines.size());
        int firstAtom = 0;
        while (!lines[static_cast<std::size_t>(firstAtom)].starts_with("Atom coordinates")) {
            ++firstAtom;
        }
        const auto isOperator = [&](int n) { return n > spaceGroupLine && n <= firstAtom; };
        for (int n = 1; n <= lineCount; ++n) {
            struct Edit {
                const char* what;
                std::string text;
                bool asWritten;  // a blank line never changes what the file says
            };
            std::vector<Edit> edits;
            if (n > 1) {
                edits.push_back({"blank before", withLineBefore(original, n, ""), true});
            }
            if (!isOperator(n)) {
                edits.push_back({"deleted", replaceLine(original, n, {}), false});
                const auto& line = lines[static_cast<std::size_t>(n - 1)];
                edits.push_back({"doubled", replaceLine(original, n, {line, line}), false});
            }
            for (const auto& e : edits) {
                SCOPED_TRACE(std::string(e.what) + " line " + std::to_string(n));
                Model m = readSmall();
                m.header = "kept";
                const std::string before = structureText(m);
                const auto r = readStructure(m, e.text);
                if (r.status == ReadStatus::ok || e.asWritten) {
                    EXPECT_EQ(r.status, ReadStatus::ok) << r.message;
                    EXPECT_EQ(structureText(m), want);
                } else {
                    EXPECT_EQ(structureText(m), before);
                    EXPECT_TRUE(r.status == ReadStatus::notStructureFile ||
                                r.message.starts_with("Line ") ||
                                r.message.starts_with("The file ends after line "))
                        << r.message;
                }
            }
        }
    }
}

// Where the file holds a number, any other text is refused, naming the line and the text.
TEST(ReadStructure, RefusesWhatIsNoNumberWhereTheFileHoldsOne)
{
    struct Case {
        int line;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {cellLine, "10.2, nan, 7.8, 90, 105.3, 90", "Line 3: 'nan' in the cell is not a number."},
        {cellLine, "10.2, 12.5, 1e39, 90, 105.3, 90",
         "Line 3: '1e39' in the cell is too large a number."},  // beyond a Single
        {6, ".0000 -1x  0y  0z ,.5000  0x  1y  0z ,inf  0x  0y -1z ",
         "Line 6: '.0000 -1x  0y  0z ,.5000  0x  1y  0z ,inf  0x  0y -1z' is not a symmetry "
         "operator."},
        {6, ".0000 -1x  0y  0z ", "Line 6: '.0000 -1x  0y  0z' is not a symmetry operator."},
        {firstAtomLine, "   Fe1,  inf,  0.00000, -0.12500",
         "Line 10: the atom line 'Fe1,  inf,  0.00000, -0.12500' does not give a name, x, y and "
         "z."},
        // The parser would take "nan" for a type symbol and shift the coordinates.
        {firstAtomLine, "   Fe1, nan,  0.25000,  0.00000, -0.12500",
         "Line 10: the atom line 'Fe1, nan,  0.25000,  0.00000, -0.12500' does not give a name, "
         "x, y and z."},
        {firstAtomLine, "   Fe1,  0.25000,  0.00000",
         "Line 10: the atom line 'Fe1,  0.25000,  0.00000' does not give a name, x, y and z."},
        {firstThermalLine, " nan,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 9",
         "Line 14: 'nan' in the thermal parameters of atom 1 is not a number."},
        {originLine, " 0.50000, -inf, -0.25000",
         "Line 18: '-inf' in the drawing origin is not a number."},
        {originLine + 2, " 0.00000000,  0.08000000,  NaN",
         "Line 20: 'NaN' in row 2 of the rotation matrix is not a number."},
        {countLine, "nan atoms selected",
         "Line 22: 'nan atoms selected' gives no number of selected atoms from 0 to 1000."},
        {codeLine, "00155501, nan, 00356504", "Line 23: 'nan' is not an atom code."},
        {kindLine, "12, inf, 12", "Line 25: 'inf' in the atom kinds is not a number."},
        {firstBondLine, "1, 3, 1, 3, 1.7000, .9000, .0400, 5, x1",
         "Line 27: 'x1' in bond instruction 1 is not a number."},
        {scaleLine, "1.538, .850, 1.000, 4.0, 1., INF",
         "Line 30: 'INF' in the scale factors is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = readSmall();
        m.header = "kept";
        const auto r = readStructure(m, replaceLine(smallStructureText(), c.line, {c.text}));
        EXPECT_EQ(r.message, std::string(c.message) + " Nothing was loaded.");
        EXPECT_EQ(m.header, "kept");
    }
}

TEST(ReadStructure, ReadsTheSpaceGroupAfterThirtyThreeCharacters)
{
    struct Case {
        const char* line;
        const char* group;
    };
    const Case cases[] = {
        {"Symmetry matrices for space group P 21/c", "P 21/c"},
        {"Symmetry matrices for space groupP -1", "P -1"},
        {"symmetry MATRICES for space group   C 2/c  ", "C 2/c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Model m =
            readInto(openedModel(), replaceLine(smallStructureText(), spaceGroupLine, {c.line}));
        EXPECT_EQ(m.sgroup, c.group);
    }
    // Any other line there is some other line of the file, one place off.
    Model m = readSmall();
    const auto r = readStructure(m, replaceLine(smallStructureText(), spaceGroupLine,
                                                {"Space group P 1"}));
    EXPECT_EQ(r.message, "Line 4: 'Space group P 1' stands where the line 'Symmetry matrices "
                         "for space group ...' belongs. Nothing was loaded.");
}

TEST(ReadStructure, ReadsAStructureWithoutOperators)
{
    auto text = replaceLine(smallStructureText(), 5, {});
    text = replaceLine(text, 5, {});
    text = replaceLine(text, 5, {});
    text = replaceLine(text, 5, {});
    text = replaceLine(text, countLine - 4, {" atoms selected"});
    text = replaceLine(text, codeLine - 4, {});
    const Model m = readInto(readSmall(), text);
    EXPECT_EQ(m.nsym, 0);
    EXPECT_EQ(m.natom, 3);
    EXPECT_EQ(m.latom, 0);
}

TEST(ReadStructure, SetsTheOriginFromItsLineOrFromAtomOneSayingSo)
{
    const std::string atomOne = "' does not give the drawing origin as three values separated "
                                "by commas; the origin was put at atom 1, 'Fe1', (0.25, 0, "
                                "-0.125).";
    struct Case {
        const char* line;
        float origin[3];
        std::string notice;  // none where the line is as the writer writes it
    };
    const Case cases[] = {
        {" 0.50000,  0.00000, -0.25000", {0.5f, 0, -0.25f}, ""},
        {"0.1\t0.2\t0.3", {0.1f, 0.2f, 0.3f}, ""},
        {" 0.50000,  0.00000", {0.25f, 0, -0.125f}, "Line 18: '0.50000,  0.00000" + atomOne},
        {"0", {0.25f, 0, -0.125f}, "Line 18: '0" + atomOne},
        // Blanks do not separate fields.
        {" 0.5 0.25 0.125", {0.25f, 0, -0.125f}, "Line 18: '0.5 0.25 0.125" + atomOne},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ReadResult r;
        const Model m =
            readInto(openedModel(), replaceLine(smallStructureText(), originLine, {c.line}), &r);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(m.orgn(k), c.origin[k - 1]) << k;
        }
        EXPECT_EQ(r.notices, c.notice.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.notice});
    }
}

// The writer leaves none of these fields blank: a blank one is damage, loaded as the notice
// says, every such field of the file in one notice, or refused naming the line where nothing
// sound can stand in its place. What loads saves as a file that reads back without a word.
TEST(ReadStructure, SaysWhatStandsForEachBlankFieldTheWriterAlwaysWrites)
{
    const std::string small = smallStructureText();
    const auto with = [&small](int n, const char* line) { return replaceLine(small, n, {line}); };
    const auto frameOf = [](Model m) { return defaultFrame(m); };
    struct Case {
        const char* what;
        std::string text;
        std::string said;  // the one notice, or the refusal; none for a file as written
        bool refused = false;
        std::function<void(const Model&)> check = [](const Model&) {};
    };
    const Case cases[] = {
        {"as written", small, ""},
        // Atom 1, Fe1, stands at (0.25, 0, -0.125), the place an unreadable origin line gives.
        {"a blank y of the origin", with(originLine, " 0.50000, , -0.25000"),
         "Line 18: the drawing origin '0.50000, , -0.25000' gives no y; the origin was put at "
         "atom 1, 'Fe1', (0.25, 0, -0.125).",
         false,
         [](const Model& m) {
             EXPECT_EQ(m.orgn(1), 0.25f);
             EXPECT_EQ(m.orgn(2), 0);
             EXPECT_EQ(m.orgn(3), -0.125f);
         }},
        {"an origin of three blanks", with(originLine, " , ,"),
         "Line 18: the drawing origin ', ,' gives no x, no y and no z; the origin was put at "
         "atom 1, 'Fe1', (0.25, 0, -0.125).",
         false, [](const Model& m) { EXPECT_EQ(m.orgn(1), 0.25f); }},
        {"a blank U11",
         with(firstThermalLine, " ,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 9"),
         "Line 14: the thermal parameters of atom 1, 'Fe1', give no U11; U11 was loaded as 0, so "
         "the atom is drawn as a sphere of 0.2 \u00C5.",
         false,
         [](const Model& m) {
             EXPECT_EQ(m.tp(1, 1), 0);
             EXPECT_EQ(m.tp(2, 1), 0.015f);
             EXPECT_FLOAT_EQ(m.ev(3, 1), 0.2f);
         }},
        {"a blank cross term and a missing type code",
         with(firstThermalLine, " 0.01200,  0.01500,  0.01800, , -0.00200,  0.00300"),
         "Line 14: the thermal parameters of atom 1, 'Fe1', give anisotropic values but no "
         "type code to say how they are read. Nothing was loaded.",
         true},
        {"a blank cross term",
         with(firstThermalLine, " 0.01200,  0.01500,  0.01800, , -0.00200,  0.00300, 9"),
         "Line 14: the thermal parameters of atom 1, 'Fe1', give no U12; U12 was loaded as 0.",
         false, [](const Model& m) { EXPECT_EQ(m.tp(7, 1), 9); }},
        // The type codes 0 to 3 read their values as b, and the cross terms follow the order.
        {"blank b values in the other order",
         replaceLine(replaceLine(small, thermalHeaderLine,
                                 {"Thermal parameters (11 22 33 23 13 12 ) and type"}),
                     firstThermalLine + 2,
                     {" 10.50000,  ,  12.00000, , -0.25000,  0.12500, 2"}),
         "Line 16: the thermal parameters of atom 3, 'C1', give no b22 and no b23; b22 and b23 "
         "were loaded as 0.",
         false,
         [](const Model& m) {
             EXPECT_EQ(m.tp(2, 3), 0);
             EXPECT_EQ(m.tp(7, 3), 2);
         }},
        // Only the first value given: isotropic, type 6, not the type 0 a blank once read as.
        {"a blank type code of an isotropic atom",
         with(firstThermalLine + 1, " 0.05000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, "),
         "Line 15: the thermal parameters of atom 2, 'O1', give no type code; the type code was "
         "loaded as 6, isotropic, as their other values are 0.",
         false, [](const Model& m) { EXPECT_EQ(m.tp(7, 2), 6); }},
        {"a blank type code of anisotropic values",
         with(firstThermalLine, " 0.01200,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300,  "),
         "Line 14: the thermal parameters of atom 1, 'Fe1', give anisotropic values but no type "
         "code to say how they are read. Nothing was loaded.",
         true},
        {"a blank value of the rotation matrix", with(originLine + 2, " 0.00000000, ,  0.00000000"),
         "Line 20: the rotation matrix gives no second value in row 2; the view was put in the "
         "cell's starting orientation, a across the screen and b in its plane.",
         false, [&frameOf](const Model& m) { EXPECT_EQ(m.refv, frameOf(m)); }},
        {"rows of the rotation matrix cut short",
         replaceLine(with(originLine + 1, " 0.10000000"), originLine + 3, {","}),
         "Lines 19 and 21: the rotation matrix gives no second and third values in row 1 and no "
         "value in row 3; the view was put in the cell's starting orientation, a across the "
         "screen and b in its plane.",
         false, [&frameOf](const Model& m) { EXPECT_EQ(m.refv, frameOf(m)); }},
        {"a blank atom code", with(codeLine, "00155501, , 00356504"),
         "Line 23 gives no atom code at place 2 of 3; it was left out.",
         false,
         [](const Model& m) {
             ASSERT_EQ(m.latom, 2);
             EXPECT_EQ(m.atomsid(2), 356504);
         }},
        {"a blank kind", with(kindLine, "12, , 12"),
         "Line 25 gives no kind for atom 2, which was loaded as 14.",
         false, [](const Model& m) { EXPECT_EQ(m.kind(2), 14); }},
        // Atoms without a value keep the 12 of their atom line.
        {"kinds cut short", with(kindLine, "12, "),
         "Line 25 gives no kind for atom 2, which was loaded as 14, and ends before the kind of "
         "atom 3, which was loaded as 12.",
         false,
         [](const Model& m) {
             EXPECT_EQ(m.kind(2), 14);
             EXPECT_EQ(m.kind(3), 12);
         }},
        {"a blank maximum distance", with(firstBondLine, "1, 3, 1, 3, , .9000, .0400, 5, 1"),
         "Line 27: bond instruction 1 gives no maximum distance; it was loaded as 0.",
         false, [](const Model& m) { EXPECT_EQ(m.c(1, 5), 0); }},
        {"a bond line cut short", with(firstBondLine + 1, "1, 1, 2, 3, 2.5000"),
         "Line 28: bond instruction 2 gives no minimum distance, bond radius, number of lines "
         "and colour; they were loaded as 0.",
         false, [](const Model& m) { EXPECT_EQ(m.c(2, 9), 0); }},
        // "###" and "#" write 0 as nothing: atom numbers, lines and colours may stand blank.
        {"bond fields the writer leaves blank",
         with(firstBondLine, ", 3, 1, 3, 1.7000, .9000, .0400, , "),
         "", false, [](const Model& m) { EXPECT_EQ(m.c(1, 8), 0); }},
        // A name holds no blank or tab: typed lines and the thermal window end it at the first.
        {"a blank and a tab in a name",
         with(firstAtomLine, " Fe 1\t a,  0.25000,  0.00000, -0.12500"),
         "Line 10: the atom name 'Fe 1\t a' holds a blank or tab, which no atom name holds; it "
         "was loaded as 'Fe_1__a'.",
         false, [](const Model& m) { EXPECT_EQ(m.chem(1), "Fe_1__a"); }},
        // Nor a control character, which a typed line refuses, and a line break reads as a
        // blank.
        {"control characters in a name",
         with(firstAtomLine, " Fe\x01" "1\u0085\x7F,  0.25000,  0.00000, -0.12500"),
         "Line 10: the atom name 'Fe\x01" "1 \x7F' holds a blank or tab and a control "
         "character, which no atom name holds; it was loaded as 'Fe_1__'.",
         false, [](const Model& m) { EXPECT_EQ(m.chem(1), "Fe_1__"); }},
        {"a control character in a name",
         with(firstAtomLine, " Fe\u009B" "1,  0.25000,  0.00000, -0.12500"),
         "Line 10: the atom name 'Fe\u009B" "1' holds a control character, which no atom name "
         "holds; it was loaded as 'Fe_1'.",
         false, [](const Model& m) { EXPECT_EQ(m.chem(1), "Fe_1"); }},
        // Every such field of a file in one notice, a line each, in the order of the file.
        {"several", replaceLine(replaceLine(with(cellLine, "10.2, 12.5, , 90, 105.3, 90"),
                                            originLine, {" 0.50000, , -0.25000"}),
                                firstThermalLine + 1,
                                {" ,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6"}),
         "Line 3: the cell '10.2, 12.5, , 90, 105.3, 90' gives no c; c was loaded as 10 \u00C5.\n"
         "Line 15: the thermal parameters of atom 2, 'O1', give no U11; U11 was loaded as 0, so "
         "the atom is drawn as a sphere of 0.2 \u00C5.\nLine 18: the drawing origin '0.50000, , "
         "-0.25000' gives no y; the origin was put at atom 1, 'Fe1', (0.25, 0, -0.125)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Model m = readSmall();
        m.header = "kept";
        const ReadResult r = readStructure(m, c.text);
        if (c.refused) {
            EXPECT_EQ(r.status, ReadStatus::badLine);
            EXPECT_EQ(r.message, c.said);
            EXPECT_EQ(m.header, "kept");
            continue;
        }
        ASSERT_EQ(r.status, ReadStatus::ok) << r.message;
        EXPECT_EQ(r.notices, c.said.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.said});
        c.check(m);
        ReadResult again;
        const Model saved = readInto(openedModel(), structureText(m), &again);
        EXPECT_TRUE(again.notices.empty());
        EXPECT_EQ(structureText(saved), structureText(m));
    }
    // An atom past the end of the kind line takes 12, not what an earlier structure left there.
    Model before = readSmall();
    before.natom = 2;
    before.kind(3) = 114;
    EXPECT_EQ(readInto(before, with(kindLine, "12, 114")).kind(3), 12);
}

TEST(ReadStructure, ReadsSelectedCodesAndLeavesOutThoseOfNoAtomOrOperator)
{
    const char* one = "1 selected atom was left out: its code names no atom or symmetry "
                      "operator of this structure.";
    const char* three = "3 selected atoms were left out: their codes name no atom or symmetry "
                        "operator of this structure.";
    struct Case {
        const char* count;
        const char* codes;
        std::vector<Integer> kept;
        const char* notice;
    };
    const Case cases[] = {
        {"3 atoms selected", "00155501, 00255502, 00356504", {155501, 255502, 356504}, nullptr},
        {"3 atoms selected", "00155501, 00455501, 00356504", {155501, 356504}, one},  // atom 4
        {"2 atoms selected", "00155505, 00000003", {3}, one},  // operator 5; plain atom 3
        {"3 atoms selected", "00000012, -0155501, 00000000", {}, three},
        {" 2 atoms selected", " 00255501,00155501", {255501, 155501}, nullptr},
        {"2 atoms selected", "00155501, 00255501, ", {155501, 255501}, nullptr},  // no third
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes);
        auto text = replaceLine(smallStructureText(), countLine, {c.count});
        text = replaceLine(text, codeLine, {c.codes});
        ReadResult r;
        const Model m = readInto(openedModel(), text, &r);
        ASSERT_EQ(m.latom, static_cast<Integer>(c.kept.size()));
        for (Integer j = 1; j <= m.latom; ++j) {
            EXPECT_EQ(m.atomsid(j), c.kept[static_cast<std::size_t>(j - 1)]);
        }
        EXPECT_EQ(r.notices, c.notice ? std::vector<std::string>{c.notice}
                                      : std::vector<std::string>{});
    }
    // A plain atom number stands for the atom under operator 1 without translation.
    auto text = replaceLine(smallStructureText(), countLine, {"1 atoms selected"});
    const Model m = readInto(openedModel(), replaceLine(text, codeLine, {"00000003"}));
    EXPECT_EQ(m.atoms(1, 1), 0.1f);
    EXPECT_EQ(m.atoms(2, 1), 0.2f);
    EXPECT_EQ(m.atoms(3, 1), 0.3f);
}

TEST(ReadStructure, ReadsAThousandSelectedAtoms)
{
    Model s = smallStructure();
    s.latom = 1000;
    for (Integer j = 1; j <= 1000; ++j) {
        s.atomsid(j) = 100000 * (1 + j % 3) + 55501;
    }
    const std::string text = structureText(s);
    EXPECT_EQ(linesOf(text)[countLine - 1], "1000 atoms selected");
    ReadResult r;
    const Model m = readInto(openedModel(), text, &r);
    EXPECT_EQ(m.latom, 1000);
    EXPECT_EQ(m.atomsid(1000), s.atomsid(1000));
    EXPECT_TRUE(r.notices.empty());

    // Codes beyond the list's capacity disagree with the count, which cannot exceed it.
    auto lines = linesOf(text);
    lines[codeLine - 1] += ", 00155501, 00255501";
    Model over = readSmall();
    const auto refused = readStructure(over, replaceLine(text, codeLine, {lines[codeLine - 1]}));
    EXPECT_EQ(refused.status, ReadStatus::badCount);
    EXPECT_EQ(refused.message, "Line 23: the line holds 1002 atom codes where line 22 counts "
                               "1000. Nothing was loaded.");
    EXPECT_EQ(over.latom, 3);
}

TEST(ReadStructure, ReadsKindCodesAndTurnsZeroIntoHollow)
{
    struct Case {
        const char* line;
        float kinds[3];
    };
    const Case cases[] = {
        {"12, 0, 114", {12, 14, 114}},
        {"12", {12, 12, 12}},  // atoms without a value keep the 12 of their atom line
        {"12.7, 0.5, 212", {12.7f, 0.5f, 212}},   // the decoders read these
        {"-12, 1500, 13", {14, 14, 13}},           // these they cannot: not set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Model m = readInto(readSmall(), replaceLine(smallStructureText(), kindLine, {c.line}));
        for (Integer i = 1; i <= 3; ++i) {
            EXPECT_EQ(m.kind(i), c.kinds[i - 1]) << i;
        }
    }
}

TEST(ReadStructure, ReadsBondInstructionsAndBringsTheirValuesIntoRange)
{
    struct Case {
        const char* line;
        float c[9];
    };
    const Case cases[] = {
        {"1, 3, 1, 3, 1.7000, .9000, .0400, 5, 1", {1, 3, 1, 3, 1.7f, 0.9f, 0.04f, 5, 1}},
        {"1, 3", {1, 3, 0, 0, 0, 0, 0, 0, 0}},  // a short line: the rest is 0, not stale
        {"1, 3, 1, 3, 2, 1, .01, -2, 4", {1, 3, 1, 3, 2, 1, 0.01f, 1, 4}},  // lines < 0: 1
        {"1, 3, 1, 3, 2, 1, .01, 9, 4", {1, 3, 1, 3, 2, 1, 0.01f, 6, 4}},   // lines > 6: 6
        // A fraction of lines: the whole number that draws the same, which saves as it is.
        {"1, 3, 1, 3, 2, 1, .01, 2.5, 15", {1, 3, 1, 3, 2, 1, 0.01f, 2, 15}},
        {"1, 3, 1, 3, 2, 1, .01, 0.5, 15", {1, 3, 1, 3, 2, 1, 0.01f, 1, 15}},
        {"1, 3, 1, 3, 2, 1, .01, 0, -5", {1, 3, 1, 3, 2, 1, 0.01f, 0, 1}},  // no colour: 1
        {"1, 3, 1, 3, 2, 1, .01, 0, 150", {1, 3, 1, 3, 2, 1, 0.01f, 0, 1}},
        {"1, 3, 1, 3, 2, 1, .01, 5, 1, ", {1, 3, 1, 3, 2, 1, 0.01f, 5, 1}},  // a blank tenth
        // Atom numbers and colours the writer writes as whole numbers: a fraction is the whole
        // number that draws the same, a range from its first whole atom to its last. "###" of
        // -0.4 is a lone "-", which would no longer read.
        {"3, 6, 7, -0.4, 1.4000, 1.1000, .0400, 5, 1", {3, 6, 7, -1, 1.4f, 1.1f, 0.04f, 5, 1}},
        {"-0.4, 2.5, 0.4, 2.9, 2, 1, .01, 5, 14.7", {0, 2, 1, 2, 2, 1, 0.01f, 5, 14}},
        {"1, 3, 1, 3, 2, 1, .01, 5, 0.4", {1, 3, 1, 3, 2, 1, 0.01f, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Model m =
            readInto(readSmall(), replaceLine(smallStructureText(), firstBondLine, {c.line}));
        ASSERT_EQ(m.nc, 2);
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(m.c(1, k), c.c[k - 1]) << k;
        }
        // What Save writes reads back the same.
        const Model saved = readInto(openedModel(), structureText(m));
        for (int k = 1; k <= 9; ++k) {
            EXPECT_EQ(saved.c(1, k), m.c(1, k)) << k;
        }
    }
    const Model none =
        readInto(readSmall(), replaceLine(replaceLine(replaceLine(smallStructureText(),
                                                                  firstBondLine + 1, {}),
                                                      firstBondLine, {}),
                                          bondCountLine, {" bond types"}));
    EXPECT_EQ(none.nc, 0);
}

TEST(ReadStructure, ReplacesScaleSettingsThatCannotBeDrawnWith)
{
    struct Case {
        const char* line;
        float want[6];  // scal2, scal0, scal4, pf, scal3, stereorotation
    };
    const Case cases[] = {
        {"1.538, .850, 1.000, 4.0, 1., 1", {1.538f, 0.85f, 1, 4, 1, 1}},
        {"0, 0, 0, 0, 0, 0", {1.5382f, 0.85f, 1, 4, 1, 1}},
        {".000, .000, .000, .0, ., 0", {1.5382f, 0.85f, 1, 4, 1, 1}},  // zeros as written
        {"-1, -2, -3, -4, -5, -6", {1.5382f, 0.85f, 1, 4, 1, -6}},
        {"2, .5", {2, 0.5f, 1, 4, 1, 1}},
        {"1, 1, 1, 5.0, 2, 3", {1, 1, 1, 5, 2, 3}},
        {"1, 1, 1, 8.0, 2, 3", {1, 1, 1, 5, 2, 3}},  // the largest picture multiplier is 5
        // Line thicknesses are kept to the scale window's 1/2 to 3.
        {"1, 1, 1, 4.0, 1000000, 1", {1, 1, 1, 4, 3, 1}},
        {"1, 1, 1, 4.0, .1, 1", {1, 1, 1, 4, 0.5f, 1}},
        {"1, 1, 1, 4.0, 2.5, 1", {1, 1, 1, 4, 2.5f, 1}},
        // Settings that Save would write as zeros: their start values, as zeros give.
        {".0004, .0001, .00049, .04, 1, 1", {1.5382f, 0.85f, 1, 4, 1, 1}},
        {".0005, .0006, .001, .05, 1, 1", {0.0005f, 0.0006f, 0.001f, 0.05f, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Model m = readInto(openedModel(), replaceLine(smallStructureText(), scaleLine, {c.line}));
        EXPECT_EQ(m.scal2, c.want[0]);
        EXPECT_EQ(m.scal0, c.want[1]);
        EXPECT_EQ(m.scal4, c.want[2]);
        EXPECT_EQ(m.pf, c.want[3]);
        EXPECT_EQ(m.scal3, c.want[4]);
        EXPECT_EQ(m.stereorotation, c.want[5]);
        const std::string saved = structureText(m);
        EXPECT_EQ(structureText(readInto(openedModel(), saved)), saved);  // reads back the same
    }
}

TEST(ReadStructure, NamesTheScaleSettingsThatALastLineCutShortLacks)
{
    struct Case {
        const char* line;
        const char* notice;
    };
    const Case cases[] = {
        {"1.538, .850, 1.000, 4.0, 1., 1", nullptr},
        {"1.538, .850, 1.000, 4.0, 1., ",
         "Line 30 lacks the stereo rotation; it takes its start value."},
        {"1.538, .850, 1.0",
         "Line 30 lacks the picture size multiplier, line thickness and stereo rotation; they "
         "take their start values."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ReadResult r;
        auto text = replaceLine(smallStructureText(), scaleLine, {c.line});
        text.pop_back();  // a file cut inside its last line has no last line feed
        const Model m = readInto(openedModel(), text, &r);
        EXPECT_EQ(r.notices,
                  c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        EXPECT_EQ(m.stereorotation, 1);
    }
}

TEST(ReadStructure, ReadsCarriageReturnLineEndsAndAByteOrderMark)
{
    std::string crlf;
    for (const auto& line : linesOf(smallStructureText())) {
        crlf += line + "\r\n";
    }
    expectSameFileState(readInto(openedModel(), crlf), readSmall());
    expectSameFileState(readInto(openedModel(), "\xEF\xBB\xBF" + smallStructureText()),
                        readSmall());
    // The last line needs no line end.
    auto text = smallStructureText();
    text.pop_back();
    expectSameFileState(readInto(openedModel(), text), readSmall());
}

TEST(ReadStructure, RefusesEveryFileThatEndsEarlyAndKeepsTheModel)
{
    const auto lines = linesOf(smallStructureText());
    const Model before = readSmall();
    for (int count = 0; count < static_cast<int>(lines.size()); ++count) {
        SCOPED_TRACE(count);
        Model m = before;
        m.header = "kept";
        const auto r = readStructure(m, firstLines(smallStructureText(), count));
        EXPECT_EQ(r.status,
                  count < 2 ? ReadStatus::notStructureFile : ReadStatus::endsEarly);
        EXPECT_EQ(m.header, "kept");
        EXPECT_EQ(structureText(m), replaceLine(smallStructureText(), 1, {"kept"}));
    }
    Model m = readSmall();
    EXPECT_EQ(readStructure(m, firstLines(smallStructureText(), 21)).message,
              "The file ends after line 21, before its selected atoms. Nothing was loaded.");
}

TEST(ReadStructure, RefusesCountsAndLinesBeyondTheTablesAndImpossibleCells)
{
    std::vector<std::string> operators(101, ".0000  1x  0y  0z ,.0000  0x  1y  0z ,.0000  0x  0y  1z ");
    std::vector<std::string> atoms(401, "    C1,  0.10000,  0.20000,  0.30000");
    std::string kinds = "12";
    for (int i = 0; i < 400; ++i) {
        kinds += ", 12";
    }
    struct Case {
        std::string text;
        ReadStatus status;
        std::string message;
    };
    const std::string small = smallStructureText();
    const Case cases[] = {
        {replaceLine(small, 5, operators), ReadStatus::overCapacity,
         "Line 105: the file holds more than 100 symmetry operators. Nothing was loaded."},
        {replaceLine(small, firstAtomLine, atoms), ReadStatus::overCapacity,
         "Line 410: the file holds more than 400 atoms. Nothing was loaded."},
        {replaceLine(small, kindLine, {kinds}), ReadStatus::overCapacity,
         "Line 25: the line holds more than 400 atom kinds. Nothing was loaded."},
        {replaceLine(small, countLine, {"1001 atoms selected"}), ReadStatus::badCount,
         "Line 22: '1001 atoms selected' gives no number of selected atoms from 0 to 1000. "
         "Nothing was loaded."},
        {replaceLine(small, countLine, {"-1 atoms selected"}), ReadStatus::badCount,
         "Line 22: '-1 atoms selected' gives no number of selected atoms from 0 to 1000. "
         "Nothing was loaded."},
        {replaceLine(small, countLine, {"4 atoms selected"}), ReadStatus::badCount,
         "Line 23: the line holds 3 atom codes where line 22 counts 4. Nothing was loaded."},
        {replaceLine(small, countLine, {"2 atoms selected"}), ReadStatus::badCount,
         "Line 23: the line holds 3 atom codes where line 22 counts 2. Nothing was loaded."},
        {replaceLine(small, bondCountLine, {"26 bond types"}), ReadStatus::badCount,
         "Line 26: '26 bond types' gives no number of bond instructions from 0 to 25. Nothing "
         "was loaded."},
        {replaceLine(small, bondCountLine, {"-1 bond types"}), ReadStatus::badCount,
         "Line 26: '-1 bond types' gives no number of bond instructions from 0 to 25. Nothing "
         "was loaded."},
        {replaceLine(small, cellLine, {"10, 10, 10, 60, 60, 170"}), ReadStatus::invalidCell,
         "Line 3: the angles of the cell '10, 10, 10, 60, 60, 170' cannot form a cell. Nothing "
         "was loaded."},
        // The angles are sound; the edge is what no cell can have.
        {replaceLine(small, cellLine, {"10, 1e30, 10, 90, 90, 90"}), ReadStatus::invalidCell,
         "Line 3: the cell '10, 1e30, 10, 90, 90, 90' has an edge outside 0.001 to 100000 "
         "\u00C5ngstr\u00F6ms. Nothing was loaded."},
        {replaceLine(small, firstBondLine, {"1, 3, 1, 3, 1.7, .9, .04, 5, 1, 7"}),
         ReadStatus::overCapacity,
         "Line 27: the bond instruction holds more than nine values. Nothing was loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Model m = readSmall();
        m.header = "kept";
        const auto r = readStructure(m, c.text);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(m.header, "kept");
        EXPECT_EQ(m.natom, 3);
        EXPECT_EQ(m.nsym, 4);
    }
}

TEST(ReadStructure, KeepsALongNameWholeAndListsItsLastSixCharacters)
{
    Model s = smallStructure();
    s.chem(1) = "C12ABCDE";
    const std::string text = structureText(s);
    EXPECT_EQ(linesOf(text)[firstAtomLine - 1], " C12ABCDE,  0.25000,  0.00000, -0.12500");
    const Model m = readInto(openedModel(), text);
    EXPECT_EQ(m.chem(1), "C12ABCDE");
    RowList rows;
    kindlist(m, rows);
    EXPECT_EQ(rows.rows[2].substr(0, 11), "  1) 2ABCDE");
}

TEST(ReadStructure, GivesCommentsBackUnchanged)
{
    const char* comments[] = {"calc",       "riding",        "occupancy 0.5", "a, b",
                              "0.025",      " leading blank", "0.5, riding",   "\u00C5 site",
                              "Thermal",    "Origin and rotation matrix"};
    for (const char* comment : comments) {
        SCOPED_TRACE(comment);
        Model s = smallStructure();
        s.other(3) = comment;
        const Model m = readInto(openedModel(), structureText(s));
        EXPECT_EQ(m.natom, 3);
        EXPECT_EQ(m.other(3), comment);
    }
}

TEST(ReadStructure, ReadsAnEmptyStructureBackAsEmpty)
{
    Model s = smallStructure();
    s.natom = 0;
    s.latom = 0;
    s.nc = 0;
    ReadResult r;
    const Model m = readInto(readSmall(), structureText(s), &r);
    EXPECT_EQ(m.natom, 0);
    EXPECT_EQ(m.nsym, 4);
    EXPECT_EQ(m.latom, 0);
    EXPECT_EQ(m.nc, 0);
    EXPECT_EQ(m.orgn, s.orgn);
    EXPECT_EQ(m.refv, s.refv);
    EXPECT_TRUE(r.notices.empty());
    EXPECT_EQ(structureText(m), structureText(s));
}

TEST(StructureText, WritesLineBreaksInFreeTextAsBlanks)
{
    Model s = smallStructure();
    s.header = "Two\nlines\r";
    s.other(1) = "first\nsecond";
    s.sgroup = "P\n1";
    s.chem(2) = "O\u20281";
    const std::string text = structureText(s);
    EXPECT_EQ(linesOf(text).size(), linesOf(smallStructureText()).size());
    const Model m = readInto(openedModel(), text);
    EXPECT_EQ(m.header, "Two lines");
    EXPECT_EQ(m.other(1), "first second");
    EXPECT_EQ(m.sgroup, "P 1");
    EXPECT_EQ(m.chem(2), "O_1");  // a name holds no blank
}

// A title, space group, name or comment holding a line break other than a line feed (from
// another system's file, or a hand edit) would split an atom's line in the windows that show an
// atom a line. Each is read as a blank, in a name as an underscore, and saves as it reads.
TEST(ReadStructure, ReadsLineBreaksInFreeTextAsBlanks)
{
    for (const std::string lineBreak : {"\r", "\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(testing::PrintToString(lineBreak));
        std::string text = replaceLine(smallStructureText(), 1, {"Two" + lineBreak + "lines"});
        text = replaceLine(text, 4, {"Symmetry matrices for space group P" + lineBreak + "21/c"});
        text = replaceLine(text, firstAtomLine + 1,
                           {"  O" + lineBreak + "1,  0.25000,  0.50000, -0.12500, calc" +
                            lineBreak + "ulated"});
        const Model m = readInto(readSmall(), text);
        EXPECT_EQ(m.header, "Two lines");
        EXPECT_EQ(m.sgroup, "P 21/c");
        EXPECT_EQ(m.natom, 3);
        EXPECT_EQ(m.chem(2), "O_1");
        EXPECT_EQ(m.other(2), "calc ulated");
        const Model saved = readInto(openedModel(), structureText(m));
        EXPECT_EQ(saved.header, m.header);
        EXPECT_EQ(saved.chem(2), m.chem(2));
        EXPECT_EQ(saved.other(2), m.other(2));
    }
}

// Files hold operators with a part of no x, y or z where an earlier reading misread one
// ("-x, 1/2+y, 1/2 + z" gave 1/2): such an operator loads as written, zero coefficients and its
// translation, with one notice naming its line, and saves as it was.
TEST(ReadStructure, LoadsAnOperatorWithAPartOfNoXYOrZAsWrittenAndSaysSo)
{
    struct Case {
        std::vector<std::string> operators;  // in place of operators 2 and 3
        float rows[2][3][4];                 // of operators 2 and 3: x, y, z, translation
        const char* notice;
    };
    const Case cases[] = {
        {{".0000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y  0z ",
          ".0000 -1x  0y  0z ,.0000  0x -1y  0z ,.0000  0x  0y -1z "},
         {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, 0, 0.5f}},
          {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}},
         "Line 6: symmetry operator 2, '.0000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y  "
         "0z', names none of x, y and z in its third part, so it maps every atom onto a plane. "
         "It was loaded as written; mend it in Parameters."},
        // As typed into files by hand or by other writers; both parts of operator 3.
        {{"-x,1/2+y,1/2", ".0000  0x  0y  0z ,.0000  0x  0y  0z ,.0000  0x  0y -1z "},
         {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, 0, 0.5f}},
          {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, -1, 0}}},
         "Line 6: symmetry operator 2, '-x,1/2+y,1/2', names none of x, y and z in its third "
         "part, so it maps every atom onto a plane. Line 7: symmetry operator 3, '.0000  0x  0y  "
         "0z ,.0000  0x  0y  0z ,.0000  0x  0y -1z', names none of x, y and z in its first and "
         "second parts, so it maps every atom onto a line. They were loaded as written; mend "
         "them in Parameters."},
        // Operator 3's third part names no letter, and its other two the same: a line.
        {{"-x,1/2+y,1/2", ".0000  1x  0y  0z ,.0000  1x  0y  0z ,.5000  0x  0y  0z "},
         {{{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, 0, 0.5f}},
          {{1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0.5f}}},
         "Line 6: symmetry operator 2, '-x,1/2+y,1/2', names none of x, y and z in its third "
         "part, so it maps every atom onto a plane. Line 7: symmetry operator 3, '.0000  1x  0y  "
         "0z ,.0000  1x  0y  0z ,.5000  0x  0y  0z', names none of x, y and z in its third part, "
         "so it maps every atom onto a line. They were loaded as written; mend them in "
         "Parameters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operators[1]);
        const std::string text = replaceLine(replaceLine(smallStructureText(), 7, {}), 6,
                                             c.operators);
        ReadResult read;
        const Model m = readInto(readSmall(), text, &read);
        EXPECT_EQ(read.notices, std::vector<std::string>{c.notice});
        ASSERT_EQ(m.nsym, 4);
        for (Integer n = 2; n <= 3; ++n) {
            for (int i = 1; i <= 3; ++i) {
                const auto& row = c.rows[n - 2][i - 1];
                EXPECT_EQ(m.ts(i, n), row[3]) << n << "," << i;
                for (int j = 1; j <= 3; ++j) {
                    EXPECT_EQ(m.fs(j, i, n), row[j - 1]) << n << "," << i << "," << j;
                }
            }
        }
        // Saved as it was, in the file's form, and read back the same, with the same notice.
        const std::string saved = structureText(m);
        EXPECT_EQ(linesOf(saved)[5], ".0000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y  0z ");
        EXPECT_EQ(linesOf(saved)[6], linesOf(text)[6]);
        ReadResult again;
        expectSameFileState(readInto(openedModel(), saved, &again), m);
        EXPECT_EQ(again.notices.size(), 1U);
    }
    // An empty part is damage all the same.
    Model m = readSmall();
    const auto r = readStructure(
        m, replaceLine(smallStructureText(), 6, {".0000 -1x  0y  0z ,.5000  0x  1y  0z , "}));
    EXPECT_EQ(r.message, "Line 6: '.0000 -1x  0y  0z ,.5000  0x  1y  0z ,' is not a symmetry "
                         "operator. Nothing was loaded.");
}

// A text that is not UTF-8 is read as Windows-1252 where it holds no UTF-8 beyond ASCII, as older
// files do, without a word. In a text that holds UTF-8, that stays, each other byte alone is read
// as Windows-1252, and the notice names the lines that hold such bytes. Either way the model
// holds UTF-8: every window then shows the names as they read, and Save writes them so that
// they read back the same.
TEST(ReadStructure, ReadsBytesThatAreNotUtf8AsWindows1252KeepingTheUtf8)
{
    struct Case {
        const char* why;
        std::string title;
        std::string name;  // of atom 2, on line 11
        std::string wantTitle;
        std::string wantName;
        std::string notice;  // empty: none
    };
    const Case cases[] = {
        {"Latin-1", "M\xFCller", "Ca\xE9" "1", "M\u00FCller", "Ca\u00E9" "1", ""},
        {"UTF-8 stays", "M\u00FCller", "Ca\u00E9" "1", "M\u00FCller", "Ca\u00E9" "1", ""},
        {"one byte that is not UTF-8 among UTF-8", "M\u00FCller", "Ca\xE9" "1", "M\u00FCller",
         "Ca\u00E9" "1",
         "Line 11: the byte 0xE9 is not UTF-8, as the rest of the file is; it was read as "
         "Windows-1252, '\u00E9', so the line was loaded as 'Ca\u00E9" "1,  0.25000,  0.50000, "
         "-0.12500, calc'."},
        {"a line that holds both: its UTF-8 stays; each byte named once",
         "Caf\xE9 \x96 M\u00FCller \x96", "\u00D6" "1", "Caf\u00E9 \u2013 M\u00FCller \u2013",
         "\u00D6" "1",
         "Line 1: the bytes 0xE9 and 0x96 are not UTF-8, as the rest of the file is; they were "
         "read as Windows-1252, '\u00E9' and '\u2013', so the line was loaded as 'Caf\u00E9 "
         "\u2013 M\u00FCller \u2013'."},
        {"a byte Windows-1252 leaves undefined is named by its code point", "\u00C5\x81", "O1",
         "\u00C5\u0081", "O1",
         "Line 1: the byte 0x81 is not UTF-8, as the rest of the file is; it was read as "
         "Windows-1252, U+0081, so the line was loaded as '\u00C5\u0081'."},
        {"Windows-1252 above 0x7F; the five it leaves undefined kept as ISO 8859-1 reads them",
         "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF", "O\x92",
         "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00A0\u00FF", "O\u2019", ""},
        {"overlong", "\xC0\xAF", "O1", "\u00C0\u00AF", "O1", ""},
        {"a surrogate", "\xED\xA0\x80", "O1", "\u00ED\u00A0\u20AC", "O1", ""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "O1", "\u00F4\u0090\u20AC\u20AC", "O1", ""},
        {"cut short at the end of a name", "T", "O\xC3", "T", "O\u00C3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string text = replaceLine(smallStructureText(), 1, {c.title});
        text = replaceLine(text, firstAtomLine + 1,
                           {"  " + c.name + ",  0.25000,  0.50000, -0.12500, calc"});
        ReadResult read;
        const Model m = readInto(readSmall(), text, &read);
        EXPECT_EQ(m.header, c.wantTitle);
        EXPECT_EQ(m.chem(2), c.wantName);
        EXPECT_EQ(read.notices, c.notice.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.notice});
        ReadResult again;
        const Model saved = readInto(openedModel(), structureText(m), &again);
        EXPECT_EQ(saved.header, m.header);
        EXPECT_EQ(saved.chem(2), m.chem(2));
        EXPECT_TRUE(again.notices.empty());
    }
}

// A damaged file may hold millions of lines with such bytes: the notice names the first ten
// and counts the rest in one sentence, so that it stays short enough to read and to show.
TEST(ReadStructure, NamesTheFirstTenLinesNotUtf8AndCountsTheRest)
{
    constexpr int firstAtom = 10;  // of the example, which has 21 atom lines
    struct Case {
        int lines;         // atom lines, from the first, whose name holds the byte 0xB0
        std::string more;  // the sentence that counts the rest; empty: none
    };
    const Case cases[] = {
        {10, ""},
        {11, "The file gives 1 more such line; it was loaded with each byte that is not UTF-8 "
             "read as Windows-1252."},
        {21, "The file gives 11 more such lines; they were loaded with each byte that is not "
             "UTF-8 read as Windows-1252."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<std::string> lines = linesOf(fileText(ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
        lines[0] = "Whewellite \u00B7 CaC2O4.H2O";
        for (int k = 0; k < c.lines; ++k) {
            std::string& line = lines[static_cast<std::size_t>(firstAtom - 1 + k)];
            line.insert(line.find(','), "\xB0");
        }
        ReadResult read;
        const Model m = readInto(openedModel(), textOf(lines), &read);
        EXPECT_TRUE(m.chem(c.lines).ends_with("\u00B0")) << m.chem(c.lines);
        ASSERT_EQ(read.notices.size(), 1U);
        const std::vector<std::string> said = linesOf(read.notices.front());
        const std::size_t named = std::min(c.lines, 10);
        ASSERT_EQ(said.size(), named + (c.more.empty() ? 0 : 1));
        for (std::size_t k = 0; k < named; ++k) {
            EXPECT_EQ(said[k].rfind("Line " + std::to_string(firstAtom + k) + ": the byte 0xB0 "
                                    "is not UTF-8", 0), 0U) << said[k];
        }
        if (!c.more.empty()) {
            EXPECT_EQ(said.back(), c.more);
        }
    }
}

TEST(OfferedSaveName, TurnsImportedNamesIntoStructureFileNames)
{
    struct Case {
        const char* filename;
        const char* offered;
    };
    const Case cases[] = {
        {"", "MyRadove"},
        {"abc.dvk", "abc.dvk"},
        {"abc.txt", "abc.dvk"},
        {"abc.cif", "abc.dvk"},
        {"ABC.CIF", "ABC.dvk"},
        {"a.cif.txt", "a.dvk.dvk"},  // each suffix is replaced once
        {"a.txt.txt", "a.dvk.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(offeredSaveName(c.filename), c.offered) << c.filename;
    }
}
