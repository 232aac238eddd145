#pragma once
// The general central-control module: a named panel of groups of buttons,
// each button an ordered list of commands for a serial port, UDP or TCP.
// It only keeps and converts its data; commands are sent one by one when a
// client asks (OvCentralControlManager::sendCommand). Its JSON is the form
// kept in the settings and handed to remote clients. (`fromJson` is also
// called readJson.)
#include "control/centralcontrol/OvAbstractCentralCtrlModule.h"
#include "control/centralcontrol/OvCCtrlModuleData.h"

#include <QJsonArray>

namespace CentralControl {

class OvCCtrlCommonModule : public OvAbstractCentralCtrlModule
{
    Q_OBJECT
public:
    OvCCtrlCommonModule(const QString &name, int type, QObject *parent = nullptr);
    // Reads the object only for a common module (type 0); a subclass
    // reads its own.
    OvCCtrlCommonModule(const QJsonObject &json, int type, QObject *parent = nullptr);

    QJsonObject toJson() override;
    QString moduleName() override;
    void setModuleName(const QString &name) override;
    bool isModuleValid() override { return true; }
    void setVisible(bool visible) override;
    void setImageIndex(int index) override;
    int imageIndex() override;
    // Adds to the tree; the existing children stay.
    virtual void fromJson(const QJsonObject &json);

    QSharedPointer<st_CommonModuleStru> moduleData() const { return m_data; }
    CmdLetPtr rootCmdLet() const { return m_data->root; }

    // A node with a fresh GUID under the parent, at `position` (appended
    // for -1 or a position past the end).
    static CmdLetPtr newCmdLet(const QString &name, int itemKind, const CmdLetPtr &parent, int position = -1);
    // The commands of the tree, depth first.
    static QList<CmdLetPtr> commandsUnder(const CmdLetPtr &node);

private:
    QJsonObject nodeToJson(const CmdLetPtr &node) const;
    static QJsonObject commandToJson(const st_CommonCmdLet &command);
    void readNode(const QJsonObject &json, const CmdLetPtr &parent, int depth);
    void readContainer(const QJsonObject &json, const CmdLetPtr &parent, int depth);
    void readCommand(const QJsonObject &json, const CmdLetPtr &parent);

    QSharedPointer<st_CommonModuleStru> m_data;
    int m_nodesLeft = 0;
};

} // namespace CentralControl
