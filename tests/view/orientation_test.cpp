#include "view/orientation.h"

#include "viewfixture.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Twelve atoms and four operators; operator 4 is −x, 1/2 + y, 1/2 − z.
Model twelveAtoms()
{
    Model m = cellModel(8, 9, 10, 90, 95, 90);
    for (int n = 1; n <= 12; ++n) {
        addSelectedAtom(m, "C" + std::to_string(n), {0.01 * n, 0.1 + 0.02 * n, 0.3 - 0.01 * n});
    }
    m.nsym = 4;
    for (int op = 2; op <= 4; ++op) {
        for (int i = 1; i <= 3; ++i) {
            m.fs(i, i, op) = 1;
        }
    }
    m.fs(1, 1, 4) = -1;
    m.fs(3, 3, 4) = -1;
    m.ts(2, 4) = 0.5f;
    m.ts(3, 4) = 0.5f;
    return m;
}

}  // namespace

TEST(Origin, IsTheCentroidOfTheSelectionOrTheAtomACodeNames)
{
    Model m = cellModel(10, 10, 10, 90, 90, 90);
    addSelectedAtom(m, "A", {0, 0, 0});
    addSelectedAtom(m, "B", {1, 0, 0});
    addSelectedAtom(m, "C", {0, 1, 0});
    EXPECT_EQ(origin(m, 0), OriginStatus::ok);
    EXPECT_FLOAT_EQ(m.orgn(1), 1.0f / 3);
    EXPECT_FLOAT_EQ(m.orgn(2), 1.0f / 3);
    EXPECT_FLOAT_EQ(m.orgn(3), 0);

    Model t = twelveAtoms();
    // Atom 12 under operator 4, one cell along +b (digits 5, 6, 5).
    EXPECT_EQ(origin(t, 1256504), OriginStatus::ok);
    EXPECT_NEAR(t.orgn(1), -0.12, 1e-6);
    EXPECT_NEAR(t.orgn(2), 0.5 + 0.34 + 1, 1e-6);
    EXPECT_NEAR(t.orgn(3), 0.5 - 0.18, 1e-6);
    // A plain atom number is that atom under operator 1 without translation.
    EXPECT_EQ(origin(t, 12), OriginStatus::ok);
    const auto plain = t.orgn;
    EXPECT_EQ(origin(t, 1255501), OriginStatus::ok);
    EXPECT_EQ(t.orgn, plain);
    EXPECT_NEAR(t.orgn(2), 0.34, 1e-6);
}

TEST(Origin, LeavesTheOriginForCodesThatNameNoAtomAndForAnEmptySelection)
{
    Model t = twelveAtoms();
    t.orgn(1) = 0.25f;
    const auto kept = t.orgn;
    // Atom 13, atom 401 (beyond the table), operator 5, negative codes.
    for (Integer code : {13, 1355501, 40155501, 1255505, -5, -1255501}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(origin(t, code), OriginStatus::badCode);
        EXPECT_EQ(t.orgn, kept);
    }
    t.latom = 0;
    EXPECT_EQ(origin(t, 0), OriginStatus::noAtoms);
    EXPECT_EQ(t.orgn, kept);
}

