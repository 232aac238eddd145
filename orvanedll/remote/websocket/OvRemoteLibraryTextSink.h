#pragma once
// Writes the GetMediaLibs reply as text while the tree is walked: the same
// characters QJsonDocument's indented rendering gives the reply object
// (keys in order, four spaces a level, strings escaped alike), without
// building the JSON values first, which costs more than their rendering.
#include "remote/websocket/OvRemoteLibraryTreeSink.h"

#include <QByteArray>
#include <QVector>

class OvRemoteLibraryTextSink : public OvRemoteLibraryTreeSink
{
public:
    OvRemoteLibraryTextSink();

    void beginLibrary(const QString &name, int reportedType) override;
    void endLibrary() override;
    void beginGroup(const QString &name) override;
    void endGroup() override;
    void item(const QString &id, const QString &name, int type, Insert insert) override;

    int libraryCount() const { return libraries; }
    // The whole reply; only for a tree with at least one library ("MediaLibs"
    // is left out otherwise).
    QByteArray reply(const QString &identificationID);

    // A JSON string as QJsonDocument writes it.
    static void appendString(QByteArray &out, const QString &text);

private:
    // An open array: the level of the member holding it, its entry count,
    // and the name of the group it is the content of.
    struct Open
    {
        int level;
        int entries;
        QString groupName;
    };
    void indent(int level);
    // Starts an entry of the innermost array; the entry's own level.
    int startEntry();
    void closeArray(const Open &array);
    void member(int level, const char *key);
    void textMember(int level, const char *key, const QString &text, bool last);
    void literalMember(int level, const char *key, const QByteArray &literal, bool last);
    void closeEntry(int level);

    QByteArray out;
    QVector<Open> open;
    int libraries = 0;
};
