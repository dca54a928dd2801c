#pragma once
// The orientation window: typed turns, the origin atom, Best Plane, Vectors and the stick
// preview, which a drag turns. Open it with windowInstance<WindowOrient>(); closing deletes it.
#include "core/model.h"
#include "ui/toolwindow.h"

#include <optional>
#include <string_view>

class DragCanvas;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QToolButton;

class WindowOrient : public ToolWindow {
    Q_OBJECT

public:
    WindowOrient();
    ~WindowOrient() override;

    // Controls, in creation order.
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;  // "Rotate", pressed by Return
    QPushButton* PushButton2 = nullptr;  // "Close"
    QCheckBox* CheckBox1 = nullptr;      // the cell axes in the preview
    QGroupBox* GroupBox2 = nullptr;      // "Rotation Axis"
    QRadioButton* RadioButton3 = nullptr;  // "x-rotation"
    QRadioButton* RadioButton4 = nullptr;  // "y-rotation"
    QRadioButton* RadioButton5 = nullptr;  // "z-rotation"
    DragCanvas* Canvas1 = nullptr;
    QLabel* StaticText3 = nullptr;
    QCheckBox* CheckBox2 = nullptr;      // "Label atoms"
    QPushButton* PushButton3 = nullptr;  // "Best Plane"
    QPushButton* PushButton4 = nullptr;  // "Vectors"
    QGroupBox* GroupBox1 = nullptr;      // "Degrees"
    QLineEdit* TextField1 = nullptr;     // the angle in degrees
    QGroupBox* GroupBox3 = nullptr;      // "Origin Atom"
    QLineEdit* TextField2 = nullptr;     // 0 or an atom designator code
    QToolButton* PopupArrow1 = nullptr;  // flips the sign of the angle
    QLabel* StaticText4 = nullptr;
    QCheckBox* CheckBox3 = nullptr;      // "Autoscale"
    QLabel* StaticText5 = nullptr;

    void PushButton1_Pressed();  // turns the view by the typed angle
    void PushButton2_Pressed();  // closes the window
    void CheckBox1_ValueChanged();
    void Canvas1_Paint(QPainter& g);
    void CheckBox2_ValueChanged();
    void PushButton3_Pressed();  // best plane
    void PushButton4_Pressed();  // the vector window
    void PopupArrow1_MouseDown();
    void CheckBox3_ValueChanged();

protected:
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;
    void Event_Resized() override;
    // Another window committed an edit of the structure, or one was read: the picture shows it.
    void Event_StructureChanged(Change change) override;

private:
    // Moves the drawing origin as the Origin Atom field says, telling the user of a bad code.
    void applyOriginField();
    // The code of the Origin Atom field, read before a command moves anything; none when the
    // field is refused, after a message that ends with outcome.
    std::optional<Integer> originAtomCode(std::string_view outcome, bool afterBestPlane = false);
};
