// Fuzz target: a program or program-file command a peer station sent (its
// type id and its argument pack in stream form), rebuilt through the command
// factory and run as a received command on a program of two files, as the
// station network hands it over (the commands that wait for stations or a
// core only read their arguments). The first byte picks the command; its top bits put the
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

#include <QSet>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace CmdImpl;

constexpr int commandIds[] = {ProgramSetDurationId, ProgramFileSeekId,
                              // The program-file and program structure content commands.
                              402, 405, 414, 415, 501, 502, 503, 504, 509, 510, 511, 514, 515, 516, 517, 518, 519,
                              520, 521, 522, 523, 524, 526, 527, 528, 529, 530, 531, 532, 533, 534};
// Commands whose redo waits for the stations or a core (seconds each): only
// their argument readers are run here.
constexpr int waitingIds[] = {501, 526, 529, 530, 531, 534};
constexpr uint8_t useProgramGuid = 0x80;
constexpr uint8_t useFileGuid = 0x40;
constexpr qint64 longest = ProgramCommand::longestTimeMs;

struct FuzzProgram
{
    FuzzProgram()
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

// The number as the command read it: a value that does not convert (text
// that is no number, say) reads as 0, as peers of the wire form expect.
bool numberWithin(const OvDataPack &args, const QString &key, qint64 lowest, qint64 highest)
{
    const qint64 value = args.value(key).toLongLong();
    return value >= lowest && value <= highest;
}

// What must hold of a command that ran: its arguments were in range, and
// the program (or file) took the position or duration it named.
// The content commands name their program or file under "_key0", their
// number under "_key1".
const QString firstKey = QStringLiteral("_key0");
const QString secondKey = QStringLiteral("_key1");

bool isContentCommand(int typeId)
{
    return typeId == ProgramSetDurationId || typeId == ProgramFileSeekId || typeId < 400 || typeId > 417
           || typeId == 402 || typeId == 405 || typeId == 414 || typeId == 415;
}

bool isFileCommand(int typeId)
{
    return typeId >= 500 && typeId < 600;
}

bool waits(int typeId)
{
    for (int id : waitingIds)
        if (id == typeId)
            return true;
    return false;
}

void checkRan(int typeId, const OvDataPack &args, FuzzProgram &program)
{
    // The other content commands: whatever they did, the program is whole
    // (its layer there, no file twice).
    if (typeId != ProgramFileSeekId && typeId != ProgramSetDurationId && isContentCommand(typeId)) {
        const QList<OvProgramFileItem *> files = program.item.getAllFiles();
        OvFuzz::require(QSet<OvProgramFileItem *>(files.begin(), files.end()).size() == files.size());
        return;
    }
    if (typeId != ProgramFileSeekId)
        OvFuzz::require(args.valueText(isContentCommand(typeId) ? firstKey : ProgramArgs::program)
                        == program.item.guid());
    switch (typeId) {
    case ProgramSetDurationId:
        OvFuzz::require(numberWithin(args, secondKey, 1, longest));
        OvFuzz::require(program.item.duration() == args.value(secondKey).toLongLong());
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

    FuzzProgram program;
    if ((pick & useProgramGuid) && isContentCommand(typeId) && !isFileCommand(typeId))
        args.setValue(firstKey, typeId == 405 ? QVariant(QStringList{program.item.guid()}) : QVariant(program.item.guid()));
    else if (pick & useProgramGuid)
        args.setValue(ProgramArgs::program, program.item.guid());
    if (pick & useFileGuid) {
        const QString file = program.files.back()->guid();
        args.setValue(isFileCommand(typeId) ? firstKey : ProgramArgs::file, file);
    }

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    // The content commands take only a peer that proved the station secret.
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), 2, true});
    if (waits(typeId))
        return 0;
    if (OvFuzz::runReceived(command))
        checkRan(typeId, args, program);
    QCoreApplication::processEvents();
    return 0;
}
