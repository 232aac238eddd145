#include "dialogs/OvTipBody.h"

#include "style/OvUikitResources.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>
#include <map>
#include <mutex>

QWidget *OvTipBody::makeContent(QWidget *parent, int iconSide, bool centred)
{
    auto *content = new QWidget(parent);
    iconLabel = new QLabel(content);
    iconLabel->setFixedSize(iconSide, iconSide);
    textLabel = new QLabel(content);
    textLabel->setWordWrap(true);
    textLabel->setStyleSheet(QStringLiteral("color:white;"));
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (centred)
        layout->addStretch();
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    if (centred)
        layout->addStretch();
    return content;
}

void OvTipBody::setIcon(int icon, const QString &path)
{
    OvUikitResources::ensureLoaded();
    iconLabel->setProperty("__icon__", icon);
    iconLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

int OvTipBody::icon() const
{
    return iconLabel->property("__icon__").toInt();
}

void OvTipBody::setIconPixmap(const QPixmap &picture)
{
    iconLabel->setProperty("__icon__", 0);
    iconLabel->setPixmap(picture);
}

QPixmap OvTipBody::iconPixmap() const
{
    return iconLabel->pixmap(Qt::ReturnByValue);
}

void OvTipBody::setText(const QString &text)
{
    textLabel->setText(text);
}

QString OvTipBody::text() const
{
    return textLabel->text();
}

void OvTipBody::setTextFormat(Qt::TextFormat format)
{
    textLabel->setTextFormat(format);
}

Qt::TextFormat OvTipBody::textFormat() const
{
    return textLabel->textFormat();
}

QSize OvTipBody::measure(const QString &text, const QFont &font, int minWidth)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(font);
    int widest = minWidth;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return QSize(widest, lines.size() * (metrics.height() + 8));
}

QString OvTipBody::iconPath(int icon)
{
    static std::map<int, QString> table = {
        {NoIcon, QString()},
        {Question, QStringLiteral(":/dialog/Resources/dialog/icon_xunwen.png")},
        {Information, QStringLiteral(":/dialog/Resources/dialog/icon_info.png")},
        {Warning, QStringLiteral(":/dialog/Resources/dialog/icon_jinggao.png")},
        {Critical, QStringLiteral(":/dialog/Resources/dialog/icon_cuowu.png")},
    };
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    return table[icon];
}
