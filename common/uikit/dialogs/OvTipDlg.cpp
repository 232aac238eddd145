#include "dialogs/OvTipDlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

OvTipDlg::OvTipDlg(QWidget *parent)
    : OvFrameDialog(parent), iconLabel(new QLabel), textLabel(new QLabel), body(iconLabel, textLabel)
{
    QFont f = font();
    //: A font family, not a text: keep it; the toolkit maps it to the system fonts.
    f.setFamily(QCoreApplication::translate("OvTipDlg", "微软雅黑"));
    f.setPixelSize(12);
    setFont(f);

    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    iconLabel->setParent(content);
    iconLabel->setFixedSize(36, 36);
    textLabel->setParent(content);
    textLabel->setWordWrap(true);
    textLabel->setStyleSheet(QStringLiteral("color:white;"));
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    setCentralWidget(content, false);
    resizeFlags = ResizeFlags();
}

OvTipDlg::OvTipDlg(Icon icon, const QString &title, const QString &text, StandardButtons which,
                   QWidget *parent)
    : OvTipDlg(parent)
{
    setIcon(icon);
    setWindowTitle(title);
    setText(text);
    addButtons(which);
}

QString OvTipDlg::pixmap(Icon icon)
{
    return OvTipBody::iconPath(icon);
}

void OvTipDlg::setIcon(Icon icon)
{
    body.setIcon(icon, pixmap(icon));
}

OvTipDlg::Icon OvTipDlg::icon() const
{
    return Icon(body.icon());
}

void OvTipDlg::setText(const QString &text)
{
    body.setText(text);
    const QSize lines = OvTipBody::measure(text, font(), 150);
    resize(lines.width() + 92, qMax(lines.height(), 38) + 97);
}
