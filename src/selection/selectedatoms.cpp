#include "selection/selectedatoms.h"

#include "core/codes.h"
#include "core/dialogs.h"
#include "core/numtext.h"
#include "core/textutil.h"
#include "files/bondrecord.h"
#include "files/textlines.h"

#include <cmath>
#include <string_view>

namespace {

// The first entry at xyz of the given kind, cell origin or not; 0 when there is none.
Integer findEntry(const Model& m, const Vec3& xyz, bool cellOrigin)
{
    for (Integer i = 1; i <= m.latom; ++i) {
        bool match = true;
        for (int k = 1; k <= 3 && match; ++k) {
            match = withinOnePlace(double(xyz(k)) - m.atoms(k, i));
        }
        if (match && namesCellOrigin(m, m.atomsid(i)) == cellOrigin) {
            return i;
        }
    }
    return 0;
}

// True when the run visits at least one code: every field of the first end is no greater than
// that of the last.
bool visitsAnything(Integer first, Integer last)
{
    return tz(first) <= tz(last) && ty(first) <= ty(last) && tx(first) <= tx(last)
           && symlist(first) <= symlist(last) && atomlist(first) <= atomlist(last);
}

std::string coordinateText(Single v)
{
    return formatNumber(v, "\\ 0.0000;-0.0000;\\ 0.0000");
}

}  // namespace

bool modeIs(const Model& m, std::string_view word)
{
    return equalsNoCase(m.quest, word);
}

StoreResult store(Model& m, Integer code, const Vec3& xyz)
{
    if (const Integer i = findEntry(m, xyz, namesCellOrigin(m, code)); i > 0) {
        if (code >= 0) {
            return StoreResult::unchanged;
        }
        m.latom = m.latom - 1;
        for (Integer j = i; j <= m.latom; ++j) {
            m.atomsid(j) = m.atomsid(j + 1);
            for (int k = 1; k <= 3; ++k) {
                m.atoms(k, j) = m.atoms(k, j + 1);
            }
        }
        return StoreResult::removed;
    }
    if (code < 1) {
        return StoreResult::unchanged;
    }
    if (m.latom >= maxSelected) {
        return StoreResult::refused;
    }
    m.latom = m.latom + 1;
    m.atomsid(m.latom) = code;
    for (int k = 1; k <= 3; ++k) {
        m.atoms(k, m.latom) = xyz(k);
    }
    return StoreResult::added;
}

std::string runOutsideAtomsMessage(const Model& m, Integer first, Integer last)
{
    return "The run " + std::to_string(first) + " to " + std::to_string(last)
           + " names atoms outside 1 to " + std::to_string(m.natom)
           + ". The list of atoms was not changed.";
}

std::string runOutsideOperatorsMessage(const Model& m, Integer first, Integer last)
{
    return "The run " + std::to_string(first) + " to " + std::to_string(last)
           + " names symmetry operators outside 1 to " + std::to_string(m.nsym)
           + ". The list of atoms was not changed.";
}

CodeStatus checkRun(const Model& m, Integer first, Integer last)
{
    if (!visitsAnything(first, last)) {
        return CodeStatus::ok;
    }
    // The fields of every code lie between those of the two ends.
    if (atomlist(first) < 1 || atomlist(last) > m.natom) {
        return CodeStatus::badAtom;
    }
    if (const CodeStatus status = checkCode(m, first); status != CodeStatus::ok) {
        return status;
    }
    return checkCode(m, last);
}

std::string outOfPlaneRow(const Model& m, Integer code, const Vec3& xyz)
{
    // Column 3 of aa·refv, summed as the drawing forms it: its dot product with a fractional
    // difference is that difference's length along the screen z axis, in Å.
    Vec3 toward;
    for (int k = 1; k <= 3; ++k) {
        toward(k) = m.aa(k, 1) * m.refv(1, 3) + m.aa(k, 2) * m.refv(2, 3)
                    + m.aa(k, 3) * m.refv(3, 3);
    }
    Single d = 0;
    for (int k = 1; k <= 3; ++k) {
        const Single v = m.orgn(k) - xyz(k);
        d = d + toward(k) * v;
    }
    const Integer atom = atomlist(code);
    const std::string name = m.chem.contains(atom) ? m.chem(atom) : std::string{};
    return aright(name, 6) + " (" + aright(formatNumber(double(code), "########"), 8) + ") "
           + coordinateText(xyz(1)) + ", " + coordinateText(xyz(2)) + ", "
           + coordinateText(xyz(3)) + " is " + coordinateText(d) + " " + m.angstrom
           + " from drawing plane";
}

void runstore(Model& m, OutputList& out)
{
    (void)runstore(m, out, noProgress());
}

bool runstore(Model& m, OutputList& out, Progress& progress)
{
    const Integer first = m.ar(1);
    const Integer last = m.ar(2);
    switch (checkRun(m, first, last)) {
    case CodeStatus::ok:
        break;
    case CodeStatus::badAtom:
        dialogs().message(runOutsideAtomsMessage(m, first, last));
        return true;
    case CodeStatus::badOperator:
        dialogs().message(runOutsideOperatorsMessage(m, first, last));
        return true;
    }
    const bool plane = modeIs(m, "Plane");
    const bool remove = modeIs(m, "Remove");
    bool refused = false;
    bool cancelled = false;
    const double codes = codesIn({first, last});
    double visited = 0;
    forEachCode({first, last}, [&](Integer code) {
        cancelled = cancelled || progress.cancelled(visited++ / codes);
        if (cancelled) {
            return;
        }
        Vec3 xyz;
        atomcoord(m, code, xyz);
        if (plane) {
            out.addRow(outOfPlaneRow(m, code, xyz));
        } else if (store(m, remove ? -code : code, xyz) == StoreResult::refused) {
            refused = true;
        }
    });
    // The end, too, is a report: the rows are still to be shown, and Cancel still changes nothing.
    if (cancelled || progress.cancelled(1)) {
        return false;
    }
    if (refused) {
        dialogs().message(listFullMessage);
    }
    return true;
}
