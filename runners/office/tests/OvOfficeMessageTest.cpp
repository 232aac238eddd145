#include "office/OvOfficeMessage.h"

#include "envelope/OvRecordEnvelope.h"

#include <gtest/gtest.h>

#include <QDataStream>

namespace OvOfficeMessageTest {

template <class... Fields>
QByteArray record(qint32 type, const Fields &...fields)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream << type;
    if constexpr (sizeof...(fields) > 0)
        (stream << ... << fields);
    return bytes;
}

TEST(OvOfficeMessage, OpenReadsKindDocumentAndParameter)
{
    const OvOfficeMessage open =
        OvOfficeMessage::fromRecord(record(1, qint32(3), QStringLiteral("/a/文档.pptx"), QStringLiteral("m|s|3,1920,1080,0")));
    EXPECT_EQ(open.type, OvOfficeMessage::Open);
    EXPECT_EQ(open.kind, 3);
    EXPECT_EQ(open.document, QStringLiteral("/a/文档.pptx"));
    EXPECT_EQ(open.parameter, QStringLiteral("m|s|3,1920,1080,0"));
}

TEST(OvOfficeMessage, ShortRecordsLeaveTheMissingFieldsEmpty)
{
    const OvOfficeMessage open = OvOfficeMessage::fromRecord(record(1, qint32(0)));
    EXPECT_EQ(open.type, OvOfficeMessage::Open);
    EXPECT_TRUE(open.document.isEmpty());
    EXPECT_TRUE(open.parameter.isEmpty());
    EXPECT_EQ(OvOfficeMessage::fromRecord(QByteArray("\x00\x00", 2)).type, 0);
    EXPECT_EQ(OvOfficeMessage::fromRecord(record(4)).page, 0);
}

TEST(OvOfficeMessage, SetPagePassesAnyNumberOn)
{
    for (qint32 page : {0, -4, 7, 100000})
        EXPECT_EQ(OvOfficeMessage::fromRecord(record(4, page)).page, page);
}

struct SizeCase
{
    QSize sent;
    QSize read;
};

TEST(OvOfficeMessage, ChangeSizeIsClampedToTheFrameMemory)
{
    const SizeCase cases[] = {
        {{1920, 1080}, {1920, 1080}}, {{3840, 2160}, {3840, 2160}}, {{7680, 4320}, {3840, 2160}},
        {{4000, 1000}, {3840, 960}},  {{1000, 4320}, {500, 2160}},  {{-5, 100}, {0, 100}},
        {{100000, 100000}, {2160, 2160}},
    };
    for (const SizeCase &c : cases) {
        const OvOfficeMessage message =
            OvOfficeMessage::fromRecord(record(8, qint32(c.sent.width()), qint32(c.sent.height())));
        EXPECT_EQ(message.size, c.read) << c.sent.width() << "x" << c.sent.height();
    }
}

TEST(OvOfficeMessage, OnlyTheCatalogueIsKnown)
{
    for (qint32 type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15})
        EXPECT_TRUE(OvOfficeMessage::fromRecord(record(type)).isKnown()) << type;
    for (qint32 type : {0, 10, 14, 16, -1})
        EXPECT_FALSE(OvOfficeMessage::fromRecord(record(type)).isKnown()) << type;
}

} // namespace OvOfficeMessageTest
