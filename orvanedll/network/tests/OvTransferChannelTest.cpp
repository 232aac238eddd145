// Files and folders moving between two real station cores of this process
// on 127.0.0.1: a master that controls a slave sends, the slave stores
// under a folder of the suite's own. What arrives is compared byte for byte;
// offers and files a peer crafts are sent over the real command channel and
// transfer socket.
#include "support/OvLogCapture.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"

#include "network/OvStationClient.h"
#include "network/transfer/OvTransferChannel.h"
#include "network/transfer/OvTransferOffer.h"
#include "network/link/OvConnection.h"
#include "network/link/OvNetFuture.h"

#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace TransferChannelTest {

const QByteArray secret("transfer-channel-secret");

using Ended = std::tuple<QString, QString, bool, int>;
using Progress = std::tuple<QString, QString, quint64, quint64>;

// What the transfer messages said, per id, in order.
class TransferBus : public QObject
{
public:
    TransferBus()
    {
        for (int id : {2524, 2525, 2526, 2527, 2528})
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~TransferBus() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<std::tuple<QString, QStringList>> queued;
    QList<std::tuple<QString, QString>> opened;
    QList<Ended> ended;
    QStringList drained;
    QList<Progress> progress;
    // "open" and "end" with the peer key and the job's file name, in order.
    QStringList log;

    // The ends the station `peer` was named in (the other side's view).
    QList<Ended> endsNaming(const QString &peer) const
    {
        QList<Ended> out;
        for (const Ended &end : ended)
            if (std::get<0>(end) == peer)
                out.append(end);
        return out;
    }

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (!any)
            return;
        if (auto *v = any->valueAs<std::tuple<QString, QStringList>>())
            queued.append(*v);
        else if (auto *o = any->valueAs<std::tuple<QString, QString>>()) {
            opened.append(*o);
            log.append(QStringLiteral("open %1 %2").arg(std::get<0>(*o), QFileInfo(std::get<1>(*o)).fileName()));
        } else if (auto *e = any->valueAs<Ended>()) {
            ended.append(*e);
            log.append(QStringLiteral("end %1 %2").arg(std::get<0>(*e), QFileInfo(std::get<1>(*e)).fileName()));
        }
        else if (auto *d = any->valueAs<std::tuple<QString>>())
            drained.append(std::get<0>(*d));
        else if (auto *p = any->valueAs<Progress>())
            progress.append(*p);
    }
};

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return hash.result();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A large file without the disk cost: holes, with marks near both ends.
bool makeSparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size) && file.seek(12345) && file.write("start") == 5
           && file.seek(size - 100) && file.write("end") == 3;
}

QByteArray patterned(qint64 size, int seed)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < bytes.size(); ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

// Relative file names below a folder with each file's full digest.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), digestOf(path));
    }
    return out;
}

QStringList namesBelow(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    return out;
}

} // namespace TransferChannelTest

class TransferChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *key : {"OrvanePassword", "SDNetworkConnectionAllow"})
            OvConfiger::instance()->removeConfigValue(QLatin1String(key));
        ASSERT_TRUE(work.isValid());
        source = work.filePath(QStringLiteral("source"));
        store = work.filePath(QStringLiteral("store"));
        outside = work.filePath(QStringLiteral("outside"));
        QDir().mkpath(source);
        QDir().mkpath(store);
        QDir().mkpath(outside);
        const QList<quint16> ports = OvTest::freeUdpPorts(2);
        const QString suffix = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        masterCore = std::make_unique<OvStationClient>(
            QStringLiteral("master"), OvNetData::Master, QMap<QString, OvDataPack>(),
            OvTest::loopbackStationSetup(QStringLiteral("m-") + suffix, ports[0], {ports[1]}, TransferChannelTest::secret));
        slaveCore = std::make_unique<OvStationClient>(
            QStringLiteral("slave"), OvNetData::Slave, QMap<QString, OvDataPack>(),
            OvTest::loopbackStationSetup(QStringLiteral("s-") + suffix, ports[1], {ports[0]}, TransferChannelTest::secret));
        OvTransferPolicy receiving = OvTransferPolicy::station(
            [core = slaveCore.get()](const OvRequestConnection &sender) { return core->acceptsFilesFrom(sender); });
        receiving.localPath = [this](const QString &path, const OvMD5CacheEntry &) {
            return store + QLatin1Char('/') + QFileInfo(path).fileName();
        };
        receiving.freeBytes = [this](const QString &) { return freeBytes; };
        slaveCore->setTransferPolicy(receiving);
        if (masterProgressMs > 0) {
            OvTransferPolicy sending = OvTransferPolicy::station({});
            sending.progressPeriodMs = masterProgressMs;
            masterCore->setTransferPolicy(sending);
        }
        masterKey = masterCore->localNodeData().peerKey();
        slaveKey = slaveCore->localNodeData().peerKey();
        masterCore->start();
        slaveCore->start();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] {
            return masterCore->connectedKeys(0x1F).contains(slaveKey) && slaveCore->connectedKeys(0x1F).contains(masterKey)
                   && channelOf(*masterCore, slaveKey) && channelOf(*slaveCore, masterKey);
        }));
    }

    void relate()
    {
        masterCore->buildRelation(slaveKey, OvNetData::Slave, QByteArray());
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return slaveCore->controllingKey() == masterKey; }));
    }

    static OvTransferChannel *channelOf(OvStationClient &core, const QString &peer)
    {
        OvConnection *connection = core.findConnection(peer);
        return connection ? static_cast<OvTransferChannel *>(connection->transferEndpoint()) : nullptr;
    }

    // The end of the job of `path` as the master sees it.
    bool masterEnded(const QString &path, int timeoutMs = 60000)
    {
        return OvTest::turnEventsUntil(
            [&] {
                for (const auto &end : bus.endsNaming(slaveKey))
                    if (std::get<1>(end) == path)
                        return true;
                return false;
            },
            timeoutMs);
    }
    TransferChannelTest::Ended masterEnd(const QString &path) const
    {
        for (const auto &end : bus.endsNaming(slaveKey))
            if (std::get<1>(end) == path)
                return end;
        return {};
    }

    // A request from the master's core straight onto the command channel;
    // the answer, or an invalid value.
    QVariant ask(int type, const OvDataPack &pack)
    {
        auto future = QSharedPointer<OvNetFuture>::create(5000);
        masterCore->OvClient::sendRequest(future, slaveKey, type, pack, false);
        OvTest::turnEventsUntil([&] { return future->isFinished(); }, 6000);
        return future->isAnswered() ? future->result() : QVariant();
    }
    QTcpSocket *masterTransferSocket() { return masterCore->findConnection(slaveKey)->transferChannel(); }

    OvDataPack offerOf(const QString &path, const QByteArray &md5, quint64 size, bool isDir, const QStringList &files)
    {
        OvTransferOffer offer;
        offer.path = path;
        offer.entry.md5 = md5;
        offer.entry.size = size;
        offer.entry.isDir = isDir;
        offer.entry.suffix = QFileInfo(path).suffix();
        offer.files = files;
        return offer.toPack();
    }
    static OvDataPack beginFile(const QString &name, quint64 size)
    {
        OvDataPack pack;
        OvDataPack::pack(pack, name, size);
        return pack;
    }

    int masterProgressMs = 0;
    QTemporaryDir work;
    QString source, store, outside;
    qint64 freeBytes = qint64(1) << 40;
    TransferChannelTest::TransferBus bus;
    std::unique_ptr<OvStationClient> masterCore, slaveCore;
    QString masterKey, slaveKey;
};

TEST_F(TransferChannel, AFolderWithNestedFoldersAndEmptyFilesArrivesByteIdentical)
{
    using namespace TransferChannelTest;
    relate();
    const QString folder = source + QStringLiteral("/show");
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/clip.bin"), patterned(5 * 1048576 + 17, 1)));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/empty.txt"), QByteArray()));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/a/b/c/deep.dat"), patterned(3000, 2)));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/a/b/empty-inner"), QByteArray()));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/a/sibling.dat"), patterned(2 * 1048576, 3)));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/zz-last-empty"), QByteArray()));

    masterCore->sendFiles(slaveKey, {folder});
    ASSERT_TRUE(masterEnded(folder));
    EXPECT_EQ(masterEnd(folder), (Ended{slaveKey, folder, true, 0}));
    const QString received = store + QStringLiteral("/show");
    EXPECT_EQ(tree(received), tree(folder));
    EXPECT_EQ(tree(received).size(), 6);
    // Nothing under a temporary name is left.
    EXPECT_EQ(namesBelow(store).filter(QStringLiteral("9FA28B52")), QStringList());
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.drained.contains(slaveKey); }));
    ASSERT_FALSE(bus.queued.isEmpty());
    EXPECT_EQ(bus.queued.first(), std::make_tuple(slaveKey, QStringList{folder}));
}

