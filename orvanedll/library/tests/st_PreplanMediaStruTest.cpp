// The pre-plan record: its pack form (key order, typed values, deep copies of
// the programs), its defaults when keys are missing and its KV key reading.
#include "library/st_PreplanMediaStru.h"
#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

const QStringList recordKeys{
    "name",        "path",          "guid",         "createType",     "shortcut",           "kvshortcut",
    "dataType",    "cloneFrom",     "invokeType",   "isusing",        "used",               "timeCodeSnd",
    "timeCodeOffset", "timeCodeLoop", "timeCodeLoopPeroid", "inDuration", "outDuration",
};

QStringList keysOf(const OvDataPack &pack)
{
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys << key; });
    return keys;
}

OvDataPack programPack(const QString &name)
{
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    program.setValue(QStringLiteral("name"), name);
    OvDataPack layers;
    layers.setName(QStringLiteral("LayerList"));
    program.appendChild(layers);
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), QStringLiteral("{file-1}"));
    layers.appendChild(file);
    return program;
}

st_PreplanMediaStru filledRecord()
{
    st_PreplanMediaStru record;
    record.resourceid = QStringLiteral("{cue-1}");
    record.name = QStringLiteral("预案3");
    record.path = QStringLiteral("cues/3");
    record.shortcut = QStringLiteral("Ctrl+F5");
    record.kvshortcut = 2;
    record.createType = PPCT_MainKV;
    record.dataType = PPDT_SubProgram;
    record.invokeType = PPIT_Insert;
    record.cloneFrom = QStringLiteral("{cue-0}");
    record.used = true;
    record.isusing = true;
    record.timeCodeSnd = true;
    record.timeCodeOffset = 3600000LL * 30;  // beyond 32 bits of milliseconds
    record.timeCodeLoop = true;
    record.timeCodeLoopPeroid = 90000;
    record.inDuration = 1200;
    record.outDuration = 0;
    record.programPack.appendChild(programPack(record.name));
    record.programPack.appendChild(programPack(record.name));
    return record;
}

void expectSameFields(const st_PreplanMediaStru &read, const st_PreplanMediaStru &written)
{
    EXPECT_EQ(read.resourceid, written.resourceid);
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.path, written.path);
    EXPECT_EQ(read.shortcut, written.shortcut);
    EXPECT_EQ(read.kvshortcut, written.kvshortcut);
    EXPECT_EQ(read.createType, written.createType);
    EXPECT_EQ(read.dataType, written.dataType);
    EXPECT_EQ(read.invokeType, written.invokeType);
    EXPECT_EQ(read.cloneFrom, written.cloneFrom);
    EXPECT_EQ(read.used, written.used);
    EXPECT_EQ(read.isusing, written.isusing);
    EXPECT_EQ(read.timeCodeSnd, written.timeCodeSnd);
    EXPECT_EQ(read.timeCodeOffset, written.timeCodeOffset);
    EXPECT_EQ(read.timeCodeLoop, written.timeCodeLoop);
    EXPECT_EQ(read.timeCodeLoopPeroid, written.timeCodeLoopPeroid);
    EXPECT_EQ(read.inDuration, written.inDuration);
    EXPECT_EQ(read.outDuration, written.outDuration);
    EXPECT_EQ(read.programPack.childCount(), written.programPack.childCount());
}

OvDataPack throughXml(const OvDataPack &pack)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    EXPECT_TRUE(OvDataPack::writeXml(writer, pack));
    writer.writeEndDocument();
    QXmlStreamReader reader(buffer.data());
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    OvDataPack read;
    EXPECT_TRUE(OvDataPack::readXml(read, reader));
    return read;
}

} // namespace

TEST(PreplanRecord, WritesItsSeventeenKeysInOrderThenCopiesOfThePrograms)
{
    const st_PreplanMediaStru record = filledRecord();
    OvDataPack pack;
    record.pack(pack);
    EXPECT_EQ(keysOf(pack), recordKeys);
    EXPECT_EQ(pack.value("guid").toString(), QStringLiteral("{cue-1}"));
    EXPECT_EQ(pack.value("timeCodeOffset").userType(), int(QMetaType::LongLong));
    EXPECT_EQ(pack.value("used").userType(), int(QMetaType::Bool));
    ASSERT_EQ(pack.childCount(), 2);
    EXPECT_EQ(pack.firstChild().name(), QStringLiteral("Program"));
    EXPECT_FALSE(pack.firstChild().isSame(record.programPack.firstChild()));

    pack.firstChild().setValue("name", QStringLiteral("changed in the pack"));
    pack.firstChild().firstChild().firstChild().setValue("guid", QStringLiteral("{changed}"));
    EXPECT_EQ(record.programPack.firstChild().value("name").toString(), record.name);
    EXPECT_EQ(record.programPack.firstChild().firstChild().firstChild().value("guid").toString(),
              QStringLiteral("{file-1}"));
}

