// Two daemon cores on 127.0.0.1 with the daemon's transfer policy: what a
// peer sends lands in the receive folder under its plain name, only when
// this daemon expects it, with the bus sequences the daemon's handlers
// follow; and the pieces of the policy on their own.
#include "OvPeerCoreTestSupport.h"

#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"
#include "network/link/OvConnection.h"
#include "network/transfer/OvTransferChannel.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace OvPeerTest;

namespace DaemonTransferTests {

constexpr int setUpMs = 8000;
constexpr int transferMs = 30000;
const QString suffix = QString::fromLatin1(OvTransferChannel::temporarySuffix);

struct Report
{
    int id = 0;
    QString label;
    QString path;
    bool complete = false;
    int code = -1;
    QStringList paths;
};

// The daemon's transfer messages (1501 to 1507) in the order they came.
class TransferBus : public QObject
{
public:
    TransferBus()
    {
        for (int id = OvDaemonTransfer::Queued; id <= OvDaemonTransfer::FileArrived; ++id)
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~TransferBus() override { OvMsgEngine::instance()->removeReceiver(this); }

    QList<Report> reports;

    // The ids seen for one peer label, in order, progress left out.
    QList<int> idsFor(const QString &label) const
    {
        QList<int> ids;
        for (const Report &report : reports)
            if (report.label == label && report.id != OvDaemonTransfer::Progress)
                ids.append(report.id);
        return ids;
    }
    QList<Report> of(int id, const QString &label) const
    {
        QList<Report> found;
        for (const Report &report : reports)
            if (report.id == id && report.label == label)
                found.append(report);
        return found;
    }

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (!any)
            return;
        Report report;
        report.id = int(event->type());
        if (auto *queued = any->valueAs<std::tuple<QString, QStringList>>())
            std::tie(report.label, report.paths) = *queued;
        else if (auto *path = any->valueAs<std::tuple<QString, QString>>())
            std::tie(report.label, report.path) = *path;
        else if (auto *ended = any->valueAs<std::tuple<QString, QString, bool, int>>())
            std::tie(report.label, report.path, report.complete, report.code) = *ended;
        else if (auto *label = any->valueAs<std::tuple<QString>>())
            report.label = std::get<0>(*label);
        else if (auto *progress = any->valueAs<std::tuple<QString, QString, quint64, quint64>>())
            std::tie(report.label, report.path) = std::make_tuple(std::get<0>(*progress), std::get<1>(*progress));
        else
            return;
        reports.append(report);
    }
};

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sender and a receiver core whose receive folder is the test's, each
// with its own wishes, connected with their transfer channels.
class DaemonPair : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(receiveFolder.isValid() && sourceFolder.isValid());
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(receiveFolder.path()));
        ASSERT_EQ(QFileInfo(OvDaemonTransfer::receiveFolder()).canonicalFilePath(),
                  QFileInfo(receiveFolder.path()).canonicalFilePath());
        cores = startCores(2);
        cores[0]->setTransferPolicy(OvDaemonTransfer::policy(&senderWishes));
        cores[1]->setTransferPolicy(OvDaemonTransfer::policy(&receiverWishes));
        senderKey = keyOf(*cores[0]);
        receiverKey = keyOf(*cores[1]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hasTransfer(*cores[0], receiverKey) && hasTransfer(*cores[1], senderKey); },
                                    setUpMs));
    }
    void TearDown() override
    {
        cores.clear();
        qputenv("TMPDIR", savedTemp);
    }

    static bool hasTransfer(const OvClient &core, const QString &key)
    {
        OvConnection *connection = core.findConnection(key);
        return core.connectionNames().contains(key) && connection && connection->transferEndpoint();
    }
    QString received(const QString &name) const { return QDir(receiveFolder.path()).filePath(name); }
    QString source(const QString &name) const { return QDir(sourceFolder.path()).filePath(name); }
    // The sender's channel names the receiver, the receiver's the sender.
    bool drainedBoth(int receivedJobs = 1) const
    {
        return !bus.of(OvDaemonTransfer::Drained, receiverKey).isEmpty()
               && bus.of(OvDaemonTransfer::Drained, senderKey).size() >= receivedJobs;
    }
    QStringList leftovers() const
    {
        return QDir(receiveFolder.path()).entryList({QStringLiteral("*") + suffix}, QDir::AllEntries | QDir::Hidden);
    }

    QTemporaryDir receiveFolder;
    QTemporaryDir sourceFolder;
    QByteArray savedTemp;
    TransferBus bus;
    OvTransferExpectations senderWishes;
    OvTransferExpectations receiverWishes;
    std::vector<std::unique_ptr<OvClient>> cores;
    QString senderKey;
    QString receiverKey;
};

