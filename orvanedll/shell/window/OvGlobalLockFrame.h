#pragma once
// The layer shown while the interface is locked; its button asks to unlock.
#include "shell/window/OvOverlayFrame.h"

class OvGlobalLockFrame : public OvOverlayFrame
{
    Q_OBJECT
public:
    explicit OvGlobalLockFrame(QWidget *parent = nullptr);
};
