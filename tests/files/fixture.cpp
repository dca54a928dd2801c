/*
 * Builds the models the file tests start from: openedModel is the state after setOpeningValues,
 * and smallStructure fills every section of a structure on top of it. smallStructureText holds the
 * exact text that structure saves as, so a value changed in one must be changed, in its written
 * form, in the other. The model's accessors count from 1, hence every i - 1.
 */
#include "fixture.h"

Model openedModel()
{
    Model m;
    setOpeningValues(m);
    return m;
}

namespace {

// rows[i - 1] is the part for coordinate i: fs(j, i, n) takes its coefficient of coordinate j and
// ts(i, n) its shift. The screw with shift {0, .5, .5} is written '.0000 -1x 0y 0z ,.5000 0x 1y 0z
// ,.5000 0x 0y -1z'.
void setOperator(Model& m, Integer n, const int rows[3][3], const float shift[3])
{
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m.fs(j, i, n) = static_cast<Single>(rows[i - 1][j - 1]);
        }
        m.ts(i, n) = shift[i - 1];
    }
}

}  // namespace

Model smallStructure()
{
    Model m = openedModel();
    m.header = "Test structure";
    // Entries 1 to 3 are a, b and c, and 7 to 9 the angles; the written cell line skips the three
    // zeros between them.
    const float cell[] = {10.2f, 12.5f, 7.8f, 0, 0, 0, 90, 105.3f, 90};
    for (int i = 1; i <= 9; ++i) {
        m.a(i) = cell[i - 1];
    }
    m.sgroup = "P 21/c";
    const int identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int screw[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    const int inversion[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const int glide[3][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    const float none[3] = {0, 0, 0};
    const float half[3] = {0, 0.5f, 0.5f};
    m.nsym = 4;
    setOperator(m, 1, identity, none);
    setOperator(m, 2, screw, half);
    setOperator(m, 3, inversion, none);
    setOperator(m, 4, glide, half);

    m.natom = 3;
    const char* names[] = {"Fe1", "O1", "C1"};
    const float xyz[3][3] = {{0.25f, 0, -0.125f}, {0.25f, 0.5f, -0.125f}, {0.1f, 0.2f, 0.3f}};
    // Six thermal values in the order aniso names, then the type code.
    const float tp[3][7] = {{0.012f, 0.015f, 0.018f, 0.001f, -0.002f, 0.003f, 9},
                            {0.05f, 0, 0, 0, 0, 0, 6},
                            {10.5f, 11.25f, 12, 0.5f, -0.25f, 0.125f, 4}};
    const float kinds[] = {12, 114, 12};
    for (Integer i = 1; i <= 3; ++i) {
        m.chem(i) = names[i - 1];
        for (int k = 1; k <= 3; ++k) {
            m.pp(k, i) = xyz[i - 1][k - 1];
        }
        for (int k = 1; k <= 7; ++k) {
            m.tp(k, i) = tp[i - 1][k - 1];
        }
        m.kind(i) = kinds[i - 1];
    }
    m.other(2) = "calc";
    m.aniso = "11 22 33 12 13 23 ";

    m.orgn(1) = 0.5f;
    m.orgn(3) = -0.25f;
    m.refv(1, 1) = 0.1f;
    m.refv(1, 3) = 0.03638127f;
    m.refv(2, 2) = 0.08f;
    m.refv(3, 3) = 0.13298945f;

    m.latom = 3;
    // A code reads as the atom number, three translation digits where 5 means no shift, and a
    // two-digit operator: 356504 is atom 3 under operator 4, one cell along b, written padded to
    // 00356504.
    m.atomsid(1) = 155501;
    m.atomsid(2) = 255502;
    m.atomsid(3) = 356504;

    m.nc = 2;
    // Two atom ranges, then maximum and minimum distance, bond radius, number of lines and colour.
    const float bonds[2][9] = {{1, 3, 1, 3, 1.7f, 0.9f, 0.04f, 5, 1},
                               {1, 1, 2, 3, 2.5f, 1.2f, 0.02f, 2, 14}};
    for (Integer i = 1; i <= 2; ++i) {
        for (int k = 1; k <= 9; ++k) {
            m.c(i, k) = bonds[i - 1][k - 1];
        }
    }
    return m;
}

std::string smallStructureText()
{
    // The scale line holds the opening values, since smallStructure leaves the scale factors as
    // openedModel set them.
    return "Test structure\n"
           "Cell parameters\n"
           "10.2, 12.5, 7.8, 90, 105.3, 90\n"
           "Symmetry matrices for space group P 21/c\n"
           ".0000  1x  0y  0z ,.0000  0x  1y  0z ,.0000  0x  0y  1z \n"
           ".0000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y -1z \n"
           ".0000 -1x  0y  0z ,.0000  0x -1y  0z ,.0000  0x  0y -1z \n"
           ".0000  1x  0y  0z ,.5000  0x -1y  0z ,.5000  0x  0y  1z \n"
           "Atom coordinates (x,y,z,name)\n"
           "   Fe1,  0.25000,  0.00000, -0.12500\n"
           "    O1,  0.25000,  0.50000, -0.12500, calc\n"
           "    C1,  0.10000,  0.20000,  0.30000\n"
           "Thermal parameters (11 22 33 12 13 23 ) and type\n"
           " 0.01200,  0.01500,  0.01800,  0.00100, -0.00200,  0.00300, 9\n"
           " 0.05000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6\n"
           " 10.50000,  11.25000,  12.00000,  0.50000, -0.25000,  0.12500, 4\n"
           "Origin and rotation matrix\n"
           " 0.50000,  0.00000, -0.25000\n"
           " 0.10000000,  0.00000000,  0.03638127\n"
           " 0.00000000,  0.08000000,  0.00000000\n"
           " 0.00000000,  0.00000000,  0.13298945\n"
           "3 atoms selected\n"
           "00155501, 00255502, 00356504\n"
           "Atom color and kind\n"
           "12, 114, 12\n"
           "2 bond types\n"
           "1, 3, 1, 3, 1.7000, .9000, .0400, 5, 1\n"
           "1, 1, 2, 3, 2.5000, 1.2000, .0200, 2, 14\n"
           "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)\n"
           "1.538, .850, 1.000, 4.0, 1., 1\n";
}
