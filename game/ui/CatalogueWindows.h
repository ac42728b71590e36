#pragma once
// Windows of the opening catalogue whose screens are built elsewhere: each is
// declared here with the window base's behaviour and a class-wide `instance`
// (the window while its object exists), so every show operation opens a
// finished-looking template now. A screen that gets its own behaviour moves
// its class out of this file into a header of its own.
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowOptions.h"
#include "vehicle/RestorePositionWindowCtrl.h"

class LoadingWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<LoadingWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class ResultWindowMultiplayerCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ResultWindowMultiplayerCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class MainMenuWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MainMenuWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class MapsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MapsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class PauseWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<PauseWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class BoosterPackPurchaseWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<BoosterPackPurchaseWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class TutorialWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TutorialWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class TutorialMessageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TutorialMessageWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class LogWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<LogWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class SettingsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<SettingsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class FeedbackWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<FeedbackWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class ProfileWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ProfileWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class TroopsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<TroopsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class DeckWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DeckWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class DailyRewardsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DailyRewardsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class MissionLoadingWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<MissionLoadingWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class NewRankWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<NewRankWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class RateAppWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<RateAppWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class NewFeatureWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<NewFeatureWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class WatchAndEarnWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<WatchAndEarnWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class OutOfEnergyWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<OutOfEnergyWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class ShareAppWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ShareAppWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class FuelRewardAdWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<FuelRewardAdWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class LoginWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<LoginWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class PurchaseItemWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<PurchaseItemWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class CrateOpenWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CrateOpenWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class DealPopupWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DealPopupWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class SocialMediaWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<SocialMediaWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class CustomBattleWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CustomBattleWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class CrateCollectionWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CrateCollectionWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};


class QuestsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<QuestsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class StarClickWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<StarClickWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class PetsWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<PetsWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class DrivingSchoolWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DrivingSchoolWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class DealWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<DealWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class GarageWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<GarageWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class QuitWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<QuitWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class TutorialActionWindowCtrl : public ClosableWindowCtrl {
public:
    using Mode = TutorialActionWindowMode;
    static eng::Handle<TutorialActionWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class AdWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<AdWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class ModeFinishedWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<ModeFinishedWindowCtrl> instance;
    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};
