#include "core/therm.h"

#include "cellfixture.h"
#include "core/vectors.h"
#include "scripteddialogs.h"
#include "symmetriceigen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

using Coefficients = std::array<Single, 6>;
using Amplitudes = std::array<double, 3>;

const CellParameters cubic{10, 10, 10, 90, 90, 90};
constexpr auto swappedOrder = "11 22 33 23 13 12 ";

// In the 10 Å cubic cell a U-type tensor (8) times the metric is U itself, so its principal
// mean squares are the eigenvalues of U.
void setAtom(Model& m, Integer atom, Single type, const Coefficients& tp)
{
    for (int k = 1; k <= 6; ++k) {
        m.tp(k, atom) = tp[k - 1];
    }
    m.tp(7, atom) = type;
    m.natom = std::max(m.natom, atom);
}

void expectAmplitudes(const Model& m, Integer atom, const Amplitudes& want, double tolerance)
{
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(m.ev(k, atom), want[k - 1], tolerance) << "ev(" << k << ")";
    }
}

// The cell's default frame, which unitcell leaves in refv: a sphere's axes, whatever the view.
void expectDefaultFrame(const Model& m, Integer atom)
{
    const Model fresh = modelWithCell(cubic);
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            EXPECT_EQ(m.pa(k, l, atom), fresh.refv(k, l)) << "pa(" << k << ", " << l << ")";
        }
    }
}

// A view other than the default one, as after the user turned the structure.
void turnView(Model& m)
{
    rotate(m, 1, 0.9f);
    rotate(m, 2, -0.4f);
}

Table<Single, 3, 3> axesOf(const Model& m, Integer atom)
{
    Table<Single, 3, 3> t;
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            t(k, l) = m.pa(k, l, atom);
        }
    }
    return t;
}

void expectOrthonormalAxes(const Model& m, Integer atom)
{
    const auto frame = axesOf(m, atom);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(frameGram(m, frame, i, j), i == j ? 1 : 0, 1e-5) << i << ", " << j;
        }
    }
}

// One atom converted in the cubic cell in a turned view, with no message allowed.
Model convertedAtom(Single type, const Coefficients& tp, const std::string& order = "")
{
    ScriptedDialogs noMessages;
    Model m = modelWithCell(cubic);
    turnView(m);
    m.aniso = order;
    setAtom(m, 1, type, tp);
    therm(m);
    return m;
}

}  // namespace

