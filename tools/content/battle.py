"""Trench-battle content: units and specials, levels, boosters, bosses,
projectiles, battle missions. Courage (151) buys units, rage (152) buys
specials; times are seconds, speeds lane units per second before the
build's speed multiplier."""

from common import item, cost, id_list, id_counts, text

COURAGE, RAGE, COINS, CASH, KEYS, ENERGY = 151, 152, 148, 272, 678, 257


def unit(uid, name, dsc, c_type, c_amount, hp, hp_max, dmg, dmg_max, rng, rng_max, speed,
         hit_speed, ur, render, extra_c=None, extra_a=None, w=None, npc=None, si=None, ab=None,
         aair=None, aen=None):
    C = {"n": text(name), "dsc": text(dsc), "c": cost(c_type, c_amount), "h": hp, "hmx": hp_max, "ur": ur,
         "pt": 3, "ptn": 4, "mrl": 1, "ds": "drop_unit", "dds": "unit_dead"}
    # Hiring (the troops window) raises the unit's level for coins, scaled
    # by its battle price; ranks come from the village, not from hiring.
    if c_amount > 0:
        C["hc"] = cost(COINS, 200 + 20 * c_amount)
    if extra_c:
        C.update(extra_c)
    A = {"hp": dmg, "hpmx": dmg_max, "ar": rng, "armx": rng_max, "hs": hit_speed, "ht": 0.2, "ct": 0.4,
         "as": "rifle_shot", "asv": 0.8}
    if extra_a:
        A.update(extra_a)
    W = {"iw": 1, "s": speed, "cb": 1}
    if w:
        W.update(w)
    data = {"C": C, "A": A, "W": W, "R": render}
    if ab:
        data["AB"] = ab
    if si:
        data["SI"] = si
    data["NPC"] = npc or {"pt": 4, "l": 0, "prbl": 0.5, "ur": ur}
    if aair:
        data["AAIR"] = aair
    if aen:
        data["AN"] = {"aen": aen}
    return item(uid, name.upper().replace(" ", "_"), data)


# Keys a passive item (no drop, no attack) leaves out of the unit defaults.
PASSIVE_C = {"pt": None, "ptn": None, "mrl": None, "ds": None, "dds": None}
PASSIVE_A = {"as": None, "asv": None, "ht": None, "ct": None}


def passive(**c):
    return dict(PASSIVE_C, **c)


def sprite(name, shadow=1):
    return {"psn": name, "ss": shadow, "th": "thumb_" + name.lower()}


def armature(name):
    return {"apn": name, "ss": 1, "th": "thumb_" + name.lower(), "rp": 0}


def effect(name, shadow=0, randomize=True):
    """An effect object's armature renderer (Prefabs/Battle/Effects/<name>)."""
    r = {"apn": name, "ss": shadow, "th": "thumb_" + name.lower()}
    if not randomize:
        r["rp"] = 0
    return r


def pixel(name):
    return {"ppsn": name, "ss": 0, "th": "thumb_" + name.lower()}


