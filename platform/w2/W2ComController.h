#pragma once
// The register of the W2 units seen on the serial ports: one record per
// unit's control link, made and updated from the unit's status reports and
// dropped when its link is lost. It sends the output switch and the
// resolution command through the unit's link and tells the configuration
// page what changed. It keeps nothing: after a start the register is rebuilt
// from the units' reports.
//
// Reports may be read on any thread; each is handed over to the
// controller's thread before it is applied, so the records and the lists
// are only touched there and need no lock.
#include "w2/W2DevInfo.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <vector>

class W2SerialLink;

class W2ComController : public QObject
{
    Q_OBJECT
public:
    static W2ComController *instance();

    void addDev(int port, int width, int height, const QString &devId, bool isOn);
    void updateDev(int port, int width, int height, const QString &devId, bool isOn);
    void removeDev(const QString &devId);

    W2DevInfoPtr dev(const QString &devId) const;
    std::vector<W2DevInfoPtr> insideDevs() const;
    std::vector<W2DevInfoPtr> outsideDevs() const;

    void devOnOff(const QString &devId, bool isOn);
    void devResolutionRatio(const QString &devId, int index);
    const QStringList &resolutionRatios() const { return m_resolutionRatios; }

    // The links the units answer on (not owned), attached and detached on
    // the controller's thread. A link lost (its port failed or closed)
    // takes its unit's record with it.
    void attachLink(W2SerialLink *link);
    void detachLink(const QString &devId);
    // A frame read from a link, on any thread: an identification reply makes
    // the controller ask the unit for its status; the link's first status
    // report adds its unit, every later one updates it.
    void received(const QString &devId, const QByteArray &frame);

signals:
    void W2DevsChanged(bool inside);
    void W2DevResolutionRatioChanged(bool inside, const QString &devId);

private:
    W2ComController();
    void apply(const QString &devId, const QByteArray &frame);
    void sortDevs();
    std::vector<W2DevInfoPtr> devsWhere(bool inside) const;

    std::vector<W2DevInfoPtr> m_devs;   // ascending port
    const QStringList m_resolutionRatios;
    QHash<QString, W2SerialLink *> m_links;
    QSet<QString> m_reported;            // links whose first report was handled
};
