#pragma once
// The receiving side of a project synchronisation, as the station request
// handlers run it: the project pack (11002), the question whether it is
// open (10015), the media files this station lacks (10009), the settings of
// this station's role (11008) and where a received file goes. Every pack
// comes from a peer: it is parsed with checks, and the handler decides
// whether the sending connection may ask. A project or settings come only
// from a connection that proved the station secret and belongs to a
// station of higher rank (a smaller role value) than this one.
// Main thread only.
#include <QByteArray>
#include <QString>
#include <QVariant>

class OvDataPack;
class OvProjectManager;

class OvProjectSyncReceiver
{
public:
    struct Sender
    {
        QString connection;
        bool proven = false;
        int role = 0;   // the node role of the sending station
    };

    static bool mayDirect(const Sender &sender, int localRole);

    // 11002: opens the pack after the current event; a pack arriving while
    // one is being opened waits, and only the newest waiting one is opened.
    static QVariant onProjectPack(OvProjectManager &manager, const Sender &sender, const QByteArray &pack);
    // 10015: whether the open project carries the syncid of numbered key 0.
    static QVariant onSyncIdQuestion(const OvProjectManager &manager, const QByteArray &pack);
    // 10009: sender paths of the media files missing here.
    static QVariant onMissingFilesQuestion(const OvProjectManager &manager);
    // 11008: the settings of the pack that sync to this station's role;
    // secrets, the media cache folder and password tables are never taken.
    static QVariant onSettings(const Sender &sender, const QByteArray &pack);
    // Where a file received from the sender goes: the media path of the open
    // project that the sender path was resolved to, inside the media cache
    // folder; empty to refuse it.
    static QString fileTarget(const OvProjectManager &manager, const Sender &sender, const QString &senderPath);

    static bool parse(const QByteArray &bytes, OvDataPack &pack);
    // Whether a received pack is being opened or waits to be.
    static bool isReceiving();
};
