#pragma once
// The content catalogue: reads "appconfig.txt" and the three CSV tables from
// the read-only data folder once at start-up and answers every lookup by
// item id. One instance per run (`instance`, set by the constructor).
//
// Loading. LoadConfigs hands four routines to a host component: the JSON
// configuration (which invokes `callback` once every typed list and the
// constants are filled) and the three tables, which the callback does not
// wait for. On desktop the files are plain reads, so all four finish inside
// LoadConfigs. A content error (broken layout, missing required group or
// "MAX_UNITS_COUNTS", bad number, repeated id, a group that holds its own
// name or an ancestor's) is logged naming the file, group and item; the load
// stops there and `onFailed` receives the same text instead of the callback.
// LoadFromFolder / LoadFromTexts run the same steps synchronously and
// report every error (the validator and tests use them).
//
// Ownership. The catalogue owns every record and list and the parsed
// document the records point into. Lookups return the catalogue's own
// record (nullptr for none); pointers stay valid until the next load. After
// loading nothing changes a record. Main thread only.
#include <array>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Data.h"
#include "engine/core/datetime.h"

namespace eng {
class Component;
}

class Items {
public:
    static inline Items* instance = nullptr;

    // The player's progress that the catalogue rules read; the profile store
    // fills these in. Unset entries act as a fresh profile: 0 wins, rank 1,
    // no quest claimed, the catalogue's own lock rule, nothing affordable.
    struct PlayerView {
        std::function<int()> wins;
        std::function<int()> currentRank;
        std::function<bool(int questId)> isQuestClaimed;
        std::function<bool(int itemId)> isItemLocked;
        std::function<bool(int costType, int cost)> isCostAvailable;
    };
    PlayerView player;

    struct LoadReport {
        bool configLoaded = false;       // the callback would have run
        std::vector<std::string> errors; // every content error met, in order
        bool ok() const { return configLoaded && errors.empty(); }
    };

    // A catalogue made while another exists (tools, tests) becomes `instance`
    // and hands it back when destroyed; destroy them in reverse order.
    Items();
    ~Items();
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;

    // ---- loading ----
    void LoadConfigs(eng::Component* host, std::string dataFolder, std::function<void()> callback,
                     std::function<void(const std::string&)> onFailed = {});
    LoadReport LoadFromFolder(const std::string& dataFolder);
    // Missing texts stand for missing files.
    LoadReport LoadFromTexts(const std::optional<std::string>& appConfig, const std::optional<std::string>& missionConfig,
                             const std::optional<std::string>& houseUpgrades, const std::optional<std::string>& tokenAndFood);
    // Empties the group index, the flat item list, the word levels and every
    // typed list; texts, tables and constants stay.
    void Init();
    bool IsPopulated() const { return _populated; }
    // The first content error of the last JSON load, empty when none.
    const std::string& LoadError() const { return _error; }

    // Steps of the JSON load, in this order (each is a no-op after an error).
    void PopulateAllItems();
    void PopulateAllResourceItems();
    void PopulateAllBoosterPackItems();
    void PopulateAllSceneItems();
    void PopulateAllLevelItems();
    void PopulateAllMissionItems();
    void PopulateAllTutorialItems();
    void PopulateAllMarketItems();
    void PopulateAllDailyRewards();
    void PopulateAllDialogues();
    void PopulateAllBossItems();
    void PopulateAllLocationItems();
    void PopulateAllMapItems();
    void InitGameConfigs();
    void PopulateAllProjectileItems();
    void PopulateAllShopItems();
    void PopulateAllCrateItems();
    void PopulateAllMenuItems();
    void PopulateAllKingdomItems();
    void PopulateAllPetItems();
    void PopulateAllLocalNotifications();
    void PopulateAllQuestItems();
    void PopulateAllSpinWheelItems();
    void PopulateAllLessonItems();

    // Every flat entry whose parent group is exactly `groupName`, in order.
    std::vector<const Data::ItemData*> GetItemsByGroup(std::string_view groupName) const;
    const std::vector<Data::ItemData>& GetAllItems() const { return _items; }
    // Direct subgroups of a group in file order (empty when unknown).
    const std::vector<std::string>* GetSubgroups(std::string_view groupName) const;

