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
