#pragma once
// Structures and windows for the view tests: cells set up by unitcell, atoms given in Å along
// Cartesian axes, and the view windows opened beside a hidden main window at a known place.
#include "core/model.h"

#include "windowtesting.h"

#include <QRect>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using Point = std::array<double, 3>;

// A model with the opening values, the identity operator and the cell given (Å, degrees).
Model cellModel(double a, double b, double c, double alpha, double beta, double gamma);

// The Cartesian position in Å of a fractional point: x along a, y in the ab plane (the usual
// orthogonalisation, worked out here in double from the cell parameters).
Point cartesianOf(const Model& m, const Point& fractional);
// Its inverse.
Point fractionalOf(const Model& m, const Point& cartesian);

// Appends a parameter atom at a fractional position and selects it under operator 1.
void addSelectedAtom(Model& m, const std::string& name, const Point& fractional);

// Column k of refv as a Cartesian vector.
Point screenAxis(const Model& m, int k);

double dot(const Point& u, const Point& v);
double length(const Point& u);

// The view windows under test: each test starts from the opening values with a hidden main
// window at a known place and none of the tool windows.
class ViewWindows : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void closeWindows();
    // Loads the example structure with its selection into Module1.
    static void loadExample();
    static void settle() { settleEvents(); }

    static constexpr QRect mainPlace{100, 50, 800, 600};
};

// While it lives, logs "plot", "key" and "orient" as the view refresh asks those canvases to
// repaint (and passes each request on).
class ViewRepaintLog {
public:
    ViewRepaintLog();
    ~ViewRepaintLog();
    std::vector<std::string> asked;

private:
    std::array<std::function<void()>, 3> kept_;
};