    // ---- lookups by id: the first record with the key, or nullptr ----
    const Data::SceneItemData* GetSceneItemById(int itemId) const;
    const Data::ResourceItemData* GetResourceItem(int itemId) const;
    const Data::MarketItemData* GetMarketItem(int itemId) const;
    const Data::BoosterPackItemData* GetBoosterPackItem(int itemId) const;
    const Data::ShopItemData* GetShopItem(int itemId) const;
    const Data::CrateItemData* GetCrateItem(int itemId) const;
    const Data::SpinWheelItemData* GetSpinWheelItem(int itemId) const;
    const Data::QuestItemData* GetQuestItem(int itemId) const;
    const Data::DailyRewardItemData* GetDailyRewardItem(int itemId) const;
    const Data::MenuItemData* GetMenuItem(int itemId) const;
    const Data::KingdomItemData* GetKingdomItem(int itemId) const;
    const Data::PetItemData* GetPetItem(int itemId) const;
    const Data::LocationItemData* GetLocationItem(int locationId) const;
    const Data::BossItemData* GetBossItem(int bossId) const;
    const Data::ProjectileItemData* GetProjectileItem(int projectileId) const;
    const Data::DialoguesData* GetDialogueItem(int itemId) const;
    const Data::LocalNotificationData* GetLocalNotificationItem(int itemId) const;
    const Data::UnitLevelItemData* GetUnitLevelItemById(int itemId) const;
    const Data::MissionItemData* GetMissionItemFromId(int itemId) const;
    // The first tutorial whose targettedMission is `mission`.
    const Data::TutorialItemData* GetTutorialItem(int mission) const;

    // "CAMPAIGN_07" for 7, "CAMPAIGN_12" for 12, "CUSTOM_CAMPAIGN" for 642;
    // the last record with that name.
    const Data::MissionItemData* GetMissionItem(int mission) const;
    static std::string MissionNameFor(int mission);
    // Nothing (logged) when the boss has no record.
    const Data::MissionItemData* GetLinkedMissionItemFromBossId(int bossId) const;
    // Level n is the record at position n, from 1.
    const Data::UnitLevelItemData* GetUnitLevelItem(int level) const;
    const Data::UnitLevelItemData* GetBossLevelItem(int level) const;
    // Only entries lying directly in `groupName`.
    const Data::ItemData* GetItemByName(std::string_view groupName, std::string_view itemName) const;

    // ---- live lists ----
    const std::vector<Data::UnitLevelItemData>& GetUnitLevels() const { return _unitLevelItems; }
    const std::vector<Data::UnitLevelItemData>& GetBossLevels() const { return _bossLevelItems; }
    const std::vector<Data::ShopItemData>& GetAllShopItems() const { return _shopItems; }
    const std::vector<Data::LocalNotificationData>& GetAllLocalNotificationItems() const { return _localNotificationItems; }
    const std::vector<Data::LessonItemData>& GetAlLessonItems() const { return _lessonItems; }
    const std::vector<Data::DailyRewardItemData>& GetAllDailyRewards() const { return _dailyRewardItems; }
    const std::vector<Data::ResourceItemData>& GetAllResourceItems() const { return _resourceItems; }
    const std::vector<Data::SceneItemData>& GetAllSceneItems() const { return _sceneItems; }
    const std::vector<Data::MissionItemData>& GetAllMissionItems() const { return _missionItems; }
    const std::vector<Data::TutorialItemData>& GetAllTutorialItems() const { return _tutorialItems; }
    const std::vector<Data::MarketItemData>& GetAllMarketItems() const { return _marketItems; }
    const std::vector<Data::DialoguesData>& GetAllDialogues() const { return _dialoguesItems; }
    const std::vector<Data::BossItemData>& GetAllBossItems() const { return _bossItems; }
    const std::vector<Data::LocationItemData>& GetAllLocationItems() const { return _locationItems; }
    const std::vector<Data::MapItemData>& GetAllMapItems() const { return _mapItems; }
    const std::vector<Data::ProjectileItemData>& GetAllProjectileItems() const { return _projectileItems; }
    const std::vector<Data::CrateItemData>& GetAllCrateItems() const { return _crateItems; }
    const std::vector<Data::MenuItemData>& GetAllMenuItems() const { return _menuItems; }
    const std::vector<Data::KingdomItemData>& GetAllKingdomItems() const { return _kingdomItems; }
    const std::vector<Data::PetItemData>& GetAllPetItems() const { return _petItems; }
    const std::vector<Data::QuestItemData>& GetAllQuestItems() const { return _questItems; }
    const std::vector<Data::SpinWheelItemData>& GetAllSpinWheelItems() const { return _spinWheelItems; }
    const std::vector<Data::PlayerLevelItemData>& GetAllPlayerLevels() const { return _playerLevelItems; }
    const std::vector<Data::BoosterPackItemData>& GetAllBoosterPackItems() const { return _boosterPackItems; }
    const std::vector<Data::BoosterLevelItemData>& GetBooster2xAttackLevels() const { return _booster2xAttackLevelItems; }
    const std::vector<Data::BoosterLevelItemData>& GetBooster2xProductionLevels() const { return _booster2xProductionLevelItems; }
    const std::vector<Data::BoosterLevelItemData>& GetBoosterShieldLevels() const { return _boosterShieldLevelItems; }

