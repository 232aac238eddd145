#include "runner/WebPage.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"

#include <QLineEdit>
#include <QUrl>
#include <gtest/gtest.h>

namespace webpagetest {

TEST(WebPage, PromptTextsEscapeWhatTheServerAndTheAddressBring)
{
    const QString text = WebPage::authenticationText(QStringLiteral("<b>Staff</b> & co"),
                                                     QUrl(QStringLiteral("http://127.0.0.1:8000/a?x=1&y=2")));
    EXPECT_NE(-1, text.indexOf(QStringLiteral("&lt;b&gt;Staff&lt;/b&gt; &amp; co")));
    EXPECT_NE(-1, text.indexOf(QStringLiteral("x=1&amp;y=2")));
    EXPECT_EQ(-1, text.indexOf(QStringLiteral("<b>")));
    const QString proxy = WebPage::proxyText(QStringLiteral("proxy<1>"));
    EXPECT_NE(-1, proxy.indexOf(QStringLiteral("\"proxy&lt;1&gt;\"：")));
}

// Types the fields of the prompt, then presses its button.
OvDialogAutoAnswer::Answer typeAndPress(const QString &user, const QString &password, const QString &button)
{
    return [=](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("m_userNameLineEdit"))->setText(user);
        dialog->findChild<QLineEdit *>(QStringLiteral("m_passwordLineEdit"))->setText(password);
        OvDialogAutoAnswer::click(dialog, button);
    };
}

TEST(WebPage, ThePasswordPromptPassesWhatWasTypedOnOkOnly)
{
    const struct
    {
        QString user;
        QString password;
        QString button;
        bool given;
    } cases[] = {
        {"operator", "s3cret&<", "确认", true},
        {"", "only-password", "确认", true},
        {"operator", "s3cret", "取消", false},
    };
    for (const auto &c : cases) {
        OvDialogAutoAnswer answers;
        answers.run(typeAndPress(c.user, c.password, c.button));
        QString user = "unchanged", password = "unchanged";
        EXPECT_EQ(c.given, WebPage::askPassword("要求身份验证", "info", false, &user, &password))
            << c.button.toStdString();
        EXPECT_EQ(1, answers.answered());
        EXPECT_EQ(c.given ? c.user : QStringLiteral("unchanged"), user);
        EXPECT_EQ(c.given ? c.password : QStringLiteral("unchanged"), password);
    }
}

TEST(WebPage, ClientCertificatesGoOnlyToTheSitesTheSettingsName)
{
    EXPECT_FALSE(WebPage::mayGetClientCertificate(QStringLiteral("bank.example")));
    OvConfiger::instance()->setConfigValue(QLatin1String(WebPage::certificateHostsKey),
                                           QStringLiteral("intranet.example, Bank.Example"));
    EXPECT_TRUE(WebPage::mayGetClientCertificate(QStringLiteral("bank.example")));
    EXPECT_TRUE(WebPage::mayGetClientCertificate(QStringLiteral("intranet.example")));
    EXPECT_FALSE(WebPage::mayGetClientCertificate(QStringLiteral("example")));
    EXPECT_FALSE(WebPage::mayGetClientCertificate(QString()));
    OvConfiger::instance()->setConfigValue(QLatin1String(WebPage::certificateHostsKey), QString());
}

} // namespace webpagetest
