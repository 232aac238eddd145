#pragma once
// What every central-control module shares: its kind (0 common, 2
// splicer), whether it is shown, its name and icon, and its JSON form.
// (Elsewhere `toJson` is called writeJson, `moduleName` name and
// `setModuleName` setName.)
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace CentralControl {

class OvAbstractCentralCtrlModule : public QObject
{
    Q_OBJECT
public:
    enum ModuleType { CommonModule = 0, ServerEntry = 1, SplicerModule = 2 };

    explicit OvAbstractCentralCtrlModule(QObject *parent = nullptr);

    virtual QJsonObject toJson() = 0;
    virtual QString moduleName() = 0;
    // An override stores the name first, then calls this.
    virtual void setModuleName(const QString &name);
    virtual bool isModuleValid() = 0;
    virtual void setVisible(bool visible);
    virtual bool isVisible();
    virtual void setModuleType(int type);
    virtual int moduleType();
    virtual void setImageIndex(int index) = 0;
    virtual int imageIndex() = 0;

signals:
    void moduleNameChangedSignal(CentralControl::OvAbstractCentralCtrlModule *module);

private:
    bool m_visible = true;
    int m_moduleType = CommonModule;
};

} // namespace CentralControl