TEST(Therm, IsotropicAndUnusableParametersGiveSpheresAlongTheCellsFrame)
{
    struct Case {
        Single type;
        Coefficients tp;
        double want;
        const char* why;
    };
    const Case cases[] = {
        {8, {0, 0.02f, 0.02f, 0, 0, 0}, 0.2, "no first coefficient: 0.2 Å whatever the type"},
        {6, {-1, 0, 0, 0, 0, 0}, 0.2, "a negative first coefficient too"},
        {6, {0.05f, 0, 0, 0, 0, 0}, 0.223607, "Uiso 0.05"},
        {6, {4, 0, 0, 0, 0, 0}, 0.225079, "above 0.2 the value is B"},
        {6, {0.2f, 0, 0, 0, 0, 0}, 0.050329, "0.2 as a Single lies above 0.2: B"},
        {6, {0.19f, 0, 0, 0, 0, 0}, 0.435890, "0.19 is U"},
        {7, {0.3f, 0.5f, 0, 0, 0, 0}, 0.3, "type 7 is the radius itself"},
        {4, {0.05f, 0, 0.3f, 0, 0, 0}, 0.223607, "an anisotropic type without b22 is Uiso"},
        {8, {0.01f, 0.01f, 0.01f, 0, 0, 0}, 0.1, "three equal roots"},
        {8, {0.01f, 0.02f, -0.04f, 0, 0, 0}, -0.057735,
         "a negative root: the root of the mean |(0.01 + 0.02 - 0.04) / 3|, marked negative"},
        {10, {0.05f, 0.02f, 0.02f, 0, 0, 0}, 0.223607, "a code above 9 is read as 6"},
        {-3, {4, 1, 1, 0, 0, 0}, 0.225079, "so is a negative code"},
        {1e30f, {0.05f, 0.02f, 0.02f, 0, 0, 0}, 0.223607, "and one beyond any integer"},
        {6.9f, {0.05f, 0, 0, 0, 0, 0}, 0.223607, "the integer part of the code counts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Model m = convertedAtom(c.type, c.tp);
        expectAmplitudes(m, 1, {c.want, c.want, c.want}, 2e-6);
        expectDefaultFrame(m, 1);
    }
}

TEST(Therm, AnisotropicTypesScaleToTheSameAmplitudes)
{
    struct Case {
        Single type;
        Coefficients tp;
        Amplitudes want;
        const char* why;
    };
    const Case cases[] = {
        {8, {0.01f, 0.02f, 0.04f, 0, 0, 0}, {0.1, 0.141421, 0.2}, "Uij"},
        {4, {0.789568f, 1.579137f, 3.158273f, 0, 0, 0}, {0.1, 0.141421, 0.2}, "Bij = 8π² Uij"},
        {0, {0.002f, 0.004f, 0.008f, 0, 0, 0}, {0.100658, 0.142353, 0.201317},
         "bij of e^-(…): U = b a² / (2π²)"},
        {2, {0.002f, 0.004f, 0.008f, 0, 0, 0}, {0.083804, 0.118516, 0.167607},
         "bij of 2^-(…): U = b a² ln 2 / (2π²)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Model m = convertedAtom(c.type, c.tp);
        expectAmplitudes(m, 1, c.want, 2e-6);
        // Root 1 along a; the frame is built from roots 1 and 3, which puts root 2 along -b.
        const double want[4][4] = {{}, {0, 0.1, 0, 0}, {0, 0, -0.1, 0}, {0, 0, 0, -0.1}};
        for (int k = 1; k <= 3; ++k) {
            for (int l = 1; l <= 3; ++l) {
                EXPECT_NEAR(m.pa(k, l, 1), want[k][l], 1e-6) << "pa(" << k << ", " << l << ")";
            }
        }
    }
}

TEST(Therm, DoubleRootKeepsTheDistinctAxisAtItsOwnPosition)
{
    struct Case {
        Coefficients tp;
        Amplitudes want;
        int distinct;  // position of the axis of the distinct root
    };
    const Case cases[] = {
        {{0.01f, 0.01f, 0.04f, 0, 0, 0}, {0.1, 0.1, 0.2}, 3},
        {{0.01f, 0.04f, 0.04f, 0, 0, 0}, {0.1, 0.2, 0.2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "distinct root " << c.distinct);
        const Model m = convertedAtom(8, c.tp);
        expectAmplitudes(m, 1, c.want, 2e-6);
        expectOrthonormalAxes(m, 1);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(std::fabs(m.pa(k, c.distinct, 1)), k == c.distinct ? 0.1 : 0, 1e-6);
        }
    }
}

// Axes that the tensor leaves free (a sphere, the two axes of a double root) come from the cell,
// so a structure interpreted in one view and loaded in another draws alike.
TEST(Therm, AxesDependOnTheTensorAndTheCellButNotOnTheView)
{
    struct Case {
        Single type;
        Coefficients tp;
        const char* why;
    };
    const Case cases[] = {
        {6, {0.03f, 0, 0, 0, 0, 0}, "isotropic"},
        {7, {0.3f, 0, 0, 0, 0, 0}, "a radius"},
        {8, {0.02f, 0.02f, 0.02f, 0, 0, 0}, "three equal roots"},
        {8, {0.03f, 0.03f, 0.02f, 0.01f, 0, 0}, "roots 1 and 2 equal, the third along [110]"},
        {8, {0.02f, 0.05f, 0.05f, 0, 0, 0}, "roots 2 and 3 equal, the first along a"},
        {8, {0.02f, 0.02f, 0.05f, 0, 0, 0}, "roots 1 and 2 equal, the third along c"},
        {8, {0.02f, 0.0200005f, 0.05f, 0, 0, 0}, "roots 2.5e-5 of their size apart count as equal"},
        {8, {0.02f, 0.03f, -0.01f, 0, 0.005f, 0}, "not positive definite"},
        {8, {0.021f, 0.034f, 0.027f, 0.004f, -0.006f, 0.002f}, "three distinct roots"},
    };
    ScriptedDialogs noMessages;
    Model inDefaultView = modelWithCell(cubic);
    Model inTurnedView = modelWithCell(cubic);
    turnView(inTurnedView);
    // A view whose first screen axis lies along c: across a distinct axis along a it is the
    // first candidate, where the default view offers b.
    Model alongC = modelWithCell(cubic);
    rotate(alongC, 2, 1.5707964f);
    for (Model* m : {&inDefaultView, &inTurnedView, &alongC}) {
        for (Integer atom = 1; atom <= static_cast<Integer>(std::size(cases)); ++atom) {
            const Case& c = cases[atom - 1];
            setAtom(*m, atom, c.type, c.tp);
        }
        therm(*m);
    }
    for (Integer atom = 1; atom <= static_cast<Integer>(std::size(cases)); ++atom) {
        SCOPED_TRACE(cases[atom - 1].why);
        for (const Model* m : {&inTurnedView, &alongC}) {
            EXPECT_EQ(axesOf(*m, atom), axesOf(inDefaultView, atom));
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(m->ev(k, atom), inDefaultView.ev(k, atom)) << "ev(" << k << ")";
            }
        }
        expectOrthonormalAxes(inDefaultView, atom);
    }
    // Nearly equal roots take the axes of equal ones, not eigenvectors that rounding turns.
    for (int k = 1; k <= 3; ++k) {
        for (int l = 1; l <= 3; ++l) {
            EXPECT_NEAR(inDefaultView.pa(k, l, 7), inDefaultView.pa(k, l, 6), 1e-7)
                << "pa(" << k << ", " << l << ")";
        }
    }
}

TEST(Therm, ReadsCrossTermsInTheStoredOrderAndHalvesThemForTypesThatWriteThemOnce)
{
    // U = (0.04, 0.02, 0.01; U12 0.003, U13 0, U23 0.005), written four ways.
    const Amplitudes want{0.0888098, 0.1471547, 0.2011425};
    struct Case {
        Single type;
        Coefficients tp;
        const char* order;
        const char* why;
    };
    const Case cases[] = {
        {8, {0.04f, 0.02f, 0.01f, 0.003f, 0, 0.005f}, "11 22 33 12 13 23 ", "12 13 23"},
        {8, {0.04f, 0.02f, 0.01f, 0.003f, 0, 0.005f}, "", "any other order text too"},
        {8, {0.04f, 0.02f, 0.01f, 0.005f, 0, 0.003f}, swappedOrder, "23 13 12"},
        {9, {0.04f, 0.02f, 0.01f, 0.006f, 0, 0.01f}, "", "type 9 halves its cross terms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Model m = convertedAtom(c.type, c.tp, c.order);
        expectAmplitudes(m, 1, want, 2e-6);
        expectOrthonormalAxes(m, 1);
    }
}

TEST(Therm, PrincipalAxesInAMonoclinicCellAreEigenvectorsOfTheTensor)
{
    ScriptedDialogs noMessages;
    Model m = modelWithCell({12, 7, 9, 90, 104.5f, 90});
    setAtom(m, 1, 8, {0.031f, 0.022f, 0.027f, 0.004f, 0.009f, -0.003f});
    therm(m);
    expectAmplitudes(m, 1, {0.1346472, 0.1685381, 0.1803774}, 2e-6);
    expectOrthonormalAxes(m, 1);
    // U* · G with U*ij = Uij a*ᵢ a*ⱼ, computed apart from the program.
    const double tensor[3][3] = {{0.0306692383, 0.0024101062, 0.0009907837},
                                 {0.0084127849, 0.0220000002, -0.0053140692},
                                 {0.0031860625, -0.0024100938, 0.0264017050}};
    for (int l = 1; l <= 3; ++l) {
        const double meanSquare = static_cast<double>(m.ev(l, 1)) * m.ev(l, 1);
        for (int i = 1; i <= 3; ++i) {
            double image = 0;
            for (int k = 1; k <= 3; ++k) {
                image += tensor[i - 1][k - 1] * m.pa(k, l, 1);
            }
            EXPECT_NEAR(image, meanSquare * m.pa(i, l, 1), 1e-7) << "axis " << l;
        }
    }
}

// Roots within the solver's tolerance of one another, where the cell's axes are not the tensor's,
// and tensors at random in random cells, against the solution computed apart from the program.
TEST(Therm, AmplitudesAndAxesAreThoseOfTheTensorToDoublePrecision)
{
    struct Case {
        Coefficients tp;
        const char* why;
    };
    const Case cases[] = {
        {{0.01002f, 0.01002f, 0.04f, 0.00002f, 0, 0},
         "roots 1 and 2 4e-5 apart, along [110] and [1-10], count as equal"},
        {{0.04002f, 0.04002f, 0.01f, 0.00002f, 0, 0}, "roots 2 and 3 likewise"},
        {{0.01003f, 0.01003f, 0.01003f, 0.00001f, 0.00001f, 0.00001f},
         "all three within 3e-5 count as equal"},
        // Small roots 1 % apart are apart, though within 5e-5 Å² of each other: at low
        // temperature a whole structure's tensors may be this small.
        {{0.003f, 0.003f, 0.006f, 0.000015f, 0, 0}, "roots 0.002985 and 0.003015 along [110]"},
        {{0.0031f, 0.0031f, 0.0031f, 0.00002f, 0.00001f, 0}, "three small roots apart"},
    };
    ScriptedDialogs noMessages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Model m = modelWithCell(cubic);
        setAtom(m, 1, 8, c.tp);
        therm(m);
        EXPECT_TRUE(matchesReference(m, 1));
    }

    std::mt19937 random(20240611);
    // From the engine's own numbers, which the standard fixes, unlike its distributions'.
    const auto uniform = [&random](double low, double high) {
        return static_cast<Single>(low + (high - low) * (random() / 4294967296.0));
    };
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(testing::Message() << "random tensor " << n);
        Model m = modelWithCell({uniform(4, 25), uniform(4, 25), uniform(4, 25), uniform(70, 115),
                                 uniform(70, 115), uniform(70, 115)});
        Coefficients tp{uniform(0.005, 0.08), uniform(0.005, 0.08), uniform(0.005, 0.08)};
        // Correlations within ±0.45 keep the tensor positive definite.
        tp[3] = uniform(-0.45, 0.45) * singleSqrt(tp[0] * tp[1]);
        tp[4] = uniform(-0.45, 0.45) * singleSqrt(tp[0] * tp[2]);
        tp[5] = uniform(-0.45, 0.45) * singleSqrt(tp[1] * tp[2]);
        setAtom(m, 1, 8, tp);
        therm(m);
        EXPECT_TRUE(matchesReference(m, 1));
    }
}

