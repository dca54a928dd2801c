/*
 * Checks the program's built-in images, which are loaded once and shared by pointer, and
 * NamedPicture, which returns null while its file is missing, loads the file on a later get() once
 * it exists, and then keeps it.
 */
#include "ui/pictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Pictures, TheThreePicturesComeWithTheProgram)
{
    ASSERT_NE(radove(), nullptr);
    ASSERT_NE(kindjpg(), nullptr);
    ASSERT_NE(VadUzerAlignmentImage(), nullptr);
    EXPECT_EQ(kindjpg()->size(), QSize(318, 80));  // the atom style window's image viewer
    EXPECT_EQ(radove()->width(), radove()->height());  // drawn into a square canvas
    EXPECT_EQ(radove(), radove());  // loaded once and shared
}

TEST(Pictures, AMissingPictureIsTriedAgainAndKeptOnceLoaded)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("logo.png");
    NamedPicture picture(path);
    EXPECT_EQ(picture.get(), nullptr);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    const QImage* loaded = picture.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->size(), QSize(4, 4));
    QFile::remove(path);
    // The same pointer comes back after the file is deleted, so the image is held and not read
    // again.
    EXPECT_EQ(picture.get(), loaded);
}
