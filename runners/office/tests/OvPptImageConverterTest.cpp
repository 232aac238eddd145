// The slide picture export: naming, what it removes, and the runner program
// with a scripted PowerPoint and with the installed LibreOffice.
#include "office/OvPptImageConverter.h"

#include "OfficeRunnerTestSupport.h"

#include "support/OvOfficeDocuments.h"

#include <gtest/gtest.h>

#include <QImage>

namespace OvPptImageConverterTest {

using namespace OfficeRunnerTest;

void writeFile(const QDir &folder, const QString &name, const QByteArray &bytes = "x")
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray readFile(const QDir &folder, const QString &name)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList slideNames(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Slide%1.JPG").arg(i);
    return names;
}

TEST(OvPptImageConverter, SlideNamesSortByLengthThenText)
{
    EXPECT_EQ(OvPptImageConverter::sortedSlideNames({"Slide10.JPG", "Slide2.JPG", "Slide1.JPG", "Slide11.JPG"}),
              (QStringList{"Slide1.JPG", "Slide2.JPG", "Slide10.JPG", "Slide11.JPG"}));
    EXPECT_EQ(OvPptImageConverter::sortedSlideNames({"b.jpg", "a.jpg", "Z.jpg"}), (QStringList{"Z.jpg", "a.jpg", "b.jpg"}));
}

TEST(OvPptImageConverter, TwelveExportedSlidesAreNumberedInSlideOrder)
{
    QTemporaryDir home;
    const QDir folder(home.path());
    for (int i = 1; i <= 12; ++i)
        writeFile(folder, QStringLiteral("Slide%1.JPG").arg(i), QByteArray::number(i));
    EXPECT_EQ(OvPptImageConverter::numberSlides(folder), 12);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(readFile(folder, QStringLiteral("%1.JPG").arg(i)), QByteArray::number(i)) << i;
    EXPECT_TRUE(folder.entryList({QStringLiteral("Slide*")}, QDir::Files).isEmpty());
}

TEST(OvPptImageConverter, OnlyItsOwnOutputsAreRemoved)
{
    QTemporaryDir home;
    const QDir folder(home.path());
    const QStringList own{"1.JPG", "17.jpg", "Slide3.JPG", "slide9.jpg", "done.txt"};
    const QStringList others{"notes.txt", "photo.jpg", "0.JPG", "1.png", "report.docx"};
    for (const QString &name : own + others)
        writeFile(folder, name);
    folder.mkdir(QStringLiteral("keep"));
    OvPptImageConverter::removeOwnOutputs(folder);
    QStringList left = folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList expected = others + QStringList{"keep"};
    expected.sort();
    EXPECT_EQ(left, expected);
}

QJsonObject powerPointScript(int count, const QStringList &written)
{
    QJsonArray files;
    for (const QString &name : written)
        files.append(name);
    QJsonObject presentation{{"objects", QJsonObject{{"Slides", QJsonObject{{"properties", QJsonObject{{"Count", count}}}}}}},
                             {"calls", QJsonObject{{"SaveAs(QString, int, int)", QJsonObject{{"writeFiles", files}}}}}};
    QJsonObject application{{"objects", QJsonObject{{"Presentations", QJsonObject{{"objects", QJsonObject{
                                                                            {"Open(QString,int,int,int)", presentation}}}}}}}};
    return QJsonObject{{"PowerPoint.Application", application}};
}

TEST(OvPptImageConverter, TheRunnerWritesNumberedSlidesAndDoneZeroByZero)
{
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("office_cache"));
    const QDir folder(home.filePath(QStringLiteral("office_cache")));
    writeFile(folder, QStringLiteral("20.JPG"));
    writeFile(folder, QStringLiteral("mine.txt"));
    RunnerLink link(powerPointScript(12, slideNames(12)));
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(2), QStringLiteral("/docs/deck.pptx"), folder.path());
    ASSERT_TRUE(link.waitForExit(20000));
    ASSERT_FALSE(link.notifications.empty());
    EXPECT_EQ(link.notifications.front().code, 0);
    EXPECT_EQ(readFile(folder, QStringLiteral("done.txt")), QByteArray("0X0"));
    QStringList expected{"done.txt", "mine.txt"};
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("%1.JPG").arg(i);
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name), expected);
    const QString calls = link.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("Open(QString,int,int,int) /docs/deck.pptx,1,0,0")));
    EXPECT_TRUE(calls.contains(QStringLiteral("PowerPoint.Application.Quit()")));
}

struct FailureCase
{
    const char *folderName;
    int count;
    QStringList written;
    QString reason;
};

TEST(OvPptImageConverter, RefusalsSayWhyAndLeaveTheFolderAlone)
{
    const FailureCase cases[] = {
        {"office_cache", 0, slideNames(2), QStringLiteral("当前文档为空，无幻灯片数据.")},
        {"Documents", 3, slideNames(3), QStringLiteral("缓存目录不可用:")},
        {"office_cache", 3, {}, QStringLiteral("幻灯片图片导出失败")},
    };
    for (const FailureCase &c : cases) {
        QTemporaryDir home;
        QDir(home.path()).mkdir(QString::fromLatin1(c.folderName));
        const QDir folder(home.filePath(QString::fromLatin1(c.folderName)));
        writeFile(folder, QStringLiteral("1.JPG"), "users");
        RunnerLink link(powerPointScript(c.count, c.written));
        link.start();
        ASSERT_TRUE(link.accept());
        link.send(1, qint32(2), QStringLiteral("/docs/deck.pptx"), folder.path());
        ASSERT_TRUE(link.waitForCode(1)) << c.reason.toStdString();
        EXPECT_TRUE(link.notifications.front().text.startsWith(c.reason)) << link.notifications.front().text.toStdString();
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("done.txt"))));
        if (QString::fromLatin1(c.folderName) != QLatin1String("office_cache") || c.count == 0)
            EXPECT_EQ(readFile(folder, QStringLiteral("1.JPG")), QByteArray("users")) << c.folderName;
        link.send(5);
        ASSERT_TRUE(link.waitForExit(15000));
    }
}

TEST(OvPptImageConverter, AGeneratedFiveSlidePresentationBecomesFiveSlidePictures)
{
    if (!OvTest::officeInstalled())
        GTEST_SKIP() << "no soffice";
    QTemporaryDir documents;
    const QString pptx = OvTest::makePresentation(documents.path(), QStringLiteral("five"), 5);
    ASSERT_FALSE(pptx.isEmpty());
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("office_cache"));
    const QDir folder(home.filePath(QStringLiteral("office_cache")));
    RunnerLink link;
    link.start();
    ASSERT_TRUE(link.accept());
    link.send(1, qint32(2), pptx, folder.path());
    ASSERT_TRUE(link.waitForExit(120000));
    ASSERT_FALSE(link.notifications.empty());
    EXPECT_EQ(link.notifications.front().code, 0) << link.notifications.front().text.toStdString();
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{"1.JPG", "2.JPG", "3.JPG", "4.JPG", "5.JPG", "done.txt"}));
    const QImage first(folder.filePath(QStringLiteral("1.JPG")));
    EXPECT_EQ(first.size(), QSize(1058, 595)) << "28 x 15.75 cm at 96 dpi";
    EXPECT_GT(OvTest::inkedPixels(first), 1000) << "the slide's block";
    first.save(OvTest::buildDir() + QStringLiteral("/office-shots/slide1.png"));
}

} // namespace OvPptImageConverterTest
