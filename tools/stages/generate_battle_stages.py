#!/usr/bin/env python3
"""Writes the trench-battle stage templates:

  assets/Prefabs/BattleStage<Theme>.json   the seven themes the mission records
                                           name by prefabName
  assets/Prefabs/Stage101.json             harbour, for the quick game (by number)
  assets/Prefabs/Stage642.json             custom, for the custom battle (by number)
  assets/Prefabs/Battle/TrenchItem.json    trench art: sandbag trench / roadblock
  assets/Prefabs/Battle/PropsItem.json     a lane prop (barrel or shell pit)
  assets/Prefabs/Battle/Backgrounds, Particles, Projectiles, Dynamics
                                           the backgrounds BG_1..BG_5, effects,
                                           shells and weather (battle_backdrops.py)
  assets/Prefabs/Battle/Effects/<Name>.json  the effect objects' renderers (jet,
                                           bomber, gas cloud, cash box, sandbag
                                           nest, artillery piece, supply truck)
  assets/Armatures/SupplyTruck.json        the truck's turning wheels

Side view along +z: the lane runs along x at ground height y = 0 (GroundLevel),
the camera looks from z < 0. Depth order (z, nearer is smaller): the
background's layers 40 to 0.4 (battle_backdrops.py), trench pit 0.1, units
about 0, sandbags -0.2. Pictures are the built-in battle sprites
(engine/render/sprite_art_battle.cpp) at 200 px per unit.

A stage's layout line (missionConfigData) is the fallback for battles the
file gives none (boss battles, missions past its last line); the custom
stages have none, so the custom battle builds its lane from its settings.

Run from the repository root:  python3 tools/stages/generate_battle_stages.py [ASSETS_DIR]
Deterministic: the same code always writes the same files.
"""
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
import levels  # noqa: E402  (the lane layouts of missionconfig.csv)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import battle_backdrops  # noqa: E402

RAYCAST_LAYER = 8           # "RaycastCollider"
CLAMP_LEFT_X = -6.0
PPU = 200.0                 # sprite pixels per unit

THEMES = ["Meadow", "Forest", "Snow", "Ruins", "Canyon", "Harbor", "Custom"]
# Fallback lanes: four trenches, wire before the enemy half, a bunker near its end.
FALLBACK = {
    "Meadow": "----T---T--x--T---T--B--",
    "Forest": "---T----T-x---T---T--B--",
    "Snow": "----T---T--x-T----T-B---",
    "Ruins": "---T---T--x--T---T---B--",
    "Canyon": "----T----T-x--T--T--B--",
    "Harbor": "---T----T--x--T---T--B--",
    "Custom": "",
}


def lane_length(line):
    x = 0.2
    for c in line:
        x += {"-": 2.0, "B": 4.6, "x": 3.0, "T": 2.6}.get(c, 0.0)
    return x + 2.0


# The widest lane any stage can get: every line of the file, the fallbacks
# and the longest custom lane (40).
MAX_LANE = max([lane_length(levels.lane_layout(n)) for n in range(1, 152)] +
               [lane_length(v) for v in FALLBACK.values()] + [45.0])
# Stage101 (the local-network battle) centres its lane on x = 0: each device
# mirrors the other's x.
NETWORK_CLAMP_LEFT_X = -(lane_length(levels.NETWORK_LANE) + 0.2) / 2.0


# One way to write a node and a sprite renderer for every battle template.
r4, node, sprite = battle_backdrops.r4, battle_backdrops.node, battle_backdrops.sprite


def art_range(clamp_left):
    return clamp_left - 14.0, clamp_left + MAX_LANE + 14.0


