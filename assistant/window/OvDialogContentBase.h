#pragma once
// Base of the assistant's dialog bodies, the widget a framed dialog shows in
// its central area. The frame asks the body for its size, hands it a
// parameter record before the run and a result record after it, and passes
// Ok, Cancel, Apply and Close to it. It paints as a plain QWidget, so the
// style sheet's background of the area around it shows through.
#include "window/OvFrameDialog.h"

#include <QWidget>

class OvDialogContentBase : public QWidget
{
    Q_OBJECT
public:
    explicit OvDialogContentBase(QWidget *parent = nullptr);
    ~OvDialogContentBase() override;

    // In: the body's current size; out: the size the frame gives it.
    virtual void getFixedSize(int &width, int &height);
    virtual void setParam(void *param);
    virtual void getParam(void *result);
    virtual void onCancel();
    virtual void onApply();
    // False keeps the dialog open.
    virtual bool onOk();
    virtual void onClose();

    // The guardian the frame installs: runs the handler of `which` and
    // answers whether the click is stopped (a refused Ok, and Apply always).
    bool guardButton(OvFrameDialog::StandardButton which);

    // The frame around the body: the first parent whose class is OvFrameDialog.
    OvFrameDialog *frameDialog() const;

protected:
    // Ends the frame's run with `result`.
    void done(int result);
    void updateButtonMask(OvFrameDialog::StandardButtons mask);
};
