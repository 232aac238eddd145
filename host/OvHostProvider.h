#pragma once
// The host's own provider (export GetOrvaneProvider) and its work-page
// builder. The station-network core is not part of this build: the provider
// answers null for it. Operation 4 makes a new remote-control message
// receiver, which the caller owns, around a command handler of the library.
#include "shell/IOrvaneHostObject.h"
#include "shell/IOrvaneProvider.h"

class OvHostProvider : public IOrvaneProvider
{
public:
    static OvHostProvider *instance();
    virtual ~OvHostProvider() = default;

    QObject *createNetworkCore(const QString &equipmentName, int deviceRole,
                               const QMap<QString, OvDataPack> &namedData, QObject *parent) override;
    void releaseNetworkCore(QObject **core) override;
    void *reserved2() override { return nullptr; }
    void *reserved3() override { return nullptr; }
    void *remoteMessageReceiver() override;
};

class OvHostWorkPageBuilder : public IOrvaneHostObject
{
public:
    explicit OvHostWorkPageBuilder(bool displayStation) : display(displayStation) {}
    virtual ~OvHostWorkPageBuilder() = default;
    QWidget *workPage(QWidget *window) override;

private:
    bool display;
};

extern "C" Q_DECL_EXPORT IOrvaneProvider *GetOrvaneProvider();
