#include "memory/OvSharedSegment.h"

#include <QFile>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace OvSharedSegment {

// The System V segment Qt keeps under the key: its native key names a key
// file, whose ftok with 'Q' is the segment's key.
int systemId(const QSharedMemory &memory)
{
    const QByteArray file = QFile::encodeName(memory.nativeKey());
    if (file.isEmpty() || !QFile::exists(memory.nativeKey()))
        return -1;
    const key_t key = ftok(file.constData(), 'Q');
    if (key == -1)
        return -1;
    return shmget(key, 0, 0);
}

int attachedProcesses(const QSharedMemory &memory)
{
    const int id = systemId(memory);
    shmid_ds state {};
    if (id == -1 || shmctl(id, IPC_STAT, &state) == -1)
        return -1;
    return int(state.shm_nattch);
}

bool createOrTakeOver(QSharedMemory &memory, int bytes)
{
    if (memory.create(bytes, QSharedMemory::ReadWrite))
        return true;
    if (memory.error() != QSharedMemory::AlreadyExists)
        return false;
    if (attachedProcesses(memory) == 0) {
        const int id = systemId(memory);
        if (id != -1 && shmctl(id, IPC_RMID, nullptr) == 0 && memory.create(bytes, QSharedMemory::ReadWrite))
            return true;
        if (memory.error() != QSharedMemory::AlreadyExists)
            return false;
    }
    return memory.attach(QSharedMemory::ReadWrite);
}

} // namespace OvSharedSegment
