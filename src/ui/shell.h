#pragma once
// What the windows need of the shell above them: the main window's output list and place on the
// screen, and the shell's commands they trigger. The shell installs itself at start-up, so no
// window includes it.
#include <QRect>

struct Model;  // core/model.h; not included, so moc can read the headers that include this one
class OutputList;

class Shell {
public:
    virtual ~Shell() = default;

    // The main window's output list, the shared text output of the listings.
    [[nodiscard]] virtual OutputList& outputList() = 0;
    // The main window's place on the screen (content geometry), which tool windows place
    // themselves against.
    [[nodiscard]] virtual QRect mainWindowGeometry() = 0;

    // Shows the main window's working buttons once m has an atom; never hides one.
    virtual void showbuttons(const Model& m) = 0;
    // Presses the main window's Inventory button: the inventory report into the output list.
    virtual void pressInventory() = 0;
    // Shows the main window and brings it to the front.
    virtual void showMainWindow() = 0;

    // Closes every open tool window in close-all's fixed order; false when a window whose
    // entries cannot be committed stayed open, and nothing was closed.
    [[nodiscard]] virtual bool closeallwindows() = 0;
    // Closes the one tool window with that window-open flag, as close-all's turn for it does,
    // when the flag is set.
    virtual void closeToolWindow(bool Model::*flag) = 0;
    // Opens the scale window, or brings the open one to the front as it is (Adjust Scale).
    virtual void showAdjustWindow() = 0;
};

// The installed shell. Without one, a stand-in answers: its output list keeps its rows in
// memory, its main window stands at the screen's corner at 800 × 600, and its commands do
// nothing.
[[nodiscard]] Shell& shell();

// Installs a shell (the caller keeps ownership) and returns the previous one; nullptr restores
// the stand-in.
Shell* installShell(Shell* shell);
