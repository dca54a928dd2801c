/*
 * Builds the scale window's controls at fixed positions, fills them from Module1 and writes the
 * user's choices back. The four text fields go as one batch through adjustScales (Adjust) or
 * keepScales (Close), so a refusal shows a message and leaves every setting as it was. The radio
 * groups and the size list write scal3, pf and iw directly as they change. showFields and
 * showSettings copy the model's values into the controls; they run on opening, on Default and when
 * a structure is replaced. Opening also closes a fixed set of other tool windows and places this
 * window beside the plot, key or main window.
 */
#include "view/windowadjust.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "plot/viewrefresh.h"
#include "plot/windowgraph.h"
#include "plot/windowkey.h"
#include "ui/fonts.h"
#include "ui/shell.h"
#include "view/scalesettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Shown as a fixed label of several lines; its 50 % row matches the ellipsoid factor that
// defaultScales sets.
constexpr const char* probabilityTable =
    "Enclosed probability         Scale factor\n"
    "            10%                         0.7644\n"
    "            20%                         1.0026\n"
    "            30%                         1.1932\n"
    "            40%                         1.3672\n"
    "            50%                         1.5382\n"
    "            60%                         1.7164\n"
    "            70%                         1.9144\n"
    "            80%                         2.1544";

// The windows the scale window's opening closes, in this order.
constexpr bool Model::*closedByOpening[] = {&Model::chooseopen,   &Model::kindopen,
                                           &Model::bondopen,     &Model::dihedralopen,
                                           &Model::ORGTARopen,   &Model::ORGopen};

// Point size of the hint labels and of the column of default values.
constexpr double smallPoints = 10;

// The texts in ScaleFields order (ellipsoid, overall, hydrogen, stereo), taken from TextField1, 2,
// 4 and 5.
ScaleFields typedFields(const WindowAdjust& w)
{
    return {w.TextField1->text().toStdString(), w.TextField2->text().toStdString(),
            w.TextField4->text().toStdString(), w.TextField5->text().toStdString()};
}

}  // namespace

// The 400-pixel width here is the one CreateControls assumes when it fits labels to an edge of 400
// − 8.
WindowAdjust::WindowAdjust()
    : ToolWindow("Adjust", QSize(400, 550), Frame::resizable, Look::white)
{
    build(this);
}

WindowAdjust::~WindowAdjust()
{
    release();
}

