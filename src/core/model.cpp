/*
 * Defines the one global model and the routines that change it as a whole. setOpeningValues gives
 * the model its start values. newStructure empties the structure and takes a fresh identity from
 * freshIdentity. restoreStructure copies the structure's fields back from a saved model.
 * tableIndexFault ends the process on an out-of-range table index.
 */
#include "core/model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Model Module1;

void tableIndexFault(std::int64_t index, std::int64_t upper)
{
    // Prints the offending index and its upper bound, then aborts, so this function never returns.
    std::fprintf(stderr, "zezezuz: table index %lld outside 0..%lld\n",
                 static_cast<long long>(index), static_cast<long long>(upper));
    std::abort();
}

void setOpeningValues(Model& m)
{
    m.CR = "\n";
    m.appname = "Zezezuz(linux)";
    m.degree = "\u00B0";
    m.angstrom = "\u00C5 (100 pm)";
    m.natom = 0;
    m.nsym = 0;
    m.latom = 0;
    m.nc = 0;
    // Fifteen flags; Vectoropen keeps its start value.
    m.graphopen = false;
    m.orientopen = false;
    m.keyopen = false;
    m.adjustopen = false;
    m.chooseopen = false;
    m.kindopen = false;
    m.bondopen = false;
    m.bondeditopen = false;
    m.ORGopen = false;
    m.ORGTARopen = false;
    m.cellopen = false;
    m.dihedralopen = false;
    m.HelpADCopen = false;
    m.Thermalopen = false;
    m.Paramopen = false;
    m.stereorotation = 1;
    m.stereo = 1;
    m.pf = 4;
    m.iw = 1;
    m.bonderrorflag = 0;
    // kolor(0) is never set and stays black.
    const Color table[10] = {{0, 0, 0},     {255, 51, 51},  {0, 200, 0},   {51, 51, 255},
                             {255, 255, 0}, {255, 125, 0},  {153, 0, 153}, {0, 225, 225},
                             {125, 125, 125}, {255, 255, 255}};
    // table[0] goes to kolor(1), so kolor(1) is black like kolor(0), and kolor(10) is white.
    for (int i = 1; i <= 10; ++i) {
        m.kolor(i) = table[i - 1];
    }
    m.view = 0;
    m.scal0 = 0.85f;
    m.scal1 = 1;
    m.scal2 = 1.5382f;
    m.scal4 = 1;
    m.scal3 = 1;
}

Integer freshIdentity()
{
    // One thread runs the program; the counter never repeats within a run.
    static Integer last = 0;
    // Pre-incrementing makes the first identity 1, so the default 0 of an identity field never
    // matches an issued one.
    return ++last;
}

void newStructure(Model& m)
{
    // The rows are cleared before natom is zeroed, because the loop bound reads natom. min keeps
    // the loop inside kind's rows.
    for (Integer i = 1; i <= std::min(m.natom, maxAtoms); ++i) {
        m.kind(i) = 0;
    }
    m.natom = 0;
    m.nsym = 0;
    m.latom = 0;
    m.nc = 0;
    m.thermal.clear();
    m.thermalIds.clear();
    m.structureId = freshIdentity();
}

void restoreStructure(Model& m, const Model& from)
{
    // The fields are copied one by one so that everything else in m stays. A structure field added
    // to Model needs its own line here, or a restore keeps m's old value.
    m.header = from.header;
    m.sgroup = from.sgroup;
    m.a = from.a;
    m.aa = from.aa;
    m.bb = from.bb;
    m.nsym = from.nsym;
    m.fs = from.fs;
    m.ts = from.ts;
    m.symId = from.symId;
    m.natom = from.natom;
    m.chem = from.chem;
    m.pp = from.pp;
    m.other = from.other;
    m.kind = from.kind;
    m.atomId = from.atomId;
    m.tp = from.tp;
    m.ev = from.ev;
    m.pa = from.pa;
    m.aniso = from.aniso;
    m.thermal = from.thermal;
    m.thermalIds = from.thermalIds;
    m.latom = from.latom;
    m.atoms = from.atoms;
    m.atomsid = from.atomsid;
    m.nc = from.nc;
    m.c = from.c;
    m.structureId = from.structureId;
}
