#include "ui/settings/OvGlobalCloudPlatformSet.h"

#include "ui/settings/OvSettingsForm.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QGroupBox>
#include <QHostAddress>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

using namespace OvSettingsForm;

const QString OvGlobalCloudPlatformSet::noSerial = QStringLiteral("PlatformSN_NULL");

namespace {
const QString addressKey = QStringLiteral("CloudPlatformAddress");
const QString serialKey = QStringLiteral("CloudPlatformSN");
const QString mediaRootsKey = QStringLiteral("CloudPlatformMediaRoots");
const QString pushHostsKey = QStringLiteral("CloudPlatformPushHosts");

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(210);
    edit->setMaxLength(100);
    return edit;
}
}

OvGlobalCloudPlatformSet::OvGlobalCloudPlatformSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalCloudPlatformSet"));
    auto *page = new QVBoxLayout(this);
    QGroupBox *box = group(page, this, "groupBox", tr("云平台"));
    auto *rows = static_cast<QVBoxLayout *>(box->layout());
    QHBoxLayout *address = row(rows, box);
    address->addWidget(label(box, tr("地址:"), 50));
    lineEdit_address = field(box, "lineEdit_address");
    address->addWidget(lineEdit_address);
    address->addWidget(greyNote(box, tr("填写平台ip地址或域名")));
    label_error = new QLabel(tr("地址格式不正确"), box);
    label_error->setObjectName(QStringLiteral("label_error"));
    label_error->setStyleSheet(QStringLiteral("color: red;"));
    address->addWidget(label_error);
    address->addStretch();
    QHBoxLayout *serial = row(rows, box);
    serial->addWidget(label(box, QStringLiteral("SN"), 50));
    lineEdit_SN = field(box, "lineEdit_SN");
    serial->addWidget(lineEdit_SN);
    serial->addWidget(greyNote(box, tr("限数字、字母、下划线、限30字符")));
    serial->addStretch();
    // What the platform may name: the folders its media may come from and
    // the hosts the output may be pushed to besides the platform's own.
    QHBoxLayout *roots = row(rows, box);
    roots->addWidget(label(box, tr("媒体目录:"), 50));
    lineEdit_mediaRoots = field(box, "lineEdit_mediaRoots");
    lineEdit_mediaRoots->setMaxLength(2000);
    roots->addWidget(lineEdit_mediaRoots);
    roots->addWidget(greyNote(box, tr("平台可播放的文件夹，以;分隔")));
    roots->addStretch();
    QHBoxLayout *hosts = row(rows, box);
    hosts->addWidget(label(box, tr("推流主机:"), 50));
    lineEdit_pushHosts = field(box, "lineEdit_pushHosts");
    lineEdit_pushHosts->setMaxLength(2000);
    hosts->addWidget(lineEdit_pushHosts);
    hosts->addWidget(greyNote(box, tr("平台地址以外允许推流的主机，以;分隔")));
    hosts->addStretch();
    page->addStretch();

    OvConfiger *store = OvConfiger::instance();
    lineEdit_address->setText(store->stringValue(addressKey));
    lineEdit_mediaRoots->setText(listText(store->value(mediaRootsKey)));
    lineEdit_pushHosts->setText(listText(store->value(pushHostsKey)));
    label_error->hide();
    const QString stored = store->stringValue(serialKey);
    lineEdit_SN->setText(stored == noSerial ? newSerial() : stored);
    connect(lineEdit_address, &QLineEdit::textChanged, this, &OvGlobalCloudPlatformSet::validateAddress);
}

QString OvGlobalCloudPlatformSet::newSerial()
{
    QString guid = createGuid();
    guid.remove(QRegularExpression(QStringLiteral("[{}-]")));
    return guid.left(16).toLower();
}

bool OvGlobalCloudPlatformSet::isAddress(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(?=^.{3,255}$)[a-zA-Z0-9][-a-zA-Z0-9]{0,62}(\\.[a-zA-Z0-9][-a-zA-Z0-9]{0,62})+$"));
    return pattern.match(text).hasMatch();
}

bool OvGlobalCloudPlatformSet::isLinkAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("ws://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss")))
        return false;
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return false;
    if (url.port() == 0)
        return false;
    return isAddress(url.host()) || !QHostAddress(url.host()).isNull();
}

void OvGlobalCloudPlatformSet::validateAddress(const QString &text)
{
    label_error->setVisible(!text.isEmpty() && !isLinkAddress(text));
}

void OvGlobalCloudPlatformSet::getParam(QVariantMap &settings)
{
    OvConfiger *store = OvConfiger::instance();
    if (lineEdit_address->text() != store->stringValue(addressKey))
        settings.insert(addressKey, lineEdit_address->text());
    if (lineEdit_SN->text() != store->stringValue(serialKey))
        settings.insert(serialKey, lineEdit_SN->text());
    for (const auto &[edit, key] : {std::pair<QLineEdit *, QString>{lineEdit_mediaRoots, mediaRootsKey},
                                    std::pair<QLineEdit *, QString>{lineEdit_pushHosts, pushHostsKey}})
        if (edit->text().trimmed() != listText(store->value(key)))
            settings.insert(key, edit->text().trimmed());
}
