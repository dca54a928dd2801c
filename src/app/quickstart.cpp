/*
 * Writes Quick Start's run settings and its single bond row into the model, both sized by the
 * current atom count.
 */
#include "app/quickstart.h"

void setQuickStartRuns(Model& m)
{
    m.ar(1) = 155501;
    m.ar(2) = m.natom * 100000 + 55501;
    m.ar(3) = 1;
    m.ar(4) = m.natom;
    m.ar5 = 2.0f;
    m.quest = "graph";
}

void setQuickStartBond(Model& m)
{
    m.nc = 1;
    const Single row[9] = {1, Single(m.natom), 1, Single(m.natom), 1.7f, 0.9f, 0.04f, 5, 1};
    for (int j = 1; j <= 9; ++j) {
        m.c(1, j) = row[j - 1];
    }
}
