#include "project/OvGlobalInitializer.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

#include <QPixmap>

class IOrvaneDllProvider;

// The library's export; present when the whole library is linked, absent in
// test programs that link this area alone.
extern "C" IOrvaneDllProvider *GetDllProvider() __attribute__((weak));

OvGlobalInitializer *OvGlobalInitializer::instance()
{
    if (GetDllProvider)
        GetDllProvider();
    return Instance<OvGlobalInitializer>::instance();
}

void OvGlobalInitializer::addInitializer(Initializer initializer)
{
    if (initializer)
        m_initializers.push_back(std::move(initializer));
}

void OvGlobalInitializer::runInitializers()
{
    // A closure may add further ones; they run in this sweep too.
    for (size_t at = 0; at < m_initializers.size(); ++at) {
        const Initializer run = m_initializers[at];
        run();
    }
}

namespace {
// The global-control ids of mute and volume.
enum { SetMuteId = 1, SetVolumeId = 2 };

bool runOnThisStation(int typeId, const QVariant &value)
{
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), value);
    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    if (!command)
        return false;
    command->setSyncFlags(0);
    OvCMD::executeCommand(command);
    return true;
}
} // namespace

void OvGlobalInitializer::setMuteUnsynced(bool mute)
{
    if (!runOnThisStation(SetMuteId, mute)) {
        qCWarning(lcOrvane) << "No global mute command in this build: mute" << mute << "only stored";
        OvConfiger::instance()->setConfigValue(QStringLiteral("Mute"), mute);
    }
}

void OvGlobalInitializer::setVolumeUnsynced(int volume)
{
    if (!runOnThisStation(SetVolumeId, volume)) {
        qCWarning(lcOrvane) << "No global volume command in this build: volume" << volume << "only stored";
        OvConfiger::instance()->setConfigValue(QStringLiteral("Volume"), qBound(0, volume, 100));
    }
}

void OvGlobalInitializer::packPictureTable(OvDataPack &pack, int index, const QMap<QString, QPixmap> &table)
{
    pack.setValue(OvDataPack::positionalKey(index), pack.childCount());
    OvDataPack entries;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        OvDataPack entry;
        entry.setValue(OvDataPack::positionalKey(0), it.key());
        entry.setValue(OvDataPack::positionalKey(1), it.value());
        entries.appendChild(entry);
    }
    pack.appendChild(entries);
}

QMap<QString, QPixmap> OvGlobalInitializer::unpackPictureTable(const OvDataPack &pack, int index)
{
    QMap<QString, QPixmap> table;
    bool isIndex = false;
    const int child = pack.value(OvDataPack::positionalKey(index)).toInt(&isIndex);
    if (!isIndex || child < 0 || child >= pack.childCount())
        return table;
    for (const OvDataPack &entry : pack.childAt(child).children()) {
        const QVariant name = entry.value(OvDataPack::positionalKey(0));
        const QVariant picture = entry.value(OvDataPack::positionalKey(1));
        if (name.userType() == QMetaType::QString && picture.userType() == QMetaType::QPixmap)
            table.insert(name.toString(), picture.value<QPixmap>());
    }
    return table;
}

// Its meta-object stays in this object file, which the shell's tests link alone.
#include "moc_OvGlobalInitializer.cpp"
