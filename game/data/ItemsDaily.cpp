// Per-player bookkeeping beside the content: unit and item upgrade levels,
// the daily track (one reward per day by position) and the seven-day track
// (market list 544, each reward with its own collection time). Times are
// local wall-clock times stored in the one invariant date-time text form.
#include "data/ContentConfig.h"
#include "data/ContentStore.h"
#include "data/Items.h"
#include "engine/core/log.h"

namespace {

constexpr std::string_view kLastIndexKey = "last_daily_reward_index";
constexpr std::string_view kCollectedTimeKey = "daily_reward_collected_time";
constexpr std::string_view kRewardKeyPrefix = "daily_reward_";

std::string ItemLevelKey(int itemId) { return "item_level_" + std::to_string(itemId); }
std::string RewardKey(int rewardId) { return std::string(kRewardKeyPrefix) + std::to_string(rewardId); }

std::optional<eng::DateTime> StoredTime(std::string_view key) {
    if (!ContentStore::HasKey(key)) return std::nullopt;
    return eng::DateTime::Parse(ContentStore::GetString(key, ""));
}

} // namespace

int Items::GetItemLevel(int itemId) const {
    const std::string key = ItemLevelKey(itemId);
    if (!ContentStore::HasKey(key)) {
        ContentStore::SetInt(key, 0);
        return 0;
    }
    return ContentStore::GetInt(key, 0);
}

void Items::SetItemLevel(int itemId, int level) const { ContentStore::SetInt(ItemLevelKey(itemId), level); }

int Items::GetIndexFromDailyReward(int rewardId) const {
    for (size_t i = 0; i < _dailyRewardItems.size(); ++i)
        if (_dailyRewardItems[i].itemId == rewardId) return int(i);
    return -1;
}

int Items::GetDailyRewardFromIndex(int index) const {
    if (index < 0 || size_t(index) >= _dailyRewardItems.size()) return -1;
    return _dailyRewardItems[size_t(index)].itemId;
}

void Items::SetDailyRewardCollected(int rewardIndex) const {
    ContentStore::SetInt(kLastIndexKey, rewardIndex);
    ContentStore::SetString(kCollectedTimeKey, eng::DateTime::Now().ToString());
}

int Items::GetLastCollectedDailyRewardIndex() const {
    return ContentStore::HasKey(kLastIndexKey) ? ContentStore::GetInt(kLastIndexKey, -1) : -1;
}

eng::DateTime Items::GetLastCollectedTimeOfDailyReward() const {
    if (auto t = StoredTime(kCollectedTimeKey)) return *t;
    // A fresh profile waits a full day before its first reward is due.
    const eng::DateTime now = eng::DateTime::Now();
    ContentStore::SetString(kCollectedTimeKey, now.ToString());
    return now;
}

std::vector<int> Items::GetSevenDaysRewards() const {
    const Data::MarketItemData* list = GetMarketItem(544);
    if (!list) {
        eng::Log::Warning("Items: market list 544 (seven-day rewards) has no record");
        return {};
    }
    return list->GetItems();
}

void Items::SetRewardCollected(int rewardId, const eng::DateTime& dateTime) const {
    ContentStore::SetString(RewardKey(rewardId), dateTime.ToString());
}

std::optional<eng::DateTime> Items::GetLastCollectedTimeOfReward(int rewardId) const {
    if (auto t = StoredTime(RewardKey(rewardId))) return *t;
    const Data::DailyRewardItemData* reward = GetDailyRewardItem(rewardId);
    if (!reward) {
        eng::Log::Warning("Items: daily reward " + std::to_string(rewardId) + " has no record");
        return std::nullopt;
    }
    // As if collected one full wait (and 10 s) ago: a reward never collected
    // is ready at once.
    return eng::DateTime::Now().AddSeconds(-(double(reward->time) + 10.0));
}

bool Items::IsDailyRewardCollected(int rewardId) const {
    // A claim stores its time; the minimum date-time marks "never collected"
    // (old saves migrate to it).
    auto t = StoredTime(RewardKey(rewardId));
    return t && *t > eng::DateTime::MinValue();
}

std::vector<int> Items::GetCollectedDailyRewards() const {
    std::vector<int> out;
    for (int id : GetSevenDaysRewards())
        if (IsDailyRewardCollected(id)) out.push_back(id);
    return out;
}

int Items::GetDailyRewardReadyForCollect() const {
    const std::vector<int> ids = GetSevenDaysRewards();
    const size_t collected = GetCollectedDailyRewards().size();
    const eng::DateTime last = GetLastCollectedTimeOfDailyReward();
    if (collected >= ids.size()) return -1;
    const double wait = ContentConfig::IsTestEnvironment() ? double(ContentConfig::secondsRegardingDayForTest) : 86400.0;
    if ((eng::DateTime::Now() - last).TotalSeconds() < wait) return -1;
    return ids[collected];
}

int Items::GetTomorrowsReward() const {
    const std::vector<int> ids = GetSevenDaysRewards();
    const int ready = GetDailyRewardReadyForCollect();
    const size_t collected = GetCollectedDailyRewards().size();
    if (ids.empty()) return -1;
    if (collected >= 1 && collected == ids.size()) return -1;
    if (ready == ids.back()) return -1;
    if (ready == -1) return collected < ids.size() ? ids[collected] : -1;
    return collected + 1 < ids.size() ? ids[collected + 1] : -1;
}

void Items::SetDailyRewardsFromData(const Json* data) const {
    if (!data) {
        for (const auto& reward : _dailyRewardItems) SetRewardCollected(reward.itemId, eng::DateTime::MinValue());
        return;
    }
    if (!data->is_object()) return;
    // Only collection times of existing daily rewards are taken over, and
    // they are stored again in the one invariant text form.
    for (auto it = data->begin(); it != data->end(); ++it) {
        const std::string& key = it.key();
        int rewardId = 0;
        const bool isRewardKey = key.size() > kRewardKeyPrefix.size() && key.compare(0, kRewardKeyPrefix.size(), kRewardKeyPrefix) == 0 &&
                                 ContentText::ParseInt(std::string_view(key).substr(kRewardKeyPrefix.size()), rewardId);
        if (!isRewardKey || !GetDailyRewardItem(rewardId) || !it.value().is_string()) {
            eng::Log::Warning("Items: old daily-reward entry \"" + key + "\" ignored");
            continue;
        }
        auto time = eng::DateTime::Parse(it.value().get_ref<const std::string&>());
        if (!time) {
            eng::Log::Warning("Items: old daily-reward entry \"" + key + "\" has no readable date");
            continue;
        }
        SetRewardCollected(rewardId, *time);
    }
}