TEST_F(TransferChannel, ASingleFileReplacesWhatIsStoredUnderItsName)
{
    using namespace TransferChannelTest;
    relate();
    const QString path = source + QStringLiteral("/movie.mp4");
    ASSERT_TRUE(writeFile(path, patterned(9 * 1048576 + 5, 4)));
    ASSERT_TRUE(writeFile(store + QStringLiteral("/movie.mp4"), QByteArray("an older copy")));
    masterCore->sendFiles(slaveKey, {path});
    ASSERT_TRUE(masterEnded(path));
    EXPECT_EQ(masterEnd(path), (Ended{slaveKey, path, true, 0}));
    EXPECT_EQ(digestOf(store + QStringLiteral("/movie.mp4")), digestOf(path));
    EXPECT_EQ(namesBelow(store), QStringList{QStringLiteral("movie.mp4")});
}

TEST_F(TransferChannel, APathTheCacheDoesNotKnowEndsWithCode3AndSendsNothing)
{
    using namespace TransferChannelTest;
    relate();
    const QString missing = source + QStringLiteral("/not-there.mov");
    masterCore->sendFiles(slaveKey, {missing});
    ASSERT_TRUE(masterEnded(missing));
    EXPECT_EQ(masterEnd(missing), (Ended{slaveKey, missing, false, 3}));
    EXPECT_TRUE(bus.endsNaming(masterKey).isEmpty());
    EXPECT_TRUE(namesBelow(store).isEmpty());
}

TEST_F(TransferChannel, FreeSpaceMustExceedTheSizeBy1024Bytes)
{
    using namespace TransferChannelTest;
    relate();
    const QString path = source + QStringLiteral("/space.bin");
    const QByteArray bytes = patterned(100000, 5);
    ASSERT_TRUE(writeFile(path, bytes));
    struct Case { qint64 free; int code; bool stored; };
    const Case cases[] = {{-1, 1, false}, {bytes.size() + 1024, 1, false}, {bytes.size() + 1025, 0, true}};
    for (const Case &c : cases) {
        bus.ended.clear();
        QFile::remove(store + QStringLiteral("/space.bin"));
        freeBytes = c.free;
        masterCore->sendFiles(slaveKey, {path});
        ASSERT_TRUE(masterEnded(path)) << c.free;
        EXPECT_EQ(std::get<3>(masterEnd(path)), c.code) << c.free;
        EXPECT_EQ(QFileInfo::exists(store + QStringLiteral("/space.bin")), c.stored) << c.free;
    }
}

TEST_F(TransferChannel, OnlyTheControllingMasterMaySend)
{
    using namespace TransferChannelTest;
    // Connected and proven, but no relation yet.
    const QString path = source + QStringLiteral("/early.bin");
    ASSERT_TRUE(writeFile(path, patterned(4096, 6)));
    masterCore->sendFiles(slaveKey, {path});
    ASSERT_TRUE(masterEnded(path));
    EXPECT_EQ(masterEnd(path), (Ended{slaveKey, path, false, 2}));
    EXPECT_TRUE(namesBelow(store).isEmpty());
    // The slave, though related, controls nobody: the master takes nothing.
    relate();
    bus.ended.clear();
    const QString back = source + QStringLiteral("/back.bin");
    ASSERT_TRUE(writeFile(back, patterned(4096, 7)));
    slaveCore->sendFiles(masterKey, {back});
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !bus.endsNaming(masterKey).isEmpty(); }));
    EXPECT_EQ(bus.endsNaming(masterKey).first(), (Ended{masterKey, back, false, 2}));
}

