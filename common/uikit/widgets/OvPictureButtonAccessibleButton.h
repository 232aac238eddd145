#pragma once
// One painted button of an OvPictureButtonFrame as an accessible push
// button: named by its tool tip, placed where it is painted, pressed
// through the frame as a click is.
#include "widgets/OvAccessibleLeaf.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace OvUILIB {

class OvPictureButtonFrame;

class OvPictureButtonAccessibleButton : public OvAccessibleLeaf, public QAccessibleActionInterface
{
public:
    OvPictureButtonAccessibleButton(OvPictureButtonFrame *frame, const QString &name);

    bool isValid() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::PushButton; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<OvPictureButtonFrame> m_frame;
    QString m_name;
};

} // namespace OvUILIB
