#include "remote/websocket/OvRemoteLibraryJsonSink.h"

void OvRemoteLibraryJsonSink::beginLibrary(const QString &name, int reportedType)
{
    open.append({{{QStringLiteral("MediaGroup"), name}, {QStringLiteral("MediaGrouptype"), reportedType}}, {}});
}

void OvRemoteLibraryJsonSink::endLibrary()
{
    Open library = open.takeLast();
    library.head.insert(QStringLiteral("data"), library.content);
    made.append(library.head);
}

void OvRemoteLibraryJsonSink::beginGroup(const QString &name)
{
    open.append({{{QStringLiteral("isGroup"), true}, {QStringLiteral("name"), name}}, {}});
}

void OvRemoteLibraryJsonSink::endGroup()
{
    Open group = open.takeLast();
    group.head.insert(QStringLiteral("data"), group.content);
    open.last().content.append(group.head);
}

void OvRemoteLibraryJsonSink::item(const QString &id, const QString &name, int type, Insert insert)
{
    QJsonObject entry{{QStringLiteral("isGroup"), false}, {QStringLiteral("type"), type},
                      {QStringLiteral("name"), name}, {QStringLiteral("id"), id}};
    if (insert != NoInsert)
        entry.insert(QStringLiteral("isInsert"), insert == IsInsert);
    open.last().content.append(entry);
}