TEST_F(TransferChannel, CraftedOffersNamingPlacesOutsideTheFolderAreRefused)
{
    using namespace TransferChannelTest;
    relate();
    const QByteArray md5(16, 'x');
    const QStringList names[] = {{QStringLiteral("../x")},
                                 {QStringLiteral("ok.txt"), QStringLiteral("..\\..\\x")},
                                 {outside + QStringLiteral("/abs")},
                                 {QStringLiteral("C:\\windows\\x")},
                                 {QStringLiteral("a//b")},
                                 {QString()},
                                 {QStringLiteral("a/./b")}};
    for (const QStringList &list : names) {
        EXPECT_EQ(ask(OvConnection::OfferRequest, offerOf(source + QStringLiteral("/pack"), md5, 10, true, list)),
                  QVariant(2))
            << list.join(QLatin1Char('|')).toStdString();
    }
    // A single-file job always lands at its own storage path, whatever the
    // name of its file says.
    const QByteArray bytes = patterned(5000, 8);
    ASSERT_TRUE(writeFile(source + QStringLiteral("/one.bin"), bytes));
    const QByteArray realMd5 = OvMD5CacheManager::fileMd5(source + QStringLiteral("/one.bin"), quint64(bytes.size()));
    ASSERT_EQ(ask(OvConnection::OfferRequest,
                  offerOf(source + QStringLiteral("/one.bin"), realMd5, quint64(bytes.size()), false,
                          {outside + QStringLiteral("/one.bin")})),
              QVariant(0));
    ASSERT_EQ(ask(OvConnection::BeginFileRequest, beginFile(QStringLiteral("../../outside/one.bin"), quint64(bytes.size()))),
              QVariant(0));
    masterTransferSocket()->write(bytes);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !bus.endsNaming(masterKey).isEmpty(); }));
    EXPECT_EQ(bus.endsNaming(masterKey).first(), (Ended{masterKey, store + QStringLiteral("/one.bin"), true, 0}));
    EXPECT_EQ(digestOf(store + QStringLiteral("/one.bin")), digestOf(source + QStringLiteral("/one.bin")));
    EXPECT_TRUE(namesBelow(outside).isEmpty());

    // In a folder job a file the offer did not list is refused.
    ASSERT_EQ(ask(OvConnection::OfferRequest,
                  offerOf(source + QStringLiteral("/pack"), md5, 10, true, {QStringLiteral("sub\\in.txt")})),
              QVariant(0));
    EXPECT_EQ(ask(OvConnection::BeginFileRequest, beginFile(QStringLiteral("../escape.txt"), 10)), QVariant(2));
    EXPECT_EQ(ask(OvConnection::BeginFileRequest, beginFile(QStringLiteral("other.txt"), 10)), QVariant(2));
    EXPECT_TRUE(namesBelow(outside).isEmpty());
    EXPECT_EQ(namesBelow(work.path()).filter(QStringLiteral("escape")), QStringList());
}

TEST_F(TransferChannel, AFileWhoseDigestDisagreesIsRemovedAndEndsWithCode2)
{
    using namespace TransferChannelTest;
    relate();
    const QByteArray bytes = patterned(20000, 9);
    const QString path = source + QStringLiteral("/bad.bin");
    ASSERT_EQ(ask(OvConnection::OfferRequest, offerOf(path, QByteArray(16, 'w'), quint64(bytes.size()), false, {path})),
              QVariant(0));
    ASSERT_EQ(ask(OvConnection::BeginFileRequest, beginFile(path, quint64(bytes.size()))), QVariant(0));
    masterTransferSocket()->write(bytes);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !bus.endsNaming(masterKey).isEmpty(); }));
    EXPECT_EQ(bus.endsNaming(masterKey).first(), (Ended{masterKey, store + QStringLiteral("/bad.bin"), false, 2}));
    EXPECT_TRUE(namesBelow(store).isEmpty());
}

TEST_F(TransferChannel, SurplusBytesEndTheJobAndLeaveNothing)
{
    using namespace TransferChannelTest;
    relate();
    const QByteArray bytes = patterned(30000, 10);
    const QString path = source + QStringLiteral("/more.bin");
    ASSERT_TRUE(writeFile(path, bytes));
    const QByteArray md5 = OvMD5CacheManager::fileMd5(path, quint64(bytes.size()));
    OvTest::LogCapture log;
    ASSERT_EQ(ask(OvConnection::OfferRequest, offerOf(path, md5, quint64(bytes.size()), false, {path})), QVariant(0));
    ASSERT_EQ(ask(OvConnection::BeginFileRequest, beginFile(path, quint64(bytes.size()))), QVariant(0));
    masterTransferSocket()->write(bytes + QByteArray(4000, 'z'));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !bus.endsNaming(masterKey).isEmpty(); }));
    EXPECT_EQ(bus.endsNaming(masterKey).first(), (Ended{masterKey, store + QStringLiteral("/more.bin"), false, 2}));
    EXPECT_FALSE(log.linesContaining(QStringLiteral("protocol error")).isEmpty());
    EXPECT_TRUE(namesBelow(store).isEmpty());
}

