/*
 * Builds the key window, keeps its canvas below two button rows, and paints the key of atom styles
 * into it. Opening sets Module1.keyopen and registers the canvas's repaint with the view refresh;
 * closing clears both. Printing and export reuse the plot's output routines with which = 0 and
 * default options. The exported picture is sized from the plot window, not this one.
 */
#include "plot/windowkey.h"

#include "core/model.h"
#include "plot/dragcanvas.h"
#include "plot/graph.h"
#include "plot/key.h"
#include "plot/pictureoutput.h"
#include "plot/viewrefresh.h"
#include "plot/windowgraph.h"
#include "plot/windowlayout.h"
#include "ui/shell.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

WindowKey::WindowKey()
    : ToolWindow("Key", QSize(256, 600), Frame::resizable, Look::blackText, keyMinimumSize)
{
    build(this);
}

WindowKey::~WindowKey()
{
    release();
}

void WindowKey::CreateControls()
{
    PushButton5 = addButton("Adjust Scale", QRect(9, 6, 95, 20));
    PushButton2 = addButton("Close", QRect(115, 6, 58, 20));
    PushButton1 = addButton("Key", QRect(183, 6, 65, 20));
    PushButton1->setDefault(true);
    PushButton4 = addButton("Print Key", QRect(9, 35, 101, 20));
    PushButton3 = addButton("Export Key", QRect(138, 35, 110, 20));
    // All five buttons follow the right edge when the window widens.
    keepToRightEdge({PushButton5, PushButton2, PushButton1, PushButton4, PushButton3});

    StaticText1 = addWrappedLabel("Drag or shift-drag or Orient to rotate.", QRect(5, 62, 247, 20));
    // The alignment is fixed here, since Event_Resized only moves the hint's top.
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Canvas1 = new DragCanvas(this);
    // Design geometry only; Event_Resized replaces it at opening and on every resize.
    Canvas1->setGeometry(0, 85, 256, 532);
    Canvas1->paintHandler = [this](QPainter& g) { Canvas1_Paint(g); };

    chainTabOrder({PushButton5, PushButton2, PushButton1, PushButton4, PushButton3});

    connect(PushButton1, &QPushButton::clicked, this, &WindowKey::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowKey::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowKey::PushButton3_Pressed);
    connect(PushButton4, &QPushButton::clicked, this, &WindowKey::PushButton4_Pressed);
    connect(PushButton5, &QPushButton::clicked, this, &WindowKey::PushButton5_Pressed);
}

void WindowKey::Event_Opening()
{
    Module1.keyopen = true;
    // Cleared in Event_Closing, as for the plot canvas.
    setViewRepaint(ViewCanvas::key, [canvas = Canvas1] { canvas->update(); });
    placeBesideMainWindow(0);
    // The rules also run at the design size, whose canvas would reach below the window.
    Event_Resized();
}

void WindowKey::Event_Closing()
{
    Module1.keyopen = false;
    setViewRepaint(ViewCanvas::key, {});
}

void WindowKey::Event_StructureChanged(Change)
{
    Canvas1->update();
}

void WindowKey::Event_Resized()
{
    // At 256 × 600 the canvas is 256 × 515 from y 85 and the hint stays at y 62. From 501 wide the
    // hint moves to y 6, beside the buttons.
    const KeyLayout layout = keyLayout(size());
    Canvas1->setGeometry(layout.canvas);
    anchorButtons();
    StaticText1->move(StaticText1->x(), layout.hintTop);
}

void WindowKey::Canvas1_Paint(QPainter& g)
{
    // The pen width follows Module1.scal3, as in the plot window's paint.
    g.setPen(QPen(QColor(0, 0, 0), penWidth(Module1.scal3)));
    key(Module1, g, QSizeF(Canvas1->size()));
}

void WindowKey::PushButton1_Pressed()
{
    // Repaints the plot, key and orientation canvases whose windows are open, not only this one.
    refreshViews();
}

void WindowKey::PushButton2_Pressed()
{
    close();
}

void WindowKey::PushButton3_Pressed()
{
    // The key picture, too, takes the plot window's size, which opens a closed plot window.
    const QSize size = plotWindowSize();
    // With which = 0 and default options, the plot window's check boxes have no effect on the key.
    saveplot(Module1, 0, size, GraphOptions{}, &shell().outputList());
}

void WindowKey::PushButton4_Pressed()
{
    print(Module1, 0, GraphOptions{}, &shell().outputList());
    // After printing, every open view repaints, as the Key button does.
    refreshViews();
}

void WindowKey::PushButton5_Pressed()
{
    shell().showAdjustWindow();
}
