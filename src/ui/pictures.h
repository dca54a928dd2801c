#pragma once
// The pictures that come with the program, loaded by file name from its resources.
#include <QImage>
#include <QString>

#include <optional>

// A picture loaded on first use and kept; a load that fails yields none and is tried again at
// the next call.
class NamedPicture {
public:
    explicit NamedPicture(QString path) : path_(std::move(path)) {}
    // The picture, or nullptr while it cannot be loaded.
    [[nodiscard]] const QImage* get();

private:
    QString path_;
    std::optional<QImage> picture_;
};

// The atom style chart "kindjpg.jpg", one ellipsoid per atom type.
[[nodiscard]] const QImage* kindjpg();
// The intro window's logo "radove.png".
[[nodiscard]] const QImage* radove();
// The plot window's alignment chart "VadUzerAlignmentImage.png".
[[nodiscard]] const QImage* VadUzerAlignmentImage();
