// Fuzz target: the run-time file records a station sends inside a program
// record of its "Programs" pack (runtime_files), as the programs' project
// load reads them. Any bytes give records or nothing, never a crash; a read
// that fails adds no record at all, and every record taken has a GUID and a
// position of at least 0.
#include "OvFuzzQt.h"

#include "programs/OvProgramManager.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    OvProgramManager::FileRunStates states;
    states.insert(QStringLiteral("{kept}"), OvProgramManager::FileRunState{5, true, 2});
    const bool read = OvProgramManager::readFileRunStates(bytes, states);
    if (!read)
        OvFuzz::require(states.size() == 1 && states.value(QStringLiteral("{kept}")).position == 5);
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        OvFuzz::require(!it.key().isEmpty());
        OvFuzz::require(it.value().position >= 0);
    }
    return 0;
}
