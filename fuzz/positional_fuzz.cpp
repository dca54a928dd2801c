// Atom records, one a line, read as typed lines, as structure file lines, as imported CIF rows
// and as lines the parameter window shows, up to the table's end and beyond, and listed.
#include "core/positional.h"
#include "core/textutil.h"
#include "fuzzsupport.h"

namespace {

// Feeds each line to positional as the given source and checks, status by status, that only an
// accepted line adds an atom, and exactly one; afterwards every stored number must be finite and
// each atom must list as a row.
void readLines(Model& m, const std::vector<std::string_view>& lines, AtomLineSource source)
{
    for (const std::string_view line : lines) {
        const Integer before = m.natom;
        const PositionalResult r = positional(m, line, source);
        switch (r.status) {
        case PositionalStatus::ok:
            require(m.natom == before + 1, "an atom line did not add one atom");
            // The name rules bind only typed and imported lines; a structure file line may give a
            // name with blanks or control characters.
            require((source != AtomLineSource::typed && source != AtomLineSource::imported) ||
                        m.chem(m.natom).find_first_of(" \t") == std::string::npos,
                    "a typed or imported atom name holds a blank or a tab");
            require((source != AtomLineSource::typed && source != AtomLineSource::imported) ||
                        !controlOrLineBreak(m.chem(m.natom)),
                    "a typed or imported atom name holds a control character or line break");
            break;
        // These refusals, like the coordinate and isotropic ones below, must never come from a
        // structure file line, which the reader takes as it stands.
        case PositionalStatus::controlInName:
        case PositionalStatus::twoReadings:
            require(source != AtomLineSource::structureFile && m.natom == before,
                    "a name was refused in a file, or the refused line added an atom");
            break;
        case PositionalStatus::noSeparator:
            require(m.natom == before, "a line without a separator added an atom");
            break;
        // A full refusal is allowed only once the table holds maxAtoms atoms, so input with more
        // lines than that reaches this case.
        case PositionalStatus::full:
            require(before == maxAtoms && m.natom == before,
                    "a full table refused an atom it had room for, or changed");
            break;
        case PositionalStatus::badCoordinate:
            require(source != AtomLineSource::structureFile && m.natom == before,
                    "a coordinate was refused in a file, or the refused line added an atom");
            break;
        case PositionalStatus::missingCoordinate:
            require(source != AtomLineSource::structureFile && m.natom == before,
                    "a missing coordinate was refused in a file, or the refused line added an "
                    "atom");
            break;
        case PositionalStatus::badIsotropic:
            require(source != AtomLineSource::structureFile && m.natom == before,
                    "an isotropic value was refused in a file, or the refused line added an "
                    "atom");
            break;
        }
    }
    require(storesOnlyFiniteNumbers(m), "an atom holds a number that is not finite");
    // The row text is dropped; the loop only requires that listing each atom runs without fault.
    for (Integer i = 1; i <= m.natom; ++i) {
        (void)atomRow(m, i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The lines are views into the fuzzer's data, which stays valid for the whole call.
    const auto lines = inputLines(inputText(data, size));
    const FreshModel fresh;
    readLines(Module1, lines, AtomLineSource::typed);
    // Each source starts from the opened model, so atoms read in one pass do not fill the table
    // for the next; the FreshModel destructor resets after the last.
    freshModel();
    readLines(Module1, lines, AtomLineSource::structureFile);
    freshModel();
    readLines(Module1, lines, AtomLineSource::imported);
    return 0;
}
