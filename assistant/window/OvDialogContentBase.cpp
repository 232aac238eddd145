#include "window/OvDialogContentBase.h"

OvDialogContentBase::OvDialogContentBase(QWidget *parent)
    : QWidget(parent)
{
}

OvDialogContentBase::~OvDialogContentBase() = default;

void OvDialogContentBase::getFixedSize(int &width, int &height)
{
    width = this->width();
    height = this->height();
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
    case OvFrameDialog::Ok: return !onOk();
    case OvFrameDialog::Cancel: onCancel(); return false;
    case OvFrameDialog::Close: onClose(); return false;
    case OvFrameDialog::Apply: onApply(); return true;
    default: return false;
    }
}

OvFrameDialog *OvDialogContentBase::frameDialog() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget())
        if (widget->inherits("OvFrameDialog"))
            return static_cast<OvFrameDialog *>(widget);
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
