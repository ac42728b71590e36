// Per-player bookkeeping beside the content: unit and item upgrade levels,
// the daily track (one reward per day by position) and the seven-day track
// (market list 544, each reward with its own collection time). Times are
// local wall-clock times stored in the one invariant date-time text form.
#include "data/ContentConfig.h"
#include "data/ContentStore.h"
#include "data/Items.h"
#include "engine/core/log.h"

#include <climits>

namespace {

constexpr std::string_view kLastIndexKey = "last_daily_reward_index";
constexpr std::string_view kCollectedTimeKey = "daily_reward_collected_time";
constexpr std::string_view kRewardKeyPrefix = "daily_reward_";

std::string ItemLevelKey(int itemId) { return "item_level_" + std::to_string(itemId); }
std::string RewardKey(int rewardId) { return std::string(kRewardKeyPrefix) + std::to_string(rewardId); }

bool Digits(std::string_view s, int& out) {
    if (s.empty() || s.size() > 4) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// The phone's general date-and-time text, as older saves hold it:
// "M/d/yyyy H:mm:ss", optionally with " AM" or " PM" (12-hour clock).
std::optional<eng::DateTime> ParseGeneralForm(std::string_view t) {
    int hour12 = 0; // 1: AM, 2: PM
    if (t.size() > 3 && (t.ends_with(" AM") || t.ends_with(" PM"))) {
        hour12 = t.ends_with(" AM") ? 1 : 2;
        t.remove_suffix(3);
    }
    const size_t space = t.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    std::string_view date = t.substr(0, space), time = t.substr(space + 1);
    int v[6];
    auto split = [](std::string_view s, char sep, int* out) {
        for (int i = 0; i < 3; ++i) {
            const size_t at = i < 2 ? s.find(sep) : s.size();
            if (at == std::string_view::npos || !Digits(s.substr(0, at), out[i])) return false;
            s = i < 2 ? s.substr(at + 1) : std::string_view();
        }
        return true;
    };
    if (!split(date, '/', v) || !split(time, ':', v + 3)) return std::nullopt;
    int hour = v[3];
    if (hour12) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (hour12 == 2 ? 12 : 0);
    }
    const eng::DateTime dt = eng::DateTime::FromParts(v[2], v[0], v[1], hour, v[4], v[5], 0);
    const bool isMin = v[2] == 1 && v[0] == 1 && v[1] == 1 && hour == 0 && v[4] == 0 && v[5] == 0;
    if (dt == eng::DateTime::MinValue() && !isMin) return std::nullopt;
    return dt;
}

std::optional<eng::DateTime> ParseStoredTime(std::string_view text) {
    if (auto t = eng::DateTime::Parse(text)) return t;
    return ParseGeneralForm(text);
}

// A stored time; a text that is there but reads as no date counts as now
// (no time elapsed), so a save in another date form never makes a reward
// due at once nor restarts a wait from nothing.
std::optional<eng::DateTime> StoredTime(std::string_view key) {
    if (!ContentStore::HasKey(key)) return std::nullopt;
    if (auto t = ParseStoredTime(ContentStore::GetString(key, ""))) return t;
    return eng::DateTime::Now();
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
    // Each entry under its own key, as the old save held it: the collection
    // times (any date form; see StoredTime) and the daily track's index.
    for (auto it = data->begin(); it != data->end(); ++it) {
        const std::string& key = it.key();
        // Only the daily-reward keys: an old document must not reach the
        // profile or any other key of the store.
        int rewardId = 0;
        const bool isRewardKey = key.size() > kRewardKeyPrefix.size() && key.starts_with(kRewardKeyPrefix) &&
                                 ContentText::ParseInt(std::string_view(key).substr(kRewardKeyPrefix.size()), rewardId);
        if (!isRewardKey && key != kCollectedTimeKey && key != kLastIndexKey) {
            eng::Log::Warning("Items: old daily-reward entry \"" + key + "\" ignored");
            continue;
        }
        if (it.value().is_string()) ContentStore::SetString(key, it.value().get_ref<const std::string&>());
        else if (it.value().is_number_integer() && it.value().get<int64_t>() >= INT32_MIN &&
                 it.value().get<int64_t>() <= INT32_MAX)
            ContentStore::SetInt(key, int(it.value().get<int64_t>()));
        else eng::Log::Warning("Items: old daily-reward entry \"" + key + "\" is neither text nor a whole number");
    }
}
