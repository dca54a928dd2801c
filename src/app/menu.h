#pragma once
// The menu bar: File, Edit, Parameters, Calculate, Select and Draw, built from menuBarContents().
#include <QMenuBar>

#include <string_view>

class QAction;

// Each menu and item is found by its name ("FileMenu", "FileLoad") as the entry's objectName.
class Menu : public QMenuBar {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);

    // The menu title or item of that name, or nullptr.
    [[nodiscard]] QAction* entry(std::string_view name) const;

private:
    void Untitled0();  // File
    void Untitled1();  // Edit
    void Untitled2();  // Parameters
    void Untitled3();  // Calculate
    void Untitled4();  // Select
    void Untitled5();  // Draw
    void buildMenu(std::size_t index);
};
