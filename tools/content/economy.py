"""Economy content: resources, market lists, shop, crates, daily rewards,
spin wheels, quests, achievements and the game constants.

Balance notes. A classic driving level pays MISSION_REWARD (150) plus the
no-collision bonus (up to 100) plus its word row's coins (100 rising to
about 600), so roughly 350 to 850 coins a level. Vehicles cost 5000 to
90000 coins, the 60 house upgrades about 780000 in all: the kingdom is the
long-term sink, vehicles the mid-term goals. Experience (155) is the
kingdom's build progress, so no reward grants it.
"""

from common import item, cost, id_counts, id_list, text

COINS, COURAGE, RAGE, XP, ENERGY, CASH, BONUS, KEYS, FOOD, TOKENS = 148, 151, 152, 155, 257, 272, 677, 678, 792, 793
REAL_MONEY, REWARDED_AD = 274, 697


def resources():
    rows = [
        (COINS, "COINS", "Coins", "coin_icon", 500, 2000000000, 0, 0.0),
        (COURAGE, "COURAGE_POINTS", "Courage", "courage_icon", 40, 300, 5, 1.0),
        (RAGE, "RAGE_POINTS", "Rage", "rage_icon", 0, 100, 0, 0.0),
        (XP, "EXPERIENCE", "Experience", "xp_icon", 0, 9999, 0, 0.0),
        (ENERGY, "ENERGY", "Fuel", "fuel_icon", 10, 10, 1, 600.0),
        (CASH, "CASH", "Cash", "cash_icon", 20, 999999, 0, 0.0),
        (BONUS, "BONUS", "Bonus", "bonus_icon", 0, 999999, 0, 0.0),
        (KEYS, "KEYS", "Keys", "key_icon", 3, 9999, 0, 0.0),
        (FOOD, "FOOD", "Pet food", "food_icon", 5, 999, 0, 0.0),
        (TOKENS, "TOKENS", "Tokens", "token_icon", 0, 9999, 0, 0.0),
    ]
    return [item(rid, name, {"C": {"n": text(n), "spn": spn, "inc": inc, "mx": mx, "pr": pr, "pdt": pdt}})
            for rid, name, n, spn, inc, mx, pr, pdt in rows]


def market(list_id, name, ids, thumb="", hidden=0):
    return item(list_id, name, {"C": {"il": id_list(ids), "n": text(name.replace("_", " ").title()), "th": thumb,
                                      "ih": hidden}})


def shop_item(pid, name, dsc, price, rewards=(), gifts=(), linked=(), product="", prefab="ShopItemDefault",
              sprite="", hidden=0, best=0, hot=0, deal=0, discount=-1, offer_time=0.0, center=""):
    C = {"n": text(name), "dsc": text(dsc), "ctrt": text(center) if center else "", "spn": sprite or
         "shop_" + name.lower().replace(" ", "_"), "pn": prefab, "id": product or "com.parkhaven.%d" % pid,
         "disc": discount, "ibd": best, "ihd": hot, "idi": deal, "ot": offer_time,
         "r": id_counts(rewards), "g": id_counts(gifts), "lri": id_counts([(l, 1) for l in linked]),
         "c": price, "ih": hidden}
    return item(pid, name.upper().replace(" ", "_").replace("-", "_"), {"C": C, "AN": {"aen": "buy_%d" % pid}})


CASH_SET = [310, 311, 312, 313, 314, 315, 316, 317, 318, 319]
PACKS_SET = [534, 283, 293, 802, 803, 351, 404, 682]
DEALS = [682, 802, 803]


