#include "window/OvTipDlg.h"

#include "window/OvAssistantStyle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

OvTipDlg::OvTipDlg(QWidget *parent)
    : OvFrameDialog(parent)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("tipBody"));
    auto *row = new QHBoxLayout(body);
    row->setSpacing(12);
    row->setContentsMargins(0, 0, 0, 0);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    iconLabel = new QLabel(body);
    iconLabel->setFixedSize(40, 40);
    iconLabel->setProperty("__icon__", int(NoIcon));
    message = new QLabel(body);
    message->setObjectName(QStringLiteral("tipText"));
    message->setWordWrap(true);
    message->setFont(font);
    message->setStyleSheet(QStringLiteral("color:white;font-size:12px;"));
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addWidget(message, 1);
    setCentralWidget(body, false);
    setResizeFlags({});
}

OvTipDlg::OvTipDlg(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent)
    : OvTipDlg(parent)
{
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    addButtons(buttons);
}

QString OvTipDlg::iconPath(Icon icon)
{
    switch (icon) {
    case Question: return OvAssistantStyle::resourcePath(QStringLiteral("icon_xunwen.png"));
    case Information: return OvAssistantStyle::resourcePath(QStringLiteral("icon_info.png"));
    case Warning: return OvAssistantStyle::resourcePath(QStringLiteral("icon_jinggao.png"));
    case Critical: return OvAssistantStyle::resourcePath(QStringLiteral("icon_cuowu.png"));
    default: return QString();
    }
}

void OvTipDlg::setIcon(Icon icon)
{
    iconLabel->setProperty("__icon__", int(icon));
    const QString path = iconPath(icon);
    iconLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap::fromImage(OvAssistantStyle::picture(path.section('/', -1))));
}

OvTipDlg::Icon OvTipDlg::icon() const
{
    return Icon(iconLabel->property("__icon__").toInt());
}

void OvTipDlg::setIconPixmap(const QPixmap &pixmap)
{
    iconLabel->setProperty("__icon__", int(NoIcon));
    iconLabel->setPixmap(pixmap);
}

QPixmap OvTipDlg::iconPixmap() const
{
    return iconLabel->pixmap(Qt::ReturnByValue);
}

void OvTipDlg::setText(const QString &text)
{
    message->setText(text);
    // The font the style sheets give the label, not the one it was made with.
    message->ensurePolished();
    const QFontMetrics metrics(message->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // Around the widest line: the margins (40), the icon and its spacing
    // (52) and the frame's 2 px sides (4), so the line fits without wrapping.
    resize(qMax(widest, 150) + 96, qMax(int(lines.size()) * metrics.height() + 8, 38) + 97);
}

QString OvTipDlg::text() const
{
    return message->text();
}

int OvTipDlg::run(Icon icon, QWidget *parent, const QString &title, const QString &text, StandardButtons buttons,
                  StandardButton defaultButton)
{
    OvTipDlg box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton, true);
    return box.exec(nullptr, false);
}

int OvTipDlg::question(QWidget *parent, const QString &title, const QString &text, StandardButtons buttons,
                       StandardButton defaultButton)
{
    return run(Question, parent, title, text, buttons, defaultButton);
}

int OvTipDlg::information(QWidget *parent, const QString &title, const QString &text, StandardButtons buttons,
                          StandardButton defaultButton)
{
    return run(Information, parent, title, text, buttons, defaultButton);
}

int OvTipDlg::warning(QWidget *parent, const QString &title, const QString &text, StandardButtons buttons,
                      StandardButton defaultButton)
{
    return run(Warning, parent, title, text, buttons, defaultButton);
}

int OvTipDlg::critical(QWidget *parent, const QString &title, const QString &text, StandardButtons buttons,
                       StandardButton defaultButton)
{
    return run(Critical, parent, title, text, buttons, defaultButton);
}
