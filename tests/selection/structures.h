#pragma once
// Small structures built in code for the selection tests, and an independent brute-force
// neighbour search in double precision to check the program's search against.
#include "core/model.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

struct CellAngles {
    double a, b, c;             // Å
    double alpha, beta, gamma;  // degrees
};

// An operator x'(i) = t[i] + sum over k of f[i][k]·x(k).
struct Operator {
    std::array<std::array<Single, 3>, 3> f;
    std::array<Single, 3> t;
};

struct Atom {
    std::string name;
    std::array<Single, 3> xyz;
};

// The opening values, the cell set up by unitcell, the operators and the atoms.
Model structure(const CellAngles& cell, const std::vector<Operator>& ops,
                const std::vector<Atom>& atoms);

// A structure whose operators are given as text.
Model withOperators(const CellAngles& cell, std::initializer_list<const char*> operators,
                    const std::vector<Atom>& atoms);

// A 10 Å cubic cell under x,y,z alone.
Model cubic(const std::vector<Atom>& atoms, double edge = 10);

// Fixtures with operators of every kind the search treats apart.
Model monoclinicP21c();  // four operators, 2₁ screw and glide
Model hexagonalP63();    // rows x − y and −x + y
Model triclinicP1bar();  // all three angles oblique
Model hexagonalShear();  // a row x − y + z, whose z term widens the image box

// Six atoms within 1.5 Å of one another in a 40 Å cubic cell: spread evenly, as the estimate of
// a listing takes them, they would have almost no neighbours within 3 Å; each has five.
Model cluster();

// SrTiO3 in P m -3 m, its 48 operators the signed permutations of x, y, z: every atom on a
// special position, Sr reached by all 48 at the origin.
Model strontiumTitanate();

// CdI2 in P -3 m 1 (a = 4.24, c = 6.84): Cd on the origin, I at third, twoThirds, 0.249.
Model cadmiumIodide(Single third, Single twoThirds);

struct Image {
    Integer code = 0;
    std::array<double, 3> position{};
    double distance = 0;  // Å
};

// Fractional position of a code, from the code's own digits, in double.
std::array<double, 3> positionOf(const Model& m, Integer code);

// Every image of target atoms first..last under every operator and the shifts −4..4 whose
// distance from the position of origin lies strictly between 0.0001 Å and limit, and that lies
// more than 0.001 from it along some axis; images of one atom within 0.001 of each other on
// every axis are given once. The metric is built from cell afresh.
std::vector<Image> imagesNear(const Model& m, const CellAngles& cell, Integer origin,
                              Integer first, Integer last, double limit);

// Distance in Å between two fractional positions under cell's metric.
double distanceBetween(const CellAngles& cell, const std::array<double, 3>& p,
                       const std::array<double, 3>& q);

extern const CellAngles monoclinicCell;
extern const CellAngles hexagonalCell;
extern const CellAngles triclinicCell;
