#include "OvRecordBytes.h"
#include "OvRecordCuts.h"
#include "OvSampleProjectPack.h"

#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackStreamReader.h"

#include <QBitArray>
#include <QBitmap>
#include <QBrush>
#include <QBuffer>
#include <QColor>
#include <QCursor>
#include <QEasingCurve>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QRegion>
#include <QThread>
#include <QDataStream>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QLoggingCategory>
#include <QPolygon>
#include <QRandomGenerator>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QUuid>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

struct Gadget
{
    qint32 id = 0;
    QString label;
    bool operator==(const Gadget &o) const { return id == o.id && label == o.label; }
};
QDataStream &operator<<(QDataStream &s, const Gadget &g) { return s << g.id << g.label; }
QDataStream &operator>>(QDataStream &s, Gadget &g) { return s >> g.id >> g.label; }

} // namespace

Q_DECLARE_METATYPE(Gadget)

namespace {

OvDataPack packOfEveryType()
{
    qRegisterMetaType<Gadget>("Gadget");
    qRegisterMetaTypeStreamOperators<Gadget>("Gadget");

    OvDataPack pack;
    pack.setName("types");
    QVariantMap nested{{"x", 1}, {"y", QVariantList{1, "two", 3.5}}};
    const QVector<QPair<QString, QVariant>> values = {
        {"int", 5},
        {"negative", -17},
        {"uint", 4000000000u},
        {"int64", -(qlonglong(1) << 40)},
        {"uint64", qulonglong(1) << 63},
        {"double", 0.1},
        {"float", QVariant::fromValue(1.25f)},
        {"boolTrue", true},
        {"boolFalse", false},
        {"text", QStringLiteral("舞台 <stage> & \"quotes\"")},
        {"emptyText", QString("")},
        {"nullText", QString()},
        {"char", QChar(0x4E2D)},
        {"bytes", QByteArray("\x00\x01\xff", 3)},
        {"textList", QStringList{"a", "", "c"}},
        {"byteList", QVariant::fromValue(QByteArrayList{"x", "yz"})},
        {"list", QVariantList{1, "b", QVariantList{true, 2.5}}},
        {"map", nested},
        {"hash", QVariantHash{{"only", 1}}},
        {"date", QDate(2024, 2, 29)},
        {"time", QTime(23, 59, 58, 999)},
        {"dateTime", QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {"url", QUrl("http://127.0.0.1:1702/x?y=z")},
        {"uuid", QUuid("{12345678-1234-5678-9abc-def012345678}")},
        {"size", QSize(1920, 1080)},
        {"sizeF", QSizeF(1.5, 2.5)},
        {"point", QPoint(-3, 4)},
        {"pointF", QPointF(0.5, -0.25)},
        {"rect", QRect(1, 2, 3, 4)},
        {"rectF", QRectF(0.1, 0.2, 0.3, 0.4)},
        {"line", QLine(1, 2, 3, 4)},
        {"regex", QRegularExpression("^a+$")},
        {"colour", QColor(10, 20, 30, 40)},
        {"font", QFont("DejaVu Sans", 12)},
        {"invalid", QVariant()},
        {"nullInt", QVariant(QVariant::Int)},
        {"nullList", QVariant(QVariant::StringList)},
        {"gadget", QVariant::fromValue(Gadget{7, "seven"})},
    };
    for (const auto &value : values)
        pack.setValue(value.first, value.second);
    pack.setRuntimeValue("runtime_counter", 3);
    pack.setRuntimeValue("runtime_list", QStringList{"r"});

    OvDataPack child;
    child.setName("child");
    child.setValue("depth", 1);
    OvDataPack grandchild;
    grandchild.setName("grandchild");
    grandchild.setRuntimeValue("runtime_only", true);
    child.appendChild(grandchild);
    pack.appendChild(child);
    pack.appendChild(OvDataPack());
    return pack;
}

QImage samplePicture()
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 40, y * 60, 200, 255 - x * 10));
    }
    return picture;
}

