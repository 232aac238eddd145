#pragma once
// One picture's optimisation on a pool thread: the optimiser's answer
// ([copy path, width, height], or nothing when the picture was left alone)
// followed by the item's id, so four texts mean the copy was made and one
// that nothing was done. Deleted by the pool after its run; the report is
// emitted on the pool thread.
#include <QObject>
#include <QRunnable>
#include <QString>
#include <QStringList>

class OvPicOptimizeDeal : public QObject, public QRunnable
{
    Q_OBJECT
public:
    // With the size given.
    OvPicOptimizeDeal(const QString &path, const QString &name, int width, int height, const QString &itemId);
    // Without an explicit size the optimiser's target applies; width, height
    // and id may be set after.
    OvPicOptimizeDeal(const QString &path, const QString &name, bool explicitSize);

    void setSize(int width, int height);
    void setItemId(const QString &itemId) { m_itemId = itemId; }

    void run() override;

signals:
    void optimizeFinish(const QStringList &result);

private:
    bool m_explicitSize = true;
    int m_width = 0;
    int m_height = 0;
    QString m_path;
    QString m_name;
    QString m_itemId;
};
