// The time-code page over device families whose system side is replaced by
// fixed device tables: each mode keeps its own input and offset, offsets
// stay in milliseconds unless edited, outputs are stored whole even with a
// comma in a name, devices open and close only on Ok (inputs not chosen are
// closed, a device that does not open is reported and left unticked), and a
// changed output object or mode is announced once on the bus.
#include "ui/settings/OvAudioInList.h"
#include "ui/settings/OvGlobalTimeCodeSet.h"
#include "ui/settings/OvMidiInList.h"
#include "ui/settings/OvMidiOutList.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "OvSettingsTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using SettingsTest::child;

namespace {

template <class Family>
class FixedDevices : public Family
{
public:
    QMap<int, QString> names;
    QSet<int> refused;
    QStringList log;

protected:
    QMap<int, QString> listDevices() override { return names; }
    bool openDevice(int id) override
    {
        log << QStringLiteral("open %1").arg(id);
        return !refused.contains(id);
    }
    void closeDevice(int id) override { log << QStringLiteral("close %1").arg(id); }
};

// The tuples of the two time-code messages, in order.
class TimeCodeMessages : public QObject
{
public:
    TimeCodeMessages()
    {
        for (int id : {OvGlobalTimeCodeSet::outputObjectMessage, OvGlobalTimeCodeSet::receiveModeMessage})
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~TimeCodeMessages() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::tuple<int, int, int>> seen;  // id, then the int, or the mode and frame rate

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const auto *outputObject = any ? any->valueAs<int>() : nullptr;
        const auto *source = any ? any->valueAs<OvTimeCodeMessages::Source>() : nullptr;
        if (outputObject)
            seen.append({int(event->type()), *outputObject, -1});
        else
            seen.append({int(event->type()), source ? source->timeCodeMode : -1, source ? source->frameRateCode : -1});
    }
};

struct TimeCodePageTest : ::testing::Test
{
    void SetUp() override
    {
        midiIn.names = {{0, "Keys"}, {1, "MTC box"}};
        midiOut.names = {{0, "A"}, {1, "B,x"}, {2, "C"}};
        audioIn.names = {{0, "Line in"}, {1, "Mic"}};
        for (OvTimeCodeDeviceFamily *family : std::initializer_list<OvTimeCodeDeviceFamily *>{&midiIn, &midiOut, &audioIn})
            family->enumerate();
        OvMidiInList::install(&midiIn);
        OvMidiOutList::install(&midiOut);
        OvAudioInList::install(&audioIn);
    }
    void TearDown() override
    {
        page.reset();
        OvMidiInList::install(nullptr);
        OvMidiOutList::install(nullptr);
        OvAudioInList::install(nullptr);
    }
    void load(const QVariantMap &settings, bool isLocal = true)
    {
        loaded = settings;
        page = std::make_unique<OvGlobalTimeCodeSet>();
        page->loadParam(settings, 2, isLocal);
    }
    QVariantMap collect()
    {
        QVariantMap changes;
        page->getParam(changes);
        return changes;
    }
    QComboBox *input() { return child<QComboBox>(page.get(), "cbMidi"); }
    QDoubleSpinBox *offset() { return child<QDoubleSpinBox>(page.get(), "sbOffset"); }
    OvUILIB::OvToolButton *button(const char *name) { return child<OvUILIB::OvToolButton>(page.get(), name); }
    OvUILIB::OvToolButton *output(int row)
    {
        auto *list = child<QListWidget>(page.get(), "listWidget");
        return qobject_cast<OvUILIB::OvToolButton *>(list->itemWidget(list->item(row)));
    }

    FixedDevices<OvMidiInList> midiIn;
    FixedDevices<OvMidiOutList> midiOut;
    FixedDevices<OvAudioInList> audioIn;
    QVariantMap loaded;
    std::unique_ptr<OvGlobalTimeCodeSet> page;
};

const QVariantMap stored{{"TimeCodeMode", 0}, {"MTCDeviceName", "MTC box"}, {"LTCDeviceName", "Mic"},
                         {"MTCOffset", 2345}, {"LTCOffset", -1000}, {"MTCOutObj", 1}, {"MTCOutFPS", 1},
                         {"MTCOutDevs", ""}};

} // namespace