def scene_groups():
    infantry = [
        unit(56, "Rifleman", "Steady infantry that holds any trench.", COURAGE, 10, 100, 220, 12, 26, 4.0, 5.0, 1.0,
             1.0, 1, sprite("Rifleman"), aen="drop_rifleman"),
        unit(57, "Assault squad", "Four riflemen led by an officer.", COURAGE, 35, 90, 200, 11, 24, 4.0, 5.0, 1.0,
             1.0, 1, sprite("AssaultSquad"), extra_c={"bc": 4}, aen="drop_assault_squad"),
        unit(264, "Officer", "Leads squads and calls in artillery.", COURAGE, 25, 140, 300, 10, 22, 4.5, 5.5, 0.9,
             1.2, 1, sprite("Officer"), aen="drop_officer"),
        unit(58, "Sniper", "Picks off targets from far behind the line.", COURAGE, 30, 70, 150, 45, 90, 9.0, 11.0,
             0.8, 3.0, 3, sprite("Sniper"), extra_a={"as": "sniper_shot"}, aen="drop_sniper"),
        unit(59, "Machine gunner", "Pins the enemy down from a trench.", COURAGE, 40, 160, 340, 6, 14, 5.0, 6.0,
             0.7, 0.15, 3, sprite("MachineGunner"), extra_a={"ita": 1, "as": "machine_gun"}, aen="drop_machine_gunner"),
        unit(73, "Grenadier", "Throws grenades into crowded trenches.", COURAGE, 30, 110, 240, 30, 60, 4.0, 5.0,
             0.9, 2.2, 4, sprite("Grenadier"), extra_a={"sar": 1.2, "sars": 2.0, "as": "grenade_throw",
                                                         "ip": 1, "prn": "grenade", "lp": {"434": 1}},
             aen="drop_grenadier"),
        unit(90, "Flamethrower", "Clears a trench at short range.", COURAGE, 45, 150, 320, 20, 42, 2.5, 3.0, 0.8,
             0.3, 5, armature("Flamethrower"), extra_a={"sar": 0.8, "as": "flame", "af": "flame_fx,smoke_fx"},
             aen="drop_flamethrower"),
        unit(115, "Field medic", "Keeps nearby soldiers on their feet.", COURAGE, 25, 120, 260, 4, 8, 3.0, 3.5,
             1.0, 1.5, 4, armature("FieldMedic"), aen="drop_medic"),
        unit(252, "Anti-tank gunner", "Stops vehicles in their tracks.", COURAGE, 50, 130, 280, 60, 120, 6.0, 7.0,
             0.7, 3.5, 6, sprite("AntiTankGunner"), extra_a={"sar": 0.6, "as": "bazooka"}, aen="drop_antitank"),
        unit(263, "Mortar crew", "Lobs shells over the trenches.", COURAGE, 55, 100, 220, 40, 80, 10.0, 12.0, 0.6,
             4.0, 7, sprite("MortarCrew"), extra_a={"sar": 1.5, "ip": 1, "prn": "mortar", "lp": {"433": 1},
                                                     "as": "mortar_fire"}, aen="drop_mortar_crew"),
    ]
    vehicles = [
        unit(261, "Light tank", "Armoured and hard to stop.", COURAGE, 120, 900, 1800, 50, 95, 6.0, 7.0, 0.6, 2.5,
             8, sprite("LightTank"), extra_c={"iv": 1, "iag": 0}, extra_a={"sar": 1.0, "as": "tank_cannon"},
             aen="drop_light_tank"),
        unit(266, "Supply truck", "Brings courage to the front.", COURAGE, 60, 500, 900, 0, 0, 0.0, 0.0, 0.9, 0.0,
             3, effect("SupplyTruck", 1, randomize=False), extra_c={"iv": 1, "iag": 0, "gr": id_counts([(COURAGE, 20)])},
             w={"at": 1}, aen="drop_supply_truck"),
        unit(267, "Armoured truck", "Carries a squad safely across.", COURAGE, 90, 800, 1500, 15, 30, 4.0, 5.0,
             0.8, 1.0, 6, sprite("ArmouredTruck"), extra_c={"iv": 1, "iag": 0, "bc": 1}, w={"at": 1},
             aen="drop_armoured_truck"),
    ]
    air = [
        unit(141, "Fighter jet", "Strafes the enemy lane.", RAGE, 40, 300, 500, 25, 50, 3.0, 3.5, 6.0, 0.1, 5,
             effect("FighterJet"), extra_c={"iau": 1, "dd": 1, "et": 1.0}, w={"iw": 0},
             extra_a={"as": "jet_guns", "atv": "0.5:1.5:3"}, aen="call_fighter"),
        unit(411, "Bomber", "Drops a line of bombs on the enemy.", RAGE, 70, 500, 800, 80, 140, 2.0, 2.5, 4.0, 0.5,
             7, effect("Bomber"), extra_c={"iau": 1, "dd": 1, "et": 1.5}, w={"iw": 0},
             extra_a={"ip": 1, "prn": "bomb", "lp": {"431": 1}, "sar": 1.5, "atv": "0.8:1.2:4"},
             aen="call_bomber"),
        unit(646, "Carpet strike", "Bombs creep toward the enemy each wave.", RAGE, 60, 1, 1, 60, 110, 1.5, 2.0,
             0.0, 0.5, 6, pixel("CarpetStrike"), extra_c={"iau": 1, "dd": 1}, w={"iw": 0},
             extra_a={"sar": 1.8, "atv": "0.3:0.6:5"}, si={"r": 2.0}, aen="call_carpet_strike"),
        unit(647, "Smoke strike", "Hides your advance behind smoke.", RAGE, 45, 1, 1, 20, 40, 1.5, 2.0, 0.0, 0.5,
             4, pixel("SmokeStrike"), extra_c={"iau": 1, "dd": 1}, w={"iw": 0},
             extra_a={"sar": 1.2, "atv": "0.3:0.6:3"}, si={"r": 2.5, "d": 7.0}, aen="call_smoke_strike"),
    ]
    specials = [
        unit(66, "Gas attack", "A cloud that harms unmasked soldiers.", RAGE, 50, 1, 1, 8, 16, 2.0, 4.0, 0.0, 0.5,
             4, effect("GasCloud", randomize=False), extra_c={"dd": 1, "iag": 0, "dak": 1}, w={"iw": 0},
             extra_a={"sar": 2.5, "sars": 0.5}, si={"d": 8.0, "r": 3.0}, aen="use_gas"),
        unit(68, "Gas masks", "Masks every soldier on your side.", RAGE, 25, 1, 1, 0, 0, 0.0, 0.0, 0.0, 0.0, 4,
             pixel("GasMask"), extra_c={"iag": 0}, w={"iw": 0}, si={"d": 12.0}, aen="use_gas_mask"),
        unit(195, "Grenade", "Drag onto the enemy to blow up a trench.", RAGE, 20, 1, 1, 70, 120, 1.2, 1.5, 0.0,
             0.0, 1, pixel("Grenade"), extra_c={"dd": 1}, w={"iw": 0}, extra_a={"sar": 1.2},
             si={"r": 1.5, "t": 0.3}, aen="use_grenade"),
        unit(644, "Mortar", "Drag to shell a distant spot.", RAGE, 30, 1, 1, 55, 100, 1.5, 2.0, 0.0, 0.0, 2,
             pixel("MortarShot"), extra_c={"dd": 1, "drffu": 1}, w={"iw": 0}, extra_a={"sar": 1.4},
             si={"r": 6.0, "t": 0.8}, aen="use_mortar"),
        unit(250, "Land mine", "Placed on the ground; waits for the enemy.", RAGE, 25, 1, 1, 90, 150, 0.8, 1.0,
             0.0, 0.0, 3, pixel("LandMine"), extra_c={"dd": 1}, w={"iw": 0}, extra_a={"sar": 1.0, "itr": 1},
             si={"r": 4.0}, aen="use_land_mine"),
        unit(76, "Artillery strike", "A creeping barrage; needs an officer on the field.", RAGE, 60, 1, 1, 65, 120,
             2.0, 2.5, 0.0, 0.6, 5, pixel("ArtilleryStrike"), extra_c={"dd": 1}, w={"iw": 0},
             extra_a={"sar": 1.6, "atv": "0.4:0.8:6", "ip": 1, "prn": "shell", "lp": {"432": 1}},
             si={"r": 3.0, "ri": id_counts([(264, 1)])}, aen="use_artillery"),
        unit(348, "Spy", "Sneaks over and leaves a time bomb.", RAGE, 45, 60, 120, 0, 0, 0.0, 0.0, 1.4, 0.0, 6,
             armature("Spy"), extra_c={"dd": 1, "iag": 0}, w={"wat": 1, "at": 1}, si={"r": 5.0},
             aen="use_spy"),
        unit(211, "Generator", "Produces a cash box every few seconds.", COURAGE, 60, 400, 800, 0, 0, 0.0, 0.0, 0.0,
             0.0, 4, sprite("Generator"), extra_c={"dd": 1, "iag": 0}, w={"iw": 0}, ab={"iabu": 1},
             si={"t": 12.0}, aen="build_generator"),
    ]
    support = [
        unit(153, "Cash box", "Tap to collect courage.", COURAGE, 0, 1, 1, 0, 0, 0.0, 0.0, 0.0, 0.0, 1,
             effect("CashBox"), extra_c=passive(c=None, gr=id_counts([(COURAGE, 25)]), iag=0), extra_a=PASSIVE_A,
             w={"iw": 0}, ab={"iabu": 0}),
        unit(349, "Time bomb", "Explodes three times.", RAGE, 0, 50, 50, 80, 80, 1.5, 1.5, 0.0, 0.0, 1,
             pixel("TimeBomb"), extra_c=passive(c=None, iag=0), w={"iw": 0}, extra_a=dict(PASSIVE_A, sar=1.5, **{"as": "time_bomb"}),
             si={"t": 5.0}),
        unit(251, "Heavy shell", "The big gun's shell; shakes the ground.", RAGE, 0, 1, 1, 100, 100, 2.0, 2.0, 0.0,
             0.0, 1, pixel("HeavyShell"), extra_c=passive(c=None), w={"iw": 0}, extra_a=dict(PASSIVE_A, sar=2.0)),
        unit(648, "Support shell", "Shell of the artillery-support booster.", RAGE, 0, 1, 1, 60, 60, 1.5, 1.5, 0.0,
             0.0, 1, pixel("SupportShell"), extra_c=passive(c=None), w={"iw": 0}, extra_a=dict(PASSIVE_A, sar=1.5)),
        unit(74, "Nest gunner", "Machine gunner of an enemy sandbag nest.", COURAGE, 0, 180, 180, 7, 7, 5.0, 5.0,
             0.0, 0.15, 1, sprite("NestGunner"), extra_c=passive(c=None), w={"iw": 0}, extra_a={"ita": 1, "as": "machine_gun"}),
        unit(549, "Reserve guard", "The enemy's last-ditch defenders.", COURAGE, 20, 160, 320, 14, 28, 4.0, 5.0, 1.1,
             1.0, 1, sprite("ReserveGuard"), extra_c={"bc": 3}),
        unit(643, "Barbed wire", "Slows everyone who crosses it.", COURAGE, 0, 300, 300, 0, 0, 0.0, 0.0, 0.0, 0.0, 1,
             sprite("BarbedWire", 0), extra_c=passive(c=None, iag=0), extra_a=PASSIVE_A, w={"iw": 0}, ab={"iabu": 0}),
        unit(75, "Bunker", "A concrete bunker with a gun slit.", COURAGE, 0, 1500, 1500, 18, 18, 6.0, 6.0, 0.0, 0.6,
             1, effect("SandbagNest", 1, randomize=False), extra_c=passive(c=None, iag=0), w={"iw": 0}, ab={"iab": 1, "iabu": 1}, extra_a={"as": "bunker_gun"}),
    ]
    bosses = [
        unit(230 + i, name, "Commander of the enemy's " + front + ".", COURAGE, 0, hp, hp * 2, dmg, dmg * 2, 6.0,
             7.0, 0.4, 1.5, 1, armature(name.replace(" ", "")), extra_c=passive(c=None, iv=1, iag=0),
             extra_a={"sar": 1.5})
        for i, (name, front, hp, dmg) in enumerate([
            ("Iron Baron", "northern front", 4000, 60), ("Red Colonel", "river front", 6000, 75),
            ("Steel Duchess", "mountain front", 8500, 90), ("Grey Marshal", "desert front", 11000, 110),
            ("Storm General", "last stand", 15000, 140)])
    ]
    groups = [("INFANTRY", infantry), ("BATTLE_VEHICLES", vehicles), ("AIR_UNITS", air), ("SPECIALS", specials),
              ("SUPPORT_ITEMS", support), ("BOSS_UNITS", bosses)]
    for _, items in groups:
        for it in items:
            for section, values in BATTLE_RULES.get(it["id"], {}).items():
                merged = dict(it["data"].get(section, {}))
                merged.update(values)
                it["data"][section] = {k: v for k, v in merged.items() if v is not None}
            if it["id"] in PREPARE_TIME:
                it["data"]["C"]["ptn"] = PREPARE_TIME[it["id"]]
            if it["id"] in ENEMY_KILL_GAIN:
                it["data"]["C"]["gr"] = id_counts(ENEMY_KILL_GAIN[it["id"]])
            if it["id"] in NPC_UNITS:
                it["data"].setdefault("NPC", {})["uu"] = id_counts(NPC_UPGRADES)
    return groups


