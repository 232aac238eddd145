#include "OvHostProvider.h"

#include "DisplayPage.h"
#include "PlayPageWidget.h"

#include <QObject>

OvHostProvider *OvHostProvider::instance()
{
    static OvHostProvider provider;
    return &provider;
}

QObject *OvHostProvider::createNetworkCore(const QString &, int, const QMap<QString, OvDataPack> &, QObject *)
{
    return nullptr;
}

void OvHostProvider::releaseNetworkCore(QObject **core)
{
    if (!core)
        return;
    delete *core;
    *core = nullptr;
}

QWidget *OvHostWorkPageBuilder::workPage(QWidget *window)
{
    if (display)
        return new DisplayPage(window);
    return new PlayPageWidget(window);
}

extern "C" Q_DECL_EXPORT IOrvaneProvider *GetOrvaneProvider()
{
    return OvHostProvider::instance();
}
