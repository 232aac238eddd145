#pragma once
// The operations every message box (plain, display-station, touch-screen)
// offers in the same way, written once: the four statics that run a box
// modally, and the accessors that only reach the box's OvTipBody. A box
// derives from OvTipBoxOperations<itself> beside its dialog look, names its
// OvTipBody `body` and befriends this class.
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipBody.h"

template <class Box>
class OvTipBoxOperations
{
public:
    static OvFrameDialog::StandardButton question(
        QWidget *parent, const QString &title, const QString &text,
        OvFrameDialog::StandardButtons buttons = OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
        OvFrameDialog::StandardButton defaultButton = OvFrameDialog::NoButton)
    {
        return OvTipBody::run<Box>(OvTipBody::Question, parent, title, text, buttons, defaultButton);
    }
    static OvFrameDialog::StandardButton information(
        QWidget *parent, const QString &title, const QString &text,
        OvFrameDialog::StandardButtons buttons = OvFrameDialog::Ok,
        OvFrameDialog::StandardButton defaultButton = OvFrameDialog::NoButton)
    {
        return OvTipBody::run<Box>(OvTipBody::Information, parent, title, text, buttons, defaultButton);
    }
    static OvFrameDialog::StandardButton warning(
        QWidget *parent, const QString &title, const QString &text,
        OvFrameDialog::StandardButtons buttons = OvFrameDialog::Ok,
        OvFrameDialog::StandardButton defaultButton = OvFrameDialog::NoButton)
    {
        return OvTipBody::run<Box>(OvTipBody::Warning, parent, title, text, buttons, defaultButton);
    }
    static OvFrameDialog::StandardButton critical(
        QWidget *parent, const QString &title, const QString &text,
        OvFrameDialog::StandardButtons buttons = OvFrameDialog::Ok,
        OvFrameDialog::StandardButton defaultButton = OvFrameDialog::NoButton)
    {
        return OvTipBody::run<Box>(OvTipBody::Critical, parent, title, text, buttons, defaultButton);
    }

    void setIconPixmap(const QPixmap &pixmap) { tipBody().setIconPixmap(pixmap); }
    QPixmap iconPixmap() const { return tipBody().iconPixmap(); }
    QString text() const { return tipBody().text(); }
    void setTextFormat(Qt::TextFormat format) { tipBody().setTextFormat(format); }
    Qt::TextFormat textFormat() const { return tipBody().textFormat(); }

private:
    OvTipBody &tipBody() { return static_cast<Box *>(this)->body; }
    const OvTipBody &tipBody() const { return static_cast<const Box *>(this)->body; }
};
