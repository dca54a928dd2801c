#pragma once
// The parameter window's Interpret in both directions, its New and Move H to end, on plain texts.
#include "core/model.h"
#include "core/positional.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the parameter window shows, as texts; Interpret reads and writes these.
struct ParamFields {
    std::string title;                  // TextField1
    std::string spaceGroup;             // TextField2
    std::array<std::string, 6> cell;    // TextField3 to TextField8: a, b, c in Å, α, β, γ in °
    std::string positions;              // TextField9: one equivalent position a line
    std::string centering;              // TextField11: a centering vector, three numbers
    std::vector<std::string> matrices;  // ListBox1: one row per operator
    std::string atoms;                  // TextField10: one atom line a line
    std::vector<std::string> atomRows;  // ListBox2: one row per atom
};

// The six rows ListBox1 shows until operators are listed.
[[nodiscard]] const std::vector<std::string>& matrixExplanation();

// ListBox1's row of operator n: T1 R11 R12 R13 T2 R21 ... R33, as
// ' 2) .0000 -1x  0y  0z   .5000  0x  1y  0z   .0000  0x  0y -1z   '.
[[nodiscard]] std::string matrixRow(const Model& m, Integer n);

// TextField10's line of atom i, without its line end: 'C1,  0.10000,  0.20000,  0.30000,  0.0500'
// (the whole name, the isotropic value only for types 6 and 7, the comment only when there is
// one).
[[nodiscard]] std::string atomLine(const Model& m, Integer i);

// TextField10's text: the line of every atom, each ending with a line feed.
[[nodiscard]] std::string atomLines(const Model& m);

struct ParamOutcome {
    bool ok = true;
    std::string message;  // why nothing was stored, for the user
    std::string notice;   // said after a success, when there is something to add
    // After an import with anisotropic rows: the end of the notice while the rows wait for the
    // thermal window, and what it reads instead once an open thermal window has taken them in.
    std::string rowsWaiting;
    std::string rowsTaken;
};

// What the window showed when its fields last agreed with the model: the fields, and for each
// atom and operator the line that stood for it, trimmed and with runs of blanks cut, with its
// identity (atom i at i - 1), and the identity of the structure.
struct ParamShown {
    ParamFields fields;
    std::vector<std::string> atomLines;
    std::vector<Integer> atomIds;
    std::vector<std::string> operatorLines;
    std::vector<Integer> operatorIds;
    Integer structureId = 0;
};

// Whether f holds what the window showed, in the fields that Interpret reads.
[[nodiscard]] bool sameEntries(const ParamFields& f, const ParamFields& shown);

// What the window shows when its fields f agree with m and its atom lines are those the display
// writes for m's atoms.
[[nodiscard]] ParamShown shownStructure(const Model& m, const ParamFields& f);

// Interpret. With m.translate nonzero, fills f from the structure in m (display direction);
// the operator and atom fields and lists only where m has operators or atoms. With translate 0
// reads f into m (parse direction): title, space group, cell, one operator per line of
// positions and one atom per atom line, blank lines skipped, then centred copies of the
// operators that are not among them yet (the centering as decimals or fractions n/d); rewrites
// the cell fields and both lists. Each atom and operator line stands for the atom or operator
// whose shown line it is most like (see pairLines): a line as shown or moved, renamed or with a
// coordinate edited keeps its identity; a line that keeps neither the name nor two coordinates
// (two parts) of a shown line elsewhere, nor in its place a field of the line that no special
// position shares or two of its coordinates, is a new one. A CIF row is compared without its
// type symbol, field for field with an own line. An atom keeps
// the thermal parameters and kind code of the atom it stands for, unless its line gives another
// isotropic value; a CIF row whose adp type is anisotropic (see anisotropicAdpType) gives its
// value only to an atom without anisotropic parameters. A new atom has none (the default sphere,
// or the value its line gives) and the default kind. Imported
// thermal rows still waiting for the thermal window go with their atoms and are dropped for an
// atom whose line gave an isotropic value. Lines and angles left as the display wrote them keep
// their stored values exactly. A cell whose values stay as they were keeps the orientation. When
// atoms or operators are parsed, the selected atoms and bond instructions follow them (see
// followAtoms); what could not follow is said in the notice. Both directions end with translate
// 0 and therm. A parse that the tables cannot hold, whose angles cannot form a cell, whose cell
// field has a decimal comma, whose equivalent position is no operator (see readOperator), whose
// centering gives a number that is neither a decimal nor a fraction n/d, or more than three, or
// whose atom line gives no atom (no separator), lacks a coordinate, has one that is neither a
// number nor a fraction n/d, or has an isotropic value beyond the largest number the program
// holds, leaves m and f as they were (translate apart) and says why, naming the line by its
// number in the field. An import passes
// its atom lines as the imported CIF rows they are (see positional).
//
// Without shown, lines are compared with the display of m. With shown, a parse takes over only
// what was typed since the window showed it: the title, the space group, the cell, the operators
// with the centering, and the atoms each keep what m holds now while their fields hold what was
// shown (a cell or operators that m lacks are parsed all the same), and an atom line as it was
// shown keeps its atom as m holds it now, so what another window committed in the meantime
// stays. On success shown becomes what the window now shows.
[[nodiscard]] ParamOutcome interpretParameters(Model& m, ParamFields& f,
                                               ParamShown* shown = nullptr,
                                               AtomLineSource source = AtomLineSource::typed);

struct MovedLines {
    bool ok = true;
    std::string text;     // the reordered lines, each ending with a line feed
    std::string message;  // why the lines were left as they were
};

// Move H to end: the atom lines that are not blank, trimmed and with runs of blanks cut, those
// whose name begins with H (either case) after the others, both in their order; blank lines are
// dropped. More lines than the table has atoms are refused.
[[nodiscard]] MovedLines moveHydrogenToEnd(std::string_view atoms);
