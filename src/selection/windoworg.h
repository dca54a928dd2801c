#pragma once
// The atom number run window: a run of designator codes chosen, removed or listed by its
// distances from the drawing plane, in the mode it opened with. Open it with
// windowInstance<WindowORG>() after setting the mode word; closing deletes it.
#include "ui/toolwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class WindowORG : public ToolWindow {
    Q_OBJECT

public:
    WindowORG();
    ~WindowORG() override;

    // Controls, in tab order.
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* PushButton3 = nullptr;  // "Help"
    QLabel* StaticText3 = nullptr;       // the counts
    QLabel* StaticText4 = nullptr;       // the question
    QLabel* StaticText5 = nullptr;
    QLineEdit* TextField1 = nullptr;     // first code of the run
    QLabel* StaticText6 = nullptr;
    QLineEdit* TextField2 = nullptr;     // last code of the run
    QLabel* StaticText7 = nullptr;       // hint for "Plane"
    QPushButton* PushButton2 = nullptr;  // "Close"
    QPushButton* PushButton1 = nullptr;  // OK, captioned with the mode; pressed by Return

    void PushButton1_Pressed();  // applies the run in the window's mode
    void PushButton2_Pressed();  // closes the window
    void PushButton3_Pressed();  // the help window

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // A structure read from a file: the run and the counts are those of its atoms.
    void Event_StructureChanged(Change change) override;

private:
    // The origin run and the counts of the structure.
    void showStructure();
};
