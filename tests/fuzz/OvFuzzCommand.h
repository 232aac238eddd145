#pragma once
// What the targets of commands a peer station sends share: the input read as
// a command id (the first byte picks one) and its argument pack (the rest, in
// stream form), and the command run as a received one.
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace OvFuzz {

// The id of `ids` the first byte's bits under `mask` pick, and the pack of
// the rest; false when there is no first byte or the rest is not a pack.
template <size_t N>
bool readCommandInput(const uint8_t *data, size_t size, const int (&ids)[N], uint8_t mask, int *typeId,
                      OvDataPack *args)
{
    if (size < 1)
        return false;
    *typeId = ids[(data[0] & mask) % N];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    return OvDataPack::tryFromByteArray(bytes, *args);
}

// Runs as OvCMD::executeReceivedCommand does once the invoker's turn comes.
inline bool runReceived(const OvCMD::CommandPtr &command)
{
    command->setFromPeer(true);
    command->setReceived(true);
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    const bool previous = manager->isLocalExecution();
    manager->setLocalExecution(false);
    const bool ran = manager->execute(command);
    manager->setLocalExecution(previous);
    return ran;
}

} // namespace OvFuzz
