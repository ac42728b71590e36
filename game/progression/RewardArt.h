#pragma once
// Pictures of the reward windows that the content names: quest goal thumbs
// ("quest_build_upgrades", ...), crate halves and open crates per look
// ("crate_top_0".."2", "crate_bottom_*", "crate_open_*"), the crate icons,
// both wheels and their frame parts ("wheel_lucky", "wheel_golden",
// "wheel_bg", "wheel_base", "wheel_top", "wheel_down", "wheel_sword",
// "wheel_peg"), the day thumbs ("daily_day_1".."7") and the timed gift
// ("free_gift_icon"). Drawn in the built-in set's look (dark outline,
// two-tone body, soft ground shadow), each painted once per process on first
// use and registered in the sprite registry; the same pixels every run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Sprite;
}

namespace RewardArt {
// True when the name is one of the pictures above.
bool Has(std::string_view name);
// The registered sprite of that name, painting it first when it is one of
// ours; nullptr for an unknown name.
std::shared_ptr<eng::Sprite> Sprite(std::string_view name);
// Every name above.
std::vector<std::string> Names();
} // namespace RewardArt
