#pragma once
// The selection method window: by atom numbers, by distances or by unit cells, each button
// opening the window that serves its mode; and Clear All. Open it with
// windowInstance<WindowChoose>() after setting the mode word (its opening closes every other
// tool window); closing deletes it and closes the selection windows and the help window.
#include "ui/toolwindow.h"

class QGroupBox;
class QLabel;
class QPushButton;

class WindowChoose : public ToolWindow {
    Q_OBJECT

public:
    WindowChoose();
    ~WindowChoose() override;

    QLabel* StaticText1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;      // "Atom Numbers"
    QPushButton* PushButton3 = nullptr;  // "Choose"
    QPushButton* PushButton4 = nullptr;  // "Remove"
    QGroupBox* GroupBox2 = nullptr;      // "Distances"
    QPushButton* PushButton5 = nullptr;  // "Choose"
    QPushButton* PushButton6 = nullptr;  // "Remove"
    QPushButton* PushButton7 = nullptr;  // "Grow"
    QGroupBox* GroupBox5 = nullptr;      // "Unit Cell"
    QPushButton* PushButton8 = nullptr;  // "Choose"
    QPushButton* PushButton9 = nullptr;  // "Remove"
    QLabel* StaticText2 = nullptr;
    QPushButton* PushButton1 = nullptr;  // "Clear All"
    QPushButton* PushButton2 = nullptr;  // "Close"

    void PushButton3_Pressed();  // atom number run window, "Choose"
    void PushButton4_Pressed();  // atom number run window, "Remove"
    void PushButton5_Pressed();  // distance run window, "Choose"
    void PushButton6_Pressed();  // distance run window, "Remove"
    void PushButton7_Pressed();  // distance run window, "Grow", once atoms are selected
    void PushButton8_Pressed();  // unit cell window, "Choose Unit Cell"
    void PushButton9_Pressed();  // unit cell window, "Remove Unit Cell"
    void PushButton1_Pressed();  // empties the selection, lists it and repaints the open views
    void PushButton2_Pressed();  // closes the window

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;

private:
    // Sets the mode word and closes the selection windows, as every selection button does.
    void startMode(const char* mode);
    // The distance run window, opened afresh below the place its opening gives it.
    void showDistanceRun();
    void startUnitCell(const char* mode);
};

inline constexpr const char* nothingToGrowMessage =
    "No atoms have already been selected so there are no atoms from which to grow. Use a "
    "different method to first choose some atoms.";
