#pragma once
// The bond instruction list window "Bond List": lists the bond instructions and adds, modifies
// and deletes them through the bond editor. Open it with windowInstance<WindowBond>(); closing
// deletes it and closes the editor.
#include "core/model.h"
#include "ui/toolwindow.h"

class OutputListBox;
class QLabel;
class QPushButton;

class WindowBond : public ToolWindow {
    Q_OBJECT

public:
    WindowBond();
    ~WindowBond() override;

    // Controls, in tab order.
    QLabel* StaticText1 = nullptr;
    OutputListBox* ListBox1 = nullptr;  // "Bond instructions:", then two rows per instruction
    QLabel* StaticText2 = nullptr;      // hint
    QPushButton* PushButton2 = nullptr;  // "Add"
    QPushButton* PushButton3 = nullptr;  // "Delete"
    QPushButton* PushButton4 = nullptr;  // "Modify"
    QPushButton* PushButton1 = nullptr;  // "Close", pressed by Return

    void PushButton1_Pressed();  // closes the window and the editor
    // Prepares instruction nc + 1 and opens the editor on it; it is counted when committed.
    // Closes an open editor first, also when the table is full and the add is refused.
    void PushButton2_Pressed();
    // Deletes the selected instruction, repaints the open views and lists the instructions anew
    // in a new window.
    void PushButton3_Pressed();
    void PushButton4_Pressed();  // opens the editor on the selected instruction

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // A structure read from a file: the list shows its instructions.
    void Event_StructureChanged(Change change) override;
    void Event_Resized() override;

private:
    // The selected row of the list, counted from 0; -1 when none is selected.
    [[nodiscard]] Integer selectedRow() const;
    // Closes an open editor without storing what it holds.
    static void closeEditor();
    // Opens a new editor on the instruction named in the mode word.
    static void openEditor(const char* titleStart, const char* caption);
};