TEST_F(TransferChannel, AnAbortInMidFileRemovesTheTemporaryFileAndFolder)
{
    using namespace TransferChannelTest;
    relate();
    struct Case { bool isDir; const char *name; };
    for (const Case &c : {Case{false, "half.bin"}, Case{true, "halfdir"}}) {
        bus.ended.clear();
        const QString path = source + QLatin1Char('/') + QLatin1String(c.name);
        const QString name = c.isDir ? QStringLiteral("inner\\half.bin") : path;
        ASSERT_EQ(ask(OvConnection::OfferRequest, offerOf(path, QByteArray(16, 'q'), 100000, c.isDir, {name})),
                  QVariant(0));
        ASSERT_EQ(ask(OvConnection::BeginFileRequest, beginFile(name, 100000)), QVariant(0));
        masterTransferSocket()->write(patterned(40000, 11));
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return namesBelow(store).filter(QStringLiteral("9FA28B52")).size() > 0; }));
        OvDataPack remaining;
        OvDataPack::pack(remaining, quint64(60000));
        masterCore->findConnection(slaveKey)->sendRequest(QSharedPointer<OvNetFuture>(), OvConnection::AbortRequest,
                                                          remaining, false);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !bus.endsNaming(masterKey).isEmpty(); })) << c.name;
        EXPECT_EQ(bus.endsNaming(masterKey).first(), (Ended{masterKey, store + QLatin1Char('/') + QLatin1String(c.name), false, 0}));
        EXPECT_TRUE(namesBelow(store).isEmpty()) << namesBelow(store).join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(TransferChannel, PauseStopsTheSenderAndResumeGoesOnFromTheSameByte)
{
    using namespace TransferChannelTest;
    relate();
    const QString path = source + QStringLiteral("/long.bin");
    ASSERT_TRUE(makeSparse(path, qint64(384) << 20));
    OvTransferChannel *channel = channelOf(*masterCore, slaveKey);
    masterCore->sendFiles(slaveKey, {path});
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return channel->isRunning(); }, 20000));
    channel->pause(true);
    EXPECT_FALSE(channel->isRunning());
    const qint64 pending = channel->pendingBytes();
    OvTest::turnEventsFor(400);
    EXPECT_EQ(channel->pendingBytes(), pending);
    EXPECT_GT(pending, 0);
    EXPECT_TRUE(bus.endsNaming(slaveKey).isEmpty());
    channel->pause(false);
    ASSERT_TRUE(masterEnded(path));
    EXPECT_EQ(masterEnd(path), (Ended{slaveKey, path, true, 0}));
    EXPECT_EQ(digestOf(store + QStringLiteral("/long.bin")), digestOf(path));
    // A pause outside a running file changes nothing.
    channel->pause(true);
    EXPECT_FALSE(channel->isRunning());
}

