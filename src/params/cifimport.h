#pragma once
// CIF import: the items of a structure that the parameter window takes from a CIF file.
#include "core/model.h"
#include "params/paraminterpret.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a file gave; an empty optional is an item the file did not give. Loops keep their first
// rows up to one more than the tables hold, and count all of them.
struct CifStructure {
    std::optional<std::string> title;       // _chemical_formula_sum
    std::optional<std::string> spaceGroup;  // the Hermann-Mauguin name
    std::array<std::optional<Single>, 6> cell;  // a, b, c in Å, α, β, γ in °; only values > 0
    std::optional<std::vector<std::string>> operators;  // equivalent positions, one each
    std::size_t operatorCount = 0;
    // Atom-site rows as atom lines in the column order the atom record parser reads: label,
    // type symbol, x, y, z, Uiso (or Biso), adp type, occupancy, calc flag.
    std::optional<std::vector<std::string>> atoms;
    std::size_t atomCount = 0;
    // Anisotropic rows: label and the six coefficients, the cross terms in the order aniso
    // names, and a type code where the coefficients are not Uij.
    std::optional<std::vector<std::string>> thermalRows;
    std::size_t thermalCount = 0;
    std::string aniso;
};

// Asked where a further structure begins (an "#===END" comment or a new data block after one
// that held atom sites, before the next item): true reads structure number instead of the one
// read so far, soFar; false ends the reading with soFar.
using StructureQuestion = std::function<bool(int number, const CifStructure& soFar)>;

// Reads CIF text: items and loops by their data names in either case, older and newer (dotted)
// names alike, loop columns in any order, values quoted or in text fields, line ends LF, CR LF
// or CR.
[[nodiscard]] CifStructure readCif(std::string_view text, const StructureQuestion& another);

// Shows what s gave in f: title, space group, cell, equivalent positions and atom lines; the
// fields of items s lacks keep their text.
void showCifItems(ParamFields& f, const CifStructure& s);

// Puts a read structure into m and f as an import: file name, no atoms, operators, selected
// atoms or bond instructions, the thermal rows and their order, title, space group, cell (a
// missing angle is 90°), equivalent positions (only x, y, z when the file lists none) and atom
// lines, then interprets f into m. A structure without cell or atoms, one beyond the tables, or
// one that does not interpret leaves m and f as they were and says why.
[[nodiscard]] ParamOutcome importCif(Model& m, ParamFields& f, const CifStructure& s,
                                     const std::string& fileName);

struct CifText {
    bool ok = false;
    std::string text;
    std::string message;  // why the file could not be read
};

// The text of the file at path; files beyond a size no crystal structure reaches are refused.
[[nodiscard]] CifText readCifFile(const std::string& path);
