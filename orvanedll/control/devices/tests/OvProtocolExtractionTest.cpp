#include "control/devices/OvProtocolExtraction.h"
#include "control/devices/tests/OvRecordingControlDev.h"

#include <mutex>
#include <gtest/gtest.h>

namespace {

using OvControlTest::hex;

struct ExtractionCase
{
    const char *name;
    QByteArray head;
    QByteArray tail;
    QByteArray stream;
    QList<QByteArray> frames;
    bool rejectFirst = false;
};

class FrameSink
{
public:
    explicit FrameSink(OvProtocolExtraction &extractor)
    {
        QObject::connect(&extractor, &OvProtocolExtraction::extraction, &extractor,
                         [this](const QByteArray &frame, const QByteArray &tag) {
                             std::lock_guard<std::mutex> locker(lock);
                             frames.append(frame);
                             tags.append(tag);
                         },
                         Qt::DirectConnection);
    }
    QList<QByteArray> waitFor(int count, int ms = 2000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            {
                std::lock_guard<std::mutex> locker(lock);
                if (frames.size() >= count || timer.elapsed() > ms)
                    return frames;
            }
            QThread::msleep(5);
        }
    }
    // A standard lock: the thread checker sees it.
    std::mutex lock;
    QList<QByteArray> frames;
    QList<QByteArray> tags;
};

QList<ExtractionCase> extractionCases()
{
    const QByteArray crlf = hex("0d0a");
    const QByteArray head = hex("14");
    return {
        {"stray byte before two frames", head, crlf, hex("55140102 0d0a 14030d0a"), {hex("1401020d0a"), hex("14030d0a")}},
        {"tail before the first head", head, crlf, hex("0d0a14050d0a"), {hex("14050d0a")}},
        {"frame split over pieces", head, crlf, hex("1400000a0088 00a60d0a"), {hex("1400000a008800a60d0a")}},
        {"empty tail waits for the next head", hex("aa"), QByteArray(), hex("aa0102aa0304aa05"), {hex("aa0102"), hex("aa0304")}},
        {"rejected frame leaves the next", head, crlf, hex("14010d0a14020d0a"), {hex("14020d0a")}, true},
    };
}

OvProtocolExtraction::Checksum checksumFor(const ExtractionCase &c)
{
    if (!c.rejectFirst)
        return {};
    return [](const QByteArray &frame) { return frame != QByteArray::fromHex("14010d0a"); };
}

TEST(OvProtocolExtractionTest, CutsTheFramesOfEachCaseFedWholeAndByteByByte)
{
    for (const ExtractionCase &c : extractionCases()) {
        for (const bool byteByByte : {false, true}) {
            OvProtocolExtraction extractor(c.head, c.tail, checksumFor(c));
            FrameSink sink(extractor);
            if (byteByByte) {
                for (char byte : c.stream)
                    extractor.feed(QByteArray(1, byte));
            } else {
                extractor.feed(c.stream);
            }
            const QList<QByteArray> frames = sink.waitFor(c.frames.size());
            // Nothing more comes later either.
            QThread::msleep(30);
            std::lock_guard<std::mutex> locker(sink.lock);
            EXPECT_EQ(sink.frames, c.frames) << c.name << (byteByByte ? " byte by byte" : " whole");
        }
    }
}

TEST(OvProtocolExtractionTest, ABufferPastItsBoundWithoutAFrameIsEmptied)
{
    const QByteArray unended = hex("14") + QByteArray(1100, 'x');
    for (const bool byteByByte : {false, true}) {
        OvProtocolExtraction extractor(hex("14"), hex("0d0a"), {});
        FrameSink sink(extractor);
        if (byteByByte) {
            for (char byte : unended)
                extractor.feed(QByteArray(1, byte));
        } else {
            extractor.feed(unended);
        }
        QThread::msleep(50);
        for (char byte : hex("14070d0a"))
            extractor.feed(QByteArray(1, byte));
        EXPECT_EQ(sink.waitFor(1), QList<QByteArray>{hex("14070d0a")}) << byteByByte;
    }
}

TEST(OvProtocolExtractionTest, HeadWithoutTailStaysUntilItsTailComes)
{
    OvProtocolExtraction extractor(hex("14"), hex("0d0a"), {});
    FrameSink sink(extractor);
    extractor.feed(hex("140102"));
    QThread::msleep(50);
    EXPECT_TRUE(sink.waitFor(1, 20).isEmpty());
    extractor.feed(hex("0d0a"));
    EXPECT_EQ(sink.waitFor(1), QList<QByteArray>{hex("1401020d0a")});
}

TEST(OvProtocolExtractionTest, EachFrameCarriesTheTagOfThePieceThatCompletedIt)
{
    OvProtocolExtraction extractor(hex("14"), hex("0d0a"), {});
    FrameSink sink(extractor);
    extractor.feed(hex("14010d0a"), "first");
    extractor.feed(hex("1402"), "second");
    extractor.feed(hex("0d0a"), "third");
    sink.waitFor(2);
    std::lock_guard<std::mutex> locker(sink.lock);
    EXPECT_EQ(sink.tags, (QList<QByteArray>{"first", "third"}));
}

} // namespace
