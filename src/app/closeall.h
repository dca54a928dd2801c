#pragma once
// Closing every open tool window in a fixed order, each window's own closing running in turn.
#include "core/model.h"

#include <array>
#include <functional>
#include <string_view>

struct ToolWindowTurn {
    std::string_view window;  // "WindowChoose"
    bool Model::*flag;        // its window-open flag in Module1
    // Closes the open window; its closing clears the flag and may close other windows.
    std::function<void()> close;
    // Closes the open window without taking over what was typed into it (the parameter and
    // thermal windows commit their fields when they close; the others need no such form).
    std::function<void()> discard;
};

// The sixteen tool windows in the order close-all visits them: WindowChoose, WindowKind,
// WindowBond, WindowBondEdit, WindowORG, WindowORGTAR, WindowCell, WindowOrient, WindowGraph,
// WindowAdjust, WindowKey, WindowDihedral, WindowHelpADC, WindowVector, WindowThermal,
// WindowParam. Tests may put stand-ins in.
[[nodiscard]] std::array<ToolWindowTurn, 16>& toolWindowTurns();

// Closes every tool window whose flag is set when its turn comes, so a window that an earlier
// closing took with it is skipped, and no window is created only to be closed. The parameter
// window comes last: its closing commits the structure typed into it.
void closeallwindows();

// Closes the one tool window with that window-open flag, as close-all's turn for it does, when
// the flag is set. For windows that close others as they open.
void closeToolWindow(bool Model::*flag);

// Closes the thermal and the parameter window, when open, without committing their fields:
// a structure read from a file must not be overwritten by their older fields later.
void discardParameterWindows();
