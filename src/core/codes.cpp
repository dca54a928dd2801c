/*
 * Packs and unpacks atom designator codes by decimal division. The field readers split a code into
 * an atom number, an operator and three translation digits, and designatorCode puts those fields
 * back together. A small value is read as a bare atom number under operator 1 with no shift.
 * atomcoord applies the named operator and shifts to the atom's fractional coordinates, while
 * checkCode tests a code against natom and nsym. codesIn and forEachCode treat a run as a box of
 * independent field ranges, so the count and the visits use the same fields.
 */
#include "core/codes.h"

#include <algorithm>

namespace {

// Values up to this one are plain atom numbers.
constexpr Integer lastPlainNumber = 100000;

bool isPlain(Integer code)
{
    return code <= lastPlainNumber;
}

}  // namespace

Integer atomlist(Integer code)
{
    // Everything above the five low digits is the atom: 1256502 gives 12.
    return isPlain(code) ? code : code / 100000;
}

Integer symlist(Integer code)
{
    // The two low digits are the operator: 1256502 gives 2.
    return isPlain(code) ? 1 : code % 100;
}

Integer tx(Integer code)
{
    // For 1256502 this gives 125 % 10 = 5 here, 1256 % 10 = 6 for ty and 12565 % 10 = 5 for tz, so
    // designatorCode(12, 5, 6, 5, 2) returns 1256502 again.
    return isPlain(code) ? 5 : (code / 10000) % 10;
}

Integer ty(Integer code)
{
    return isPlain(code) ? 5 : (code / 1000) % 10;
}

Integer tz(Integer code)
{
    return isPlain(code) ? 5 : (code / 100) % 10;
}

Integer designatorCode(Integer atom, Integer digitx, Integer digity, Integer digitz, Integer op)
{
    return atom * 100000 + digitx * 10000 + digity * 1000 + digitz * 100 + op;
}

void atomcoord(const Model& m, Integer code, Vec3& xyz)
{
    const Integer op = symlist(code);  // 0..99, always inside the operator table
    Integer atom = atomlist(code);
    // A plain number below 0 or above the table has no row to read; it sits where the
    // never-written atom 0 sits, at the origin.
    if (!m.chem.contains(atom)) {
        atom = 0;
    }
    // Computes x'(i) = ts(i, op) + the sum over j of fs(j, i, op)·pp(j, atom), the operator
    // mapping that the model defines.
    for (int i = 1; i <= 3; ++i) {
        Single value = m.ts(i, op);
        for (int j = 1; j <= 3; ++j) {
            value = m.pp(j, atom) * m.fs(j, i, op) + value;
        }
        xyz(i) = value;
    }
    // The whole-cell shifts are added in double precision and rounded back, as stored
    // positions expect.
    xyz(1) = static_cast<Single>(static_cast<double>(xyz(1)) + static_cast<double>(tx(code) - 5));
    xyz(2) = static_cast<Single>(static_cast<double>(xyz(2)) + static_cast<double>(ty(code) - 5));
    xyz(3) = static_cast<Single>(static_cast<double>(xyz(3)) + static_cast<double>(tz(code) - 5));
}

CodeStatus checkCode(const Model& m, Integer code)
{
    const Integer atom = atomlist(code);
    // The atom number must fall within 1..natom and name a stored row.
    if (atom < 1 || atom > m.natom || !m.chem.contains(atom)) {
        return CodeStatus::badAtom;
    }
    const Integer op = symlist(code);
    // A code whose two low digits are 00 gets operator 0 and fails here.
    if (op < 1 || op > m.nsym) {
        return CodeStatus::badOperator;
    }
    return CodeStatus::ok;
}

double codesIn(const CodeRun& run)
{
    Integer (*const fields[])(Integer) = {atomlist, symlist, tx, ty, tz};
    double count = 1;
    for (auto field : fields) {
        // A field whose first value exceeds its last contributes 0, which empties the whole run.
        // For example, 155501 to 355502 spans atoms 1..3 and operators 1..2, with one value for
        // each digit, so the count is 6.
        count *= std::max(0.0, double(field(run.last)) - double(field(run.first)) + 1);
    }
    return count;
}

void forEachCode(const CodeRun& run, const std::function<void(Integer code)>& visit)
{
    const Integer f = run.first;
    const Integer l = run.last;
    // The loops read the same fields as codesIn, so they visit as many codes as it counts. Plain
    // bounds such as 1 and 3 visit 155501, 255501 and 355501, not 1, 2 and 3.
    for (Integer digitz = tz(f); digitz <= tz(l); ++digitz) {
        for (Integer digity = ty(f); digity <= ty(l); ++digity) {
            for (Integer digitx = tx(f); digitx <= tx(l); ++digitx) {
                for (Integer op = symlist(f); op <= symlist(l); ++op) {
                    for (Integer atom = atomlist(f); atom <= atomlist(l); ++atom) {
                        visit(designatorCode(atom, digitx, digity, digitz, op));
                    }
                }
            }
        }
    }
}
