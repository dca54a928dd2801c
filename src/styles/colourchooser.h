#pragma once
// The colour chooser of the atom style window and the bond editor: nine swatches of the colour
// table with a radio button under each, in a group box, and the solid box.
#include "core/model.h"

#include <QColor>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

// A coloured rectangle with rounded corners and a black border 1 pixel thick; white until filled.
// No Q_OBJECT: it adds no signals.
class Swatch final : public QWidget {
public:
    explicit Swatch(QWidget* parent);
    void setFill(const QColor& fill);
    [[nodiscard]] QColor fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::white;
};

// Where a window puts the chooser, in window coordinates.
struct ChooserPlace {
    std::array<QRect, 9> swatches;  // colours 1 to 9
    std::array<QPoint, 9> radios;   // 20 × 20 each
    QRect checkBox;                 // in the window, outside the group box
};

struct ColourChooser {
    std::array<Swatch*, 10> Rectangle{};         // Rectangle[k]: colour number k, 1 to 9
    std::array<QRadioButton*, 14> RadioButton{};  // RadioButton[k + 4]: colour number k
    QCheckBox* CheckBox1 = nullptr;               // "Solid color with black lines"

    // Builds the controls: swatches and radio buttons in group, the check box in window.
    // Colour 1 is selected, the box not ticked, the swatches white.
    void create(QWidget* window, QGroupBox* group, const ChooserPlace& place);

    // Swatch k takes colour k of the colour table, k = 1 to 9.
    void fillSwatches(const Model& m);
    // Ticks the solid box for a value above 9 (else leaves it) and selects the colour number of
    // the value when it has one (else leaves the selection).
    void showColourValue(Single value);
    // The selected colour number, plus 10 when the solid box is ticked.
    [[nodiscard]] Integer colourValue() const;
};
