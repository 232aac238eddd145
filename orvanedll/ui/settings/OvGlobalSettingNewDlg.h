#pragma once
// The body of the system settings dialog: page titles on the left, the pages
// on the right. It shows the settings of this station, or of another one
// from the map that station sent, and collects what the operator changed
// into a settings map (getParam with a QVariantMap).
#include "dialogs/OvDialogContentBase.h"

#include <QMap>
#include <QVariantMap>

#include <optional>

class OvBackupSetting;
class OvGlobalCloudPlatformSet;
class OvGlobalExternalControlSet;
class OvGlobalOfficeSet;
class OvGlobalProgramSet;
class OvGlobalSetDecodeSet;
class OvGlobalSetGeneralSetPage;
class OvGlobalTimeCodeSet;
class OvGlobalUserManageSet;
class QListWidget;
class QStackedWidget;

class OvGlobalSettingNewDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int displayRole = 16;

    OvGlobalSettingNewDlg();

    void loadSettings();
    void loadRemoteSettings(const QVariantMap &settings, int role, const QString &nodeName);
    void setCurPage(int row);
    void getParam(void *result) override;

    // The password typed on the program page of this station, if any.
    std::optional<QString> newPassword() const;

    int role() const { return m_role; }
    bool isLocal() const { return m_isLocal; }
    const QVariantMap &settings() const { return m_settings; }
    QListWidget *pageList() const { return listWidget; }
    QStackedWidget *pageStack() const { return stackedWidget; }

    void onSelectPageChanged();

private:
    void loadPages();
    void buildPages();
    int addPage(QWidget *page, const QString &title);

    QListWidget *listWidget = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;
    QString m_nodeName;
    QMap<QString, int> m_pageTable;

    OvGlobalSetGeneralSetPage *m_general = nullptr;
    OvGlobalSetDecodeSet *m_decode = nullptr;
    OvBackupSetting *m_backup = nullptr;
    OvGlobalOfficeSet *m_office = nullptr;
    OvGlobalProgramSet *m_program = nullptr;
    OvGlobalTimeCodeSet *m_timeCode = nullptr;
    OvGlobalUserManageSet *m_users = nullptr;
    OvGlobalCloudPlatformSet *m_cloud = nullptr;
    OvGlobalExternalControlSet *m_externalControl = nullptr;
};
