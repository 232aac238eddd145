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
    pack.setValue(QStringLiteral("path"), path);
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
    const auto read = [&pack](const char *key, const QVariant &fallback = QVariant()) {
        return pack.value(QLatin1String(key), fallback);
    };
    name = read("name").toString();
    path = read("path").toString();
    resourceid = read("guid", nullGuid).toString();
    shortcut = read("shortcut").toString();
    // A pack without a KV key (or with a value no key has) binds no key:
    // reading it as "Alt+1" would take that key from its owner on load.
    bool isNumber = false;
    const int storedKey = read("kvshortcut", noKvKey).toInt(&isNumber);
    kvshortcut = isNumber ? validKvIndex(storedKey) : noKvKey;
    createType = read("createType").toInt();
    dataType = read("dataType").toInt();
    invokeType = read("invokeType").toInt();
    // A missing source reads as empty; both it and the null GUID mean none.
    cloneFrom = read("cloneFrom").toString();
    used = read("used").toBool();
    isusing = read("isusing").toBool();
    timeCodeSnd = read("timeCodeSnd").toBool();
    timeCodeOffset = read("timeCodeOffset").toLongLong();
    timeCodeLoop = read("timeCodeLoop").toBool();
    timeCodeLoopPeroid = read("timeCodeLoopPeroid", defaultLoopPeriod).toLongLong();
    inDuration = read("inDuration", defaultFade).toInt();
    outDuration = read("outDuration", defaultFade).toInt();
    appendDeepCopies(pack, programPack);
}
