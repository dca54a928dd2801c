#pragma once
// Atom records: the program's own atom line and a pasted CIF atom_site row.
#include "core/model.h"
#include "core/therm.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PositionalStatus {
    ok,
    noSeparator,    // no separator, or nothing but blanks: nothing stored; the row is " "
    full,           // already maxAtoms atoms; nothing stored
    badCoordinate,      // typed or imported: x, y or z is neither a number nor a fraction
                        // within a Single's range; nothing stored
    missingCoordinate,  // typed: x, y or z is missing or empty; nothing stored
    badIsotropic,       // typed or imported: the isotropic value is a number beyond a Single's
                        // range, a CIF row's that is no number, or one a structure file would
                        // save so that it reads back as another (see saved); nothing stored
    controlInName,      // typed or imported: the name holds a control character or a line
                        // break (see controlOrLineBreak); nothing stored
    twoReadings,        // typed or imported: the text before the first comma holds a blank or
                        // tab, and the line reads as a whole both with that text as the name and
                        // with the name ending at the blank (see positional); nothing stored
};

struct PositionalResult {
    PositionalStatus status = PositionalStatus::ok;
    std::string row;  // listing row of the new atom
    // The record gave the atom its thermal parameters: a CIF row, or an own line with an
    // isotropic value. Otherwise the atom kept those its row held.
    bool thermalGiven = false;
    // badCoordinate: the coordinate's text; missingCoordinate: x, y or z; badIsotropic: the
    // isotropic value's text; twoReadings: the line as given.
    std::string coordinate;
    bool cifRow = false;     // the record was read as a CIF row
    // A CIF row whose adp type (see anisotropicAdpType) makes its value the equivalent isotropic
    // one of an ellipsoid. It is stored as the isotropic value all the same; the caller decides
    // whether an atom that has anisotropic parameters keeps them.
    bool equivalentValue = false;
    // badIsotropic of a value within a Single: how a structure file would read it back.
    SavedReading saved = SavedReading::same;
    // badCoordinate of x where x is what followed a name that ended at a blank or tab before
    // the line's first comma, and is no number: the text before that comma, which the user may
    // have meant as the name.
    std::string nameWithBlank{};
    // controlInName: the code point of the character.
    char32_t control = 0;
    // twoReadings: whether the line gives x, y and z with the text before its first comma as
    // the name; where not, what follows the name's blank is a bare whole number.
    bool nameReadsWhole = true;
};

// Where an atom record comes from. A typed line may hold an isotropic U before its comment;
// the structure file writes none, so there everything after z is the comment, also one that
// starts with a number. An imported row is a CIF row whatever its type symbol: the import
// knows its columns. A typed or imported name holds no blank or tab; a structure file's name
// is all the text before the first comma, blanks and all, as files have always been read (the
// loader then puts underscores in their place and says so).
enum class AtomLineSource { typed, structureFile, imported };

// Appends atom natom + 1 from one record and resets the search runs to all atoms.
// Fields split at commas, or, in a line without a comma, at runs of blanks and tabs; a typed or
// imported name ends at its first blank, tab or comma, and in a line with commas what follows
// it up to the first comma is x, also where it could be a type symbol. Such a line, read so,
// has a field more than with all the text before the first comma as the name, which the user
// may have meant ('O 1, 0.1, 0.2, 0.3'): where that reading too gives x, y and z, fields that
// read as coordinates or begin as ones ('0.3x'), the two cannot be told apart and the line is
// refused (twoReadings); where it lacks one ('C1 0.1, 0.2, 0.3', 'O1 0.1, 0.2, 0.3, water'),
// the line is read with the name ending at the blank, unless what follows the blank is a bare
// whole number ('O 1, 0.1, 0.2, ?'), which may end the name as well, and the line is refused
// too. A typed or imported name holds no control character or line break. A record
// whose second field cannot be a CIF type symbol (empty, beginning with a digit, a sign or a
// point, or holding a point before a digit, as numbers and mistyped numbers do, unless it ends
// in the sign of a charge such as 'Fe2.5+') is an own line:
// name, x, y, z, then (typed) an optional isotropic value, stored as type 6 (Uiso, or B above
// 0.2), and the comment: the rest of the line after the separator and the one blank a writer
// puts after a comma. Any other record is a CIF row: label, type symbol, x, y, z, Uiso in Å²
// (stored so that therm reads it as U whatever its size), adp type, occupancy, further columns.
// A typed record without a type symbol whose value after z is a number, '?' or '.' followed by
// an adp type is a CIF row in the older column order (label, x, y, z, value, adp type, and
// further columns, the type symbol among them or not): its value reads as a CIF row's, and a
// number after the adp type is its occupancy; its cifRow is false, as it has no type symbol.
// A CIF row gives its value as an equivalent one (equivalentValue) when its adp type says so,
// and as a B, converted to U, when its adp type is Biso, Bani or Bovl (in any case), unless it
// is imported: the import has made a B column the U it equals. A CIF row whose value is
// unknown ('?'), inapplicable ('.') or missing gives none, as an own line without one.
// Coordinates are numbers or fractions n/d. A typed or imported record with a coordinate that
// is neither, or a typed one without x, y or z, is refused; a structure file's coordinate is
// read up to what cannot continue a number, and a missing one as 0, as files always were. A
// typed or imported isotropic value that is a number beyond a Single, which would be stored as
// 0, or that a structure file would save as 0 or as a B, is refused too, and so is a typed or
// imported CIF row's value that is no number.
[[nodiscard]] PositionalResult positional(Model& m, std::string_view line,
                                          AtomLineSource source = AtomLineSource::typed);

// Whether a CIF adp type (_atom_site_adp_type, or the older _atom_site_thermal_displace_type),
// in any case, describes each atom by more than a sphere, so that the U_iso_or_equiv beside it
// is an equivalent value: Uani and Bani (a tensor), and Umpe (a multipole expansion). Uiso,
// Biso and the overall Uovl and Bovl are isotropic.
[[nodiscard]] bool anisotropicAdpType(std::string_view type);

// A coordinate field as positional reads a typed or imported one: a number (its standard
// uncertainty ignored) or a fraction n/d, as equivalent positions and the centering write them;
// empty or missing reads as 0. None for any other text, and for a number beyond a Single, which
// would be stored as 0.
[[nodiscard]] std::optional<Single> atomCoordinate(std::string_view field);

// An atom record's fields as positional splits a structure file's: at every comma, keeping
// their blanks, or in a record without a comma at runs of blanks and tabs.
[[nodiscard]] std::vector<std::string_view> atomRecordFields(std::string_view line);

// Listing row of atom i: number, name, x, y, z, the isotropic value of an atom of type 6 or 7
// (else "   aniso"), a blank and the comment.
[[nodiscard]] std::string atomRow(const Model& m, Integer i);