void WindowAdjust::CreateControls()
{
    const auto addBoldLabel = [this](const char* text, QRect at) {
        QLabel* label = addLabel(text, at);
        setBold(label);
        return label;
    };
    const auto addSmallLabel = [this](const char* text, QRect at) {
        QLabel* label = addLabel(text, at);
        setPointSize(label, smallPoints);
        return label;
    };
    // Inside the bold group boxes the buttons and notes keep the plain font; the weight is set
    // explicitly, as a font that leaves it open takes the group's.
    QFont plain = font();
    plain.setBold(false);
    const auto addBoldGroup = [this](const char* title, QRect at) {
        QGroupBox* group = addGroup(title, at);
        setBold(group);
        return group;
    };
    // A row of radio buttons in the group, ids from 0.
    const auto addRadios = [&](QGroupBox* group, auto& array,
                               std::initializer_list<const char*> captions,
                               std::initializer_list<int> lefts, std::initializer_list<int> widths,
                               int top) {
        // Each row gets its own QButtonGroup with ids 0 to N−1, equal to the index into
        // lineThicknesses or savingSizes; the idToggled handlers rely on that.
        auto* buttons = new QButtonGroup(this);
        // array.size() sets the count; the caption, left and width lists are indexed by it and
        // must hold at least that many entries.
        for (std::size_t i = 0; i < array.size(); ++i) {
            array[i] = addRadioButton(captions.begin()[i],
                                      QRect(lefts.begin()[i], top, widths.begin()[i], 20), group);
            array[i]->setFont(plain);
            buttons->addButton(array[i], static_cast<int>(i));
        }
        return buttons;
    };
    // A greyed note centred under a button of a group.
    const auto addDefaultNote = [&](QGroupBox* group, QRect at) {
        QLabel* label = addLabel("default", at, group);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Disabled so that it draws greyed; it only marks the default button and takes no input.
        label->setEnabled(false);
        label->setFont(plain);
        return label;
    };

    StaticText5 = addBoldLabel("Ellipsoid scale factor", QRect(19, 10, 147, 20));
    TextField1 = addField(QRect(170, 10, 100, 22));
    PushButton1 = addButton("Adjust", QRect(311, 27, 69, 20));
    StaticText2 = addLabel(probabilityTable, QRect(19, 34, 279, 162));
    PushButton2 = addButton("Default", QRect(311, 67, 69, 20));
    // The defaults in field order: ellipsoid, overall, hydrogen and stereo rotation, as
    // defaultScales sets them.
    StaticText1 = addSmallLabel("1.5382\n0.85\n1.0\n1", QRect(319, 91, 50, 62));
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PushButton3 = addButton("Close", QRect(310, 169, 69, 20));
    // Return presses Close, which applies the fields before closing.
    PushButton3->setDefault(true);
    StaticText6 = addBoldLabel("Overall scale factor", QRect(19, 198, 135, 20));
    TextField2 = addField(QRect(170, 196, 100, 22));
    StaticText3 = addSmallLabel(
        "1.0 scales atom centers to page edges so 0.85 is usually a good choice.",
        QRect(19, 220, 373, 20));
    StaticText8 = addBoldLabel("Hydrogen scale factor", QRect(19, 247, 152, 20));
    TextField4 = addField(QRect(170, 245, 100, 22));
    StaticText9 = addSmallLabel("Option to display atoms whose names start with H using an "
                                "additional multiplicative scale factor, e.g., use 0.5 to draw "
                                "small hydrogen atoms.",
                                QRect(19, 270, 373, 29));
    StaticText9->setWordWrap(true);
    StaticText11 = addBoldLabel("Stereo rotation (±degrees)", QRect(20, 305, 189, 20));
    TextField5 = addField(QRect(212, 305, 60, 22));
    StaticText12 = addSmallLabel("Larger values will make the stereo view more pronounced.",
                                 QRect(20, 330, 360, 14));

    GroupBox1 = addBoldGroup("Line thickness", QRect(9, 354, 257, 64));
    thickness_ = addRadios(GroupBox1, RadioButton1, {"1/2", "1", "3/2", "2", "3"},
                           {15, 73, 118, 176, 220}, {48, 35, 48, 35, 35}, 378);
    // Button 1 is the thickness 1, the value defaultScales gives scal3; showSettings moves the
    // check to scal3 when scal3 matches a button.
    RadioButton1[1]->setChecked(true);
    Label1 = addDefaultNote(GroupBox1, QRect(53, 398, 59, 20));
    StaticText10 = addSmallLabel("Increase value if lines appear too thin.",
                                 QRect(20, 419, 360, 14));
    Label2 = addBoldLabel("Graph window size", QRect(21, 445, 142, 20));
    // Greyed like the hints, while the list beside it stays usable.
    Label2->setEnabled(false);
    PopupMenu1 = new QComboBox(this);
    PopupMenu1->setGeometry(162, 444, 150, 20);
    for (const char* row : windowSizeRows) {
        PopupMenu1->addItem(row);
    }
    // Row 1 is only the preselection: showSettings replaces it with iw whenever iw is a valid row.
    PopupMenu1->setCurrentIndex(1);

    GroupBox4 = addBoldGroup("Saving size times window size", QRect(9, 476, 257, 64));
    saving_ = addRadios(GroupBox4, RadioButton4, {"1/2", "1", "2", "3", "4", "5"},
                        {15, 60, 100, 140, 180, 220}, {43, 43, 43, 43, 43, 43}, 500);
    // Button 4 stands for a factor of 4; showSettings moves the check to pf when pf matches a
    // button.
    RadioButton4[4]->setChecked(true);
    Label8 = addDefaultNote(GroupBox4, QRect(159, 520, 59, 20));

    // Linux fonts are wider than the layout assumed: labels reach to the field beside them or
    // the window's edge, and shrink where that is not enough.
    const int edge = 400 - 8;
    // Each bold label may widen up to 4 pixels short of the left edge of its field.
    fitLabel(StaticText5, TextField1->x() - 4);
    fitLabel(StaticText6, TextField2->x() - 4);
    fitLabel(StaticText8, TextField4->x() - 4);
    fitLabel(StaticText11, TextField5->x() - 4);
    fitLabel(Label2, PopupMenu1->x() - 4);
    for (QLabel* label : {StaticText3, StaticText9, StaticText12, StaticText10}) {
        fitLabel(label, edge);
    }

    // Tab goes through the fields and the three buttons first, then the thickness buttons, the
    // size list and the saving buttons.
    std::vector<QWidget*> order = {TextField1, PushButton1, PushButton2, PushButton3,
                                   TextField2, TextField4,  TextField5};
    order.insert(order.end(), RadioButton1.begin(), RadioButton1.end());
    order.push_back(PopupMenu1);
    order.insert(order.end(), RadioButton4.begin(), RadioButton4.end());
    chainTabOrder(order);

    connect(PushButton1, &QPushButton::clicked, this, &WindowAdjust::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowAdjust::PushButton2_Pressed);
    connect(PushButton3, &QPushButton::clicked, this, &WindowAdjust::PushButton3_Pressed);
    // idToggled fires for the button that turns off as well as the one that turns on; only the
    // checked one writes its setting, so each choice is applied once.
    connect(thickness_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) {
            RadioButton1_ValueChanged(index);
        }
    });
    connect(saving_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked) {
            RadioButton4_ValueChanged(index);
        }
    });
    // Connected after the preselected row is set, so building the window writes nothing to iw.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &WindowAdjust::PopupMenu1_SelectionChanged);
}

