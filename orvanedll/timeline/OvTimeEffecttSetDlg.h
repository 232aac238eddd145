#pragma once
// The settings dialog of one key-frame kind: the value of every line at
// one time in an edit field; a finished edit keys that line at the
// pointer. Cancel puts every line back as it was when the dialog opened.
//
// It closes itself, touching nothing, when the kind is switched off (or
// its file goes) while it is open.
#include "dialogs/OvDialogContentBase.h"

#include "datapack/OvDataPack.h"

#include <QList>
#include <QPointer>

class OvEffectItem;
class QDoubleSpinBox;

class OvTimeEffecttSetDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    static constexpr int rowPitch = 48;
    static constexpr int fieldWidth = 200;
    static constexpr int minLabelWidth = 40;

    OvTimeEffecttSetDlg(OvEffectItem *item, int time, QWidget *parent = nullptr);

    void onCancel() override;
    QList<QDoubleSpinBox *> fields() const { return m_fields; }
    bool targetAlive() const { return m_item; }

private slots:
    void onValueEditFinished();

private:
    void buildRows();
    void closeWhenGone();

    int m_time = 0;
    QPointer<OvEffectItem> m_item;
    OvDataPack m_snapshot;
    QList<QDoubleSpinBox *> m_fields;
};
