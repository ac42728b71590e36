#pragma once
// Windows of the multiplayer screens, shown with plain window options.
#include "ui/ClosableWindowCtrl.h"

class MultiplayerWindowCtrl : public ClosableWindowCtrl {};
class LocalGameWindowCtrl : public ClosableWindowCtrl {};
class PVPWindowCtrl : public ClosableWindowCtrl {};
