#pragma once
// The program page of the display station's settings: the station's name,
// the graphics adapter, the cache folder, start with the system and
// hardware decoding. It reads the settings store when it is made; Ok
// returns what changed, and the dialog refuses an empty name.
#include <QVariantMap>
#include <QWidget>

namespace OvUILIB {
class OvToolButton;
}
class OvCacheFolderRow;
class QComboBox;
class QLineEdit;

class OvDisplayProgramSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvDisplayProgramSet(QWidget *parent = nullptr);

    void getParam(QVariantMap &settings);
    void selectCachePath();
    void clearCache();
    // The name as it would be stored.
    QString displayName() const;

private:
    void buildForm();
    void fillAdapters();

    QLineEdit *lineEdit_displayName = nullptr;
    QComboBox *cmbAdapter = nullptr;
    OvCacheFolderRow *cacheRow = nullptr;
    OvUILIB::OvToolButton *chkAutoStart = nullptr;
    OvUILIB::OvToolButton *chkEnableHWDecode = nullptr;
    OvUILIB::OvToolButton *chkShowDemandWindow = nullptr;
};
