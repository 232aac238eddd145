#pragma once
// Hands each placed file the geometry messages of its own rectangles. One
// bus subscription, naming every followed rectangle as a sender, serves all
// the files: a program that opens subscribes no receiver of its own per
// file, and a rectangle's message is matched against one list of senders
// instead of one subscription per file.
#include "singleton/Instance.h"

#include <QHash>
#include <QObject>

#include <mutex>

class OvProgramFileItem;
class OvRenderRectBase;

class OvFileRectFollower : public QObject, public Instance<OvFileRectFollower>
{
public:
    bool deleteAtRelease = true;

    // The file hears of the rectangle's moves and turns until forgotten.
    void follow(OvProgramFileItem *file, OvRenderRectBase *rect);
    void forget(const OvProgramFileItem *file, OvRenderRectBase *rect);

protected:
    void customEvent(QEvent *event) override;

private:
    OvProgramFileItem *fileOf(const void *rect) const;

    // Rectangles are made and removed where their owners are.
    mutable std::mutex m_lock;
    QHash<const void *, OvProgramFileItem *> m_files;
};