def shop():
    cash_set = [
        shop_item(310, "Handful of coins", "5000 coins for your garage.", cost(CASH, 20), [(COINS, 5000)]),
        shop_item(311, "Bag of coins", "15000 coins.", cost(CASH, 50), [(COINS, 15000)], discount=10),
        shop_item(312, "Chest of coins", "40000 coins.", cost(CASH, 120), [(COINS, 40000)], discount=20, hot=1),
        shop_item(313, "Vault of coins", "100000 coins.", cost(CASH, 250), [(COINS, 100000)], discount=33,
                  best=1),
        shop_item(314, "Pile of cash", "100 cash.", cost(COINS, 30000), [(CASH, 100)],
                  product="com.parkhaven.cash100"),
        shop_item(315, "Crate of cash", "550 cash and 20 tokens.", cost(COINS, 150000),
                  [(CASH, 550), (TOKENS, 20)], product="com.parkhaven.cash550", hidden=1, discount=25),
        shop_item(316, "Full tank", "10 fuel for the trench battles.", cost(CASH, 15), [(ENERGY, 10)]),
        shop_item(317, "Key ring", "5 keys for crates and wheels.", cost(CASH, 30), [(KEYS, 5)]),
        shop_item(318, "Pet treats", "5 portions of pet food.", cost(COINS, 2000), [(FOOD, 5)]),
        shop_item(319, "Token bundle", "40 tokens for the carnival wheel.", cost(CASH, 60), [(TOKENS, 40)],
                  hidden=1),
    ]
    packs = [
        shop_item(534, "Wooden crate pack", "Coins and keys from the wooden crate.", cost(KEYS, 2),
                  [(COINS, 3000), (KEYS, 1)], prefab="ShopItemCratePack"),
        shop_item(283, "Silver crate pack", "Coins and keys from the silver crate.", cost(KEYS, 5),
                  [(COINS, 9000), (KEYS, 2)], prefab="ShopItemCratePack"),
        shop_item(293, "Gold crate pack", "Coins, keys and cash from the gold crate.", cost(KEYS, 10),
                  [(COINS, 20000), (KEYS, 3), (CASH, 20)], prefab="ShopItemCratePack", best=1),
        shop_item(802, "Premium pack", "Coins, cash, keys and every paint colour.", cost(CASH, 500),
                  [(COINS, 100000), (CASH, 200), (KEYS, 20)], linked=[307], prefab="DealPremiumPack",
                  product="com.parkhaven.premium", deal=1, offer_time=172800.0, discount=50, best=1),
        shop_item(803, "Opportunity pack", "A boost of coins, fuel and keys.", cost(CASH, 150),
                  [(COINS, 40000), (ENERGY, 10), (KEYS, 10)], prefab="DealOpportunityPack",
                  product="com.parkhaven.opportunity", deal=1, offer_time=86400.0, discount=40, hot=1),
        shop_item(351, "Cold war map", "Unlocks the cold war battlefields.", cost(CASH, 150), linked=[345],
                  prefab="ShopItemMap"),
        shop_item(404, "Intense war map", "Unlocks the intense war battlefields.", cost(CASH, 250), linked=[402],
                  prefab="ShopItemMap"),
        shop_item(682, "Unlock all vehicles", "Every vehicle of the village, at once.", cost(CASH, 1000),
                  linked=[799], prefab="DealPopupUnlockAll", product="com.parkhaven.allvehicles", deal=1,
                  offer_time=43200.0, center="ALL VEHICLES"),
    ]
    singles = [
        shop_item(696, "Watch and earn", "Watch a short video for 500 coins.", cost(REWARDED_AD, 1),
                  [(COINS, 500)], prefab="ShopItemWatchAd"),
        shop_item(749, "Quest boost", "Double the quest reward and add 80000 coins.", cost(REWARDED_AD, 1),
                  linked=[789], prefab="ShopItemWatchAd"),
        shop_item(797, "Golden spin", "Watch a video to turn the golden wheel.", cost(REWARDED_AD, 1),
                  linked=[798], prefab="ShopItemWatchAd"),
        shop_item(825, "Remove ads", "No more adverts between levels.", cost(CASH, 200), linked=[306],
                  prefab="ShopItemRemoveAds", product="com.parkhaven.removeads"),
        shop_item(829, "Value pack", "300 cash and 25000 coins: the best value.", cost(COINS, 60000),
                  [(CASH, 300), (COINS, 25000)], prefab="ShopItemValue", product="com.parkhaven.value", best=1),
    ]
    return [("CASH_SET", cash_set), ("PACKS", packs), ("SINGLES", singles)]


