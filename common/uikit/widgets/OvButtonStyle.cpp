#include "widgets/OvButtonStyle.h"

#include "picturecache/OvPictureCache.h"
#include "style/OvUikitResources.h"
#include "widgets/OvSubColorDialog.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariant>

namespace OvUILIB {

QImage buttonPicture(const QString &path)
{
    OvUikitResources::ensureLoaded();
    return OvPictureCache::image(path);
}

namespace {

const QImage &swatchStrip()
{
    static const QImage strip =
        buttonPicture(QStringLiteral(":/subtitledialog/Resources/subtitledialog/icon_bgcolor.png"));
    return strip;
}

const QImage &radioUncheckedImage()
{
    static const QImage strip =
        buttonPicture(QStringLiteral(":/public/Resources/public/btn_notradio_dis_nor_hot_pre.png"));
    return strip;
}

const QImage &radioCheckedImage()
{
    static const QImage strip =
        buttonPicture(QStringLiteral(":/public/Resources/public/btn_selradio_dis_nor_hot_pre.png"));
    return strip;
}

void paintSwatch(QPainter &painter, int state, OvToolButton *button)
{
    const QRect view = painter.viewport();
    drawStateImage(painter, state, view, swatchStrip(), ImageDrawer());
    painter.fillRect(QRect(3, view.height() - 4, view.width() - 6, 3), buttonColor(button));
}

void installSwatchPainter(OvToolButton *button)
{
    setButtonPainter(button, [button](QPainter &p, int state) { paintSwatch(p, state, button); });
}

void connectColourPick(OvToolButton *button)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [button] {
        OvSubColorDialog dialog(button->window());
        dialog.setColor(buttonColor(button));
        dialog.setOption(QColorDialog::ShowAlphaChannel);
        if (dialog.exec() == QDialog::Accepted)
            setButtonColor(button, dialog.currentColor());
    });
}

