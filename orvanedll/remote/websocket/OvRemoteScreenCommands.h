#pragma once
// The remote commands of the installation's outputs and screens and of the
// graphics adapter's largest texture. Each operation returns the reply
// text.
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

    // The corners under their literal dotted keys ("leftTop.x" ...).
    static QJsonObject cornersObject(const PointRect &corners);
};
