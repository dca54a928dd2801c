// The open plot, key and orientation preview follow every change another window commits.
#include "app/closeall.h"
#include "app/structureopen.h"
#include "plot/dragcanvas.h"
#include "scripteddialogs.h"
#include "shellfixture.h"
#include "windowtesting.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Counts the paints of a canvas that draw the model once it holds a change.
class PaintsShowing : public QObject {
public:
    PaintsShowing(QWidget* canvas, std::function<bool()> changed)
        : changed_(std::move(changed))
    {
        canvas->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && changed_()) {
            ++count;
        }
        return false;
    }

private:
    std::function<bool()> changed_;
};

// The text with its first line replaced.
QString withFirstLine(const QString& text, const QString& line)
{
    QStringList lines = text.split('\n');
    lines[0] = line;
    return lines.join('\n');
}

// The first atom's principal RMS amplitudes all exceed the value, in Å.
bool firstAtomAmplitudesExceed(double least)
{
    for (int k = 1; k <= 3; ++k) {
        if (Module1.ev(k, 1) <= least) {
            return false;
        }
    }
    return true;
}

// Waits until the canvases have done the paints their opening asked for: none paints for a
// tenth of a second. False if they never rest.
bool quietened(const std::vector<QWidget*>& canvases)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<std::unique_ptr<PaintCounter>> paints;
        for (QWidget* canvas : canvases) {
            paints.push_back(std::make_unique<PaintCounter>(canvas));
        }
        QTest::qWait(100);
        const auto rested = [](const auto& counter) { return counter->count == 0; };
        if (std::all_of(paints.begin(), paints.end(), rested)) {
            return true;
        }
    }
    return false;
}

void useMenu(const char* name)
{
    windowInstance<Window1>().Event_MenuBarSelected();
    windowInstance<Window1>().menuEntry(name)->trigger();
}

using OpenViews = ShellTest;

}  // namespace

TEST_F(OpenViews, RepaintWithTheChangeEveryOtherWindowCommits)
{
    struct Case {
        const char* name;
        // Opens the committing window; the plot and the key open after it, as the Draw menu's
        // Key and Export Picture open them beside any window.
        std::function<void()> openWindow;
        std::function<void()> commit;
        std::function<bool()> changed;
    };
    // Ca1 has amplitudes below 0.1 Å; Uii of 0.2 Å² give about 0.45 Å.
    const auto bigCa1 = [] { return firstAtomAmplitudesExceed(0.3); };
    // Replaces the first line of a window's text, then presses the button that commits it.
    const auto firstLineThen = []<class W>(QPlainTextEdit* W::*text, QPushButton* W::*button,
                                           const char* line) {
        return [=] {
            QPlainTextEdit* field = existingWindow<W>()->*text;
            field->setPlainText(withFirstLine(field->toPlainText(), line));
            (existingWindow<W>()->*button)->click();
        };
    };
    const char* const bigUij = "Ca1, 0.2, 0.2, 0.2, 0, 0, 0, 8";
    const char* const newX = "Ca1, 0.9, 0.12430, 0.05460";
    const auto uij = &WindowThermal::TextField1;
    const auto coordinates = &WindowParam::TextField10;
    const auto orient = [] { return existingWindow<WindowOrient>(); };
    // Origin atom 12 of the example, then the control that applies the field.
    const auto originThen = [&](std::function<QAbstractButton*()> control) {
        return [&, control] {
            orient()->TextField2->setText("1256504");
            control()->click();
        };
    };
    const auto thermal = [] { useMenu("ParametersThermal"); };
    const auto parameters = [] { main().PushButtonParameters->click(); };
    const auto orientation = [] { main().PushButtonOrient->click(); };
    Model before;
    const auto movedCa1 = [] { return Module1.pp(1, 1) == 0.9f; };
    const auto turned = [&] { return Module1.refv != before.refv; };
    const auto moved = [&] { return Module1.orgn != before.orgn; };
    const Case cases[] = {
        {"thermal Interpret", thermal,
         firstLineThen(uij, &WindowThermal::PushButton1, bigUij), bigCa1},
        {"thermal Close", thermal, firstLineThen(uij, &WindowThermal::PushButton2, bigUij),
         bigCa1},
        {"parameter Interpret", parameters,
         firstLineThen(coordinates, &WindowParam::PushButton1, newX), movedCa1},
        {"parameter Close", parameters,
         firstLineThen(coordinates, &WindowParam::PushButton2, newX), movedCa1},
        {"CIF import", parameters,
         [] {
             ScriptedDialogs script;
             script.answerOpen(ZEZEZUZ_TEST_DATA "/calcite.cif");
             existingWindow<WindowParam>()->PushButton4->click();
         },
         [] { return Module1.natom != 21; }},
        {"parameter New", parameters,
         [] { existingWindow<WindowParam>()->PushButton6->click(); },
         [] { return Module1.natom == 0; }},
        {"Clear All", [] { main().PushButtonChoose->click(); },
         [] { existingWindow<WindowChoose>()->PushButton1->click(); },
         [] { return Module1.latom == 0; }},
        {"Rotate", orientation,
         [&] {
             orient()->TextField1->setText("30");
             orient()->PushButton1->click();
         },
         turned},
        {"Best Plane", orientation, [&] { orient()->PushButton3->click(); }, turned},
        {"a display box with an origin atom", orientation,
         originThen([&] { return orient()->CheckBox1; }), moved},
        {"Vectors with an origin atom", orientation,
         originThen([&] { return orient()->PushButton4; }), moved},
        {"vector OK",
         [&] {
             main().PushButtonOrient->click();
             orient()->PushButton4->click();
         },
         [] { existingWindow<WindowVector>()->PushButton1->click(); }, turned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(closeallwindows());
        open(std::string(exampleFile));
        ASSERT_EQ(Module1.natom, 21);
        c.openWindow();
        auto& plot = windowInstance<WindowGraph>();
        plot.show();
        auto& key = windowInstance<WindowKey>();
        std::vector<QWidget*> canvases = {plot.Canvas1, key.Canvas1};
        if (Module1.orientopen) {
            canvases.push_back(orient()->Canvas1);
        }
        for (QWidget* canvas : canvases) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas->window()));
        }
        ASSERT_TRUE(quietened(canvases));
        before = Module1;
        ASSERT_FALSE(c.changed());
        std::vector<std::unique_ptr<PaintsShowing>> paints;
        for (QWidget* canvas : canvases) {
            paints.push_back(std::make_unique<PaintsShowing>(canvas, c.changed));
        }
        c.commit();
        ASSERT_TRUE(c.changed());
        for (std::size_t i = 0; i < canvases.size(); ++i) {
            EXPECT_TRUE(eventually([&] { return paints[i]->count >= 1; }))
                << canvases[i]->window()->windowTitle().toStdString();
        }
    }
}
