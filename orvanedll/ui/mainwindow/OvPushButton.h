#pragma once
// The program editing area's program-list button: drawn by its owner's
// painter, it opens the popup list of the programs on the current stage
// and keeps a label on the current program's name (cut to 16 characters
// and "...", the full name in the tool tip) as the work mode and the
// stage's current canvas change.
#include <QPointer>
#include <QPushButton>

#include <functional>

class OvProgListOnCanvasDlg;
class QLabel;

class OvPushButton : public QPushButton
{
    Q_OBJECT
public:
    // Bits of the state word the painter gets.
    enum StateBit { Disabled = 1, Checked = 2, Hovered = 4, Pressed = 8, Focused = 16 };
    using StatePainter = std::function<void(QPainter &, int state)>;
    static constexpr int nameLength = 16;
    static constexpr int popupWidth = 375;
    static constexpr int rowHeight = 31;
    static constexpr int maxRows = 7;

    explicit OvPushButton(QWidget *parent = nullptr);
    ~OvPushButton() override;

    // The button takes the popup over and deletes it later.
    void setProgListDlg(OvProgListOnCanvasDlg *popup);
    OvProgListOnCanvasDlg *progListDlg() const { return m_popup; }
    void setAnchorWidget(QWidget *anchor) { m_anchor = anchor; }
    void setStatePainter(StatePainter painter) { m_painter = std::move(painter); }
    void setNameLabel(QLabel *label) { m_nameLabel = label; }
    int stateWord() const;

    // The name as the label shows it.
    static QString shortName(const QString &name);

public slots:
    void onBtnClicked();
    void hideProgListDlg();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void showCurrentProgramName();

    OvProgListOnCanvasDlg *m_popup = nullptr;
    QPointer<QWidget> m_anchor;
    StatePainter m_painter;
    QPointer<QLabel> m_nameLabel;
    bool m_hovered = false;
};
