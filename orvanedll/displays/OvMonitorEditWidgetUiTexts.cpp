// The output editor form's texts: retranslateUi and the texts of the rows
// and the vertex page built on demand, set again when the language changes.
#include "displays/OvMonitorEditWidgetUi.h"

#include "displays/OvPaintedFieldRow.h"

#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Ui {
void OvMonitorEditWidget::retranslateDisplayRow()
{
    if (!hasDisplayRow())
        return;
    label_display->setText(tr("显示机:"));
    lblPwd->setText(tr("密码:"));
    btnFind->setText(tr("发现"));
}

void OvMonitorEditWidget::retranslateOutputRow()
{
    if (!hasOutputRow())
        return;
    label_3->setText(tr("显卡输出:"));
    btnW2Setting->setText(tr("W2"));
    label_21->setText(tr("拼接模式："));
    const char *const splicing[8] = {"1x1", "1x2", "1x3", "1x4", "2x1", "2x2", "3x1", "4x1"};
    for (int i = 0; i < 8; ++i)
        comboBox_SplicingMode->setItemText(i, tr(splicing[i]));
}

void OvMonitorEditWidget::retranslateMergeRow()
{
    if (!hasMergeRow())
        return;
    label_27->setText(tr("融合文件:"));
    btn_MergeFile->setText(tr("选择"));
}

void OvMonitorEditWidget::retranslatePhysicalRow()
{
    if (!hasPhysicalRow())
        return;
    chk_physical->setText(tr("物理显示"));
    label_22->setText(QStringLiteral("X"));
    label_24->setText(QStringLiteral("Y"));
    label_25->setText(tr("W"));
    label_26->setText(tr("H"));
}

void OvMonitorEditWidget::retranslateUi(QWidget *editor)
{
    editor->setWindowTitle(QString());
    btnRestoreSpecial->setText(QString());
    label_physicsSize->setText(QString());
    label_monitor->setText(tr("显示口"));
    label_screen->setText(tr("屏幕"));
    groupBox->setTitle(tr("  显示口与屏映射关系编辑  "));
    frame_msMapEditName->setText(QStringLiteral("label_14"), tr("名称:"));
    chkLocal->setText(tr("本地"));
    btnDisplayMark->setText(tr("显示标识"));
    retranslateDisplayRow();
    retranslateOutputRow();
    frame_msMapEditPos->setText(QStringLiteral("label_4"), tr("位置:"));
    frame_msMapEditPos->setText(QStringLiteral("label_6"), QStringLiteral("X"));
    frame_msMapEditPos->setText(QStringLiteral("label_7"), QStringLiteral("Y"));
    frame_msMapEditPos->setText(QStringLiteral("label_8"), tr("W"));
    frame_msMapEditPos->setText(QStringLiteral("label_9"), tr("H"));
    retranslatePhysicalRow();
    label_rotate->setText(tr("旋转:"));
    groupBox_2->setTitle(tr("  屏实际布局编辑  "));
    frame_Correct->setText(QStringLiteral("label_23"), tr("校正:"));
    btn_Correct->setText(tr("校正(Alt+双击)"));
    retranslateMergeRow();
    frame_rotate->setText(QStringLiteral("label_rotate_2"), tr("旋转:"));
    frame_rotate->setText(QStringLiteral("label_degree"), tr(" 度"));
    frame_pos->setText(QStringLiteral("label_pos"), tr("位置:"));
    frame_pos->setText(QStringLiteral("label_xPos"), tr("X"));
    frame_pos->setText(QStringLiteral("label_yPos"), tr("Y"));
    frame_size->setText(QStringLiteral("label_size"), tr("显示尺寸:"));
    frame_size->setText(QStringLiteral("label_width"), tr("W"));
    frame_size->setText(QStringLiteral("label_hight"), tr("H"));
    retranslateVertexPage();
}

void OvMonitorEditWidget::retranslateVertexPage()
{
    if (!hasVertexPage())
        return;
    const char *const vertices[4] = {"顶点1:", "顶点2:", "顶点3:", "顶点4:"};
    QLabel *rowLabels[12] = {label, label_2, label_10, label_11, label_12, label_13,
                             label_15, label_16, label_17, label_18, label_19, label_20};
    for (int i = 0; i < 4; ++i) {
        rowLabels[3 * i]->setText(tr(vertices[i]));
        rowLabels[3 * i + 1]->setText(tr("X"));
        rowLabels[3 * i + 2]->setText(tr("Y"));
    }
}

} // namespace Ui
