#pragma once
// The options record of every window of the opening catalogue (UIController).
// Records without fields of their own still get their own type so a window
// can tell its record from another's. Defaults are those a fresh record has
// before a show operation fills it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/object.h"
#include "ui/ClosableWindowOptions.h"

namespace Data {
struct QuestItemData;
}

// Modes of the tutorial action window.
enum class TutorialActionWindowMode : int32_t { CONTROL_SELECTION = 0, COLLISION_TIP = 1 };

using WindowCallback = std::function<void()>;

// ---- common windows ----
struct AlertWindowOptions : ClosableWindowOptions {
    std::string alerttitle;
    std::string message;
    std::string button1String;
    std::string button2String;
    WindowCallback button1Callback;
    WindowCallback button2Callback;
    bool enableCloseButton = false;
};
struct MessageWindowOptions : ClosableWindowOptions {
    std::string message;
    float time = 0.0f; // seconds of real time; 0 or less: stays open
};
struct LogWindowOptions : ClosableWindowOptions {
    std::string message;
    float time = 0.0f; // seconds of real time; 0 or less: stays open
};
struct OverlayMessageWindowOptions : ClosableWindowOptions {
    std::string message;
    float autoCloseTime = -1.0f; // seconds; -1: no automatic close
};
struct LoadingWindowOptions : ClosableWindowOptions {
    WindowCallback callback;
};
struct NewFeatureWindowOptions : ClosableWindowOptions {
    std::string headLine;
    std::string thumb; // UI sprite name
    std::string descriptions;
};
struct SettingsWindowOptions : ClosableWindowOptions {};
// Also the profile window's record.
struct FeedbackWindowOptions : ClosableWindowOptions {};

// Flying resource icons. `count` above 0 flies that many icons (at most 10),
// below 0 fades as many in place. `from`/`target` may be absent.
struct ResourceExpenditureWindowOptions : ClosableWindowOptions {
    int32_t itemId = 0;
    int32_t count = 0;
    eng::Handle<eng::GameObject> from;
    eng::Handle<eng::GameObject> target;
    WindowCallback callback;
};
// One flying icon's record (only these fields are read).
struct ResourceExpenditureItemOptions : ClosableWindowOptions {
    int32_t itemId = 0;
    float scale = 1.0f;
    bool flyToTarget = false;
};

// ---- driving game and hub ----
struct RestorePositionWindowOptions : ClosableWindowOptions {};
struct MapsWindowOptions : ClosableWindowOptions {
    bool showingUnlocking = false;
};

// ---- progression ----
struct ResultWindowOptions : ClosableWindowOptions {
    bool victory = false;
};
struct MissionsWindowOptions : ClosableWindowOptions {
    Data::MissionType missionType = Data::MissionType::STARTER;
};
struct DailyRewardsWindowOptions : ClosableWindowOptions {};
struct ShopWindowOptions : ClosableWindowOptions {
    int32_t focusItemId = -1;
    std::vector<int32_t> includedShopSets;
};
struct TutorialWindowOptions : ClosableWindowOptions {
    enum class DescriptionAnimationType : int32_t {
        TOP_LEFT_TO_RIGHT = 0,
        MIDDLE_LEFT_TO_RIGHT = 1,
        FROM_TOP_TO_MIDDLE_DELAYED_TEXT = 2,
    };
    std::string caption;
    std::string description;
    DescriptionAnimationType animationType = DescriptionAnimationType::TOP_LEFT_TO_RIGHT;
    std::string imageName;
};
struct TutorialMessageWindowOptions : ClosableWindowOptions {
    std::string message;
};
struct TutorialActionWindowOptions : ClosableWindowOptions {
    TutorialActionWindowMode mode = TutorialActionWindowMode::CONTROL_SELECTION;
};
struct DealWindowOptions : ClosableWindowOptions {
    int32_t dealIndex = 0;
};
struct DealPopupWindowOptions : ClosableWindowOptions {
    int32_t dealId = 0;
};
struct MissionLoadingWindowOptions : ClosableWindowOptions {
    int32_t mission = 0;
};
struct CollectRewardsWindowOptions : ClosableWindowOptions {};
struct NewLevelWindowOptions : ClosableWindowOptions {
    int32_t level = 0;
    int32_t previousLevel = -1; // the rank before it; -1: one below `level`
};
// Also the fuel reward-advert window's record.
struct RateAppWindowOptions : ClosableWindowOptions {};
struct StarClickWindowOptions : ClosableWindowOptions {};
struct ShareAppWindowOptions : ClosableWindowOptions {};
struct WatchAndEarnWindowOptions : ClosableWindowOptions {};
struct OutOfEnergyWindowOptions : ClosableWindowOptions {};
struct ModeFinishedWindowOptions : ClosableWindowOptions {};
struct AdWindowOptions : ClosableWindowOptions {
    WindowCallback callback;
};
struct PurchaseItemWindowOptions : ClosableWindowOptions {
    int32_t shopItemId = 0;
};
struct CrateOpenWindowOptions : ClosableWindowOptions {
    int32_t crateId = 0;
    bool isRandom = false;
};
struct CrateCollectionWindowOptions : ClosableWindowOptions {};
struct SpinWheelWindowOptions : ClosableWindowOptions {
    int32_t spinWheelId = -1;
};
struct QuestsWindowOptions : ClosableWindowOptions {};
struct QuestBoostWindowOptions : ClosableWindowOptions {
    // Catalogue record; the catalogue outlives every window.
    const Data::QuestItemData* questItem = nullptr;
};

// ---- battle ----
struct BoosterPackPurchaseWindowOptions : ClosableWindowOptions {
    int32_t itemId = 0;
    WindowCallback OnSuccess;
};
struct DeckWindowOptions : ClosableWindowOptions {
    int32_t mission = 0;
};

// ---- multiplayer ----
struct ResultWindowMultiplayerOptions : ClosableWindowOptions {
    bool victory = false;
};
