// The table stream: the bytes of a new table, round trips byte for byte,
// roles highest first, hostile streams that leave the table as it was, the
// first editor's bytes converted, and table files with their failures told.
#include "TableTestSupport.h"

#include "features/table/OvTableCopyData.h"
#include "media/OvTableData.h"
#include "media/OvTableState.h"

#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

namespace OvTableStreamTesting {

QByteArray bytesOf(const OvTableView &view)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    view.writeTable(out);
    return bytes;
}

bool readInto(OvTableView &view, const QByteArray &bytes, QString *error = nullptr)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    return view.readTable(in, error);
}

// Styles, a merged block, sizes, colours and a cell beyond the counts.
void fillFixture(OvTableView &view)
{
    using namespace TableTestSupport;
    setText(view, 0, 0, QStringLiteral("甲"));
    view.tableModel()->cells.insert(view.tableModel()->index(1, 1), styledRoles(QStringLiteral("styled")));
    view.tableModel()->setData(view.tableModel()->index(2, 2), QColor(1, 2, 3), Qt::BackgroundRole);
    setText(view, 9, 7, QStringLiteral("corner"));
    view.setRowHeight(3, 55);
    view.setColumnWidth(2, 121);
    view.setGridColor(QColor(12, 34, 56));
    view.setTextColor(QColor(200, 100, 0));
    view.setBackgroundColor(QColor(0, 0, 90));
    selectBlock(view, 4, 1, 2, 3);
    view.mergeOrSplit();
    view.setRowCount(9); // (9, 7) is kept beyond the count
}

QByteArray int32(qint32 value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

} // namespace OvTableStreamTesting

TEST(OvTableStream, ANewTableWritesItsDefaultsIn129Bytes)
{
    OvTableView view;
    const QByteArray bytes = OvTableStreamTesting::bytesOf(view);
    EXPECT_EQ(bytes.size(), 129);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    qint32 cells, rows, columns, rowHeight, columnWidth;
    in >> cells >> rows >> columns >> rowHeight >> columnWidth;
    EXPECT_EQ(cells, 0);
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(columns, 8);
    EXPECT_EQ(rowHeight, 30);
    EXPECT_EQ(columnWidth, 80);
    for (int i = 0; i < 10; ++i) {
        qint32 height;
        in >> height;
        EXPECT_EQ(height, 30);
    }
    for (int i = 0; i < 8; ++i) {
        qint32 width;
        in >> width;
        EXPECT_EQ(width, 80);
    }
    QColor grid, background, text;
    quint32 spans;
    in >> grid >> background >> text >> spans;
    EXPECT_EQ(grid, QColor(Qt::white));
    EXPECT_EQ(background, QColor(Qt::black));
    EXPECT_EQ(text, QColor(Qt::white));
    EXPECT_EQ(spans, 0u);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(bytes, OvTableState().toBytes()) << "the view and the record agree on a new table";
}

TEST(OvTableStream, WritingReadingAndWritingAgainGivesTheSameBytes)
{
    using namespace OvTableStreamTesting;
    OvTableView view;
    fillFixture(view);
    const QByteArray first = bytesOf(view);
    OvTableView other;
    ASSERT_TRUE(readInto(other, first));
    EXPECT_EQ(bytesOf(other), first);
    EXPECT_EQ(other.rowCount(), 9);
    EXPECT_EQ(other.rowHeight(3), 55);
    EXPECT_EQ(other.columnWidth(2), 121);
    EXPECT_EQ(other.gridColor(), QColor(12, 34, 56));
    EXPECT_EQ(other.textColor(), QColor(200, 100, 0));
    EXPECT_EQ(other.backgroundColor(), QColor(0, 0, 90));
    EXPECT_EQ(other.spanList(), (QList<QRect>{QRect(1, 4, 3, 2)}));
    EXPECT_EQ(other.columnSpan(4, 1), 3) << "the grid shows the merged block";
    EXPECT_EQ(TableTestSupport::rolesAt(other, 1, 1), TableTestSupport::styledRoles("styled"));
    other.setRowCount(10);
    EXPECT_EQ(TableTestSupport::textAt(other, 9, 7), "corner") << "a cell beyond the count came along";
}

