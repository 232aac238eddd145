// The ".ovdt" export file: the round trip, its JSON form, what an import
// takes over and what it refuses.
#include "features/clickplay/OvDemandExportFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace OvDemandExportFileTests {

OvDemandData sampleRecord()
{
    OvDemandData data;
    data.mgrPwd = QStringLiteral("pbkdf2-sha256$1$c2FsdA==$aGFzaA==");
    data.bgImg = QStringLiteral("C:\\pics\\bg.jpg");
    data.marginTop = 3;
    data.marginBottom = 4;
    data.marginLeft = 5;
    data.marginRight = 6;
    data.stayTime = 8;
    data.layoutRow = 2;
    data.layoutCol = 3;
    OvDemandFiles cell;
    cell.row = 1;
    cell.col = 2;
    cell.files = {{1, QStringLiteral("/c/a.png"), QStringLiteral("/m/a.mp4")},
                  {2, QStringLiteral("/c/b.png"), QStringLiteral("/m/b.mp4")}};
    data.layoutCellData.insert(cell.key(), cell);
    // A cell beyond the grid stays in the record.
    cell.row = 5;
    cell.col = 0;
    data.layoutCellData.insert(cell.key(), cell);
    return data;
}

TEST(DemandExportFile, ExportAndImportGiveBackEveryFieldButThePassword)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("点播设置.ovdt"));
    const OvDemandData data = sampleRecord();
    ASSERT_EQ(OvDemandExportFile::write(path, data), OvDemandExportFile::Result::Done);

    OvDemandData station;
    station.mgrPwd = QStringLiteral("station's own");
    ASSERT_EQ(OvDemandExportFile::read(path, &station), OvDemandExportFile::Result::Done);
    EXPECT_EQ(station.mgrPwd, QStringLiteral("station's own"));
    station.mgrPwd = data.mgrPwd;
    EXPECT_EQ(station.toJson(), data.toJson());
}

TEST(DemandExportFile, TheFileIsIndentedJsonWithAlphabeticalKeysAndNoPassword)
{
    const QByteArray bytes = OvDemandExportFile::toBytes(sampleRecord());
    EXPECT_TRUE(bytes.startsWith("{\n    \"bgImg\": \"C:\\\\pics\\\\bg.jpg\",\n    \"layoutCellData\": ["))
        << bytes.left(80).toStdString();
    EXPECT_FALSE(bytes.contains("pbkdf2"));
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    EXPECT_EQ(object.value(QStringLiteral("mgrPwd")).toString(), QString());
    const QJsonArray cells = object.value(QStringLiteral("layoutCellData")).toArray();
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].toObject().value(QStringLiteral("row")).toInt(), 1);
    EXPECT_EQ(cells[0].toObject().value(QStringLiteral("files")).toArray()[1].toObject()
                  .value(QStringLiteral("mediaPath")).toString(), QStringLiteral("/m/b.mp4"));
    EXPECT_TRUE(QJsonDocument::fromJson(OvDemandExportFile::toBytes(OvDemandData()))
                    .object().value(QStringLiteral("layoutCellData")).toArray().isEmpty());
}

TEST(DemandExportFile, ImportedTextsReadAsTheRecordsTheyDescribe)
{
    struct Case
    {
        const char *text;
        int rows, cols, stay, cells, firstCellFiles;
    };
    const Case cases[] = {
        // An empty object: empty texts, zeros, no cells, the smallest grid.
        {"{}", 1, 1, 0, 0, 0},
        {"[1,2]", 1, 1, 0, 0, 0},
        {R"({"layoutRow":"4","layoutCol":5,"stayTime":"12"})", 4, 5, 12, 0, 0},
        {R"({"layoutRow":100000,"layoutCol":-3})", 9, 1, 0, 0, 0},
        // The later cell of one place wins; a non-object cell reads as 0-0.
        {R"({"layoutCellData":[{"row":0,"col":1,"files":[{},{}]},{"row":0,"col":1,"files":[{}]},7]})", 1, 1, 0, 2, 0},
        {R"({"layoutCellData":[{"files":[{},{},{},{},{},{},{},{},{},{},{},{}]}]})", 1, 1, 0, 1, 9},
    };
    for (const Case &c : cases) {
        OvDemandData data = sampleRecord();
        ASSERT_TRUE(OvDemandExportFile::fromBytes(QByteArray(c.text), &data)) << c.text;
        EXPECT_TRUE(data.bgImg.isEmpty()) << c.text;
        EXPECT_EQ(data.marginTop, 0) << c.text;
        EXPECT_EQ(data.layoutRow, c.rows) << c.text;
        EXPECT_EQ(data.layoutCol, c.cols) << c.text;
        EXPECT_EQ(data.stayTime, c.stay) << c.text;
        EXPECT_EQ(data.layoutCellData.size(), c.cells) << c.text;
        if (c.cells > 0)
            EXPECT_EQ(data.layoutCellData.first().files.size(), c.firstCellFiles) << c.text;
    }
    OvDemandData twice;
    ASSERT_TRUE(OvDemandExportFile::fromBytes(cases[4].text, &twice));
    EXPECT_EQ(twice.layoutCellData.value(QStringLiteral("0-1")).files.size(), 1);
    EXPECT_TRUE(twice.layoutCellData.contains(QStringLiteral("0-0")));
}

TEST(DemandExportFile, BrokenMissingAndOversizedFilesLeaveTheRecordAlone)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.ovdt"));
    const QString large = dir.filePath(QStringLiteral("large.ovdt"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"layoutRow\": 3,");
    }
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray padded = "{\"layoutRow\": 3}";
        padded.append(QByteArray(int(OvDemandExportFile::maxBytes), ' '));
        file.write(padded);
    }
    struct Case { QString path; OvDemandExportFile::Result result; };
    const Case cases[] = {
        {broken, OvDemandExportFile::Result::ParseFailed},
        {large, OvDemandExportFile::Result::TooLarge},
        {dir.filePath(QStringLiteral("missing.ovdt")), OvDemandExportFile::Result::OpenFailed},
    };
    const OvDemandData before = sampleRecord();
    for (const Case &c : cases) {
        OvDemandData data = before;
        EXPECT_EQ(OvDemandExportFile::read(c.path, &data), c.result) << c.path.toStdString();
        EXPECT_EQ(data.toJson(), before.toJson()) << c.path.toStdString();
    }
    EXPECT_EQ(OvDemandExportFile::write(dir.filePath(QStringLiteral("no/such/dir.ovdt")), before),
              OvDemandExportFile::Result::OpenFailed);
}

} // namespace OvDemandExportFileTests
