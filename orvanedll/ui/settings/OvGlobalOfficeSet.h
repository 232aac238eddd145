#pragma once
// The office page of the settings dialog: the resolution of presentation
// media (a standard size, "默认" or a custom one), the technique that
// captures animated slide shows, the start mode of presentations and page
// turning with the arrow keys. Returns only what the operator changed.
#include <QVariantMap>
#include <QWidget>

namespace OvUILIB {
class OvToolButton;
}
class QComboBox;
class QFrame;
class QSpinBox;

class OvGlobalOfficeSet : public QWidget
{
    Q_OBJECT
public:
    explicit OvGlobalOfficeSet(QWidget *parent = nullptr);

    void loadParam(const QVariantMap &settings, int role, bool isLocal);
    void getParam(QVariantMap &settings);

private:
    void buildForm();
    void selectResolution(const QSize &stored);
    QSize chosenResolution() const;

    QVariantMap m_settings;
    int m_role = -1;
    bool m_isLocal = true;

    QComboBox *cbPPTDefaultResolution = nullptr;
    QFrame *frame_custom = nullptr;
    QSpinBox *spinBoxW = nullptr;
    QSpinBox *spinBoxH = nullptr;
    QComboBox *cbPPTAnimationTechnology = nullptr;
    OvUILIB::OvToolButton *chkPPTShowMode = nullptr;
    OvUILIB::OvToolButton *chkKeyboardUpDownTurningPage = nullptr;
};
