#pragma once
// The general page of the settings dialog: the output slogan, the media cache
// folder and its clearing, the switch fade length and the confirmation and
// editing switches. Returns only what the operator changed; choosing a folder
// and clearing act at once. For another station the folder is that
// station's own: it is shown, not browsed for or created here, and clearing
// is asked of that station.
#include <QVariantMap>
#include <QWidget>

namespace OvUILIB {
class OvToolButton;
}
class OvCacheFolderRow;
class QDoubleSpinBox;
class QFrame;
class QLineEdit;
class QPushButton;

class OvGlobalSetGeneralSetPage : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalSetGeneralSetPage(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal, const QString &nodeName);
    void getParam(QVariantMap &settings);

    void selectCachePath();
    void clearCache();

private:
    void buildForm();

    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;
    QString m_nodeName;
    bool m_effectEdited = false;

    QLineEdit *lineEdit_output = nullptr;
    OvCacheFolderRow *cacheRow = nullptr;
    QLineEdit *lineEditPath = nullptr;
    QPushButton *btnSelect = nullptr;
    QPushButton *btnClear = nullptr;
    QDoubleSpinBox *spinBoxEffectTime = nullptr;
    QFrame *frame_title = nullptr;
    QFrame *frame_7 = nullptr;
    OvUILIB::OvToolButton *chkBlackForbidEdit = nullptr;
    OvUILIB::OvToolButton *chkReplaceCopyPlayMode = nullptr;
    OvUILIB::OvToolButton *chNokSavePrePlanConfirmationTip = nullptr;
    OvUILIB::OvToolButton *chkNoUpdatePrePlanConfirmationTip = nullptr;
    OvUILIB::OvToolButton *chkNeverNotifyBatchMake = nullptr;
    OvUILIB::OvToolButton *chkAutoCachePreplan = nullptr;
};
