#include "OvRecordBytes.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvVariantStreamReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's count of bytes in use; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes of heap in use, from the sanitizer's allocator when there is one.
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// The smallest record there is: no values, no children, a null name.
RecordBytes &emptyRecord(RecordBytes &bytes)
{
    return bytes.u64(0).u64(0).u32(0).u32(0xFFFFFFFFu);
}

QByteArray manyChildren(quint32 count)
{
    RecordBytes bytes;
    bytes.u64(0).u64(0).u32(count);
    for (quint32 i = 0; i < count; ++i)
        emptyRecord(bytes);
    return bytes.text("root").bytes();
}

QByteArray manyValues(quint32 count)
{
    RecordBytes bytes;
    bytes.u64(count);
    for (quint32 i = 0; i < count; ++i)
        bytes.u32(0xFFFFFFFFu).variant(QMetaType::UnknownType);
    return bytes.u64(0).u32(0).text("root").bytes();
}

QByteArray listOfNothings(quint32 count)
{
    RecordBytes value;
    value.variant(QMetaType::QVariantList).u32(count);
    for (quint32 i = 0; i < count; ++i)
        value.variant(QMetaType::UnknownType);
    return oneValueRecord(value.bytes());
}

QByteArray mapOfNothings(quint32 count)
{
    RecordBytes value;
    value.variant(QMetaType::QVariantMap).u32(count);
    for (quint32 i = 0; i < count; ++i)
        value.u32(0xFFFFFFFFu).variant(QMetaType::UnknownType);
    return oneValueRecord(value.bytes());
}

QByteArray listOfOneCharacterTexts(quint32 count)
{
    RecordBytes value;
    value.variant(QMetaType::QStringList).u32(count);
    for (quint32 i = 0; i < count; ++i)
        value.text("x");
    return oneValueRecord(value.bytes());
}

QByteArray jsonOfEmptyArrays(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i)
        text += i ? ",[]" : "[]";
    text += "]";
    return oneValueRecord(RecordBytes().variant(QMetaType::QJsonArray).byteArray(text).bytes());
}

} // namespace

// Whatever shape a record has, reading it takes memory in proportion to its
// size: a record of a million empty children, or of a list of a million
// values that are five bytes each, cannot take ten times its size.
TEST(OvDataPackMemory, ReadingTakesAtMostASmallMultipleOfTheRecordSize)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty children", manyChildren(500'000)},
        {"values without keys or data", manyValues(500'000)},
        {"list of invalid values", listOfNothings(1'000'000)},
        {"map of invalid values", mapOfNothings(500'000)},
        {"list of one-character texts", listOfOneCharacterTexts(500'000)},
        {"JSON of empty arrays", jsonOfEmptyArrays(500'000)},
    };
    for (const Case &c : cases) {
        const qint64 before = heapInUse();
        OvDataPack pack;
        QString error;
        const bool read = OvDataPack::tryFromByteArray(c.bytes, pack, &error);
        const qint64 grown = heapInUse() - before;
        const qint64 bound = OvVariantStreamReader::MemoryRatio * c.bytes.size() + OvVariantStreamReader::MemorySlack;
        EXPECT_LE(grown, bound) << c.what << ": " << c.bytes.size() << " bytes took " << grown
                                << " bytes of memory (read: " << read << " " << error.toStdString() << ")";
    }
}

TEST(OvDataPackMemory, ProjectsStayFarBelowTheBound)
{
    OvDataPack project;
    for (int i = 0; i < 10000; ++i) {
        OvDataPack file;
        file.setName("file");
        file.setValue("path", QStringLiteral("/media/clip_%1.mp4").arg(i));
        file.setValue("iWidth", 1920);
        file.setValue("bLoop", i % 2 == 0);
        project.appendChild(file);
    }
    const QByteArray bytes = OvDataPack::toByteArray(project);
    const qint64 before = heapInUse();
    OvDataPack read;
    ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, read));
    EXPECT_LE(heapInUse() - before, 4 * bytes.size());
}
