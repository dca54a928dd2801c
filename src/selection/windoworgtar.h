#pragma once
// The distance run window: the origin run, the target run and the distance limit of the
// neighbour search, applied in the mode the mode word names (distances, angles, choose, remove
// or grow by distance). Open it with windowInstance<WindowORGTAR>() after setting the mode
// word; closing deletes it.
#include "ui/toolwindow.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class WindowORGTAR : public ToolWindow {
    Q_OBJECT

public:
    WindowORGTAR();
    ~WindowORGTAR() override;

    // Controls, top to bottom.
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QPushButton* PushButton3 = nullptr;  // "Help"; hidden for "Grow"
    QLabel* StaticText3 = nullptr;       // the counts
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLineEdit* TextField1 = nullptr;     // origin run, first code
    QLabel* StaticText6 = nullptr;
    QLineEdit* TextField2 = nullptr;     // origin run, last code
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLineEdit* TextField3 = nullptr;     // target run, first atom
    QLabel* StaticText9 = nullptr;
    QLineEdit* TextField4 = nullptr;     // target run, last atom
    QLabel* StaticText10 = nullptr;
    QLineEdit* TextField5 = nullptr;     // maximum distance, Å
    QLabel* StaticText11 = nullptr;
    QLabel* Label1 = nullptr;            // hint, hidden for "Distances"
    QPushButton* PushButton2 = nullptr;  // "Close"
    QPushButton* PushButton1 = nullptr;  // OK, captioned with the mode word; pressed by Return

    void PushButton1_Pressed();  // searches with the typed runs in the window's mode
    void PushButton2_Pressed();  // closes the window
    void PushButton3_Pressed();  // the help window
    // Each time the window becomes active: title, OK caption and hint show the window's mode.
    void Event_Activated();

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // A structure read from a file: the runs, limit and counts are those of its atoms.
    void Event_StructureChanged(Change change) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The runs, the distance limit and the counts of the structure.
    void showStructure();

    // The mode word the window was opened for. Other windows write the shared word while this
    // one stays open (the bond list window an instruction number, a refused Grow "Grow"), so
    // the window keeps its own task.
    std::string mode_;
};