TEST_F(TransferChannel, QueuedPathsRunOneJobAfterTheOther)
{
    using namespace TransferChannelTest;
    relate();
    const QString folder = source + QStringLiteral("/first");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(writeFile(folder + QStringLiteral("/f%1.bin").arg(i), patterned(300000 + i, 20 + i)));
    const QString second = source + QStringLiteral("/second.bin");
    const QString third = source + QStringLiteral("/third.bin");
    ASSERT_TRUE(writeFile(second, patterned(70000, 30)));
    ASSERT_TRUE(writeFile(third, patterned(80000, 31)));
    masterCore->sendFiles(slaveKey, {folder, second});
    masterCore->sendFiles(slaveKey, {third});
    ASSERT_TRUE(masterEnded(third));
    // The receiver opened each job only after the one before it ended.
    const QStringList received = bus.log.filter(masterKey);
    const QStringList expected = {QStringLiteral("open %1 first"), QStringLiteral("end %1 first"),
                                  QStringLiteral("open %1 second.bin"), QStringLiteral("end %1 second.bin"),
                                  QStringLiteral("open %1 third.bin"), QStringLiteral("end %1 third.bin")};
    ASSERT_EQ(received.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(received[i], expected[i].arg(masterKey));
    const QList<Ended> ends = bus.endsNaming(slaveKey);
    ASSERT_EQ(ends.size(), 3);
    for (const Ended &end : ends)
        EXPECT_TRUE(std::get<2>(end)) << std::get<1>(end).toStdString();
    EXPECT_EQ(tree(store + QStringLiteral("/first")), tree(folder));
    EXPECT_EQ(digestOf(store + QStringLiteral("/second.bin")), digestOf(second));
    EXPECT_EQ(digestOf(store + QStringLiteral("/third.bin")), digestOf(third));
    EXPECT_EQ(bus.drained.count(slaveKey), 1);
}

// The master reports every 40 ms instead of every 2000 ms.
class TransferChannelProgress : public TransferChannel
{
protected:
    void SetUp() override
    {
        masterProgressMs = 40;
        TransferChannel::SetUp();
    }
};

TEST_F(TransferChannelProgress, ReportsPercentAndTheBytesMovedPerSecond)
{
    using namespace TransferChannelTest;
    relate();
    const QString path = source + QStringLiteral("/progress.bin");
    ASSERT_TRUE(makeSparse(path, qint64(256) << 20));
    OvTransferChannel *channel = channelOf(*masterCore, slaveKey);
    masterCore->sendFiles(slaveKey, {path});
    // Paused now and then, so that ticks come while the job is open.
    for (int i = 0; i < 5 && bus.endsNaming(slaveKey).isEmpty(); ++i) {
        OvTest::turnEventsUntil([&] { return channel->isRunning() || !bus.endsNaming(slaveKey).isEmpty(); });
        channel->pause(true);
        OvTest::turnEventsFor(100);
        channel->pause(false);
    }
    ASSERT_TRUE(masterEnded(path));
    quint64 last = 0, moved = 0;
    int seen = 0;
    for (const auto &tick : bus.progress) {
        if (std::get<0>(tick) != slaveKey)
            continue;
        ++seen;
        EXPECT_EQ(std::get<1>(tick), path);
        EXPECT_LE(std::get<2>(tick), 100u);
        EXPECT_GE(std::get<2>(tick), last);
        last = std::get<2>(tick);
        moved += std::get<3>(tick) * 40 / 1000;
    }
    EXPECT_GT(seen, 0);
    EXPECT_LE(moved, quint64(256) << 20);
}

// A peer that names a file this machine already holds, with that file's own
// digest, has its bytes stored in the media cache: the user's file is not
// replaced, whichever path the peer gives.
TEST(TransferPolicy, AReceivedFileIsStoredInTheMediaCacheEvenWhenALocalFileHoldsItsContent)
{
    using namespace TransferChannelTest;
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString mediaCache = work.filePath(QStringLiteral("MediaCache"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("CachePath"), mediaCache);
    const QString userFile = work.filePath(QStringLiteral("show/clip.mp4"));
    ASSERT_TRUE(writeFile(userFile, patterned(70000, 9)));
    OvMD5CacheEntry entry;
    ASSERT_TRUE(OvMD5CacheManager::instance()->updateEntry(userFile, entry));
    ASSERT_EQ(entry.md5.size(), 16);

    const OvTransferPolicy policy = OvTransferPolicy::station({});
    const QString expected = mediaCache + QLatin1Char('/') + OvMD5CacheManager::digestFolderName(entry.md5)
                             + QStringLiteral(".mp4");
    // The user's own path, and a path the peer has that this machine has not.
    for (const QString &named : {userFile, QStringLiteral("/elsewhere/clip.mp4")})
        EXPECT_EQ(policy.localPath(named, entry).toStdString(), expected.toStdString()) << qPrintable(named);
    OvMD5CacheEntry unsafe = entry;
    unsafe.suffix = QStringLiteral("../../x");
    EXPECT_TRUE(policy.localPath(userFile, unsafe).isEmpty());
    OvConfiger::instance()->removeConfigValue(QStringLiteral("CachePath"));
}
