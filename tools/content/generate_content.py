#!/usr/bin/env python3
"""Writes the game's content set: assets/appconfig.txt and the three CSV
tables. Deterministic: the same sources give byte-identical files, which
are committed. Run from anywhere:

    python3 tools/content/generate_content.py [--out assets] [--check]

--check compares instead of writing and exits 1 when a file differs.
The word levels' grids come from tools/content/word_levels.txt, the
crossword authoring tool's output for tools/content/list.txt (both written
from the level plan in levels.py; make_word_levels.sh runs the tool).
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import battle  # noqa: E402
import dictionary  # noqa: E402
import economy  # noqa: E402
import levels  # noqa: E402
import world  # noqa: E402
from common import id_list  # noqa: E402


def group(name, items=(), subgroups=()):
    return {name: {"subgroups": list(subgroups), "items": list(items)}}


def market_lists(quest_ids):
    m = economy.market
    return [
        m(159, "GROUND_UNITS", battle.GROUND_UNITS, "tab_troops"),
        m(645, "AIR_UNITS", battle.AIR_UNITS, "tab_air"),
        m(260, "TRUCKS", battle.TRUCKS, "tab_trucks"),
        m(265, "OPPONENT_UNITS", battle.NPC_UNITS, hidden=1),
        m(223, "BOSSES", battle.BOSS_IDS, "tab_bosses"),
        m(451, "BOOSTER_PACKS", [106, 107, 108, 649, 650, 651, 652], "tab_boosters"),
        m(286, "CASH_SET", economy.CASH_SET, "tab_cash"),
        m(681, "PACKS_SET", economy.PACKS_SET, "tab_packs"),
        m(308, "DEALS", economy.DEALS, "tab_deals", hidden=1),
        m(544, "SEVEN_DAY_REWARDS", economy.SEVEN_DAYS, "tab_daily"),
        m(680, "KINGDOMS", [k[0] for k in world.KINGDOMS], "tab_kingdoms"),
        m(744, "QUESTS", quest_ids, "tab_quests"),
        m(791, "PETS", [p[0] for p in world.PETS], "tab_pets"),
    ]


def build_config(house_costs):
    quests, quest_ids = economy.quests()
    scene_subgroups = [group(name, items) for name, items in battle.scene_groups()]
    scene_subgroups.append(group("DRIVING_VEHICLES", world.driving_vehicles()))
    mission_subgroups = [group(name, items) for name, items in battle.missions()]
    shop_subgroups = [group(name, items) for name, items in economy.shop()]

    root_subgroups = [
        group("GAME_CONFIGS", economy.game_configs(battle.MAX_UNITS)),
        group("RESOURCE_ITEMS", economy.resources()),
        group("ECONOMY", subgroups=[
            group("MARKET", market_lists(quest_ids)),
            group("SHOP", subgroups=shop_subgroups),
            group("CRATES", economy.crates()),
            group("DAILY_REWARDS", economy.daily_rewards()),
            group("SPIN_WHEELS", economy.spin_wheels()),
            group("QUEST_ITEMS", quests),
            group("ACHIEVEMENTS", economy.achievements()),
        ]),
        group("BATTLE", subgroups=[
            group("SCENE_ITEMS", subgroups=scene_subgroups),
            group("BOOSTER_PACKS", battle.booster_packs()),
            group("BOOSTER_2X_ATTACK_LEVELS", battle.booster_levels(3301, [10, 20, 35])),
            group("BOOSTER_2X_PRODUCTION_LEVELS", battle.booster_levels(3311, [10, 20, 35])),
            group("BOOSTER_SHIELD_LEVELS", battle.booster_levels(3321, [15, 25, 40])),
            group("UNIT_LEVEL", battle.unit_levels()),
            group("BOSS_LEVEL", battle.boss_levels()),
            group("BOSSES", battle.bosses()),
            group("PROJECTILES", battle.projectiles()),
            group("DIALOGUES", battle.dialogues()),
        ]),
        group("MISSIONS", subgroups=mission_subgroups),
        group("PROGRESSION", subgroups=[
            group("PLAYER_LEVEL", battle.player_levels()),
            group("TUTORIALS", world.tutorials()),
            group("LOCAL_NOTIFICATION", world.notifications()),
            group("MENU_ITEMS", world.menu_items()),
        ]),
        group("WORLD", subgroups=[
            group("KINGDOM_ITEMS", world.kingdoms(house_costs)),
            group("PET_ITEMS", world.pets()),
            group("LOCATIONS", world.locations()),
            group("MAPS", world.maps()),
            group("DRIVING_SCHOOL_LESSONS", world.lessons()),
        ]),
    ]
    doc = {"groups": [group("ROOT", subgroups=root_subgroups)]}
    return json.dumps(doc, indent=1, ensure_ascii=True) + "\n"


WORD_LEVELS = os.path.join(HERE, "word_levels.txt")
LIST_TXT = os.path.join(HERE, "list.txt")


def build_all():
    plan = levels.word_plan()
    word_levels = levels.read_word_levels(WORD_LEVELS, plan)
    house = levels.house_costs()
    files = {
        "appconfig.txt": build_config(house),
        "missionconfig.csv": levels.mission_csv(word_levels),
        "house_upgrades_economy.csv": levels.house_csv(house),
        "token_and_food_configs.csv": levels.token_csv(word_levels),
    }
    files.update(dictionary.word_lists())
    return files, levels.list_txt(plan)


def compare_or_write(path, content, check):
    """True when `path` holds `content` (check) or was written."""
    if check:
        try:
            with open(path, "r", encoding="ascii", newline="") as f:
                return f.read() == content
        except OSError:
            return False
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(content)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "assets"))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--list-only", action="store_true",
                        help="write only tools/content/list.txt (the authoring tool's lists)")
    args = parser.parse_args()
    if args.list_only:
        # The authoring tool's input only: needs no word_levels.txt.
        compare_or_write(LIST_TXT, levels.list_txt(levels.word_plan()), False)
        return 0
    files, list_txt = build_all()
    os.makedirs(args.out, exist_ok=True)
    differ = [name for name, content in files.items()
              if not compare_or_write(os.path.join(args.out, name), content, args.check)]
    # The tool's input, beside this script (tools/content/make_word_levels.sh).
    if not compare_or_write(LIST_TXT, list_txt, args.check):
        differ.append("tools/content/list.txt")
    if differ:
        print("content out of date: " + ", ".join(differ) + " (run tools/content/generate_content.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
