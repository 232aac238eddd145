#pragma once
// The DMX binding table: for every external-control command the DMX channel
// that drives it and the way its level does. It turns channel level changes
// into calls of the command setters, reports moving channels for learning
// (one report 40 ms after the last of a burst) and keeps its table in the
// file "ExternalControlConf_DMX". An unlock that asks for the password is
// deferred behind a busy flag, so a fader stream cannot stack prompts.
// Main thread only.
#include "control/external/DmxInvokeConf.h"
#include "control/external/OvBindingManager.h"

#include "singleton/Instance.h"

#include <QHash>
#include <QTimer>

#include <optional>

class OvDmxManager : public OvBindingManager, public Instance<OvDmxManager>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static constexpr int channelCount = 512;
    static constexpr int learnDelayMs = 40;

    OvDmxManager();

    static QHash<int, DmxInvokeConf> builtInTable();
    void setInvokeConf(int id, const DmxInvokeConf &conf);
    void clearInvokeConf(int id);
    DmxInvokeConf invokeConf(int id) const { return m_table.value(id); }
    QHash<int, DmxInvokeConf> invokeConfs() const { return m_table; }
    QList<int> idsOfChannel(int chno) const;
    int idOfChannel(int chno) const;
    QString commandNameOfChannel(int chno) const;
    static QString channelText(int chno);
    bool isChannelTaken(int id, int chno) const;

    void setLearning(bool on) { m_learning = on; }
    bool isLearning() const { return m_learning; }
    void setLearnAccept(bool on) { m_learnAccept = on; }

    // The value a binding's action forms from a level change; none when the
    // change calls nothing.
    static std::optional<int> valueOf(const DmxInvokeConf &conf, int val, int lastVal);

public slots:
    bool onChannelValueChanged(int chno, uchar val, uchar lastVal, const QString &sender = QString());
    bool onChannelStudy(int chno);

signals:
    void channelStudy(int chno);

protected:
    void appendItems(OvDataPack &pack) const override;
    // Skips an id outside the table and a channel outside -1 to 511.
    void takeItem(int id, const OvDataPack &item) override;

private:
    QHash<int, DmxInvokeConf> m_table;
    bool m_learning = false;
    bool m_learnAccept = false;
    QTimer m_learnTimer;
};
