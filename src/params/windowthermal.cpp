/*
 * Runs the thermal parameter window, where one text line per atom is interpreted into the model's
 * thermal parameters and the rms amplitudes are listed beside it. Showing a view records a
 * snapshot of the text, the cross-term order, the default type and the structure's identity.
 * untouched() compares the controls with that snapshot, and stale() compares the identity with the
 * model's. Interpret and refusal both go through interpretThermal; refusal works on a copy, so
 * nothing is stored. A successful Interpret renews the snapshot and announces the edit, while
 * structure changes refresh only an untouched window.
 */
#include "params/windowthermal.h"

#include "core/dialogs.h"
#include "core/model.h"
#include "params/fieldlines.h"
#include "ui/fonts.h"
#include "ui/outputlistbox.h"
#include "ui/shell.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr QSize designSize(900, 600);

}  // namespace

WindowThermal::WindowThermal()
    : CommittingWindow("Thermal Parameters", designSize, Look::blackText)
{
    build(this);
}

WindowThermal::~WindowThermal()
{
    release();
}

void WindowThermal::CreateControls()
{
    ListBox1 = addList(QRect(15, 3, 560, 131));
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setListRows(*ListBox1, {"The coefficients Uij of the anisotropic expression",
                       "exp(-D (U11 a* a* h h + U22 b* b* k k + U33 c* c* l l",
                       "    +C (U12 a* b* h k + U13 a* c* h l + U23 b* c* k l)))",
                       "are type 4 when C = 2 and D = 0.25,",
                       "    type 5 when C = 1 and D = 0.25,",
                       "    type 8 when C = 2 and D = 2*pi^2,",
                       "    type 9 when C = 1 and D = 2*pi^2 (most common).",
                       "For type 6, the first number is the isotropic factor, Uiso or B.",
                       "For type 7, the first number is the radius in Angstroms.",
                       "",
                       "The coefficients bij of the anisotropic expression",
                       "base^-(b11 h h + b22 k k + b33 l l + C (b12 h k + b13 h l + b23 k l))",
                       "are type 0 when base = e and C = 2,",
                       "    type 1 when base = e and C = 1,",
                       "    type 2 when base = 2 and C = 2,",
                       "    type 3 when base = 2 and C = 1."});

    PushButton2 = addButton("Close", QRect(678, 28, 78, 20));
    PushButton2->setDefault(true);
    PushButton1 = addButton("Interpret", QRect(678, 60, 78, 20));

    StaticText2 = addFieldLabel("Default type if not specified", QRect(645, 92, 101, 42));
    StaticText2->setWordWrap(true);
    TextField2 = addField(QRect(755, 98, 25, 20), "9");

    StaticText1 = addLabel("Interpreted root mean square \ndeviations along crystal axes for all "
                           "\natoms. (All values must be positive!)",
                           QRect(598, 137, 251, 54));
    StaticText1->setAlignment(Qt::AlignCenter);
    QFont italic = StaticText1->font();
    italic.setItalic(true);
    StaticText1->setFont(italic);

    GroupBox2 = addGroup("Anisotropic Thermal Parameters", QRect(16, 140, 508, 46));
    GroupBox2->lower();  // the radio buttons are the window's own, in window coordinates
    RadioButton1 = addRadioButton("name, 11, 22, 33, 12, 13, 23, type", QRect(20, 160, 247, 20));
    RadioButton1->setChecked(true);
    RadioButton2 = addRadioButton("name, 11, 22, 33, 23, 13, 12, type", QRect(270, 160, 250, 20));

    TextField1 = addTextArea(QRect(15, 190, 560, 397));
    TextField1->setTabChangesFocus(true);
    useBlackOnWhite(TextField1);

    ListBox2 = addList(QRect(574, 190, 310, 397));

    chainTabOrder({ListBox1, PushButton2, PushButton1, TextField2, RadioButton1, RadioButton2,
                   TextField1, ListBox2});

    connect(PushButton1, &QPushButton::clicked, this, &WindowThermal::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &WindowThermal::PushButton2_Pressed);
}

void WindowThermal::Event_Opening()
{
    showStoredText();
    // Set on opening and cleared in Event_Closing, so the flag tracks whether this window is open.
    Module1.Thermalopen = true;
}

void WindowThermal::showStoredText()
{
    showView(thermalView(Module1));
    // showView has just set structureId_, so this click is never stale: the shown rows are parsed
    // and stored at once, other windows are told, and any failure appears as a message.
    PushButton1->click();
}

void WindowThermal::showView(const ThermalView& view)
{
    // The title names the reported convention only when Module1.thermal is non-empty. In that case
    // ListBox2 is left for the following Interpret to fill.
    GroupBox2->setTitle(QString::fromStdString(
        Module1.thermal.empty() ? std::string("Anisotropic Thermal Parameters")
                                : "Anisotropic thermal parameters reported as " + Module1.aniso));
    if (Module1.thermal.empty()) {
        setListRows(*ListBox2, amplitudeRows(Module1));
    }
    (Module1.aniso == swappedOrder ? RadioButton2 : RadioButton1)->setChecked(true);
    TextField1->setPlainText(QString::fromStdString(view.text));
    shownText_ = view.text;
    shown_ = view.shown;
    shownSwapped_ = RadioButton2->isChecked();
    // The default type is kept with the text and the order, because untouched() compares all
    // three.
    shownDefault_ = TextField2->text().toStdString();
    structureId_ = Module1.structureId;
}

