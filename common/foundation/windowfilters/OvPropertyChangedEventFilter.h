#pragma once
// Reports changes of the watched object's dynamic properties: the name and the
// new value (an invalid value when the property was removed).
#include <QObject>
#include <QVariant>
#include <functional>

class OvPropertyChangedEventFilter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QString &name, const QVariant &value)>;

    OvPropertyChangedEventFilter(QObject *watched, const Handler &handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler handler;
};
