// The media-library tree and the module list the remote client reads: which
// libraries, groups and items are sent and in which form, and how the
// modules' own switches cut the list down.
#include "RemoteCommandsFixture.h"

#include "remote/websocket/OvRemoteMediaLibraryTree.h"
#include "remote/websocket/OvRemoteModuleList.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"

#include <QJsonArray>

namespace RemoteLibraryQueriesTest {

class LibraryQueriesTest : public RemoteCommandsTest
{
protected:
    QJsonArray mediaLibs()
    {
        const QJsonObject reply = parsed(handler.onResponeGetMediaLibs(request({})));
        EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_GetMediaLibs"));
        EXPECT_EQ(reply.value(QStringLiteral("identificationID")), QStringLiteral("req-7"));
        EXPECT_EQ(reply.value(QStringLiteral("code")), 1);
        EXPECT_FALSE(reply.contains(QStringLiteral("data")));
        return reply.value(QStringLiteral("MediaLibs")).toArray();
    }
    // The library entry of the group type, or an empty object.
    QJsonObject libraryNamed(const QJsonArray &libraries, const QString &name)
    {
        for (const QJsonValue &entry : libraries)
            if (entry.toObject().value(QStringLiteral("MediaGroup")).toString() == name)
                return entry.toObject();
        return {};
    }
    OvMediaItemBase *picture(OvMediaGroup *group, const QString &name)
    {
        auto item = std::make_shared<OvFileMediaItem>(MT_Picture, createGuid(), QStringLiteral("/none/%1.png").arg(name));
        item->record()->name = name;
        library.addItem(group, item);
        return item.get();
    }
    // Names of the entries of a "data" array, groups with their content.
    static QString outline(const QJsonArray &entries)
    {
        QStringList parts;
        for (const QJsonValue &value : entries) {
            const QJsonObject entry = value.toObject();
            QString part = entry.value(QStringLiteral("name")).toString();
            if (entry.value(QStringLiteral("isGroup")).toBool())
                part += QLatin1Char('[') + outline(entry.value(QStringLiteral("data")).toArray()) + QLatin1Char(']');
            else if (entry.contains(QStringLiteral("isInsert")))
                part += entry.value(QStringLiteral("isInsert")).toBool() ? QStringLiteral("+") : QStringLiteral("-");
            parts << part;
        }
        return parts.join(QLatin1Char(','));
    }
};

TEST_F(LibraryQueriesTest, OnlyMediaPlayListPrePlanAndProgramLibrariesAreSentTheProgramsAsPrePlans)
{
    QStringList sent;
    for (const QJsonValue &entry : mediaLibs())
        sent << QStringLiteral("%1:%2").arg(entry.toObject().value(QStringLiteral("MediaGrouptype")).toInt())
                    .arg(entry.toObject().value(QStringLiteral("MediaGroup")).toString());
    const auto named = [&](int type) { return library.groupOfType(type)->name(); };
    EXPECT_EQ(sent, (QStringList{QStringLiteral("1:") + named(1), QStringLiteral("2:") + named(2),
                                 QStringLiteral("8:") + named(8), QStringLiteral("8:") + named(256)}));
}

TEST_F(LibraryQueriesTest, AHiddenGroupIsLeftOutWithItsItemsAHiddenItemIsSent)
{
    OvMediaGroup *media = library.groupOfType(OvMediaLibraryManager::mediaGroupType);
    OvMediaGroup *shown = library.createGroup(createGuid(), QStringLiteral("shown"), 1, media, -1, false, true);
    OvMediaGroup *hidden = library.createGroup(createGuid(), QStringLiteral("hidden"), 1, media, -1, false, false);
    OvMediaGroup *deeper = library.createGroup(createGuid(), QStringLiteral("deeper"), 1, shown, -1, false, true);
    picture(media, QStringLiteral("top"));
    picture(shown, QStringLiteral("a"));
    picture(hidden, QStringLiteral("b"));
    picture(deeper, QStringLiteral("c"));
    picture(shown, QStringLiteral("quiet"))->setVisible(false);
    const QJsonObject entry = libraryNamed(mediaLibs(), media->name());
    EXPECT_EQ(outline(entry.value(QStringLiteral("data")).toArray()), QStringLiteral("shown[deeper[c],a,quiet],top"));

    // The exported walk gives the same children, item entries without "isInsert".
    QJsonArray walked;
    OvWebSocketResponeHandler::SaveTreeNodeResourcesByGroup(walked, shown);
    EXPECT_EQ(outline(walked), QStringLiteral("deeper[c],a,quiet"));
    const QJsonObject item = walked.at(1).toObject();
    EXPECT_EQ(item.value(QStringLiteral("isGroup")), false);
    EXPECT_EQ(item.value(QStringLiteral("type")), MT_Picture);
    EXPECT_EQ(item.value(QStringLiteral("id")).toString().front(), QLatin1Char('{'));
    EXPECT_EQ(item.size(), 4);
}

TEST_F(LibraryQueriesTest, PrePlanGroupsAtAnyDepthListThePrePlansBelowThem)
{
    OvMediaGroup *inner = library.createGroup(createGuid(), QStringLiteral("inner"), 8, first, -1, false, true);
    // In child order, the sub-group made first: pre-order reaches p2 first.
    prePlan(QStringLiteral("p1"), first);
    prePlan(QStringLiteral("p2"), inner);
    prePlan(QStringLiteral("p3"), second);
    const QJsonObject entry = libraryNamed(mediaLibs(), root->name());
    EXPECT_EQ(entry.value(QStringLiteral("MediaGrouptype")), 8);
    EXPECT_EQ(outline(entry.value(QStringLiteral("data")).toArray()),
              QStringLiteral("组一[p2-,p1-],inner[p2-],组二[p3-]"));
}

TEST_F(LibraryQueriesTest, ProgramGroupsListThePrePlansOfTheirNameMarkingInsertOnes)
{
    OvMediaGroup *programs = library.groupOfType(OvMediaLibraryManager::programsGroupType);
    OvMediaGroup *morning = library.createGroup(createGuid(), QStringLiteral("morning"), 256, programs, -1, false, true);
    OvMediaGroup *evening = library.createGroup(createGuid(), QStringLiteral("evening"), 256, programs, -1, false, true);
    prePlan(QStringLiteral("m1"), morning)->setInvokeType(1);
    prePlan(QStringLiteral("e1"), evening);
    prePlan(QStringLiteral("loose"), programs);
    const QJsonObject entry = libraryNamed(mediaLibs(), programs->name());
    EXPECT_EQ(entry.value(QStringLiteral("MediaGrouptype")), 8);
    const QJsonArray groups = entry.value(QStringLiteral("data")).toArray();
    EXPECT_EQ(outline(groups), QStringLiteral("morning[m1+],evening[e1-]"));
    EXPECT_EQ(groups.at(0).toObject().value(QStringLiteral("data")).toArray().at(0).toObject().value(QStringLiteral("type")), 131072);
}

TEST_F(LibraryQueriesTest, TheWrittenReplyIsTheIndentedRenderingOfTheTree)
{
    // Names a writer of its own could get wrong.
    QString awkward = QStringLiteral("q\"b\\s/t\tn\nr\rf\fb\b 中文 é \U0001F600 ");
    awkward += QChar(0x01);
    awkward += QChar(0x1f);
    awkward += QChar(0x7f);
    awkward += QChar(0xD800);
    awkward += QChar(0x2028);
    OvMediaGroup *media = library.groupOfType(OvMediaLibraryManager::mediaGroupType);
    OvMediaGroup *nested = library.createGroup(createGuid(), awkward, 1, media, -1, false, true);
    library.createGroup(createGuid(), QStringLiteral("empty"), 1, nested, -1, false, true);
    library.createGroup(createGuid(), QStringLiteral("hidden"), 1, media, -1, false, false);
    picture(nested, awkward);
    picture(media, QString());
    prePlan(QStringLiteral("cue \"one\""), first)->setInvokeType(1);
    OvMediaGroup *programs = library.groupOfType(OvMediaLibraryManager::programsGroupType);
    OvMediaGroup *shows = library.createGroup(createGuid(), QStringLiteral("shows"), 256, programs, -1, false, true);
    prePlan(QStringLiteral("opening"), shows)->setInvokeType(1);
    handler.setIdentificationID(awkward);
    const QString written = handler.onResponeGetMediaLibs(request({}));
    QJsonObject expected{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_GetMediaLibs")},
                         {QStringLiteral("identificationID"), awkward},
                         {QStringLiteral("code"), 1},
                         {QStringLiteral("MediaLibs"), OvRemoteMediaLibraryTree::mediaLibs(&library)}};
    EXPECT_EQ(written, QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Indented)));

    // Without a library of the kinds sent, no "MediaLibs" at all.
    OvMediaLibraryManager none;
    EXPECT_EQ(OvRemoteMediaLibraryTree::mediaLibsReply(&none, QStringLiteral("x")),
              QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_GetMediaLibs")},
                                                          {QStringLiteral("identificationID"), QStringLiteral("x")},
                                                          {QStringLiteral("code"), 1}})
                                    .toJson(QJsonDocument::Indented)));
}