# How the battle plays, per item: sections merged over the unit's defaults.
# "rh" run-and-hit (walks on and fights on the move), "gd" guard distance
# behind the side's front trench, "aaf" target priorities (lower first),
# "AAIR" the air strike: "hs" seconds between waves, "mwc" waves, "wt" wait
# before the first, "ar" scatter, "sar" blast radius, "hp" blast damage.
# Non-bodies (clouds, strikes, shells, aircraft) have no health or morale:
# a blast hits its maker, and nothing should aim at a cloud.
NON_BODY = {"h": 0, "hmx": 0, "mrl": 0}
BATTLE_RULES = {
    56: {"A": {"rh": 1}},
    57: {"A": {"rh": 1}},
    264: {"A": {"rh": 1}},
    549: {"A": {"rh": 1}},
    90: {"A": {"rh": 1}},
    58: {"C": {"gd": 3.0}, "A": {"aaf": id_counts([(264, 1), (59, 2), (74, 2)])}},
    59: {"C": {"gd": 0.5}},
    73: {"C": {"gd": 1.5}},
    115: {"C": {"gd": 1.0}},
    252: {"C": {"gd": 2.0}, "A": {"aaf": id_counts([(261, 1), (266, 2), (267, 1), (230, 1), (231, 1), (232, 1),
                                                     (233, 1), (234, 1)])}},
    263: {"C": {"gd": 4.0}},
    66: {"C": NON_BODY, "A": {"ht": 8.0}},
    76: {"C": NON_BODY, "AAIR": {"hp": 65}},
    141: {"C": NON_BODY, "AAIR": {"hs": 0.4, "mwc": 1, "wt": "0.0", "ar": 0.0, "sar": 1.2, "hp": 30}},
    411: {"C": NON_BODY, "AAIR": {"hs": 0.5, "mwc": 1, "wt": "0.0", "ar": 0.0, "sar": 1.5, "hp": 90}},
    # An air strike's "ht" is its time on the field; 0 leaves after the last
    # wave (the units' default 0.2 s took it off before its first blast).
    644: {"C": NON_BODY, "A": {"ht": 0.0}, "AAIR": {"hs": 0.6, "mwc": 2, "wt": "0.5", "ar": 0.6, "sar": 1.4, "hp": 55}},
    646: {"C": NON_BODY, "A": {"ht": 0.0}, "AAIR": {"hs": 0.5, "mwc": 4, "wt": "1.0", "ar": 0.0, "sar": 1.8, "hp": 60}},
    647: {"C": NON_BODY, "A": {"ht": 0.0}, "AAIR": {"hs": 0.6, "mwc": 3, "wt": "1.0", "ar": 1.0, "sar": 1.2, "hp": 20}},
    648: {"C": dict(NON_BODY, dd=1), "AAIR": {"hs": 0.2, "mwc": 1, "wt": "0.5", "ar": 0.3, "sar": 1.5, "hp": 60}},
    195: {"C": NON_BODY, "AAIR": {"hp": 70}},
    250: {"C": NON_BODY, "AAIR": {"hp": 90}},
    251: {"C": NON_BODY, "A": {"itr": 1}},
    349: {"C": NON_BODY, "A": {"ar": 0.0, "armx": 0.0}},
}

