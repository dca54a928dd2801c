/*
 * Builds the plot window, keeps its canvas sized to the window, and paints the model's plot into
 * it. Opening sets Module1.graphopen and registers the canvas's repaint with the view refresh;
 * closing clears both. Paints read the check boxes through graphOptions, which also serves
 * printing and export. Paints report a bond drop once, after the paint, and only while the
 * dropping lasts. The free functions graphsize and plotWindowSize reach the window through
 * windowInstance, which opens it if it is closed. graphOptions never opens it.
 */
#include "plot/windowgraph.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "plot/dragcanvas.h"
#include "plot/graph.h"
#include "plot/pictureoutput.h"
#include "plot/viewrefresh.h"
#include "plot/windowlayout.h"
#include "ui/pictures.h"
#include "ui/shell.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

WindowGraph::WindowGraph()
    : ToolWindow("Graph", QSize(800, 600), Frame::resizable, Look::blackText, graphMinimumSize)
{
    build(this);  // the opening sizes the window through its accessor
}

WindowGraph::~WindowGraph()
{
    release();
}

void WindowGraph::CreateControls()
{
    Canvas1 = new DragCanvas(this);
    Canvas1->setGeometry(0, 40, 800, 560);
    // Each paint of the canvas goes to Canvas1_Paint, which draws with the painter the canvas
    // hands it.
    Canvas1->paintHandler = [this](QPainter& g) { Canvas1_Paint(g); };

    CheckBox1 = addCheckBox("Name", QRect(6, 0, 79, 20));
    CheckBox4 = addCheckBox("Code", QRect(6, 18, 79, 20));
    CheckBox2 = addCheckBox("Perspective", QRect(89, 0, 108, 20));
    // Its vertical alignment follows the buttons (Event_Resized).
    StaticText1 =
        addWrappedLabel("Drag or shift-drag or Orient to rotate.", QRect(91, 20, 286, 20));
    CheckBox3 = addCheckBox("Stereo pair", QRect(204, 0, 99, 20));
    CheckBox5 = addCheckBox("", QRect(300, 0, 19, 20));

    PushButton5 = addButton("Adjust Scale", QRect(334, 4, 95, 20));
    PushButton4 = addButton("Print Picture", QRect(435, 4, 101, 20));
    PushButton3 = addButton("Export Picture", QRect(542, 4, 110, 20));
    PushButton2 = addButton("Close", QRect(661, 4, 58, 20));
    PushButton1 = addButton("Graph", QRect(728, 4, 65, 20));
    PushButton1->setDefault(true);
    keepToRightEdge({PushButton5, PushButton4, PushButton3, PushButton2, PushButton1});

    chainTabOrder({CheckBox1, CheckBox4, CheckBox2, CheckBox3, CheckBox5, PushButton5, PushButton4,
                   PushButton3, PushButton2, PushButton1});

    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) {
        // Read at the next drawing only.
        connect(box, &QCheckBox::toggled, Canvas1, qOverload<>(&QWidget::update));
    }
    connect(PushButton1, &QPushButton::clicked, this, &WindowGraph::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowGraph::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowGraph::PushButton3_Pressed);
    connect(PushButton4, &QPushButton::clicked, this, &WindowGraph::PushButton4_Pressed);
    connect(PushButton5, &QPushButton::clicked, this, &WindowGraph::PushButton5_Pressed);
}

void WindowGraph::Event_Opening()
{
    Module1.graphopen = true;
    // The lambda holds the canvas pointer rather than this. It is cleared again in Event_Closing,
    // so no stale function stays registered.
    setViewRepaint(ViewCanvas::plot, [canvas = Canvas1] { canvas->update(); });
    placeOnMainWindow(QPoint(10, 80));
    // Takes the size from the preset Module1.iw before the layout rules run; a preset outside 0 to
    // 7 keeps the design size.
    graphsize();
    // The rules also run at the design size, which they change by a pixel or two.
    Event_Resized();
}

