// The time-code sequence records: the moment text both ways (padding,
// invalid moments, parts that are no number, a wrong number of parts), the
// pack and its XML with the name made anew from the live pre-plan, moments
// stored as milliseconds by earlier files read once, the stable sort with
// unset moments last, and the entry cap.
#include "OvCommandsTestSupport.h"

#include "commands/TimeCodePreplansOrder__.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"

#include "datapack/OvDataPackXml.h"
#include "safeobject/OvGuid.h"
#include "support/OvLogCapture.h"

#include <QLoggingCategory>
#include <QXmlStreamWriter>

namespace TimeCodeRecordsTest {

struct Parts { int hour, minute, second, millisecond; };

TimeCodePreplan__ at(const Parts &p, const QString &prePlan = QString())
{
    return TimeCodePreplan__(prePlan, quint8(p.hour), quint8(p.minute), quint8(p.second), quint16(p.millisecond));
}

QString xmlOf(const OvDataPack &pack)
{
    QString text;
    QXmlStreamWriter writer(&text);
    EXPECT_TRUE(OvDataPackXml::write(writer, pack));
    return text;
}

TEST(TimeCodeRecordsTest, AMomentPrintsPaddedAndAnInvalidOneAsDashes)
{
    struct Case { Parts parts; const char *text; quint32 ms; };
    const Case cases[] = {
        {{1, 2, 3, 4}, "01:02:03:004", 3723004},
        {{23, 59, 59, 999}, "23:59:59:999", 86399999},
        {{0, 0, 0, 0}, "00:00:00:000", 0},
        {{24, 0, 0, 0}, "--:--:--:---", 86400000},
        {{0, 60, 0, 0}, "--:--:--:---", 3600000},
        {{0, 0, 0, 1000}, "--:--:--:---", 1000},
        {{255, 255, 255, 65535}, "--:--:--:---", 933620535},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(at(c.parts).momentString(), QLatin1String(c.text)) << c.text;
        EXPECT_EQ(at(c.parts).momentMs(), c.ms) << c.text;
    }
    EXPECT_EQ(TimeCodePreplan__().momentMs(), 933620535u) << "a new entry is unset";
}

TEST(TimeCodeRecordsTest, MomentTextReadsFourPartsAndLeavesTheRestUnset)
{
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=true"));
    struct Case { const char *text; Parts parts; bool logged; };
    const Case cases[] = {
        {"01:02:03:004", {1, 2, 3, 4}, false},
        {"23:59:59:999", {23, 59, 59, 999}, false},
        {"99:99:99:999", {99, 99, 99, 999}, false},
        {"01:02:0x:004", {1, 2, 255, 4}, false},
        {"01:02:03;004", {255, 255, 255, 65535}, true},
        {"01:02:03:0a4", {1, 2, 3, 65535}, false},
        {"1:2:3:4", {1, 2, 3, 4}, false},
        {"1:2:x:4", {1, 2, 255, 4}, false},
        {"1:2:3", {255, 255, 255, 65535}, true},
        {"", {255, 255, 255, 65535}, true},
        {"1:2:3:4:5", {255, 255, 255, 65535}, true},
        // A number too large for its part does not wrap into a valid one.
        {"300:0:0:0", {255, 0, 0, 0}, false},
        {"0:0:0:70000", {0, 0, 0, 65535}, false},
    };
    for (const Case &c : cases) {
        OvTest::LogCapture log;
        TimeCodePreplan__ entry = at({9, 9, 9, 9});
        entry.unmomentString(QString::fromLatin1(c.text));
        EXPECT_TRUE(entry == at(c.parts)) << c.text << " -> " << entry.momentString().toStdString() << " "
                                          << int(entry.hour) << ":" << int(entry.second);
        const QStringList lines =
            log.linesContaining(QStringLiteral("TimeCodePreplan__::unmomentString -> invalid moment string: ") + c.text);
        EXPECT_EQ(!lines.isEmpty(), c.logged) << c.text;
    }
    EXPECT_EQ(at({1, 2, 255, 4}).momentString(), QStringLiteral("--:--:--:---"));
    QLoggingCategory::setFilterRules(QString());
}

struct TimeCodeRecordsLibrary : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        CommandsTest::SettingsTest::SetUp();
        library.makeDefaultGroups(false);
        group = new OvMediaGroup(createGuid(), QStringLiteral("开场"), 8);
        library.root()->addChild(group, -1, false);
    }
    QString prePlan(const QString &name)
    {
        const QString guid = createGuid();
        const OvDataPack stored = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
        EXPECT_NE(OvPrePlanMediaItem::makeFromProgramPacks(guid, {stored}, name, 0, 0, group, false), nullptr);
        return guid;
    }
    OvMediaLibraryManager library;
    OvMediaGroup *group = nullptr;
};

