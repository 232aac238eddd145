#pragma once
// Base of every dialog body, the widget a framed dialog shows in its central
// area. The frame asks the body for its size, hands it a parameter record
// before the run and a result record after it (records agreed between the
// body and its caller), and passes OK, Cancel, Close and Apply to it.
#include "dialogs/OvFrameDialog.h"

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
    // False keeps the dialog open (the body shows its own message).
    virtual bool onOk();
    virtual void onClose();

    // The body guardian the frame installs: runs the handler of `which` and
    // answers whether the click is stopped (a refused OK, and Apply always).
    bool guardButton(OvFrameDialog::StandardButton which);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

    OvFrameDialog *frameDialog() const;
    // Shrinks a body size to what the body's screen holds once the frame's
    // title, buttons and margins are around it.
    void fitIntoScreen(int &width, int &height) const;
    // Ends the frame's modal run with `result`.
    void done(int result);
    void updateButtonMask(OvFrameDialog::StandardButtons mask);
};
