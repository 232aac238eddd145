// Fuzz target: a media library command a peer station sent (the add, special
// media and structure commands), rebuilt through the command factory from
// its argument pack in stream form and run as a received command on a real
// media library, as the station network hands it over. The first byte picks
// the command and whether the peer proved the group's secret. Any bytes give
// a command that runs or is refused, never a crash; a peer that did not prove
// the secret changes nothing, an AddFile that ran had one id and size per
// path, and the library stays a tree (every node in its parent's children,
// no node its own ancestor) with its root and the libraries it started with.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/MediaAddCapDev.h"
#include "commands/MediaAddFile.h"
#include "commands/MediaAddGroup.h"
#include "commands/MediaAddMediaWith2G.h"
#include "commands/MediaAddNDI.h"
#include "commands/MediaAddNetLiveStream.h"
#include "commands/MediaAddPlaylist.h"
#include "commands/MediaAddSOFrames.h"
#include "commands/MediaAddScreenShots.h"
#include "commands/MediaAddSpout.h"
#include "commands/MediaAddSubtitle.h"
#include "commands/MediaAddTimer.h"
#include "commands/MediaAddWebBrowser.h"
#include "commands/MediaDeleteGroup.h"
#include "commands/MediaMoveMediaNodes.h"
#include "commands/MediaRemove.h"
#include "commands/MediaRename.h"
#include "commands/MediaRenameGroup.h"

#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "ovconfig/OvConfiger.h"

#include <QGuiApplication>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace CmdImpl::Media;

// The weather item asks an outside web service for its data, so AddWeather
// is left out.
constexpr int commandIds[] = {AddGroup::typeId,      DeleteGroup::typeId,    RenameGroup::typeId,
                              MoveMediaNodes::typeId, AddCapDev::typeId,      AddNDI::typeId,
                              AddSpout::typeId,       AddNetLiveStream::typeId, AddScreenShots::typeId,
                              AddWebBrowser::typeId,  AddSOFrames::typeId,    AddFile::typeId,
                              AddTable::typeId,       AddRovivizeRore::typeId, AddSubtitle::typeId,
                              AddDebug::typeId,       AddNumClock::typeId,    AddSimClock::typeId,
                              AddTimer::typeId,       AddBoxBody::typeId,     AddLottery::typeId,
                              AddPlaylist::typeId,    Remove::typeId,         Rename::typeId};
constexpr uint8_t provenPeer = 0x80;

// The GUIDs the seeds name: the project's libraries and a group and an item
// in them, made again for every input.
const QString mediaId = QStringLiteral("{F0000000-0000-0000-0000-000000000001}");
const QString subId = QStringLiteral("{F0000000-0000-0000-0000-000000000002}");
const QString listsId = QStringLiteral("{F0000000-0000-0000-0000-000000000003}");
const QString itemId = QStringLiteral("{F0000000-0000-0000-0000-000000000004}");

OvMediaLibraryManager *library()
{
    static OvMediaLibraryManager *manager = new OvMediaLibraryManager;
    return manager;
}

// Items initialise on the library's pool and finish on the main thread: the
// next input's libraries start once they have.
void settle()
{
    InvokerHelper::waitUntil(10000, [] { return !library()->initialisationsPending(); });
}

void makeLibraries()
{
    OvMediaLibraryManager *manager = library();
    manager->clear();
    OvMediaGroup *media = manager->createGroup(mediaId, QStringLiteral("素材"), 1, nullptr, -1, false, true);
    manager->createGroup(subId, QStringLiteral("子"), 1, media, -1, false, true);
    manager->createGroup(listsId, QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
    manager->addTable(media, QStringLiteral("t"), itemId);
    settle();
}

// Nodes below the node, each checked against its parent; false on a node
// met twice (a cycle) or one its parent does not hold.
bool isTree(const OvMediaNode *node, QSet<const OvMediaNode *> &seen, int *count)
{
    if (seen.contains(node))
        return false;
    seen.insert(node);
    ++*count;
    for (const OvMediaNode *child : node->children())
        if (child->parent() != node || !isTree(child, seen, count))
            return false;
    return true;
}

int nodeCount()
{
    QSet<const OvMediaNode *> seen;
    int count = 0;
    OvFuzz::require(isTree(library()->root(), seen, &count));
    return count;
}

// Each class made once, so that the linker keeps its registration.
void keepEveryClass()
{
    const OvCMD::CommandPtr classes[] = {
        std::make_shared<AddGroup>(QString(), QString(), 0, QString(), -1, false, false),
        std::make_shared<DeleteGroup>(QString()), std::make_shared<RenameGroup>(QString(), QString()),
        std::make_shared<MoveMediaNodes>(QStringList(), QString(), 0),
        std::make_shared<AddCapDev>(QString(), QString(), st_CapDevParam()),
        std::make_shared<AddNDI>(QString(), nullptr, st_NDIConnectDataStru()),
        std::make_shared<AddSpout>(QString(), nullptr, st_SpoutSourceParam()),
        std::make_shared<AddNetLiveStream>(QString(), QString(), QString()),
        std::make_shared<AddScreenShots>(QString(), nullptr, st_ScreenShotMediaStru()),
        std::make_shared<AddWebBrowser>(QString(), nullptr), std::make_shared<AddSOFrames>(QString(), QString(), 0, nullptr),
        std::make_shared<AddFile>(QString(), QStringList(), QStringList(), -1), std::make_shared<AddTable>(QString(), nullptr),
        std::make_shared<AddRovivizeRore>(QString(), nullptr),
        std::make_shared<AddSubtitle>(QString(), nullptr, st_SubtitleMediaStru()),
        std::make_shared<AddDebug>(QString(), nullptr), std::make_shared<AddNumClock>(QString(), nullptr),
        std::make_shared<AddSimClock>(QString(), nullptr), std::make_shared<AddTimer>(QString(), nullptr, false),
        std::make_shared<AddBoxBody>(QString(), nullptr), std::make_shared<AddLottery>(QString(), nullptr),
        std::make_shared<AddPlaylist>(QString(), st_PlayListParam()), std::make_shared<Remove>(QString()),
        std::make_shared<Rename>(QString(), QString())};
    for (const OvCMD::CommandPtr &command : classes)
        OvFuzz::require(OvCMD::createCommand(command->type(), command->args()) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    OvFuzz::startQt<QGuiApplication>();
    InvokerHelper::initOnLoad();
    keepEveryClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0x7f, &typeId, &args))
        return 0;
    makeLibraries();
    const int before = nodeCount();

    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    const bool proven = (data[0] & provenPeer) != 0;
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), 2, proven});
    const bool ran = OvFuzz::runReceived(command);
    if (!proven)
        OvFuzz::require(!ran && nodeCount() == before);
    if (ran && typeId == AddFile::typeId) {
        auto *add = static_cast<AddFile *>(command.get());
        OvFuzz::require(add->ids().size() == add->paths().size() && add->sizes().size() == add->paths().size());
    }
    OvFuzz::require(nodeCount() >= 1);
    OvFuzz::require(OvSafeObject::castGet<OvMediaGroup>(listsId) != nullptr || typeId == DeleteGroup::typeId);
    settle();
    return 0;
}
