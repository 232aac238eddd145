#pragma once
// The automatic backup page of the settings dialog: whether the open project
// is backed up and every how many minutes. getParam (a QVariantMap) adds
// only what the operator changed; an interval left empty or 0 that changed
// is written as 5 minutes.
#include "dialogs/OvDialogContentBase.h"

#include <QVariantMap>

namespace OvUILIB {
class OvToolButton;
}
class QLineEdit;

class OvBackupSetting : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int fallbackMinutes = 5;

    explicit OvBackupSetting(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal);
    void getParam(void *result) override;

private:
    void onIntervalEdited(const QString &text);

    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;
    OvUILIB::OvToolButton *checkBox = nullptr;
    QLineEdit *lineEdit_3 = nullptr;
};
