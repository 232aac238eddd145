// The common and splicer modules: their trees, their JSON both ways, the
// splicer's defaults, and what bad or oversized JSON reads as.
#include "control/centralcontrol/OvCCtrlJsonReader.h"
#include "control/centralcontrol/OvCCtrlSplicerModule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace ModulesTest {

using namespace CentralControl;

QJsonObject parsed(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Every field of a tree, GUIDs included, as one text to compare.
// Containers carry no connection: only their name, kind and GUID count.
QString treeText(const CmdLetPtr &node, int depth = 0)
{
    QString text = node->itemKind != st_CommonCmdLet::Command
        ? QStringLiteral("%1%2|%3|%4\n").arg(QString(depth, QLatin1Char(' ')), node->name).arg(node->itemKind).arg(node->guid)
        : QStringLiteral("%1%2|%3|%4|%5|%6:%7|%8|%9|%10|%11|%12|%13|%14|%15\n")
                       .arg(QString(depth, QLatin1Char(' ')), node->name)
                       .arg(node->itemKind)
                       .arg(node->guid, node->commandText, node->address)
                       .arg(node->port)
                       .arg(node->com)
                       .arg(node->baudRate)
                       .arg(node->delayTime)
                       .arg(node->comDataBits)
                       .arg(node->comStopBit)
                       .arg(node->comParity)
                       .arg(node->connectionType)
                       .arg(node->commandSendType);
    for (const CmdLetPtr &child : node->children) {
        EXPECT_EQ(child->parent.toStrongRef(), node);
        text += treeText(child, depth + 1);
    }
    return text;
}

CmdLetPtr addCommand(const CmdLetPtr &button, const QString &text, int connection, int sendType)
{
    CmdLetPtr command = OvCCtrlCommonModule::newCmdLet(QStringLiteral("cmd"), st_CommonCmdLet::Command, button);
    command->commandText = text;
    command->connectionType = connection;
    command->commandSendType = sendType;
    command->address = QStringLiteral("10.0.0.7");
    command->port = 4001;
    command->com = QStringLiteral("ttyUSB9");
    command->baudRate = 9600;
    command->delayTime = 50;
    command->comDataBits = 7;
    command->comStopBit = 3;
    command->comParity = 4;
    return command;
}

TEST(OvCCtrlCommonModule, WritingAndReadingGivesTheSameModule)
{
    OvCCtrlCommonModule module(QStringLiteral("大厅"), 0);
    module.moduleData()->guid = QStringLiteral("{m}");
    module.moduleData()->lineMaxNum = 6;
    module.moduleData()->orientation = 2;
    module.setImageIndex(3);
    module.setVisible(false);
    const CmdLetPtr group = OvCCtrlCommonModule::newCmdLet(QStringLiteral("组1"), 0, module.rootCmdLet());
    const CmdLetPtr button = OvCCtrlCommonModule::newCmdLet(QStringLiteral("开"), 0, group);
    addCommand(button, QStringLiteral("a1 b2"), 1, 0);
    addCommand(button, QStringLiteral("#param1 to #param2\n"), 0, 1);
    addCommand(button, QString(), 2, 3);
    OvCCtrlCommonModule::newCmdLet(QStringLiteral("空"), 0, group, 0);

    const QJsonObject json = module.toJson();
    OvCCtrlCommonModule back(json, 0);
    EXPECT_EQ(treeText(back.rootCmdLet()).toStdString(), treeText(module.rootCmdLet()).toStdString());
    EXPECT_EQ(back.moduleName(), QStringLiteral("大厅"));
    EXPECT_EQ(back.rootCmdLet()->name, QStringLiteral("大厅"));
    EXPECT_EQ(back.moduleData()->guid, QStringLiteral("{m}"));
    EXPECT_EQ(back.moduleData()->lineMaxNum, 6);
    EXPECT_EQ(back.moduleData()->orientation, 2);
    EXPECT_EQ(back.imageIndex(), 3);
    EXPECT_FALSE(back.isVisible());
    EXPECT_EQ(back.toJson(), json);

    const QJsonObject writtenGroup = json.value(QStringLiteral("commandGroups")).toArray().at(0).toObject();
    EXPECT_EQ(writtenGroup.value(QStringLiteral("commandGroups")), QJsonValue(QJsonArray()));
    EXPECT_FALSE(writtenGroup.contains(QStringLiteral("connectionType")));
    EXPECT_EQ(writtenGroup.value(QStringLiteral("commandPackages")).toArray().at(0).toObject().value(QStringLiteral("packageName")),
              QStringLiteral("空"));
}

TEST(OvCCtrlCommonModule, NewNodesGoWhereAskedWithFreshGuids)
{
    auto root = CmdLetPtr::create();
    const CmdLetPtr a = OvCCtrlCommonModule::newCmdLet(QStringLiteral("a"), 0, root);
    const CmdLetPtr b = OvCCtrlCommonModule::newCmdLet(QStringLiteral("b"), 0, root, 0);
    const CmdLetPtr c = OvCCtrlCommonModule::newCmdLet(QStringLiteral("c"), 0, root, 9);
    const CmdLetPtr d = OvCCtrlCommonModule::newCmdLet(QStringLiteral("d"), 1, root, 2);
    QStringList order;
    for (const CmdLetPtr &child : root->children)
        order << child->name;
    EXPECT_EQ(order, QStringList({"b", "a", "d", "c"}));
    EXPECT_TRUE(a->guid.startsWith(QLatin1Char('{')) && a->guid.endsWith(QLatin1Char('}')));
    EXPECT_NE(a->guid, b->guid);
    EXPECT_EQ(d->itemKind, 1);
    EXPECT_EQ(d->port, 56000);
    EXPECT_EQ(d->com, QStringLiteral("COM1"));
}

TEST(OvCCtrlCommonModule, StoredJsonReadsAsThePartsSay)
{
    const QJsonObject json = parsed(R"({"moduleName": "M", "guid": "",
        "commandGroups": [{"groupName": "G", "guid": "", "commandPackages": [{"packageName": "B", "commands": [
            {"name": "dropped", "commandSendType": 2},
            {"name": "delay", "commandSendType": 3, "delayTime": 500},
            {"name": "bare"},
            {"name": "far", "com": "COM9", "connectionType": 0},
            7,
            {"name": 5, "port": "80", "baudRate": 1.5, "commandText": ["x"], "connectionType": 1e300, "comDataBits": true}
        ]}]}]})");
    OvCCtrlCommonModule module(json, 0);
    EXPECT_EQ(module.moduleData()->lineMaxNum, 0);
    EXPECT_EQ(module.moduleData()->orientation, 0);
    EXPECT_TRUE(module.isVisible());
    EXPECT_TRUE(module.moduleData()->guid.startsWith(QLatin1Char('{')));
    const CmdLetPtr group = module.rootCmdLet()->children.value(0);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->guid.size(), 38);
    const QList<CmdLetPtr> commands = group->children.value(0)->children;
    QStringList names;
    for (const CmdLetPtr &command : commands)
        names << command->name;
    EXPECT_EQ(names, QStringList({"delay", "bare", "far", "", ""}));
    const st_CommonCmdLet &bare = *commands.at(1);
    EXPECT_EQ(bare.port, 0);
    EXPECT_EQ(bare.connectionType, 0) << "a command without a connection type is a COM command";
    EXPECT_EQ(bare.comDataBits, 8);
    EXPECT_EQ(bare.comStopBit, 1);
    EXPECT_EQ(bare.com, QString());
    EXPECT_EQ(commands.at(2)->com, QStringLiteral("COM9")) << "an unknown port is kept as written";
    const st_CommonCmdLet &wrong = *commands.at(4);
    EXPECT_EQ(wrong.port, 0);
    EXPECT_EQ(wrong.baudRate, 0);
    EXPECT_EQ(wrong.commandText, QString());
    EXPECT_EQ(wrong.connectionType, 0);
    EXPECT_EQ(wrong.comDataBits, 8);
}

