#pragma once
// The remote commands of the installation's outputs and screens, the
// graphics adapter's largest texture, and the central-control pictures,
// which this build does not keep: that command answers "code" 0 with an
// "error" and "msg" that say so. Each operation returns the reply text.
#include <QJsonObject>
#include <QString>

struct PointRect;

class OvRemoteScreenCommands
{
public:
    // What the client is told when the adapter cannot say.
    static constexpr int fallbackTexture = 15000;

    static QString monitors(const QString &id);
    static QString screenList(const QString &id);
    static QString maxTexture(const QString &id);
    static QString centreControlPictures(const QString &id);

    // The corners under their literal dotted keys ("leftTop.x" ...).
    static QJsonObject cornersObject(const PointRect &corners);

private:
    static QJsonObject notBuilt();
};
