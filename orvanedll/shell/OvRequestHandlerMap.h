#pragma once
// The station requests this station answers: one process-wide table from
// request id to handler, filled by static registration while the library
// loads and only read afterwards. Each entry states which peers may send
// its request, and the table checks that on the connection the request came
// by before the handler runs: every peer must have proved the station
// secret, and the entry's rule narrows it further (a station of higher
// rank, the configured master, this station's master). A call made on this
// station (no connection) is always allowed.
//
// The station network hands each request here with its connection; the
// ids -1 to -9 of the network's own messages share the table. Main thread.
#include "network/link/OvRequestConnection.h"
#include "network/link/OvRequestTable.h"

#include "datapack/OvDataPack.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

class OvRequestHandlerMap
{
public:
    // Who may send a request over a peer's connection (always proven).
    enum class Senders {
        ThisStation,      // never a peer
        AnyPeer,          // any station of the group
        HigherRank,       // a station whose role value is smaller than this one's
        ConfiguredMaster, // the station the setting "ClockMaster" names; while it names
                          // none, the master this station relates to
        StationMaster,    // a master this station relates to, or the configured one
    };
    using Handler = std::function<QVariant(const OvRequestConnection *connection, const OvDataPack &pack)>;
    struct Entry
    {
        Handler handler;
        Senders senders = Senders::ThisStation;
        const char *name = "";
    };
    // What a peer gets back.
    struct Answer
    {
        QVariant result;
        QString description;
        bool known = false;
        bool refused = false;
    };

    static constexpr const char *unknownRequestText = "未注册消息类型，无法处理请求";
    static constexpr const char *answeredText = "无";
    static constexpr const char *refusedText = "请求被拒绝";
    // A waiting request's handler is asked again at this period.
    static constexpr int waitPollMs = 100;

    // A second registration of an id keeps the first and answers false.
    static bool registerHandler(int id, Senders senders, const char *name, Handler handler);
    // A handler that needs no connection.
    static bool registerHandler(int id, Senders senders, const char *name,
                                const std::function<QVariant(const OvDataPack &)> &handler);
    static const Entry *find(int id);
    static const std::map<int, Entry> &entries();
    // The table the command channels answer from: every registered id as an
    // OuterRequest, and the connections' own ids -1 to -9.
    static const OvRequestTable &requestHandlerMap();

    // Whether the connection may send the id's request (null: this station).
    static bool mayAsk(int id, const OvRequestConnection *connection);
    // Whether the connection is the one this station takes its clock from:
    // the "ClockMaster" setting's station, or while that names none, a
    // master this station relates to.
    static bool isClockMaster(const OvRequestConnection &connection);
    // The answer to the request: unknown ids and refused senders get an
    // empty result with their description, logged with the peer.
    static Answer answer(int id, const OvRequestConnection *connection, const OvDataPack &pack);
    // A request with the wait flag: asked every `waitPollMs` (the first time
    // one period after arrival), turning events except user input, until it
    // answers true or `waitMs` has passed; the result is then true or false.
    static Answer answerWaiting(int id, const OvRequestConnection *connection, const OvDataPack &pack, int waitMs);

    // This station's own answer (the handler called directly).
    static QVariant askHere(int id, const OvDataPack &pack = {});

    // The ten state questions: they answer whether a state was reached.
    static bool isStateQuestion(int id);

private:
    static std::map<int, Entry> &table();
    static OvRequestTable &channelTable();
};

// The request pack with a list of texts as its first positional argument.
OvDataPack requestTextListPack(const QStringList &texts);
QStringList requestTextList(const OvDataPack &pack);
