// The web page frame reader over a small buffer layout, and the web page
// parameters' stored forms.
#include "media/BrowserParams.h"
#include "media/OvRunnerReplies.h"
#include "media/OvWebFrameReader.h"

#include "interfaces/MemoryImageRequest.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QDataStream>

#include <climits>
#include <cstring>
#include <vector>

namespace {

const OvWebFrameLayout smallLayout{16, 8};

struct FrameHeader
{
    quint8 consumed, whole, direct;
    qint32 width, height, rx, ry, rw, rh;
};

class Segment
{
public:
    Segment(qint64 bytes = smallLayout.segmentBytes()) : bytes(size_t(bytes), 0)
    {
        for (qint64 offset = 0; offset + 1 <= bytes && offset < smallLayout.segmentBytes();
             offset += smallLayout.bufferBytes())
            this->bytes[size_t(offset)] = 1;
    }

    void write(int buffer, const FrameHeader &h, quint32 argb = 0xff102030)
    {
        uchar *at = data() + buffer * smallLayout.bufferBytes();
        at[0] = h.consumed;
        at[1] = h.whole;
        at[2] = h.direct;
        const qint32 values[6] = {h.width, h.height, h.rx, h.ry, h.rw, h.rh};
        std::memcpy(at + 4, values, sizeof values);
        auto *pixel = reinterpret_cast<quint32 *>(at + 28);
        for (qint64 i = 0; i < qint64(smallLayout.maxWidth) * smallLayout.maxHeight; ++i)
            pixel[i] = argb + quint32(i);
    }
    uchar *data() { return bytes.data(); }
    qint64 size() const { return qint64(bytes.size()); }
    bool consumed(int buffer) const { return bytes[size_t(buffer * smallLayout.bufferBytes())] == 1; }
    const uchar *pixels(int buffer) { return data() + buffer * smallLayout.bufferBytes() + 28; }

private:
    std::vector<uchar> bytes;
};

MemoryImageRequest blankRequest()
{
    MemoryImageRequest request{};
    return request;
}

} // namespace