void paintImageText(QPainter &p, const OvToolButton::ToolOption &option, const QImage &picture)
{
    const QRect view = p.viewport();
    p.setPen(QPen(QBrush(QColor(28, 32, 42, 255)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(QBrush(QColor(29, 29, 29, 255)));
    p.drawRect(view);
    p.setPen(Qt::white);
    const int frameWidth = picture.width() / 4;
    const int frameHeight = picture.height();
    const int x = (view.width() - frameWidth) / 2;
    const int y = (view.height() - frameHeight) / 2;
    drawStateImage(p, option.state, QRect(x, y, frameWidth, frameHeight), picture, ImageDrawer());
    p.drawText(QRect(0, y + frameHeight + 2, view.width(), view.height()),
               Qt::AlignHCenter | Qt::AlignTop, option.text);
}

QColor textButtonPen(int state)
{
    if (state & StateDisabled)
        return QColor(102, 102, 102);
    if (state & StatePressed)
        return QColor(153, 153, 153);
    if (state & StateHovered)
        return QColor(255, 255, 255);
    return QColor(171, 175, 178);
}

} // namespace

void setButtonPainter(OvToolButton *button, const OvToolButton::Painter &painter)
{
    button->setPainterCallable(painter);
    button->update();
}

void setBackgroundPainter(OvToolButton *button, const OvToolButton::Painter &painter)
{
    button->setBackgroundPainterCallable(painter);
    button->update();
}

void setPaintFunction(OvToolButton *button, const OptionPainter &painter)
{
    setButtonPainter(button, [button, painter](QPainter &p, int state) {
        OvToolButton::ToolOption option;
        option.state = state;
        option.text = button->text();
        option.button = button;
        painter(p, option);
    });
}

void setButtonImage(OvToolButton *button, const QImage &strip)
{
    setButtonPainter(button, [strip](QPainter &p, int state) {
        drawStateImage(p, state, p.viewport(), strip, ImageDrawer());
    });
}

void setButtonImageFile(OvToolButton *button, const QString &path)
{
    setButtonImage(button, buttonPicture(path));
}

void setCheckImages(OvToolButton *button, const QImage &unchecked, const QImage &checked)
{
    button->setCheckable(true);
    setButtonPainter(button, [unchecked, checked](QPainter &p, int state) {
        drawStateImage(p, state, p.viewport(), (state & StateChecked) ? checked : unchecked,
                       ImageDrawer());
    });
}

void setCheckImageFiles(OvToolButton *button, const QString &unchecked, const QString &checked)
{
    setCheckImages(button, buttonPicture(unchecked), buttonPicture(checked));
}

void setImagePainters(OvToolButton *button, const QImage &strip, const ImageDrawer &imageDrawer,
                      const TextDrawer &textDrawer)
{
    setButtonPainter(button, [button, strip, imageDrawer, textDrawer](QPainter &p, int state) {
        drawStateImage(p, state, p.viewport(), strip, imageDrawer);
        drawStateText(p, state, button->text(), textDrawer);
    });
}

void setCheckImagePainters(OvToolButton *button, const QImage &unchecked, const QImage &checked,
                           const ImageDrawer &imageDrawer, const TextDrawer &textDrawer)
{
    button->setCheckable(true);
    setButtonPainter(button,
                     [button, unchecked, checked, imageDrawer, textDrawer](QPainter &p, int state) {
                         drawStateImage(p, state, p.viewport(),
                                        (state & StateChecked) ? checked : unchecked, imageDrawer);
                         drawStateText(p, state, button->text(), textDrawer);
                     });
}

void setCheckImagesWithText(OvToolButton *button, const QImage &unchecked, const QImage &checked)
{
    button->setCheckable(true);
    setButtonPainter(button, [button, unchecked, checked](QPainter &p, int state) {
        drawCheckStyle(p, state, (state & StateChecked) ? checked : unchecked, button->text());
    });
}

const QImage &checkBoxUncheckedImage()
{
    static const QImage strip = buttonPicture(
        QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png"));
    return strip;
}

const QImage &checkBoxCheckedImage()
{
    static const QImage strip = buttonPicture(
        QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png"));
    return strip;
}

void setCheckBoxStyle(OvToolButton *button)
{
    setCheckImagesWithText(button, checkBoxUncheckedImage(), checkBoxCheckedImage());
}

void setRadioStyle(OvToolButton *button)
{
    setCheckImagesWithText(button, radioUncheckedImage(), radioCheckedImage());
}

void setStaticImageFile(OvToolButton *button, const QString &path)
{
    const QImage picture = buttonPicture(path);
    setButtonPainter(button, [picture](QPainter &p, int) {
        p.drawImage(QRectF(p.viewport()), picture, QRectF(picture.rect()));
    });
}

void setTextButtonStyle(OvToolButton *button)
{
    setButtonPainter(button, [button](QPainter &p, int state) {
        const QRect view = p.viewport();
        p.fillRect(view, QColor(78, 78, 80, 255));
        p.setPen(textButtonPen(state));
        p.drawText(view, Qt::AlignCenter, button->text());
    });
}

void setImageTextStyle(OvToolButton *button, const QImage &picture)
{
    setPaintFunction(button, [picture](QPainter &p, const OvToolButton::ToolOption &option) {
        paintImageText(p, option, picture);
    });
}

QColor buttonColor(const QObject *object)
{
    if (!object)
        return QColor();
    const QVariant value = object->property("__color");
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.canConvert<QColor>())
        return value.value<QColor>();
    return QColor();
}

void setButtonColor(OvToolButton *button, const QColor &colour)
{
    if (!colour.isValid())
        return;
    if (!button->buttonPainter()) {
        installSwatchPainter(button);
        button->update();
        connectColourPick(button);
    }
    if (colour == buttonColor(button))
        return;
    button->setProperty("__color", colour);
    emit button->colorChanged(colour);
    button->update();
}

void makeColorButton(OvToolButton *button, const QColor &colour)
{
    if (!button->buttonPainter())
        installSwatchPainter(button);
    connectColourPick(button);
    setButtonColor(button, colour);
}

ImageDrawer slicedImageDrawer(int border)
{
    return [border](QPainter &p, const QRectF &target, const QImage &picture, const QRectF &source) {
        const int tl = int(target.left()), tw = int(target.width()), th = int(target.height());
        const int sl = int(source.left()), sw = int(source.width()), sh = int(source.height());
        const int tr = int(target.left() + target.width());
        const int sr = int(source.left() + source.width());
        p.drawImage(QRect(tl, 0, border, th), picture, QRect(sl, 0, border, sh));
        p.drawImage(QRect(tl + border, 0, tw - 2 * border, th), picture,
                    QRect(sl + border, 0, sw - 2 * border, sh));
        p.drawImage(QRect(tr - border, 0, border, th), picture, QRect(sr - border, 0, border, sh));
    };
}

void defaultImageDrawer(QPainter &painter, const QRectF &target, const QImage &picture,
                        const QRectF &source)
{
    painter.drawImage(target, picture, source);
}

void defaultTextDrawer(QPainter &painter, const QString &text)
{
    painter.drawText(QRectF(painter.viewport()).adjusted(0, 0, 0, -1), Qt::AlignCenter, text);
}

QRectF stateFrameRect(int state, const QImage &strip)
{
    const qreal frameWidth = strip.width() * 0.25;
    int frame = 1;
    if (state & StateDisabled)
        frame = 0;
    else if (state & StatePressed)
        frame = 3;
    else if (state & StateHovered)
        frame = 2;
    return QRectF(frame * frameWidth, 0, frameWidth, strip.height());
}

void drawStateImage(QPainter &painter, int state, const QRectF &target, const QImage &strip,
                    const ImageDrawer &drawer)
{
    const QRectF source = stateFrameRect(state, strip);
    if (drawer)
        drawer(painter, target, strip, source);
    else
        defaultImageDrawer(painter, target, strip, source);
}

void drawStateText(QPainter &painter, int state, const QString &text, const TextDrawer &drawer)
{
    painter.save();
    if (state & StateDisabled)
        painter.setPen(Qt::gray);
    if (drawer)
        drawer(painter, text);
    else
        defaultTextDrawer(painter, text);
    painter.restore();
}

void drawButtonBackground(QPainter &painter, int state, const QRectF &rect, bool highlighted)
{
    QPainterPath path;
    path.addRoundedRect(rect, 2, 2, Qt::AbsoluteSize);
    QColor colour(QStringLiteral("#4E4E50"));
    if (state & StatePressed)
        colour = QColor(QStringLiteral("#1666c9"));
    else if (highlighted)
        colour = QColor(QStringLiteral("#2687fe"));
    else if (state & StateHovered)
        colour = QColor(QStringLiteral("#5ea6ff"));
    painter.save();
    painter.fillPath(path, QBrush(colour));
    painter.restore();
}

void drawCheckStyle(QPainter &painter, int state, const QImage &strip, const QString &text)
{
    const QRect view = painter.viewport();
    const int side = strip.height();
    drawStateImage(painter, state, QRect(0, (view.height() - side + 1) / 2, side, side), strip,
                   ImageDrawer());
    drawStateText(painter, state, text, [](QPainter &p, const QString &t) {
        const QRect v = p.viewport();
        p.drawText(QRect(18, 0, v.width() - 18, v.height()), Qt::AlignLeft | Qt::AlignVCenter, t);
    });
}

}
