#pragma once
// The parameter window: title, space group, cell, equivalent positions, centering and atom
// lines, with the interpreted operators and atoms beside them. Open it with
// windowInstance<WindowParam>(); its closing commits the fields.
#include "params/committingwindow.h"
#include "params/paraminterpret.h"

#include <memory>
#include <string>

class OutputListBox;
class PopupArrow;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class WindowParam : public CommittingWindow {
    Q_OBJECT

public:
    WindowParam();
    ~WindowParam() override;

    // Controls, in tab order, then the labels.
    QLineEdit* TextField1 = nullptr;      // title
    QLineEdit* TextField2 = nullptr;      // space group
    QPushButton* PushButton6 = nullptr;   // "New"
    QLineEdit* TextField3 = nullptr;      // a
    QLineEdit* TextField4 = nullptr;      // b
    QLineEdit* TextField5 = nullptr;      // c
    QLineEdit* TextField6 = nullptr;      // α
    QLineEdit* TextField7 = nullptr;      // β
    QLineEdit* TextField8 = nullptr;      // γ
    QPushButton* PushButton2 = nullptr;   // "Close", pressed by Return
    QPlainTextEdit* TextField9 = nullptr;  // equivalent positions
    OutputListBox* ListBox1 = nullptr;    // interpreted symmetry matrices
    QLineEdit* TextField11 = nullptr;     // centering vector
    QPushButton* PushButton1 = nullptr;   // "Interpret"
    QPlainTextEdit* TextField10 = nullptr;  // atom lines
    OutputListBox* ListBox2 = nullptr;    // interpreted atoms
    QPushButton* PushButton4 = nullptr;   // "Import CIF file"
    QPushButton* PushButton5 = nullptr;   // "Move H to end"
    QPushButton* PushButton3 = nullptr;   // "Include anisotropic Uij"
    PopupArrow* PopupArrow1 = nullptr;    // reverses the direction of the next Interpret
    QGroupBox* GroupBox1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText15 = nullptr;

    void PushButton1_Pressed();  // Interpret, in the direction Module1.translate says
    void PushButton2_Pressed();  // closes the window, which commits the fields
    void PushButton3_Pressed();  // closes the window, then shows the thermal window
    bool PopupArrow1_MouseDown(int x, int y);
    void PushButton4_Pressed();  // imports a CIF file
    void PushButton5_Pressed();  // moves the atom lines of names beginning with H to the end
    void PushButton6_Pressed();  // New

    // The fields and lists as texts, and back.
    [[nodiscard]] ParamFields fields() const;
    void setFields(const ParamFields& f);

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    void Event_Resized() override;
    // An untouched window shows the structure as it is now; one with edits keeps them, and
    // after a structure read from a file refuses to commit them.
    void Event_StructureChanged(Change change) override;
    std::string refusal() override;
    // The closing's Interpret in the parse direction.
    std::string commit() override;
    // Shows the working buttons, presses Inventory and shows the main window.
    void afterCommit() override;
    // The structure as it was before the edits: New's emptying is undone too.
    void Event_Discarded() override;

private:
    // Interpret on the model; empty, or why nothing was stored. A notice is shown, and the
    // other windows are told of a parse.
    std::string interpretFields();

    // The structure the edits were made for has been replaced.
    [[nodiscard]] bool stale() const;

    // What the fields showed when they last agreed with the model.
    ParamShown shown_;
    // The structure as it was before New, until a parse commits the emptied one or another
    // structure replaces it; and the identity New gave the emptied structure.
    std::unique_ptr<Model> beforeNew_;
    Integer newStructureId_ = 0;
};
