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

void OvTipDlg::setIconPixmap(const QPixmap &picture)
{
    body.setIconPixmap(picture);
}

QPixmap OvTipDlg::iconPixmap() const
{
    return body.iconPixmap();
}

void OvTipDlg::setText(const QString &text)
{
    body.setText(text);
    const QSize lines = OvTipBody::measure(text, font(), 150);
    resize(lines.width() + 92, qMax(lines.height(), 38) + 97);
}

QString OvTipDlg::text() const
{
    return body.text();
}

void OvTipDlg::setTextFormat(Qt::TextFormat format)
{
    body.setTextFormat(format);
}

Qt::TextFormat OvTipDlg::textFormat() const
{
    return body.textFormat();
}

OvFrameDialog::StandardButton OvTipDlg::question(QWidget *parent, const QString &title, const QString &text,
                                                 StandardButtons which, StandardButton defaultButton)
{
    return OvTipBody::run<OvTipDlg>(Question, parent, title, text, which, defaultButton);
}

OvFrameDialog::StandardButton OvTipDlg::information(QWidget *parent, const QString &title,
                                                    const QString &text, StandardButtons which,
                                                    StandardButton defaultButton)
{
    return OvTipBody::run<OvTipDlg>(Information, parent, title, text, which, defaultButton);
}

OvFrameDialog::StandardButton OvTipDlg::warning(QWidget *parent, const QString &title, const QString &text,
                                                StandardButtons which, StandardButton defaultButton)
{
    return OvTipBody::run<OvTipDlg>(Warning, parent, title, text, which, defaultButton);
}

OvFrameDialog::StandardButton OvTipDlg::critical(QWidget *parent, const QString &title, const QString &text,
                                                 StandardButtons which, StandardButton defaultButton)
{
    return OvTipBody::run<OvTipDlg>(Critical, parent, title, text, which, defaultButton);
}
