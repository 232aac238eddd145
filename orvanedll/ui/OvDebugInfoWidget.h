#pragma once
// One text box of the debug information panel: a caption with a tool tip
// over a read-only text in a fixed-width font. The creator places it in a
// layout and deletes it.
#include <QWidget>

class QLabel;
class QTextEdit;

class OvDebugInfoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int boxWidth = 350;

    explicit OvDebugInfoWidget(QWidget *parent = nullptr);

    void setCaption(const QString &title, const QString &toolTip);
    void setText(const QString &text);
    QString caption() const;
    QString text() const;

private:
    QLabel *label_name = nullptr;
    QTextEdit *textEdit = nullptr;
};
