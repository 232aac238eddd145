#include "media/OvPptPages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PptPages, ResolutionFitAndPageCount)
{
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1920, 1080), QSize(1024, 768)), QSize(1440, 1080));
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1920, 1080), QSize(1920, 1080)), QSize(1920, 1080));
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1024, 1024), QSize(1920, 1080)), QSize(1024, 576));
    EXPECT_EQ(OvPptPages::fitResolution(QSize(1920, 1080), QSize()), QSize(1920, 1080));

    QTemporaryDir dir;
    for (const char *name : {"1.JPG", "2.JPG", "3.JPG", "notes.txt", "4.png", "5.jpg"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(OvPptPages::pageCount(QDir(dir.path())), 3);
}
