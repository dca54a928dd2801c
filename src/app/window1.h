#pragma once
// The main window: the command buttons, the output list and the hidden text area for printing.
#include <QMainWindow>

struct Model;
class OutputListBox;
class QLabel;
class QPushButton;
class QTextEdit;

class Window1 : public QMainWindow {
    Q_OBJECT

public:
    // Created hidden at start-up; the intro window shows it.
    static constexpr bool createdHidden = true;

    Window1();

    // Controls, in creation order.
    QPushButton* PushButtonParameters = nullptr;
    QPushButton* PushButtonDistances = nullptr;
    QPushButton* PushButtonSave = nullptr;
    OutputListBox* ListBox1 = nullptr;
    QPushButton* PushButtonLoad = nullptr;
    QPushButton* PushButtonAngles = nullptr;
    QPushButton* PushButtonInventory = nullptr;
    QPushButton* PushButtonChoose = nullptr;
    QPushButton* PushButtonKind = nullptr;
    QPushButton* PushButtonGraph = nullptr;
    QPushButton* PushButtonBond = nullptr;
    QPushButton* PushButtonOrient = nullptr;
    QPushButton* PushButtonPrint = nullptr;
    QTextEdit* TextField1 = nullptr;
    QPushButton* PushButtonQuick = nullptr;
    QPushButton* PushButtonKey = nullptr;
    QLabel* Label1 = nullptr;

    // The structure file writer.
    void PushButtonSave_Pressed();
    // The inventory report into the output list.
    void PushButtonInventory_Pressed();
    // Prints the output list's rows.
    void PushButtonPrint_Pressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void Event_Opening();
    void Event_Resized();

    int labelRightGap_ = 279;
    int labelBottomGap_ = 564;
};

// Shows the twelve working buttons and hides the keyboard hint once the structure has an atom;
// never hides a button.
void showbuttons(const Model& m);
