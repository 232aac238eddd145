// The editor's prizes tab: the prize table with its in-place editors, the
// questions that guard a prize already drawn, and the add and delete
// buttons.
#include "features/lottery/OvLotteryWidget.h"

#include "features/lottery/OvLotteryFormParts.h"
#include "features/lottery/OvLotteryTableLook.h"
#include "features/lottery/OvLotteryWardModel.h"

#include "delegates/OvItemDelegate.h"
#include "viewers/OvHeaderViewer.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>

using OvUILIB::OvToolButton;

namespace {
enum Column { NameColumn = 0, PlacesColumn = 1, DrawnColumn = 2, ActionColumn = 3 };
}

void OvLotteryWidget::setupPrizeTable()
{
    // Built anew for each setting the form is loaded with; the view lets go
    // of the old rows' buttons as it takes the new model.
    m_deleteButtons.clear();
    OvLotteryWardModel *old = m_prizeModel;
    m_prizeModel = new OvLotteryWardModel(&m_setting.prizes, m_awardTable);
    m_awardTable->setModel(m_prizeModel);
    delete old;
    if (!qobject_cast<OvHeaderViewer *>(m_awardTable->horizontalHeader())) {
        auto *header = new OvHeaderViewer(Qt::Horizontal, m_awardTable);
        OvItemDelegate *delegate = OvLotteryTableLook::apply(m_awardTable, header, {QColor(QStringLiteral("#48494c")), 10, 8},
                                                             m_awardTable->rowHeight(0));
        header->setSectionResizeMode(QHeaderView::Stretch);
        delegate->editorFactory = [this](QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) {
            return prizeEditor(parent, option, index);
        };
        delegate->editorGeometryHandler = [this](QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) { return placeEditor(editor, option, index); };
        delegate->modelDataHandler = [this](QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) {
            return guardCommit(editor, model, index);
        };
    }
    for (int row = 0; row < m_prizeModel->rowCount(); ++row)
        addDeleteButton(row);
    if (m_prizeModel->rowCount() > 0)
        m_awardTable->setCurrentIndex(m_prizeModel->index(0, 0));
}

QWidget *OvLotteryWidget::prizeEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *delegate = static_cast<OvItemDelegate *>(m_awardTable->itemDelegate());
    QWidget *editor = OvItemDelegate::baseEditorFactory(delegate)(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setMaxLength(OvLotteryWardModel::mostNameLength);
        line->setValidator(new QRegularExpressionValidator(nameRule(), line));
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setSuffix(tr("名"));
        spin->setRange(1, 1000);
    }
    return editor;
}

bool OvLotteryWidget::placeEditor(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() == ActionColumn)
        return true;
    editor->setGeometry(option.rect.adjusted(8, 0, 0, 0));
    return false;
}

bool OvLotteryWidget::guardCommit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
{
    const int drawn = model->index(index.row(), DrawnColumn).data().toInt();
    auto *spin = qobject_cast<QSpinBox *>(editor);
    if (drawn > 0 && index.column() == PlacesColumn && spin && spin->value() < drawn) {
        if (!askReset(tr("该奖项已使用%1名，总奖项不能低于%1名，\n继续操作将重置抽奖，是否继续？").arg(drawn)))
            return false;
        resetDraw();
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (drawn > 0) {
            if (!askReset(tr("该奖项已使用， 不能重命名，\n继续操作将重置抽奖，是否继续？")))
                return false;
            resetDraw();
        }
        line->setText(OvLotteryWardModel::cutName(line->text()));
    }
    return true;
}

void OvLotteryWidget::on_addAward_clicked()
{
    m_prizeModel->addPrize();
    const int row = m_prizeModel->rowCount() - 1;
    addDeleteButton(row);
    const QModelIndex places = m_prizeModel->index(row, PlacesColumn);
    m_awardTable->setCurrentIndex(places);
    m_awardTable->scrollTo(places);
    m_awardTable->edit(places);
}

void OvLotteryWidget::addDeleteButton(int row)
{
    auto *cell = new QWidget;
    cell->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(cell);
    layout->setSpacing(10);
    layout->setContentsMargins(8, 0, 0, 0);
    auto *button = new OvToolButton(cell);
    button->setObjectName(QStringLiteral("deletePrize"));
    const QImage strip = OvUILIB::buttonPicture(QLatin1String(OvLotteryForm::deletePicture));
    OvUILIB::setButtonImage(button, strip);
    button->setFixedSize(qMax(1, strip.width() / 4), qMax(1, strip.height()));
    button->setToolTip(tr("删除奖项"));
    layout->addWidget(button);
    layout->addStretch();
    m_deleteButtons.append(button);
    connect(button, &OvToolButton::clicked, this, [this, button] { deletePrize(button); });
    m_awardTable->setIndexWidget(m_prizeModel->index(row, ActionColumn), cell);
}

void OvLotteryWidget::deletePrize(OvToolButton *button)
{
    const int row = m_deleteButtons.indexOf(button);
    if (row < 0)
        return;
    if (m_prizeModel->index(row, DrawnColumn).data().toInt() != 0) {
        if (!askReset(tr("该奖项已使用，不建议删除此奖项，\n继续操作将重置抽奖，是否继续？")))
            return;
        resetDraw();
    }
    m_awardTable->setIndexWidget(m_prizeModel->index(row, ActionColumn), nullptr);
    m_deleteButtons.removeAt(row);
    m_prizeModel->removePrize(row);
}
