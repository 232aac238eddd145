// The binding files: what the OSC and DMX managers write decodes to the pack
// of their protocol with one item per command, reads back whole, and a file
// of another protocol, version or a damaged or oversized one is ignored with
// the bindings kept.
#include "ExternalControlTestSupport.h"

#include "control/external/OvBindingFile.h"
#include "control/external/OvDmxManager.h"
#include "control/external/OvOscManager.h"

#include <QFile>

using namespace ExternalControlTest;

namespace {

QStringList keysOf(const OvDataPack &pack)
{
    QStringList keys;
    for (const auto &entry : pack.values())
        keys << entry.key;
    return keys;
}

class BindingFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    static OvDataPack decoded(const QString &file)
    {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray text = in.readAll();
        EXPECT_FALSE(text.endsWith('\n')) << "one line without a line end";
        OvDataPack pack;
        EXPECT_TRUE(OvDataPack::tryFromBase64(QString::fromLatin1(text), pack));
        return pack;
    }
    static void writeText(const QString &file, const QByteArray &text)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(BindingFiles, TheOscFileHoldsItsPackAndAnEditedAddressSurvivesWriteAndRead)
{
    OvOscManager written;
    written.setInvokeConf(100003, {QStringLiteral("/desk/fader/1"), 0, 0, true, 80});
    ASSERT_TRUE(written.writeConfig(path("osc")));
    const OvDataPack pack = decoded(path("osc"));
    EXPECT_EQ(pack.name(), QStringLiteral("ExternalControlCfg"));
    EXPECT_EQ(pack.value(QStringLiteral("device")).toString(), QStringLiteral("OSC"));
    EXPECT_EQ(pack.value(QStringLiteral("version")).toString(), QStringLiteral("1.0"));
    ASSERT_EQ(pack.children().size(), 56);
    const OvDataPack item = pack.children().first();
    EXPECT_EQ(item.name(), QStringLiteral("cfgItem"));
    EXPECT_EQ(keysOf(item), (QStringList{"invokeID", "address", "action", "mode", "modeSelect", "range"}));

    OvOscManager read;
    ASSERT_TRUE(read.readConfig(path("osc")));
    EXPECT_EQ(read.invokeConfs(), written.invokeConfs());
    EXPECT_EQ(read.matchingIds(QStringLiteral("/desk/fader/1")), QList<int>{100003});
}

TEST_F(BindingFiles, AnOscReaderIgnoresOtherVersionsDevicesAndBadItems)
{
    OvOscManager source;
    source.setInvokeConf(100014, {QStringLiteral("/dark"), 2, 1, false, 100});
    OvDataPack pack;
    source.toPack(pack);
    for (const auto &[key, value] : {std::pair<const char *, const char *>{"version", "1.1"}, {"device", "Dmx"}}) {
        OvDataPack other = pack.clone();
        other.setValue(QLatin1String(key), QLatin1String(value));
        OvOscManager reader;
        reader.fromPack(other);
        EXPECT_EQ(reader.invokeConfs(), OvOscManager::builtInTable()) << key;
    }
    OvDataPack items = OvDataPack();
    source.toPack(items);
    for (OvDataPack item : items.children()) {
        if (item.value(QStringLiteral("invokeID")).toInt() == 100014)
            item.setValue(QStringLiteral("address"), QString());
    }
    OvOscManager reader;
    reader.fromPack(items);
    EXPECT_EQ(reader.invokeConf(100014).address, QStringLiteral("/osc/Black")) << "an empty address keeps the binding";
}

TEST_F(BindingFiles, DamagedOversizedOrMissingFilesLeaveTheBindingsAsTheyWere)
{
    const QByteArray oversized(int(OvBindingFile::maxFileBytes) + 10, 'A');
    struct Case
    {
        const char *what;
        QByteArray text;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not Base64", QByteArray("@@@@ not base64 ####")},
        {"Base64 of no pack", QByteArray("AAAAAAAAAAAA")},
        {"oversized", oversized},
    };
    for (const Case &c : cases) {
        writeText(path("bad"), c.text);
        OvOscManager reader;
        EXPECT_FALSE(reader.readConfig(path("bad"))) << c.what;
        EXPECT_EQ(reader.invokeConfs(), OvOscManager::builtInTable()) << c.what;
    }
    OvOscManager reader;
    EXPECT_FALSE(reader.readConfig(path("missing")));
}

TEST_F(BindingFiles, AFailedWriteKeepsTheOldFileWhole)
{
    OvOscManager first;
    ASSERT_TRUE(first.writeConfig(path("osc")));
    const QByteArray before = [&] {
        QFile in(path("osc"));
        in.open(QIODevice::ReadOnly);
        return in.readAll();
    }();
    OvOscManager second;
    second.setInvokeConf(100001, {QStringLiteral("/x"), 1, 0, false, 100});
    EXPECT_FALSE(second.writeConfig(dir.filePath(QStringLiteral("no/such/folder/osc"))));
    QFile again(path("osc"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), before);
}

TEST_F(BindingFiles, TheDmxFileRoundTripsItsChannelsAndRefusesChannelsOutOfRange)
{
    OvDmxManager written;
    written.setInvokeConf(100026, {7, 1, 0, true, 100});
    written.setInvokeConf(100003, {511, 0, 1, false, 100});
    ASSERT_TRUE(written.writeConfig(path("dmx")));
    const OvDataPack pack = decoded(path("dmx"));
    EXPECT_EQ(pack.value(QStringLiteral("device")).toString(), QStringLiteral("Dmx"));
    EXPECT_EQ(pack.value(QStringLiteral("version")).toString(), QStringLiteral("1.1"));
    ASSERT_EQ(pack.children().size(), 56);
    EXPECT_EQ(keysOf(pack.children().first()), (QStringList{"invokeID", "chno", "action", "mode", "modeSelect", "range"}));
    OvDmxManager read;
    ASSERT_TRUE(read.readConfig(path("dmx")));
    EXPECT_EQ(read.invokeConfs(), written.invokeConfs());

    OvDataPack bad;
    written.toPack(bad);
    for (OvDataPack item : bad.children())
        if (item.value(QStringLiteral("invokeID")).toInt() == 100026)
            item.setValue(QStringLiteral("chno"), 512);
    OvDmxManager reader;
    reader.fromPack(bad);
    EXPECT_EQ(reader.invokeConf(100026).chno, -1);
    EXPECT_EQ(reader.invokeConf(100003).chno, 511);
    OvOscManager osc;
    EXPECT_FALSE(osc.readConfig(path("dmx"))) << "a DMX file is no OSC file";
}

} // namespace
