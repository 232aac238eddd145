// The office suite's reader on workbooks written here by python3-openpyxl.
#include "spreadsheet/OvLibreOfficeSpreadsheet.h"

#include "support/OvTestWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace LibreOfficeTest {

bool haveTools()
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    probe.waitForFinished(30000);
    return probe.exitCode() == 0 && !OvLibreOfficeSpreadsheet::officeProgram().isEmpty();
}

} // namespace LibreOfficeTest

TEST(OvLibreOfficeSpreadsheet, SheetsUsedRangesAndMergedCellsOfAWorkbook)
{
    if (!LibreOfficeTest::haveTools())
        GTEST_SKIP() << "no LibreOffice or python3-openpyxl";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("three sheets/book.xlsx"));
    QDir().mkpath(QFileInfo(path).path());
    QString why;
    ASSERT_TRUE(OvTest::writeWorkbook(path, QStringLiteral(
        "ws.title='One'\n"
        "for r in range(1,6):\n"
        "  for c in range(1,4): ws.cell(r,c,'%d.%d'%(r,c))\n"
        "ws.merge_cells('A1:B2')\n"
        "two=wb.create_sheet('Two'); two['B3']='<b>&'; two['C5']='中文'\n"
        "three=wb.create_sheet('Three')\n"
        "for r in range(1,52):\n"
        "  for c in range(1,41): three.cell(r,c,r*c)\n"), &why)) << qPrintable(why);
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    OvLibreOfficeSpreadsheet book;
    ASSERT_TRUE(book.open(path, 2000, &why)) << qPrintable(why);
    ASSERT_EQ(book.sheetCount(), 3);
    EXPECT_EQ(book.usedRangeSize(1), QSize(3, 5));
    EXPECT_TRUE(book.usedRangeHtml(1).contains(QStringLiteral("<td rowspan=\"2\" colspan=\"2\">1.1</td>")))
        << qPrintable(book.usedRangeHtml(1));
    EXPECT_EQ(book.usedRangeSize(2), QSize(2, 3)) << "the used range starts at its first used cell";
    EXPECT_TRUE(book.usedRangeHtml(2).contains(QStringLiteral("<td>&lt;b&gt;&amp;</td>")));
    EXPECT_TRUE(book.usedRangeHtml(2).contains(QStringLiteral("<td>中文</td>")));
    EXPECT_GT(book.usedRangeSize(3).width() * book.usedRangeSize(3).height(), 2000) << "51 x 40 is past the limit";
    EXPECT_TRUE(book.usedRangeHtml(3).isEmpty());
    EXPECT_FALSE(book.usedRangeSize(4).isValid());
    const QByteArray after = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_EQ(after, before) << "the workbook is only read";
}

TEST(OvLibreOfficeSpreadsheet, WhatCannotBeReadIsRefusedWithAReason)
{
    if (!LibreOfficeTest::haveTools())
        GTEST_SKIP() << "no LibreOffice or python3-openpyxl";
    QTemporaryDir folder;
    QString why;
    const QString good = folder.filePath(QStringLiteral("good.xlsx"));
    ASSERT_TRUE(OvTest::writeWorkbook(good, QStringLiteral("ws['A1']='x'"), &why)) << qPrintable(why);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString damaged = folder.filePath(QStringLiteral("damaged.xlsx"));
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    const QString addIn = folder.filePath(QStringLiteral("addin.xla"));
    QFile::copy(good, addIn);

    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {damaged, "could not read"},
        {addIn, "not a workbook kind"},
        {folder.filePath(QStringLiteral("missing.xlsx")), "cannot be read"},
    };
    for (const auto &c : cases) {
        OvLibreOfficeSpreadsheet book;
        QString reason;
        EXPECT_FALSE(book.open(c.path, 2000, &reason)) << qPrintable(c.path);
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << qPrintable(reason);
        EXPECT_EQ(book.sheetCount(), 0);
    }

    OvLibreOfficeSpreadsheet limited;
    limited.setOutputLimit(16);
    QString reason;
    EXPECT_FALSE(limited.open(good, 2000, &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("passed 16 bytes"))) << qPrintable(reason);
    OvLibreOfficeSpreadsheet hurried;
    hurried.setTimeout(1);
    EXPECT_FALSE(hurried.open(good, 2000, &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("longer than 1 ms"))) << qPrintable(reason);
}
