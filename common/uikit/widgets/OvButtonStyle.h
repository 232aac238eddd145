#pragma once
// Looks for OvToolButton: four-frame picture strips (disabled, normal,
// hovered, pressed from left to right), check boxes and radio buttons made of
// two strips, colour buttons, flat text buttons and the dialog-button
// background. "Installing" replaces the button's painter and repaints it.
// The drawing helpers may be called from any widget's paint code.
#include "widgets/OvToolButton.h"

#include <QColor>
#include <QImage>

class QObject;

namespace OvUILIB {

void setButtonPainter(OvToolButton *button, const OvToolButton::Painter &painter);
void setBackgroundPainter(OvToolButton *button, const OvToolButton::Painter &painter);
void setPaintFunction(OvToolButton *button, const OptionPainter &painter);

// A picture of the toolkit's resources (or any other), decoded once per
// process.
QImage buttonPicture(const QString &path);

void setButtonImage(OvToolButton *button, const QImage &strip);
void setButtonImageFile(OvToolButton *button, const QString &path);
void setCheckImages(OvToolButton *button, const QImage &unchecked, const QImage &checked);
void setCheckImageFiles(OvToolButton *button, const QString &unchecked, const QString &checked);
void setImagePainters(OvToolButton *button, const QImage &strip, const ImageDrawer &imageDrawer,
                      const TextDrawer &textDrawer);
void setCheckImagePainters(OvToolButton *button, const QImage &unchecked, const QImage &checked,
                           const ImageDrawer &imageDrawer, const TextDrawer &textDrawer);
void setCheckImagesWithText(OvToolButton *button, const QImage &unchecked, const QImage &checked);
void setCheckBoxStyle(OvToolButton *button);
void setRadioStyle(OvToolButton *button);
void setStaticImageFile(OvToolButton *button, const QString &path);
void setTextButtonStyle(OvToolButton *button);
void setImageTextStyle(OvToolButton *button, const QImage &picture);

// Colour buttons keep their colour in the dynamic property "__color".
void setButtonColor(OvToolButton *button, const QColor &colour);
void makeColorButton(OvToolButton *button, const QColor &colour);
QColor buttonColor(const QObject *object);

// An image drawer that stretches only the middle of the frame and keeps
// `border` pixels at each end unscaled.
ImageDrawer slicedImageDrawer(int border);
void defaultImageDrawer(QPainter &painter, const QRectF &target, const QImage &picture,
                        const QRectF &source);
void defaultTextDrawer(QPainter &painter, const QString &text);

// The source rectangle of the strip frame that `state` shows.
QRectF stateFrameRect(int state, const QImage &strip);
void drawStateImage(QPainter &painter, int state, const QRectF &target, const QImage &strip,
                    const ImageDrawer &drawer);
void drawStateText(QPainter &painter, int state, const QString &text, const TextDrawer &drawer);
void drawButtonBackground(QPainter &painter, int state, const QRectF &rect, bool highlighted);
void drawCheckStyle(QPainter &painter, int state, const QImage &strip, const QString &text);

// The process-wide strips of the check box and radio looks.
const QImage &checkBoxUncheckedImage();
const QImage &checkBoxCheckedImage();

}
