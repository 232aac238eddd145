// The sheet converter with a scripted Excel: cell names, the edges and the
// canvas of the examples, the blocks of 100 rows and the sheet file.
#include "office/OvExcelConverter.h"

#include "OfficeRunnerTestSupport.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QImage>

namespace OvExcelConverterTest {

using namespace OfficeRunnerTest;

TEST(OvExcelConverter, CellNamesCountColumnsAsLetters)
{
    const std::pair<int, const char *> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},  {27, "AB"},
                                                  {51, "AZ"}, {52, "BA"},  {701, "ZZ"}, {702, "AAA"},
                                                  {16383, "XFD"}, {-3, "A"}};
    for (const auto &c : cases)
        EXPECT_EQ(OvExcelConverter::columnLetters(c.first), QString::fromLatin1(c.second)) << c.first;
    EXPECT_EQ(OvExcelConverter::cellName(250, 2), QStringLiteral("C250"));
}

QJsonObject rect(double left, double top, double width, double height, const QString &color = QString())
{
    QJsonObject properties{{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}};
    if (!color.isEmpty())
        properties.insert("Picture", QJsonObject{{"picture", QJsonObject{{"width", int(width * 4 / 3)},
                                                                         {"height", int(height * 4 / 3)},
                                                                         {"color", color}}}});
    return QJsonObject{{"properties", properties}};
}

QJsonObject sized(const char *side, int count, double points)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"properties", QJsonObject{{side, points}}}});
    return QJsonObject{{"properties", QJsonObject{{"Count", count}}}, {"objects", QJsonObject{{"Item(int)", items}}}};
}

// A used range at A1 of `columns` x `rows` cells of 48 x 15 points, and shapes.
QJsonObject excelScript(int columns, int rows, const QJsonArray &shapes = {})
{
    QJsonObject used = rect(0, 0, 48.0 * columns, 15.0 * rows);
    used["objects"] = QJsonObject{{"Columns", sized("Width", columns, 48)},
                                  {"Rows", sized("Height", rows, 15)},
                                  {"range(QString,QString)", rect(0, 0, 48.0 * columns, 15.0 * qMin(rows, 100), "#ff0000")}};
    QJsonObject sheetObjects{{"UsedRange", used}};
    if (!shapes.isEmpty())
        sheetObjects.insert("Shapes", QJsonObject{{"properties", QJsonObject{{"Count", shapes.size()}}},
                                                  {"objects", QJsonObject{{"Item(int)", shapes}}}});
    QJsonObject workbook{{"objects", QJsonObject{{"WorkSheets", QJsonObject{{"objects", QJsonObject{
                                                     {"item(int)", QJsonArray{QJsonObject{{"objects", sheetObjects}}}}}}}}}}};
    QJsonObject application{{"objects", QJsonObject{{"WorkBooks", QJsonObject{{"objects", QJsonObject{
                                                                        {"Open(QString,int,int)", workbook}}}}}}}};
    return QJsonObject{{"Excel.Application", application}};
}

struct SheetFile
{
    QImage picture;
    QList<double> columns;
    QList<double> rows;
    bool sound = false;
};

SheetFile readSheet(const QString &path)
{
    SheetFile sheet;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return sheet;
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_5_12);
    stream >> sheet.picture;
    for (QList<double> *edges : {&sheet.columns, &sheet.rows}) {
        qint32 count = 0;
        stream >> count;
        for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            double edge = 0;
            stream >> edge;
            edges->append(edge);
        }
    }
    sheet.sound = stream.status() == QDataStream::Ok && stream.atEnd();
    return sheet;
}

SheetFile convertWith(const QJsonObject &script, QString *calls = nullptr)
{
    QTemporaryDir home;
    const QString output = home.filePath(QStringLiteral("office_cache"));
    RunnerLink link(script);
    link.start();
    if (!link.accept())
        return {};
    link.send(1, qint32(1), QStringLiteral("/docs/book.xlsx"), output);
    link.waitForExit(20000);
    EXPECT_FALSE(link.notifications.empty());
    if (!link.notifications.empty())
        EXPECT_EQ(link.notifications.front().code, 0) << link.notifications.front().text.toStdString();
    if (calls)
        *calls = link.calls();
    return readSheet(output);
}

TEST(OvExcelConverter, ThreeColumnsAndTwoRowsGiveTheirEdgesOnATransparentCanvas)
{
    QString calls;
    const SheetFile sheet = convertWith(excelScript(3, 2), &calls);
    ASSERT_TRUE(sheet.sound);
    EXPECT_EQ(sheet.picture.size(), QSize(193, 41));
    EXPECT_EQ(sheet.columns, (QList<double>{64, 128, 192}));
    EXPECT_EQ(sheet.rows, (QList<double>{20, 40}));
    EXPECT_TRUE(calls.contains(QStringLiteral("range(QString,QString) A1,C2")));
    EXPECT_EQ(sheet.picture.pixelColor(96, 20), QColor(255, 0, 0)) << "the block drawn by the office";
    EXPECT_EQ(sheet.picture.pixelColor(192, 40).alpha(), 0) << "the canvas starts transparent";
}

