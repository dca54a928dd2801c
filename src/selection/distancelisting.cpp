#include "selection/distancelisting.h"

#include "core/codes.h"
#include "core/numtext.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

std::string codeField(Integer code)
{
    return aright(formatNumber(static_cast<double>(code), "########"), 8);
}

std::string nameField(const Model& m, Integer code)
{
    const Integer atom = atomlist(code);
    return aright(m.chem.contains(atom) ? m.chem(atom) : std::string{}, 6);
}

std::string coordinateFields(const Vec3& p)
{
    constexpr const char* pattern = "\\ 0.0000;-0.0000;\\ 0.0000";
    return formatNumber(p(1), pattern) + ", " + formatNumber(p(2), pattern) + ", "
           + formatNumber(p(3), pattern);
}

// Angle in degrees at the vertex p0 between neighbours at p and q, from the stored positions
// in double and rounded only for display: Single lengths put the cosine of three atoms on a
// line through a centre of symmetry just above -1, and 180° would list as 179.98. Rounding can
// still put a cosine beyond ±1, where the arc cosine has no value; it counts as ±1.
double angleDegrees(const Model& m, const Vec3& p0, const Vec3& p, const Vec3& q)
{
    double u[3];
    double v[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = static_cast<double>(p(k + 1)) - p0(k + 1);
        v[k] = static_cast<double>(q(k + 1)) - p0(k + 1);
    }
    double uv = 0;
    double uu = 0;
    double vv = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double g = m.aa(i + 1, j + 1);
            uv += u[i] * g * v[j];
            uu += u[i] * g * u[j];
            vv += v[i] * g * v[j];
        }
    }
    const double lengths = std::sqrt(uu * vv);
    if (!(lengths > 0)) {
        return 0;  // neighbours lie apart from the origin, so only a broken metric gets here
    }
    return std::acos(std::clamp(uv / lengths, -1.0, 1.0)) * 180 / 3.141592653589793;
}

}  // namespace

void sortNeighbours(std::vector<Neighbour>& table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i].distance > table[j].distance) {
                std::swap(table[i], table[j]);
            }
        }
    }
}

void listNeighbours(const Model& m, Integer origin, const Vec3& p0,
                    std::vector<Neighbour>& table, bool angles, OutputList& out)
{
    sortNeighbours(table);
    out.addRow("                CODE       x        y        z");
    out.addRow("Distance from (" + codeField(origin) + ") " + coordinateFields(p0) + " to "
               + formatNumber(static_cast<double>(m.ar(3)), "##") + " thru "
               + formatNumber(static_cast<double>(m.ar(4)), " ##"));
    const std::string originName = nameField(m, origin);
    for (const Neighbour& row : table) {
        out.addRow(originName + " " + nameField(m, row.code) + " (" + codeField(row.code) + ") "
                   + coordinateFields(row.position) + " is "
                   + formatNumber(row.distance, " ##.0000") + " " + m.angstrom);
    }
    out.addRow("");

    if (!angles || table.size() < 2) {
        return;
    }
    out.addRow("Angle around  " + originName + " (" + codeField(origin) + ")");
    out.addRow("    A      B      C    CODE A    CODE B    CODE C");
    for (std::size_t k = 0; k + 1 < table.size(); ++k) {
        for (std::size_t l = k + 1; l < table.size(); ++l) {
            const double angle = angleDegrees(m, p0, table[k].position, table[l].position);
            out.addRow(nameField(m, table[k].code) + " " + originName + " "
                       + nameField(m, table[l].code) + " (" + codeField(table[k].code) + ") ("
                       + codeField(origin) + ") (" + codeField(table[l].code) + ") is "
                       + aright(formatNumber(angle, "###.00"), 6) + m.degree);
        }
    }
    out.addRow("");
}

std::vector<std::string> shortReachRows(const std::array<bool, 4>& axes, double completeTo,
                                        Single limit)
{
    std::string along;
    int named = 0;
    for (int i = 3; i >= 1; --i) {
        if (axes[static_cast<std::size_t>(i)]) {
            const char* joint = named == 0 ? "" : named == 1 ? " and " : ", ";
            along = std::string(1, char('a' + i - 1)) + joint + along;
            ++named;
        }
    }
    // Rounded down, so that the row never claims more than was searched; the allowance keeps a
    // distance of 15 computed a hair short of it at 15.00.
    const double complete = std::floor(completeTo * 100 + 1e-6) / 100;
    return {"Only four cells each way along " + along + " were searched: atoms between",
            formatNumber(complete, "0.00") + " \u00C5 and the limit of " + generalForm(limit)
                + " \u00C5 may be missing from this listing."};
}
