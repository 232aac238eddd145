// Shared frame memory over leftovers: a segment no process holds any more
// is replaced by one of the size asked for; one a reader holds is shared.
#include "memory/OvSharedSegment.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

QString uniqueKey()
{
    return QStringLiteral("ov-segment-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// What a runner killed with its reader leaves: a segment under the key's
// System V key that no process has attached.
int leaveSegment(const QString &key, int bytes)
{
    const QSharedMemory named(key);
    QFile keyFile(named.nativeKey());
    if (!keyFile.open(QIODevice::WriteOnly))
        return -1;
    return shmget(ftok(QFile::encodeName(named.nativeKey()).constData(), 'Q'), size_t(bytes),
                  IPC_CREAT | IPC_EXCL | 0600);
}

// A key under which no segment stands yet, with a leftover of `bytes` left
// there (a machine may hold leftovers under keys that look unrelated).
QString keyWithLeftover(int bytes)
{
    for (int tries = 0; tries < 100; ++tries) {
        const QString key = uniqueKey();
        if (leaveSegment(key, bytes) != -1)
            return key;
    }
    return QString();
}

// A key under which no segment stands: its key file made first, as
// Qt's create makes it, since the System V key comes from that file.
QString freeKey()
{
    for (;;) {
        const QString key = uniqueKey();
        const QSharedMemory named(key);
        QFile keyFile(named.nativeKey());
        if (keyFile.open(QIODevice::WriteOnly) && OvSharedSegment::attachedProcesses(named) == -1)
            return key;
    }
}

} // namespace

TEST(OvSharedSegment, ALeftoverOfAnotherSizeIsReplacedByTheSegmentAskedFor)
{
    const QString key = keyWithLeftover(4096);
    ASSERT_FALSE(key.isEmpty());
    QSharedMemory memory(key);
    EXPECT_EQ(OvSharedSegment::attachedProcesses(memory), 0);
    {
        // Qt's own create finds it in the way, and its attach gets the leftover.
        QSharedMemory plain(key);
        EXPECT_FALSE(plain.create(1 << 20));
        EXPECT_EQ(plain.error(), QSharedMemory::AlreadyExists);
        ASSERT_TRUE(plain.attach());
        EXPECT_EQ(plain.size(), 4096);
    }
    ASSERT_EQ(OvSharedSegment::attachedProcesses(memory), -1) << "the plain detach removed it";
    ASSERT_NE(leaveSegment(key, 4096), -1);

    ASSERT_TRUE(OvSharedSegment::createOrTakeOver(memory, 1 << 20)) << qPrintable(memory.errorString());
    EXPECT_GE(memory.size(), 1 << 20) << "the leftover's 4096 bytes were taken instead";
    EXPECT_EQ(OvSharedSegment::attachedProcesses(memory), 1);
    memory.detach();
    EXPECT_EQ(OvSharedSegment::attachedProcesses(memory), -1) << "the last detach removes the segment";
}

TEST(OvSharedSegment, ASegmentAReaderStillHoldsIsShared)
{
    const QString key = freeKey();
    QSharedMemory first(key);
    ASSERT_TRUE(first.create(8192));
    static_cast<char *>(first.data())[100] = 42;

    QSharedMemory second(key);
    ASSERT_TRUE(OvSharedSegment::createOrTakeOver(second, 8192)) << qPrintable(second.errorString());
    EXPECT_EQ(static_cast<const char *>(second.data())[100], 42);
    EXPECT_EQ(OvSharedSegment::attachedProcesses(second), 2);
}

TEST(OvSharedSegment, AFreeKeyGetsANewSegment)
{
    QSharedMemory memory(freeKey());
    ASSERT_TRUE(OvSharedSegment::createOrTakeOver(memory, 65536));
    EXPECT_GE(memory.size(), 65536);
}

// The id names the very segment the memory maps: what is written through
// one mapping is read through the other, both ways; no id without one.
TEST(OvSharedSegment, TheSystemIdNamesTheSegmentTheMemoryMaps)
{
    QSharedMemory memory(freeKey());
    EXPECT_EQ(OvSharedSegment::systemId(memory), -1);
    ASSERT_TRUE(OvSharedSegment::createOrTakeOver(memory, 65536));
    const int id = OvSharedSegment::systemId(memory);
    ASSERT_NE(id, -1);
    auto *other = static_cast<char *>(shmat(id, nullptr, 0));
    ASSERT_NE(other, reinterpret_cast<char *>(-1));
    static_cast<char *>(memory.data())[65535] = 17;
    other[7] = 23;
    EXPECT_EQ(other[65535], 17);
    EXPECT_EQ(static_cast<const char *>(memory.constData())[7], 23);
    shmdt(other);
    memory.detach();
    EXPECT_EQ(OvSharedSegment::systemId(memory), -1);
}
