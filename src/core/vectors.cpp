#include "core/vectors.h"

#include <cmath>
#include <limits>

// Every sum of products below is formed in Single, left to right: stored geometry depends on
// that rounding. Square roots and trigonometry go through double and are rounded back.

Single singleSqrt(Single x)
{
    return static_cast<Single>(std::sqrt(static_cast<double>(x)));
}

Single vv(const Vec3& a, const Vec3& b)
{
    return a(1) * b(1) + a(2) * b(2) + a(3) * b(3);
}

Single quadraticForm(const Table<Single, 3, 3>& t, const Vec3& u, const Vec3& v)
{
    Single sum = 0;
    for (int i = 1; i <= 3; ++i) {
        sum = sum + u(i) * (t(i, 1) * v(1) + t(i, 2) * v(2) + t(i, 3) * v(3));
    }
    return sum;
}

Single vmaav(const Model& m, const Vec3& u, const Vec3& v)
{
    return quadraticForm(m.aa, u, v);
}

Single vmqqv(const Model& m, const Vec3& u, const Vec3& v)
{
    return quadraticForm(m.qq, u, v);
}

void difv(const Vec3& a, const Vec3& b, Vec3& c)
{
    for (int i = 1; i <= 3; ++i) {
        c(i) = a(i) - b(i);
    }
}

Single cosvv(const Model& m, const Vec3& u, const Vec3& v)
{
    const Single uu = vmaav(m, u, u);
    const Single vvLength = vmaav(m, v, v);
    const Single uv = vmaav(m, u, v);
    const Single product = uu * vvLength;
    // A zero vector or a metric that is not positive definite has no usable length: the
    // square root of a negative product would be NaN.
    if (product >= std::numeric_limits<Single>::min() && std::isfinite(product)) {
        const Single cosine = uv / singleSqrt(product);
        if (std::isfinite(cosine)) {
            return cosine;
        }
    }
    // The product left the Single range although both lengths are fine: take it in double.
    if (uu > 0 && vvLength > 0 && std::isfinite(uu) && std::isfinite(vvLength) &&
        std::isfinite(uv)) {
        return static_cast<Single>(static_cast<double>(uv) /
                                   (std::sqrt(static_cast<double>(uu)) *
                                    std::sqrt(static_cast<double>(vvLength))));
    }
    return 1;
}

void unity(const Model& m, const Vec3& v, Vec3& u, Integer f)
{
    Single square;
    if (f < 1) {
        const auto& g = m.aa;
        square = g(1, 1) * v(1) * v(1) + g(2, 2) * v(2) * v(2) + g(3, 3) * v(3) * v(3) +
                 (g(1, 2) + g(2, 1)) * v(1) * v(2) + (g(1, 3) + g(3, 1)) * v(1) * v(3) +
                 (g(2, 3) + g(3, 2)) * v(2) * v(3);
    } else {
        square = v(1) * v(1) + v(2) * v(2) + v(3) * v(3);
    }
    // Under a metric that is not positive definite the square can be negative.
    if (!(square > 0)) {
        return;
    }
    const Single length = singleSqrt(square);
    if (!std::isfinite(length)) {
        return;
    }
    const Single x = v(1) / length;
    const Single y = v(2) / length;
    const Single z = v(3) / length;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        return;
    }
    u(1) = x;
    u(2) = y;
    u(3) = z;
}

void norm(const Model& m, const Vec3& a, const Vec3& b, Vec3& c, Integer f)
{
    const Single c1 = a(2) * b(3) - a(3) * b(2);
    const Single c2 = a(3) * b(1) - a(1) * b(3);
    const Single c3 = a(1) * b(2) - a(2) * b(1);
    if (f > 0) {
        c(1) = c1;
        c(2) = c2;
        c(3) = c3;
        return;
    }
    // bb·(a × b) points along the fractional direction normal to a and b; the factor of the
    // cell volume is left out, as every caller normalises afterwards.
    const auto& r = m.bb;
    for (int i = 1; i <= 3; ++i) {
        c(i) = r(i, 1) * c1 + r(i, 2) * c2 + r(i, 3) * c3;
    }
}

// |f| = 1: columns p, p × q, p × (p × q) (column 3 in the pq plane, away from q).
// Otherwise: columns p, (p × q) × p, p × q (column 2 in the pq plane, toward q).
// f < 1 works in fractional components with metric lengths, f ≥ 1 in Cartesian ones.
// A raw axis of zero length gives a zero column.
void axes(Model& m, Vec3& p, Vec3& q, Integer f)
{
    Vec3 r1;
    Vec3 r2;
    Vec3 r3;
    Vec3 second;
    if (f == 0) {
        for (int i = 1; i <= 3; ++i) {
            p(i) = i == 1 ? 1 : 0;
            q(i) = i == 2 ? 1 : 0;
        }
        r1(1) = 1;  // p and q may be one vector: work from fresh copies
        second(2) = 1;
    } else {
        r1 = p;
        second = q;
    }
    if (f == 1 || f == -1) {
        norm(m, r1, second, r2, f);
        norm(m, r1, r2, r3, f);
    } else {
        norm(m, r1, second, r3, f);
        norm(m, r3, r1, r2, f);
    }
    const Integer flag = f < 1 ? -1 : 1;
    const Vec3* raw[] = {&r1, &r2, &r3};
    for (int k = 1; k <= 3; ++k) {
        Vec3 unit;
        unity(m, *raw[k - 1], unit, flag);
        setColumn(m.matrix1, k, unit);
    }
}

void mm(Model& m)
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m.matrix3(i, j) = m.matrix1(i, 1) * m.matrix2(1, j) +
                              m.matrix1(i, 2) * m.matrix2(2, j) +
                              m.matrix1(i, 3) * m.matrix2(3, j);
        }
    }
}

void rotate(Model& m, Integer axis, Single angle)
{
    if (axis < 1 || axis > 3 || !std::isfinite(angle)) {
        return;
    }
    const Integer c = axis % 3 + 1;  // the other two screen axes, in cyclic order
    const Integer b = c % 3 + 1;
    const Single cosine = static_cast<Single>(std::cos(static_cast<double>(angle)));
    const Single sine = static_cast<Single>(std::sin(static_cast<double>(angle)));
    Table<Single, 3, 3> r;
    r(axis, axis) = 1;
    r(c, c) = cosine;
    r(b, b) = cosine;
    r(c, b) = sine;
    r(b, c) = -sine;
    copyMatrix(m.refv, m.matrix1);
    copyMatrix(r, m.matrix2);
    mm(m);
    copyMatrix(m.matrix3, m.refv);
}

Vec3 column(const Table<Single, 3, 3>& t, Integer k)
{
    Vec3 v;
    for (int i = 1; i <= 3; ++i) {
        v(i) = t(i, k);
    }
    return v;
}

void setColumn(Table<Single, 3, 3>& t, Integer k, const Vec3& v)
{
    for (int i = 1; i <= 3; ++i) {
        t(i, k) = v(i);
    }
}

void copyMatrix(const Table<Single, 3, 3>& from, Table<Single, 3, 3>& to)
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            to(i, j) = from(i, j);
        }
    }
}
