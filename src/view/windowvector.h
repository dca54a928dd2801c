#pragma once
// The vector orientation window: the view set by two vectors between atoms. Open it with
// windowInstance<WindowVector>(); closing deletes it.
#include "ui/toolwindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WindowVector : public ToolWindow {
    Q_OBJECT

public:
    WindowVector();
    ~WindowVector() override;

    // Controls, in creation order.
    QLabel* StaticText2 = nullptr;  // what the window does
    QLabel* StaticText3 = nullptr;  // the reference table
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* TextField1 = nullptr;  // U's origin
    QLineEdit* TextField2 = nullptr;  // U's terminus
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLineEdit* TextField3 = nullptr;  // V's origin
    QLineEdit* TextField4 = nullptr;  // V's terminus
    QPushButton* PushButton1 = nullptr;  // "OK", pressed by Return
    QPushButton* PushButton2 = nullptr;  // "Cancel"
    QGroupBox* GroupBox1 = nullptr;      // the plotted plane
    QRadioButton* RadioButton1 = nullptr;  // "Parallel"
    QRadioButton* RadioButton2 = nullptr;  // "Perpendicular"
    QPushButton* PushButton3 = nullptr;    // "Help"

    void PushButton1_Pressed();  // sets the view, repaints the open views and closes
    void PushButton2_Pressed();  // closes, changing nothing
    void PushButton3_Pressed();  // the designator code help

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
};