TEST_F(TimeCodeRecordsLibrary, ASequenceWritesItsMomentTextAndReadsBackWithLiveNames)
{
    const QString live = prePlan(QStringLiteral("第一幕"));
    TimeCodePreplansOrder__ order(QStringLiteral("序列"), QStringLiteral("{o}"),
                                  {at({0, 1, 0, 0}, live), at({0, 5, 0, 250}, QStringLiteral("{gone}"))});
    OvDataPack pack;
    order.kpack(pack);
    EXPECT_EQ(xmlOf(pack), QStringLiteral("<PrePlansOrder name=\"序列\" guid=\"{o}\">"
                                          "<PrePlan resourceid=\"%1\" moment=\"00:01:00:000\"/>"
                                          "<PrePlan resourceid=\"{gone}\" moment=\"00:05:00:250\"/>"
                                          "</PrePlansOrder>")
                              .arg(live));

    OvDataPack read;
    ASSERT_TRUE(OvDataPackXml::readDocument(xmlOf(pack).toUtf8(), read));
    TimeCodePreplansOrder__ back;
    back.kunpack(read);
    EXPECT_TRUE(back == order);
    ASSERT_EQ(back.preplans.size(), 2);
    EXPECT_EQ(back.preplans[0].name, QStringLiteral("[开场]第一幕"));
    EXPECT_EQ(back.preplans[1].name, QStringLiteral("未知预案名"));
    EXPECT_EQ(back.preplans[1].resourceid, QStringLiteral("{gone}"));

    // A copy is deep.
    TimeCodePreplansOrder__ copy = back;
    copy.preplans[0].hour = 3;
    EXPECT_EQ(back.preplans[0].hour, 0);
}

TEST(TimeCodeRecordsTest, MillisecondsStoredByEarlierFilesAreReadOnceAndWrittenAsText)
{
    OvDataPack stored;
    stored.setName(QStringLiteral("PrePlansOrder"));
    for (const QVariant &moment : {QVariant(qlonglong(60000)), QVariant(QStringLiteral("300250")),
                                   QVariant(qlonglong(86400000))}) {
        OvDataPack entry;
        entry.setName(QStringLiteral("PrePlan"));
        entry.setValue(QStringLiteral("resourceid"), QStringLiteral("{p}"));
        entry.setValue(QStringLiteral("moment"), moment);
        stored.appendChild(entry);
    }
    TimeCodePreplansOrder__ order;
    order.kunpack(stored);
    ASSERT_EQ(order.preplans.size(), 3);
    EXPECT_EQ(order.preplans[0].momentString(), QStringLiteral("00:01:00:000"));
    EXPECT_EQ(order.preplans[1].momentString(), QStringLiteral("00:05:00:250"));
    EXPECT_FALSE(order.preplans[2].isValidMoment()) << "a whole day or more is no moment";
    OvDataPack written;
    order.kpack(written);
    EXPECT_EQ(written.childAt(0).value(QStringLiteral("moment")), QVariant(QStringLiteral("00:01:00:000")));
}

TEST(TimeCodeRecordsTest, SortingIsStableAndPutsUnsetMomentsLast)
{
    TimeCodePreplansOrder__ order(QStringLiteral("s"), QStringLiteral("{s}"),
                                  {at({255, 255, 255, 65535}, "unset"), at({0, 0, 10, 0}, "A"), at({0, 0, 5, 0}, "B"),
                                   at({1, 2, 255, 4}, "partly"), at({0, 0, 10, 0}, "C"), at({23, 0, 0, 0}, "late")});
    order.sortByMoment();
    QStringList sorted;
    for (const TimeCodePreplan__ &entry : order.preplans)
        sorted << entry.resourceid;
    EXPECT_EQ(sorted, (QStringList{"B", "A", "C", "late", "unset", "partly"}));
}

TEST(TimeCodeRecordsTest, AForeignChildAddsAnUnsetEntryAndTheEntriesStopAtTheCap)
{
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=true"));
    OvTest::LogCapture log;
    OvDataPack stored;
    stored.setName(QStringLiteral("PrePlansOrder"));
    stored.setValue(QStringLiteral("name"), QStringLiteral("n"));
    OvDataPack foreign;
    foreign.setName(QStringLiteral("Other"));
    stored.appendChild(foreign);
    TimeCodePreplansOrder__ order;
    order.kunpack(stored);
    ASSERT_EQ(order.preplans.size(), 1);
    EXPECT_TRUE(order.preplans[0] == TimeCodePreplan__());
    EXPECT_EQ(log.linesContaining(QStringLiteral("TimeCodePreplan__::kunpack -> invalid xml node: Other")).size(), 1);

    TimeCodePreplansOrder__ kept = order;
    OvDataPack wrong;
    wrong.setName(QStringLiteral("TimeCode"));
    kept.kunpack(wrong);
    EXPECT_TRUE(kept == order) << "a pack of another name reads nothing";
    QLoggingCategory::setFilterRules(QString());

    OvDataPack many;
    many.setName(QStringLiteral("PrePlansOrder"));
    many.appendChildren(OvDataPack::newPacks(TimeCodePreplansOrder__::mostEntries + 5));
    TimeCodePreplansOrder__ capped;
    capped.kunpack(many);
    EXPECT_EQ(capped.preplans.size(), TimeCodePreplansOrder__::mostEntries);
}

} // namespace TimeCodeRecordsTest
