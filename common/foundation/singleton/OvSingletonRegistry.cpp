#include "singleton/OvSingletonRegistry.h"

#include <QHash>

#include <cxxabi.h>
#include <cstdlib>
#include <mutex>

namespace {

struct SingletonTable
{
    std::mutex mutex;
    QHash<QString, bool> deleted;
};

SingletonTable &singletonTable()
{
    // Never destroyed: release callbacks may still consult it during exit.
    static SingletonTable *table = new SingletonTable;
    return *table;
}

} // namespace

QString OvSingletonRegistry::typeName(const std::type_info &type)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : type.name());
    std::free(readable);
    return name;
}

void OvSingletonRegistry::markCreated(const QString &typeName)
{
    SingletonTable &table = singletonTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.deleted.insert(typeName, false);
}

void OvSingletonRegistry::markDeleted(const QString &typeName)
{
    SingletonTable &table = singletonTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.deleted.insert(typeName, true);
}

bool OvSingletonRegistry::isDeleted(const QString &typeName)
{
    SingletonTable &table = singletonTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.deleted.value(typeName, false);
}