// A picture value whose PNG header announces the given size; `texts` adds
// compressed text chunks. The pixel data is never reached.
QByteArray pngValue(int type, quint32 width, quint32 height, int texts = 0)
{
    RecordBytes value;
    value.variant(quint32(type)).i32(1).u32(0x89504E47u).u32(0x0D0A1A0Au);
    value.u32(13).u32(0x49484452u).u32(width).u32(height).u8(8).u8(6).u8(0).u8(0).u8(0).u32(0);
    for (int i = 0; i < texts; ++i)
        value.u32(4).u32(0x7A545874u).u32(0).u32(0); // zTXt
    value.u32(0).u32(0x49454E44u).u32(0); // IEND
    return value.bytes();
}

QByteArray solidColor()
{
    return RecordBytes().u8(1).u16(0xFFFF).u16(0xFFFF).u16(0).u16(0).u16(0).bytes();
}

QByteArray identityTransform()
{
    RecordBytes transform;
    for (int i = 0; i < 9; ++i)
        transform.f64(i % 4 == 0 ? 1.0 : 0.0);
    return transform.bytes();
}

QImage asArgb(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// Values of the picture and painting types, each as Qt writes it.
OvDataPack packOfPaintingTypes()
{
    QLinearGradient linear(0, 0, 10, 5);
    linear.setColorAt(0, Qt::red);
    linear.setColorAt(1, QColor(0, 0, 255, 128));
    QRadialGradient radial(5, 5, 3, 4, 4);
    radial.setColorAt(0.5, Qt::green);
    QConicalGradient conical(1, 2, 30);
    conical.setColorAt(0.25, Qt::yellow);
    QPen dashed(QBrush(linear), 2.5, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
    dashed.setDashPattern({1, 2, 3, 4});
    QPalette palette;
    palette.setBrush(QPalette::Active, QPalette::Window, QBrush(linear));
    QEasingCurve elastic(QEasingCurve::OutElastic);
    elastic.setAmplitude(1.5);
    elastic.setPeriod(0.4);
    const QPixmap pixmap = QPixmap::fromImage(samplePicture());

    OvDataPack pack;
    pack.setName("painting");
    const QVector<QPair<QString, QVariant>> values = {
        {"image", samplePicture()},
        {"nullImage", QImage()},
        {"pixmap", pixmap},
        {"nullPixmap", QPixmap()},
        {"bitmap", QBitmap::fromImage(samplePicture().createHeuristicMask())},
        {"polygon", QPolygon(QVector<QPoint>{{1, 2}, {-3, 4}, {5, -6}})},
        {"polygonF", QPolygonF(QVector<QPointF>{{0.5, 1.5}})},
        {"emptyPolygon", QPolygon()},
        {"solidBrush", QBrush(QColor(1, 2, 3, 4))},
        {"patternBrush", QBrush(Qt::blue, Qt::DiagCrossPattern)},
        {"linearBrush", QBrush(linear)},
        {"radialBrush", QBrush(radial)},
        {"conicalBrush", QBrush(conical)},
        {"textureBrush", QBrush(samplePicture())},
        {"extendedColour", QColor::fromRgbF(1.5, -0.25, 0.5, 1.0)},
        {"pen", QPen(Qt::red)},
        {"dashedPen", dashed},
        {"region", QRegion(0, 0, 10, 10) + QRegion(20, 20, 5, 5)},
        {"emptyRegion", QRegion()},
        {"palette", palette},
        {"cursor", QCursor(Qt::IBeamCursor)},
        {"pixmapCursor", QCursor(pixmap, 1, 2)},
        {"jsonObject", QJsonObject{{"a", 1}, {"b", QJsonArray{true, "x"}}}},
        {"jsonArray", QJsonArray{1, 2.5, QJsonObject{}}},
        {"jsonDocument", QJsonDocument(QJsonObject{{"k", "v"}})},
        {"jsonValue", QJsonValue(QJsonObject{{"n", QJsonValue::Null}})},
        {"jsonText", QJsonValue(QStringLiteral("text"))},
        {"easing", QEasingCurve(QEasingCurve::InOutQuad)},
        {"elastic", elastic},
        {"bits", QBitArray(19, true)},
    };
    for (const auto &value : values)
        pack.setValue(value.first, value.second);
    return pack;
}

} // namespace

TEST(OvDataPackStream, NewPackIsZeroCountsAndTheDefaultName)
{
    const QByteArray expected = RecordBytes().u64(0).u64(0).u32(0).text("unkown").bytes();
    ASSERT_EQ(expected.size(), 36);
    EXPECT_EQ(OvDataPack::toByteArray(OvDataPack()), expected);
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack()), "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAMAHUAbgBrAG8AdwBu");
}

