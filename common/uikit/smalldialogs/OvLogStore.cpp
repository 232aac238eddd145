#include "smalldialogs/OvLogStore.h"

#include "msgbus/OvMsgEngine.h"
#include "smalldialogs/OvLogMemoryStore.h"

#include <QCoreApplication>
#include <QHash>
#include <atomic>

namespace {
std::atomic<OvLogStore *> installedLogStore{nullptr};
}

QString logCategoryTitle(const QString &category)
{
    static const QHash<QString, const char *> titles = {
        {QStringLiteral("Orvane"), QT_TRANSLATE_NOOP("OvLogStore", "通用")},
        {QStringLiteral("SDNetWork"), QT_TRANSLATE_NOOP("OvLogStore", "自组网")},
        {QStringLiteral("Daemon"), QT_TRANSLATE_NOOP("OvLogStore", "伺服")},
        {QStringLiteral("NetworkStatus"), QT_TRANSLATE_NOOP("OvLogStore", "组网状态")},
        {QStringLiteral("Timing"), QT_TRANSLATE_NOOP("OvLogStore", "函数耗时")},
    };
    if (category.isEmpty())
        return QCoreApplication::translate("OvLogStore", "默认");
    const auto it = titles.constFind(category);
    return it == titles.cend() ? category : QCoreApplication::translate("OvLogStore", it.value());
}

OvLogStore::~OvLogStore()
{
    OvLogStore *self = this;
    installedLogStore.compare_exchange_strong(self, nullptr);
}

OvLogStore *OvLogStore::instance()
{
    return installedLogStore.load();
}

void OvLogStore::setInstance(OvLogStore *store)
{
    installedLogStore.store(store);
}

void OvLogMemoryStore::addRecord(const OvLogRecordPtr &record)
{
    if (!record)
        return;
    {
        QWriteLocker locked(&lock);
        records.append(record);
    }
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvLogMessages::kRecordAdded, std::any(record), true);
}

QList<OvLogRecordPtr> OvLogMemoryStore::messages(const Filter &filter) const
{
    QReadLocker locked(&lock);
    if (!filter)
        return records;
    QList<OvLogRecordPtr> result;
    for (const OvLogRecordPtr &record : records)
        if (filter(*record))
            result.append(record);
    return result;
}

void OvLogMemoryStore::removeMessages(const Filter &predicate)
{
    {
        QWriteLocker locked(&lock);
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const OvLogRecordPtr &r) { return !predicate || predicate(*r); }),
                      records.end());
    }
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(OvLogMessages::kRecordsRemoved, true);
}

int OvLogMemoryStore::count() const
{
    QReadLocker locked(&lock);
    return records.size();
}
