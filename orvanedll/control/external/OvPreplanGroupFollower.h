#pragma once
// The pre-plan group the pre-plan calls and group steps act on. The media
// library keeps one active group for the pre-plan group panel and the
// program library's folders alike, so when the program library took it last
// the group the pre-plan group panel made current (bus message 1705 with its
// row, the row-th group of the pre-plans library) still counts. Main thread
// only.
#include "singleton/Instance.h"

#include <QObject>
#include <QPointer>

class OvMediaGroup;

class OvPreplanGroupFollower : public QObject, public Instance<OvPreplanGroupFollower>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    enum { GroupRowChangedMessage = 1705 };

    OvPreplanGroupFollower();
    ~OvPreplanGroupFollower() override;

    // The library's active group when it lies in the pre-plans library, else
    // the pre-plan group made current last; null without either.
    static OvMediaGroup *activePreplanGroup();
    static bool isPreplanGroup(const OvMediaGroup *group);

protected:
    void customEvent(QEvent *event) override;

private:
    QPointer<OvMediaGroup> m_lastGroup;
};