TEST(OvDataPackStream, RecordLayoutMatchesAHandWrittenRecord)
{
    OvDataPack root;
    root.setName("root");
    root.setValue("a", 5);
    root.setValue("b", QStringLiteral("x"));
    root.setRuntimeValue("runtime_n", true);
    OvDataPack child;
    child.setName("c");
    child.setValue("d", 1.5);
    root.appendChild(child);

    const QByteArray expected = RecordBytes()
                                    .u64(2)
                                    .text("a").variant(QMetaType::Int).i32(5)
                                    .text("b").variant(QMetaType::QString).text("x")
                                    .u64(1)
                                    .text("runtime_n").variant(QMetaType::Bool).u8(1)
                                    .u32(1)
                                    .u64(1).text("d").variant(QMetaType::Double).f64(1.5).u64(0).u32(0).text("c")
                                    .text("root")
                                    .bytes();
    EXPECT_EQ(OvDataPack::toByteArray(root).toHex(), expected.toHex());

    OvDataPack oneInt;
    oneInt.setValue("a", 5);
    EXPECT_EQ(OvDataPack::toByteArray(oneInt).size(), 51);

    const OvDataPack read = OvDataPack::fromByteArray(expected);
    EXPECT_EQ(read.name(), "root");
    EXPECT_EQ(read.value("a").userType(), QMetaType::Int);
    EXPECT_EQ(read.runtimeValue("runtime_n").toBool(), true);
    EXPECT_EQ(read.childAt(0).value("d").toDouble(), 1.5);
    EXPECT_TRUE(read.childAt(0).parent().isSame(read));
}

TEST(OvDataPackStream, EveryValueTypeRoundTripsByteForByte)
{
    const OvDataPack pack = packOfEveryType();
    const QByteArray bytes = OvDataPack::toByteArray(pack);

    OvDataPack read;
    QString error;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read, &error)) << error.toStdString();
    EXPECT_EQ(OvDataPack::toByteArray(read).toHex(), bytes.toHex());
    EXPECT_EQ(OvDataPack::toByteArray(OvDataPack::fromByteArray(bytes)), bytes);

    for (const auto &entry : pack.values()) {
        const QVariant back = read.value(entry.key);
        EXPECT_EQ(back.userType(), entry.value.userType()) << entry.key.toStdString();
        EXPECT_EQ(back.isNull(), entry.value.isNull()) << entry.key.toStdString();
        if (entry.key != "regex" && entry.key != "font" && entry.key != "gadget") {
            EXPECT_EQ(back, entry.value) << entry.key.toStdString();
        }
    }
    EXPECT_EQ(read.value("gadget").value<Gadget>(), (Gadget{7, "seven"}));
    EXPECT_EQ(read.runtimeValue("runtime_counter").toInt(), 3);
    EXPECT_EQ(read.childAt(0).childAt(0).runtimeValue("runtime_only").toBool(), true);
    EXPECT_TRUE(read.childAt(0).childAt(0).parent().isSame(read.childAt(0)));
    EXPECT_EQ(read.childAt(1).name(), "unkown");
}

