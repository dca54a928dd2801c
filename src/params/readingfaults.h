#pragma once
// Why an equivalent position or an atom record was refused, for the messages that name its line.
#include "core/positional.h"
#include "core/symmetry.h"
#include "core/therm.h"

#include <string>
#include <string_view>

// The clause that follows the quoted text of an operator read without the status ok:
// "cannot be read: its first part, '2x', gives x a factor other than 1 or -1", "is not a
// symmetry operation: it maps every atom onto a plane".
[[nodiscard]] std::string operatorFault(const OperatorReading& r);

// The clause that follows the quoted text of an atom record refused for a coordinate or its
// isotropic value, or for giving no atom at all: "has no z", "has the coordinate 'abc', which is
// neither a number nor a fraction".
[[nodiscard]] std::string atomRecordFault(const PositionalResult& r);

// The clause that follows the quoted text of an atom line whose name, the text before its first
// comma, holds a blank or tab: "has a blank in the name 'Ca one': an atom name holds no blank
// or tab, and ends at the first one; write it as 'Ca_one'".
[[nodiscard]] std::string nameWithBlankFault(std::string_view name);

// The clause that follows the quoted text of a line whose text before its first comma holds a
// blank or tab and that reads as a whole both with that text as the name and with the name
// ending at the blank, what follows it being the line's second field, named by second ("x",
// "value 1"): "reads two ways, as the name 'O 1' (but an atom name holds no blank or tab) or as
// the name 'O' with '1' as x; write it as 'O_1, 0.1, 0.2, 0.3' or as 'O, 1, 0.1, 0.2, 0.3'".
// Where the first reading is not whole (nameReadsWhole false), a bare whole number after the
// blank may still end the name, and only the second spelling is offered as a line: "reads two
// ways, as the name 'O 1' (but an atom name holds no blank or tab) with '0.1' as x, or as the
// name 'O' with '1' as x; write it as 'O, 1, 0.1, 0.2, ?', or name the atom 'O_1' and give it
// x, y and z".
[[nodiscard]] std::string twoReadingsFault(std::string_view line, std::string_view second,
                                           bool nameReadsWhole = true);

// The clause that follows a thermal value that a structure file would save so that it reads
// back otherwise: "which a structure file would save as 0, the default sphere; use 0 or a value
// above 0.000005". Empty for SavedReading::same.
[[nodiscard]] std::string savedReadingFault(SavedReading r);