QJsonObject nested(int depth)
{
    QJsonObject node{{QStringLiteral("name"), QStringLiteral("leaf")}};
    for (int level = 0; level < depth; ++level)
        node = QJsonObject{{QStringLiteral("packageName"), QStringLiteral("level")},
                           {QStringLiteral("commands"), QJsonArray{node}}};
    return node;
}

int countNodes(const CmdLetPtr &node)
{
    int count = 1;
    for (const CmdLetPtr &child : node->children)
        count += countNodes(child);
    return count;
}

TEST(OvCCtrlCommonModule, ReadingIsBoundedInDepthNodesAndText)
{
    // Root, group, button, command: a fifth level is not read.
    OvCCtrlCommonModule deep(QJsonObject{{QStringLiteral("commandGroups"), QJsonArray{nested(8)}}}, 0);
    EXPECT_EQ(countNodes(deep.rootCmdLet()), 4);

    QJsonArray many;
    for (int i = 0; i < OvCCtrlJsonReader::maxNodesPerModule + 50; ++i)
        many.append(QJsonObject{{QStringLiteral("groupName"), QStringLiteral("g")}});
    OvCCtrlCommonModule wide(QJsonObject{{QStringLiteral("commandGroups"), many}}, 0);
    EXPECT_EQ(wide.rootCmdLet()->children.size(), OvCCtrlJsonReader::maxNodesPerModule);

    const QString huge(OvCCtrlJsonReader::maxTextLength * 4, QLatin1Char('x'));
    OvCCtrlCommonModule named(QJsonObject{{QStringLiteral("moduleName"), huge}}, 0);
    EXPECT_EQ(named.moduleName().size(), OvCCtrlJsonReader::maxTextLength);
}

// The splicer's keys and defaults, as both descriptions of the module give
// them: a module made by name and one read from an object without them.
struct SplicerKey
{
    const char *key;
    QJsonValue byName;
    QJsonValue whenMissing;
};