TEST(OvDataPackStream, PictureAndPaintingValuesRoundTrip)
{
    const OvDataPack pack = packOfPaintingTypes();
    const QByteArray bytes = OvDataPack::toByteArray(pack);

    OvDataPack read;
    QString error;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read, &error)) << error.toStdString();
    ASSERT_EQ(read.values().size(), pack.values().size());
    for (const auto &entry : pack.values()) {
        const QVariant back = read.value(entry.key);
        EXPECT_EQ(back.userType(), entry.value.userType()) << entry.key.toStdString();
        // Pixmaps, cursors and easing curves have no equality that survives
        // a copy; their pictures and settings are compared below.
        static const QStringList byContent = {"pixmap",  "bitmap",  "textureBrush", "cursor",
                                              "pixmapCursor", "easing", "elastic"};
        if (byContent.contains(entry.key))
            continue;
        EXPECT_EQ(back, entry.value) << entry.key.toStdString();
    }
    EXPECT_EQ(read.value("image").value<QImage>(), samplePicture());
    const QImage pixmapPicture = asArgb(pack.value("pixmap").value<QPixmap>().toImage());
    EXPECT_EQ(asArgb(read.value("pixmap").value<QPixmap>().toImage()), pixmapPicture);
    EXPECT_EQ(asArgb(read.value("bitmap").value<QBitmap>().toImage()),
              asArgb(pack.value("bitmap").value<QBitmap>().toImage()));
    EXPECT_EQ(read.value("textureBrush").value<QBrush>().textureImage(), samplePicture());
    EXPECT_TRUE(read.value("nullPixmap").value<QPixmap>().isNull());
    EXPECT_EQ(read.value("pixmapCursor").value<QCursor>().hotSpot(), QPoint(1, 2));
    const QEasingCurve elastic = read.value("elastic").value<QEasingCurve>();
    EXPECT_EQ(elastic.type(), QEasingCurve::OutElastic);
    EXPECT_DOUBLE_EQ(elastic.amplitude(), 1.5);
    EXPECT_DOUBLE_EQ(elastic.period(), 0.4);
    EXPECT_DOUBLE_EQ(read.value("easing").value<QEasingCurve>().valueForProgress(0.25),
                     QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(0.25));

    // Written again, the pack reads back the same (an easing curve's bytes
    // hold a function address, so they are compared as values).
    OvDataPack again;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(OvDataPack::toByteArray(read), again, &error)) << error.toStdString();
    EXPECT_EQ(again.value("palette"), pack.value("palette"));
    EXPECT_EQ(again.value("dashedPen"), pack.value("dashedPen"));
}

TEST(OvDataPackStream, PixmapsReadAwayFromTheGuiThreadBecomeImages)
{
    const QByteArray bytes = OvDataPack::toByteArray(packOfPaintingTypes());
    OvDataPack read;
    bool readOk = false;
    QThread *worker = QThread::create([&] { readOk = OvDataPack::tryFromByteArray(bytes, read); });
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    // Cursors need the GUI thread; everything else is kept.
    EXPECT_FALSE(readOk);
    OvDataPack withoutCursors = packOfPaintingTypes();
    withoutCursors.removeValue("cursor");
    withoutCursors.removeValue("pixmapCursor");
    const QByteArray cursorless = OvDataPack::toByteArray(withoutCursors);
    worker = QThread::create([&] { readOk = OvDataPack::tryFromByteArray(cursorless, read); });
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    ASSERT_TRUE(readOk);
    EXPECT_EQ(read.value("pixmap").userType(), QMetaType::QImage);
    EXPECT_EQ(asArgb(read.value("pixmap").value<QImage>()),
              asArgb(packOfPaintingTypes().value("pixmap").value<QPixmap>().toImage()));
    EXPECT_EQ(read.value("nullPixmap").userType(), QMetaType::QImage);
    EXPECT_EQ(read.value("image").value<QImage>(), samplePicture());
}

TEST(OvDataPackStream, Base64RoundTripsAndIgnoresLineBreaksAndSpaces)
{
    const OvDataPack pack = packOfEveryType();
    const QString text = OvDataPack::toBase64(pack);
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack::fromBase64(text)), text);

    QString broken;
    for (int i = 0; i < text.size(); i += 60)
        broken += text.mid(i, 60) + (i % 120 ? "\r\n" : " \t ");
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack::fromBase64(broken)), text);
    OvDataPack checked;
    ASSERT_TRUE(OvDataPack::tryFromBase64(broken, checked));
    EXPECT_EQ(OvDataPack::toBase64(checked), text);

    EXPECT_FALSE(OvDataPack::tryFromBase64(text.left(20) + "!*" + text.mid(20), checked));
}

