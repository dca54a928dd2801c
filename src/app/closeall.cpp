#include "app/closeall.h"

#include "params/windowparam.h"
#include "params/windowthermal.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "selection/windowcell.h"
#include "selection/windowchoose.h"
#include "selection/windowdihedral.h"
#include "selection/windowhelpadc.h"
#include "selection/windoworg.h"
#include "selection/windoworgtar.h"
#include "styles/windowbond.h"
#include "styles/windowbondedit.h"
#include "styles/windowkind.h"
#include "ui/windowregistry.h"
#include "view/windowadjust.h"
#include "view/windoworient.h"
#include "view/windowvector.h"

namespace {

// A built window closes itself, its closing clearing its flag; the flag is cleared here too
// in case the window has already gone.
template <class W>
ToolWindowTurn windowTurn(std::string_view window, bool Model::*flag)
{
    auto close = [flag] {
        if (W* w = existingWindow<W>()) {
            w->close();
        }
        Module1.*flag = false;
        return true;
    };
    return {window, flag, close, {}};
}

// The parameter and thermal windows commit their fields as they close, and stay open when the
// fields cannot be committed and the user keeps them; their flags are cleared only by their
// closing.
template <class W>
ToolWindowTurn committingTurn(std::string_view window, bool Model::*flag)
{
    auto close = [flag] {
        if (W* w = existingWindow<W>()) {
            return w->close();
        }
        Module1.*flag = false;
        return true;
    };
    auto ready = [] {
        W* w = existingWindow<W>();
        return w == nullptr || w->readyToClose();
    };
    return {window, flag, close, ready};
}

}  // namespace

std::array<ToolWindowTurn, 16>& toolWindowTurns()
{
    static std::array<ToolWindowTurn, 16> turns = {
        // Its closing closes the selection windows and the help window with it.
        windowTurn<WindowChoose>("WindowChoose", &Model::chooseopen),
        windowTurn<WindowKind>("WindowKind", &Model::kindopen),
        windowTurn<WindowBond>("WindowBond", &Model::bondopen),  // takes the editor with it
        windowTurn<WindowBondEdit>("WindowBondEdit", &Model::bondeditopen),
        windowTurn<WindowORG>("WindowORG", &Model::ORGopen),
        windowTurn<WindowORGTAR>("WindowORGTAR", &Model::ORGTARopen),
        windowTurn<WindowCell>("WindowCell", &Model::cellopen),
        windowTurn<WindowOrient>("WindowOrient", &Model::orientopen),
        windowTurn<WindowGraph>("WindowGraph", &Model::graphopen),
        windowTurn<WindowAdjust>("WindowAdjust", &Model::adjustopen),
        windowTurn<WindowKey>("WindowKey", &Model::keyopen),
        windowTurn<WindowDihedral>("WindowDihedral", &Model::dihedralopen),
        windowTurn<WindowHelpADC>("WindowHelpADC", &Model::HelpADCopen),
        windowTurn<WindowVector>("WindowVector", &Model::Vectoropen),
        committingTurn<WindowThermal>("WindowThermal", &Model::Thermalopen),
        committingTurn<WindowParam>("WindowParam", &Model::Paramopen),
    };
    return turns;
}

bool closeallwindows()
{
    for (const auto& turn : toolWindowTurns()) {
        if (Module1.*turn.flag && turn.ready && !turn.ready()) {
            return false;
        }
    }
    for (const auto& turn : toolWindowTurns()) {
        // Read at this turn: an earlier closing may have closed this window already.
        if (Module1.*turn.flag && turn.close && !turn.close()) {
            return false;
        }
    }
    return true;
}

void closeToolWindow(bool Model::*flag)
{
    for (const auto& turn : toolWindowTurns()) {
        if (turn.flag == flag && Module1.*flag && turn.close) {
            turn.close();
        }
    }
}
