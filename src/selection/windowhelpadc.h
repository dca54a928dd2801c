#pragma once
// The help window on atom designator codes and runs. Open it with
// windowInstance<WindowHelpADC>() (and raise() to bring an open one to the front); closing
// deletes it.
#include "selection/selectionwindow.h"

class QLabel;
class QPushButton;

class WindowHelpADC : public SelectionWindow {
    Q_OBJECT

public:
    WindowHelpADC();
    ~WindowHelpADC() override;

    QLabel* StaticText1 = nullptr;      // the help text
    QPushButton* PushButton1 = nullptr;  // "OK", pressed by Return

    void PushButton1_Pressed();  // closes the window

protected:
    void release() override;

private:
    void CreateControls();
    void Event_Opening();
    void Event_Closing();
};

// Shows the help window, creating it when it is closed, else bringing it to the front.
void showDesignatorHelp();