TEST(OvDataPackStream, RunTimeValuesTravelInStreams)
{
    OvDataPack pack;
    pack.setValue("a", 1);
    pack.setRuntimeValue("runtime_x", QStringLiteral("kept"));
    const OvDataPack read = OvDataPack::fromByteArray(OvDataPack::toByteArray(pack));
    EXPECT_EQ(read.runtimeValue("runtime_x").toString(), "kept");
    EXPECT_FALSE(read.contains("runtime_x"));
}

TEST(OvDataPackStream, RepeatedKeyKeepsBothEntriesAndReadsTheLater)
{
    const QByteArray bytes = RecordBytes()
                                 .u64(3)
                                 .text("k").variant(QMetaType::Int).i32(1)
                                 .text("x").variant(QMetaType::Int).i32(2)
                                 .text("k").variant(QMetaType::Int).i32(3)
                                 .u64(0).u32(0).text("dup")
                                 .bytes();
    OvDataPack pack;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, pack));
    EXPECT_EQ(pack.values().size(), 3);
    EXPECT_EQ(pack.value("k").toInt(), 3);
    EXPECT_EQ(OvDataPack::toByteArray(pack), bytes);
    pack.setValue("k", 4);
    EXPECT_EQ(pack.values().at(0).value.toInt(), 1);
    EXPECT_EQ(pack.values().at(2).value.toInt(), 4);
}

TEST(OvDataPackStream, CountBeyondTheDataKeepsCompleteEntries)
{
    const QByteArray bytes = RecordBytes()
                                 .u64(3)
                                 .text("a").variant(QMetaType::Int).i32(1)
                                 .text("b").variant(QMetaType::Int)
                                 .bytes();
    const OvDataPack pack = OvDataPack::fromByteArray(bytes);
    EXPECT_EQ(pack.values().size(), 1);
    EXPECT_EQ(pack.value("a").toInt(), 1);
    EXPECT_TRUE(pack.runtimeValues().isEmpty());
    EXPECT_EQ(pack.childCount(), 0);
    EXPECT_TRUE(pack.name().isEmpty());

    OvDataPack checked;
    checked.setName("untouched");
    QString error;
    EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, checked, &error));
    EXPECT_EQ(checked.name(), "untouched");
    EXPECT_FALSE(error.isEmpty());
}

TEST(OvDataPackStream, FailedChildDiscardsAllChildren)
{
    OvDataPack parent;
    parent.setName("p");
    parent.appendChild(OvDataPack());
    parent.appendChild(OvDataPack());
    QByteArray bytes = OvDataPack::toByteArray(parent);
    bytes.chop(20); // into the second child
    const OvDataPack read = OvDataPack::fromByteArray(bytes);
    EXPECT_EQ(read.childCount(), 0);
    EXPECT_TRUE(read.name().isEmpty());
}

TEST(OvDataPackStream, EmptyAndGarbageInputGiveAPackWithEmptyName)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("xyz"), QByteArray(64, '\xff')}) {
        const OvDataPack pack = OvDataPack::fromByteArray(bytes);
        EXPECT_TRUE(pack.isValid());
        EXPECT_TRUE(pack.name().isEmpty());
        OvDataPack checked;
        EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, checked));
    }
    EXPECT_TRUE(OvDataPack::fromBase64("not base64 at all!").name().isEmpty());
}

TEST(OvDataPackStream, CheckedReadRejectsBytesAfterTheRecord)
{
    const QByteArray bytes = OvDataPack::toByteArray(OvDataPack()) + "tail";
    OvDataPack pack;
    QString error;
    EXPECT_FALSE(OvDataPack::tryFromByteArray(bytes, pack, &error));
    EXPECT_TRUE(error.contains("follow")) << error.toStdString();
    EXPECT_EQ(OvDataPack::fromByteArray(bytes).name(), "unkown");
}

