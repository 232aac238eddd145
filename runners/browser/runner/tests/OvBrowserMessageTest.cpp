#include "runner/OvBrowserMessage.h"

#include "envelope/OvRecordEnvelope.h"

#include <gtest/gtest.h>

namespace browsermessagetest {

// The record of an envelope, without its Base64 text and end mark.
QByteArray payloadOf(const QByteArray &envelope)
{
    return QByteArray::fromBase64(envelope.left(envelope.size() - 2));
}

TEST(OvBrowserMessage, ReadsTheFieldsOfEachType)
{
    OvBrowserMessage mute = OvBrowserMessage::read(payloadOf(OvRecordEnvelope::message(9, true)));
    EXPECT_TRUE(mute.valid);
    EXPECT_EQ(OvBrowserMessage::SetMute, mute.type);
    EXPECT_TRUE(mute.flag);

    OvBrowserMessage url = OvBrowserMessage::read(payloadOf(OvRecordEnvelope::message(11, QStringLiteral("http://a/b"))));
    EXPECT_TRUE(url.valid);
    EXPECT_EQ(QStringLiteral("http://a/b"), url.text);

    BrowserParams sent;
    sent.pageSize = QSize(800, 600);
    sent.addresses = QStringList{"http://one/", "http://two/"};
    sent.currentAddress = "http://two/";
    OvBrowserMessage update = OvBrowserMessage::read(payloadOf(OvRecordEnvelope::message(13, sent)));
    EXPECT_TRUE(update.valid);
    EXPECT_EQ(sent, update.params);

    for (qint32 type : {5, 12, 14, 77}) {
        OvBrowserMessage plain = OvBrowserMessage::read(payloadOf(OvRecordEnvelope::message(type)));
        EXPECT_TRUE(plain.valid);
        EXPECT_EQ(type, plain.type);
    }
}

TEST(OvBrowserMessage, SkipsRecordsTooShortOrTooLargeForTheirType)
{
    QByteArray hugeText;
    {
        QDataStream stream(&hugeText, QIODevice::WriteOnly);
        stream.setVersion(OvRecordEnvelope::streamVersion);
        stream << qint32(11) << quint32(0x7FFFFFF0);
    }
    QByteArray manyAddresses;
    {
        QDataStream stream(&manyAddresses, QIODevice::WriteOnly);
        stream.setVersion(OvRecordEnvelope::streamVersion);
        stream << qint32(13) << QRect() << false << quint32(1u << 30);
    }
    const QByteArray cases[] = {QByteArray(), QByteArray("\0\0", 2), payloadOf(OvRecordEnvelope::message(9)),
                                payloadOf(OvRecordEnvelope::message(11)), hugeText, manyAddresses};
    for (const QByteArray &payload : cases)
        EXPECT_FALSE(OvBrowserMessage::read(payload).valid) << payload.toHex().toStdString();
}

TEST(OvBrowserMessage, AddressesAreLoggedWithoutUserAndQuery)
{
    EXPECT_EQ(QStringLiteral("https://example.org/path"),
              loggableUrl(QStringLiteral("https://user:secret@example.org/path?token=abc#top")));
    EXPECT_EQ(QStringLiteral("http://127.0.0.1:8080/"), loggableUrl(QStringLiteral("http://127.0.0.1:8080/")));
    EXPECT_EQ(-1, loggableUrl(QStringLiteral("http://a:pw@h/?k=v")).indexOf(QStringLiteral("pw")));
}

} // namespace browsermessagetest
