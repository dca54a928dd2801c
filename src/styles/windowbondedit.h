#pragma once
// The bond instruction editor: the fields of the one instruction the list window named in the
// mode word. Open it with windowInstance<WindowBondEdit>(); closing deletes it.
#include "core/model.h"
#include "styles/bondinstructions.h"
#include "styles/colourchooser.h"
#include "ui/toolwindow.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WindowBondEdit : public ToolWindow {
    Q_OBJECT

public:
    WindowBondEdit();
    ~WindowBondEdit() override;

    // Labels, by their numbers 1 to 18 (3 is not used).
    std::array<QLabel*, 19> StaticText{};
    // TextField[1] to TextField[4]: origin and target ranges; [5] maximum and [6] minimum
    // distance, [7] radius, [8] number of lines.
    std::array<QLineEdit*, 9> TextField{};
    QGroupBox* GroupBox1 = nullptr;  // "Bond Color"
    ColourChooser chooser;
    QPushButton* PushButton2 = nullptr;  // "Close"
    QPushButton* PushButton1 = nullptr;  // "Change"; the list window names it "Add" or "Modify"

    // Stores the fields as the instruction, lists the instructions in the list window and
    // repaints the open views; the editor stays open. An add is refused once the instruction
    // is no longer the next one, a modify once the instruction is gone.
    void PushButton1_Pressed();
    void PushButton2_Pressed();  // closes without storing

    // The instruction this editor opened on.
    [[nodiscard]] Integer instruction() const { return instruction_; }

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // The fields the user has not changed show the instruction as it is now: its atoms
    // renumbered by an edit, or after a structure read from a file its instruction of the same
    // number.
    void Event_StructureChanged(Change change) override;

private:
    // The fields of the instruction as the structure holds it, or those of a new one; with
    // keepTyped, fields the user changed keep what was typed.
    void showInstruction(bool keepTyped = false);
    [[nodiscard]] BondEntries entries() const;
    // Titles the editor and captions its commit button after what the next commit does, as the
    // list window does when it opens the editor: "Add" while the instruction is still to be
    // added, "Modify" once it exists.
    void showTask();

    // What the fields and the colour chooser showed of the instruction.
    std::array<std::string, 8> shownTexts_;
    Integer shownColour_ = 0;

    // Read from the mode word at the opening: the number in the title. Another tool window may
    // set its own mode word while the editor is open, so the commit does not read it again.
    Integer instruction_ = 0;
    // Opened on the instruction after the last (the list window's Add) or on one that exists
    // (its Modify); an add that has been committed is modified by the next commit.
    BondCommit task_ = BondCommit::modify;
};