TEST(OvDataPackStream, StreamOperatorsReadSeveralRecordsInARow)
{
    OvDataPack first;
    first.setName("first");
    OvDataPack second;
    second.setName("second");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << QVector<OvDataPack>{first, second} << first;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    QVector<OvDataPack> packs;
    OvDataPack third;
    in >> packs >> third;
    ASSERT_EQ(packs.size(), 2);
    EXPECT_EQ(packs[1].name(), "second");
    EXPECT_EQ(third.name(), "first");
    EXPECT_EQ(in.status(), QDataStream::Ok);
}

TEST(OvDataPackStream, NestingDeeperThanTheLimitIsRefused)
{
    auto chain = [](int packs) {
        OvDataPack root;
        OvDataPack tip = root;
        for (int i = 1; i < packs; ++i) {
            OvDataPack next;
            tip.appendChild(next);
            tip = next;
        }
        return OvDataPack::toByteArray(root);
    };
    OvDataPack pack;
    EXPECT_TRUE(OvDataPack::tryFromByteArray(chain(OvDataPackStreamReader::MaxDepth + 1), pack));
    QString error;
    const QByteArray tooDeep = chain(OvDataPackStreamReader::MaxDepth + 2);
    EXPECT_FALSE(OvDataPack::tryFromByteArray(tooDeep, pack, &error));
    EXPECT_TRUE(error.contains("deeper")) << error.toStdString();
    EXPECT_EQ(OvDataPack::fromByteArray(tooDeep).childCount(), 0);
}

