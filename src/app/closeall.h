#pragma once
// Closing every open tool window in a fixed order, each window's own closing running in turn.
#include "core/model.h"

#include <array>
#include <functional>
#include <string_view>

struct ToolWindowTurn {
    std::string_view window;  // "WindowChoose"
    bool Model::*flag;        // its window-open flag in Module1
    // Closes the open window; its closing clears the flag and may close other windows. False
    // when the window stayed open.
    std::function<bool()> close;
    // Whether the open window will close: false when its entries cannot be committed and the
    // user chose to keep it open to correct them. Empty for windows that always close.
    std::function<bool()> ready;
};

// The sixteen tool windows in the order close-all visits them: WindowChoose, WindowKind,
// WindowBond, WindowBondEdit, WindowORG, WindowORGTAR, WindowCell, WindowOrient, WindowGraph,
// WindowAdjust, WindowKey, WindowDihedral, WindowHelpADC, WindowVector, WindowThermal,
// WindowParam. Tests may put stand-ins in.
[[nodiscard]] std::array<ToolWindowTurn, 16>& toolWindowTurns();

// Closes every tool window whose flag is set when its turn comes, so a window that an earlier
// closing took with it is skipped, and no window is created only to be closed. The parameter
// window comes last: its closing commits the structure typed into it. Before anything closes,
// the committing windows are asked whether they will: when one's entries cannot be committed
// and the user keeps it open, nothing is closed and the answer is false, so the command that
// asked stops there.
[[nodiscard]] bool closeallwindows();

// Closes the one tool window with that window-open flag, as close-all's turn for it does, when
// the flag is set. For windows that close others as they open.
void closeToolWindow(bool Model::*flag);
