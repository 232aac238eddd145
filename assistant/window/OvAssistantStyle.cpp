#include "window/OvAssistantStyle.h"

#include "widgets/OvButtonStyle.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerAssistantPictures()
{
    Q_INIT_RESOURCE(assistant_pictures);
}

namespace OvAssistantStyle {

void ensureLoaded()
{
    static std::once_flag once;
    std::call_once(once, registerAssistantPictures);
}

QString resourcePath(const QString &name)
{
    return QStringLiteral(":/OvAssistanter/Resources/") + name;
}

QImage picture(const QString &name)
{
    // Widgets live on the main thread only; the cache needs no lock.
    static QHash<QString, QImage> decoded;
    auto found = decoded.constFind(name);
    if (found != decoded.constEnd())
        return *found;
    ensureLoaded();
    const QImage image(resourcePath(name));
    decoded.insert(name, image);
    return image;
}

QString dialogStyleSheet()
{
    static const QString sheet = [] {
        ensureLoaded();
        QFile file(resourcePath(QStringLiteral("TranscoderDialog.qss")));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return sheet;
}

QString styleSheet()
{
    return dialogStyleSheet()
           + QStringLiteral("QLabel{background:transparent;}"
                            "QMenu{background:#080a1e;color:#eeeeee;border:1px solid rgb(62,68,83);}"
                            "QMenu::item{padding:4px 30px;background:transparent;}"
                            "QMenu::item:selected{background:#514464;}"
                            "QMenu::item:disabled{color:#4e5871;}"
                            "QProgressBar{border:1px solid #32b6c0;border-radius:2px;background:#000000;}"
                            "QProgressBar::chunk{background:#32b6c0;}");
}

QImage placeholderThumbnail()
{
    return picture(QStringLiteral("img_thumbnail.png"));
}

namespace {

// The keyboard focus shows as a thin pale outline inside the button.
void drawFocus(QPainter &painter, int state, bool round = false)
{
    if (!(state & OvUILIB::StateFocused))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, round);
    painter.setPen(QPen(QColor(0xc1, 0xd1, 0xf2, 160), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const QRectF inside = QRectF(painter.viewport()).adjusted(1.5, 1.5, -1.5, -1.5);
    if (round)
        painter.drawEllipse(inside.adjusted(2, 2, -2, -2));
    else
        painter.drawRect(inside);
    painter.restore();
}

} // namespace

void setButtonStrip(OvUILIB::OvToolButton *button, const QString &stripName)
{
    const QImage strip = picture(stripName);
    OvUILIB::setButtonPainter(button, [strip](QPainter &painter, int state) {
        OvUILIB::drawStateImage(painter, state, painter.viewport(), strip, {});
        drawFocus(painter, state);
    });
}

void setCheckStrips(OvUILIB::OvToolButton *button, const QString &unchecked, const QString &checked)
{
    OvUILIB::setCheckImages(button, picture(unchecked), picture(checked));
}

void setTextButtonStrip(OvUILIB::OvToolButton *button, const QString &stripName, const QColor &textColour,
                        bool round)
{
    const QImage strip = picture(stripName);
    OvUILIB::setButtonPainter(button, [button, strip, textColour, round](QPainter &painter, int state) {
        OvUILIB::drawStateImage(painter, state, painter.viewport(), strip, {});
        painter.save();
        painter.setPen((state & OvUILIB::StateDisabled) ? QColor(Qt::gray) : textColour);
        OvUILIB::defaultTextDrawer(painter, button->text());
        painter.restore();
        drawFocus(painter, state, round);
    });
}

} // namespace OvAssistantStyle