TEST(OvDataPackStream, HostileCountsAndTypesGiveErrors)
{
    RecordBytes nestedLists;
    nestedLists.u64(1).text("v");
    for (int i = 0; i < OvDataPackStreamReader::MaxValueDepth + 5; ++i)
        nestedLists.variant(QMetaType::QVariantList).u32(1);
    nestedLists.variant(QMetaType::Int).i32(0);
    nestedLists.u64(0).u32(0).text("n");

    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"huge values count", RecordBytes().u64(~quint64(0)).text("a").variant(QMetaType::Int).i32(1).bytes()},
        {"huge text list", RecordBytes().u64(1).text("l").variant(QMetaType::QStringList).u32(0xFFFFFFFFu).bytes()},
        {"huge value list", RecordBytes().u64(1).text("l").variant(QMetaType::QVariantList).u32(0xFFFFFFF0u).bytes()},
        {"huge map", RecordBytes().u64(1).text("m").variant(QMetaType::QVariantMap).u32(0x7FFFFFFFu).bytes()},
        {"huge child count", RecordBytes().u64(0).u64(0).u32(0xFFFFFFFFu).u64(0).bytes()},
        {"huge text length", RecordBytes().u64(1).u32(0x7FFFFFFEu).bytes()},
        {"odd text length", RecordBytes().u64(1).u32(3).u8(0).u8(65).u8(0).bytes()},
        {"values nested too deep", nestedLists.bytes()},
        {"polygon count past the data", oneValueRecord(RecordBytes().variant(QMetaType::QPolygon).u32(0xFFFFFFFFu).bytes())},
        {"image cut after its marker", oneValueRecord(RecordBytes().variant(QMetaType::QImage).i32(1).bytes())},
        {"image wider than the limit", oneValueRecord(pngValue(QMetaType::QImage, 20000, 10))},
        {"image of too many pixels", oneValueRecord(pngValue(QMetaType::QImage, 8000, 8000))},
        {"pixmap of too many pixels", oneValueRecord(pngValue(QMetaType::QPixmap, 16000, 16000))},
        {"image without a header", oneValueRecord(RecordBytes()
                                                      .variant(QMetaType::QImage).i32(1)
                                                      .u32(0x89504E47u).u32(0x0D0A1A0Au)
                                                      .u32(0).u32(0x49444154u).u32(0).bytes())},
        {"image of compressed text chunks", oneValueRecord(pngValue(QMetaType::QImage, 4, 4, 5))},
        {"image chunk past the data", oneValueRecord(RecordBytes()
                                                         .variant(QMetaType::QImage).i32(1)
                                                         .u32(0x89504E47u).u32(0x0D0A1A0Au)
                                                         .u32(0x7FFFFFF0u).u32(0x49484452u).bytes())},
        {"brush of style 200", oneValueRecord(RecordBytes().variant(QMetaType::QBrush).u8(200).append(solidColor()).bytes())},
        {"gradient of kind 7", oneValueRecord(RecordBytes().variant(QMetaType::QBrush).u8(15).append(solidColor())
                                                  .i32(7).i32(0).i32(0).i32(0).u32(0).bytes())},
        {"gradient of 2^24 stops", oneValueRecord(RecordBytes().variant(QMetaType::QBrush).u8(15).append(solidColor())
                                                      .i32(0).i32(0).i32(0).i32(0).u32(1u << 24).bytes())},
        {"pen of unknown style bits", oneValueRecord(RecordBytes().variant(QMetaType::QPen).u16(0x0F0F).u8(0).bytes())},
        {"pen of 2^31 dashes", oneValueRecord(RecordBytes().variant(QMetaType::QPen).u16(0x51).u8(0).f64(1)
                                                  .u8(1).append(solidColor()).append(identityTransform())
                                                  .f64(2).u32(0x7FFFFFFFu).bytes())},
        {"region as an ellipse", oneValueRecord(RecordBytes().variant(QMetaType::QRegion).u32(24).i32(2)
                                                    .i32(0).i32(0).i32(1 << 30).i32(1 << 30).bytes())},
        {"region of 100000 rectangles", oneValueRecord(RecordBytes().variant(QMetaType::QRegion)
                                                           .u32(8 + 100000 * 16).i32(10).i32(100000).bytes())},
        {"region far out", oneValueRecord(RecordBytes().variant(QMetaType::QRegion).u32(24).i32(10).i32(1)
                                              .i32(0).i32(0).i32(1 << 30).i32(5).bytes())},
        {"colour of kind 9", oneValueRecord(RecordBytes().variant(QMetaType::QColor).u8(9).u16(0).u16(0).u16(0)
                                                .u16(0).u16(0).bytes())},
        {"extended colour of NaN red", oneValueRecord(RecordBytes().variant(QMetaType::QColor).u8(5).u16(0x3C00)
                                                         .u16(0x7E00).u16(0).u16(0).u16(0).bytes())},
        {"extended colour of infinite alpha", oneValueRecord(RecordBytes().variant(QMetaType::QColor).u8(5)
                                                                 .u16(0x7C00).u16(0).u16(0).u16(0).u16(0).bytes())},
        {"cursor of shape 99", oneValueRecord(RecordBytes().variant(QMetaType::QCursor).i16(99).bytes())},
        {"custom easing curve", oneValueRecord(RecordBytes().variant(QMetaType::QEasingCurve).u8(47)
                                                   .u64(0x00007f0000001000ull).u8(0).bytes())},
        {"damaged JSON", oneValueRecord(RecordBytes().variant(QMetaType::QJsonObject).byteArray("{\"a\":").bytes())},
        {"JSON value of kind 9", oneValueRecord(RecordBytes().variant(QMetaType::QJsonValue).u8(9).bytes())},
        {"bit array past the data", oneValueRecord(RecordBytes().variant(QMetaType::QBitArray).u32(0xFFFFFFFFu).bytes())},
        {"icon", oneValueRecord(RecordBytes().variant(QMetaType::QIcon).text("QPixmapIconEngine").i32(1 << 30).bytes())},
        {"text format", oneValueRecord(RecordBytes().variant(QMetaType::QTextFormat).i32(1).u32(1u << 30).bytes())},
        {"unknown type id", RecordBytes().u64(1).text("u").variant(4999).bytes()},
        {"unknown user type", RecordBytes().u64(1).text("u").variant(QMetaType::User).typeName("Nope").bytes()},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        QString error;
        EXPECT_FALSE(OvDataPack::tryFromByteArray(c.bytes, pack, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(OvDataPack::fromByteArray(c.bytes).name().isEmpty()) << c.what;
    }
}

