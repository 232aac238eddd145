// The LTC input over sound-card inputs whose samples the test feeds: the
// decoder's frames and the rate it finds at 24, 25 and 30 fps; a signal on
// the right channel only; both channels (the left one wins); reads of odd
// length that must not swap the channels; start, loss and restart of the
// signal; the refusals of open, close and isOpened in their own words; a
// rescan that renumbers the inputs and opens the chosen one; and the
// settings page's list of inputs that opens the LTC input.
#include "control/external/LtcDecoder.h"
#include "control/external/OvAudioIn.h"
#include "control/external/OvAudioInWorker.h"
#include "control/external/OvAudioSampleSource.h"
#include "control/external/OvLtcInputList.h"

#include "LtcTestSignal.h"

#include "ui/settings/OvGlobalTimeCodeSet.h"
#include "ui/settings/OvMidiInList.h"
#include "ui/settings/OvMidiOutList.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>

#include "ovconfig/OvConfiger.h"
#include "support/OvQtPrinters.h"
#include "support/OvWaitUntil.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace AudioInTest {

using LtcTestSignal::mono;
using LtcTestSignal::silence;
using LtcTestSignal::stereo;

// Sound-card inputs whose bytes the test hands over.
class FedSources : public OvAudioSampleSources
{
public:
    struct Input
    {
        QMutex mutex;
        QByteArray pending;
        bool running = false;
        bool refuseStart = false;
    };

    FedSources() { install(this); }
    ~FedSources() override { install(nullptr); }

    QStringList inputNames(const QAudioFormat &format) override
    {
        return format == OvAudioIn::ltcFormat() ? names : QStringList();
    }
    std::unique_ptr<OvAudioSampleSource> create(int index, const QAudioFormat &) override
    {
        if (index < 0 || index >= names.size())
            return nullptr;
        return std::make_unique<Source>(input(names.at(index)));
    }
    std::shared_ptr<Input> input(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        std::shared_ptr<Input> &made = m_inputs[name];
        if (!made)
            made = std::make_shared<Input>();
        return made;
    }
    // The bytes arrive in reads of `chunk` bytes each.
    void feed(const QString &name, const QByteArray &bytes)
    {
        const std::shared_ptr<Input> in = input(name);
        QMutexLocker lock(&in->mutex);
        in->pending += bytes;
    }

    QStringList names;

private:
    class Source : public OvAudioSampleSource
    {
    public:
        explicit Source(std::shared_ptr<Input> input) : m_input(std::move(input)) {}
        bool start() override
        {
            QMutexLocker lock(&m_input->mutex);
            return m_input->running = !m_input->refuseStart;
        }
        void stop() override
        {
            QMutexLocker lock(&m_input->mutex);
            m_input->running = false;
        }
        bool isRunning() const override
        {
            QMutexLocker lock(&m_input->mutex);
            return m_input->running;
        }
        QByteArray readAll() override
        {
            QMutexLocker lock(&m_input->mutex);
            return std::exchange(m_input->pending, QByteArray());
        }

    private:
        std::shared_ptr<Input> m_input;
    };

    QMutex m_mutex;
    std::map<QString, std::shared_ptr<Input>> m_inputs;
};

struct Action
{
    int kind;
    TCPacket time;
};

std::vector<TCPacket> decodeAll(const QByteArray &samples)
{
    LtcDecoder decoder;
    std::vector<TCPacket> frames;
    for (char sample : samples) {
        decoder.feedSample(quint8(sample));
        if (decoder.frameReady()) {
            frames.push_back(decoder.packet());
            decoder.takeFrame();
        }
    }
    return frames;
}

TEST(LtcDecoderTest, FramesArriveFromTheSecondOnWithTheRateFoundAtTheFirstWrap)
{
    struct Case { int rate; int lastFrame; int rateFound; };
    for (const Case &c : {Case{1, 24, 1}, Case{0, 23, 0}, Case{3, 29, 3}}) {
        const std::vector<TCPacket> frames = decodeAll(mono(TCPacket::make(c.rate, 10, 20, 30, 0), 3 * (c.lastFrame + 1)));
        ASSERT_GE(frames.size(), size_t(2 * (c.lastFrame + 1))) << c.rate;
        TCPacket sent = TCPacket::make(c.rate, 10, 20, 30, 1);
        for (const TCPacket &frame : frames) {
            TCPacket expected = sent;
            expected.rate = sent.second > 30 ? c.rateFound : 3;
            EXPECT_EQ(frame, expected) << "rate " << c.rate << " " << sent.timeCodeText().toStdString();
            OvMtcDecoder::advanceFrame(sent);
        }
    }
}