// The search fails for a tensor this anisotropic: each atom shows the message and becomes a
// sphere of its own mean square, whatever the atom before it left.
TEST(Therm, FailedSolveGivesASphereFromTheAtomsOwnTensor)
{
    ScriptedDialogs script;
    script.expectMessage("41 6 Eigen did not converge.")
        .expectMessage("41 6 Eigen did not converge.");
    Model m = modelWithCell(cubic);
    turnView(m);
    setAtom(m, 1, 8, {0.01f, 0.02f, 0.04f, 0, 0, 0});
    setAtom(m, 2, 8, {1e7f, 1e7f, 1, 0, 0, 0});
    setAtom(m, 3, 8, {2e7f, 2e7f, 1, 0, 0, 0});
    therm(m);
    expectAmplitudes(m, 1, {0.1, 0.141421, 0.2}, 2e-6);
    expectAmplitudes(m, 2, {2581.989, 2581.989, 2581.989}, 0.01);  // √((1e7 + 1e7 + 1) / 3)
    expectAmplitudes(m, 3, {3651.484, 3651.484, 3651.484}, 0.01);
    expectDefaultFrame(m, 2);
    expectDefaultFrame(m, 3);
}

TEST(Therm, TensorBeyondTheSingleRangeBecomesTheDefaultSphere)
{
    ScriptedDialogs noMessages;
    Model m = modelWithCell(cubic);
    turnView(m);
    setAtom(m, 1, 8, {3e38f, 3e38f, 3e38f, 3e38f, 0, 0});
    setAtom(m, 2, 8, {0.01f, 0.02f, 0.04f, 0, 0, 0});
    therm(m);
    expectAmplitudes(m, 1, {0.2, 0.2, 0.2}, 1e-7);
    expectDefaultFrame(m, 1);
    expectAmplitudes(m, 2, {0.1, 0.141421, 0.2}, 2e-6);
    for (const auto* t : {&m.matrix1, &m.matrix2, &m.matrix3, &m.da, &m.pat}) {
        EXPECT_TRUE(allFinite(*t));
    }
}