TEST(OvDataPackStream, PlainReaderReportsThroughTheStreamStatus)
{
    QByteArray bytes = OvDataPack::toByteArray(packOfEveryType());
    bytes.chop(3);
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    OvDataPack pack;
    OvDataPack::readStream(stream, pack);
    EXPECT_NE(stream.status(), QDataStream::Ok);

    QDataStream again(bytes);
    QString error;
    EXPECT_FALSE(OvDataPack::tryReadStream(again, pack, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OvDataPackStream, EveryTruncationFailsAndBitFlipsNeverCrash)
{
    // Thousands of partial records would each leave a debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=false"));
    struct RestoreRules
    {
        ~RestoreRules() { QLoggingCategory::setFilterRules(QString()); }
    } restore;
    OvDataPack pack = packOfEveryType();
    pack.appendChild(OvSample::makeProjectPack(20));
    pack.appendChild(packOfPaintingTypes());
    const QByteArray bytes = OvDataPack::toByteArray(pack);

    // Every cut through the first kilobyte (the values of every type), then
    // a cut every few bytes through the children.
    for (int length = 0; length < bytes.size(); length = OvRecordCuts::next(length, 7)) {
        OvDataPack read;
        ASSERT_FALSE(OvDataPack::tryFromByteArray(bytes.left(length), read)) << length;
        OvDataPack::fromByteArray(bytes.left(length));
    }

    QRandomGenerator random(20240611);
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray damaged = bytes;
        const int flips = 1 + int(random.bounded(4));
        for (int i = 0; i < flips; ++i) {
            const int at = int(random.bounded(damaged.size()));
            damaged[at] = char(damaged[at] ^ (1 << random.bounded(8)));
        }
        OvDataPack read;
        if (OvDataPack::tryFromByteArray(damaged, read)) {
            ++accepted;
            // What was accepted is a sound record: it writes back to the same bytes
            // (or, when a flag byte flipped, to bytes that read the same again).
            const QByteArray rewritten = OvDataPack::toByteArray(read);
            OvDataPack again;
            ASSERT_TRUE(OvDataPack::tryFromByteArray(rewritten, again));
        }
        OvDataPack::fromByteArray(damaged);
        OvDataPack::fromBase64(QString::fromLatin1(damaged.toBase64()));
    }
    SUCCEED() << accepted << " damaged records still parsed";
}

TEST(OvDataPackStream, ProjectSizedPackRoundTrips)
{
    const OvDataPack project = OvSample::makeProjectPack(10000);
    ASSERT_EQ(OvSample::countPacks(project), 10000);
    const QByteArray bytes = OvDataPack::toByteArray(project);
    OvDataPack read;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read));
    EXPECT_EQ(OvSample::countPacks(read), 10000);
    EXPECT_TRUE(read.compare(project));
    EXPECT_EQ(OvDataPack::toByteArray(read), bytes);
    const QString text = OvDataPack::toBase64(project);
    EXPECT_EQ(OvDataPack::toBase64(OvDataPack::fromBase64(text)), text);
}

TEST(OvDataPackStream, WriterStoresTheLiveStateOfBoundPacks)
{
    int level = 3;
    OvDataBinder binder;
    binder.bind("level", [&] { return QVariant(level); }, [&](const QVariant &v) { level = v.toInt(); });
    binder.bind("runtime_state", [] { return QVariant(QStringLiteral("playing")); }, [](const QVariant &) {});
    OvDataPack root;
    root.appendChild(binder.pack());
    level = 8;
    const OvDataPack read = OvDataPack::fromByteArray(OvDataPack::toByteArray(root));
    EXPECT_EQ(read.childAt(0).value("level").toInt(), 8);
    EXPECT_EQ(read.childAt(0).runtimeValue("runtime_state").toString(), "playing");
    EXPECT_FALSE(read.childAt(0).isBound());
}
