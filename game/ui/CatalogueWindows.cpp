#include "ui/CatalogueWindows.h"

namespace {
// Awake/OnDestroy/Fields of a catalogue window: `instance` follows the
// window object while it exists.
template <class W>
void Register(W* w) {
    W::instance = w;
}
template <class W>
void Unregister(W* w) {
    if (W::instance.Get() == w) W::instance.Reset();
}
} // namespace


eng::Handle<LoadingWindowCtrl> LoadingWindowCtrl::instance;
void LoadingWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void LoadingWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& LoadingWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LoadingWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(LoadingWindowCtrl);

eng::Handle<ResultWindowMultiplayerCtrl> ResultWindowMultiplayerCtrl::instance;
void ResultWindowMultiplayerCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void ResultWindowMultiplayerCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& ResultWindowMultiplayerCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ResultWindowMultiplayerCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(ResultWindowMultiplayerCtrl);

eng::Handle<MainMenuWindowCtrl> MainMenuWindowCtrl::instance;
void MainMenuWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void MainMenuWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& MainMenuWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MainMenuWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(MainMenuWindowCtrl);

eng::Handle<MapsWindowCtrl> MapsWindowCtrl::instance;
void MapsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void MapsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& MapsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MapsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(MapsWindowCtrl);

eng::Handle<PauseWindowCtrl> PauseWindowCtrl::instance;
void PauseWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void PauseWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& PauseWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PauseWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(PauseWindowCtrl);

eng::Handle<BoosterPackPurchaseWindowCtrl> BoosterPackPurchaseWindowCtrl::instance;
void BoosterPackPurchaseWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void BoosterPackPurchaseWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& BoosterPackPurchaseWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<BoosterPackPurchaseWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(BoosterPackPurchaseWindowCtrl);

eng::Handle<TutorialWindowCtrl> TutorialWindowCtrl::instance;
void TutorialWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void TutorialWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& TutorialWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(TutorialWindowCtrl);

eng::Handle<TutorialMessageWindowCtrl> TutorialMessageWindowCtrl::instance;
void TutorialMessageWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void TutorialMessageWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& TutorialMessageWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialMessageWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(TutorialMessageWindowCtrl);

eng::Handle<LogWindowCtrl> LogWindowCtrl::instance;
void LogWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void LogWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& LogWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LogWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(LogWindowCtrl);

eng::Handle<SettingsWindowCtrl> SettingsWindowCtrl::instance;
void SettingsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void SettingsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& SettingsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SettingsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(SettingsWindowCtrl);

eng::Handle<FeedbackWindowCtrl> FeedbackWindowCtrl::instance;
void FeedbackWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void FeedbackWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& FeedbackWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<FeedbackWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(FeedbackWindowCtrl);

eng::Handle<ProfileWindowCtrl> ProfileWindowCtrl::instance;
void ProfileWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void ProfileWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& ProfileWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ProfileWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(ProfileWindowCtrl);

eng::Handle<TroopsWindowCtrl> TroopsWindowCtrl::instance;
void TroopsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void TroopsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& TroopsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TroopsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(TroopsWindowCtrl);

eng::Handle<DeckWindowCtrl> DeckWindowCtrl::instance;
void DeckWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void DeckWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& DeckWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DeckWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(DeckWindowCtrl);

eng::Handle<DailyRewardsWindowCtrl> DailyRewardsWindowCtrl::instance;
void DailyRewardsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void DailyRewardsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& DailyRewardsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DailyRewardsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(DailyRewardsWindowCtrl);

eng::Handle<MissionLoadingWindowCtrl> MissionLoadingWindowCtrl::instance;
void MissionLoadingWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void MissionLoadingWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& MissionLoadingWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MissionLoadingWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(MissionLoadingWindowCtrl);

eng::Handle<NewRankWindowCtrl> NewRankWindowCtrl::instance;
void NewRankWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void NewRankWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& NewRankWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<NewRankWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(NewRankWindowCtrl);

eng::Handle<RateAppWindowCtrl> RateAppWindowCtrl::instance;
void RateAppWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void RateAppWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& RateAppWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<RateAppWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(RateAppWindowCtrl);

eng::Handle<NewFeatureWindowCtrl> NewFeatureWindowCtrl::instance;
void NewFeatureWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void NewFeatureWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& NewFeatureWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<NewFeatureWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(NewFeatureWindowCtrl);

eng::Handle<WatchAndEarnWindowCtrl> WatchAndEarnWindowCtrl::instance;
void WatchAndEarnWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void WatchAndEarnWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& WatchAndEarnWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WatchAndEarnWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(WatchAndEarnWindowCtrl);

eng::Handle<OutOfEnergyWindowCtrl> OutOfEnergyWindowCtrl::instance;
void OutOfEnergyWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void OutOfEnergyWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& OutOfEnergyWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<OutOfEnergyWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(OutOfEnergyWindowCtrl);

