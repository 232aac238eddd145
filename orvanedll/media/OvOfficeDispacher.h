#pragma once
// What an office item holds of its link: its commands go to the link on the
// link's thread, and the link's reports come back as this object's signals
// on the item's thread. A command given before the runner has connected is
// dropped.
#include "invoker/Dispacher.h"

#include <QSize>

class OvOfficeDispacher : public Dispacher
{
    Q_OBJECT
public:
    using Dispacher::Dispacher;

    void attach(Receiver *receiver) override;

    void next();
    void previous();
    void setPage(int page);
    void setPlaying(bool playing);
    void changeSize(const QSize &size);
    void playPause();
    // A buffer of the show's frame memory was handed back. Any thread.
    void frameTaken();
    void quit();

Q_SIGNALS:
    void transDone(int result, QString reason);
    void pageChanged(int page);
    void playChanged(bool play);
};