void WindowThermal::Event_Resized()
{
    // The width minus a 40 px margin is split 67/33. For example, at 900×600 the width is 860, the
    // text area is 576 wide, and the list sits at x 596 with width 283; both are 410 high. Sizes
    // clamp at 0 in a tiny window.
    const double across = width() - 40;
    const int lowerHeight = std::max(0, height() - 190);
    TextField1->resize(std::max(0, static_cast<int>(across * 0.67)), lowerHeight);
    ListBox2->setGeometry(TextField1->width() + 20, ListBox2->y(),
                          std::max(0, static_cast<int>(across * 0.33)), lowerHeight);
    // The italic note follows the list's x and width, so it stays centred over it.
    StaticText1->setGeometry(ListBox2->x(), StaticText1->y(), ListBox2->width(),
                             StaticText1->height());
}

namespace {

constexpr const char* staleEdits =
    "The Thermal Parameters window holds edits made for the structure shown before another took "
    "its place (read from a file, imported, or begun with New); they were not applied.";

}  // namespace

bool WindowThermal::untouched() const
{
    return areaText(*TextField1) == shownText_ &&
           RadioButton2->isChecked() == shownSwapped_ &&
           TextField2->text().toStdString() == shownDefault_;
}

bool WindowThermal::stale() const
{
    return structureId_ != Module1.structureId;
}

ThermalShown WindowThermal::shownForInterpret() const
{
    // Every line's reading depends on the order and the default type.
    ThermalShown shown = shown_;
    // Switching to the 23, 13, 12 order or changing the default type clears agrees. Every line
    // then counts as edited, even when its text is identical.
    shown.agrees = shown.agrees && RadioButton2->isChecked() == shownSwapped_ &&
                   TextField2->text().toStdString() == shownDefault_;
    return shown;
}

void WindowThermal::remember(const std::vector<Integer>& lineAtomIds)
{
    shownText_ = areaText(*TextField1);
    // Stores the lines typedLines finds in the text, paired with the atom ids interpretThermal
    // reported, and marks them as agreeing with the model.
    shown_ = {typedLines(withLineFeeds(shownText_)).lines, lineAtomIds, true};
    shownSwapped_ = RadioButton2->isChecked();
    shownDefault_ = TextField2->text().toStdString();
}

std::string WindowThermal::interpretText()
{
    // Edits shown for a structure that has since been replaced are never parsed against the new
    // one.
    if (stale()) {
        return staleEdits;
    }
    const ThermalOutcome outcome =
        interpretThermal(Module1, areaText(*TextField1),
                         RadioButton2->isChecked(), TextField2->text().toStdString(),
                         shownForInterpret());
    if (!outcome.ok) {
        return outcome.message;
    }
    // The snapshot is taken before the announcement, so by the time other windows react,
    // untouched() already holds for the interpreted text.
    setListRows(*ListBox2, amplitudeRows(Module1));
    remember(outcome.lineAtomIds);
    announceStructureChange(Change::edited, this);
    // The notice appears only after the parameters have been stored; it does not block them.
    if (!outcome.notice.empty()) {
        dialogs().message(outcome.notice);
    }
    return {};
}

void WindowThermal::PushButton1_Pressed()
{
    if (const std::string why = interpretText(); !why.empty()) {
        dialogs().message(why);
    }
}

void WindowThermal::PushButton2_Pressed()
{
    close();
}

std::string WindowThermal::refusal()
{
    if (stale()) {
        return staleEdits;
    }
    if (untouched()) {
        return {};
    }
    // The parse runs on a copy, so Module1 stays as it is; only the message is kept, and an empty
    // message means commit would succeed.
    Model draft = Module1;
    return interpretThermal(draft, areaText(*TextField1),
                            RadioButton2->isChecked(), TextField2->text().toStdString(),
                            shownForInterpret())
        .message;
}

// An untouched window commits nothing, so it never writes its older copy back.
std::string WindowThermal::commit()
{
    // A stale window goes to interpretText, which returns the stale message before any parse.
    return untouched() && !stale() ? std::string() : interpretText();
}

void WindowThermal::Event_StructureChanged(Change change)
{
    if (!untouched()) {
        return;  // the edits stay; after another structure was read they cannot commit
    }
    // A replaced structure is reloaded as on opening, which also interprets it. Other changes only
    // show the new view and reset the snapshot.
    if (change == Change::replaced) {
        showStoredText();  // as the window opens: rows a new import brought are applied
        return;
    }
    showView(thermalView(Module1));
}

void WindowThermal::afterCommit()
{
    shell().showbuttons(Module1);
}

void WindowThermal::Event_Closing()
{
    Module1.Thermalopen = false;
}
