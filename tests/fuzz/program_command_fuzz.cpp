// Fuzz target: a program command of the programs area a peer station sent
// (the duration and a file's seek: its type id and its argument pack in
// stream form), rebuilt through the command factory and run as a received
// command on a program of two files, as the station network hands it over. The first byte picks the command; its top bits put the
// program's own GUID, and a file's, into the pack, so that commands reach
// the program. Any bytes give a command that runs or is refused, never a
// crash; a command that ran had every argument in range, and did what it
// says.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "programs/OvProgramCommands.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

using namespace CmdImpl;

constexpr int commandIds[] = {ProgramSetDurationId, ProgramFileSeekId};
constexpr uint8_t useProgramGuid = 0x80;
constexpr uint8_t useFileGuid = 0x40;
constexpr qint64 longest = ProgramCommand::longestTimeMs;
constexpr qint64 anyClock = std::numeric_limits<qint64>::max();

struct Program
{
    Program()
    {
        auto layer = item.addLayer(QStringLiteral("{fuzz-layer}"), QStringLiteral("layer"), -1);
        for (const char *guid : {"{fuzz-file-1}", "{fuzz-file-2}"}) {
            st_ProgramFileInfoStru record;
            record.guid = QString::fromLatin1(guid);
            record.type = 0x1;
            files.push_back(std::make_shared<OvProgramFileItem>(record));
            files.back()->setCachedPosition(500);
            layer->addFile(files.back());
        }
    }
    OvProgramItem item{QStringLiteral("{fuzz-program}"), QStringLiteral("fuzz")};
    std::vector<OvProgramItem::FilePtr> files;
};

bool numberWithin(const OvDataPack &args, const QString &key, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = args.value(key).toLongLong(&ok);
    return ok && value >= lowest && value <= highest;
}

// What must hold of a command that ran: its arguments were in range, and
// the program (or file) took the position or duration it named.
void checkRan(int typeId, const OvDataPack &args, Program &program)
{
    OvFuzz::require(args.valueText(ProgramArgs::program) == program.item.guid());
    switch (typeId) {
    case ProgramSetDurationId:
        OvFuzz::require(numberWithin(args, ProgramArgs::duration, 1, longest));
        OvFuzz::require(program.item.duration() == args.value(ProgramArgs::duration).toLongLong());
        break;
    case ProgramFileSeekId: {
        OvFuzz::require(numberWithin(args, ProgramArgs::position, 0, longest));
        const QString guid = args.valueText(ProgramArgs::file);
        bool found = false;
        for (const auto &file : program.files) {
            if (file->guid() == guid) {
                found = true;
                OvFuzz::require(file->cachedPosition() == args.value(ProgramArgs::position).toLongLong());
            }
        }
        OvFuzz::require(found);
        break;
    }
    default:
        OvFuzz::require(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0x3f, &typeId, &args))
        return 0;
    const uint8_t pick = data[0];

    Program program;
    if (pick & useProgramGuid)
        args.setValue(ProgramArgs::program, program.item.guid());
    if (pick & useFileGuid) {
        const QString file = program.files.back()->guid();
        args.setValue(ProgramArgs::file, file);
    }

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    if (OvFuzz::runReceived(command))
        checkRan(typeId, args, program);
    QCoreApplication::processEvents();
    return 0;
}
