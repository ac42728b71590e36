#pragma once
// Windows of the opening catalogue whose screens are built elsewhere: each is
// declared here with the window base's behaviour and a class-wide `instance`
// (the window while its object exists), so every show operation opens a
// finished-looking template now. A screen that gets its own behaviour moves
// its class out of this file into a header of its own.
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"
#include "ui/QuitWindowCtrl.h"
#include "ui/SettingsWindowCtrl.h"
#include "ui/LogWindowCtrl.h"
#include "ui/PauseWindowCtrl.h"
#include "ui/InfoWindowsCtrl.h"
#include "ui/MainMenuWindowCtrl.h"
#include "vehicle/DrivingSchoolWindowCtrl.h"
#include "vehicle/GarageWindowCtrl.h"
#include "vehicle/MapsWindowCtrl.h"
#include "vehicle/RestorePositionWindowCtrl.h"
#include "progression/LevelFlowWindows.h"
#include "progression/PurchaseItemWindowCtrl.h"
#include "progression/TutorialWindows.h"
#include "progression/CratesWindowCtrl.h"
#include "progression/QuestsWindowCtrl.h"
#include "progression/DailyRewardsWindowCtrl.h"
#include "progression/DealWindows.h"
#include "progression/EnergyWindows.h"
#include "progression/EngagementWindows.h"
#include "multiplayer/ResultWindowMultiplayerCtrl.h"
#include "battle/play/BoosterPackPurchaseWindowCtrl.h"
#include "battle/play/BossesWindowCtrl.h"
#include "battle/play/CustomBattleWindowCtrl.h"
#include "battle/play/DeckWindowCtrl.h"
#include "battle/play/TroopsWindowCtrl.h"
#include "battle/play/TruckWindowCtrl.h"

// PetsWindowCtrl: vehicle/PetsWindowCtrl.h

// DrivingSchoolWindowCtrl: vehicle/DrivingSchoolWindowCtrl.h

// GarageWindowCtrl: vehicle/GarageWindowCtrl.h

