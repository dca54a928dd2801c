#pragma once
// The structure text file: the model written as the file's text, and that text read back.
#include "core/model.h"

#include <string>
#include <string_view>
#include <vector>

// The whole file for the structure and drawing state of m, every line ending in a line feed.
[[nodiscard]] std::string structureText(const Model& m);

enum class ReadStatus {
    ok,
    notStructureFile,  // line 2 is not "Cell parameters"
    endsEarly,         // a section is missing at the end of the text
    overCapacity,      // more operators, atoms, selected atoms, kinds or bond values than fit
    badCount,          // a count line gives no count within its table, or one that disagrees
                       // with the lines that follow it
    badLine,           // a line is not what its place calls for: a header, numbers, an
                       // operator or an atom line
    invalidCell,       // the cell angles cannot form a cell
};

struct ReadResult {
    ReadStatus status = ReadStatus::ok;
    std::string message;               // for the user when the status is not ok
    std::vector<std::string> notices;  // for the user when the text read: assumptions made
};

// Reads the text of a structure file (line ends LF or CR LF; UTF-8, with bytes that are not
// read as Windows-1252, see decodeText) into m: the structure, the selection, the kinds, the
// bond instructions, the orientation and the scale factors. Blank lines after the title are
// passed over. Works on a copy and replaces m only when the whole text read; otherwise m is
// unchanged and the message names the line that failed. Values the writer never writes are
// loaded as the reader takes them, with one notice for the file, a line each, naming their line
// and what stands in their place: bytes that are not UTF-8 in a file that holds UTF-8 (their
// Windows-1252 characters, the line as loaded shown, in the first ten such lines; the rest
// counted); a cell edge of 0 or less or an angle of 0 (10 Å, 90°); an origin line without
// three fields or with a blank one (atom 1's place); a blank thermal value (0) or type code (6,
// where the line gives no other value than the first, else the file is refused); a blank value
// of the rotation matrix (the cell's own frame); a blank atom code (left out); a blank or
// missing kind (14, or 12 past the end of the line); a missing bond value or a blank distance
// or radius (0); missing scale factors (their start values); an operator that is no symmetry
// operation (see readOperator; as written). Thermal values are kept as written, a first one of
// 0 or less too. Messages and notices that name a line name the file too when name is given.
// Leaves Module1.filename to the caller.
[[nodiscard]] ReadResult readStructure(Model& m, std::string_view text,
                                       std::string_view name = {});

// The name the save dialog offers for the current file name: "MyRadove" when there is none,
// and the first ".cif", then the first ".txt" (either case) turned into ".dvk".
[[nodiscard]] std::string offeredSaveName(std::string_view filename);
