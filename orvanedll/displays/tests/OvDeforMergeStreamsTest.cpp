// The warp and merge streams: the written bytes, the checksum, what reads
// as an empty object, and random round trips.
#include "displays/OvDeforMergeStreams.h"

#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageComplexWarp.h"
#include "warpblend/CImageLinearWarp.h"
#include "warpblend/CImageProjectionWarp.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QByteArray abc("abc");

const uint8_t *bytesOf(const QByteArray &b)
{
    return reinterpret_cast<const uint8_t *>(b.constData());
}

QByteArray storage(const CImageWarp &warp)
{
    int length = 0;
    const uint8_t *data = nullptr;
    warp.OutputStorageBulk(&length, &data);
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

QByteArray storage(const CColorAdjust &merge)
{
    int length = 0;
    const uint8_t *data = nullptr;
    merge.OutputStorageBulk(&length, &data);
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

QByteArray bigEndian(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (quint32 v : values) {
        const quint32 big = qToBigEndian(v);
        bytes.append(reinterpret_cast<const char *>(&big), 4);
    }
    return bytes;
}

QString text(const QByteArray &record)
{
    return QString::fromLatin1(record.toBase64());
}

} // namespace

TEST(DeforMergeStreams, Crc32IsZlibs)
{
    EXPECT_EQ(OvDeforMergeStreams::crc32(abc), 0x352441C2u);
    EXPECT_EQ(OvDeforMergeStreams::crc32(QByteArray()), 0u);
    EXPECT_EQ(OvDeforMergeStreams::crc32("123456789"), 0xCBF43926u);
}

TEST(DeforMergeStreams, WrittenStreamsMatchTheirBytes)
{
    const CImageProjectionWarp warp(3, bytesOf(abc));
    const QString warpText = OvDeforMergeStreams::writeWarp(&warp);
    EXPECT_EQ(warpText, QStringLiteral("AAAD6QAAAAE1JEHCAAAAA2FiYw=="));
    EXPECT_EQ(QByteArray::fromBase64(warpText.toLatin1()).toHex(), QByteArray("000003e900000001352441c20000000361626" "3"));

    const CColorAdjust merge(3, bytesOf(abc), 1920, 1080);
    EXPECT_EQ(OvDeforMergeStreams::writeMerge(&merge, QSize(1920, 1080)),
              QStringLiteral("AAAD6TUkQcIAAAADAAAHgAAABDhhYmM="));
    // The type follows the object's kind.
    const CImageLinearWarp linear(3, bytesOf(abc));
    const CImageComplexWarp complex(3, bytesOf(abc));
    EXPECT_EQ(QByteArray::fromBase64(OvDeforMergeStreams::writeWarp(&linear).toLatin1()).mid(4, 4), bigEndian({0}));
    EXPECT_EQ(QByteArray::fromBase64(OvDeforMergeStreams::writeWarp(&complex).toLatin1()).mid(4, 4), bigEndian({2}));
    // Nothing writes as nothing, and reads back as nothing.
    EXPECT_TRUE(OvDeforMergeStreams::writeWarp(nullptr).isEmpty());
    EXPECT_TRUE(OvDeforMergeStreams::writeMerge(nullptr, QSize(1, 1)).isEmpty());
    EXPECT_FALSE(OvDeforMergeStreams::readWarp(QString()));
    QSize size(7, 7);
    EXPECT_FALSE(OvDeforMergeStreams::readMerge(QString(), &size));
    EXPECT_EQ(size, QSize(7, 7));
}

TEST(DeforMergeStreams, ReadStreamsGiveTheirKindAndBlock)
{
    const auto warp = OvDeforMergeStreams::readWarp(QStringLiteral("AAAD6QAAAAE1JEHCAAAAA2FiYw=="));
    ASSERT_TRUE(warp);
    EXPECT_TRUE(dynamic_cast<CImageProjectionWarp *>(warp.get()));
    EXPECT_EQ(storage(*warp), abc);

    // The blend object takes the stream's own size.
    QSize size;
    const QString merge1280 = text(bigEndian({1001, 0x352441C2u, 3, 1280, 800}) + abc);
    const auto merge = OvDeforMergeStreams::readMerge(merge1280, &size);
    ASSERT_TRUE(merge);
    EXPECT_EQ(size, QSize(1280, 800));
    EXPECT_EQ(merge->MapWidth(), 1280);
    EXPECT_EQ(merge->MapHeight(), 800);
    EXPECT_EQ(storage(*merge), abc);

    // Length 0 with checksum 0 builds an object from an empty block.
    const auto empty = OvDeforMergeStreams::readWarp(text(bigEndian({1001, 2, 0, 0})));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(dynamic_cast<CImageComplexWarp *>(empty.get()));
    // Characters outside the alphabet are skipped.
    EXPECT_TRUE(OvDeforMergeStreams::readWarp(QStringLiteral("AAAD6QAA\nAAE1JEHC AAAAA2FiYw==")));
}

TEST(DeforMergeStreams, DamagedStreamsGiveEmptyObjects)
{
    const quint32 crc = 0x352441C2u;
    struct Case
    {
        const char *what;
        QByteArray record;
    };
    const Case warps[] = {
        {"version 1000", bigEndian({1000, 1, crc, 3}) + abc},
        {"one bit off", bigEndian({1001, 1, crc ^ 0x100u, 3}) + abc},
        {"type 3", bigEndian({1001, 3, crc, 3}) + abc},
        {"type -1", bigEndian({1001, quint32(-1), crc, 3}) + abc},
        {"negative length", bigEndian({1001, 1, crc, quint32(-3)}) + abc},
        {"length past the end", bigEndian({1001, 1, crc, 4}) + abc},
        {"length above 64 MB", bigEndian({1001, 1, crc, 64 * 1024 * 1024 + 1}) + abc},
        {"header ends early", bigEndian({1001, 1, 0})},
        {"not base64 at all", QByteArray()},
    };
    for (const Case &c : warps)
        EXPECT_FALSE(OvDeforMergeStreams::readWarp(c.record.isEmpty() ? QStringLiteral("!!!") : text(c.record)))
            << c.what;

    const Case merges[] = {
        {"version 1000", bigEndian({1000, crc, 3, 8, 8}) + abc},
        {"one bit off", bigEndian({1001, crc ^ 1u, 3, 8, 8}) + abc},
        {"negative length", bigEndian({1001, crc, quint32(-1), 8, 8}) + abc},
        {"length past the end", bigEndian({1001, crc, 9, 8, 8}) + abc},
        {"zero width", bigEndian({1001, crc, 3, 0, 8}) + abc},
        {"negative height", bigEndian({1001, crc, 3, 8, quint32(-8)}) + abc},
        {"huge size", bigEndian({1001, crc, 3, 16384, 16384}) + abc},
        {"header ends early", bigEndian({1001, crc, 3, 8})},
    };
    for (const Case &c : merges) {
        QSize size(5, 5);
        EXPECT_FALSE(OvDeforMergeStreams::readMerge(text(c.record), &size)) << c.what;
        EXPECT_EQ(size, QSize(5, 5)) << c.what;
    }
}

TEST(DeforMergeStreams, RandomStreamsRoundTrip)
{
    QRandomGenerator random(56);
    for (int round = 0; round < 200; ++round) {
        // Any block, parsed or foreign, of any kind, comes back unchanged.
        QByteArray block(int(random.bounded(600)), Qt::Uninitialized);
        for (char &b : block)
            b = char(random.bounded(256));
        std::shared_ptr<CImageWarp> warp;
        switch (round % 3) {
        case 0:
            warp = std::make_shared<CImageLinearWarp>(block.size(), bytesOf(block));
            break;
        case 1:
            warp = std::make_shared<CImageProjectionWarp>(block.size(), bytesOf(block));
            break;
        default: {
            auto grid = std::make_shared<CImageComplexWarp>(2 + int(random.bounded(8)), 2 + int(random.bounded(8)));
            for (int i = 0; i < 5; ++i)
                grid->MovePoint(int(random.bounded(grid->Points().size())), float(random.generateDouble() * 2 - 0.5),
                                float(random.generateDouble() * 2 - 0.5));
            warp = grid;
        }
        }
        const QString warpText = OvDeforMergeStreams::writeWarp(warp.get());
        const auto readWarp = OvDeforMergeStreams::readWarp(warpText);
        ASSERT_TRUE(readWarp) << round;
        EXPECT_EQ(readWarp->GetWarpType(), warp->GetWarpType());
        EXPECT_EQ(storage(*readWarp), storage(*warp)) << round;
        EXPECT_EQ(OvDeforMergeStreams::writeWarp(readWarp.get()), warpText);

        const QSize size(1 + int(random.bounded(64)), 1 + int(random.bounded(64)));
        const CColorAdjust merge(block.size(), bytesOf(block), size.width(), size.height());
        const QString mergeText = OvDeforMergeStreams::writeMerge(&merge, size);
        QSize readSize;
        const auto readMerge = OvDeforMergeStreams::readMerge(mergeText, &readSize);
        ASSERT_TRUE(readMerge) << round;
        EXPECT_EQ(readSize, size);
        EXPECT_EQ(storage(*readMerge), block);
        EXPECT_EQ(OvDeforMergeStreams::writeMerge(readMerge.get(), readSize), mergeText);
    }
}

// The texts of a table of streams, pinned by their SHA-1 as the codec first
// wrote them: a faster codec must write every byte the same.
TEST(DeforMergeStreams, WrittenTextsStayTheSame)
{
    const auto sha1 = [](const QString &text) {
        return QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Sha1).toHex();
    };
    const auto randomBytes = [](int size, quint32 seed) {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator random(seed);
        for (char &b : bytes)
            b = char(random.bounded(256));
        return bytes;
    };
    const struct
    {
        int size;
        int kind;   // 0 linear, 1 projection, 2 complex, 3 merge
        const char *sha1;
    } cases[] = {
        {0, 0, "7f92ec5c17c687464a2d9ab2452b996917dcea9c"},
        {1, 0, "613e51499084ce4fd1794249e51e9f57f01fb843"},
        {2, 1, "54454d0681118566f43e44f91ad2bb17eb935b41"},
        {3, 2, "f12a408084c99ac874b3e33625aa7010ea8c87dc"},
        {4, 3, "35bf030a5c42b49436ba778d0483fd334754a718"},
        {5, 3, "da2b637b96c9372329908b638fc9425e2260644f"},
        {47, 0, "2c5fff248d2ad6d5bf16971fc4de3782331c5789"},
        {48, 3, "df802bda83f946e4bbb4f896c7380b3b08b2a44c"},
        {49, 0, "4d0ad04a967491004f6b33737a5f1f32a3f2db7e"},
        {95, 3, "f22a178a2dc68795f9694bcf0eda0d3f45c5d46c"},
        {1000, 0, "a2b0aad5e175f95dcff6bd14fe2715a58913ea3d"},
        {4099, 3, "9c7ff0ad8f3bd4e3133cdf46bbfa3edd15d7d91b"},
        {65537, 0, "c6f32f796dd36bbcf4f35ad6983ce9109a3874a4"},
        {1 << 20, 0, "92de73c0df7697674f237227f8b418bf430e1ad3"},
        {(1 << 20) + 2, 3, "a12ba0ffca6c079057644a979e7a233c5074b0bd"},
    };
    for (const auto &c : cases) {
        const QByteArray payload = randomBytes(c.size, quint32(c.size) * 7 + 1);
        QString written;
        if (c.kind == 3) {
            const CColorAdjust merge(payload.size(), bytesOf(payload), 64, 32);
            written = OvDeforMergeStreams::writeMerge(&merge, QSize(64, 32));
        } else if (c.kind == 2) {
            written = OvDeforMergeStreams::writeWarp(std::make_unique<CImageComplexWarp>(payload.size(), bytesOf(payload)).get());
        } else if (c.kind == 1) {
            written = OvDeforMergeStreams::writeWarp(std::make_unique<CImageProjectionWarp>(payload.size(), bytesOf(payload)).get());
        } else {
            written = OvDeforMergeStreams::writeWarp(std::make_unique<CImageLinearWarp>(payload.size(), bytesOf(payload)).get());
        }
        EXPECT_EQ(sha1(written), QByteArray(c.sha1)) << c.size << " kind " << c.kind;
    }
}