class LtcInput : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("TimeCodeMode"), 0);
        sources.names = QStringList{QStringLiteral("Line in"), QStringLiteral("LTC box")};
        input = std::make_unique<OvAudioIn>();
        input->enumerate();
        QObject::connect(input.get(), &OvAudioIn::timecodeAction, [this](ECD_Type, ECD_ID, int kind, int rate,
                                                                          uchar h, uchar m, uchar s, uchar f) {
            actions.push_back({kind, TCPacket::make(rate, h, m, s, f)});
        });
    }
    void TearDown() override
    {
        input.reset();
        OvConfiger::instance()->removeConfigValue(QStringLiteral("TimeCodeMode"));
        OvConfiger::instance()->removeConfigValue(QStringLiteral("LTCDeviceName"));
    }
    // Waits until the signal was lost: every frame before it arrived.
    bool waitForLoss()
    {
        return OvTest::turnEventsUntil([&] { return !kinds().empty() && kinds().back() == OvAudioInWorker::LostKind; },
                                       10000);
    }
    std::vector<TCPacket> frames() const
    {
        std::vector<TCPacket> kept;
        for (const Action &action : actions)
            if (action.kind == OvAudioInWorker::FrameKind)
                kept.push_back(action.time);
        return kept;
    }
    std::vector<int> kinds() const
    {
        std::vector<int> kept;
        for (const Action &action : actions)
            if (kept.empty() || kept.back() != action.kind)
                kept.push_back(action.kind);
        return kept;
    }
    void feedInReads(const QByteArray &bytes, int chunk)
    {
        for (int at = 0; at < bytes.size(); at += chunk)
            sources.feed(QStringLiteral("LTC box"), bytes.mid(at, chunk));
    }

    FedSources sources;
    std::unique_ptr<OvAudioIn> input;
    std::vector<Action> actions;
};

TEST_F(LtcInput, ASignalOnEitherChannelIsDecodedAndTheLeftOneWinsWhenBothCarryOne)
{
    const QByteArray left = mono(TCPacket::make(1, 1, 0, 0, 0), 20);
    const QByteArray right = mono(TCPacket::make(1, 2, 0, 0, 0), 20);
    struct Case { QByteArray bytes; int hour; };
    for (const Case &c : {Case{stereo(left, {}), 1}, Case{stereo({}, right), 2}, Case{stereo(left, right), 1}}) {
        actions.clear();
        ASSERT_TRUE(input->open(1)) << input->lastError().toStdString();
        sources.feed(QStringLiteral("LTC box"), c.bytes);
        ASSERT_TRUE(waitForLoss()) << c.hour;
        for (const TCPacket &frame : frames())
            EXPECT_EQ(frame.hour, c.hour);
        // The first frame has no sync word before it, the last no edge after.
        EXPECT_EQ(frames().size(), 18u) << "each frame once";
        ASSERT_TRUE(input->close(1));
        EXPECT_FALSE(input->isOpened(1));
    }
}

TEST_F(LtcInput, ReadsOfOddLengthKeepTheChannelsApart)
{
    const QByteArray both = stereo(mono(TCPacket::make(1, 1, 0, 0, 0), 30), mono(TCPacket::make(1, 2, 0, 0, 0), 30));
    ASSERT_TRUE(input->open(1));
    feedInReads(both, 1323);
    ASSERT_TRUE(waitForLoss());
    EXPECT_EQ(frames().size(), 28u);
    TCPacket sent = TCPacket::make(1, 1, 0, 0, 1);
    for (const TCPacket &frame : frames()) {
        TCPacket expected = sent;
        expected.rate = sent.second > 0 ? 1 : 3;
        EXPECT_EQ(frame, expected) << "the left channel's frames, in order";
        OvMtcDecoder::advanceFrame(sent);
    }
}

