#include "dialogs/OvDialogContentBase.h"

#include "windowfilters/OvBackingStorePrefault.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>

OvDialogContentBase::OvDialogContentBase(QWidget *parent) : QWidget(parent) {}

OvDialogContentBase::~OvDialogContentBase() = default;

void OvDialogContentBase::getFixedSize(int &w, int &h)
{
    w = width();
    h = height();
}

void OvDialogContentBase::fitIntoScreen(int &width, int &height) const
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return;
    const QRect room = shown->availableGeometry();
    width = std::min(width, room.width() - 80);
    height = std::min(height, room.height() - 160);
}

void OvDialogContentBase::setParam(void *) {}

void OvDialogContentBase::getParam(void *) {}

void OvDialogContentBase::onCancel() {}

void OvDialogContentBase::onApply() {}

bool OvDialogContentBase::onOk()
{
    return true;
}

void OvDialogContentBase::onClose() {}

bool OvDialogContentBase::guardButton(OvFrameDialog::StandardButton which)
{
    switch (which) {
    case OvFrameDialog::Ok:
        return !onOk();
    case OvFrameDialog::Cancel:
        onCancel();
        return false;
    case OvFrameDialog::Close:
        onClose();
        return false;
    case OvFrameDialog::Apply:
        onApply();
        return true;
    default:
        return false;
    }
}

void OvDialogContentBase::paintEvent(QPaintEvent *)
{
    // Lets style sheets paint the body's background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void OvDialogContentBase::showEvent(QShowEvent *event)
{
    // A dialog is a new window on each open: its first paint, framed or
    // not, finds the backing store's pages mapped.
    OvBackingStorePrefault::prepare(this);
    QWidget::showEvent(event);
}

OvFrameDialog *OvDialogContentBase::frameDialog() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (w->inherits("OvFrameDialog"))
            return static_cast<OvFrameDialog *>(w);
    return nullptr;
}

void OvDialogContentBase::done(int result)
{
    if (OvFrameDialog *frame = frameDialog())
        frame->done(result);
}

void OvDialogContentBase::updateButtonMask(OvFrameDialog::StandardButtons mask)
{
    if (OvFrameDialog *frame = frameDialog())
        frame->updateButtonMask(mask);
}
