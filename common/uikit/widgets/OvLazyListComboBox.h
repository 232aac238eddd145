#pragma once
// A combo box that makes its drop-down list the first time the list opens.
// Qt makes a combo box's list (a framed window holding a list view and its
// scroll bars) as soon as a size-adjust policy is set, and every polish of
// the form then polishes that hidden list as well: a form of several combo
// boxes paid a few milliseconds each for lists nobody had opened yet.
//
// setMinimumContentsWidth() stands for setMinimumContentsLength() together
// with the policy AdjustToMinimumContentsLengthWithIcon: the box measures
// itself at once as that policy would, and hands the policy to Qt when its
// list first opens. Until then sizeAdjustPolicy() reads Qt's default.
#include <QComboBox>

namespace OvUILIB {

class OvLazyListComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit OvLazyListComboBox(QWidget *parent = nullptr);

    void setMinimumContentsWidth(int characters);
    // True while the policy waits for the list's first opening.
    bool isPolicyDeferred() const { return m_deferredPolicy && !m_policyHandedOver; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize measured() const;
    void handOverPolicy();

    bool m_deferredPolicy = false;
    bool m_policyHandedOver = false;
    // A font change waits for the list too: Qt hands the font to the list.
    bool m_fontChanged = false;
};

} // namespace OvUILIB