void WindowGraph::Event_Closing()
{
    Module1.graphopen = false;
    setViewRepaint(ViewCanvas::plot, {});
}

void WindowGraph::Event_StructureChanged(Change)
{
    Canvas1->update();
}

void WindowGraph::Event_Resized()
{
    // At 800 × 600 the rule gives an 800 × 561 canvas from y 39, buttons at y 2 and the hint at y
    // 20. At 700 wide these become 64, 23 and 45, and the canvas 700 × 536.
    const GraphLayout layout = graphLayout(size());
    Canvas1->setGeometry(layout.canvas);
    anchorButtons(layout.buttonTop);
    StaticText1->move(StaticText1->x(), layout.hintTop);
    // Below the buttons the text keeps to the label's foot, clear of the 30-pixel buttons that
    // reach 8 pixels into the label.
    StaticText1->setAlignment(Qt::AlignLeft
                              | (layout.buttonTop + 30 > layout.hintTop ? Qt::AlignBottom
                                                                        : Qt::AlignVCenter));
}

void WindowGraph::Canvas1_Paint(QPainter& g)
{
    // The alignment picture replaces the plot, drawn at the top left. With no picture the canvas
    // stays blank, and bondsDropped_ keeps its last value.
    if (CheckBox5->isChecked()) {
        if (const QImage* picture = VadUzerAlignmentImage()) {
            g.drawImage(QPoint(0, 0), *picture);
        }
        return;
    }
    // The pen is set before graph draws, so lines take the width penWidth derives from
    // Module1.scal3.
    g.setPen(QPen(QColor(0, 0, 0), penWidth(Module1.scal3)));
    const GraphStatus status = graph(Module1, g, QSizeF(Canvas1->size()), graphOptions(),
                                     &shell().outputList());
    // Said once, when a drawing first drops bonds, and after the paint: a dialog inside a paint
    // event would paint again under it.
    const bool dropped = status == GraphStatus::bondsDropped;
    // bondsDropped_ holds the previous paint's outcome, so repeated paints of one dropping plot
    // show one message. A paint that keeps every bond rearms it. Giving this as the timer's
    // context drops the message if the window is deleted first.
    if (dropped && !bondsDropped_) {
        QTimer::singleShot(0, this, [] { dialogs().message(maxBondsMessage); });
    }
    bondsDropped_ = dropped;
}

void WindowGraph::PushButton1_Pressed()
{
    Canvas1->update();
}

void WindowGraph::PushButton2_Pressed()
{
    close();
}

void WindowGraph::PushButton3_Pressed()
{
    // The export takes the current plot window size and the same check-box options as the screen.
    saveplot(Module1, 1, plotWindowSize(), graphOptions(), &shell().outputList());
}

void WindowGraph::PushButton4_Pressed()
{
    print(Module1, 1, graphOptions(), &shell().outputList());
    // After print returns, its dialogs included, the canvas repaints from the model as printing
    // left it.
    Canvas1->update();
}

void WindowGraph::PushButton5_Pressed()
{
    shell().showAdjustWindow();
}

GraphOptions graphOptions()
{
    const WindowGraph* window = existingWindow<WindowGraph>();
    // existingWindow does not create the window. A cleared flag or an absent window both give
    // default options.
    if (!Module1.graphopen || window == nullptr) {
        return {};
    }
    // Passed in the order CheckBox1, 2, 3, 4, which is not the tab order of the boxes.
    return {window->CheckBox1->isChecked(), window->CheckBox2->isChecked(),
            window->CheckBox3->isChecked(), window->CheckBox4->isChecked()};
}

void graphsize()
{
    // An invalid preset returns before windowInstance, so a closed plot window stays closed.
    if (const auto size = graphPresetSize(Module1.iw)) {
        windowInstance<WindowGraph>().resize(*size);
    }
}

QSize plotWindowSize()
{
    // Unlike graphOptions, this opens the plot window when it is closed.
    return windowInstance<WindowGraph>().size();
}