def crates():
    return [
        item(535, "WOODEN_CRATE", {"C": {"cr": "1000,1500,2000,3000,4000,5000", "grnt": [], "nri": 2,
                                         "rnd": id_counts([(COINS, 1), (KEYS, 1)]), "spn": "crate_military_icon",
                                         "c": cost(KEYS, 1)}}),
        item(291, "SILVER_CRATE", {"C": {"cr": "3000,4500,6000,8000,10000,13000", "grnt": id_counts([(COINS, 5000)]),
                                         "nri": 2, "rnd": id_counts([(COINS, 1), (KEYS, 3)]),
                                         "spn": "crate_legendary_icon", "c": cost(KEYS, 3)}}),
        item(292, "GOLD_CRATE", {"C": {"cr": "7000,10000,14000,18000,23000,30000",
                                       "grnt": id_counts([(COINS, 10000)]), "nri": 3,
                                       "rnd": id_counts([(COINS, 1), (KEYS, 3), (CASH, 10)]),
                                       "spn": "crate_booster_icon", "c": cost(KEYS, 6)}}),
        item(694, "RANDOM_CRATE", {"C": {"nri": 1, "rnd": id_counts([(COINS, 1), (KEYS, 1), (ENERGY, 3), (CASH, 15)]),
                                         "spn": "crate_booster_icon"}}),
    ]


SEVEN_DAYS = [571, 572, 573, 574, 575, 576, 577]


def daily_rewards():
    # The daily window pays coins only; day 7 also unlocks every rim (801).
    days = [(571, 500, []), (572, 750, []), (573, 1000, []), (574, 1250, []), (575, 1500, []), (576, 2000, []),
            (577, 3000, [801])]
    out = []
    for day, (rid, coins, linked) in enumerate(days, start=1):
        out.append(item(rid, "DAY_%d" % day, {"C": {
            "n": str(day), "dsc": "", "pn": "DailyRewardItem", "ur": 0,
            "r": id_counts([(COINS, coins)]), "g": [], "lri": id_counts([(l, 1) for l in linked]),
            "t": 86400, "otu": 0, "st": 1, "spn": "daily_day_%d" % day}}))
    # The special timed reward, a free gift every four hours. The cycle is
    # every record of the group, so it is also day 8 and reads as one.
    out.append(item(197, "FREE_GIFT", {"C": {"n": str(len(days) + 1), "dsc": text("A free gift every four hours."),
                                             "pn": "TimedRewardItem", "r": id_counts([(COINS, 300)]), "t": 14400,
                                             "st": 1, "spn": "free_gift_icon"}}))
    return out


def spin_wheels():
    wheel = [(COINS, 500), (ENERGY, 2), (COINS, 1000), (KEYS, 2), (COINS, 2000), (FOOD, 3), (CASH, 10),
             (COINS, 5000)]
    golden = [(COINS, 5000), (COINS, 10000), (COINS, 20000), (COINS, 50000), (COINS, 8000), (COINS, 15000),
              (COINS, 30000), (COINS, 100000)]
    sprites = {"bg": "wheel_bg", "bi": "wheel_base", "di": "wheel_down", "ti": "wheel_top", "si": "wheel_sword"}
    return [
        item(794, "LUCKY_WHEEL", {"C": dict({"c": cost(KEYS, 1), "lri": id_counts(wheel), "wi": "wheel_lucky"},
                                            **sprites)}),
        item(796, "GOLDEN_WHEEL", {"C": dict({"c": cost(REWARDED_AD, 1), "lri": id_counts(golden),
                                              "wi": "wheel_golden"}, **sprites)}),
    ]


QUEST_GOALS = {"REACH_RANK": 727, "BUILD_UPGRADES": 728, "COOLLECT_DAILY_REWARDS": 729, "USE_HINTS": 730,
               "FIND_BINUS_WORDS": 731, "GOOD_CHEERS": 738}


