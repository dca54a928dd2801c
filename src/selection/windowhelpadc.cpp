/*
 * Shows the fixed help text on designator codes in a wrapped label, with an OK button that closes
 * the window. Module1.HelpADCopen tracks whether it is open, so other windows can close it by that
 * flag.
 */
#include "selection/windowhelpadc.h"

#include "core/model.h"
#include "selection/designatorhelp.h"
#include "ui/fonts.h"
#include "ui/windowregistry.h"

#include <QLabel>
#include <QPushButton>

WindowHelpADC::WindowHelpADC()
    : ToolWindow("Atom Designator Codes and Runs", QSize(600, 375), Frame::fixed, Look::blackText)
{
    build(this);
}

WindowHelpADC::~WindowHelpADC()
{
    release();
}

void WindowHelpADC::CreateControls()
{
    StaticText1 = addWrappedLabel(designatorHelpText, QRect(25, 14, 555, 349));
    // Below the text: the system font runs the long lines of codes under its design place.
    PushButton1 = addButton("OK", QRect(480, 322, 69, 20));
    setPointSize(PushButton1, 12);
    PushButton1->setDefault(true);
    // The label, created first, covers the button's rectangle; raising the button puts it back on
    // top, where it can be seen and clicked.
    PushButton1->raise();
    connect(PushButton1, &QPushButton::clicked, this, &WindowHelpADC::PushButton1_Pressed);
}

void WindowHelpADC::Event_Opening()
{
    Module1.HelpADCopen = true;
}

void WindowHelpADC::Event_Closing()
{
    Module1.HelpADCopen = false;
}

void WindowHelpADC::PushButton1_Pressed()
{
    close();
}

void showDesignatorHelp()
{
    auto& help = windowInstance<WindowHelpADC>();
    // raise and activateWindow bring an already open window to the front and give it the keyboard,
    // which show alone does not.
    help.show();
    help.raise();
    help.activateWindow();
}
