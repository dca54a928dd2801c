#pragma once
// The main window: the command buttons, the output list, the hidden text area for printing, the
// menu bar and its actions.
#include <QMainWindow>

#include <string_view>

struct Model;
class Menu;
class OutputListBox;
class QAction;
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

    // Press handlers, one per button; a menu item that stands for a button presses it.
    void PushButtonParameters_Pressed();
    void PushButtonDistances_Pressed();
    // The structure file writer.
    void PushButtonSave_Pressed();
    void PushButtonLoad_Pressed();
    void PushButtonAngles_Pressed();
    // The inventory report into the output list.
    void PushButtonInventory_Pressed();
    void PushButtonChoose_Pressed();
    void PushButtonKind_Pressed();
    void PushButtonGraph_Pressed();
    void PushButtonBond_Pressed();
    void PushButtonOrient_Pressed();
    // Prints the output list's rows.
    void PushButtonPrint_Pressed();
    void PushButtonQuick_Pressed();
    void PushButtonKey_Pressed();

    // The menu bar's entry of that name ("FileLoad", "DrawMenu"), or nullptr.
    [[nodiscard]] QAction* menuEntry(std::string_view name) const;
    // Enables the menu items that the structure allows; runs when a menu opens and before a
    // shortcut is matched, so a disabled item's shortcut does nothing.
    void Event_MenuBarSelected();

    // Menu item actions, named after their items.
    bool _FileQuit_Action();
    bool _FileSave_Action();
    bool _FileLoad_Action();
    bool _ParametersNew_Action();
    bool _ParametersModify_Action();
    bool _ParametersThermal_Action();
    bool _ParametersInventory_Action();
    bool _ParametersPrint_Action();
    bool _CalculateDistances_Action();
    bool _CalculateAngles_Action();
    bool _SelectChoose_Action();
    bool _SelectRemove_Action();
    bool _SelectKind_Action();
    bool _SelectOrient_Action();
    bool _SelectBond_Action();
    bool _DrawGraph_Action();
    bool _FileAbout_Action();
    bool _CalculateDihedral_Action();
    bool _CalculatePlane_Action();
    bool _FileCheck_Action();
    bool _DrawExport_Action();
    bool _DrawPrint_Action();
    bool _ParametersImportCIF_Action();
    bool _DrawKey_Action();
    bool _DrawQuickStart_Action();
    bool _DrawAdjust_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void Event_Opening();
    void Event_Resized();
    void Event_Closing();

    Menu* menu_ = nullptr;

    int labelRightGap_ = 279;
    int labelBottomGap_ = 564;
};

// Shows the twelve working buttons and hides the keyboard hint once the structure has an atom;
// never hides a button.
void showbuttons(const Model& m);
