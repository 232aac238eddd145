#pragma once
// One text box of the debug information panel: a title line with a tool tip
// over a read-only, non-wrapping text in the "Fixedsys" face (the system's
// monospace face where that face is not installed). The panel creates it,
// places it in a layout, titles it, fills it and deletes it.
#include <QWidget>

class QLabel;
class QTextEdit;

class OvDebugInfoWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int boxWidth = 350;
    static constexpr int boxHeight = 700;

    explicit OvDebugInfoWidget(QWidget *parent = nullptr);

    void setTitle(const QString &title, const QString &toolTip);
    // Replaces the content; Qt decides whether the text is plain or rich.
    void setText(const QString &text);
    QString title() const;
    QString text() const;

private:
    QLabel *label_name = nullptr;
    QTextEdit *textEdit = nullptr;
};
