#pragma once
// The widget set of an output mark: a bordered frame of four rows (version,
// machine, address, output number), each an icon and a text.
class QFrame;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

class OvMarkScreenUi
{
public:
    void setupUi(QWidget *mark);
    void retranslateUi(QWidget *mark);

    QVBoxLayout *verticalLayout = nullptr;
    QFrame *detailFrame = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QFrame *version = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QLabel *label_version = nullptr;
    QFrame *machine = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_3 = nullptr;
    QLabel *label_machine = nullptr;
    QFrame *ip = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *label_5 = nullptr;
    QLabel *label_ip = nullptr;
    QFrame *index = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label_7 = nullptr;
    QLabel *label_index = nullptr;

private:
    // One row: a fixed-height frame holding the icon and the text label.
    QFrame *addRow(const char *name, const char *layoutName, const char *iconName, const char *textName,
                   QHBoxLayout *&layout, QLabel *&icon, QLabel *&text);
    void addSpacer();
};
