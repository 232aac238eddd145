#pragma once
// The layer shown on a standby station; its button makes the station master.
#include "shell/OvOverlayFrame.h"

class OvStandbyMask : public OvOverlayFrame
{
    Q_OBJECT
public:
    explicit OvStandbyMask(QWidget *parent = nullptr);
};
