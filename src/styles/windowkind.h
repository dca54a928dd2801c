#pragma once
// The atom style window "Atom Styles": an atom type, a colour and the solid switch for a range
// of atom numbers. Open it with windowInstance<WindowKind>(); closing deletes it.
#include "styles/colourchooser.h"
#include "ui/toolwindow.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WindowKind : public ToolWindow {
    Q_OBJECT

public:
    WindowKind();
    ~WindowKind() override;

    // Controls, in tab order.
    QLabel* StaticText1 = nullptr;
    QGroupBox* GroupBox5 = nullptr;  // "Atom Type"
    QLabel* ImageWell1 = nullptr;    // the atom style chart
    // "Hollow", "Principal", "Quadrant", "Shaded": atom types 4, 2, 3, 1.
    std::array<QRadioButton*, 4> RadioButtonType{};
    QGroupBox* GroupBox1 = nullptr;  // "Atom Color"
    ColourChooser chooser;
    QLabel* StaticText2 = nullptr;  // the hint with the atom count
    QLabel* StaticText5 = nullptr;
    QLineEdit* TextField1 = nullptr;  // From atom
    QLabel* StaticText6 = nullptr;
    QLineEdit* TextField2 = nullptr;  // To atom
    QPushButton* PushButton2 = nullptr;  // "Close"
    QPushButton* PushButton1 = nullptr;  // "Change", pressed by Return

    // Writes the kind code of the chosen style into the typed range, lists the atoms in the main
    // window and repaints the open views.
    void PushButton1_Pressed();
    void PushButton2_Pressed();

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // A structure read from a file: the range and the count are those of its atoms.
    void Event_StructureChanged(Change change) override;

private:
    // The atom range 1 to natom, the atom count and the colours of the structure.
    void showStructure();
};
