#pragma once
// Opens the pre-plan that a timed task fired (bus message 1007, its GUID as
// text) on the real stage, or on the pre-edit stage when the station is not
// in real mode, through the user-operation facade as the pre-plan keys do.
// It stands in for the library panel's pre-plan grid, which takes the
// message over once it is built: only one of them may be active.
#include <QObject>

class OvTimedPreplanOpener : public QObject
{
    Q_OBJECT
public:
    explicit OvTimedPreplanOpener(QObject *parent = nullptr);

    // Opens the pre-plan of that GUID; false when the library has none.
    static bool openPreplan(const QString &guid);

protected:
    void customEvent(QEvent *event) override;
};