TEST(OvCCtrlSplicerModule, KeysAndDefaultsAgreeWithBothDescriptions)
{
    const SplicerKey keys[] = {
        {"moduleType", 2, 2},          {"company", 0, 0},          {"deviceType", 0, 0},
        {"connectionType", 1, 0},      {"address", "", ""},        {"port", 56000, 0},
        {"com", "COM1", ""},           {"baudRate", 115200, 0},    {"enableCmd", false, false},
        {"enableAudioMap", false, false},
        {"audioMatrixInfo",
         QJsonObject{{"signalSourceAudioInputMap", QJsonArray()}, {"windowAudioOutputMap", QJsonArray()}},
         QJsonObject{{"signalSourceAudioInputMap", QJsonArray()}, {"windowAudioOutputMap", QJsonArray()}}},
    };
    OvCCtrlSplicerModule byName(QStringLiteral("拼接器"));
    OvCCtrlSplicerModule::addDefaultCommands(byName.rootCmdLet());
    OvCCtrlSplicerModule fromEmpty(QJsonObject{});
    const QJsonObject named = byName.toJson();
    const QJsonObject empty = fromEmpty.toJson();
    for (const SplicerKey &k : keys) {
        EXPECT_EQ(named.value(QLatin1String(k.key)), k.byName) << k.key;
        EXPECT_EQ(empty.value(QLatin1String(k.key)), k.whenMissing) << k.key;
    }
    EXPECT_EQ(byName.splicerData(), byName.moduleData().dynamicCast<st_SplicerModuleStru>());

    const CmdLetPtr group = byName.rootCmdLet()->children.value(0);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, QStringLiteral("组1"));
    ASSERT_EQ(group->children.size(), 2);
    EXPECT_EQ(group->children.at(0)->name, QStringLiteral("切换信号源联动切换音频"));
    EXPECT_EQ(group->children.at(1)->name, QStringLiteral("设置输出音量"));
    for (const CmdLetPtr &button : group->children) {
        EXPECT_EQ(button->itemKind, 0);
        EXPECT_TRUE(button->children.isEmpty());
    }
}

TEST(OvCCtrlSplicerModule, WritingAndReadingKeepsFieldsMapsAndPlaceholders)
{
    OvCCtrlSplicerModule module(QStringLiteral("拼接器"));
    OvCCtrlSplicerModule::addDefaultCommands(module.rootCmdLet());
    const QSharedPointer<st_SplicerModuleStru> data = module.splicerData();
    data->guid = QStringLiteral("{s}");
    data->connectionType = 2;
    data->address = QStringLiteral("192.168.1.20");
    data->port = 4002;
    data->com = QStringLiteral("ttyS3");
    data->baudRate = 38400;
    data->enableCmd = true;
    data->enableAudioMap = true;
    data->audioMatrixInfo->signalSourceAudioInputMap = {{"1", "7"}, {"1", "8"}, {"", "x"}};
    data->audioMatrixInfo->windowAudioOutputMap = {{"w2", "o3"}};
    const CmdLetPtr button = module.rootCmdLet()->children.at(0)->children.at(0);
    addCommand(button, QStringLiteral("SW #param1 #param2\r\n"), 1, 1);

    const QJsonObject json = module.toJson();
    OvCCtrlSplicerModule back(json);
    EXPECT_EQ(back.toJson(), json);
    EXPECT_EQ(treeText(back.rootCmdLet()).toStdString(), treeText(module.rootCmdLet()).toStdString());
    const st_SplicerModuleStru &read = *back.splicerData();
    EXPECT_EQ(read.connectionType, 2);
    EXPECT_EQ(read.address, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(read.baudRate, 38400);
    EXPECT_EQ(read.audioMatrixInfo->signalSourceAudioInputMap, data->audioMatrixInfo->signalSourceAudioInputMap);
    EXPECT_EQ(read.audioMatrixInfo->windowAudioOutputMap, data->audioMatrixInfo->windowAudioOutputMap);
    EXPECT_EQ(read.root->children.at(0)->children.at(0)->children.at(0)->commandText, QStringLiteral("SW #param1 #param2\r\n"));
}

TEST(OvCCtrlSplicerModule, APartialAudioMatrixKeepsTheAbsentList)
{
    OvCCtrlSplicerModule module(QStringLiteral("s"));
    module.splicerData()->audioMatrixInfo->signalSourceAudioInputMap = {{"a", "b"}};
    module.fromJson(parsed(R"({"audioMatrixInfo": {"windowAudioOutputMap": [{"windowID": "w"}, 3]}})"));
    const st_AudioMatrixInfoStru &maps = *module.splicerData()->audioMatrixInfo;
    EXPECT_EQ(maps.signalSourceAudioInputMap, (QList<QPair<QString, QString>>{{"a", "b"}}));
    EXPECT_EQ(maps.windowAudioOutputMap, (QList<QPair<QString, QString>>{{"w", ""}, {"", ""}}));
}

} // namespace ModulesTest
