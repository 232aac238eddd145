// Fuzz target: a program command a peer station sent (its type id and its
// argument pack in stream form), rebuilt through the command factory and run
// as a received command on a program of two files, as the station network
// hands it over. The first byte picks the command; its top bits put the
// program's own GUID, and a file's, into the pack, so that commands reach
// the program. Any bytes give a command that runs or is refused, never a
// crash; a command that ran had every argument in range, and did what it
// says.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/ProgramFileSeek.h"
#include "commands/ProgramSetDuration.h"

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

constexpr int commandIds[] = {ProgramPlayPauseExId, ProgramSeekId, ProgramSetDurationId, ProgramGroupSeekId,
                              ProgramFileSeekId};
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
// The content commands name their program or file under "_key0", their
// number under "_key1".
const QString firstKey = QStringLiteral("_key0");
const QString secondKey = QStringLiteral("_key1");

bool isContentCommand(int typeId)
{
    return typeId == ProgramSetDurationId || typeId == ProgramFileSeekId;
}

void checkRan(int typeId, const OvDataPack &args, Program &program)
{
    if (typeId != ProgramFileSeekId)
        OvFuzz::require(args.valueText(isContentCommand(typeId) ? firstKey : ProgramArgs::program)
                        == program.item.guid());
    switch (typeId) {
    case ProgramPlayPauseExId:
        OvFuzz::require(numberWithin(args, ProgramArgs::clock, 0, anyClock));
        OvFuzz::require(args.value(ProgramArgs::files).toList().size() <= ProgramCommand::mostFileGuids);
        break;
    case ProgramSeekId:
        OvFuzz::require(numberWithin(args, ProgramArgs::position, 0, longest));
        OvFuzz::require(numberWithin(args, ProgramArgs::clock, 0, anyClock));
        break;
    case ProgramSetDurationId:
        OvFuzz::require(numberWithin(args, secondKey, 1, longest));
        OvFuzz::require(program.item.duration() == args.value(secondKey).toLongLong());
        break;
    case ProgramGroupSeekId:
        OvFuzz::require(numberWithin(args, ProgramArgs::position, 0, longest));
        break;
    case ProgramFileSeekId: {
        OvFuzz::require(numberWithin(args, secondKey, 0, longest));
        const QString guid = args.valueText(firstKey);
        bool found = false;
        for (const auto &file : program.files) {
            if (file->guid() == guid) {
                found = true;
                OvFuzz::require(file->cachedPosition() == args.value(secondKey).toLongLong());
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
    // Links the content commands' builders in.
    CmdImpl::ProgramFile::Seek fileSeek(QString(), 0);
    CmdImpl::Program::SetDuration duration(QString(), 0);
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
    if ((pick & useProgramGuid) && typeId == ProgramSetDurationId)
        args.setValue(firstKey, program.item.guid());
    else if (pick & useProgramGuid)
        args.setValue(ProgramArgs::program, program.item.guid());
    if (pick & useFileGuid) {
        const QString file = program.files.back()->guid();
        args.setValue(typeId == ProgramFileSeekId ? firstKey : ProgramArgs::file, file);
        if (args.value(ProgramArgs::files).userType() == QMetaType::QStringList)
            args.setValue(ProgramArgs::files, args.value(ProgramArgs::files).toStringList() << file);
    }

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    // The content commands take only a peer that proved the station secret.
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), 2, true});
    if (OvFuzz::runReceived(command))
        checkRan(typeId, args, program);
    QCoreApplication::processEvents();
    return 0;
}
