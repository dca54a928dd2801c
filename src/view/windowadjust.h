#pragma once
// The scale window: ellipsoid, overall and hydrogen scale factors, stereo rotation, line
// thickness, saving size and plot window size. Open it with windowInstance<WindowAdjust>();
// closing deletes it.
#include "ui/toolwindow.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WindowAdjust : public ToolWindow {
    Q_OBJECT

public:
    WindowAdjust();
    ~WindowAdjust() override;

    // Controls, in creation order.
    QLabel* StaticText5 = nullptr;
    QLineEdit* TextField1 = nullptr;     // ellipsoid scale factor
    QPushButton* PushButton1 = nullptr;  // "Adjust"
    QLabel* StaticText2 = nullptr;       // probabilities and their factors
    QPushButton* PushButton2 = nullptr;  // "Default"
    QLabel* StaticText1 = nullptr;       // the default values
    QPushButton* PushButton3 = nullptr;  // "Close", pressed by Return
    QLabel* StaticText6 = nullptr;
    QLineEdit* TextField2 = nullptr;  // overall scale factor
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLineEdit* TextField4 = nullptr;  // hydrogen scale factor
    QLabel* StaticText9 = nullptr;
    QLabel* StaticText11 = nullptr;
    QLineEdit* TextField5 = nullptr;  // stereo rotation
    QLabel* StaticText12 = nullptr;
    QGroupBox* GroupBox1 = nullptr;  // "Line thickness"
    std::array<QRadioButton*, 5> RadioButton1{};
    QLabel* Label1 = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* PopupMenu1 = nullptr;  // plot window size, row = iw
    QGroupBox* GroupBox4 = nullptr;   // "Saving size times window size"
    std::array<QRadioButton*, 6> RadioButton4{};
    QLabel* Label8 = nullptr;

    void PushButton1_Pressed();  // applies the four fields
    void PushButton2_Pressed();  // the default settings
    void PushButton3_Pressed();  // applies the scale factors and closes
    void RadioButton1_ValueChanged(int index);
    void PopupMenu1_SelectionChanged(int row);
    void RadioButton4_ValueChanged(int index);

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    // A structure read from a file brings its own scale settings: the window shows them.
    void Event_StructureChanged(Change change) override;

private:
    void placeWindow();
    void showFields();
    void showSettings();

    QButtonGroup* thickness_ = nullptr;
    QButtonGroup* saving_ = nullptr;
};

// Opens the scale window, or brings the open one to the front as it is.
void showAdjustWindow();