# Seconds a unit takes to prepare under the live rules (stored divided by
# the speed multiplier): the player's button cooldown, and the computer
# opponent's pace. The opponent waits at least 10 s between squads and picks
# a unit with weight ceil(100 / time), so quick units come more often: with
# the first ranks' riflemen, officers and squads it sends one every 10-14 s.
PREPARE_TIME = {56: 4, 57: 16, 264: 15, 58: 22, 59: 25, 73: 20, 90: 25, 115: 18, 252: 28, 263: 30, 261: 45,
                266: 30, 267: 30, 549: 12, 141: 20, 411: 30, 646: 25, 647: 20, 66: 25, 68: 15, 195: 8, 644: 12,
                250: 12, 76: 25, 348: 30, 211: 30}

# What the player earns when an enemy of that kind falls: courage and rage.
ENEMY_KILL_GAIN = {56: [(COURAGE, 3), (RAGE, 2)], 57: [(COURAGE, 3), (RAGE, 2)], 264: [(COURAGE, 4), (RAGE, 3)],
                   58: [(COURAGE, 5), (RAGE, 3)], 59: [(COURAGE, 5), (RAGE, 3)], 73: [(COURAGE, 4), (RAGE, 3)],
                   90: [(COURAGE, 6), (RAGE, 4)], 252: [(COURAGE, 6), (RAGE, 4)], 261: [(COURAGE, 15), (RAGE, 10)],
                   549: [(COURAGE, 4), (RAGE, 2)], 74: [(COURAGE, 5), (RAGE, 3)]}

