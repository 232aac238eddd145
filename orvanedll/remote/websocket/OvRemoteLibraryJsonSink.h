#pragma once
// Builds the "MediaLibs" array of the media-library tree as JSON values.
#include "remote/websocket/OvRemoteLibraryTreeSink.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class OvRemoteLibraryJsonSink : public OvRemoteLibraryTreeSink
{
public:
    void beginLibrary(const QString &name, int reportedType) override;
    void endLibrary() override;
    void beginGroup(const QString &name) override;
    void endGroup() override;
    void item(const QString &id, const QString &name, int type, Insert insert) override;

    QJsonArray libraries() const { return made; }

private:
    // The open library and groups, each with the entries made so far.
    struct Open
    {
        QJsonObject head;
        QJsonArray content;
    };
    QList<Open> open;
    QJsonArray made;
};
