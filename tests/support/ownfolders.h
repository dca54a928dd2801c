#pragma once
// A home folder and a working folder of the test's own, apart from each other, for as long as
// the scope lasts. Qt's dialogs count names from them, and its save dialog keeps its settings
// under the home folder, which must never be the machine's.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

class OwnFolders {
public:
    OwnFolders()
    {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            saved_[i] = read(names_[i]);
        }
        const QString home = home_.path();
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
        // Where the save dialog opens.
        EXPECT_TRUE(QDir(home).mkdir("Documents"));
        workingBefore_ = QDir::currentPath();
        EXPECT_TRUE(QDir::setCurrent(working_.path()));
    }
    ~OwnFolders()
    {
        QDir::setCurrent(workingBefore_);
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (saved_[i]) {
                qputenv(names_[i], *saved_[i]);
            } else {
                qunsetenv(names_[i]);
            }
        }
    }
    OwnFolders(const OwnFolders&) = delete;
    OwnFolders& operator=(const OwnFolders&) = delete;

    // A name in the home folder, in its Documents folder, in the working folder; with no name,
    // the folder.
    [[nodiscard]] std::string home(const std::string& name) const { return in(home_, name); }
    [[nodiscard]] std::string documents(const std::string& name) const
    {
        return in(home_, "Documents/" + name);
    }
    [[nodiscard]] std::string working(const std::string& name) const { return in(working_, name); }

private:
    // The folders Qt finds from HOME unless they are set apart.
    static constexpr std::array<const char*, 4> names_ = {"HOME", "XDG_CONFIG_HOME",
                                                          "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    static std::optional<QByteArray> read(const char* name)
    {
        if (!qEnvironmentVariableIsSet(name)) {
            return std::nullopt;
        }
        return qgetenv(name);
    }
    static std::string in(const QTemporaryDir& dir, const std::string& name)
    {
        return (name.empty() ? dir.path() : dir.filePath(QString::fromStdString(name)))
            .toStdString();
    }

    QTemporaryDir home_;
    QTemporaryDir working_;
    std::array<std::optional<QByteArray>, 4> saved_;
    QString workingBefore_;
};
