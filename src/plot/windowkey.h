#pragma once
// The key window: the key of atom styles on a canvas below two rows of buttons. Open it with
// windowInstance<WindowKey>(); closing deletes it.
#include "ui/toolwindow.h"

class DragCanvas;
class QLabel;
class QPainter;
class QPushButton;

class WindowKey : public ToolWindow {
    Q_OBJECT

public:
    WindowKey();
    ~WindowKey() override;

    // Controls, in tab order.
    QPushButton* PushButton5 = nullptr;  // "Adjust Scale"
    QPushButton* PushButton2 = nullptr;  // "Close"
    QPushButton* PushButton1 = nullptr;  // "Key", pressed by Return
    QPushButton* PushButton4 = nullptr;  // "Print Key"
    QPushButton* PushButton3 = nullptr;  // "Export Key"
    QLabel* StaticText1 = nullptr;
    DragCanvas* Canvas1 = nullptr;

    void Canvas1_Paint(QPainter& g);
    void PushButton1_Pressed();  // repaints every open view
    void PushButton2_Pressed();  // closes the window
    void PushButton3_Pressed();  // exports the key as PNG, at the plot window's size
    void PushButton4_Pressed();  // prints the key, then repaints every open view
    void PushButton5_Pressed();  // the scale window

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    void Event_Resized() override;
    // Another window committed an edit of the structure, or one was read: the picture shows it.
    void Event_StructureChanged(Change change) override;
};