def quests():
    rows = [
        (751, "First brick", "Build one house upgrade.", "BUILD_UPGRADES", 1, [(COINS, 500)], 0),
        (752, "Collector", "Collect a daily reward.", "COOLLECT_DAILY_REWARDS", 1, [(ENERGY, 5)], 0),
        (753, "Rising star", "Reach rank 2.", "REACH_RANK", 2, [(COINS, 1000)], 0),
        (754, "Hint seeker", "Use a hint in the word game.", "USE_HINTS", 1, [(KEYS, 1)], 1),
        (755, "Word hunter", "Find 3 bonus words.", "FIND_BINUS_WORDS", 3, [(COINS, 800)], 2),
        (756, "Builder", "Build 3 house upgrades.", "BUILD_UPGRADES", 3, [(COINS, 2000)], 2),
        (757, "Cheerful", "Earn 5 cheers in a row.", "GOOD_CHEERS", 5, [(CASH, 5)], 3),
        (758, "Regular", "Collect 3 daily rewards.", "COOLLECT_DAILY_REWARDS", 3, [(ENERGY, 10)], 5),
        (759, "Officer rank", "Reach rank 4.", "REACH_RANK", 4, [(COINS, 4000)], 8),
        (760, "Town planner", "Build 10 house upgrades.", "BUILD_UPGRADES", 10, [(COINS, 8000)], 10),
        (761, "Thinker", "Use 5 hints.", "USE_HINTS", 5, [(KEYS, 3)], 12),
        (762, "Lexicon", "Find 10 bonus words.", "FIND_BINUS_WORDS", 10, [(CASH, 15)], 15),
        (763, "Crowd pleaser", "Earn 15 cheers.", "GOOD_CHEERS", 15, [(COINS, 6000)], 18),
        (764, "Devoted", "Collect 7 daily rewards.", "COOLLECT_DAILY_REWARDS", 7, [(ENERGY, 20)], 20),
        (765, "Commander", "Reach rank 6.", "REACH_RANK", 6, [(COINS, 12000)], 25),
        (766, "Architect", "Build 20 house upgrades.", "BUILD_UPGRADES", 20, [(COINS, 20000)], 30),
        (767, "Sage", "Use 10 hints.", "USE_HINTS", 10, [(KEYS, 5)], 35),
        (768, "Word master", "Find 25 bonus words.", "FIND_BINUS_WORDS", 25, [(CASH, 30)], 40),
        (769, "General", "Reach rank 10.", "REACH_RANK", 10, [(COINS, 40000)], 45),
        (770, "Master builder", "Build 40 house upgrades.", "BUILD_UPGRADES", 40, [(COINS, 60000)], 50),
    ]
    fillers = [
        (747, "Grand architect", "Build every house of every kingdom.", "BUILD_UPGRADES", 60, [(CASH, 100)], 300),
        (748, "Living legend", "Reach the highest rank.", "REACH_RANK", 12, [(CASH, 150)], 600),
    ]
    out = []
    for qid, name, dsc, goal, target, reward, ur in rows + fillers:
        out.append(item(qid, name.upper().replace(" ", "_"), {"C": {
            "n": text(name), "dsc": text(dsc), "th": "quest_" + goal.lower(), "lqg": {str(QUEST_GOALS[goal]): target},
            "r": id_counts(reward), "ur": ur}}))
    # Only goals the game reports go into the list: a quest of any other goal
    # (reaching a rank) would hold its slot for good.
    return out, [r[0] for r in rows if r[3] != "REACH_RANK"]


ACHIEVEMENTS = [
    (306, "REMOVE_POPUP_ADS"), (307, "UNLOCK_ALL_COLORS"), (345, "UNLOCK_COLDWAR_LOCATION"),
    (402, "UNLOCK_INTENSE_WAR_LOCATION"), (406, "UNLOCK_LOCATION_3"), (407, "UNLOCK_LOCATION_4"),
    (545, "UNLOCK_BOMBER"), (789, "QUEST_BOOST"), (798, "TURN_GOLDEN_WHEEL"), (799, "UNLOCK_ALL_VEHICLES"),
    (800, "UNLOCK_ALL_DECALS"), (801, "UNLOCK_ALL_RIMS"), (832, "UNLOCK_ALL_STEERS"), (833, "UNLOCK_ALL_STICKERS"),
]


def achievements():
    return [item(aid, name, {"C": {"n": text(name.replace("_", " ").title())}}) for aid, name in ACHIEVEMENTS]


def game_configs(max_units):
    values = [
        ("MONEY_RESOURCE_BONUS_THRESHOLD_L", 25), ("MISSION_COST", 1), ("MISSION_REWARD", 150),
        ("SKIP_COST", 500), ("COLOR_COST", 300), ("RIM_COST", 500), ("DECAL_COST", 400), ("STEER_COST", 350),
        ("MORE_COINS_AD_REWARD", 200), ("RATE_APP_REWARD", 300), ("SHARE_APP_REWARD", 200),
    ]
    out = [item(3401 + i, name, {"C": {"v": v}}) for i, (name, v) in enumerate(values)]
    out.insert(2, item(3400, "MAX_UNITS_COUNTS", {"C": {"uc": id_counts(max_units)}}))
    return out
