#pragma once
// What the selection windows share: a fixed-size floating tool window of plain form controls,
// whose default button Return presses and which leaves the window registry as it closes.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FormWindow : public QWidget {
protected:
    // A window of the given title and size, with a close and a minimise box.
    FormWindow(const QString& title, QSize size);

    // A label in black, on several lines where its text breaks.
    QLabel* addLabel(const QString& text, const QRect& at);
    // A single-line text field, black on white, with a border.
    QLineEdit* addTextField(const QRect& at);
    QPushButton* addButton(const QString& caption, const QRect& at);
    QRadioButton* addRadioButton(const QString& caption, const QRect& at);
    // Return presses it, wherever the focus is.
    void setDefaultButton(QPushButton* button);

    // Leaves the registry and runs the closing, once: at the close or else at the deletion.
    virtual void release() = 0;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* defaultButton_ = nullptr;
};

// The content left edge and top of a tool window of the given width placed right of the main
// window, top down by offset, overlapping the main window rather than leaving the first screen.
[[nodiscard]] QPoint besideMainWindow(int width, int offset);