def stage(name, theme, clamp_left=CLAMP_LEFT_X, layout=None):
    ART_LEFT, ART_RIGHT = art_range(clamp_left)
    CLAMP_LEFT_X = clamp_left
    width = ART_RIGHT - ART_LEFT
    # Sky, hills, ground, trees and props are the background's (BG_n,
    # battle_backdrops.py), shown beside the stage for every battle.
    content = [node("Art")]
    # A stage with its own lane ends where that lane ends.
    right = CLAMP_LEFT_X + 30.0 if layout is None else CLAMP_LEFT_X + lane_length(layout) + 0.2
    flag = lambda side: [node("Picture", (0.0, 0.72, 0.05), (1.5, 1.5, 1), [sprite("battle_flag_" + side)])]
    comp = {
        "type": "StageItemBaseCtrl",
        "TrenchItemPrefab": "Prefabs/Battle/TrenchItem",
        "PropsItemPrefab": "Prefabs/Battle/PropsItem",
        "sceneObjects": [],
        "Art": "Content/Art",
        "FlagUser": "FlagUser",
        "FlagEnemy": "FlagEnemy",
        "WaypointsHelper": "WaypointsHelper",
        "CameraClampLeft": "CameraClampLeft",
        "CameraClampRight": "CameraClampRight",
        "GroundLevel": "GroundLevel",
        "BossPosition": "BossPosition",
        "missionConfigData": FALLBACK[theme] if layout is None else layout,
        "truck": "Truck",
    }
    children = [
        node("Content", children=content),
        node("WaypointsHelper", components=[{"type": "WaypointsHelperCtrl"}]),
        node("CameraClampLeft", (CLAMP_LEFT_X, 0, 0)),
        node("CameraClampRight", (right, 0, 0)),
        node("GroundLevel", (0, 0, 0)),
        node("BossPosition", (right, 0, 0)),
        node("FlagUser", (CLAMP_LEFT_X + 1.0, 0, 0), children=flag("user")),
        node("FlagEnemy", (right - 1.0, 0, 0), children=flag("enemy")),
        # The player's supply truck (item 266), parked at the lane's start
        # behind the units (z); the stage sets it up at the battle's start and
        # shakes it as units come.
        node("Truck", (CLAMP_LEFT_X + 1.8, 0, 0.3), None, [
            {"type": "SceneItemBaseCtrl", "RenderHelper": "Truck"},
            {"type": "SceneItemRenderHelperCtrl", "RenderContainer": "Truck/RenderContainer"},
        ], [node("RenderContainer")]),
        # The battle camera's ground: taps and drags are cast onto it.
        node("RaycastCollider", ((ART_LEFT + ART_RIGHT) / 2, 1.5, 1.0), (width, 40.0, 0.5),
             [{"type": "BoxCollider"}], layer=RAYCAST_LAYER),
    ]
    return {"name": name, "components": [comp], "children": children}


def trench_item():
    trench = node("TrenchContainer", children=[
        node("Pit", (0.0, 0.3, 0.3), (1.25, 1.25, 1), [sprite("battle_trench_pit")]),
        node("SandBags", (0.15, 0.42, -0.2), (1.05, 1.05, 1), [sprite("battle_sandbags")]),
    ])
    roadblock = node("RoadblockContainer", children=[
        node("Roadblock", (0.0, 0.45, -0.2), (1.1, 1.1, 1), [sprite("battle_roadblock")]),
    ])
    return {"name": "TrenchItem",
            "components": [{"type": "TrenchItemCtrl", "TrenchContainer": "TrenchContainer",
                            "RoadblockContainer": "RoadblockContainer"}],
            "children": [trench, roadblock]}


def props_item():
    # The root is scaled down so the prop's lifts (barrel 2.5, pits up to
    # 1.2) are a barrel's half height and a little ground relief.
    k = 0.15
    return {"name": "PropsItem", "transform": {"position": [0, 0, 0], "scale": [k, k, 1]},
            "components": [{"type": "PropsItemBaseCtrl", "Sprite": "Sprite",
                            "propsSet1": ["barrel", "pit_1", "pit_2", "pit_3"]}],
            "children": [node("Sprite", (0, 0, 0.15 / k), (1.0 / k, 1.0 / k, 1), [sprite("barrel")])]}


# ---- battle effect renderers (armature renderers of particular items) ----
# Each is lent to its item by the scene controller's armature pools (the
# pool's name is the file name, the items' RenderData armaturePrefabName).
# The picture stands on the item's foot point; pictures face +x (enemies are
# mirrored by the item).

def picture(sprite_name, px_w, px_h, height, lift=0.0, name="MainSprite", order=0):
    """A sprite `height` units tall, its bottom `lift` above the foot point."""
    k = height / (px_h / PPU)
    return node(name, (0, lift + height / 2, 0), (k, k, 1), [sprite(sprite_name, order)])


def key(t, *v):
    return {"time": t, "value": list(v)}


def clip(name, duration, tracks, loop=False, nxt=None):
    c = {"name": name, "duration": duration, "tracks": tracks}
    if loop:
        c["loop"] = True
    if nxt:
        c["next"] = nxt
    return c


def track(path, prop, keys, ease="InOutSine"):
    return {"path": path, "property": prop, "ease": ease, "keys": keys}


