/*
 * Reads atom numbers typed into fields and words the messages about them. readAtomNumber keeps
 * readField's refusals as they are and maps only an accepted whole number through atomlist.
 * isAtomOf and notAnAtomMessage both use the range 1 to natom.
 */
#include "styles/typedatoms.h"

#include "core/codes.h"
#include "core/textutil.h"

FieldRead readAtomNumber(std::string_view label, std::string_view text, std::string_view outcome,
                         std::optional<double> whenEmpty)
{
    FieldRule rule{label, "an atom number", FieldKind::whole};
    rule.whenEmpty = whenEmpty;
    FieldRead read = readField(rule, text, outcome);
    if (!read.refusal) {
        read.value = static_cast<double>(atomlist(read.whole()));
    }
    return read;
}

bool isAtomOf(const Model& m, Integer atom)
{
    return atom >= 1 && atom <= m.natom;
}

std::string notAnAtomMessage(const Model& m, std::string_view field, std::string_view text,
                             std::string_view outcome)
{
    const std::string quoted = "'" + std::string(trimmed(text)) + "' in " + std::string(field);
    // A structure without atoms gets its own sentence, because the range would otherwise read
    // "numbered 1 to 0".
    if (m.natom < 1) {
        return quoted + " names no atom: this structure has no atoms yet. " + std::string(outcome);
    }
    return quoted + " is not an atom of this structure; its atoms are numbered 1 to "
           + std::to_string(m.natom) + ". " + std::string(outcome);
}

std::string atomCountHint(const Model& m)
{
    return "Use only the atom number to specify atoms (all symmetries will be used). There are "
           + std::to_string(m.natom) + " atoms.";
}
