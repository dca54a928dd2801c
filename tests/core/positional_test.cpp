#include "core/positional.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Row 1 still holds thermal parameters and a kind code of an earlier structure.
Model modelWithStaleRow()
{
    Model m;
    m.tp(1, 1) = 0.5f;
    m.tp(3, 1) = 0.25f;
    m.tp(7, 1) = 9;
    m.other(1) = "stale";
    return m;
}

}  // namespace

TEST(Positional, ReadsOwnAtomLinesAndCifRows)
{
    struct Case {
        const char* line;
        const char* name;
        float x, y, z;
        const char* comment;
        float uiso, type;  // tp(1) and tp(7)
    };
    const Case cases[] = {
        // Own atom lines keep the thermal parameters the row held, unless they give an
        // isotropic value after z.
        {"C1, 0.1, 0.2, 0.3", "C1", 0.1f, 0.2f, 0.3f, "", 0.5f, 9},
        {"C1,0,0,0", "C1", 0, 0, 0, "", 0.5f, 9},
        {"C1, 0, 0, 0", "C1", 0, 0, 0, "", 0.5f, 9},
        {"  C1 , -0.1,1.25 ,1e-1", "C1", -0.1f, 1.25f, 0.1f, "", 0.5f, 9},
        {"C1, 0.1, 0.2, 0.3, 0.025", "C1", 0.1f, 0.2f, 0.3f, "", 0.025f, 6},
        {"H1, 0.1, 0.2, 0.3, calc", "H1", 0.1f, 0.2f, 0.3f, "calc", 0.5f, 9},
        {"C1, 0.1, 0.2, 0.3, 0.025, riding", "C1", 0.1f, 0.2f, 0.3f, "riding", 0.025f, 6},
        {"C1, 0.1, 0.2, 0.3, 3.5(2)", "C1", 0.1f, 0.2f, 0.3f, "", 3.5f, 6},  // a B, stored as typed
        {"O1, 0.1, 0.2, 0.3, bridging O", "O1", 0.1f, 0.2f, 0.3f, "bridging O", 0.5f, 9},
        {"O1, 0.1, 0.2, 0.3, split, 2 sites", "O1", 0.1f, 0.2f, 0.3f, "split, 2 sites", 0.5f, 9},
        {"O1, 0.1, 0.2, 0.3, 0.02, split, 2 sites", "O1", 0.1f, 0.2f, 0.3f, "split, 2 sites",
         0.02f, 6},
        {"C1 0.1 0.2 0.3", "C1", 0.1f, 0.2f, 0.3f, "", 0.5f, 9},
        {"C1  0.1\t 0.2   0.3  bridging  O", "C1", 0.1f, 0.2f, 0.3f, "bridging  O", 0.5f, 9},
        {"C1\t0.1\t0.2\t0.3\t0.02\tH-bond donor", "C1", 0.1f, 0.2f, 0.3f, "H-bond donor", 0.02f,
         6},
        {"C1, 0.1234(5), 0.2, 0.3", "C1", 0.1234f, 0.2f, 0.3f, "", 0.5f, 9},
        // Fractions read as their values, as in equivalent positions.
        {"M 1/2 1/3 0.25", "M", 0.5f, 1.0f / 3, 0.25f, "", 0.5f, 9},
        {"N,1/2,1/3,0.25", "N", 0.5f, 1.0f / 3, 0.25f, "", 0.5f, 9},
        {"N, -1 / 4, 2/3, 1/8, 0.02", "N", -0.25f, 2.0f / 3, 0.125f, "", 0.02f, 6},
        // CIF rows: label, type symbol, x, y, z, Uiso, adp type, occupancy, further columns.
        {"O1 O -0.36209(15) 1.02584(8) 0.26410(14) 0.0271(3) Uani 1 1 d . . .", "O1",
         -0.36209f, 1.02584f, 0.2641f, "", 0.0271f, 6},
        {"H1A H 0.1 0.2 0.3 0.05 Uiso 0.5 1 calc R", "H1A", 0.1f, 0.2f, 0.3f, "0.5 atom calc",
         0.05f, 6},
        {"H1 H 0.1 0.2 0.3 0.05 Uiso 1.000 1 CALC R", "H1", 0.1f, 0.2f, 0.3f, "calc", 0.05f, 6},
        {"O2 O2- 0.1 0.2 0.3 0.02 Uiso 1 1 d", "O2", 0.1f, 0.2f, 0.3f, "", 0.02f, 6},
        {"Fe1 Fe3+ 0.5 0.5 0.5 0.01 Uani 0.25 2 d S", "Fe1", 0.5f, 0.5f, 0.5f, "0.25 atom ",
         0.01f, 6},
        {"O1  O   0.1  0.2\t0.3  0.02  Uiso  1  1  d", "O1", 0.1f, 0.2f, 0.3f, "", 0.02f, 6},
        // A fractional charge of mixed valence is a type symbol, not a mistyped x.
        {"Fe1 Fe2.5+ 0.5 0.5 0.5 0.01 Uiso 1", "Fe1", 0.5f, 0.5f, 0.5f, "", 0.01f, 6},
        // A U above 0.2 is stored as the B it equals, which the isotropic rule reads back as
        // that U: 8π² · 0.235.
        {"H1 H 0.1 0.2 0.3 0.235 Uiso 1", "H1", 0.1f, 0.2f, 0.3f, "", 18.5549f, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m = modelWithStaleRow();
        const PositionalResult result = positional(m, c.line);
        EXPECT_EQ(result.status, PositionalStatus::ok);
        EXPECT_EQ(m.natom, 1);
        EXPECT_EQ(m.chem(1), c.name);
        EXPECT_NEAR(m.pp(1, 1), c.x, 1e-6);
        EXPECT_NEAR(m.pp(2, 1), c.y, 1e-6);
        EXPECT_NEAR(m.pp(3, 1), c.z, 1e-6);
        EXPECT_EQ(m.other(1), c.comment);
        EXPECT_NEAR(m.tp(1, 1), c.uiso, 1e-4);
        EXPECT_EQ(m.tp(7, 1), c.type);
        if (c.type == 6) {
            for (int k = 2; k <= 6; ++k) {
                EXPECT_EQ(m.tp(k, 1), 0) << "tp(" << k << ")";  // nothing of the row before
            }
        }
        EXPECT_EQ(positional(m, c.line).thermalGiven, c.type == 6);
    }
}

TEST(Positional, RefusesTypedValuesThatWouldBeMisreadAndReadsAFileLineAsBefore)
{
    struct Case {
        const char* line;
        PositionalStatus status;
        const char* refused;  // the coordinate's text, or which one is missing
        bool cifRow;
        float x, y, z;  // as a structure file line, read up to what is no number, missing as 0
    };
    constexpr auto bad = PositionalStatus::badCoordinate;
    constexpr auto missing = PositionalStatus::missingCoordinate;
    constexpr auto isotropic = PositionalStatus::badIsotropic;
    const Case cases[] = {
        {"C1, 0.1, abc, 0.3", bad, "abc", false, 0.1f, 0, 0.3f},
        {"C1, 0.1, 0.2, 0.3 riding", bad, "0.3 riding", false, 0.1f, 0.2f, 0.3f},
        {"M 1/2 1/0 0.25", bad, "1/0", false, 0.5f, 1, 0.25f},
        {"M 1/2 1/3 x", bad, "x", false, 0.5f, 1.0f / 3, 0},
        {"O1 O 0.1 ? 0.3 0.02 Uiso 1", bad, "?", true, 0.1f, 0, 0.3f},  // in a CIF row too
        // A CIF row's value is no comment; read as far as it goes, it would be a sphere of 0.
        {"O1 O 0.1 0.2 0.3 abc Uani 1", isotropic, "abc", true, 0.1f, 0.2f, 0.3f},
        {"O1 O 0.1 0.2 0.3 0.02a Biso 1", isotropic, "0.02a", true, 0.1f, 0.2f, 0.3f},
        // A mistyped x is no type symbol: the line is not taken for a CIF row.
        {"C1, 0.25a, 0.5, 0.75", bad, "0.25a", false, 0.25f, 0.5f, 0.75f},
        {"C1, O.25, 0.5, 0.75", bad, "O.25", false, 0, 0.5f, 0.75f},  // the letter O
        {"C1 0.25a 0.5 0.75 0.03", bad, "0.25a", false, 0.25f, 0.5f, 0.75f},
        {"C1 -x 0.5 0.75", bad, "-x", false, 0, 0.5f, 0.75f},
        // Beyond a Single a coordinate would be stored as 0; a file reads it so as before.
        {"C1, 1e39, 0.5, 0.75", bad, "1e39", false, 0, 0.5f, 0.75f},
        {"C1, 0.1, -1e400, 0.75", bad, "-1e400", false, 0.1f, 0, 0.75f},
        {"M 1/2 1e39/1e-9 0.25", bad, "1e39/1e-9", false, 0.5f, 0, 0.25f},
        // Typed, a line without x, y or z would stand at 0 there.
        {"C1, 0.1", missing, "y", false, 0.1f, 0, 0},
        {"C1, , 0.5, 0.75", missing, "x", false, 0, 0.5f, 0.75f},
        {"C1, 0.1, 0.2,", missing, "z", false, 0.1f, 0.2f, 0},
        {"O1 O 0.1 0.2", missing, "z", true, 0.1f, 0.2f, 0},
        // '?' could be a type symbol, and a CIF row needs x, y and z after it.
        {"C9, ?, 0.2, 0.3", missing, "z", true, 0.2f, 0.3f, 0},
        // Beyond a Single an isotropic value would be stored as 0; a file line holds none.
        {"C1, 0.1, 0.2, 0.3, 1e39", isotropic, "1e39", false, 0.1f, 0.2f, 0.3f},
        {"O1 O 0.1 0.2 0.3 -1e400 Uiso", isotropic, "-1e400", true, 0.1f, 0.2f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m = modelWithStaleRow();
        m.natom = 0;
        m.ar(2) = 365503;
        const Model before = m;
        const PositionalResult result = positional(m, c.line);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.coordinate, c.refused);
        EXPECT_EQ(result.cifRow, c.cifRow);
        EXPECT_EQ(m.natom, 0);
        EXPECT_EQ(m.chem, before.chem);
        EXPECT_EQ(m.pp, before.pp);
        EXPECT_EQ(m.kind, before.kind);
        EXPECT_EQ(m.ar, before.ar);

        ASSERT_EQ(positional(m, c.line, AtomLineSource::structureFile).status,
                  PositionalStatus::ok);
        EXPECT_NEAR(m.pp(1, 1), c.x, 1e-6);
        EXPECT_NEAR(m.pp(2, 1), c.y, 1e-6);
        EXPECT_NEAR(m.pp(3, 1), c.z, 1e-6);
    }
}

TEST(Positional, ReadsACifRowsValueAsItsAdpTypeGivesItAndNoneWhereItIsUnknown)
{
    struct Case {
        const char* line;
        AtomLineSource source;
        std::optional<float> uiso;  // tp(1) of type 6; none: the row keeps what it held
        bool equivalent = false;
    };
    constexpr auto typed = AtomLineSource::typed;
    constexpr auto imported = AtomLineSource::imported;
    const Case cases[] = {
        // A B kind gives B = 8π²U, in any case.
        {"Na1 Na 0.5 0 0.33 1.5791367 Biso 1", typed, 0.02f},
        {"Na1 Na 0.5 0 0.33 1.5791367(3) bANI 1", typed, 0.02f, true},
        {"Na1 Na 0.5 0 0.33 3.9478418 BOVL", typed, 0.05f},
        // A U above 0.2 is stored as the B it equals: here the B given.
        {"H1 H 0.1 0.2 0.3 18.55 Biso 1", typed, 18.55f},
        {"Na1 Na 0.5 0 0.33 0.02 Uovl 1", typed, 0.02f},
        {"Na1 Na 0.5 0 0.33 0.02 Umpe 1", typed, 0.02f, true},
        // The import has given a B column as the U it equals.
        {"Na1 Na 0.5 0 0.33 0.02 Biso 1", imported, 0.02f},
        // Unknown, inapplicable or missing: no value, as an own line without one.
        {"Na1 Na 0.5 0 0.33 ? Uani 1", typed, std::nullopt},
        {"C3 C 0.1 0.2 0.3 . Uiso 1", typed, std::nullopt},
        {"C3 C 0.1 0.2 0.3 ?", typed, std::nullopt},
        {"C3 C 0.1 0.2 0.3", typed, std::nullopt},
        {"C3 C 0.1 0.2 0.3 ? Biso 1", imported, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m = modelWithStaleRow();
        const PositionalResult result = positional(m, c.line, c.source);
        ASSERT_EQ(result.status, PositionalStatus::ok);
        EXPECT_TRUE(result.cifRow);
        EXPECT_EQ(result.thermalGiven, c.uiso.has_value());
        EXPECT_EQ(result.equivalentValue, c.equivalent);
        EXPECT_FLOAT_EQ(m.tp(1, 1), c.uiso.value_or(0.5f));
        EXPECT_EQ(m.tp(3, 1), c.uiso ? 0 : 0.25f);
        EXPECT_EQ(m.tp(7, 1), c.uiso ? 6 : 9);
    }
}

TEST(Positional, ReadsAnImportedRowAsACifRowWhateverItsTypeSymbol)
{
    // Typed, such a second field is taken for a mistyped x; an import knows its columns.
    struct Case {
        const char* line;
        const char* typedRefusal;  // the coordinate a typed line is refused for
    };
    const Case cases[] = {
        {"M1 Fe0.5Ni0.5 0.1 0.2 0.3 0.01 Uiso 1", "Fe0.5Ni0.5"},
        {"D1 2H 0.1 0.2 0.3 0.01 Uiso 1", "2H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m;
        const PositionalResult typed = positional(m, c.line);
        EXPECT_EQ(typed.status, PositionalStatus::badCoordinate);
        EXPECT_EQ(typed.coordinate, c.typedRefusal);
        const PositionalResult imported = positional(m, c.line, AtomLineSource::imported);
        ASSERT_EQ(imported.status, PositionalStatus::ok);
        EXPECT_TRUE(imported.cifRow);
        EXPECT_NEAR(m.pp(1, 1), 0.1f, 1e-6);
        EXPECT_NEAR(m.pp(3, 1), 0.3f, 1e-6);
        EXPECT_NEAR(m.tp(1, 1), 0.01f, 1e-6);
        EXPECT_EQ(m.tp(7, 1), 6);
    }
}

TEST(Positional, ReadsBackTheCommentTheFileWriterWrote)
{
    // Lines as the structure file writes them: name in six columns, ", " and the coordinates
    // with five decimals, then ", " and the comment when there is one.
    struct Case {
        const char* line;
        const char* comment;
    };
    const Case cases[] = {
        {"    C1,  0.10000,  0.20000,  0.30000", ""},
        {"    O1,  0.25000,  0.50000, -0.12500, calc", "calc"},
        {"    O1,  0.25000,  0.50000, -0.12500,  riding", " riding"},
        {"    O1,  0.25000,  0.50000, -0.12500, split, 2 sites", "split, 2 sites"},
        {"    O1,  0.25000,  0.50000, -0.12500, 0.5 atom ", "0.5 atom "},
        {"    O1,  0.25000,  0.50000, -0.12500, 0.5 atom calc", "0.5 atom calc"},
        {"    O1,  0.25000,  0.50000, -0.12500, bond to N1", "bond to N1"},
        {"    O1,  0.25000,  0.50000, -0.12500, 0.02, 3", "0.02, 3"},  // no U in the file
        {"    O1,  0.25000,  0.50000, -0.12500, 3", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m;
        ASSERT_EQ(positional(m, c.line, AtomLineSource::structureFile).status,
                  PositionalStatus::ok);
        EXPECT_EQ(m.other(1), c.comment);
    }
}

TEST(Positional, ATypedNameEndsAtItsFirstBlankOrTabAndAFilesAtItsFirstComma)
{
    constexpr auto typed = AtomLineSource::typed;
    constexpr auto file = AtomLineSource::structureFile;
    constexpr auto bad = PositionalStatus::badCoordinate;
    constexpr auto twoWays = PositionalStatus::twoReadings;
    struct Case {
        const char* line;
        AtomLineSource source;
        PositionalStatus status;
        const char* name;  // refused: the text before the first comma, where a blank ends x
        float x = 0, y = 0, z = 0;
        const char* comment = "";
    };
    const Case cases[] = {
        // The text before the first comma as the name lacks z: the name ends at the blank.
        {"C1 0.1, 0.2, 0.3", typed, PositionalStatus::ok, "C1", 0.1f, 0.2f, 0.3f, ""},
        {"C1 \t 0.1,0.2,0.3", typed, PositionalStatus::ok, "C1", 0.1f, 0.2f, 0.3f, ""},
        {"C1 0.1, 0.2, 0.3,", typed, PositionalStatus::ok, "C1", 0.1f, 0.2f, 0.3f, ""},
        {"C1 , 0.1, 0.2, 0.3", typed, PositionalStatus::ok, "C1", 0.1f, 0.2f, 0.3f, ""},
        // Or its z is no coordinate: the name ends at the blank where x is written as one.
        {"OW1 0.39320, 0.34590, 0.10220, occupancy 0.85", typed, PositionalStatus::ok, "OW1",
         0.3932f, 0.3459f, 0.1022f, "occupancy 0.85"},
        {"O1 0.1234, 0.2345, 0.3456, water", typed, PositionalStatus::ok, "O1", 0.1234f, 0.2345f,
         0.3456f, "water"},
        {"N1\t0.5, 0.5, 0.5, on mirror", typed, PositionalStatus::ok, "N1", 0.5f, 0.5f, 0.5f,
         "on mirror"},
        {"C1 0.1, 0.2, 0.3, ?", typed, PositionalStatus::ok, "C1", 0.1f, 0.2f, 0.3f, "?"},
        {"C1 1/2, 0.2, 0.3, ?", typed, PositionalStatus::ok, "C1", 0.5f, 0.2f, 0.3f, "?"},
        {"C1 1e-1, 0.2, 0.3, ?", typed, PositionalStatus::ok, "C1", 0.1f, 0.2f, 0.3f, "?"},
        // A bare whole number after the blank may end the name: refused, whole or not.
        {"O 1, 0.1, 0.2", typed, twoWays, ""},
        {"O 1, 0.1, 0.2, ?", typed, twoWays, ""},
        {"Fe 2, 0.25, 0.25, Fe2+", typed, twoWays, ""},
        {"Na -0, 0.5, 0.5, site", typed, twoWays, ""},
        // Read either way the line gives x, y and z: 'O 1' at (0.1, 0.2, 0.3), or O at
        // (1, 0.1, 0.2) with U 0.3.
        {"O 1, 0.1, 0.2, 0.3", typed, twoWays, ""},
        {"Fe 1, 0.25, 0.25, 0.25", typed, twoWays, ""},
        {"H 12, 0.4, 0.5, 0.6", typed, twoWays, ""},
        {"C1\t0.1, 0.2, 0.3, 0.02, riding", typed, twoWays, ""},
        {"O 1, 0.1, 0.2, 0.3x", typed, twoWays, ""},  // the first reading's z mistyped
        {"O 1, 0.1, 0.2, 0.3", AtomLineSource::imported, twoWays, ""},
        // What follows the name is x, also where it could be a type symbol.
        {"Ca one, 0.1, 0.2, 0.3", typed, bad, "Ca one"},
        {"C1 C, 0.1, 0.2, 0.3", typed, bad, "C1 C"},
        {"C1 0.1 0.2, 0.3, 0.4", typed, bad, "C1 0.1 0.2"},
        {"C1, 0.1 0.2, 0.3, 0.4", typed, bad, ""},  // a blank after the name's comma
        {"C1 1e39, 0.2, 0.3", typed, bad, ""},      // a number too large: a coordinate
        // A file's name is all before the first comma, as files were always read.
        {"C1 0.1, 0.2, 0.3, 0.02", file, PositionalStatus::ok, "C1 0.1", 0.2f, 0.3f, 0.02f, ""},
        {"Ca one, 0.1, 0.2, 0.3", file, PositionalStatus::ok, "Ca one", 0.1f, 0.2f, 0.3f, ""},
        {"O 1, 0.1, 0.2, 0.3", file, PositionalStatus::ok, "O 1", 0.1f, 0.2f, 0.3f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m;
        const PositionalResult r = positional(m, c.line, c.source);
        ASSERT_EQ(r.status, c.status);
        if (r.status != PositionalStatus::ok) {
            EXPECT_EQ(r.nameWithBlank, c.name);
            if (r.status == twoWays) {
                EXPECT_EQ(r.coordinate, c.line);  // for the message
            }
            EXPECT_EQ(m.natom, 0);
            continue;
        }
        EXPECT_EQ(m.chem(1), c.name);
        EXPECT_EQ(m.pp(1, 1), c.x);
        EXPECT_EQ(m.pp(2, 1), c.y);
        EXPECT_EQ(m.pp(3, 1), c.z);
        EXPECT_EQ(m.other(1), c.comment);
    }
}

TEST(Positional, ATypedOrImportedNameHoldsNoControlCharacterOrLineBreak)
{
    struct Case {
        std::string name;
        char32_t control;  // 0: none
    };
    const Case cases[] = {
        {"C\x01" "1", 0x01},
        {"C\v1", 0x0B},
        {"C\f1", 0x0C},
        {"C1\x7F", 0x7F},
        {"C\u0085" "1", 0x85},  // next line
        {"C\u009F" "1", 0x9F},
        {"C\u2028" "1", 0x2028},
        {"C\u2029" "1", 0x2029},
        {"C\u00E91", 0},  // letters of any script are names
        {"C\u00A01", 0},  // a no-break space, which a file reads as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        const std::pair<std::string, AtomLineSource> lines[] = {
            {c.name + ", 0.1, 0.2, 0.3", AtomLineSource::typed},
            {c.name + " 0.1 0.2 0.3", AtomLineSource::typed},
            {c.name + " C 0.1 0.2 0.3", AtomLineSource::imported},
        };
        for (const auto& [line, source] : lines) {
            {
                Model m;
                const PositionalResult r = positional(m, line, source);
                if (c.control == 0) {
                    ASSERT_EQ(r.status, PositionalStatus::ok);
                    EXPECT_EQ(m.chem(1), c.name);
                } else {
                    EXPECT_EQ(r.status, PositionalStatus::controlInName);
                    EXPECT_EQ(r.control, c.control);
                    EXPECT_EQ(m.natom, 0);
                }
            }
            Model m;  // a file is read as it always was; the loader says what it changes
            ASSERT_EQ(positional(m, line, AtomLineSource::structureFile).status,
                      PositionalStatus::ok);
        }
    }
}

TEST(Positional, ListsTheNewAtom)
{
    struct Case {
        const char* line;
        const char* row;
    };
    const Case cases[] = {
        {"C1, 0.1, 0.2, 0.3", "  1)     C1  0.10000  0.20000  0.30000   aniso "},
        {"C12ABCDE, -0.1, 0.2, 12.5, calc", "  1) 2ABCDE -0.10000  0.20000  12.50000   aniso calc"},
        {"O1 O -0.36209(15) 1.02584(8) 0.26410(14) 0.0271(3) Uani 1 1 d . . .",
         "  1)     O1 -0.36209  1.02584  0.26410  0.0271 "},
        {"H1 H 0.1 0.2 0.3 0.05 Uiso 0.5 1 calc R",
         "  1)     H1  0.10000  0.20000  0.30000  0.0500 0.5 atom calc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Model m;
        EXPECT_EQ(positional(m, c.line).row, c.row);
    }
}

TEST(Positional, ListsASphereByItsRadiusAndNumbersRowsToThreeColumns)
{
    Model m;
    m.natom = 41;
    m.tp(1, 42) = 0.2f;
    m.tp(7, 42) = 7;  // sphere of radius tp(1)
    EXPECT_EQ(positional(m, "N1, 0.5, 0.5, 0.5").row, " 42)     N1  0.50000  0.50000  0.50000  0.2000 ");
}

TEST(Positional, GivesKindTwelveOnlyWhereTheAtomHasNone)
{
    Model m;
    m.kind(2) = 114;
    ASSERT_EQ(positional(m, "C1, 0, 0, 0").status, PositionalStatus::ok);
    ASSERT_EQ(positional(m, "C2, 0, 0, 0").status, PositionalStatus::ok);
    EXPECT_EQ(m.kind(1), 12);
    EXPECT_EQ(m.kind(2), 114);
}

TEST(Positional, ResetsTheSearchRunsToAllAtomsAfterEveryAtom)
{
    Model m;
    m.ar(1) = 365503;
    m.ar(2) = 1;
    m.ar(3) = 7;
    m.ar(4) = 9;
    m.ar5 = 3.5f;
    ASSERT_EQ(positional(m, "C1, 0, 0, 0").status, PositionalStatus::ok);
    ASSERT_EQ(positional(m, "C2, 0, 0, 0").status, PositionalStatus::ok);
    EXPECT_EQ(m.ar(1), 155501);
    EXPECT_EQ(m.ar(2), 255501);
    EXPECT_EQ(m.ar(3), 1);
    EXPECT_EQ(m.ar(4), 2);
    EXPECT_EQ(m.ar5, 2);
}

TEST(Positional, StoresNothingForALineWithoutFields)
{
    for (const char* line : {"C1", "", "   ", "\t \t"}) {
        SCOPED_TRACE(testing::Message() << "'" << line << "'");
        Model m;
        m.natom = 2;
        m.ar(2) = 365503;
        const PositionalResult result = positional(m, line);
        EXPECT_EQ(result.status, PositionalStatus::noSeparator);
        EXPECT_EQ(result.row, " ");
        EXPECT_EQ(m.natom, 2);
        EXPECT_EQ(m.chem(3), "");
        EXPECT_EQ(m.ar(2), 365503);
    }
}

TEST(Positional, RefusesAnAtomBeyondTheTable)
{
    Model m;
    m.natom = maxAtoms;
    m.ar(2) = 365503;
    const Model before = m;
    EXPECT_EQ(positional(m, "C401, 0.1, 0.2, 0.3").status, PositionalStatus::full);
    EXPECT_EQ(m.natom, maxAtoms);
    EXPECT_EQ(m.chem, before.chem);
    EXPECT_EQ(m.pp, before.pp);
    EXPECT_EQ(m.ar, before.ar);
}

TEST(Positional, FillsTheTableUpToItsLastAtom)
{
    Model m;
    m.natom = maxAtoms - 1;
    ASSERT_EQ(positional(m, "C400, 0.1, 0.2, 0.3").status, PositionalStatus::ok);
    EXPECT_EQ(m.chem(maxAtoms), "C400");
    EXPECT_EQ(m.ar(2), 40055501);
}