TEST_F(DaemonPair, AnExpectedFileReplacesTheOlderOneWithTheBusSequencesOfBothSides)
{
    const QByteArray bytes = randomBytes(5 * 1024 * 1024 + 17);
    writeFile(source(QStringLiteral("x/y/2024.log")), bytes);
    writeFile(received(QStringLiteral("2024.log")), "the older log");
    receiverWishes.expect(senderKey, QStringLiteral("2024.log"), quint64(bytes.size()));

    cores[0]->sendFiles(receiverKey, {source(QStringLiteral("x/y/2024.log"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return drainedBoth(); }, transferMs));

    EXPECT_EQ(readFile(received(QStringLiteral("2024.log"))), bytes);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
    EXPECT_EQ(receiverWishes.count(), 0);
    using T = OvDaemonTransfer;
    EXPECT_EQ(bus.idsFor(receiverKey), (QList<int>{T::Queued, T::JobOpened, T::JobEnded, T::Drained}));
    EXPECT_EQ(bus.idsFor(senderKey), (QList<int>{T::JobOpened, T::FileBegins, T::FileArrived, T::JobEnded, T::Drained}));
    const Report sent = bus.of(T::JobEnded, receiverKey).value(0);
    EXPECT_EQ(sent.code, 0);
    EXPECT_TRUE(sent.complete);
    const Report arrived = bus.of(T::FileArrived, senderKey).value(0);
    EXPECT_EQ(QFileInfo(arrived.path).canonicalFilePath(),
              QFileInfo(received(QStringLiteral("2024.log"))).canonicalFilePath());
    EXPECT_EQ(bus.of(T::JobEnded, senderKey).value(0).code, 0);
}

TEST_F(DaemonPair, ALinkPlacedUnderTheTemporaryNameIsNotFollowed)
{
    const QByteArray bytes = randomBytes(70000);
    writeFile(source(QStringLiteral("show.log")), bytes);
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    writeFile(victim, "keep me");
    ASSERT_TRUE(QFile::link(victim, received(QStringLiteral("show.log") + suffix)));
    receiverWishes.expect(senderKey, QStringLiteral("show.log"), quint64(bytes.size()));

    cores[0]->sendFiles(receiverKey, {source(QStringLiteral("show.log"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return drainedBoth(); }, transferMs));

    EXPECT_EQ(bus.of(OvDaemonTransfer::JobEnded, receiverKey).value(0).code, 0);
    EXPECT_EQ(readFile(victim), QByteArray("keep me"));
    EXPECT_EQ(readFile(received(QStringLiteral("show.log"))), bytes);
    EXPECT_FALSE(QFileInfo(received(QStringLiteral("show.log"))).isSymLink());
}

TEST_F(DaemonPair, AnUnexpectedFileOrOneBeyondItsBoundIsRefusedAndTheOlderFileStays)
{
    writeFile(source(QStringLiteral("setup.run")), randomBytes(4096));
    writeFile(received(QStringLiteral("setup.run")), "the installer kept");
    // A wish of another name, and one of this name but a smaller bound.
    receiverWishes.expect(senderKey, QStringLiteral("other.run"), 1 << 20);
    receiverWishes.expect(senderKey, QStringLiteral("setup.run"), 4095);

    cores[0]->sendFiles(receiverKey, {source(QStringLiteral("setup.run"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.of(OvDaemonTransfer::Drained, receiverKey).isEmpty(); }, transferMs));

    EXPECT_EQ(bus.of(OvDaemonTransfer::JobEnded, receiverKey).value(0).code, int(OvTransferChannel::CannotCreate));
    EXPECT_EQ(readFile(received(QStringLiteral("setup.run"))), QByteArray("the installer kept"));
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(bus.of(OvDaemonTransfer::JobOpened, senderKey).isEmpty());
    EXPECT_EQ(receiverWishes.count(), 2);
}

TEST_F(DaemonPair, AFolderArrivesUnderTheSuffixAndTakesItsNameWhenComplete)
{
    const QString folder = source(QStringLiteral("logs"));
    QMap<QString, QByteArray> files;
    for (int i = 0; i < 40; ++i)
        files.insert(QStringLiteral("day%1/%2.log").arg(i % 4).arg(i), randomBytes(1000 + 37 * i));
    files.insert(QStringLiteral("empty.txt"), QByteArray());
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(folder + QLatin1Char('/') + it.key(), it.value());
    quint64 total = 0;
    for (const QByteArray &bytes : files)
        total += quint64(bytes.size());
    receiverWishes.expect(senderKey, QStringLiteral("logs"), total);

    cores[0]->sendFiles(receiverKey, {folder});
    ASSERT_TRUE(QTest::qWaitFor([&] { return drainedBoth(); }, transferMs));

    EXPECT_EQ(bus.of(OvDaemonTransfer::JobEnded, senderKey).value(0).code, 0);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(readFile(received(QStringLiteral("logs/") + it.key())), it.value()) << it.key().toStdString();
    EXPECT_TRUE(leftovers().isEmpty());
    // Each file but the empty one arrived on its own, under the folder's final path.
    const QList<Report> arrivals = bus.of(OvDaemonTransfer::FileArrived, senderKey);
    EXPECT_EQ(arrivals.size(), files.size() - 1);
    for (const Report &arrival : arrivals)
        EXPECT_EQ(QFileInfo(arrival.path).fileName(), QStringLiteral("logs"));
}

TEST_F(DaemonPair, LinksUnderAFoldersNamesLeadNoRemovalIntoTheFoldersTheyPointAt)
{
    writeFile(source(QStringLiteral("logs/a.log")), randomBytes(5000));
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("final/kept.txt")), "kept");
    writeFile(elsewhere.filePath(QStringLiteral("temporary/kept.txt")), "kept");
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("final")), received(QStringLiteral("logs"))));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("temporary")), received(QStringLiteral("logs") + suffix)));
    receiverWishes.expect(senderKey, QStringLiteral("logs"), 5000);

    cores[0]->sendFiles(receiverKey, {source(QStringLiteral("logs"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return drainedBoth(); }, transferMs));

    EXPECT_EQ(bus.of(OvDaemonTransfer::JobEnded, receiverKey).value(0).code, 0);
    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("final/kept.txt"))), QByteArray("kept"));
    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("temporary/kept.txt"))), QByteArray("kept"));
    EXPECT_FALSE(QFileInfo(received(QStringLiteral("logs"))).isSymLink());
    EXPECT_EQ(readFile(received(QStringLiteral("logs/a.log"))).size(), 5000);
}

