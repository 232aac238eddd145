#pragma once
// The Qt engine's page of a type-1 view, answering what the engine asks
// while a page loads: server and proxy passwords in a framed prompt, a link
// scheme's handler after a question; no client certificate unless the
// settings name the site, no camera, microphone or location, and no page
// whose certificate is bad. The prompts stand on the visible screen, not on
// the parked window; one left unanswered for a minute while the window is
// parked is cancelled.
#include <QWebEnginePage>

class QAuthenticator;

class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    static constexpr int parkedAnswerTimeout = 60000;
    // Hosts (one a line or separated by ",") that may be sent the first
    // client certificate they ask for.
    static constexpr const char *certificateHostsKey = "BrowserClientCertificateHosts";

    WebPage(QWebEngineProfile *profile, QObject *parent);

    // The prompts' texts, as rich text.
    static QString authenticationText(const QString &realm, const QUrl &url);
    static QString proxyText(const QString &proxyHost);
    static bool mayGetClientCertificate(const QString &host);

    // The authentication prompt; true with what was typed on Ok.
    static bool askPassword(const QString &title, const QString &information, bool parked, QString *user,
                            QString *password);

protected:
    bool certificateError(const QWebEngineCertificateError &error) override;

private Q_SLOTS:
    void handleAuthenticationRequired(const QUrl &requestUrl, QAuthenticator *auth);
    void handleFeaturePermissionRequested(const QUrl &securityOrigin, QWebEnginePage::Feature feature);
    void handleProxyAuthenticationRequired(const QUrl &requestUrl, QAuthenticator *auth, const QString &proxyHost);

private:
    bool isParked() const;
    void answer(QAuthenticator *auth, const QString &title, const QString &information);
};