# The enemy's units grow with the player's wins: unit level record -> wins.
NPC_UPGRADES = [(3001, 5), (3002, 15), (3003, 30), (3004, 45), (3005, 70)]


GROUND_UNITS = [56, 57, 264, 58, 59, 73, 90, 115, 252, 263, 261, 68, 66, 195, 644, 250, 76, 348, 211]
AIR_UNITS = [141, 411, 646, 647]
TRUCKS = [266, 267]
# The computer opponent's own list (older rules): its rage buys the dearest
# of these it can afford; each opens at its NPC rank ("NPC"/"ur").
NPC_UNITS = [56, 57, 264, 58, 59, 73, 90, 252, 261, 141, 411]
BOSS_IDS = [224, 225, 226, 227, 228]
BOSS_MISSIONS = [20, 40, 60, 80, 100]

MAX_UNITS = [(58, 3), (59, 4), (261, 2), (266, 1), (267, 2), (141, 2), (411, 1), (348, 1), (211, 2), (90, 3),
             (263, 2), (252, 3), (549, 4)]


def unit_levels():
    costs = [500, 1000, 2000, 3500, 5500, 8000, 11000, 15000, 20000, 26000]
    ranks = [1, 1, 1, 2, 2, 3, 3, 4, 5, 6]
    return [item(3001 + i, "LEVEL_%d" % (i + 1), {"C": {"c": cost(COINS, costs[i]), "ur": ranks[i]}})
            for i in range(10)]


