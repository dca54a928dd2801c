#pragma once
// The angle window: a dihedral, torsion or two-vector angle from typed atom designator codes.
// Open it with windowInstance<WindowDihedral>(); closing deletes it.
#include "ui/toolwindow.h"

#include <array>

class QRadioButton;

class WindowDihedral : public ToolWindow {
    Q_OBJECT

public:
    WindowDihedral();
    ~WindowDihedral() override;

    // Controls, in creation order.
    QLabel* StaticText1 = nullptr;         // the instructions
    QLabel* StaticText2 = nullptr;         // "Atoms in plane 1", "Atoms in chain", "Vector 1"
    QLineEdit* TextField2 = nullptr;
    QLineEdit* TextField3 = nullptr;
    QLabel* StaticText3 = nullptr;         // "Atoms in plane 2", "Vector 2"
    QLineEdit* TextField4 = nullptr;
    QLineEdit* TextField6 = nullptr;
    QPushButton* PushButton1 = nullptr;    // "Angle", pressed by Return
    QPushButton* PushButton2 = nullptr;    // "Close"
    QRadioButton* RadioButton2 = nullptr;  // "Torsion Angle"
    QRadioButton* RadioButton1 = nullptr;  // "Dihedral Angle"
    QLineEdit* TextField7 = nullptr;
    QLineEdit* TextField8 = nullptr;
    QLabel* StaticText4 = nullptr;         // the hint on designator codes
    QPushButton* PushButton3 = nullptr;    // "Help"
    QLabel* StaticText5 = nullptr;         // "The angle is"
    QLineEdit* TextField1 = nullptr;       // the result
    QRadioButton* RadioButton3 = nullptr;  // "Two vectors"
    QLineEdit* TextField5 = nullptr;       // first chain atom, in the torsion mode only

    void PushButton1_Pressed();  // the angle of the current mode into TextField1
    void PushButton2_Pressed();  // closes the window
    void RadioButton2_ValueChanged();
    void RadioButton1_ValueChanged();
    void PushButton3_Pressed();  // the help window on atom designator codes
    void RadioButton3_ValueChanged();

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // A structure read from a file: the angle shown belonged to the one before.
    void Event_StructureChanged(Change change) override;

private:
    // Shows or hides TextField2, TextField3, TextField4, TextField5 and TextField8 and labels
    // the rows; a null lower label hides it and keeps its text. Typed texts stay.
    void showMode(const std::array<bool, 5>& shown, const char* upper, const char* lower);
};