TEST_F(TimeCodePageTest, EachModeKeepsItsInputAndOffsetAndAStoredOffsetStaysUntilEdited)
{
    load(stored);
    EXPECT_EQ(input()->currentText(), QStringLiteral("MTC box"));
    EXPECT_DOUBLE_EQ(offset()->value(), 2.3);
    button("rbLtc")->click();
    EXPECT_EQ(input()->currentText(), QStringLiteral("Mic"));
    EXPECT_DOUBLE_EQ(offset()->value(), -1.0);
    input()->setCurrentText(QStringLiteral("Line in"));
    offset()->setValue(-2.5);
    button("rbMtc")->click();
    EXPECT_EQ(input()->currentText(), QStringLiteral("MTC box"));
    EXPECT_DOUBLE_EQ(offset()->value(), 2.3);
    // Shown as 2.3 s, but nobody edited it: 2345 ms stays.
    EXPECT_TRUE(collect().isEmpty());
    button("rbLtc")->click();
    EXPECT_EQ(input()->currentText(), QStringLiteral("Line in"));
    const QVariantMap changes = collect();
    EXPECT_EQ(changes.value("LTCDeviceName"), QVariant(QStringLiteral("Line in")));
    EXPECT_EQ(changes.value("LTCOffset"), QVariant(-2500));
    EXPECT_EQ(changes.value("TimeCodeMode"), QVariant(1));
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(TimeCodePageTest, OffsetsAreReturnedInMilliseconds)
{
    struct Case { double seconds; int ms; };
    for (const Case &c : {Case{-2.5, -2500}, Case{0.1, 100}, Case{100.0, 100000}, Case{-100.0, -100000}, Case{0.7, 700}}) {
        load(stored);
        offset()->setValue(c.seconds);
        EXPECT_EQ(collect().value("MTCOffset"), QVariant(c.ms)) << c.seconds;
    }
}

TEST_F(TimeCodePageTest, AChangedOutputObjectOrModeIsAnnouncedOnceAndAnUnchangedOkSaysNothing)
{
    TimeCodeMessages messages;
    load(stored);
    EXPECT_TRUE(collect().isEmpty());
    EXPECT_TRUE(messages.seen.isEmpty());
    load(stored);
    child<QComboBox>(page.get(), "cbSndOjb")->setCurrentIndex(2);
    EXPECT_EQ(collect(), (QVariantMap{{"MTCOutObj", 2}}));
    load(stored);
    button("rbLtc")->click();
    child<QComboBox>(page.get(), "cbFps")->setCurrentIndex(2);
    const QVariantMap changes = collect();
    EXPECT_EQ(changes.value("TimeCodeMode"), QVariant(1));
    EXPECT_EQ(changes.value("MTCOutFPS"), QVariant(3));
    const QList<std::tuple<int, int, int>> expected{{2625, 2, -1}, {2626, 1, 3}};
    EXPECT_EQ(messages.seen, expected);
}

TEST_F(TimeCodePageTest, TickedOutputsOpenOnOkAndAreStoredWholeEvenWithACommaInAName)
{
    load(stored);
    output(0)->click();
    output(2)->click();
    EXPECT_FALSE(midiOut.isOpened(0)) << "nothing opens before Ok";
    EXPECT_EQ(collect().value("MTCOutDevs"), QVariant(QStringLiteral("A,C")));
    EXPECT_TRUE(midiOut.isOpened(0));
    EXPECT_TRUE(midiOut.isOpened(2));
    EXPECT_FALSE(midiOut.isOpened(1));

    // The page shows what is open; unticking closes on Ok.
    QVariantMap withOutputs = stored;
    withOutputs.insert("MTCOutDevs", "A,C");
    load(withOutputs);
    EXPECT_TRUE(output(0)->isChecked());
    output(0)->click();
    output(2)->click();
    output(1)->click();
    const QString joined = collect().value("MTCOutDevs").toString();
    EXPECT_EQ(joined, QStringLiteral("B\\,x"));
    EXPECT_EQ(OvGlobalTimeCodeSet::splitOutputNames(joined), QStringList{"B,x"});
    EXPECT_FALSE(midiOut.isOpened(0));
    EXPECT_TRUE(midiOut.isOpened(1));
    for (const QStringList &names : {QStringList{"A", "B,x", "C\\d"}, QStringList{}, QStringList{"", ","}})
        EXPECT_EQ(OvGlobalTimeCodeSet::splitOutputNames(OvGlobalTimeCodeSet::joinOutputNames(names)), names)
            << names.join('|').toStdString();
}

TEST_F(TimeCodePageTest, OkOpensTheChosenInputAndClosesTheOthers)
{
    midiIn.open(0);  // left open by an earlier choice
    load(stored);
    collect();
    EXPECT_TRUE(midiIn.isOpened(1));
    EXPECT_FALSE(midiIn.isOpened(0)) << "only the chosen MIDI input stays open";
    EXPECT_FALSE(audioIn.isOpened(1));

    load(stored);
    button("rbLtc")->click();
    collect();
    EXPECT_TRUE(audioIn.isOpened(1));
    EXPECT_FALSE(midiIn.isOpened(1)) << "no MIDI input stays open for LTC";

    load(stored);
    button("rbLtc")->click();
    input()->setCurrentIndex(0);  // "无"
    EXPECT_EQ(collect().value("LTCDeviceName"), QVariant(QString::fromUtf8("无")));
    EXPECT_FALSE(audioIn.isOpened(0));
    EXPECT_FALSE(audioIn.isOpened(1));
}

TEST_F(TimeCodePageTest, ADeviceThatDoesNotOpenIsReportedAndLeftUnticked)
{
    midiOut.refused.insert(2);
    midiIn.refused.insert(1);
    load(stored);
    output(2)->click();
    QString shown;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            shown += label->text() + QLatin1Char('|');
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    collect();
    EXPECT_TRUE(shown.contains(QStringLiteral("MTC box"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("C"))) << shown.toStdString();
    EXPECT_FALSE(output(2)->isChecked());
    EXPECT_FALSE(midiOut.isOpened(2));
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(TimeCodePageTest, TheListsFollowTheirOwnDevicesOnly)
{
    load(stored);
    button("rbLtc")->click();
    midiIn.names.insert(2, "New keys");
    midiIn.enumerate();
    EXPECT_EQ(input()->findText(QStringLiteral("New keys")), -1) << "a MIDI input does not join the LTC list";
    button("rbMtc")->click();
    EXPECT_NE(input()->findText(QStringLiteral("New keys")), -1);
    midiOut.names.insert(3, "D");
    midiOut.enumerate();
    EXPECT_EQ(child<QListWidget>(page.get(), "listWidget")->count(), 4);
    midiOut.open(3);
    EXPECT_TRUE(output(3)->isChecked()) << "an output opened elsewhere is shown ticked";
    // Listing the same devices again changes nothing the operator ticked.
    output(0)->click();
    midiOut.enumerate();
    EXPECT_TRUE(output(0)->isChecked());
}

TEST_F(TimeCodePageTest, AnotherStationsPageReturnsNothingAndTouchesNoDevice)
{
    load(stored, false);
    button("rbLtc")->click();
    output(0)->click();
    EXPECT_TRUE(collect().isEmpty());
    EXPECT_TRUE(midiOut.log.isEmpty());
    EXPECT_TRUE(audioIn.log.isEmpty());
}

TEST_F(TimeCodePageTest, TheMidiMappingButtonOpensTheEditorWhenItIsThere)
{
    const bool hadEditor = hasMenuCommand(OvGlobalTimeCodeSet::midiMappingCommand);
    if (hadEditor)
        GTEST_SKIP() << "the program's own editor is registered";
    load(stored);
    auto *mapping = child<QPushButton>(page.get(), "btnMidiMapping");
    EXPECT_FALSE(mapping->isEnabled()) << "no editor, no dead button";
    int opened = 0;
    ASSERT_TRUE(registerMenuCommand(OvGlobalTimeCodeSet::midiMappingCommand, [&opened] { ++opened; }));
    load(stored);
    mapping = child<QPushButton>(page.get(), "btnMidiMapping");
    ASSERT_TRUE(mapping->isEnabled());
    mapping->click();
    EXPECT_EQ(opened, 1);
    unregisterMenuCommand(OvGlobalTimeCodeSet::midiMappingCommand);
}