def boss_levels():
    costs = [0, 3000, 6000, 10000, 15000]
    return [item(3101 + i, "BOSSLEVEL_%d" % (i + 1), {"C": {"c": cost(COINS, costs[i]) if costs[i] else None, "ur": i + 1}})
            for i in range(5)]


def player_levels():
    # Ranks follow the village's build progress (one house upgrade = 1).
    required = [0, 2, 5, 9, 14, 20, 26, 32, 38, 44, 50, 58]
    return [item(3201 + i, "RANK_%d" % (i + 1), {"C": {"rxp": r}}) for i, r in enumerate(required)]


def booster_packs():
    packs = [
        (106, "2x Production", "Courage refills twice as fast.", 20, 25.0, 40.0, 2, "booster_production_icon"),
        (107, "Shield", "Your soldiers shrug off hits.", 25, 15.0, 25.0, 3, "booster_shield_icon"),
        (108, "2x Attack", "Every hit on the enemy counts double.", 25, 20.0, 30.0, 4, "booster_attack_icon"),
        (649, "Reinforcement", "A free squad joins at once.", 15, 1.0, 1.0, 1, "booster_reinforcement_icon"),
        (650, "Artillery support", "Shells rain on the enemy trenches.", 30, 10.0, 15.0, 5, "booster_artillery_icon"),
        (651, "Medic kit", "Heals your soldiers over time.", 20, 12.0, 18.0, 3, "booster_medic_icon"),
        (652, "Supply drop", "A crate of courage lands by your trench.", 15, 1.0, 1.0, 6, "booster_supply_icon"),
    ]
    return [item(pid, name.upper().replace(" ", "_").replace("2X", "X2"),
                 {"C": {"n": text(name), "dsc": text(dsc), "c": cost(CASH, price), "d": d, "dmx": dmx, "ur": ur,
                        "spn": spn}, "AN": {"aen": "booster_" + str(pid)}})
            for pid, name, dsc, price, d, dmx, ur, spn in packs]


def booster_levels(base_id, prices):
    return [item(base_id + i, "LEVEL_%d" % (i + 1), {"C": {"c": cost(CASH, p)}}) for i, p in enumerate(prices)]


def projectiles():
    rows = [(431, "ProjectileBomb", 0.0, 8.0, 0.0, 1, "bomb_whistle"),
            (432, "ProjectileShell", 3.0, 10.0, 0.2, 1, "shell_whistle"),
            (433, "ProjectileMortar", 4.0, 7.0, 0.3, 1, "mortar_whistle"),
            (434, "ProjectileGrenade", 2.0, 6.0, 0.1, 0, "grenade_throw")]
    return [item(pid, pn.upper(), {"C": {"pn": pn, "hgt": h, "s": s, "et": et, "awd": awd, "as": snd}})
            for pid, pn, h, s, et, awd, snd in rows]


DIFFICULTY = ["EASY"] * 10 + ["MEDIUM"] * 30 + ["HARD"] * 40 + ["NIGHTMARE"] * 21


