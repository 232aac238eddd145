#include "namecodec/OvNameCodec.h"

#include <gtest/gtest.h>

namespace NameCodecTest {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST(OvNameCodec, NamesAreEncodedInTheChosenCodecAndGbkByDefault)
{
    const struct
    {
        const char *codec;
        QString name;
        QByteArray bytes;
    } cases[] = {
        {"", QStringLiteral("中文"), hex("d6d0cec4")},
        {"GBK", QStringLiteral("演出A"), hex("d1dDb3f641")},
        {"no such codec", QStringLiteral("中文"), hex("d6d0cec4")},
        {"UTF-8", QStringLiteral("中"), hex("e4b8ad")},
        {"Big5", QStringLiteral("中"), hex("a4a4")},
        {"GBK", QStringLiteral("plain"), QByteArray("plain")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(OvNameCodec::encode(c.name, QString::fromLatin1(c.codec)).toHex(), c.bytes.toHex()) << c.codec;
        EXPECT_EQ(OvNameCodec::decode(c.bytes, QString::fromLatin1(c.codec)), c.name) << c.codec;
    }
}

TEST(OvNameCodec, ACharacterTheCodecLacksBecomesAQuestionMark)
{
    const QByteArray bytes = OvNameCodec::encode(QStringLiteral("a\u0e01b"), QStringLiteral("GBK"));
    EXPECT_EQ(bytes, QByteArray("a?b"));
}

} // namespace NameCodecTest

#include "namecodec/OvNameEncoder.h"

namespace NameCodecTest {

TEST(OvNameEncoder, ManyNamesComeOutAsEachAloneAndUtf8WithoutACodec)
{
    OvNameEncoder gbk(OvNameCodec::codec(QStringLiteral("GBK")));
    for (const QString &name : {QStringLiteral("开场"), QStringLiteral("演出A"), QStringLiteral("谢幕")})
        EXPECT_EQ(gbk.encode(name), OvNameCodec::encode(name, QStringLiteral("GBK")));
    OvNameEncoder utf8(OvNameCodec::codec(QStringLiteral("UTF-8")));
    EXPECT_EQ(utf8.encode(QStringLiteral("中")), QByteArray::fromHex("e4b8ad")) << "no byte-order mark";
    OvNameEncoder none(nullptr);
    EXPECT_EQ(none.encode(QStringLiteral("中")), QByteArray::fromHex("e4b8ad"));
}

} // namespace NameCodecTest
