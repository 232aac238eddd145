#pragma once
// A label of a status row: its level ("dataStatus": normal, warning, error)
// colours its text. The label draws its text in that colour itself: under a
// style sheet the label's palette is not what paints its text, and a polish
// per change to re-read the sheet would cost a refresh of 200 machines more
// than three times a bare fill of their rows.
#include <QColor>
#include <QLabel>

class OvStatusLabel : public QLabel
{
public:
    explicit OvStatusLabel(const QString &text, QWidget *parent = nullptr);
    // False when the label already had that level.
    bool setLevel(const QString &level);
    QColor textColour() const { return colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour;
};