TEST(Origin, FieldsTakeOneWholeNumberAndBadCodesAreExplained)
{
    struct Case {
        const char* text;
        bool afterBestPlane;  // 0 and below name no atom and keep the plane's centroid
        std::optional<Integer> code;  // the code read, when the field is taken
        std::optional<std::string> message;
    };
    const std::string kept = "The drawing origin was left as it was.";
    const Case cases[] = {
        {"1256504", false, 1256504, {}},
        {"", false, 0, {}},  // as 0: the centroid
        {" 0 ", false, 0, {}},
        {"12.9", false, {},
         "Origin Atom: '12.9' is not a whole number; type an atom number or an atom designator "
         "code. " + kept},
        {"abc", false, {},
         "Origin Atom: 'abc' is not a number; type an atom number or an atom designator code. "
             + kept},
        {"-5", false, {}, "Origin Atom '-5' names atom -5, but the structure has atoms 1 to 12. "
                              + kept},
        {"1255507", false, {},
         "Origin Atom '1255507' names symmetry operator 7, but the structure has operators 1 to "
         "4. " + kept},
        {"1e30", false, {},
         "Origin Atom: '1e30' is out of range; type an atom number or an atom designator code. "
             + kept},
        {"1256504", true, 1256504, {}},
        {"-5", true, -5, {}},
        {"", true, 0, {}},
        {"abc", true, {},
         "Origin Atom: 'abc' is not a number; type an atom number or an atom designator code. "
             + kept},
        {"99", true, {}, "Origin Atom '99' names atom 99, but the structure has atoms 1 to 12. "
                             + kept},
        // Read up to the comma, it would name atom 1.
        {"1,5", true, {}, "Origin Atom: '1,5' has a decimal comma; please write the number with "
                          "a decimal point. " + kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Model m = twelveAtoms();
        m.orgn(3) = 0.75f;  // a mark no answer gives
        const OriginField field = readOriginField(m, c.text, kept, c.afterBestPlane);
        EXPECT_EQ(field.refusal, c.message);
        if (c.code) {
            EXPECT_EQ(field.code, *c.code);
        }
        if (c.afterBestPlane) {
            continue;  // the window moves the origin after the plane
        }
        // The origin atom step moves the origin to what the field names, or leaves it.
        Model want = m;
        if (c.code) {
            ASSERT_EQ(origin(want, *c.code), OriginStatus::ok);
        }
        EXPECT_EQ(originFromField(m, c.text), c.message);
        EXPECT_EQ(m.orgn, want.orgn);
    }
    // Read as far as they go, each would have meant the centroid or atom 3.
    for (const char* text : {"nan", "inf", "1e400", "0x10", "3abc", "0.9"}) {
        SCOPED_TRACE(text);
        Model m = twelveAtoms();
        m.orgn(3) = 0.75f;
        const auto before = m.orgn;
        EXPECT_TRUE(originFromField(m, text).has_value());
        EXPECT_EQ(m.orgn, before);
    }
}

TEST(TypedRotation, ReadsDegreesAndRefusesTextThatIsNoNumber)
{
    struct Case {
        const char* text;
        std::optional<double> degrees;
    };
    const Case cases[] = {
        {"90", 90.0}, {"-7.5", -7.5}, {" 12 ", 12.0}, {"", 0.0}, {"   ", 0.0}, {"1/4", 0.25},
        {"abc", {}}, {"5abc", {}}, {"1,5", {}}, {"nan", {}},
        {"1e39", {}},  // beyond a Single: the turn would be arbitrary
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldRead read = readDegrees(c.text);
        EXPECT_EQ(read.refusal.has_value(), !c.degrees);
        if (c.degrees) {
            EXPECT_EQ(read.value, *c.degrees);
        }
    }
    EXPECT_EQ(readDegrees("abc").refusal, "Degrees: 'abc' is not a number; type a number of "
                                          "degrees. The view was not turned.");
}

TEST(TypedRotation, AngleUsesTheFixedFactorAndStaysFinite)
{
    EXPECT_EQ(typedAngle(90), static_cast<Single>(90 * 0.017453293));
    EXPECT_EQ(typedAngle(-7.5), static_cast<Single>(-7.5 * 0.017453293));
    // Beyond the range of a Single in radians: the same turn as the degrees modulo 360.
    for (double degrees : {2e40, -3e100, 1e300}) {
        SCOPED_TRACE(degrees);
        const Single angle = typedAngle(degrees);
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_EQ(angle, static_cast<Single>(std::fmod(degrees, 360.0) * 0.017453293));
    }
}

TEST(TypedRotation, TheArrowNegatesTheDegreesText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"5", "-5"}, {"-10", "10"}, {"7.5", "-7.5"}, {"-7.5", "7.5"}, {"0", "0"}, {"", "0"},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(negatedDegrees(text).text, want);
        EXPECT_EQ(negatedDegrees(text).refusal, std::nullopt);
    }
    // Read as far as they go, these would become 0 and -1.
    for (const char* text : {"abc", "1,5"}) {
        SCOPED_TRACE(text);
        const NegatedDegrees negated = negatedDegrees(text);
        EXPECT_EQ(negated.text, text);
        EXPECT_TRUE(negated.refusal.has_value());
    }
    EXPECT_EQ(negatedDegrees("abc").refusal, "Degrees: 'abc' is not a number; type a number of "
                                             "degrees. Its sign was not changed.");
}
