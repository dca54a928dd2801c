#pragma once
// Vector algebra in plain and crystal-axis components, frames, the matrix product, view rotation.
#include "core/model.h"

// A caller-owned vector used at indices 1 to 3; index 0 is never read or written.
using Vec3 = Table<Single, 3>;

[[nodiscard]] Single vv(const Vec3& a, const Vec3& b);
[[nodiscard]] Single vmaav(const Model& m, const Vec3& u, const Vec3& v);
[[nodiscard]] Single vmqqv(const Model& m, const Vec3& u, const Vec3& v);
void difv(const Vec3& a, const Vec3& b, Vec3& c);  // c may be a or b
[[nodiscard]] Single cosvv(const Model& m, const Vec3& u, const Vec3& v);
void unity(const Model& m, const Vec3& v, Vec3& u, Integer f);  // u may be v
void norm(const Model& m, const Vec3& a, const Vec3& b, Vec3& c, Integer f);
void axes(Model& m, Vec3& p, Vec3& q, Integer f);  // frame into the columns of matrix1
void mm(Model& m);                                  // matrix3 := matrix1 · matrix2
void rotate(Model& m, Integer axis, Single angle);  // refv := refv · R(axis, angle)

// Column k of a 3x3 table as a vector, and back.
[[nodiscard]] Vec3 column(const Table<Single, 3, 3>& t, Integer k);
void setColumn(Table<Single, 3, 3>& t, Integer k, const Vec3& v);
