#include "runner/WebPage.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "office/shared/OvOfficeLogger.h"
#include "ovconfig/OvConfiger.h"
#include "runner/OvBrowserMessage.h"
#include "runner/PasswordWidget.h"

#include <QApplication>
#include <QAuthenticator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineClientCertificateSelection>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineView>

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::authenticationRequired, this, &WebPage::handleAuthenticationRequired);
    connect(this, &QWebEnginePage::featurePermissionRequested, this, &WebPage::handleFeaturePermissionRequested);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this, &WebPage::handleProxyAuthenticationRequired);
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [this](QWebEngineRegisterProtocolHandlerRequest request) {
                const QString text = tr("允许%1打开所有%2链接？")
                                         .arg(request.origin().host(QUrl::FullyDecoded), request.scheme());
                const auto reply = OvTipDlg::question(nullptr, tr("许可请求"), text,
                                                      OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                                      OvFrameDialog::NoButton);
                reply == OvFrameDialog::Yes ? request.accept() : request.reject();
            });
    connect(this, &QWebEnginePage::selectClientCertificate, this, [](QWebEngineClientCertificateSelection selection) {
        const QString host = selection.host().host();
        if (!selection.certificates().isEmpty() && mayGetClientCertificate(host)) {
            selection.select(selection.certificates().first());
            return;
        }
        OvOfficeLogger::log("client certificate asked for and not sent:", host);
        selection.selectNone();
    });
}

QString WebPage::authenticationText(const QString &realm, const QUrl &url)
{
    return tr("在%2输入%1的用户名和密码").arg(realm.toHtmlEscaped(), url.toString().toHtmlEscaped());
}

QString WebPage::proxyText(const QString &proxyHost)
{
    return tr("使用以下参数连接到代理\"%1\"：").arg(proxyHost.toHtmlEscaped());
}

bool WebPage::mayGetClientCertificate(const QString &host)
{
    const QString listed = OvConfiger::instance()->stringValue(QLatin1String(certificateHostsKey));
    const QStringList hosts = listed.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    return !host.isEmpty() && hosts.contains(host, Qt::CaseInsensitive);
}

bool WebPage::askPassword(const QString &title, const QString &information, bool parked, QString *user,
                          QString *password)
{
    auto *form = new QWidget;
    PasswordWidget ui;
    ui.setupUi(form);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    ui.m_iconLabel->setText(QString());
    ui.m_iconLabel->setPixmap(icon.pixmap(32, 32));
    ui.m_infoLabel->setText(information);
    ui.m_infoLabel->setWordWrap(true);
    // A top-level prompt: the runner's window may stand off the screen.
    OvFrameDialog dialog(title, form, nullptr, OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel),
                         OvFrameDialog::Ok, OvFrameDialog::ResizeFlags(), false, RECT{20, 26, 20, 10});
    QPointer<OvFrameDialog> open(&dialog);
    if (parked) {
        QTimer::singleShot(parkedAnswerTimeout, &dialog, [open] {
            if (!open)
                return;
            OvOfficeLogger::log("authentication unanswered for a minute while parked: cancelled");
            open->reject();
        });
    }
    if (dialog.exec(nullptr, false) != OvFrameDialog::Ok)
        return false;
    *user = ui.m_userNameLineEdit->text();
    *password = ui.m_passwordLineEdit->text();
    return true;
}

bool WebPage::isParked() const
{
    QWidget *shown = view();
    return shown && shown->window()->property("parked").toBool();
}

void WebPage::answer(QAuthenticator *auth, const QString &title, const QString &information)
{
    QString user, password;
    const bool given = askPassword(title, information, isParked(), &user, &password);
    if (given) {
        auth->setUser(user);
        auth->setPassword(password);
    } else {
        // A null authenticator cancels the request.
        *auth = QAuthenticator();
    }
}

void WebPage::handleAuthenticationRequired(const QUrl &requestUrl, QAuthenticator *auth)
{
    OvOfficeLogger::log("authentication asked by", loggableUrl(requestUrl.toString()));
    answer(auth, tr("要求身份验证"), authenticationText(auth->realm(), requestUrl));
}

void WebPage::handleProxyAuthenticationRequired(const QUrl &, QAuthenticator *auth, const QString &proxyHost)
{
    answer(auth, tr("要求代理身份验证"), proxyText(proxyHost));
}

void WebPage::handleFeaturePermissionRequested(const QUrl &securityOrigin, QWebEnginePage::Feature feature)
{
    setFeaturePermission(securityOrigin, feature, QWebEnginePage::PermissionDeniedByUser);
}

bool WebPage::certificateError(const QWebEngineCertificateError &error)
{
    OvOfficeLogger::log("certificate error, page not loaded:", loggableUrl(error.url().toString()), error.errorDescription());
    return false;
}
