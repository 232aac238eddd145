// The whole-program and pre-plan commands come back from the byte form a peer
// receives with the same arguments. With OV_WRITE_FUZZ_SEEDS set to a
// folder, the bytes are also written there as seeds of the content_command
// fuzz target (which names the same pre-plan and group).
#include "OvCommandsTestSupport.h"

#include "commands/PreplanAddPrePlanGroup.h"
#include "commands/PreplanAddPreplanEx.h"
#include "commands/PreplanAddPreplanRemote.h"
#include "commands/PreplanBindMainKV.h"
#include "commands/PreplanCachePrePlan.h"
#include "commands/PreplanKVShortCutBind.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "commands/PreplanModifyPrePlanEffTime.h"
#include "commands/PreplanModifyPrePlanTimeCode.h"
#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"
#include "commands/PreplanUpdatePrePlan.h"
#include "commands/PreplanUsedChange.h"
#include "commands/ProgramGroupSeek.h"
#include "commands/ProgramPlayPause.h"
#include "commands/ProgramPlayPauseEx.h"
#include "commands/ProgramSeek.h"
#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileBatchReplaceEnd.h"
#include "commands/ProgramFileReplaceBegin.h"
#include "commands/ProgramFileReplaceEnd.h"
#include "commands/ProgramStop.h"

#include "library/st_PreplanMediaStru.h"
#include "programs/OvStageItem.h"

#include "safeobject/OvGuid.h"

#include <QDir>
#include <QFile>

namespace {

// The fuzz target's command order.
const int contentFuzzIds[] = {406, 407, 410, 411, 417, 302, 303, 304, 305, 306, 307, 308,
                       309, 310, 311, 315, 320, 321, 322, 323, 324, 325, 327, 505, 506, 507, 508};
const QString seedGroupId = QStringLiteral("{F1000000-0000-0000-0000-000000000001}");
const QString seedPrePlanId = QStringLiteral("{F1000000-0000-0000-0000-000000000002}");

OvDataPack packWithGuid(int keys, const QString &guid)
{
    OvDataPack pack;
    for (int key = 0; key < keys; ++key)
        pack.setValue(OvDataPack::positionalKey(key), guid);
    return pack;
}

} // namespace

