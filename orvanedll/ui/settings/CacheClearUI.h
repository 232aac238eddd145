#pragma once
// The form in which the operator picks the caches to delete: the media cache
// (library files received from other stations) and the file cache
// (thumbnails and other converted files). The opener runs the clearing.
#include <QDialog>

namespace OvUILIB {
class OvToolButton;
}

class CacheClearUI : public QDialog
{
    Q_OBJECT
public:
    enum Mask { MediaCache = 1, FileCache = 2 };

    explicit CacheClearUI(QWidget *parent = nullptr);

    int mask() const;

    // Runs the form in its framed dialog; the chosen mask, or -1 when the
    // operator cancelled.
    static int ask(QWidget *parent);

private:
    OvUILIB::OvToolButton *cbClearMedia = nullptr;
    OvUILIB::OvToolButton *cbClearFile = nullptr;
};
