#pragma once
// Listens for "web page loaded" (bus message 2607, the web page item as its
// sender) and reports the item's id and address to the remote-control
// service. The message is posted, so the item may be gone when it arrives:
// such a message is dropped.
#include <QObject>
#include <QString>

class OvWebPageLoadListener : public QObject
{
    Q_OBJECT
public:
    static constexpr int pageLoadedMessage = 2607;

    explicit OvWebPageLoadListener(QObject *parent = nullptr);
    ~OvWebPageLoadListener() override;

    // The address as remote clients get it: read tolerantly, written fully
    // encoded.
    static QString reportedUrl(const QString &path);

    // The application's listener: made when the application is ready and
    // deleted when it exits.
    static OvWebPageLoadListener *application();

protected:
    void customEvent(QEvent *event) override;
};
