#pragma once
// Which released singletons were created and which of them have been deleted
// at release time. Entries are keyed by the class's readable type name (for
// example "OvMsgEngine" or "OvCMD::OvCommandManager") and are never removed.
#include <QString>

#include <typeinfo>

class OvSingletonRegistry
{
public:
    // Readable name of a type as the registry keys it.
    static QString typeName(const std::type_info &type);
    template <class T>
    static QString typeName() { return typeName(typeid(T)); }

    static void markCreated(const QString &typeName);
    static void markDeleted(const QString &typeName);
    // True once the type's object was deleted at release; false while it lives
    // and for a type that was never created.
    static bool isDeleted(const QString &typeName);
};

inline bool isSingletonDeleted(const QString &typeName)
{
    return OvSingletonRegistry::isDeleted(typeName);
}

template <class T>
bool isSingletonDeleted()
{
    return OvSingletonRegistry::isDeleted(OvSingletonRegistry::typeName<T>());
}
