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
    // Cell items given with no value above 0 (0, negative, unknown '?', or text that is not one
    // number with an optional standard uncertainty in parentheses, such as '17,0610'): the text
    // as given and its line, from 1. An inapplicable '.' counts as no item, as CIF has it.
    struct GivenText {
        std::string text;
        std::size_t line = 0;
    };
    std::array<std::optional<GivenText>, 6> unusableCell;
    std::optional<std::vector<std::string>> operators;  // equivalent positions, one each
    std::vector<std::size_t> operatorLines;             // the file's line of each, from 1
    std::size_t operatorCount = 0;
    std::string operatorName;  // their data name, as a message names their loop or item
    std::size_t operatorNameLine = 0;  // the line of that loop or item, from 1
    // Atom-site rows as atom lines in the column order the atom record parser reads: label,
    // type symbol, x, y, z, Uiso (a B column as the U it equals), adp type, occupancy, calc flag.
    // A site whose x, y or z the file gives as unknown ('?' or '.') is left out, by its label.
    std::optional<std::vector<std::string>> atoms;
    std::vector<std::size_t> atomLines;  // the file's line of each row, from 1
    // The label of each site, as the file writes it without blanks around it: its anisotropic
    // rows name it so, whatever name it became. A site without one has its name.
    std::vector<std::string> atomLabels;
    std::size_t atomCount = 0;
    std::vector<std::string> unknownSites;  // their labels, as atomLabels
    // Labels of the rows kept that hold a blank, tab, comma or line break: no atom name holds
    // one, and the name has an underscore in the place of each.
    struct RenamedLabel {
        std::string given;     // each line break as a blank
        std::string imported;  // the atom's name
        std::string holds;     // what: "a blank or tab", "a line break", "a comma", listed
        std::size_t line = 0;
    };
    std::vector<RenamedLabel> renamedLabels;
    // Anisotropic rows, from a loop of their own or from columns of the atom-site loop: label,
    // the six coefficients, the cross terms in the order aniso names, and the type code of their
    // data names: 8 for Uij, 4 for Bij, 0 for betaij. A row with a coefficient given as unknown
    // is left out, by its label, unless an earlier loop gave that label's values, which stay;
    // in the atom-site loop, a site of an isotropic type whose six are all unknown or
    // inapplicable has no row. Rows of every loop are kept, with where their loop begins: a
    // later loop replaces the rows of the atoms it lists (see importCif). aniso is the order of
    // the last loop, into which the rows of earlier ones are turned. thermalCount is the most
    // rows one loop gives.
    std::optional<std::vector<std::string>> thermalRows;
    std::vector<std::size_t> thermalLoops;  // the offset in the text of each row's loop
    std::vector<std::string> thermalLabels;  // each row's label, as atomLabels
    std::size_t thermalCount = 0;
    std::vector<std::string> unknownThermal;
    std::string aniso;
    // The first number of an atom site the import takes (x, y, z, the isotropic value, the
    // occupancy) or of a thermal row that does not read wholly, naming it and its line: read up
    // to what cannot continue a number, '0,5' would be 0. Empty when every one reads.
    std::string numberFault;
    // Why the file cannot be imported, naming its line: a control character inside a value, or
    // a loop the structure takes whose last row is cut short. Empty when it can.
    std::string fault;
};

// Asked for each further structure that holds atom sites (after an "#===END" comment or a new
// data block that follows atom sites): true takes structure number instead of the one read so
// far, soFar; false keeps soFar.
using StructureQuestion = std::function<bool(int number, const CifStructure& soFar)>;

// Reads CIF text: items and loops by their data names in either case, older and newer (dotted)
// names alike, loop columns in any order, values quoted or in text fields, line ends LF, CR LF
// or CR. A file with a fault asks nothing and gives only the fault.
[[nodiscard]] CifStructure readCif(std::string_view text, const StructureQuestion& another);

// Shows what s gave in f: title, space group, cell, equivalent positions and atom lines; the
// fields of items s lacks keep their text.
void showCifItems(ParamFields& f, const CifStructure& s);

// Puts a read structure into m and f as an import, keeping nothing of the structure before:
// file name, no atoms, operators, selected atoms or bond instructions, title, space group, cell
// (a missing angle is 90°, as CIF has it), equivalent positions (only x, y, z when the file
// lists none; the identity first, where the program takes it, the others in the file's order),
// no centering and the atom lines, then interprets f into m; the atoms take the default kind
// and show in the window's own atom lines. The thermal rows whose labels are those of imported
// sites are kept with their order for the thermal window, each with the atom it is for (none
// when no row is): a row is for a site of exactly its label as the file writes it, before one
// whose label differs only in case, and of the rows for one atom the last is kept: a later
// loop's, or within one loop the later row. The others are left out. The notice says, in one
// message, which angles the file lacks and were taken as 90°, where the identity was moved to
// the front or only x, y, z was entered, which labels became other names (see renamedLabels)
// and which different labels became one name, which atom sites and which labels' rows were
// left out, which labels had a row more than their atoms, which atoms are drawn as spheres
// since their values are not positive (an isotropic value of 0 or less, anisotropic parameters
// that are not positive definite), and, last, for how many atoms the rows wait for the thermal
// window. A faulty file, a cell without one of its edges or with an item given with no value
// above 0 (naming each such item and its line), a structure without atoms, one beyond the
// tables, an operator list without the identity (naming its loop), a number that does not read
// wholly (see numberFault), an operator or atom row that cannot be read (named by its line in
// the file), or one that does not interpret leaves m and f as they were and says why.
[[nodiscard]] ParamOutcome importCif(Model& m, ParamFields& f, const CifStructure& s,
                                     const std::string& fileName);

struct CifText {
    bool ok = false;
    std::string text;
    std::string message;  // why the file could not be read
    // For the user once the structure is imported: the first ten lines that hold bytes that
    // are not UTF-8 in a file that holds UTF-8, what they were read as, and the count of the
    // rest. Empty where none does.
    std::string notice;
};

// The text of the file at path in UTF-8 (see decodeText); files beyond a size no crystal
// structure reaches are refused.
[[nodiscard]] CifText readCifFile(const std::string& path);
