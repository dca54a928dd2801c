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

// Angle in degrees at the vertex between two neighbours at distances dk and dl (Å), from the
// metric dot product of their difference vectors. The product of the two distances is formed
// in Single, the rest in double. Three atoms on a line can round the cosine beyond ±1, where
// the arc cosine has no value; such a cosine counts as ±1 (0° or 180°).
Single angleDegrees(Single dot, Single dk, Single dl)
{
    const Single lengths = dk * dl;
    const double cosine = std::clamp(static_cast<double>(dot) / lengths, -1.0, 1.0);
    return static_cast<Single>(std::acos(cosine) * 180 / 3.141592653589793);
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
        Vec3 vk;
        difv(table[k].position, p0, vk);
        Vec3 g;  // aa·vk, formed once for every partner of k
        for (int i = 1; i <= 3; ++i) {
            g(i) = m.aa(i, 1) * vk(1) + m.aa(i, 2) * vk(2) + m.aa(i, 3) * vk(3);
        }
        for (std::size_t l = k + 1; l < table.size(); ++l) {
            Vec3 vl;
            difv(table[l].position, p0, vl);
            const Single dot = vv(vl, g);
            const Single angle = angleDegrees(dot, table[k].distance, table[l].distance);
            out.addRow(nameField(m, table[k].code) + " " + originName + " "
                       + nameField(m, table[l].code) + " (" + codeField(table[k].code) + ") ("
                       + codeField(origin) + ") (" + codeField(table[l].code) + ") is "
                       + aright(formatNumber(angle, "###.00"), 6) + m.degree);
        }
    }
    out.addRow("");
}