TEST(Therm, ConvertsRowsOneToTheAtomCountWithinCapacity)
{
    ScriptedDialogs noMessages;
    Model m = modelWithCell(cubic);
    for (Integer atom = 1; atom <= maxAtoms; ++atom) {
        setAtom(m, atom, 6, {0.05f, 0, 0, 0, 0, 0});
    }
    m.ev(1, maxAtoms) = -5;  // above the count: left alone
    m.natom = maxAtoms - 1;
    therm(m);
    EXPECT_NEAR(m.ev(1, maxAtoms - 1), 0.223607, 2e-6);
    EXPECT_EQ(m.ev(1, maxAtoms), -5);
    m.natom = maxAtoms + 50;  // a count beyond the tables converts what exists
    therm(m);
    EXPECT_NEAR(m.ev(1, maxAtoms), 0.223607, 2e-6);
}

TEST(Therm, IsotropicEntryReadsBackAsTheMeanSquareItWasGiven)
{
    // 0.2 and above would be read as B if stored as they are; 0.235 is a hydrogen's U that
    // refinements give.
    for (const double u : {0.0123, 0.19, 0.2, 0.235, 1.44}) {
        SCOPED_TRACE(u);
        const Model m = convertedAtom(6, {isotropicEntry(u), 0, 0, 0, 0, 0});
        expectAmplitudes(m, 1, {std::sqrt(u), std::sqrt(u), std::sqrt(u)}, 2e-6 * std::sqrt(u));
    }
    EXPECT_NEAR(meanSquareOfB(0.95), 0.95 / (8 * 9.8696044), 1e-8);  // B = 8π²U
}