def propeller(name, at, scale):
    """A propeller blur that flickers on its own looping clip."""
    spin = clip("spin", 0.08, [track("", "scale", [key(0, scale, scale, 1), key(0.04, scale, scale * 0.7, 1),
                                                    key(0.08, scale, scale, 1)], "Linear")], loop=True)
    return node(name, at, (scale, scale, 1), [sprite("battle_propeller_blur"),
                                              {"type": "Animator", "defaultState": "spin", "clips": [spin]}])


def aircraft(name, sprite_name, px_w, px_h, height, props, prop_scale):
    # Idle and walk: a slow bob; attack: a dip toward the lane and back. The
    # propellers (sprite-local points of the picture) blur all the while.
    base = height / 2
    bob = clip("idle", 1.2, [track("MainSprite", "position", [key(0, 0, base, 0), key(0.6, 0, base + 0.08, 0),
                                                             key(1.2, 0, base, 0)])], loop=True)
    walk = dict(bob, name="walk")
    attack = clip("attack", 0.6, [track("MainSprite", "position", [key(0, 0, base, 0), key(0.3, 0, base - 0.25, 0),
                                                                  key(0.6, 0, base, 0)])], nxt="walk")
    anim = {"type": "Animator", "defaultState": "idle", "clips": [bob, walk, attack]}
    body = picture(sprite_name, px_w, px_h, height)
    body["children"] = [propeller("Propeller%d" % (i + 1), (x, y, -0.001 * (i + 1)), prop_scale)
                        for i, (x, y) in enumerate(props)]
    return {"name": name,
            "components": [{"type": "AircraftPrefabCtrl", "MainSprite": "MainSprite", "GunPoint": "GunPoint"}, anim],
            "children": [body, node("GunPoint", (height * 0.8, height * 0.3, 0))]}


def gas_cloud():
    def emitter(side):
        return node(side, (0, 0.5, 0), None, [{
            "type": "ParticleEmitter", "playOnAwake": False, "loop": True, "duration": 1.0, "rate": 24,
            "maxParticles": 160, "lifetime": [1.0, 1.0], "startSpeed": [1.0, 1.0], "startSize": [0.7, 1.3],
            "startRotation": [0, 360], "angularVelocity": [-30, 30], "angle": 0, "spread": 20,
            "gravity": [0, 0.15], "drag": 0.3, "shape": "Circle", "radius": 0.3,
            "startColor": [0.72, 0.85, 0.35, 0.55], "startColorB": [0.85, 0.9, 0.5, 0.45],
            "sizeOverLife": [0.6, 1.0, 1.4], "colorOverLife": [[1, 1, 1, 0.0], [1, 1, 1, 1], [1, 1, 1, 0.0]],
            "space": "World", "sprite": "battle_gas_puff", "seed": 66 if side == "ParticleLeft" else 67}])
    return {"name": "GasCloud",
            "components": [{"type": "GasPrefabCtrl", "ParticleLeft": "ParticleLeft", "ParticleRight": "ParticleRight"}],
            "children": [emitter("ParticleLeft"), emitter("ParticleRight")]}


def cash_box():
    # "attack": a hop to call the eye; "destroyed": it shrinks away.
    h = 0.7
    base = h / 2
    k = h / (128 / PPU)
    attack = clip("attack", 0.5, [track("MainSprite", "position", [key(0, 0, base, 0), key(0.25, 0, base + 0.2, 0),
                                                                  key(0.5, 0, base, 0)])], nxt="idle")
    idle = clip("idle", 0.0, [track("MainSprite", "scale", [key(0, k, k, 1)])])
    gone = clip("destroyed", 0.3, [track("MainSprite", "scale", [key(0, k, k, 1), key(0.3, 0, 0, 1)], "InBack")])
    anim = {"type": "Animator", "defaultState": "idle", "clips": [idle, attack, gone]}
    return {"name": "CashBox",
            "components": [{"type": "MoneyBonusItemPrefabCtrl", "MainSprite": "MainSprite",
                            "tapPointTemplate": "UI/Parts/MoneyBonusItemTapPoint"}, anim],
            "children": [picture("battle_cash_box", 128, 128, h)]}


def crewed(name, ctrl, sprite_name, crew_field, gun, crew_x):
    """A crewed piece (w 2 x h 1 picture): its gun point and where its crew stands."""
    return {"name": name,
            "components": [{"type": ctrl, "MainSprite": "MainSprite", "GunPoint": "GunPoint", crew_field: "CrewPosition"}],
            "children": [picture(sprite_name, 256, 128, 0.9), node("GunPoint", gun), node("CrewPosition", (crew_x, 0, 0))]}