// A card whose input stops by itself (the sound server dropped its stream)
// is started again, and the time code goes on.
TEST_F(LtcInput, AnInputThatStopsByItselfIsStartedAgainAndDecodesOn)
{
    ASSERT_TRUE(input->open(1));
    const std::shared_ptr<FedSources::Input> card = sources.input(QStringLiteral("LTC box"));
    const auto running = [&card] {
        QMutexLocker lock(&card->mutex);
        return card->running;
    };
    ASSERT_TRUE(running());
    {
        QMutexLocker lock(&card->mutex);
        card->running = false;
    }
    ASSERT_TRUE(OvTest::turnEventsUntil(running, 5000)) << "the stopped input was not started again";
    sources.feed(QStringLiteral("LTC box"), stereo(mono(TCPacket::make(1, 0, 0, 5, 0), 10), {}));
    ASSERT_TRUE(waitForLoss());
    EXPECT_FALSE(frames().empty());
    EXPECT_TRUE(input->isOpened(1));
}

TEST_F(LtcInput, AStartedSignalIsAnnouncedAndItsLossFollowsWhenTheFramesStop)
{
    ASSERT_TRUE(input->open(1));
    QSignalSpy opened(input.get(), &OvAudioIn::deviceOpended);
    sources.feed(QStringLiteral("LTC box"), stereo(mono(TCPacket::make(1, 0, 0, 5, 0), 10), {}));
    ASSERT_TRUE(waitForLoss());
    sources.feed(QStringLiteral("LTC box"), stereo(silence(4000) + mono(TCPacket::make(1, 0, 0, 9, 0), 10), {}));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return kinds().size() >= 6; }, 10000));
    const std::vector<int> expected{OvAudioInWorker::StartedKind, OvAudioInWorker::FrameKind, OvAudioInWorker::LostKind,
                                    OvAudioInWorker::StartedKind, OvAudioInWorker::FrameKind, OvAudioInWorker::LostKind};
    EXPECT_EQ(kinds(), expected);
    for (const Action &action : actions)
        if (action.kind != OvAudioInWorker::FrameKind)
            EXPECT_EQ(action.time, TCPacket()) << "start and loss carry the empty time code";
    EXPECT_TRUE(input->open(1)) << "opening an open input answers true";
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(LtcInput, RefusalsSayWhyInTheirOwnWords)
{
    struct Case { std::function<bool()> call; const char *error; };
    sources.input(QStringLiteral("Line in"))->refuseStart = true;
    const Case cases[] = {
        {[&] { return input->open(ECD_ID()); }, "OvAudioIn::open: ECD_ID is null!"},
        {[&] { return input->open(QStringLiteral("one")); }, "OvAudioIn::open: ECD_ID is not int type!"},
        {[&] { return input->open(5); }, "OvAudioIn::open: audioIn is not exist!"},
        {[&] { return input->open(0); }, "OvAudioIn::open: audioIn start failed!"},
        {[&] { return input->close(ECD_ID()); }, "OvAudioIn::close: ECD_ID is null!"},
        {[&] { return input->close(QStringLiteral("x")); }, "OvAudioIn::close: ECD_ID is not int type!"},
        {[&] { return input->isOpened(ECD_ID()); }, "OvAudioIn::isOpened: ECD_ID is null!"},
        {[&] { return input->isOpened(7); }, "OvAudioIn::isOpened: audioIn is null!"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.call()) << c.error;
        EXPECT_EQ(input->lastError(), QLatin1String(c.error));
    }
    EXPECT_TRUE(input->close(1)) << "closing a closed input answers true";
    EXPECT_TRUE(input->close(9)) << "an input that is not there is not open";
}

