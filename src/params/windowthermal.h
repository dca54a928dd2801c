#pragma once
// The thermal parameter window: one text line of coefficients and type per atom, interpreted
// into the thermal parameters, with the rms amplitudes listed beside it. Open it with
// windowInstance<WindowThermal>(); its closing interprets the text.
#include "params/committingwindow.h"
#include "params/thermaltext.h"

#include <string>
#include <vector>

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
    // An untouched window shows the thermal parameters as they are now; one with edits keeps
    // them, and after another structure took the place of the one shown refuses to commit them.
    void Event_StructureChanged(Change change) override;
    std::string refusal() override;
    // The closing's Interpret.
    std::string commit() override;
    // Shows the main window's working buttons.
    void afterCommit() override;

private:
    // What the window shows when it opens: the imported rows, else the stored parameters.
    void showStoredText();
    // Interpret on the model; empty, or why nothing was stored. The other windows are told.
    std::string interpretText();
    // Whether the text, the order of the cross terms and the default type are as last shown.
    [[nodiscard]] bool untouched() const;
    // The structure the text was shown for has been replaced.
    [[nodiscard]] bool stale() const;
    // The lines as shown, for Interpret: lines left as shown are no edit only while the text is
    // read as it was, in the same order of cross terms and with the same default type.
    [[nodiscard]] ThermalShown shownForInterpret() const;
    // Shows what thermalView gives, without interpreting it.
    void showView(const ThermalView& view);
    // After an Interpret: the text now agrees with the model, line for line.
    void remember(const std::vector<Integer>& lineAtomIds);

    // What the window showed when it last agreed with the model, or the imported rows shown.
    std::string shownText_;
    ThermalShown shown_;
    bool shownSwapped_ = false;
    std::string shownDefault_;
    Integer structureId_ = 0;
};