TEST(OvExcelConverter, AShapeOutsideTheUsedRangeWidensTheCanvasAndAddsAClosingEdge)
{
    const SheetFile sheet = convertWith(excelScript(3, 2, {rect(150, 0, 60, 15, "#0000ff"), rect(10, 5, 20, 5, "#00ff00")}));
    ASSERT_TRUE(sheet.sound);
    EXPECT_EQ(sheet.picture.size(), QSize(281, 41));
    EXPECT_EQ(sheet.columns, (QList<double>{64, 128, 192, 280}));
    EXPECT_EQ(sheet.rows, (QList<double>{20, 40}));
    EXPECT_EQ(sheet.picture.pixelColor(240, 10), QColor(0, 0, 255)) << "the shape drawn at its place";
}

TEST(OvExcelConverter, RowsGoInBlocksOfAHundred)
{
    QString calls;
    const SheetFile sheet = convertWith(excelScript(3, 250), &calls);
    ASSERT_TRUE(sheet.sound);
    EXPECT_EQ(sheet.rows.size(), 250);
    EXPECT_DOUBLE_EQ(sheet.rows.last(), 5000);
    for (const char *block : {"A1,C100", "A101,C200", "A201,C250"})
        EXPECT_TRUE(calls.contains(QStringLiteral("range(QString,QString) ") + QLatin1String(block))) << block;
    EXPECT_EQ(calls.count(QStringLiteral("range(QString,QString)")), 3);
}

TEST(OvExcelConverter, WideSheetsStopAtTheWidthLimit)
{
    QString calls;
    const SheetFile sheet = convertWith(excelScript(100, 2), &calls);
    ASSERT_TRUE(sheet.sound);
    EXPECT_EQ(sheet.picture.width(), 4096);
    EXPECT_EQ(sheet.columns.size(), 64);  // 63 columns of 64 px, the 64th reaches the limit
    EXPECT_DOUBLE_EQ(sheet.columns.last(), 4096);
    EXPECT_TRUE(calls.contains(QStringLiteral("range(QString,QString) A1,BK2"))) << "63 whole columns";

    // A first column wider than the limit: edges, no block and no bad cell name.
    const SheetFile single = convertWith([] {
        QJsonObject script = excelScript(1, 2);
        QJsonObject app = script["Excel.Application"].toObject();
        QString text = QString::fromUtf8(QJsonDocument(app).toJson());
        text.replace(QStringLiteral("\"Width\": 48"), QStringLiteral("\"Width\": 4000"));
        script["Excel.Application"] = QJsonDocument::fromJson(text.toUtf8()).object();
        return script;
    }(), &calls);
    ASSERT_TRUE(single.sound);
    EXPECT_EQ(single.columns, (QList<double>{4096}));
    EXPECT_FALSE(calls.contains(QStringLiteral("range(QString,QString)")));
}

TEST(OvExcelConverter, FailuresSayWhy)
{
    struct Case
    {
        QJsonObject script;
        int rows;
        QString reason;
    };
    QJsonObject noSheet{{"Excel.Application", QJsonObject{{"objects", QJsonObject{{"WorkBooks", QJsonObject{
                            {"objects", QJsonObject{{"Open(QString,int,int)", QJsonObject{}}}}}}}}}}};
    QJsonObject noBook{{"Excel.Application", QJsonObject{{"objects", QJsonObject{{"WorkBooks", QJsonObject{}}}}}}};
    const Case cases[] = {
        {noBook, 0, QStringLiteral("无法打开工作薄")},
        {noSheet, 0, QStringLiteral("空的Excel文档")},
        {excelScript(3, 40000), 0, QStringLiteral("表格太大:")},
        {QJsonObject{{"Word.Application", QJsonObject{}}}, 0, QStringLiteral("打开Excel的COM组件失败!检查是否安装Excel!")},
    };
    for (const Case &c : cases) {
        QTemporaryDir home;
        RunnerLink link(c.script);
        link.start();
        ASSERT_TRUE(link.accept());
        link.send(1, qint32(1), QStringLiteral("/docs/book.xlsx"), home.filePath(QStringLiteral("office_cache")));
        ASSERT_TRUE(link.waitForCode(1)) << c.reason.toStdString();
        EXPECT_TRUE(link.notifications.front().text.startsWith(c.reason)) << link.notifications.front().text.toStdString();
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("office_cache"))));
        link.send(5);
        link.waitForExit(15000);
    }
    // An output path in a folder that does not exist.
    QTemporaryDir home;
    RunnerLink link(excelScript(3, 2));
    link.start();
    ASSERT_TRUE(link.accept());
    const QString output = home.filePath(QStringLiteral("missing/office_cache"));
    link.send(1, qint32(1), QStringLiteral("/docs/book.xlsx"), output);
    ASSERT_TRUE(link.waitForCode(1));
    EXPECT_EQ(link.notifications.front().text, QStringLiteral("创建缓存文件失败:%1").arg(output));
}

} // namespace OvExcelConverterTest
