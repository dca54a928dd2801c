/*
 * Builds the orientation window: a row of controls above a DragCanvas that paints the stick
 * preview through stick(). Each action reads its fields first and returns on any refusal before
 * the model moves. Rotate reads Degrees and Origin Atom, then sets the origin and turns about the
 * chosen screen axis. Best Plane, Vectors and the two display check boxes go through the Origin
 * Atom field as well. Each of these actions ends in refreshViews, and while the window is open the
 * orient repaint hook points at this canvas.
 */
#include "view/windoworient.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "core/vectors.h"
#include "plot/dragcanvas.h"
#include "plot/viewrefresh.h"
#include "ui/fonts.h"
#include "ui/shell.h"
#include "view/bestplane.h"
#include "view/orientation.h"
#include "view/stick.h"
#include "view/windowvector.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Everything above the preview.
constexpr int controlsHeight = 110;

// The two facing directions of the sign arrow.
constexpr Qt::ArrowType firstFacing = Qt::UpArrow;
constexpr Qt::ArrowType secondFacing = Qt::DownArrow;

std::string textOf(const QLineEdit* field)
{
    return field->text().toStdString();
}

// A turn reads both fields before anything moves, so a refusal of either changes nothing.
constexpr std::string_view notTurned =
    "The view was not turned and the drawing origin was left as it was.";

}  // namespace

WindowOrient::WindowOrient()
    : ToolWindow("Orient", QSize(800, 600), Frame::resizable, Look::white)
{
    build(this);
}

WindowOrient::~WindowOrient()
{
    release();
}

void WindowOrient::CreateControls()
{
    StaticText1 = addWrappedLabel("You are looking down the screen z-axis, with the screen "
                                  "x-axis horizontal and the screen y-axis vertical.",
                                  QRect(14, 33, 700, 19));
    PushButton1 = addButton("Rotate", QRect(568, 68, 69, 20));
    // Return presses Rotate, so holding Return repeats the turn, as a hint below says.
    PushButton1->setDefault(true);
    PushButton2 = addButton("Close", QRect(716, 68, 69, 20));
    CheckBox1 = addCheckBox("Show unit cell vectors a, b, c at origin.", QRect(325, 6, 280, 20));
    GroupBox2 = addGroup("Rotation Axis", QRect(155, 53, 289, 42));
    RadioButton3 = addRadioButton("x-rotation", QRect(160, 70, 93, 20), GroupBox2);
    RadioButton4 = addRadioButton("y-rotation", QRect(255, 70, 91, 20), GroupBox2);
    RadioButton5 = addRadioButton("z-rotation", QRect(347, 70, 93, 20), GroupBox2);
    RadioButton3->setChecked(true);

    Canvas1 = new DragCanvas(this);
    // The preview fills the window below controlsHeight; Event_Resized keeps it that way.
    Canvas1->setGeometry(0, controlsHeight, 800, 490);
    // The check boxes are read at each paint, so a toggle shows on the next repaint.
    Canvas1->paintHandler = [this](QPainter& g) { Canvas1_Paint(g); };

    StaticText3 = addLabel("(0 for center of gravity.)", QRect(15, 94, 123, 17));
    CheckBox2 = addCheckBox("Label atoms", QRect(208, 6, 112, 20));
    PushButton3 = addButton("Best Plane", QRect(16, 5, 86, 20));
    PushButton4 = addButton("Vectors", QRect(117, 5, 80, 20));
    GroupBox1 = addGroup("Degrees", QRect(455, 53, 87, 42));
    // Both fields start at 0: no turn, and the centroid of the selection for the origin.
    TextField1 = addField(QRect(458, 70, 79, 20), "0", GroupBox1);
    GroupBox3 = addGroup("Origin Atom", QRect(14, 53, 119, 42));
    TextField2 = addField(QRect(20, 70, 108, 20), "0", GroupBox3);
    PopupArrow1 = new QToolButton(this);
    PopupArrow1->setGeometry(549, 75, 10, 10);
    // The facing only alternates with each press; the sign lives in the Degrees text.
    PopupArrow1->setArrowType(firstFacing);
    PopupArrow1->setAutoRaise(true);
    // NoFocus keeps the arrow out of the tab order, so focus stays in the Degrees field.
    PopupArrow1->setFocusPolicy(Qt::NoFocus);
    StaticText4 = addLabel("(Try 5 or 10 and hold down return key to spin.)",
                           QRect(458, 94, 256, 17));
    CheckBox3 = addCheckBox("Autoscale", QRect(610, 6, 101, 20));
    StaticText5 = addLabel("(You can also drag or shift-drag to rotate.)", QRect(162, 94, 274, 17));
    // All three boxes start checked, matching the defaults of StickOptions.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        box->setChecked(true);
    }
    for (QLabel* hint : {StaticText3, StaticText4, StaticText5}) {
        setPointSize(hint, 10);
    }

    // Linux fonts are wider than the layout assumed: each hint may reach to the next control.
    fitLabel(StaticText3, StaticText5->x() - 4);
    // Each hint may widen up to 4 pixels short of the next hint's left edge; the last one may
    // reach the window width.
    fitLabel(StaticText5, StaticText4->x() - 4);
    fitLabel(StaticText4, 800);

    connect(PushButton1, &QPushButton::clicked, this, &WindowOrient::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowOrient::PushButton2_Pressed);
    connect(CheckBox1, &QCheckBox::toggled, this, &WindowOrient::CheckBox1_ValueChanged);
    connect(CheckBox2, &QCheckBox::toggled, this, &WindowOrient::CheckBox2_ValueChanged);
    connect(PushButton3, &QPushButton::clicked, this, &WindowOrient::PushButton3_Pressed);
    connect(PushButton4, &QPushButton::clicked, this, &WindowOrient::PushButton4_Pressed);
    connect(PopupArrow1, &QToolButton::pressed, this, &WindowOrient::PopupArrow1_MouseDown);
    connect(CheckBox3, &QCheckBox::toggled, this, &WindowOrient::CheckBox3_ValueChanged);
}