TEST_F(DaemonPair, AMissingPathEndsWithCodeThreeAndThreePathsRunAsThreeJobs)
{
    const QByteArray bytes = randomBytes(3000);
    for (const char *name : {"a.log", "b.log"}) {
        writeFile(source(QLatin1String(name)), bytes);
        receiverWishes.expect(senderKey, QLatin1String(name), 3000);
    }
    cores[0]->sendFiles(receiverKey,
                        {source(QStringLiteral("a.log")), source(QStringLiteral("missing.log")), source(QStringLiteral("b.log"))});
    ASSERT_TRUE(QTest::qWaitFor([&] { return drainedBoth(2); }, transferMs));
    QTest::qWait(300);

    using T = OvDaemonTransfer;
    EXPECT_EQ(bus.of(T::Queued, receiverKey).size(), 1);
    QList<int> codes;
    for (const Report &ended : bus.of(T::JobEnded, receiverKey))
        codes.append(ended.code);
    EXPECT_EQ(codes, (QList<int>{0, int(OvTransferChannel::NoAnswer), 0}));
    EXPECT_EQ(bus.of(T::Drained, receiverKey).size(), 1);
    EXPECT_EQ(bus.idsFor(receiverKey).last(), int(T::Drained));
    // The missing path never reached the receiver.
    EXPECT_EQ(bus.of(T::JobOpened, senderKey).size(), 2);
    EXPECT_EQ(readFile(received(QStringLiteral("b.log"))), bytes);
}

