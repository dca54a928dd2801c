/*
 * Builds the models and windows shared by the view tests. cellModel sets up a cell through
 * unitcell with operator 1 as the identity. addSelectedAtom appends parameter atoms and selects
 * them. cartesianOf and fractionalOf convert positions in double, independently of the program's
 * own matrices. The ViewWindows fixture resets Module1 and closes the view windows before and
 * after each test. ViewRepaintLog wraps the repaint callbacks of three canvases for as long as it
 * lives, then restores them.
 */
#include "viewfixture.h"

#include "app/window1.h"
#include "core/cell.h"
#include "files/structureio.h"
#include "plot/viewrefresh.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "ui/windowregistry.h"
#include "view/windowadjust.h"
#include "view/windoworient.h"
#include "view/windowvector.h"

#include <QCoreApplication>
#include <QTest>

#include <cmath>

namespace {

// Radians per degree.
constexpr double degree = 3.14159265358979323846 / 180;

// Rows of the orthogonalisation matrix: Cartesian = O · fractional.
std::array<Point, 3> orthogonalisation(const Model& m)
{
    const double a = m.a(1), b = m.a(2), c = m.a(3);
    const double ca = std::cos(m.a(7) * degree), cb = std::cos(m.a(8) * degree);
    const double cg = std::cos(m.a(9) * degree), sg = std::sin(m.a(9) * degree);
    const double v = std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
    return {{{a, b * cg, c * cb}, {0, b * sg, c * (ca - cb * cg) / sg}, {0, 0, c * v / sg}}};
}

}  // namespace

Model cellModel(double a, double b, double c, double alpha, double beta, double gamma)
{
    Model m;
    setOpeningValues(m);
    m.a(1) = static_cast<Single>(a);
    m.a(2) = static_cast<Single>(b);
    m.a(3) = static_cast<Single>(c);
    m.a(7) = static_cast<Single>(alpha);
    m.a(8) = static_cast<Single>(beta);
    m.a(9) = static_cast<Single>(gamma);
    // EXPECT rather than ASSERT, so the model is still returned and the test reports the failure.
    EXPECT_EQ(unitcell(m), CellStatus::ok);
    // Only operator 1 exists, and it is the identity, so every code ending in 01 places an atom at
    // its own position.
    m.nsym = 1;
    for (int i = 1; i <= 3; ++i) {
        m.fs(i, i, 1) = 1;
    }
    return m;
}

Point cartesianOf(const Model& m, const Point& f)
{
    const auto o = orthogonalisation(m);
    Point x{};
    for (int i = 0; i < 3; ++i) {
        x[i] = o[i][0] * f[0] + o[i][1] * f[1] + o[i][2] * f[2];
    }
    return x;
}

Point fractionalOf(const Model& m, const Point& x)
{
    // Row 3 holds only the z term, so z is solved first and each row above reuses the results
    // below it.
    const auto o = orthogonalisation(m);  // upper triangular: back substitution
    Point f{};
    f[2] = x[2] / o[2][2];
    f[1] = (x[1] - o[1][2] * f[2]) / o[1][1];
    f[0] = (x[0] - o[0][1] * f[1] - o[0][2] * f[2]) / o[0][0];
    return f;
}

void addSelectedAtom(Model& m, const std::string& name, const Point& fractional)
{
    // The atom is appended both as parameter atom n and as selected entry i. Its code is n·100000
    // + 55501, for example 255501 for atom 2.
    const Integer n = ++m.natom;
    m.chem(n) = name;
    const Integer i = ++m.latom;
    m.atomsid(i) = n * 100000 + 55501;
    for (int k = 1; k <= 3; ++k) {
        m.pp(k, n) = static_cast<Single>(fractional[k - 1]);
        m.atoms(k, i) = m.pp(k, n);
    }
}

Point screenAxis(const Model& m, int k)
{
    // Column k of refv is read as a fractional vector and turned into Å.
    return cartesianOf(m, {m.refv(1, k), m.refv(2, k), m.refv(3, k)});
}

double dot(const Point& u, const Point& v)
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

double length(const Point& u)
{
    return std::sqrt(dot(u, u));
}

void ViewWindows::SetUp()
{
    // Closing first and then resetting Module1 keeps windows and settings left by an earlier test
    // out of this one.
    closeWindows();
    Module1 = Model{};
    setOpeningValues(Module1);
    // Creates the main window at mainPlace, which the placement tests measure against.
    windowInstance<Window1>().setGeometry(mainPlace);
}

void ViewWindows::TearDown()
{
    closeWindows();
}

void ViewWindows::closeWindows()
{
    // The tool windows are deleted before the main window, and then events are settled.
    delete windowSlot<WindowVector>().data();
    delete windowSlot<WindowOrient>().data();
    delete windowSlot<WindowAdjust>().data();
    delete windowSlot<WindowGraph>().data();
    delete windowSlot<WindowKey>().data();
    delete windowSlot<Window1>().data();
    settle();
}

void ViewWindows::loadExample()
{
    // An ASSERT here returns from loadExample only, so the calling test carries on after a failed
    // load.
    ASSERT_TRUE(loadStructureFile(Module1, ZEZEZUZ_EXAMPLES "/whewellite.dvk"));
    // Best Plane needs at least three selected atoms.
    ASSERT_GE(Module1.latom, 3);
}

ViewRepaintLog::ViewRepaintLog()
{
    const ViewCanvas canvases[] = {ViewCanvas::plot, ViewCanvas::key, ViewCanvas::orient};
    const char* names[] = {"plot", "key", "orient"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The callback in force is taken as an empty one is installed. It is kept so requests can
        // be passed on and restored later.
        kept_[i] = setViewRepaint(canvases[i], {});
        // The lambda holds this, so requests are only logged while this object lives. The
        // destructor puts the kept callbacks back.
        setViewRepaint(canvases[i], [this, i, name = names[i]] {
            asked.push_back(name);
            if (kept_[i]) {
                kept_[i]();
            }
        });
    }
}

ViewRepaintLog::~ViewRepaintLog()
{
    const ViewCanvas canvases[] = {ViewCanvas::plot, ViewCanvas::key, ViewCanvas::orient};
    for (std::size_t i = 0; i < 3; ++i) {
        setViewRepaint(canvases[i], kept_[i]);
    }
}