void WindowOrient::Event_Opening()
{
    Module1.orientopen = true;
    // While the window is open, each view refresh repaints this preview; Event_Closing clears the
    // hook.
    setViewRepaint(ViewCanvas::orient, [canvas = Canvas1] { canvas->update(); });
    shell().closeToolWindow(&Model::graphopen);
    placeOnMainWindow(QPoint(10, 80));
}

void WindowOrient::Event_Closing()
{
    shell().closeToolWindow(&Model::Vectoropen);
    Module1.orientopen = false;
    setViewRepaint(ViewCanvas::orient, {});
}

void WindowOrient::Event_StructureChanged(Change)
{
    Canvas1->update();
}

void WindowOrient::Event_Resized()
{
    if (Canvas1 == nullptr) {
        return;  // the base class sizes the window before the controls exist
    }
    // A window lower than the controls has no room for the preview.
    Canvas1->setGeometry(0, controlsHeight, width(), std::max(0, height() - controlsHeight));
    Canvas1->update();
}

void WindowOrient::applyOriginField()
{
    // After a refusal the origin stays as it was, and the callers refresh the views all the same.
    if (const auto problem = originFromField(Module1, textOf(TextField2))) {
        dialogs().message(*problem);
    }
}

std::optional<Integer> WindowOrient::originAtomCode(std::string_view outcome,
                                                    bool afterBestPlane)
{
    // Only reads and checks; nothing moves here. A refusal is shown at once, so callers just
    // return on nullopt.
    const OriginField field = readOriginField(Module1, textOf(TextField2), outcome,
                                              afterBestPlane);
    if (field.refusal) {
        dialogs().message(*field.refusal);
        return std::nullopt;
    }
    return field.code;
}