void WindowAdjust::Event_Opening()
{
    showFields();
    Module1.adjustopen = true;
    placeWindow();
    for (bool Model::*flag : closedByOpening) {
        shell().closeToolWindow(flag);
    }
    showSettings();
}

void WindowAdjust::showFields()
{
    // These are the same texts that keepScales compares against, so a field left untouched is
    // skipped on Close.
    const ScaleFields fields = scaleFieldTexts(Module1);
    TextField1->setText(QString::fromStdString(fields.ellipsoid));
    TextField2->setText(QString::fromStdString(fields.overall));
    TextField4->setText(QString::fromStdString(fields.hydrogen));
    TextField5->setText(QString::fromStdString(fields.stereo));
}

// The selections follow the settings without running their handlers: the settings are
// already in force.
void WindowAdjust::showSettings()
{
    const QSignalBlocker blockThickness(thickness_);
    const QSignalBlocker blockSaving(saving_);
    const QSignalBlocker blockPopup(PopupMenu1);
    // An iw outside the list's rows leaves the shown row as it was.
    if (Module1.iw >= 0 && Module1.iw < PopupMenu1->count()) {
        PopupMenu1->setCurrentIndex(static_cast<int>(Module1.iw));
    }
    // Values are compared exactly: a scal3 or pf equal to no button leaves the previous button
    // checked.
    if (const auto index = buttonOf(lineThicknesses, Module1.scal3)) {
        RadioButton1[static_cast<std::size_t>(*index)]->setChecked(true);
    }
    if (const auto index = buttonOf(savingSizes, Module1.pf)) {
        RadioButton4[static_cast<std::size_t>(*index)]->setChecked(true);
    }
}

// Right of the plot window at its top, else right of the key window, else right of the main
// window, both at the main window's top; kept on the first screen.
void WindowAdjust::placeWindow()
{
    const QRect main = shell().mainWindowGeometry();
    QRect beside = main;
    int top = main.y();
    // Both the open flag and an existing instance are required, so a flag with no window falls
    // through to the key window, then to the main window.
    if (const WindowGraph* plot = existingWindow<WindowGraph>(); Module1.graphopen && plot) {
        beside = plot->geometry();
        top = beside.y();
    } else if (const WindowKey* key = existingWindow<WindowKey>(); Module1.keyopen && key) {
        beside = key->geometry();
    }
    placeBeside(beside, top);
}

void WindowAdjust::Event_Closing()
{
    Module1.adjustopen = false;
}

void WindowAdjust::Event_StructureChanged(Change change)
{
    // Other kinds of change leave the fields and selections as they are, along with any text being
    // typed.
    if (change == Change::replaced) {
        showFields();
        showSettings();
    }
}

void WindowAdjust::PushButton1_Pressed()
{
    // A refusal leaves all four settings unchanged and the views unrefreshed; the typed text stays
    // in the fields for correction.
    if (const auto problem = adjustScales(Module1, typedFields(*this))) {
        dialogs().message(*problem);
        return;
    }
    refreshViews();
}

void WindowAdjust::PushButton2_Pressed()
{
    // Default writes five settings, scal3 included, then rewrites every field, so text that was
    // typed but not applied is discarded.
    defaultScales(Module1);
    showFields();
    showSettings();  // the line thickness too is back at 1
    refreshViews();
}

void WindowAdjust::PushButton3_Pressed()
{
    // A refused field keeps the window open with what was typed, so nothing is lost.
    if (const auto problem = keepScales(Module1, typedFields(*this))) {
        dialogs().message(*problem);
        return;
    }
    refreshViews();
    close();
}

void WindowAdjust::RadioButton1_ValueChanged(int index)
{
    // at() throws for an index outside 0 to 4; the ids that addRadios gives stay within that
    // range.
    Module1.scal3 = lineThicknesses.at(static_cast<std::size_t>(index));
    refreshViews();
}

void WindowAdjust::PopupMenu1_SelectionChanged(int row)
{
    // iw is stored whether or not a plot exists; the plot is resized at once only when it is open
    // and has an instance.
    Module1.iw = row;
    if (Module1.graphopen && existingWindow<WindowGraph>() != nullptr) {
        graphsize();
    }
}

void WindowAdjust::RadioButton4_ValueChanged(int index)
{
    // Unlike a line thickness, a new saving size causes no redraw.
    Module1.pf = savingSizes.at(static_cast<std::size_t>(index));
}

void showAdjustWindow()
{
    auto& window = windowInstance<WindowAdjust>();
    window.show();
    window.raise();
}