TEST(OvWebFrameReaderTest, FramesAreTakenByTheirHeaderOrSkipped)
{
    using Outcome = OvWebFrameReader::Outcome;
    struct Case
    {
        const char *what;
        FrameHeader header;
        Outcome outcome;
        QRect handed;   // left, top, right, bottom as a rectangle's corners; null for none
        int firstPixel; // index into the buffer's pixels of the pixel at data
    };
    const Case cases[] = {
        {"copied whole frame", {0, 1, 0, 4, 2, 0, 0, 0, 0}, Outcome::Copied, QRect(), 0},
        {"direct whole page", {0, 1, 1, 4, 2, 0, 0, 0, 0}, Outcome::Direct, QRect(QPoint(0, 0), QPoint(4, 2)), 0},
        {"direct region", {0, 0, 1, 4, 3, 1, 2, 2, 1}, Outcome::DirectRegion, QRect(QPoint(1, 2), QPoint(3, 3)), 9},
        {"region past the right edge", {0, 0, 1, 4, 3, 3, 0, 2, 1}, Outcome::Skipped, QRect(), -1},
        {"region past the bottom", {0, 0, 1, 4, 3, 0, 2, 1, 2}, Outcome::Skipped, QRect(), -1},
        {"negative region", {0, 0, 1, 4, 3, -1, 0, 2, 1}, Outcome::Skipped, QRect(), -1},
        {"empty region", {0, 0, 1, 4, 3, 0, 0, 0, 1}, Outcome::Skipped, QRect(), -1},
        {"region wrapping round", {0, 0, 1, 4, 3, INT_MAX, 0, 2, 1}, Outcome::Skipped, QRect(), -1},
        {"wider than the buffer", {0, 1, 0, 17, 2, 0, 0, 0, 0}, Outcome::Skipped, QRect(), -1},
        {"taller than the buffer", {0, 1, 1, 4, 9, 0, 0, 0, 0}, Outcome::Skipped, QRect(), -1},
        {"negative size", {0, 1, 0, -4, 2, 0, 0, 0, 0}, Outcome::Skipped, QRect(), -1},
        {"zero size", {0, 1, 0, 0, 0, 0, 0, 0, 0}, Outcome::Skipped, QRect(), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Segment segment;
        segment.write(0, c.header);
        OvWebFrameReader reader(smallLayout);
        MemoryImageRequest request = blankRequest();
        bool askWhole = false;
        EXPECT_EQ(reader.read(segment.data(), segment.size(), false, &request, &askWhole), c.outcome);
        EXPECT_TRUE(segment.consumed(0)) << "a new frame always counts as taken";
        EXPECT_FALSE(reader.readsFirstBuffer());
        if (c.firstPixel < 0) {
            EXPECT_EQ(request.data, nullptr);
            continue;
        }
        ASSERT_NE(request.data, nullptr);
        EXPECT_EQ(request.width, c.header.width);
        EXPECT_EQ(request.height, c.header.height);
        EXPECT_EQ(request.stride, c.header.width * 4);
        EXPECT_EQ(request.colourType, 1);
        EXPECT_EQ(QRect(QPoint(request.left, request.top), QPoint(request.right, request.bottom)),
                  c.handed.isNull() ? QRect(QPoint(0, 0), QPoint(0, 0)) : c.handed);
        quint32 pixel = 0;
        std::memcpy(&pixel, request.data, 4);
        EXPECT_EQ(pixel, 0xff102030u + quint32(c.firstPixel));
        if (c.outcome == Outcome::Copied) {
            EXPECT_TRUE(request.data < segment.data() || request.data >= segment.data() + segment.size());
            EXPECT_EQ(reader.frameBufferBytes(), 4 * 2 * 4) << "sized to the frame, not the capacity";
        } else {
            EXPECT_EQ(request.data, segment.pixels(0) + c.firstPixel * 4);
        }
    }
}

TEST(OvWebFrameReaderTest, BuffersAlternateAndATakenBufferGivesNothing)
{
    Segment segment;
    OvWebFrameReader reader(smallLayout);
    MemoryImageRequest request = blankRequest();
    bool askWhole = false;
    EXPECT_EQ(reader.read(segment.data(), segment.size(), false, &request, &askWhole),
              OvWebFrameReader::Outcome::NoFrame);
    EXPECT_TRUE(reader.readsFirstBuffer());

    segment.write(0, {0, 1, 0, 2, 2, 0, 0, 0, 0});
    segment.write(1, {0, 1, 0, 3, 1, 0, 0, 0, 0}, 0xff000000);
    reader.read(segment.data(), segment.size(), false, &request, &askWhole);
    EXPECT_EQ(request.width, 2);
    reader.read(segment.data(), segment.size(), false, &request, &askWhole);
    EXPECT_EQ(request.width, 3);
    EXPECT_EQ(reader.read(segment.data(), segment.size(), false, &request, &askWhole),
              OvWebFrameReader::Outcome::NoFrame);
    EXPECT_EQ(request.data, nullptr);

    // A segment smaller than two buffers is never read.
    Segment small(smallLayout.bufferBytes());
    OvWebFrameReader other(smallLayout);
    EXPECT_EQ(other.read(small.data(), small.size(), true, &request, &askWhole), OvWebFrameReader::Outcome::NoFrame);
}

TEST(OvWebFrameReaderTest, AWholePictureIsAskedOnceUntilADirectOneCame)
{
    Segment segment;
    OvWebFrameReader reader(smallLayout);
    MemoryImageRequest request = blankRequest();
    bool askWhole = false;
    reader.read(segment.data(), segment.size(), true, &request, &askWhole);
    EXPECT_TRUE(askWhole);
    reader.read(segment.data(), segment.size(), true, &request, &askWhole);
    EXPECT_FALSE(askWhole);
    segment.write(0, {0, 1, 1, 4, 2, 0, 0, 0, 0});
    reader.read(segment.data(), segment.size(), false, &request, &askWhole);
    EXPECT_FALSE(reader.wholeAsked());
    reader.read(segment.data(), segment.size(), true, &request, &askWhole);
    EXPECT_TRUE(askWhole);
}

TEST(BrowserParamsTest, StoredFormsRoundTripInTheirFieldOrder)
{
    BrowserParams params;
    params.pageSize = QSize(1280, 720);
    params.viewRect = QRect(5, 6, 700, 500);
    params.maximized = true;
    params.addresses = QStringList{"https://a.example/", "https://b.example/"};
    params.currentAddress = "https://b.example/";
    params.memoryKey = "{item}";
    params.hidden = false;
    params.secondEngine = true;

    const QByteArray bytes = params.toBytes();
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    QRect rect;
    bool maximized = false;
    QStringList addresses;
    QString current, key;
    bool hidden = true;
    QSize size;
    bool second = false;
    stream >> rect >> maximized >> addresses >> current >> key >> hidden >> size >> second;
    EXPECT_EQ(stream.status(), QDataStream::Ok);
    EXPECT_TRUE(stream.atEnd());
    EXPECT_EQ(rect, params.viewRect);
    EXPECT_EQ(key, "{item}");
    EXPECT_EQ(size, QSize(1280, 720));

    const BrowserParams back = BrowserParams::fromBase64Text(params.toBase64Text());
    EXPECT_EQ(back, params);
    EXPECT_EQ(back.memoryKey, "{item}");
    EXPECT_FALSE(back.hidden);
    EXPECT_TRUE(back.secondEngine);
}

TEST(BrowserParamsTest, EqualityIgnoresMemoryKeyHiddenAndEngine)
{
    BrowserParams a, b;
    b.memoryKey = "other";
    b.hidden = false;
    b.secondEngine = true;
    EXPECT_EQ(a, b);
    b.viewRect.setWidth(961);
    EXPECT_NE(a, b);
}

TEST(BrowserParamsTest, EmptyOrDamagedTextGivesAnEmptyRecord)
{
    const BrowserParams empty = BrowserParams::fromBase64Text(QString());
    EXPECT_TRUE(empty.addresses.isEmpty());
    EXPECT_TRUE(empty.currentAddress.isEmpty());
    EXPECT_EQ(empty.pageSize, QSize(0, 0));
    EXPECT_EQ(empty.viewRect, QRect(QPoint(0, 0), QPoint(0, 0)));
    EXPECT_FALSE(empty.maximized);
    EXPECT_FALSE(empty.hidden);

    // An address count far beyond any real record is refused before reading.
    QByteArray hostile;
    QDataStream out(&hostile, QIODevice::WriteOnly);
    out << QRect(1, 2, 3, 4) << true << qint32(0x7fffffff);
    const BrowserParams refused = BrowserParams::fromBase64Text(QString::fromLatin1(hostile.toBase64()));
    EXPECT_EQ(refused.viewRect, empty.viewRect);
    EXPECT_TRUE(refused.addresses.isEmpty());
}

TEST(OvRunnerRepliesTest, TheWebPageReadyTextMustHoldThreeNumbersAndABoundedSize)
{
    struct Case { const char *text; bool ok; QSize size; };
    const Case cases[] = {
        {"1920X1080X12345", true, QSize(1920, 1080)},
        {"7680X4320X0", true, QSize(7680, 4320)},
        {"1920X1080", false, {}},
        {"1920X1080X1X2", false, {}},
        {"0X1080X1", false, {}},
        {"-5X1080X1", false, {}},
        {"7681X1080X1", false, {}},
        {"1920X4321X1", false, {}},
        {"wideXhighX1", false, {}},
        {"", false, {}},
        {"1920x1080x1", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QSize size;
        EXPECT_EQ(OvRunnerReplies::parseBrowserReady(c.text, &size), c.ok);
        if (c.ok) {
            EXPECT_EQ(size, c.size);
        }
    }
}

TEST(OvRunnerRepliesTest, TheCaptureReplyMustHoldFiveNumbersAndABoundedFrame)
{
    struct Case { const char *text; bool ok; int pages; QSize size; bool memory; };
    const Case cases[] = {
        {"12X1920X1080X0X16", true, 12, QSize(1920, 1080), false},
        {"3X3840X2160X123456789012X1", true, 3, QSize(3840, 2160), true},
        {"12X1920X1080X0", false, 0, {}, false},
        {"12X1920X1080X0X16X1", false, 0, {}, false},
        {"0X1920X1080X0X16", false, 0, {}, false},
        {"12X3841X1080X0X16", false, 0, {}, false},
        {"12X1920X2161X0X16", false, 0, {}, false},
        {"12X0X1080X0X16", false, 0, {}, false},
        {"12X1920X1080XbigX16", false, 0, {}, false},
        {"", false, 0, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        OvRunnerReplies::CaptureReply reply;
        EXPECT_EQ(OvRunnerReplies::parseCaptureReply(c.text, &reply), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(reply.pageCount, c.pages);
        EXPECT_EQ(reply.frameSize, c.size);
        EXPECT_EQ(reply.usesMemory(), c.memory);
    }
}