def battle_mission(number, location):
    """Campaign mission `number` (1 to 101): the same level number is a
    driving stage, so only its record's name and rewards matter there."""
    trenches = 2 if number < 3 else min(5, -(-number // 20) + 2)
    enemy = NPC_UNITS[: 3 + number // 15]
    T = {}
    # Stationary enemies wait in the enemy's half of the lane (not in the
    # local-network battle: the other player holds that side).
    for t in range((trenches + 1) // 2, trenches) if number != 101 else ():
        T["t%du" % t] = id_counts([(enemy[(number + t) % len(enemy)], 1 + number // 25)])
        T["t%dsc" % t] = 1 + number // 30
    if number % 10 == 5:
        T["hot"] = "%d:%d" % (trenches, 30 + number // 2)
    coins = 100 + 10 * number
    rewards = [(COINS, coins)]
    if number % 5 == 0:
        rewards.append((KEYS, 1 + number // 50))
    # The network battle's stage is Stage101, found by number.
    prefab = "Stage101" if number == 101 else "BattleStage" + location
    C = {"dff": DIFFICULTY[number - 1], "wrt": "%.1f:%.1f" % (8.0, 14.0 - number / 20.0),
         "wt": "%.1f:%.1f" % (2.0, 5.0), "wml": "0.2:0.8", "pn": prefab,
         "bgpn": "Background" + location, "mwc": 3 + number // 10, "ucpw": 2 + number // 20,
         "tout": 240 if number % 10 == 0 else -1, "r": id_counts(rewards),
         "sr": id_counts([(COINS, coins // 2)]), "g": id_counts([(106, 1)]) if number % 25 == 0 else []}
    return item(2000 + number, "CAMPAIGN_%02d" % number, {"C": C, "T": T})


def missions():
    locations = ["Meadow"] * 20 + ["Forest"] * 20 + ["Snow"] * 20 + ["Ruins"] * 20 + ["Canyon"] * 10 + \
        ["Harbor"] * 11
    classic = [battle_mission(n, locations[n - 1]) for n in range(1, 51)]
    advanced = [battle_mission(n, locations[n - 1]) for n in range(51, 101)]
    network = [battle_mission(101, "Harbor")]
    custom = [item(642, "CUSTOM_CAMPAIGN", {"C": {"dff": "MEDIUM", "wt": "2.0:5.0", "wrt": "8.0:12.0",
                                                  "wml": "0.2:0.8", "pn": "BattleStageCustom",
                                                  "bgpn": "BackgroundMeadow", "mwc": -1, "ucpw": 3,
                                                  "r": id_counts([(COINS, 300)]),
                                                  "sr": id_counts([(COINS, 150)])}})]
    return [("CLASSIC", classic), ("ADVANCED", advanced), ("SPECIAL", network + custom)]


def bosses():
    out = []
    names = ["Iron Baron", "Red Colonel", "Steel Duchess", "Grey Marshal", "Storm General"]
    for i, bid in enumerate(BOSS_IDS):
        unlocks = [(3101 + k, 2 * i + k + 1) for k in range(5)]
        out.append(item(bid, names[i].upper().replace(" ", "_"), {
            "C": {"n": text(names[i]), "lu": {str(230 + i): 1}, "lm": {str(2000 + BOSS_MISSIONS[i]): 1},
                  "lvlu": id_counts(unlocks),
                  "r": id_counts([(COINS, 5000 * (i + 1)), (KEYS, 3 + 2 * i)])},
            "R": {"apn": names[i].replace(" ", ""), "th": "boss_" + names[i].lower().replace(" ", "_")}}))
    return out


USER_LINES = ["Hold the line!", "For the village!", "Move up!", "Cover me!", "Reloading!",
              "Keep your heads down!", "Nearly there!", "Medic!", "Stay together!", "Push them back!",
              "Watch the wire!", "One more trench!"]
ENEMY_LINES = ["Charge!", "Take that trench!", "Fire at will!", "Fall back!", "They're coming!",
               "Hold your ground!", "Flank them!", "Not one step back!", "Dig in!", "Over the top!",
               "Find cover!", "Forward, men!"]


def dialogues():
    return [item(269, "USER_LINES", {"C": {"dsc": text(",".join(USER_LINES))}}),
            item(271, "ENEMY_LINES", {"C": {"dsc": text(",".join(ENEMY_LINES))}})]


def npc_list():
    return id_list(NPC_UNITS)