TEST(OvDaemonTransfer, TheReceiveNameIsThePlainLastComponentOrNothing)
{
    const struct
    {
        QString sent;
        QString name;
    } cases[] = {
        {QStringLiteral("D:\\logs\\2024.log"), QStringLiteral("2024.log")},
        {QStringLiteral("/x/y/2024.log"), QStringLiteral("2024.log")},
        {QStringLiteral("setup.run"), QStringLiteral("setup.run")},
        {QStringLiteral("/x/folder"), QStringLiteral("folder")},
        {QStringLiteral("../../x"), QString()},
        {QStringLiteral("a\\..\\x"), QString()},
        {QString(), QString()},
        {QStringLiteral("/x/"), QString()},
        {QStringLiteral("C:\\x\\"), QString()},
        {QStringLiteral("/x/."), QString()},
        {QStringLiteral("/x/.."), QString()},
        {QStringLiteral("/x/a") + QChar(0) + QStringLiteral("b"), QString()},
    };
    QTemporaryDir folder;
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    for (const auto &one : cases) {
        EXPECT_EQ(OvDaemonTransfer::receiveName(one.sent), one.name) << one.sent.toStdString();
        const QString place = OvDaemonTransfer::receivePath(folder.path(), one.sent);
        EXPECT_EQ(place, one.name.isEmpty() ? QString() : root + QLatin1Char('/') + one.name) << one.sent.toStdString();
    }
}

TEST(OvDaemonTransfer, TheSenderDescribesFilesAndFoldersFromTheFileSystem)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("set/a.bin"), QByteArray(1000, 'a'));
    writeFile(folder.filePath("set/sub/b.bin"), QByteArray(24, 'b'));
    OvMD5CacheEntry entry;
    ASSERT_TRUE(OvDaemonTransfer::describeLocalFile(folder.filePath("set"), entry));
    EXPECT_TRUE(entry.isDir);
    EXPECT_EQ(entry.size, 1024u);
    EXPECT_TRUE(entry.md5.isEmpty());
    ASSERT_TRUE(OvDaemonTransfer::describeLocalFile(folder.filePath("set/a.bin"), entry));
    EXPECT_FALSE(entry.isDir);
    EXPECT_EQ(entry.size, 1000u);
    EXPECT_EQ(entry.suffix, QStringLiteral("bin"));
    EXPECT_FALSE(OvDaemonTransfer::describeLocalFile(folder.filePath("none"), entry));
}

TEST(OvDaemonTransfer, ProgressIsTheMovedShareInWholePercentAndAHundredForNothing)
{
    const struct
    {
        quint64 total, remaining, percent;
    } cases[] = {
        {10485760, 5242880, 50},
        {10485760, 10485760, 0},
        {10485760, 0, 100},
        {99, 1, 98},
        {3, 2, 33},
        {0, 0, 100},
        {~quint64(0), ~quint64(0) / 2, 50},
    };
    for (const auto &one : cases)
        EXPECT_EQ(OvTransferChannel::progressPercent(one.total, one.remaining), one.percent) << one.total << " " << one.remaining;
}

TEST(OvTransferExpectations, AWishIsTakenOnceByItsPeerAndNameWithinItsBoundAndLifetime)
{
    OvTransferExpectations wishes;
    qint64 clock = 1000;
    wishes.now = [&] { return clock; };
    wishes.expect(QStringLiteral("peer"), QStringLiteral("a.log"), 100, 5000);
    EXPECT_FALSE(wishes.take(QStringLiteral("other"), QStringLiteral("a.log"), 10));
    EXPECT_FALSE(wishes.take(QStringLiteral("peer"), QStringLiteral("b.log"), 10));
    EXPECT_FALSE(wishes.take(QStringLiteral("peer"), QStringLiteral("a.log"), 101));
    EXPECT_TRUE(wishes.take(QStringLiteral("peer"), QStringLiteral("a.log"), 100));
    EXPECT_FALSE(wishes.take(QStringLiteral("peer"), QStringLiteral("a.log"), 100));

    wishes.expect(QStringLiteral("peer"), QStringLiteral("a.log"), 100, 5000);
    clock += 5000;
    EXPECT_FALSE(wishes.take(QStringLiteral("peer"), QStringLiteral("a.log"), 10));
    EXPECT_EQ(wishes.count(), 0);
}

} // namespace DaemonTransferTests
