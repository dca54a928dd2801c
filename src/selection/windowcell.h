#pragma once
// The unit cell window: chooses or removes every image within one unit cell around a typed
// centre. Open it with windowInstance<WindowCell>() after setting Module1.quest to "Choose Unit
// Cell" or "Remove Unit Cell"; closing deletes it.
#include "ui/toolwindow.h"

class QRadioButton;

class WindowCell : public ToolWindow {
    Q_OBJECT

public:
    WindowCell();
    ~WindowCell() override;

    // Controls, in tab order after the label.
    QLabel* StaticText1 = nullptr;
    QLineEdit* TextField1 = nullptr;        // the centre, "0.5,0.5,0.5"
    QRadioButton* RadioButton1 = nullptr;   // the cell origin atom and edges; hidden for removal
    QPushButton* PushButton2 = nullptr;     // "Cancel"
    QPushButton* PushButton1 = nullptr;     // "Choose" or "Remove", pressed by Return

    void PushButton1_Pressed();  // selects or removes the cell's images, lists them, closes
    void PushButton2_Pressed();  // closes the window

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;

private:
    bool openedToRemove_ = false;
};
