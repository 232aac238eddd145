#pragma once
// One painted button of an OvPictureButtonFrame as an accessible push
// button: named by its tool tip, placed where it is painted, pressed
// through the frame as a click is.
#include <QAccessibleInterface>
#include <QPointer>

class OvPictureButtonFrame;

class OvPictureButtonAccessibleButton : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    OvPictureButtonAccessibleButton(OvPictureButtonFrame *frame, const QString &name);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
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
