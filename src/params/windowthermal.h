#pragma once
// The thermal parameter window: one text line of coefficients and type per atom, interpreted
// into the thermal parameters, with the rms amplitudes listed beside it. Open it with
// windowInstance<WindowThermal>(); its closing interprets the text.
#include "params/committingwindow.h"

class OutputListBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class WindowThermal : public CommittingWindow {
    Q_OBJECT

public:
    WindowThermal();
    ~WindowThermal() override;

    // Controls, in tab order.
    OutputListBox* ListBox1 = nullptr;    // what the type codes mean
    QPushButton* PushButton2 = nullptr;   // "Close", pressed by Return
    QPushButton* PushButton1 = nullptr;   // "Interpret"
    QLineEdit* TextField2 = nullptr;      // the default type
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // cross terms 12, 13, 23
    QRadioButton* RadioButton2 = nullptr;  // cross terms 23, 13, 12
    QPlainTextEdit* TextField1 = nullptr;  // the thermal text
    OutputListBox* ListBox2 = nullptr;    // rms amplitudes
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;

    void PushButton1_Pressed();  // Interpret
    void PushButton2_Pressed();  // closes the window, which interprets the text

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    void Event_Resized() override;
    // The closing's Interpret.
    bool commit() override;
    // Shows the main window's working buttons.
    void afterCommit() override;

private:
    // Interpret; false when a line names no atom (the message has been shown).
    bool interpretText();
};