void WindowOrient::PushButton1_Pressed()
{
    // Degrees is read first, so when both fields are bad, its refusal is the one shown.
    const FieldRead degrees = readDegrees(textOf(TextField1), notTurned);
    if (degrees.refusal) {
        dialogs().message(*degrees.refusal);
        return;
    }
    const auto code = originAtomCode(notTurned);
    if (!code) {
        return;
    }
    (void)origin(Module1, *code);  // an empty selection keeps the origin
    // The checked radio button gives the axis number: z-rotation 3, y-rotation 2, otherwise 1.
    const Integer axis = RadioButton5->isChecked() ? 3 : RadioButton4->isChecked() ? 2 : 1;
    // typedAngle gives radians as a Single, e.g. 10 degrees becomes 10 · 0.017453293 ≈ 0.1745.
    rotate(Module1, axis, typedAngle(degrees.value));
    refreshViews();
}

void WindowOrient::PushButton2_Pressed()
{
    close();
}

// The boxes are the preview's own, but the origin they apply shows in every view. A toggle
// cannot be refused: a field the step refuses leaves the origin as it was, the message says so,
// and the preview shows the box's new state. The Degrees field is not theirs to read.
void WindowOrient::CheckBox1_ValueChanged()
{
    applyOriginField();
    refreshViews();
}

void WindowOrient::CheckBox2_ValueChanged()
{
    applyOriginField();
    refreshViews();
}

void WindowOrient::Canvas1_Paint(QPainter& g)
{
    // stick() sets the model's stereo, view and drawing list each time it paints, so painting
    // changes Module1 as well as the canvas.
    stick(Module1, g, QSizeF(Canvas1->size()), {CheckBox1->isChecked(), CheckBox2->isChecked()});
}

void WindowOrient::PushButton3_Pressed()
{
    // With afterBestPlane, a code below 1 is accepted and means the origin stays where the plane
    // puts it.
    const auto code = originAtomCode(notTurned, true);
    if (!code) {
        return;
    }
    // The field is checked before bestPlane runs, so a bad code stops before any turn; tooFewAtoms
    // and noPlane end with a message and no refresh.
    switch (bestPlane(Module1)) {
    case BestPlaneStatus::tooFewAtoms:
        dialogs().message(tooFewAtomsMessage);
        return;
    case BestPlaneStatus::noPlane:
        dialogs().message(noPlaneMessage);
        return;
    case BestPlaneStatus::turned:
    case BestPlaneStatus::unchanged:
        break;
    }
    // The plane leaves the origin at the centroid; only an atom moves it away.
    if (*code >= 1) {
        (void)origin(Module1, *code);
    }
    refreshViews();
}

void WindowOrient::PushButton4_Pressed()
{
    // A refused field also keeps the vector window from opening, as the outcome text says.
    const auto code = originAtomCode(
        "The drawing origin was left as it was, and the vector window was not opened.");
    if (!code) {
        return;
    }
    (void)origin(Module1, *code);
    refreshViews();  // the origin may have moved
    auto& vectors = windowInstance<WindowVector>();
    vectors.show();
    vectors.raise();
}

void WindowOrient::PopupArrow1_MouseDown()
{
    // A refused text leaves both the arrow and the field as they were; nothing turns here, and the
    // next Rotate uses the new sign.
    const NegatedDegrees negated = negatedDegrees(textOf(TextField1));
    if (negated.refusal) {
        dialogs().message(*negated.refusal);
        return;
    }
    PopupArrow1->setArrowType(PopupArrow1->arrowType() == firstFacing ? secondFacing
                                                                       : firstFacing);
    // Repaints the window so that the arrow's new facing shows.
    update();
    TextField1->setText(QString::fromStdString(negated.text));
}

void WindowOrient::CheckBox3_ValueChanged()
{
    // autoscale is 0 unless the box is checked. Only turning it on repaints the preview, which
    // then refits to the canvas; turning it off keeps the current scal1.
    Module1.autoscale = 0;
    if (CheckBox3->isChecked()) {
        Module1.autoscale = 1;
        Canvas1->update();
    }
}
