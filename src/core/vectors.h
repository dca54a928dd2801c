#pragma once
// Vector algebra in plain and crystal-axis components, frames, the matrix product, view rotation.
#include "core/model.h"

// A caller-owned vector used at indices 1 to 3; index 0 is never read or written.
using Vec3 = Table<Single, 3>;

// Square root of a Single taken in double and rounded back to Single.
[[nodiscard]] Single singleSqrt(Single x);

// Plain dot product a·b.
[[nodiscard]] Single vv(const Vec3& a, const Vec3& b);
// uᵀ·G·v for fractional u and v, in Å².
[[nodiscard]] Single vmaav(const Model& m, const Vec3& u, const Vec3& v);
// uᵀ·qq·v, the quadratic form of the ellipsoid being drawn.
[[nodiscard]] Single vmqqv(const Model& m, const Vec3& u, const Vec3& v);
// uᵀ·t·v for any 3x3 table, summed row by row in Single like vmaav.
[[nodiscard]] Single quadraticForm(const Table<Single, 3, 3>& t, const Vec3& u, const Vec3& v);

void difv(const Vec3& a, const Vec3& b, Vec3& c);  // c := a − b; c may be a or b

// Cosine of the angle between fractional u and v under G; 1 when either has no usable length.
[[nodiscard]] Single cosvv(const Model& m, const Vec3& u, const Vec3& v);

// u := v / |v|, the metric length for f < 1, the plain one for f ≥ 1. Without a usable length
// u keeps what it held. u may be v.
void unity(const Model& m, const Vec3& v, Vec3& u, Integer f);

// c := a × b, for f ≤ 0 turned into fractional components by bb. c may be a or b.
void norm(const Model& m, const Vec3& a, const Vec3& b, Vec3& c, Integer f);

// Right-handed frame with its first axis along p, into the columns of matrix1 (see vectors.cpp
// for the flags). f = 0 first sets p := (1, 0, 0) and q := (0, 1, 0).
void axes(Model& m, Vec3& p, Vec3& q, Integer f);

void mm(Model& m);  // matrix3 := matrix1 · matrix2

// refv := refv · R(axis, angle), angle in radians; matrix1..3 are left as old refv, R, new refv.
// An axis other than 1, 2, 3 or an angle that is not finite changes nothing.
void rotate(Model& m, Integer axis, Single angle);

// Column k of a 3x3 table as a vector, and back.
[[nodiscard]] Vec3 column(const Table<Single, 3, 3>& t, Integer k);
void setColumn(Table<Single, 3, 3>& t, Integer k, const Vec3& v);
// to := from, elements 1 to 3 only; row and column 0 are left alone.
void copyMatrix(const Table<Single, 3, 3>& from, Table<Single, 3, 3>& to);
