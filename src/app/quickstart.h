#pragma once
// Quick Start's settings: the runs over the whole structure and its one bond instruction.
#include "core/model.h"

inline constexpr const char* quickStartQuestion = "Reset all Choose, Orient, and Bond commands?";
inline constexpr const char* quickStartExplanation =
    "Quickstart selects default settings for these commands.";

// Origin run 155501 to natom·100000 + 55501, target run 1 to natom, distance limit 2 Å, and the
// mode word "graph", under which the run walk adds the atoms.
void setQuickStartRuns(Model& m);

// Replaces the bond instructions by one: atoms 1 to natom in both ranges, 0.9 to 1.7 Å, radius
// 0.04 Å, 5 lines, colour 1.
void setQuickStartBond(Model& m);
