#pragma once
// The decode page of the settings dialog: the adapter, the render engine,
// anti-aliasing, the output frame rate, the YUV mode, hardware decoding and
// frame dropping. The adapters and the highest anti-aliasing come from the
// station whose settings are shown (this one's player binding, or another
// station's answer to request 10020). A combo box that holds no valid
// choice returns nothing, so an unanswered request or a stored value the
// page does not offer never replaces the stored one.
#include "stage/DecodeInfo.h"

#include <QVariantMap>
#include <QWidget>

namespace OvUILIB {
class OvToolButton;
}
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QSpinBox;

class OvGlobalSetDecodeSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalSetDecodeSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal, const QString &nodeName);
    void getParam(QVariantMap &settings);

    // The anti-aliasing counts up to `antiAliasMax`: 1, 2, 4, ...
    static QStringList antiAliasItems(int antiAliasMax);
    // The engines offered, as (text, value): the software device and OpenGL.
    static QList<QPair<QString, int>> renderEngines();

    const DecodeInfo &decodeInfo() const { return m_info; }
    // This station's adapters and anti-aliasing, as the player reports them.
    static DecodeInfo localInfo();

private:
    void buildForm();
    void fillAdapterLists();
    DecodeInfo remoteInfo() const;

    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;
    QString m_nodeName;
    DecodeInfo m_info;

    QComboBox *cmbAdapter = nullptr;
    QComboBox *cmbRenderEngine = nullptr;
    QComboBox *cmbAntiAliasing = nullptr;
    OvUILIB::OvToolButton *rBtn_FixedFPS = nullptr;
    OvUILIB::OvToolButton *rBtn_SyncFPS = nullptr;
    QButtonGroup *buttonGroup_FPS = nullptr;
    QSpinBox *spin_FixedFPS = nullptr;
    QComboBox *cmb_SyncFPS = nullptr;
    QComboBox *cmbYUV = nullptr;
    OvUILIB::OvToolButton *chkEnableHWDecode = nullptr;
    OvUILIB::OvToolButton *chkEnableLostFrame = nullptr;
    OvUILIB::OvToolButton *chkAdapteFileFPS = nullptr;
    OvUILIB::OvToolButton *chkRenderOptimize = nullptr;
    QFrame *frame_opt = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QLineEdit *lineEdit_putStreamAddress = nullptr;
};