    // ---- id lists ----
    // Ids of market list 265 in content order (not position order).
    std::vector<int> GetNPCList() const;
    // Unlocked ids of list 159, then of list 645, each in position order.
    std::vector<int> GetUnlockedUnits() const;

    // ---- the CSV tables ----
    // The whole "missionconfig.csv" text; absent until read. Raw line N is
    // also the lane layout of battle mission N.
    const std::optional<std::string>& GetMissionConfig() const { return _missionConfig; }
    const std::vector<Data::WordMissionData>& GetWordMissionItems() const { return _wordMissionItems; }
    const Data::WordMissionData* GetWordMissionData(int mission) const;
    // Coins (148) of word row `mission`; empty when there is no such row.
    Data::IdCountMap GetRewardsFromMission(int mission) const;
    // Coin cost of house upgrade `upgrade` (from 1); nothing when the table
    // is unread or the upgrade lies outside it: not purchasable.
    std::optional<int> GetHouseUpgradeCost(int upgrade) const;
    const std::optional<std::vector<int>>& GetHouseUpgradeCosts() const { return _houseUpgradeCosts; }
    // Tokens of level `mission` (from 1); 0 outside the table or unread.
    int GetTokenResourceFromMission(int mission) const;
    const std::optional<std::vector<int>>& GetTokens() const { return _tokens; }
    int GetFoodResourceFromMission(int mission) const;

    // ---- game constants ("GAME_CONFIGS") ----
    int moneyBonusThresholdLimit = 0;
    int missionCost = 0;           // energy to start a battle
    Data::IdCountMap maxCounts;    // unit id -> most at once; no entry means 999
    int missionsCount = 0;         // levels per driving mode: 50 once loaded
    int missionReward = 0;         // coins of a won level
    int skipCost = 0;
    int colorCost = 0;
    int rimCost = 0;
    int stickerCost = 0;
    int steerCost = 0;
    int moreCoinAdsReward = 0;

    // ---- rules on content and progress ----
    // 1-based rank of the highest player level whose requiredXP <= xp; the
    // first rank when none qualifies; 0 without levels.
    int GetPlayerRankFromXP(int xp) const;
    // STARTER: first-win or replay rewards of the mission (from 151 on the
    // scaled coins and experience divided back); ADVANCE_PARKING: a copy of
    // the boss's rewards; other types: nothing.
    std::optional<Data::IdCountMap> GetRewardsFromMission(int mission, Data::MissionType missionType) const;
    std::vector<int> GetAcivedQuests() const;
    int GetHintCost(int mission) const;
    int GetBonusFromWinStreak(int streak) const;
    std::vector<int> GetUpgradeAvailableUnits() const;
    // The lock rule on catalogue records (unknown ids are locked).
    bool IsItemLockedByRank(int itemId, int wins, int currentRank) const;

    // ---- item levels and daily rewards (preference entries) ----
    int GetItemLevel(int itemId) const;
    void SetItemLevel(int itemId, int level) const;
    int GetIndexFromDailyReward(int rewardId) const;
    int GetDailyRewardFromIndex(int index) const;
    void SetDailyRewardCollected(int rewardIndex) const;
    int GetLastCollectedDailyRewardIndex() const;
    eng::DateTime GetLastCollectedTimeOfDailyReward() const;
    std::vector<int> GetSevenDaysRewards() const;
    void SetRewardCollected(int rewardId, const eng::DateTime& dateTime) const;
    // Stored time, else now minus (time + 10) s; nothing (logged) when the
    // stored time is unreadable and the reward has no record.
    std::optional<eng::DateTime> GetLastCollectedTimeOfReward(int rewardId) const;
    bool IsDailyRewardCollected(int rewardId) const;
    std::vector<int> GetCollectedDailyRewards() const;
    int GetDailyRewardReadyForCollect() const;
    int GetTomorrowsReward() const;
    // Migration from an old save's "daily_rewards" object (null: none).
    void SetDailyRewardsFromData(const Json* data) const;

private:
    void _Fail(std::string message);
    bool _FailRecord(std::string_view group, const Json& item, const std::string& why);
    void _TraverseReccursivelyThroughGroupForPopulateItems(const Json& groups, const std::string& parentGroup);
    template <class T>
    void _TraverseTyped(const std::string& group, std::vector<T>& list);