TEST(OvRemoteModuleList, ModulesAreCutDownByTheirOwnSwitches)
{
    const QJsonArray commandGroups{QJsonObject{
        {QStringLiteral("name"), QStringLiteral("g")},
        {QStringLiteral("commandPackages"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("p")},
                                                                   {QStringLiteral("commands"), QJsonArray{1, 2}}}}}}};
    const QJsonObject matrix{{QStringLiteral("signalSourceAudioInputMap"), QJsonArray{3}},
                             {QStringLiteral("windowAudioOutputMap"), QJsonArray{4}}};
    const auto module = [&](const char *name, const QJsonObject &switches) {
        QJsonObject made{{QStringLiteral("moduleName"), QLatin1String(name)}, {QStringLiteral("commandGroups"), commandGroups},
                         {QStringLiteral("audioMatrixInfo"), matrix}};
        for (auto it = switches.begin(); it != switches.end(); ++it)
            made.insert(it.key(), it.value());
        return made;
    };
    const QJsonObject configuration{
        {QStringLiteral("version"), 3},
        {QStringLiteral("ModuleList"),
         QJsonArray{module("plain", {{QStringLiteral("visible"), true}}),
                    module("noCmd", {{QStringLiteral("visible"), true}, {QStringLiteral("enableCmd"), false}}),
                    module("noAudio", {{QStringLiteral("visible"), true}, {QStringLiteral("enableAudioMap"), QStringLiteral("yes")}}),
                    module("hidden", {{QStringLiteral("visible"), false}}), module("unsaid", {}),
                    module("textVisible", {{QStringLiteral("visible"), QStringLiteral("true")}}), QJsonValue(7)}}};
    const QJsonObject built = OvRemoteModuleList::build(configuration);
    EXPECT_EQ(built.value(QStringLiteral("version")), 3);
    const QJsonArray modules = built.value(QStringLiteral("ModuleList")).toArray();
    ASSERT_EQ(modules.size(), 4);
    EXPECT_EQ(modules.at(0).toObject(), OvRemoteModuleList::serverEntry());
    EXPECT_EQ(modules.at(0).toObject().value(QStringLiteral("moduleName")), QStringLiteral("服务器"));
    const auto commandsOf = [](const QJsonValue &m) {
        return m.toObject().value(QStringLiteral("commandGroups")).toArray().at(0).toObject()
            .value(QStringLiteral("commandPackages")).toArray().at(0).toObject();
    };
    EXPECT_EQ(commandsOf(modules.at(1)).value(QStringLiteral("commands")).toArray().size(), 2);
    EXPECT_EQ(modules.at(1).toObject().value(QStringLiteral("audioMatrixInfo")), matrix);
    EXPECT_EQ(modules.at(2).toObject().value(QStringLiteral("moduleName")), QStringLiteral("noCmd"));
    EXPECT_EQ(commandsOf(modules.at(2)), (QJsonObject{{QStringLiteral("name"), QStringLiteral("p")}, {QStringLiteral("commands"), QJsonArray()}}));
    EXPECT_EQ(modules.at(3).toObject().value(QStringLiteral("audioMatrixInfo")),
              (QJsonObject{{QStringLiteral("signalSourceAudioInputMap"), QJsonArray()}, {QStringLiteral("windowAudioOutputMap"), QJsonArray()}}));
    EXPECT_EQ(commandsOf(modules.at(3)).value(QStringLiteral("commands")).toArray().size(), 2);
}

TEST_F(LibraryQueriesTest, WithoutModulesTheListHoldsTheServerAlone)
{
    const QJsonObject reply = parsed(handler.onResponeGetModuleList(request({})));
    EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_GetModuleList"));
    EXPECT_EQ(reply.value(QStringLiteral("identificationID")), QStringLiteral("req-7"));
    EXPECT_EQ(reply.value(QStringLiteral("code")), 1);
    EXPECT_FALSE(reply.contains(QStringLiteral("data")));
    EXPECT_EQ(reply.value(QStringLiteral("ModuleList")).toArray(), QJsonArray{OvRemoteModuleList::serverEntry()});
}

} // namespace RemoteLibraryQueriesTest
