#pragma once
// Which line of an edited text stands for which line a window showed, so that an edit lands on
// the atom or operator its line was shown for.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a line says, field by field, each field as a key that is equal for fields that say the
// same: texts without regard to case, numbers and fractions n/d by their value (a value that
// atoms on special positions share, see atomLineFields, by that value, so 1/3, 0.3333 and
// 0.33333 say the same), the parts of an equivalent position by the operator they give. Each
// field has a role, which says how much a line must keep of another to stand for it (see
// pairLines).
enum class FieldRole {
    name,         // enough wherever the lines stand
    place,        // two are enough wherever the lines stand, one in the line's place
    sharedPlace,  // a place many lines hold: with another place enough in the line's place only
    other,        // enough in the line's place
    shared,       // a value many lines hold: counted, but never enough
};
struct LineFields {
    std::vector<std::string> keys;
    std::vector<FieldRole> roles;  // one for each key
    auto operator<=>(const LineFields&) const = default;
};
using LineReading = LineFields (*)(std::string_view line);

// An atom line: a name, x, y, z and what else the line gives, split at commas, tabs and blanks
// alike, so "C1, 0.10000, 1/2" says what "c1 0.1 0.5" says. A coordinate that atoms on special
// positions share (0, 1/4, 1/3, 1/2, 2/3 or 3/4 of the cell, also a whole cell on or back, to
// four decimals) is a shared place.
[[nodiscard]] LineFields atomLineFields(std::string_view line);
// The same of a line's fields as split already: name, x, y, z and the rest.
[[nodiscard]] LineFields atomFields(const std::vector<std::string_view>& fields);

// A line of thermal parameters, read as an atom line, in which only the name says which atom
// the line is for: zeros and type codes stand on most lines, and equal values on the lines of
// atoms alike.
[[nodiscard]] LineFields thermalLineFields(std::string_view line);

// An equivalent position: its three parts as the operator parser reads them, translations to the
// three decimals the window shows, so "x, y, z" says what "+x,+y,+z" says and "z+1/3" what
// ".333+z" says.
[[nodiscard]] LineFields operatorLineFields(std::string_view line);

// The name of an atom line: the text before its first comma, tab or blank.
[[nodiscard]] std::string_view atomLineName(std::string_view line);

// For each edited line, the index of the shown line it stands for; none for a line typed anew.
// Each shown line stands for at most one edited line. A line keeps a field of another where the
// field at the same place is equal, and says the same when it keeps all its fields. It may stand
// for a line wherever either stands when it keeps the line's name or two of its places, shared
// places not counted; one equal value proves little, as 0, 1/4 and 1/2 stand on many lines at
// special positions and x or -x in many equivalent positions. In the line's place, between the
// same lines kept in place, it may stand for it also by what is the line's own: one field that
// is no shared value or shared place, or two places, shared ones counted (so a rename on a
// special position keeps its atom); never by one shared value or place alone. Lines kept in
// place are those the diff of step 1 keeps and those steps 2 and 3 pair by a whole place and
// element, a name or two places, as many of these as keep the order of both lists with the
// former (the longest such chain): so where every line was edited, a line typed after all of
// them is not in the place of a line deleted before them.
// 1. Lines that say the same pair first: as a text diff keeps lines in place (the longest run in
//    common; of runs as long, the one beside which the other lines, in order, keep the most of
//    the lines they face, so that of equal lines the unchanged ones stay in their places among
//    changed ones), then those that moved, equal ones in their order.
// 2. An atom line pairs with a leftover atom line whose whole place it keeps (x, y and z, shared
//    places counted) and whose element its name begins with, wherever either stands and
//    whatever name it keeps: of atoms of one element at one place (a split site), the line
//    that keeps one's name takes it, then the one that keeps the most of it, then the nearest;
//    atoms at one place of other elements (a mixed site) are told apart by their elements.
//    These pairs mark places as those of step 3 by a name or two places do.
// 3. A changed line pairs with the leftover shown line it may stand for of which it keeps the
//    most, wherever either of them moved: a renamed line keeps every other field, an edited
//    coordinate the name and the other numbers. A line that keeps a shown line's name or a
//    field that is no shared value or shared place keeps more of it than any number of shared
//    values of another. Of lines that keep only shared values of one, the line typed over it
//    (facing it) whose name is of its element keeps more than the others, then the one that
//    keeps more fields, then the one typed over it. Such values let a line of another element
//    beside it stand for it only where the line keeps its whole place (an element substituted
//    at a site, moved beside its own line by a line deleted or added above) and is not typed
//    over a changed atom of its own element. Where lines want one shown line, the line that
//    keeps more takes it, then the earlier; of shown lines kept alike, the one nearest its
//    place. A first trial, among the places of step 1 alone, finds the pairs by a name or two
//    places; those in the chain are settled, and the others pair again among the places they
//    all mark, each wanting what it keeps the most of with the settled lines still free.
// 4. A changed line whose such lines were all taken pairs with the leftover line in its place
//    (the same turn between the same lines kept in place) when it keeps enough of it to stand
//    for it there, shared values of another element beside it counted only as in step 3.
// 5. A line still left pairs with a leftover line elsewhere whose name or two places it keeps,
//    the one it keeps the most of, nearest its place.
// Any other line is typed anew. Lines compare as given: callers trim them and cut runs of blanks.
[[nodiscard]] std::vector<std::optional<std::size_t>> pairLines(
    const std::vector<std::string>& shown, const std::vector<std::string>& edited,
    LineReading read);
