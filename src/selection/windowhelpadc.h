#pragma once
// The help window on atom designator codes and runs. Open it with
// windowInstance<WindowHelpADC>() (and raise() to bring an open one to the front); closing
// deletes it.
#include "ui/toolwindow.h"

class QLabel;
class QPushButton;

class WindowHelpADC : public ToolWindow {
    Q_OBJECT

public:
    WindowHelpADC();
    ~WindowHelpADC() override;

    QLabel* StaticText1 = nullptr;      // the help text
    QPushButton* PushButton1 = nullptr;  // "OK", pressed by Return

    void PushButton1_Pressed();  // closes the window

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
};

// Shows the help window, creating it when it is closed, else bringing it to the front.
void showDesignatorHelp();