TEST(PreplanRecord, ReadingGivesEqualFieldsAndProgramsOfItsOwn)
{
    const st_PreplanMediaStru written = filledRecord();
    OvDataPack pack;
    written.pack(pack);

    st_PreplanMediaStru read;
    read.unpack(pack);
    expectSameFields(read, written);

    read.programPack.firstChild().setValue("name", QStringLiteral("changed in the copy"));
    EXPECT_EQ(pack.firstChild().value("name").toString(), written.name);
    EXPECT_EQ(written.programPack.firstChild().value("name").toString(), written.name);
}

TEST(PreplanRecord, ComesBackWholeFromItsXmlForm)
{
    // After XML every value is text; the typed reading must still give the fields.
    const st_PreplanMediaStru written = filledRecord();
    OvDataPack pack;
    written.pack(pack);
    st_PreplanMediaStru read;
    read.unpack(throughXml(pack));
    expectSameFields(read, written);
    EXPECT_EQ(read.programPack.firstChild().firstChild().firstChild().value("guid").toString(),
              QStringLiteral("{file-1}"));
}

TEST(PreplanRecord, MissingKeysReadAsTheirDefaults)
{
    st_PreplanMediaStru read;
    read.unpack(OvDataPack());
    EXPECT_EQ(read.timeCodeLoopPeroid, 600000);
    EXPECT_EQ(read.inDuration, 500);
    EXPECT_EQ(read.outDuration, 500);
    EXPECT_TRUE(read.shortcut.isEmpty());
    EXPECT_EQ(read.kvshortcut, -1) << "a pack without a KV key binds none";
    EXPECT_EQ(read.cloneFrom, QString()) << "a missing source reads as the empty text";
    EXPECT_EQ(read.resourceid, QStringLiteral("{nullptr_guid}"));
    EXPECT_EQ(read.createType, PPCT_PrePlan);
    EXPECT_FALSE(read.used);
    EXPECT_EQ(read.programPack.childCount(), 0);

    const st_PreplanMediaStru constructed;
    EXPECT_EQ(constructed.kvshortcut, -1);
    EXPECT_EQ(constructed.cloneFrom, QStringLiteral("{nullptr_guid}"));
    EXPECT_EQ(constructed.type, 1) << "the record keeps the common defaults; the item sets its kind";
}

TEST(PreplanRecord, ReadsOnlyTheThreeKvKeysAsBound)
{
    const struct
    {
        QVariant stored;
        int index;
    } cases[] = {
        {0, 0}, {2, 2}, {QStringLiteral("1"), 1}, {-1, -1}, {3, -1}, {-7, -1},
        {QStringLiteral("Alt+1"), -1}, {QStringLiteral(""), -1}, {QStringLiteral("2x"), -1},
    };
    for (const auto &test : cases) {
        OvDataPack pack;
        pack.setValue("kvshortcut", test.stored);
        st_PreplanMediaStru read;
        read.unpack(pack);
        EXPECT_EQ(read.kvshortcut, test.index) << test.stored.toString().toStdString();
    }
}

TEST(PreplanRecord, AnEmptyProgramPackWritesOnlyTheKeys)
{
    OvDataPack pack;
    st_PreplanMediaStru().pack(pack);
    EXPECT_EQ(keysOf(pack), recordKeys);
    EXPECT_EQ(pack.childCount(), 0);
    EXPECT_TRUE(pack.runtimeValues().isEmpty());
}

TEST(PreplanRecord, CopiesShareTheProgramPack)
{
    const st_PreplanMediaStru record = filledRecord();
    st_PreplanMediaStru copy = record;
    EXPECT_TRUE(copy.programPack.isSame(record.programPack));
    copy.programPack.appendChild(programPack(QStringLiteral("third")));
    EXPECT_EQ(record.programPack.childCount(), 3);
}

TEST(PreplanRecord, TheRegistryMakesAnEmptyRecordForThePrePlanKind)
{
    const std::shared_ptr<st_MediaInfoStru> made = OvMediaTypeRegistry::instance()->emptyRecord(MT_PrePlan);
    auto *record = dynamic_cast<st_PreplanMediaStru *>(made.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->timeCodeLoopPeroid, 600000);
    EXPECT_EQ(record->programPack.childCount(), 0);
    EXPECT_NE(OvMediaTypeRegistry::instance()->emptyRecord(MT_PrePlan), made);
}