TEST(ContentCommandWireForm, EachCommandComesBackFromItsStreamForm)
{
    using namespace CmdImpl;
    st_PreplanMediaStru record;
    record.resourceid = QStringLiteral("{F1000000-0000-0000-0000-0000000000AA}");
    record.name = QStringLiteral("新");
    OvDataPack recordPack;
    record.pack(recordPack);
    st_ProgramFileInfoStru file;
    file.guid = createGuid();
    file.endMode = 2;
    OvDataPack programs;
    programs.appendChild(OvDataPack());
    programs.firstChild().setValue(QStringLiteral("name"), QStringLiteral("p"));
    OvDataPack insert = packWithGuid(1, seedPrePlanId);
    insert.setValue(OvDataPack::positionalKey(1), OvStageItem::realOutputGuid);
    OvDataPack mainKv;
    OvContentArgWriter(mainKv).text(QStringLiteral("主KV1")).text(createGuid()).guid(seedGroupId).boolean(false)
        .value(QVariant::fromValue(QPixmap())).boolean(false).text(QString());
    const std::vector<std::pair<const char *, OvCMD::CommandPtr>> commands = {
        {"play", std::make_shared<Program::PlayPause>(QStringList{QString(), createGuid()}, true, 500)},
        {"play-files", std::make_shared<Program::PlayPauseEx>(QString(), true, true, QStringList{createGuid()}, 40)},
        {"stop", std::make_shared<Program::Stop>(QStringLiteral("{nullptr_guid}"), 0)},
        {"seek", std::make_shared<Program::Seek>(QString(), 1200, 0)},
        {"group-seek", std::make_shared<Program::GroupSeek>(true, 3000)},
        {"add", std::make_shared<Preplan::AddPreplanEx>(seedGroupId, recordPack, -1)},
        {"remote", std::make_shared<Preplan::AddPreplanRemote>(QStringList{seedPrePlanId})},
        {"main-kv", OvCMD::createCommand(304, mainKv)},
        {"bind", std::make_shared<Preplan::BindMainKV>(nullptr, QStringLiteral("Ctrl+F5"))},
        {"pre-open", OvCMD::createCommand(306, [] {
             OvDataPack pack = packWithGuid(1, seedPrePlanId);
             OvContentArgWriter(pack, 1).text(createGuid()).map(QMap<QString, QString>{{seedPrePlanId, createGuid()}})
                 .text(OvStageItem::realOutputGuid).text(QStringLiteral("Cue")).value(0u).value(0u);
             return pack;
         }())},
        {"push-out", OvCMD::createCommand(307, packWithGuid(1, seedPrePlanId))},
        {"attr", std::make_shared<Preplan::ModifyPrePlanAttr>(seedPrePlanId, QStringLiteral("名"),
                                                               QList<st_ProgramFileInfoStru>{file}, 1)},
        {"time-code", OvCMD::createCommand(309, packWithGuid(1, seedPrePlanId))},
        {"eff-time", std::make_shared<Preplan::ModifyPrePlanEffTime>(seedPrePlanId, 800, 300)},
        {"update", std::make_shared<Preplan::UpdatePrePlan>(seedPrePlanId, 2, programs)},
        {"group", OvCMD::createCommand(315, [] {
             OvDataPack pack;
             OvContentArgWriter(pack).text(createGuid()).text(QStringLiteral("组2")).guid(seedGroupId);
             return pack;
         }())},
        {"kv", OvCMD::createCommand(320, [] {
             OvDataPack pack = packWithGuid(1, seedPrePlanId);
             pack.setValue(OvDataPack::positionalKey(1), 1);
             return pack;
         }())},
        {"kv2", OvCMD::createCommand(321, packWithGuid(1, seedPrePlanId))},
        {"insert", OvCMD::createCommand(322, insert)},
        {"cache", OvCMD::createCommand(323, packWithGuid(1, seedPrePlanId))},
        {"remove-cache", OvCMD::createCommand(324, packWithGuid(1, seedPrePlanId))},
        {"clear-cache", OvCMD::createCommand(325, OvDataPack())},
        {"used", OvCMD::createCommand(327, packWithGuid(1, seedPrePlanId))},
        {"replace-begin", std::make_shared<ProgramFile::ReplaceBegin>(createGuid(), createGuid(), createGuid(), nullptr,
                                                                       createGuid(), PointRect{}, false, nullptr, true, false)},
        {"replace-end", OvCMD::createCommand(506, packWithGuid(2, createGuid()))},
        {"batch-begin", std::make_shared<ProgramFile::BatchReplaceBegin>(
                            QList<st_ProgramFileReplaceStru>{st_ProgramFileReplaceStru{createGuid(), createGuid(), createGuid(), {}}},
                            nullptr, false, true, false, false, true)},
        {"batch-end", std::make_shared<ProgramFile::BatchReplaceEnd>(QStringList{createGuid()}, QStringList{createGuid()},
                                                                      0, false)},
    };
    const QString seeds = qEnvironmentVariable("OV_WRITE_FUZZ_SEEDS");
    for (const auto &[name, command] : commands) {
        ASSERT_NE(command, nullptr) << name;
        const QByteArray bytes = OvDataPack::toByteArray(command->args().clone());
        OvDataPack back;
        ASSERT_TRUE(OvDataPack::tryFromByteArray(bytes, back)) << name;
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(command->type(), back);
        ASSERT_NE(rebuilt, nullptr) << name;
        EXPECT_TRUE(rebuilt->args().compare(command->args())) << name;
        auto *content = dynamic_cast<OvContentCommand *>(rebuilt.get());
        ASSERT_NE(content, nullptr) << name;
        EXPECT_TRUE(content->readFault().isEmpty()) << name << ": " << qPrintable(content->readFault());
        if (seeds.isEmpty())
            continue;
        const int index = int(std::find(std::begin(contentFuzzIds), std::end(contentFuzzIds), command->type()) - std::begin(contentFuzzIds));
        ASSERT_LT(index, int(std::size(contentFuzzIds))) << name;
        QFile seed(QDir(seeds).filePath(QStringLiteral("seed-%1").arg(QString::fromLatin1(name))));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(QByteArray(1, char(index)) + bytes);
    }
}