TEST(OvTableStream, ACellsRolesAreWrittenHighestFirst)
{
    OvTableView view;
    view.tableModel()->cells.insert(view.tableModel()->index(0, 1), TableTestSupport::styledRoles("t"));
    const QByteArray bytes = OvTableStreamTesting::bytesOf(view);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    qint32 count, row, column;
    quint32 roles;
    in >> count >> row >> column >> roles;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);
    ASSERT_EQ(roles, 6u);
    QList<int> order;
    for (quint32 i = 0; i < roles; ++i) {
        qint32 role;
        QVariant value;
        in >> role >> value;
        order.append(role);
    }
    EXPECT_EQ(order, (QList<int>{257, 9, 8, 7, 6, 0}));
}

TEST(OvTableStream, HostileStreamsLeaveTheTableAsItWas)
{
    using namespace OvTableStreamTesting;
    OvTableView source;
    fillFixture(source);
    const QByteArray good = bytesOf(source);

    // A cell entry whose role 0 holds a QImage; a span outside; huge counts.
    QByteArray foreignType;
    {
        QDataStream out(&foreignType, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << qint32(1) << qint32(0) << qint32(0) << quint32(1) << qint32(0) << QVariant(QImage(4, 4, QImage::Format_RGB32));
    }
    OvTableState outside;
    outside.spans = {QRect(6, 8, 3, 3)};
    OvTableState overlapping;
    overlapping.spans = {QRect(0, 0, 2, 2), QRect(1, 1, 2, 2)};
    OvTableState tooTall;
    tooTall.rowHeights[0] = 5000;
    OvTableState wideTable;
    wideTable.columnCount = 200;
    wideTable.rowCount = 101; // 20,200 cells
    wideTable.columnWidths = QVector<int>(200, 1);
    wideTable.rowHeights = QVector<int>(101, 1);
    QByteArray hugeCellCount = int32(0x7fffffff) + good.mid(4);
    QByteArray textureBrush;
    {
        OvTableState state;
        state.cells[qMakePair(0, 0)].insert(Qt::BackgroundRole, QBrush(QImage(8, 8, QImage::Format_RGB32)));
        // The writer refuses nothing: the reader must.
        textureBrush = state.toBytes();
    }
    const std::pair<const char *, QByteArray> cases[] = {
        {"truncated", good.left(good.size() - 5)},
        {"cut in the cells", good.left(20)},
        {"empty", QByteArray()},
        {"huge cell count", hugeCellCount},
        {"foreign QVariant type", foreignType},
        {"texture brush", textureBrush},
        {"span outside", outside.toBytes()},
        {"spans overlapping", overlapping.toBytes()},
        {"a row taller than 4096", tooTall.toBytes()},
        {"more than 20,000 cells", wideTable.toBytes()},
    };
    for (const auto &c : cases) {
        OvTableView view;
        fillFixture(view);
        const QByteArray before = bytesOf(view);
        QString error;
        EXPECT_FALSE(readInto(view, c.second, &error)) << c.first;
        EXPECT_FALSE(error.isEmpty()) << c.first;
        EXPECT_EQ(bytesOf(view), before) << c.first;
    }
}

TEST(OvTableStream, TheFirstEditorsBytesAreConvertedOnce)
{
    OvTableData old;
    old.rowHeights = {30, 50};
    old.columnWidths = {100, 200, 60};
    old.texts = QStringList{"a", "b", "", "d", "e", "f"};
    OvTableView view;
    ASSERT_TRUE(view.readTableBytes(old.toBytes()));
    EXPECT_EQ(view.rowCount(), 2);
    EXPECT_EQ(view.columnCount(), 3);
    EXPECT_EQ(view.rowHeight(1), 50);
    EXPECT_EQ(view.columnWidth(1), 200);
    EXPECT_EQ(TableTestSupport::textAt(view, 1, 2), "f");
    EXPECT_FALSE(view.tableModel()->cells.contains(view.tableModel()->index(0, 2))) << "no entry for an empty text";
    const QByteArray stored = view.tableBytes();
    EXPECT_FALSE(OvTableData::hasOldMagic(stored)) << "stored anew in the table stream";
    OvTableView again;
    ASSERT_TRUE(again.readTableBytes(stored));
    EXPECT_EQ(again.tableBytes(), stored);
    QString error;
    EXPECT_FALSE(again.readTableBytes(old.toBytes().left(14), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OvTableStream, TableFilesRoundTripAndFailuresAreTold)
{
    using namespace OvTableStreamTesting;
    TableTestSupport::ensureInvoker();
    QTemporaryDir folder;
    OvTableView view;
    fillFixture(view);
    const QString path = folder.filePath(QStringLiteral("t.ovmdtf"));
    ASSERT_TRUE(view.saveFile(path));
    OvTableView loaded;
    loaded.startUndoRecording();
    ASSERT_TRUE(loaded.loadFile(path));
    EXPECT_EQ(bytesOf(loaded), bytesOf(view));
    EXPECT_EQ(TableTestSupport::undoSteps(loaded), 1) << "loading is one undo step";
    loaded.undoStack()->undo();
    EXPECT_EQ(bytesOf(loaded), OvTableState().toBytes());

    QFile damaged(folder.filePath(QStringLiteral("bad.ovmdtf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytesOf(view).left(30));
    damaged.close();
    OvDialogAutoAnswer tips;
    const QByteArray before = bytesOf(loaded);
    struct Case { const char *what; std::function<bool()> run; };
    const Case cases[] = {
        {"damaged file", [&] { return loaded.loadFile(damaged.fileName()); }},
        {"missing file", [&] { return loaded.loadFile(folder.filePath("none.ovmdtf")); }},
        {"unwritable place", [&] { return loaded.saveFile(folder.filePath("no/such/folder/t.ovmdtf")); }},
    };
    for (const Case &c : cases) {
        tips.clickButton(QStringLiteral("确认"));
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_EQ(tips.pending(), 0) << c.what << " shows a tip";
    }
    EXPECT_EQ(tips.timedOut(), 0);
    EXPECT_EQ(bytesOf(loaded), before);
    EXPECT_EQ(TableTestSupport::undoSteps(loaded), 0) << "a failed load adds no undo step";
}

TEST(OvTableCopyData, CopiedBlocksRoundTripAndHostileBytesAreRefused)
{
    OvTableCopyData copied;
    copied.rows = {{TableTestSupport::styledRoles("a"), {}}, {{}, {}}};
    copied.spans = {QRect(0, 0, 2, 1)};
    OvTableCopyData read;
    ASSERT_TRUE(OvTableCopyData::fromBytes(copied.toBytes(), read));
    EXPECT_EQ(read.rows, copied.rows);
    EXPECT_EQ(read.spans, copied.spans);
    EXPECT_EQ(read.toBytes(), copied.toBytes());

    OvTableCopyData ragged = copied;
    ragged.rows[1].append(OvTableRoleMap());
    OvTableCopyData spanOutside = copied;
    spanOutside.spans = {QRect(1, 1, 2, 2)};
    const QByteArray good = copied.toBytes();
    const QByteArray cases[] = {good.left(good.size() - 1), ragged.toBytes(), spanOutside.toBytes(), good + "x",
                                QByteArray("\xff\xff\xff\xff", 4)};
    for (const QByteArray &bytes : cases) {
        QString error;
        EXPECT_FALSE(OvTableCopyData::fromBytes(bytes, read, &error)) << bytes.toHex().toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(OvTableStream, BytesWrittenByHandInTheLayoutAreRead)
{
    // The fuzz seeds are written field by field from the layout, not by
    // this writer: reading them pins the layout itself.
    const QString folder = QStringLiteral(OV_TEST_SOURCE_DIR_PATH "/tests/fuzz/corpus/table_data/");
    QFile styled(folder + QStringLiteral("seed-stream-styled"));
    ASSERT_TRUE(styled.open(QIODevice::ReadOnly));
    const QByteArray bytes = styled.readAll().mid(1);
    OvTableState table;
    QString error;
    ASSERT_TRUE(OvTableState::fromBytes(bytes, table, &error)) << error.toStdString();
    EXPECT_EQ(table.rowCount, 4);
    EXPECT_EQ(table.columnWidths, (QVector<int>{80, 100, 60}));
    EXPECT_EQ(table.spans, QList<QRect>{QRect(1, 1, 2, 2)});
    const OvTableRoleMap first = table.cells.value(qMakePair(0, 0));
    EXPECT_EQ(first.value(Qt::DisplayRole).toString(), QStringLiteral("甲"));
    EXPECT_EQ(first.value(Qt::TextAlignmentRole).toInt(), 33);
    EXPECT_EQ(first.value(Qt::BackgroundRole).value<QColor>(), QColor(200, 10, 20));
    EXPECT_TRUE(first.value(Qt::UserRole + 1).toBool());
    EXPECT_EQ(table.toBytes(), bytes) << "our writer gives the same bytes";

    QFile copy(folder + QStringLiteral("seed-copy-two-by-two"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    OvTableCopyData copied;
    ASSERT_TRUE(OvTableCopyData::fromBytes(copy.readAll().mid(1), copied, &error)) << error.toStdString();
    EXPECT_EQ(copied.rowCount(), 2);
    EXPECT_EQ(copied.spans, QList<QRect>{QRect(0, 0, 2, 1)});
}
