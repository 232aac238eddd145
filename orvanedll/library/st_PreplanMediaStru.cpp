#include "library/st_PreplanMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

static const OvMediaTypeRegistration prePlanRecordMaker(MT_PrePlan, &st_PreplanMediaStru::emptyRecord);

namespace {

const QString nullGuid = QStringLiteral("{nullptr_guid}");

void appendDeepCopies(const OvDataPack &from, OvDataPack to)
{
    for (const OvDataPack &child : from.children())
        to.appendChild(child.clone());
}

} // namespace

st_PreplanMediaStru::st_PreplanMediaStru() = default;

std::shared_ptr<st_MediaInfoStru> st_PreplanMediaStru::emptyRecord()
{
    return std::make_shared<st_PreplanMediaStru>();
}

int st_PreplanMediaStru::validKvIndex(int stored)
{
    return stored >= 0 && stored <= 2 ? stored : noKvKey;
}

void st_PreplanMediaStru::pack(OvDataPack pack) const
{
    pack.setValue(QStringLiteral("name"), name);
    // A pre-plan has no file; a missing path is written as the empty text a
    // stored one reads back, so a new project's pack equals the one it is
    // opened as.
    pack.setValue(QStringLiteral("path"), path.isNull() ? QStringLiteral("") : path);
    pack.setValue(QStringLiteral("guid"), resourceid);
    pack.setValue(QStringLiteral("createType"), createType);
    pack.setValue(QStringLiteral("shortcut"), shortcut);
    pack.setValue(QStringLiteral("kvshortcut"), kvshortcut);
    pack.setValue(QStringLiteral("dataType"), dataType);
    pack.setValue(QStringLiteral("cloneFrom"), cloneFrom);
    pack.setValue(QStringLiteral("invokeType"), invokeType);
    pack.setValue(QStringLiteral("isusing"), isusing);
    pack.setValue(QStringLiteral("used"), used);
    pack.setValue(QStringLiteral("timeCodeSnd"), timeCodeSnd);
    pack.setValue(QStringLiteral("timeCodeOffset"), timeCodeOffset);
    pack.setValue(QStringLiteral("timeCodeLoop"), timeCodeLoop);
    pack.setValue(QStringLiteral("timeCodeLoopPeroid"), timeCodeLoopPeroid);
    pack.setValue(QStringLiteral("inDuration"), inDuration);
    pack.setValue(QStringLiteral("outDuration"), outDuration);
    appendDeepCopies(programPack, pack);
}

void st_PreplanMediaStru::unpack(const OvDataPack &pack)
{
    // Keys as literals: a library load unpacks every pre-plan it reads, and a
    // key made from Latin-1 text would cost an allocation per value.
    const auto read = [&pack](const QString &key, const QVariant &fallback = QVariant()) {
        return pack.value(key, fallback);
    };
    name = read(QStringLiteral("name")).toString();
    path = read(QStringLiteral("path")).toString();
    resourceid = read(QStringLiteral("guid"), nullGuid).toString();
    shortcut = read(QStringLiteral("shortcut")).toString();
    // A pack without a KV key (or with a value no key has) binds no key:
    // reading it as "Alt+1" would take that key from its owner on load.
    bool isNumber = false;
    const int storedKey = read(QStringLiteral("kvshortcut"), noKvKey).toInt(&isNumber);
    kvshortcut = isNumber ? validKvIndex(storedKey) : noKvKey;
    createType = read(QStringLiteral("createType")).toInt();
    dataType = read(QStringLiteral("dataType")).toInt();
    invokeType = read(QStringLiteral("invokeType")).toInt();
    // A missing source reads as empty; both it and the null GUID mean none.
    cloneFrom = read(QStringLiteral("cloneFrom")).toString();
    used = read(QStringLiteral("used")).toBool();
    isusing = read(QStringLiteral("isusing")).toBool();
    timeCodeSnd = read(QStringLiteral("timeCodeSnd")).toBool();
    timeCodeOffset = read(QStringLiteral("timeCodeOffset")).toLongLong();
    timeCodeLoop = read(QStringLiteral("timeCodeLoop")).toBool();
    timeCodeLoopPeroid = read(QStringLiteral("timeCodeLoopPeroid"), defaultLoopPeriod).toLongLong();
    inDuration = read(QStringLiteral("inDuration"), defaultFade).toInt();
    outDuration = read(QStringLiteral("outDuration"), defaultFade).toInt();
    appendDeepCopies(pack, programPack);
}
