#include "dialogs/OvTipDlg.h"

#include <QCoreApplication>

OvTipDlg::OvTipDlg(QWidget *parent)
    : OvFrameDialog(parent)
{
    QFont f = font();
    //: A font family, not a text: keep it; the toolkit maps it to the system fonts.
    f.setFamily(QCoreApplication::translate("OvTipDlg", "微软雅黑"));
    f.setPixelSize(12);
    setFont(f);
    setCentralWidget(body.makeContent(nullptr, 36, false), false);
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
