// The main window's commands: what its buttons do beyond the structure file and the listings.
#include "app/window1.h"

#include "app/closeall.h"
#include "app/quickstart.h"
#include "app/structureopen.h"
#include "core/dialogs.h"
#include "core/model.h"
#include "files/filetypes.h"
#include "files/listings.h"
#include "params/windowparam.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "selection/selectedatoms.h"
#include "selection/windowchoose.h"
#include "selection/windoworgtar.h"
#include "styles/windowbond.h"
#include "styles/windowkind.h"
#include "ui/outputlistbox.h"
#include "ui/windowregistry.h"
#include "view/windoworient.h"

#include <QPushButton>

namespace {

constexpr const char* noAtomsSelected = " No atoms selected.  Use CHOOSE command first.";

}  // namespace

// Tool windows of later parts of the program are opened here as they are built; until then a
// command runs its steps up to the opening.

void Window1::PushButtonParameters_Pressed()
{
    // The flag is set once the windows have closed: a parameter window that stays open must
    // not reload its fields at its next Interpret.
    if (!closeallwindows()) {
        return;
    }
    Module1.translate = 1;
    auto& parameters = windowInstance<WindowParam>();
    parameters.show();
    parameters.raise();
}

void Window1::PushButtonDistances_Pressed()
{
    if (!closeallwindows()) {
        return;
    }
    Module1.quest = "Distances";
    windowInstance<WindowORGTAR>().show();
}

void Window1::PushButtonLoad_Pressed()
{
    const auto file = dialogs().openFile({FileTypes::text()});
    // The tool windows close also when the dialog was cancelled; a window that keeps its
    // entries keeps the structure they were made for.
    if (!closeallwindows()) {
        return;
    }
    open(file);
}

void Window1::PushButtonAngles_Pressed()
{
    if (!closeallwindows()) {
        return;
    }
    Module1.quest = "Angles";
    windowInstance<WindowORGTAR>().show();
}

void Window1::PushButtonChoose_Pressed()
{
    if (!closeallwindows()) {
        return;
    }
    Module1.quest = "Choose";
    // Return in the new window presses Atom Numbers "Choose".
    auto& choose = windowInstance<WindowChoose>();
    choose.PushButton3->setDefault(true);
    choose.PushButton4->setDefault(false);
}

void Window1::PushButtonKind_Pressed()
{
    if (!closeallwindows()) {
        return;
    }
    windowInstance<WindowKind>().show();
}

void Window1::PushButtonGraph_Pressed()
{
    if (Module1.latom == 0) {
        dialogs().message(noAtomsSelected);
        return;
    }
    if (!closeallwindows()) {
        return;
    }
    Module1.quest = "Graph";
    windowInstance<WindowGraph>().show();
}

void Window1::PushButtonBond_Pressed()
{
    if (Module1.nc != 0) {
        if (!closeallwindows()) {
            return;
        }
        windowInstance<WindowBond>().show();
        return;
    }
    // Straight to the editor for the first instruction; the other tool windows stay open.
    windowInstance<WindowBond>().PushButton2->click();
}

void Window1::PushButtonOrient_Pressed()
{
    if (Module1.latom == 0) {
        dialogs().message(noAtomsSelected);
        return;
    }
    if (!closeallwindows()) {
        return;
    }
    Module1.quest = "Orient";
    Module1.autoscale = 1;
    windowInstance<WindowOrient>().show();
}

void Window1::PushButtonKey_Pressed()
{
    auto& key = windowInstance<WindowKey>();
    key.show();
    key.raise();
}

void Window1::PushButtonQuick_Pressed()
{
    if (!closeallwindows()) {
        return;
    }
    // Without atoms there is no run to walk (its last code would read as atom 55501).
    if (Module1.natom < 1) {
        return;
    }
    // The roles are reversed: the default button, which Return presses, reads "Cancel"; the
    // cancel-role button reads "OK" and goes on. Escape and the close box stop.
    if (dialogs().choice(quickStartQuestion, quickStartExplanation, "Cancel", "", "OK") != 3) {
        return;
    }
    setQuickStartRuns(Module1);
    runstore(Module1, *ListBox1);
    // The first view faces the best plane; the orientation window serves only for that.
    windowInstance<WindowOrient>().PushButton3->click();
    windowInstance<WindowOrient>().close();
    setQuickStartBond(Module1);
    ListBox1->removeAll();
    selectedAtomList(Module1, *ListBox1);
    bondlist(Module1, *ListBox1);
    windowInstance<WindowGraph>().show();
}
