#pragma once
// The help text on atom designator codes and runs.

// Seventeen lines joined by line feeds, without one after the last; blanks at line ends belong
// to it. The example run lists its codes in the order the run walk visits them.
inline constexpr const char* designatorHelpText =
    "Individual atoms are referred to by a seven digit ATOM DESIGNATOR CODE:\n"
    "- The first digit(s) refer to the atoms in the order entered.\n"
    "- The last two digits refer to the symmetry equivalent positions in the order "
    "entered.\n"
    "- The middle three digits refer to translations along the abc directions, each "
    "digit referring to one axis direction. \n"
    "   555 is no movement, \n"
    "   655 is one unit cell translation along a, \n"
    "   554 is minus one unit cell translation along c, and \n"
    "   656 is one unit cell translation along both a and c.\n"
    "Thus 1256504 (think of this as 12 565 04) is the twelfth atom in the original "
    "atom list moved by the fourth symmetry element in the equivalent positions "
    "list, followed by translation of one unit cell along b.\n"
    "\n"
    "Sets of atoms are described by atom RUNS.\n"
    "For example, from 1 to 3 indicates 155501, 255501, 355501.\n"
    "For example, from 154501 to 365503 indicates\n"
    " 154501, 254501, 354501, 154502, 254502, 354502, 154503, 254503, 354503, \n"
    " 164501, 264501, 364501, 164502, 264502, 364502, 164503, 264503, 364503, \n"
    " 155501, 255501, 355501, 155502, 255502, 355502, 155503, 255503, 355503, \n"
    " 165501, 265501, 365501, 165502, 265502, 365502, 165503, 265503, 365503.";
