// Base64 written into text and read from it, against Qt's own coding.
#include "base64/OvBase64.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

TEST(Base64, MatchesQtForEveryLengthAndAnySplit)
{
    QRandomGenerator random(64);
    for (int size = 0; size < 70; ++size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        const QString expected = QString::fromLatin1(bytes.toBase64());
        EXPECT_EQ(OvBase64::encode(bytes), expected) << size;
        // Pieces of every split give the same text.
        for (int cut = 0; cut <= size; cut += 1 + size / 7) {
            OvBase64::Encoder encoder(size);
            encoder.append(bytes.constData(), cut);
            encoder.append(bytes.constData() + cut, 1);
            encoder.append(bytes.constData() + cut, 0);
            OvBase64::Encoder whole(size);
            whole.append(bytes.constData(), cut);
            whole.append(bytes.constData() + cut, size - cut);
            EXPECT_EQ(whole.finish(), expected) << size << " cut " << cut;
        }
        QByteArray decoded;
        ASSERT_TRUE(OvBase64::decodeStrict(expected, &decoded)) << size;
        EXPECT_EQ(decoded, bytes);
    }
}

TEST(Base64, StrictReadingRefusesWhatQtSkips)
{
    const struct
    {
        const char *text;
        const char *decoded;   // as Qt reads it
    } cases[] = {{"YW Jj", "abc"}, {"YWJj\n", "abc"}, {"YWJ", "ab"}, {"Y=Jj", ""}, {"YWJj=", "abc"}, {"*YWJj", "abc"}};
    for (const auto &c : cases) {
        QByteArray bytes("kept");
        EXPECT_FALSE(OvBase64::decodeStrict(QLatin1String(c.text), &bytes)) << c.text;
        EXPECT_EQ(bytes, QByteArray("kept"));
        EXPECT_EQ(OvBase64::decode(QLatin1String(c.text)), QByteArray::fromBase64(c.text)) << c.text;
    }
    QByteArray bytes;
    EXPECT_FALSE(OvBase64::decodeStrict(QString::fromUtf8("YWJ\u00e9"), &bytes));
    EXPECT_TRUE(OvBase64::decodeStrict(QStringLiteral("YQ=="), &bytes));
    EXPECT_EQ(bytes, QByteArray("a"));
    EXPECT_TRUE(OvBase64::decodeStrict(QString(), &bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(Base64, LargeTextsMatchQt)
{
    // Past a huge page of characters, and every remainder of three.
    QRandomGenerator random(3);
    for (int size : {4095, 65536, (1 << 20) + 1, (3 << 20) + 2}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        const QString expected = QString::fromLatin1(bytes.toBase64());
        OvBase64::Encoder encoder(size);
        encoder.append(bytes.constData(), 16);
        encoder.append(bytes.constData() + 16, size - 16);
        EXPECT_EQ(encoder.finish(), expected) << size;
        EXPECT_EQ(OvBase64::decode(expected), bytes) << size;
    }
}

TEST(Base64, EightBitTextMatchesQtBothWays)
{
    QRandomGenerator random(8);
    for (int size : {0, 1, 2, 3, 4, 17, 18, 19, 20, 47, 48, 49, 50, 13000, 13001, 13002}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        QByteArray text("<<");
        OvBase64::appendEncoded(bytes.constData(), bytes.size(), &text);
        EXPECT_EQ(text, "<<" + bytes.toBase64()) << size;
        QByteArray decoded;
        ASSERT_TRUE(OvBase64::decodeStrictPadded(text.constData() + 2, text.size() - 2, &decoded)) << size;
        EXPECT_EQ(decoded, bytes) << size;
    }
    // Anything but padded text of the alphabet is left to Qt's reading.
    for (const char *text : {"YWJ", "YW Jj", "Y=Jj", "YWJj=", "YQ=a", "*YWJ", "YWJ\xe9"}) {
        QByteArray bytes("kept");
        EXPECT_FALSE(OvBase64::decodeStrictPadded(text, qint64(qstrlen(text)), &bytes)) << text;
        EXPECT_EQ(bytes, QByteArray("kept"));
    }
}

// Long padded texts are read sixteen characters at a time: every length,
// every byte value at every place of a block, and padding where a block
// would begin, read as Qt's strict reading reads them.
TEST(Base64, EightBitTextReadsAsQtStrictlyReadsItAtEveryPlace)
{
    QRandomGenerator random(16);
    for (int size = 0; size <= 130; ++size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        const QByteArray text = bytes.toBase64();
        QByteArray decoded;
        ASSERT_TRUE(OvBase64::decodeStrictPadded(text.constData(), text.size(), &decoded)) << size;
        EXPECT_EQ(decoded, bytes) << size;
    }
    QByteArray bytes(96, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random.bounded(256));
    const QByteArray text = bytes.toBase64();
    for (int at = 0; at < 40; ++at) {
        for (int value = 0; value < 256; ++value) {
            QByteArray changed = text;
            changed[at] = char(value);
            const auto strict = QByteArray::fromBase64Encoding(changed, QByteArray::AbortOnBase64DecodingErrors);
            QByteArray decoded("kept");
            const bool read = OvBase64::decodeStrictPadded(changed.constData(), changed.size(), &decoded);
            // Qt also takes '=' inside the text when it ends a quad; our
            // reading leaves any '=' before the end to Qt.
            if (value == '=') {
                EXPECT_FALSE(read) << at;
                continue;
            }
            ASSERT_EQ(read, bool(strict)) << at << " " << value;
            EXPECT_EQ(decoded, read ? *strict : QByteArray("kept")) << at << " " << value;
        }
    }
}
