#include "dialogs/OvTipDlg.h"

#include "style/OvUikitResources.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <map>
#include <mutex>

OvTipDlg::OvTipDlg(QWidget *parent) : OvFrameDialog(parent)
{
    QFont f = font();
    f.setFamily(QCoreApplication::translate("OvTipDlg", "微软雅黑"));
    f.setPixelSize(12);
    setFont(f);

    auto *body = new QWidget;
    auto *layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    iconLabel = new QLabel(body);
    iconLabel->setFixedSize(36, 36);
    textLabel = new QLabel(body);
    textLabel->setWordWrap(true);
    textLabel->setStyleSheet(QStringLiteral("color:white;"));
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    setCentralWidget(body, false);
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
    static std::map<int, QString> table = {
        {NoIcon, QString()},
        {Question, QStringLiteral(":/dialog/Resources/dialog/icon_xunwen.png")},
        {Information, QStringLiteral(":/dialog/Resources/dialog/icon_info.png")},
        {Warning, QStringLiteral(":/dialog/Resources/dialog/icon_jinggao.png")},
        {Critical, QStringLiteral(":/dialog/Resources/dialog/icon_cuowu.png")},
    };
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    return table[int(icon)]; // an unknown value gets (and keeps) an empty path
}

void OvTipDlg::setIcon(Icon icon)
{
    OvUikitResources::ensureLoaded();
    iconLabel->setProperty("__icon__", int(icon));
    const QString path = pixmap(icon);
    iconLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

OvTipDlg::Icon OvTipDlg::icon() const
{
    return Icon(iconLabel->property("__icon__").toInt());
}

void OvTipDlg::setIconPixmap(const QPixmap &picture)
{
    iconLabel->setProperty("__icon__", 0);
    iconLabel->setPixmap(picture);
}

QPixmap OvTipDlg::iconPixmap() const
{
    const QPixmap *shown = iconLabel->pixmap();
    return shown ? *shown : QPixmap();
}

void OvTipDlg::setText(const QString &text)
{
    textLabel->setText(text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(font());
    int widest = 150;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int height = lines.size() * (metrics.height() + 8);
    resize(widest + 92, qMax(height, 38) + 97);
}

QString OvTipDlg::text() const
{
    return textLabel->text();
}

void OvTipDlg::setTextFormat(Qt::TextFormat format)
{
    textLabel->setTextFormat(format);
}

Qt::TextFormat OvTipDlg::textFormat() const
{
    return textLabel->textFormat();
}

OvFrameDialog::StandardButton OvTipDlg::run(Icon icon, QWidget *parent, const QString &title,
                                            const QString &text, StandardButtons which,
                                            StandardButton defaultButton)
{
    OvTipDlg box(icon, title, text, which, parent);
    box.setDefaultButton(defaultButton);
    return StandardButton(box.exec(nullptr, false));
}

OvFrameDialog::StandardButton OvTipDlg::question(QWidget *parent, const QString &title, const QString &text,
                                                 StandardButtons which, StandardButton defaultButton)
{
    return run(Question, parent, title, text, which, defaultButton);
}

OvFrameDialog::StandardButton OvTipDlg::information(QWidget *parent, const QString &title,
                                                    const QString &text, StandardButtons which,
                                                    StandardButton defaultButton)
{
    return run(Information, parent, title, text, which, defaultButton);
}

OvFrameDialog::StandardButton OvTipDlg::warning(QWidget *parent, const QString &title, const QString &text,
                                                StandardButtons which, StandardButton defaultButton)
{
    return run(Warning, parent, title, text, which, defaultButton);
}

OvFrameDialog::StandardButton OvTipDlg::critical(QWidget *parent, const QString &title, const QString &text,
                                                 StandardButtons which, StandardButton defaultButton)
{
    return run(Critical, parent, title, text, which, defaultButton);
}
