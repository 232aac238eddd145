#pragma once
// The platform's messages, as the handler object's cloud operations run
// them for the link (OvCloudMessageTypes names them). Every command is
// answered once per (type, uuid): a repeat gets the stored reply again,
// word for word, and is not carried out a second time; a new one is carried
// out, its reply logged, stored and returned (DropFile: sent on the link
// once its entries are done). Refusals stay inside the reply: "state" 0 and
// a "msg" where an entry or a push was refused.
#include <QJsonObject>
#include <QString>

#include <functional>

class OvCloudPlatformLink;

class OvCloudCommands
{
public:
    static const char *const dropFileType;
    static const char *const delFileType;
    static const char *const devicesType;
    static const char *const pushStartType;
    static const char *const pushStopType;

    // The platform's login answer: its id for this program, then a status
    // report at once. No reply.
    static QString login(OvCloudPlatformLink *link, const QJsonObject &message);
    static QString dropFile(OvCloudPlatformLink *link, const QJsonObject &command);
    static QString delFileOnPos(OvCloudPlatformLink *link, const QJsonObject &command);
    static QString getAllFiles(OvCloudPlatformLink *link, const QJsonObject &command);
    static QString pushStreamStart(OvCloudPlatformLink *link, const QJsonObject &command);
    static QString pushStreamStop(OvCloudPlatformLink *link, const QJsonObject &command);

    // {"role" "orvane", "orvane_server_id", "type", "state" 1, "uuid"}.
    static QJsonObject replyStart(const QJsonObject &command, const char *type);
    static QString render(const QJsonObject &reply);
    // The reply as one line, with "params" {"device_command_info": [...]}
    // made of entries each rendered already (compact, comma-separated):
    // a DropFile's entries are rendered as each ends, while the next one
    // waits for its media, so its reply goes without rendering them all.
    static QString renderWithEntries(const QJsonObject &reply, const QByteArray &renderedEntries);

private:
    // Fills the reply and answers true, or false when it sends the reply
    // itself once it is done (the command is pending meanwhile).
    using CarryOut = std::function<bool(const QJsonObject &data, QJsonObject &reply)>;
    // The common frame: the stored reply of a repeat, nothing for a repeat
    // of a pending command, else the command carried out, its reply
    // logged, stored and rendered.
    static QString answer(OvCloudPlatformLink *link, const QJsonObject &command, const char *type, const CarryOut &carryOut);
};
