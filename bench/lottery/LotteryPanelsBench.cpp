// The winners list and the records export of a draw of 1,000 records, each
// beside the plain Qt way of doing the same in the same run: a bare
// QStandardItemModel filled with the same two columns, and a bare QFile
// writing the same text. The medians of 30 runs and their ratios are
// printed (goal: at most 2 each).
#include "common/BenchStats.h"

#include "features/lottery/OvLotteryRecordExport.h"
#include "features/lottery/OvLotteryWinnerModel.h"

#include "media/st_LotterySetting.h"

#include <QApplication>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>

namespace LotteryBench {

constexpr int kRecords = 1000;
constexpr int kRepeats = 30;

QVector<st_LotteryRecord> records()
{
    QVector<st_LotteryRecord> all;
    for (int i = 0; i < kRecords; ++i)
        all.append({QStringLiteral("参与者%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                    QStringLiteral("%1等奖").arg(i / 100 + 1), i % 10 == 9});
    return all;
}

// What the table asks of every row it shows.
int readRows(const QAbstractItemModel &model)
{
    int length = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            length += model.index(row, column).data().toString().size();
    return length;
}

void winners(const QVector<st_LotteryRecord> &all)
{
    OvLotteryWinnerModel model;
    int read = 0;
    const double list = BenchStats::medianMs(kRepeats, [&] {
        model.setRecords(all);
        read = readRows(model);
    });
    QStandardItemModel bare;
    int bareRead = 0;
    const double plain = BenchStats::medianMs(kRepeats, [&] {
        bare.clear();
        bare.setColumnCount(2);
        for (int i = all.size() - 1; i >= 0; --i) {
            if (all.at(i).givenUp)
                continue;
            bare.appendRow({new QStandardItem(all.at(i).prize),
                            new QStandardItem(st_LotterySetting::personName(all.at(i).person))});
        }
        bareRead = readRows(bare);
    });
    std::printf("winners list of %d records (%d rows, %d/%d characters read): %.3f ms, bare QStandardItemModel %.3f ms, "
                "ratio %.2f (goal <= 2)\n",
                all.size(), model.rowCount(), read, bareRead, list, plain, list / plain);
}

void exportFile(const QVector<st_LotteryRecord> &all)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.txt"));
    QString error;
    const double written = BenchStats::medianMs(kRepeats, [&] { OvLotteryRecordExport::write(path, all, &error); });
    const double plain = BenchStats::medianMs(kRepeats, [&] {
        QFile file(dir.filePath(QStringLiteral("bare.txt")));
        file.open(QIODevice::WriteOnly);
        QString text;
        QString prize;
        for (const st_LotteryRecord &record : all) {
            if (record.prize != prize) {
                if (!prize.isEmpty())
                    text += QStringLiteral("\r\n\r\n");
                prize = record.prize;
                text += prize + QStringLiteral("\r\n--------------------------\r\n");
            }
            text += record.person.section(QLatin1Char('.'), 0, 0) + (record.givenUp ? QStringLiteral("(已放弃)") : QString()) +
                    QStringLiteral("\r\n");
        }
        file.write(QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    });
    std::printf("records export of %d records (%lld bytes): %.3f ms, bare QFile %.3f ms, ratio %.2f (goal <= 2)\n",
                all.size(), QFile(path).size(), written, plain, written / plain);
}

} // namespace LotteryBench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QVector<st_LotteryRecord> all = LotteryBench::records();
    LotteryBench::winners(all);
    LotteryBench::exportFile(all);
    return 0;
}