    void _TraverseReccursivelyThroughGroupForPopulateResourceItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateBoosterPackItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateBooster2XAttackLevelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateBooster2xProductionLevelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateBoosterShieldLevelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateSceneItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulatePlayerLevelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateUnitLevelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateBossLevelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateMissionItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateTutorialItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateMarketItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateDailyRewardItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateDialogues(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateBossItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateLocationItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateMapItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateProjectileItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateShopItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateCrateItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateMenuItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateKingdomItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulatePetItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateLocalNotificationItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateLocalQuestItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateSpinWheelItems(const std::string& parentGroup);
    void _TraverseReccursivelyThroughGroupForPopulateLessonItems(const std::string& parentGroup);

    // The four reads; each is a routine for the host (no waits on desktop).
    bool _ReadConfig(const std::optional<std::string>& text);
    void _ReadMissionConfig(const std::optional<std::string>& text, std::vector<std::string>* errors);
    void _ReadHouseUpgrades(const std::optional<std::string>& text, std::vector<std::string>* errors);
    void _ReadTokens(const std::optional<std::string>& text, std::vector<std::string>* errors);

    int _Wins() const;
    int _Rank() const;

    Items* _previousInstance = nullptr;
    // Loading state.
    std::unique_ptr<Json> _config;
    std::map<std::string, std::vector<std::string>, std::less<>> _groupsDictionary;
    std::vector<Data::ItemData> _items;
    std::vector<Data::WordMissionData> _wordMissionItems;
    std::optional<std::string> _missionConfig;
    std::optional<std::string> _houseUpgradesConfig;
    std::optional<std::string> _tokenAndFoodConfig;
    std::optional<std::vector<int>> _houseUpgradeCosts;
    size_t _houseUpgradeRows = 0; // slots past the rows read (a trailing LF) are no upgrades
    std::optional<std::vector<int>> _tokens;
    bool _failed = false;
    bool _populated = false;
    std::string _error;
    std::vector<std::string> _walkStack; // ancestors of the group being walked
    int _typedWalkBudget = 0;

    // Typed lists.
    std::vector<Data::ResourceItemData> _resourceItems;
    std::vector<Data::BoosterPackItemData> _boosterPackItems;
    std::vector<Data::BoosterLevelItemData> _booster2xAttackLevelItems;
    std::vector<Data::BoosterLevelItemData> _booster2xProductionLevelItems;
    std::vector<Data::BoosterLevelItemData> _boosterShieldLevelItems;
    std::vector<Data::SceneItemData> _sceneItems;
    std::vector<Data::PlayerLevelItemData> _playerLevelItems;
    std::vector<Data::UnitLevelItemData> _unitLevelItems;
    std::vector<Data::UnitLevelItemData> _bossLevelItems;
    std::vector<Data::MissionItemData> _missionItems;
    std::vector<Data::TutorialItemData> _tutorialItems;
    std::vector<Data::MarketItemData> _marketItems;
    std::vector<Data::DailyRewardItemData> _dailyRewardItems;
    std::vector<Data::DialoguesData> _dialoguesItems;
    std::vector<Data::BossItemData> _bossItems;
    std::vector<Data::LocationItemData> _locationItems;
    std::vector<Data::MapItemData> _mapItems;
    std::vector<Data::ProjectileItemData> _projectileItems;
    std::vector<Data::ShopItemData> _shopItems;
    std::vector<Data::CrateItemData> _crateItems;
    std::vector<Data::MenuItemData> _menuItems;
    std::vector<Data::KingdomItemData> _kingdomItems;
    std::vector<Data::PetItemData> _petItems;
    std::vector<Data::LocalNotificationData> _localNotificationItems;
    std::vector<Data::QuestItemData> _questItems;
    std::vector<Data::SpinWheelItemData> _spinWheelItems;
    std::vector<Data::LessonItemData> _lessonItems;
};