eng::Handle<ShareAppWindowCtrl> ShareAppWindowCtrl::instance;
void ShareAppWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void ShareAppWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& ShareAppWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ShareAppWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(ShareAppWindowCtrl);

eng::Handle<FuelRewardAdWindowCtrl> FuelRewardAdWindowCtrl::instance;
void FuelRewardAdWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void FuelRewardAdWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& FuelRewardAdWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<FuelRewardAdWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(FuelRewardAdWindowCtrl);

eng::Handle<LoginWindowCtrl> LoginWindowCtrl::instance;
void LoginWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void LoginWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& LoginWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LoginWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(LoginWindowCtrl);

eng::Handle<PurchaseItemWindowCtrl> PurchaseItemWindowCtrl::instance;
void PurchaseItemWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void PurchaseItemWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& PurchaseItemWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PurchaseItemWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(PurchaseItemWindowCtrl);

eng::Handle<CrateOpenWindowCtrl> CrateOpenWindowCtrl::instance;
void CrateOpenWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void CrateOpenWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& CrateOpenWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CrateOpenWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(CrateOpenWindowCtrl);

eng::Handle<DealPopupWindowCtrl> DealPopupWindowCtrl::instance;
void DealPopupWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void DealPopupWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& DealPopupWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DealPopupWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(DealPopupWindowCtrl);

eng::Handle<SocialMediaWindowCtrl> SocialMediaWindowCtrl::instance;
void SocialMediaWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void SocialMediaWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& SocialMediaWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<SocialMediaWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(SocialMediaWindowCtrl);

eng::Handle<CustomBattleWindowCtrl> CustomBattleWindowCtrl::instance;
void CustomBattleWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void CustomBattleWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& CustomBattleWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CustomBattleWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(CustomBattleWindowCtrl);

eng::Handle<CrateCollectionWindowCtrl> CrateCollectionWindowCtrl::instance;
void CrateCollectionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void CrateCollectionWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& CrateCollectionWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<CrateCollectionWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(CrateCollectionWindowCtrl);


eng::Handle<QuestsWindowCtrl> QuestsWindowCtrl::instance;
void QuestsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void QuestsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& QuestsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<QuestsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(QuestsWindowCtrl);

eng::Handle<StarClickWindowCtrl> StarClickWindowCtrl::instance;
void StarClickWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void StarClickWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& StarClickWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<StarClickWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(StarClickWindowCtrl);

eng::Handle<PetsWindowCtrl> PetsWindowCtrl::instance;
void PetsWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void PetsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& PetsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PetsWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(PetsWindowCtrl);

eng::Handle<DrivingSchoolWindowCtrl> DrivingSchoolWindowCtrl::instance;
void DrivingSchoolWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void DrivingSchoolWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& DrivingSchoolWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DrivingSchoolWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(DrivingSchoolWindowCtrl);

eng::Handle<DealWindowCtrl> DealWindowCtrl::instance;
void DealWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void DealWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& DealWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<DealWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(DealWindowCtrl);

eng::Handle<GarageWindowCtrl> GarageWindowCtrl::instance;
void GarageWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void GarageWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& GarageWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<GarageWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(GarageWindowCtrl);

eng::Handle<QuitWindowCtrl> QuitWindowCtrl::instance;
void QuitWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void QuitWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& QuitWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<QuitWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(QuitWindowCtrl);

eng::Handle<TutorialActionWindowCtrl> TutorialActionWindowCtrl::instance;
void TutorialActionWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void TutorialActionWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& TutorialActionWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<TutorialActionWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(TutorialActionWindowCtrl);

eng::Handle<ModeFinishedWindowCtrl> ModeFinishedWindowCtrl::instance;
void ModeFinishedWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void ModeFinishedWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& ModeFinishedWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<ModeFinishedWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(ModeFinishedWindowCtrl);

eng::Handle<AdWindowCtrl> AdWindowCtrl::instance;
void AdWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    Register(this);
}
void AdWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    Unregister(this);
}
const eng::FieldTable& AdWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AdWindowCtrl>().Base<ClosableWindowCtrl>();
    return table;
}
PARKHAVEN_COMPONENT(AdWindowCtrl);

// Window classes declared with their subsystems that their templates name.
#include "battle/play/TruckWindowCtrl.h"
#include "multiplayer/MultiplayerWindows.h"
PARKHAVEN_COMPONENT(MultiplayerWindowCtrl);
PARKHAVEN_COMPONENT(LocalGameWindowCtrl);
PARKHAVEN_COMPONENT(PVPWindowCtrl);
PARKHAVEN_COMPONENT(TruckWindowCtrl);