TEST_F(LtcInput, ARescanRenumbersTheInputsAndOpensTheChosenOneInLtcMode)
{
    QSignalSpy changed(input.get(), &OvAudioIn::deviceChanged);
    input->enumerate();
    EXPECT_EQ(changed.count(), 0) << "the same inputs: nothing changes";
    OvConfiger::instance()->setConfigValue(QStringLiteral("TimeCodeMode"), 1);
    OvConfiger::instance()->setConfigValue(QStringLiteral("LTCDeviceName"), QStringLiteral("LTC box"));
    sources.names = QStringList{QStringLiteral("LTC box")};
    input->enumerate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(input->deviceNames(), (QMap<int, QString>{{0, QStringLiteral("LTC box")}}));
    EXPECT_TRUE(input->isOpened(0)) << "the chosen input opens by name";
    EXPECT_FALSE(input->open(1));
    EXPECT_EQ(input->lastError(), QStringLiteral("OvAudioIn::open: audioIn is not exist!"));

    // The periodic scan runs on the worker thread and lands on this one.
    sources.names = QStringList{QStringLiteral("Mic"), QStringLiteral("LTC box")};
    input->scanLater();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return input->deviceNames().size() == 2; }, 10000));
    EXPECT_TRUE(input->isOpened(1)) << "the chosen input opens again under its new id";
}

TEST_F(LtcInput, TheSettingsPagesListOpensAndClosesTheLtcInput)
{
    OvLtcInputList list(input.get());
    EXPECT_TRUE(list.deviceNames().isEmpty()) << "no sound card is probed before the page asks";
    list.enumerate();
    EXPECT_EQ(list.deviceNames(), (QMap<int, QString>{{0, QStringLiteral("Line in")}, {1, QStringLiteral("LTC box")}}));
    QSignalSpy opened(&list, &OvTimeCodeDeviceFamily::deviceOpended);
    EXPECT_TRUE(list.open(1));
    EXPECT_TRUE(input->isOpened(1));
    EXPECT_TRUE(list.isOpened(1));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_FALSE(list.open(QStringLiteral("x")));
    list.close(1);
    EXPECT_FALSE(input->isOpened(1));
    QSignalSpy changed(&list, &OvTimeCodeDeviceFamily::deviceChanged);
    sources.names = QStringList{QStringLiteral("Mic")};
    input->enumerate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.deviceNames(), (QMap<int, QString>{{0, QStringLiteral("Mic")}}));
}

// A machine without MIDI ports, for the page's other lists.
template <class Family>
class NoPorts : public Family
{
protected:
    QMap<int, QString> listDevices() override { return {}; }
    bool openDevice(int) override { return false; }
    void closeDevice(int) override {}
};

// The page's device lists as start-up installs them, for one test.
struct PageDevices
{
    explicit PageDevices(OvAudioIn *input) : list(input)
    {
        midiIn.enumerate();
        midiOut.enumerate();
        OvMidiInList::install(&midiIn);
        OvMidiOutList::install(&midiOut);
        OvAudioInList::install(&list);
    }
    ~PageDevices()
    {
        OvAudioInList::install(nullptr);
        OvMidiInList::install(nullptr);
        OvMidiOutList::install(nullptr);
    }
    NoPorts<OvMidiInList> midiIn;
    NoPorts<OvMidiOutList> midiOut;
    OvLtcInputList list;
};

TEST_F(LtcInput, TheTimeCodePageChoosesTheLtcInputAndOkOpensIt)
{
    PageDevices devices(input.get());
    {
        OvGlobalTimeCodeSet page;
        page.loadParam({{"TimeCodeMode", 0}, {"LTCDeviceName", ""}, {"LTCOffset", 0}, {"MTCOutObj", 2}, {"MTCOutFPS", 1}},
                       2, true);
        // The inputs are listed once the page shows.
        page.show();
        page.findChild<OvUILIB::OvToolButton *>(QStringLiteral("rbLtc"))->click();
        auto *inputs = page.findChild<QComboBox *>(QStringLiteral("cbMidi"));
        ASSERT_EQ(inputs->findText(QStringLiteral("LTC box")), 2) << "after the entry for none";
        inputs->setCurrentIndex(2);
        QVariantMap changes;
        page.getParam(changes);
        EXPECT_EQ(changes.value("TimeCodeMode"), QVariant(1));
        EXPECT_EQ(changes.value("LTCDeviceName"), QVariant(QStringLiteral("LTC box")));
    }
    EXPECT_TRUE(input->isOpened(1)) << "Ok opened the LTC input";
    EXPECT_FALSE(input->isOpened(0));
    sources.feed(QStringLiteral("LTC box"), stereo(mono(TCPacket::make(1, 0, 0, 1, 0), 5), {}));
    EXPECT_TRUE(waitForLoss()) << "its time code arrives";
    EXPECT_FALSE(frames().empty());
}

} // namespace AudioInTest
