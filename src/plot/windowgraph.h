#pragma once
// The plot window: the thermal-ellipsoid plot on a canvas under a strip of check boxes and
// buttons. Open it with windowInstance<WindowGraph>(); closing deletes it.
#include "ui/toolwindow.h"

class DragCanvas;
class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
struct GraphOptions;

class WindowGraph : public ToolWindow {
    Q_OBJECT

public:
    WindowGraph();
    ~WindowGraph() override;

    // Controls, in tab order.
    DragCanvas* Canvas1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "Name"
    QCheckBox* CheckBox4 = nullptr;  // "Code"
    QCheckBox* CheckBox2 = nullptr;  // "Perspective"
    QLabel* StaticText1 = nullptr;
    QCheckBox* CheckBox3 = nullptr;  // "Stereo pair"
    QCheckBox* CheckBox5 = nullptr;  // no caption: the alignment picture instead of the plot
    QPushButton* PushButton5 = nullptr;  // "Adjust Scale"
    QPushButton* PushButton4 = nullptr;  // "Print Picture"
    QPushButton* PushButton3 = nullptr;  // "Export Picture"
    QPushButton* PushButton2 = nullptr;  // "Close"
    QPushButton* PushButton1 = nullptr;  // "Graph", pressed by Return

    // The plot, or the alignment picture while CheckBox5 is set.
    void Canvas1_Paint(QPainter& g);
    void PushButton1_Pressed();  // repaints the plot
    void PushButton2_Pressed();  // closes the window
    void PushButton3_Pressed();  // exports the plot as PNG
    void PushButton4_Pressed();  // prints the plot, then repaints
    void PushButton5_Pressed();  // the scale window

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    void Event_Resized() override;
    // Another window committed an edit of the structure, or one was read: the picture shows it.
    void Event_StructureChanged(Change change) override;

private:
    bool bondsDropped_ = false;  // the last paint dropped bonds and said so
};

// The plot window's four labelled check boxes while it is open; all clear while it is closed.
[[nodiscard]] GraphOptions graphOptions();

// Sizes the plot window (opening it when closed) from the preset Module1.iw; a value outside
// 0 to 7 leaves its size.
void graphsize();

// The plot window's content size, opening it when closed: exported pictures take its size.
[[nodiscard]] QSize plotWindowSize();