def sandbag_nest():
    # The gunner kneels behind the bags.
    return crewed("SandbagNest", "SackMGGuyPrefabCtrl", "battle_sandbag_nest", "SackMGGuyControllerPosition",
                  (0.85, 0.6, 0), -0.2)


def artillery_piece():
    return crewed("ArtilleryPiece", "ArtilleryPrefabCtrl", "battle_artillery", "ArtilleryControllerPosition",
                  (0.85, 0.7, 0), -0.6)


# The truck's wheels over the painted ones (battle_supply_truck, 1 unit high):
# centres and the scale of the 40 px wheel picture.
TRUCK_WHEELS = [("wheelBack", -0.5, 0.17), ("wheelFront", 0.6, 0.17)]
TRUCK_WHEEL_SCALE = 1.62


def supply_truck_armature():
    """The truck's wheels as an armature: they turn in "Run", rest otherwise."""
    bones = [{"name": "root"}] + [{"name": n, "parent": "root", "x": x, "y": y, "scaleX": TRUCK_WHEEL_SCALE,
                                   "scaleY": TRUCK_WHEEL_SCALE} for n, x, y in TRUCK_WHEELS]
    slots = [{"name": n + "Pic", "bone": n, "sprite": "battle_truck_wheel", "order": 1} for n, _, _ in TRUCK_WHEELS]

    def still(name):
        return {"name": name, "duration": 1.0, "bones": {}}

    run = {"name": "Run", "duration": 0.5,
           "bones": {n: {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -360}]} for n, _, _ in TRUCK_WHEELS}}
    shake = {"name": "Shake", "duration": 0.3,
             "bones": {n: {"rotate": [{"time": 0, "angle": 0, "ease": "InOutSine"}, {"time": 0.15, "angle": 12, "ease": "InOutSine"},
                                      {"time": 0.3, "angle": 0}]} for n, _, _ in TRUCK_WHEELS}}
    return {"name": "SupplyTruck", "bones": bones, "slots": slots,
            "animations": [still("Entry"), still("Idle"), run, still("Attack"), shake, still("Destroy")]}


def supply_truck():
    # The picture, tinted by state, and its wheels turning while it drives.
    return {"name": "SupplyTruck",
            "components": [{"type": "SceneItemPrefabCtrl", "MainSprite": "MainSprite", "Armature": "Armature"}],
            "children": [picture("battle_supply_truck", 256, 128, 1.0),
                         node("Armature", components=[{"type": "Armature", "armatureData": "Armatures/SupplyTruck.json"}])]}


EFFECTS = {
    "FighterJet": lambda: aircraft("FighterJet", "battle_fighter_jet", 256, 96, 0.8, [(0.585, 0.0)], 0.75),
    "Bomber": lambda: aircraft("Bomber", "battle_bomber", 320, 128, 1.1, [(0.235, -0.09), (-0.085, -0.09)], 0.8),
    "GasCloud": gas_cloud,
    "CashBox": cash_box,
    "SandbagNest": sandbag_nest,
    "ArtilleryPiece": artillery_piece,
    "SupplyTruck": supply_truck,
}


def write_json(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")


def main():
    for theme in THEMES:
        write_json("Prefabs/BattleStage%s.json" % theme, stage("BattleStage" + theme, theme))
    write_json("Prefabs/Stage101.json", stage("Stage101", "Harbor", NETWORK_CLAMP_LEFT_X, levels.NETWORK_LANE))
    write_json("Prefabs/Stage642.json", stage("Stage642", "Custom"))
    write_json("Prefabs/Battle/TrenchItem.json", trench_item())
    write_json("Prefabs/Battle/PropsItem.json", props_item())
    for name, make in EFFECTS.items():
        write_json("Prefabs/Battle/Effects/%s.json" % name, make())
    write_json("Armatures/SupplyTruck.json", supply_truck_armature())
    # The camera's x stays between the leftmost clamp and the widest lane's end.
    battle_backdrops.write_all(write_json, min(CLAMP_LEFT_X, NETWORK_CLAMP_LEFT_X), CLAMP_LEFT_X + MAX_LANE + 2.0)
    print("generate_battle_stages: wrote %d stages" % (len(THEMES) + 2))


if __name__ == "__main__":
    sys.exit(main())
