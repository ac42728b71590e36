#!/usr/bin/env python3
"""Writes the driving stages (assets/Prefabs/Stage1.json ... Stage100.json)
and the scenery around them (assets/Prefabs/Surroundings.json).

Stages 1 to 10 are laid out by hand in HAND_STAGES and grow in difficulty:
straight in, a turn, reverse parking, a tight bay, two slots, a road with
bends, reverse into a bay, parallel parking, three slots, a lift. Stages 11
to 100 come from generate(level): a seeded layout whose difficulty d rises
from 0 to 1 (narrower bays and aisles, more slots, more cones, reverse-only
bays, parallel gaps closer to the car's length, a lift every tenth level).

Difficulty is set for the starter car (3.9 m x 1.74 m, wheelbase 2.45 m,
43 degrees of steer), and every stage leaves room for the other vehicles
(up to 5.2 m x 1.95 m): slot triggers are 2.4 m x 4.6 m, so the starter car
completes a slot when its centre is within about 1 m of the slot's centre
along it, and a 5.2 m vehicle within 0.3 m.

Layout units: metres and degrees; +Z forward, +X right, yaw about +Y (0 faces
+Z, 90 faces +X). The ground's top is y = 0.

Run from the repository root:  python3 tools/stages/generate_stages.py [ASSETS_DIR]
The output is deterministic: the same code always writes the same files.
"""
import json
import math
import os
import random
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "assets")

SLOT_W, SLOT_L = 2.4, 4.6        # slot trigger footprint
WALL_H, WALL_T = 1.6, 0.4        # perimeter and inner walls
KERB_H = 0.35                    # tall enough to meet the car body (its floor is 0.28 m up)
CONE = (0.45, 0.75, 0.45)
DECK_H = 3.0                     # the upper deck of lift stages

# Parked cars reuse the body meshes of the vehicle templates: (mesh folder,
# length, width, roof height, wheelbase, wheel radius, paint colour).
PARKED = [
    ("VehicleCityHatch", 3.9, 1.74, 1.46, 2.45, 0.31, "#1565c0"),
    ("VehicleSportsCoupe", 4.4, 1.9, 1.2, 2.6, 0.34, "#2e7d32"),
    ("VehicleDeliveryVan", 4.9, 1.95, 2.1, 3.0, 0.36, "#fafafa"),
    ("VehiclePickup", 5.2, 1.9, 1.82, 3.2, 0.40, "#f9a825"),
    ("VehicleCityHatch", 3.9, 1.74, 1.46, 2.45, 0.31, "#c62828"),
    ("VehicleSportsCoupe", 4.4, 1.9, 1.2, 2.6, 0.34, "#6a1b9a"),
]


def r4(v):
    return [round(float(x), 4) for x in v]


def lit(color):
    return {"shader": "Lit", "color": color}


def box_node(name, center, size, color, tag=None, yaw=0.0, collider=True):
    """A visible box with a matching solid collider; center is the box centre."""
    n = {"name": name}
    if tag:
        n["tag"] = tag
    t = {"position": r4(center), "scale": r4(size)}
    if yaw:
        t["rotation"] = r4([0, yaw, 0])
    n["transform"] = t
    comps = [{"type": "MeshRenderer", "mesh": "Box", "material": lit(color)}]
    if collider:
        comps.append({"type": "BoxCollider"})
    n["components"] = comps
    return n


def rot(x, z, yaw):
    a = math.radians(yaw)
    return (x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a))


def forward(yaw):
    a = math.radians(yaw)
    return (math.sin(a), math.cos(a))


class Stage:
    def __init__(self, level):
        self.level = level
        self.walls, self.kerbs, self.cones, self.cars, self.slots = [], [], [], [], []
        self.start = (0.0, 0.0, 0.0)
        self.grounds = []
        self.lift = None
        self.deck = None
        self.lines = []

    # ---- building blocks (all in stage coordinates) ----
    def ground(self, x0, z0, x1, z1):
        self.grounds.append((x0, z0, x1, z1))

    def wall(self, x0, z0, x1, z1, h=WALL_H, y0=0.0):
        """An axis-aligned wall from corner to corner (thickness taken from the rectangle)."""
        self.walls.append(((x0 + x1) / 2, y0 + h / 2, (z0 + z1) / 2, abs(x1 - x0), h, abs(z1 - z0)))

    def perimeter(self, x0, z0, x1, z1, h=WALL_H, y0=0.0):
        t = WALL_T
        self.wall(x0 - t, z0 - t, x1 + t, z0, h, y0)
        self.wall(x0 - t, z1, x1 + t, z1 + t, h, y0)
        self.wall(x0 - t, z0, x0, z1, h, y0)
        self.wall(x1, z0, x1 + t, z1, h, y0)

    def kerb(self, x0, z0, x1, z1, y0=0.0):
        self.kerbs.append(((x0 + x1) / 2, y0 + KERB_H / 2, (z0 + z1) / 2, abs(x1 - x0), KERB_H, abs(z1 - z0)))

    def cone(self, x, z, y0=0.0):
        self.cones.append((x, y0, z))

    def car(self, x, z, yaw, kind=0, y0=0.0):
        self.cars.append((x, y0, z, yaw, kind % len(PARKED)))

    def slot(self, x, z, yaw, y0=0.0):
        self.slots.append((x, y0, z, yaw))

    def bay_row(self, x, z, yaw, count, pitch, free, kind0=0):
        """A row of perpendicular bays centred on (x, z), the bays facing `yaw`,
        laid out along the row's right-hand direction. Bays whose index is in
        `free` stay empty; returns the centres of all bays."""
        rx, rz = rot(1, 0, yaw)
        centres = []
        for i in range(count):
            off = (i - (count - 1) / 2) * pitch
            cx, cz = x + rx * off, z + rz * off
            centres.append((cx, cz))
            if i not in free:
                self.car(cx, cz, yaw, kind0 + i)
        return centres

    def start_at(self, x, z, yaw):
        self.start = (x, z, yaw)

    # ---- output ----
    def to_template(self):
        name = "Stage%d" % self.level
        children = [{"name": "VehicleStartPoint",
                     "transform": {"position": r4([self.start[0], 0, self.start[1]]),
                                   "rotation": r4([0, self.start[2], 0])}}]
        ground_nodes = []
        for i, (x0, z0, x1, z1) in enumerate(self.grounds):
            ground_nodes.append(box_node("Ground%d" % (i + 1), ((x0 + x1) / 2, -0.5, (z0 + z1) / 2),
                                         (x1 - x0, 1.0, z1 - z0), "#5b6066", tag="Ground"))
        children.append({"name": "Grounds", "children": ground_nodes})
        lines = []
        for i, (x, z, yaw, length) in enumerate(self.lines):
            lines.append({"name": "Line%d" % (i + 1),
                          "transform": {"position": r4([x, 0.012, z]), "rotation": r4([90, yaw, 0]),
                                        "scale": r4([12, length * 100, 1])},
                          "components": [{"type": "SpriteRenderer", "sprite": "white",
                                          "color": [0.95, 0.95, 0.9, 1]}]})
        if lines:
            children.append({"name": "RoadLines", "children": lines})
        wall_nodes = [box_node("Wall%d" % (i + 1), (x, y, z), (sx, sy, sz), "#b9a58b")
                      for i, (x, y, z, sx, sy, sz) in enumerate(self.walls)]
        children.append({"name": "Walls", "children": wall_nodes})
        props = []
        for i, (x, y, z, sx, sy, sz) in enumerate(self.kerbs):
            props.append(box_node("Kerb%d" % (i + 1), (x, y, z), (sx, sy, sz), "#d8d8d0"))
        for i, (x, y, z) in enumerate(self.cones):
            props.append(box_node("Cone%d" % (i + 1), (x, y + CONE[1] / 2, z), CONE, "#ff7a1a"))
        for i, (x, y, z, yaw, kind) in enumerate(self.cars):
            props.append(parked_car("ParkedCar%d" % (i + 1), x, y, z, yaw, kind))
        children.append({"name": "Props", "children": props})
        if self.deck:
            x0, z0, x1, z1 = self.deck
            children.append(box_node("Deck", ((x0 + x1) / 2, DECK_H / 2 - 0.5, (z0 + z1) / 2),
                                     (x1 - x0, DECK_H + 1.0, z1 - z0), "#6d737a", tag="Ground"))
        if self.lift:
            children.append(lift_node(self.lift))
        slot_nodes = []
        for i, (x, y, z, yaw) in enumerate(self.slots):
            slot_nodes.append(slot_node("ParkingSlot%d" % (i + 1), x, y, z, yaw))
        children.append({"name": "ParkingSlots", "children": slot_nodes})
        comps = [{"type": "StageItemBaseCtrl", "VehicleStartPoint": "VehicleStartPoint"}]
        return {"name": name, "components": comps, "children": children}


def parked_car(name, x, y, z, yaw, kind):
    mesh, L, W, roof, wb, r, paint = PARKED[kind]
    parts = [
        {"name": "Paint", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Vehicles/%s/Paint.json" % mesh,
                                          "material": lit(paint)}]},
        {"name": "Glass", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Vehicles/%s/Glass.json" % mesh,
                                          "material": lit("#ffffff")}]},
        {"name": "Trim", "components": [{"type": "MeshRenderer", "mesh": "Meshes/Vehicles/%s/Trim.json" % mesh,
                                         "material": lit("#ffffff")}]},
    ]
    for k, (wx, wz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        parts.append({"name": "Wheel%d" % (k + 1),
                      "transform": {"position": r4([wx * (W / 2 - 0.12), r, wz * wb / 2])},
                      "components": [{"type": "MeshRenderer", "mesh": "Meshes/Vehicles/%s/Wheel1.json" % mesh,
                                      "material": lit("#ffffff")}]})
    return {"name": name, "tag": "PropsVehicle",
            "transform": {"position": r4([x, y, z]), "rotation": r4([0, yaw, 0])},
            "components": [{"type": "BoxCollider", "center": r4([0, roof / 2 + 0.05, 0]),
                            "size": r4([W, roof - 0.1, L])}],
            "children": parts}


def slot_node(name, x, y, z, yaw):
    path = "ParkingSlots/%s/Markings" % name
    lines = []
    # Painted frame: two long sides and the far end (the open end faces the aisle).
    for k, (lx, lz, sx, sz) in enumerate(((-SLOT_W / 2, 0, 0.12, SLOT_L), (SLOT_W / 2, 0, 0.12, SLOT_L),
                                          (0, SLOT_L / 2, SLOT_W, 0.12))):
        lines.append({"name": "Line%d" % (k + 1),
                      "transform": {"position": r4([lx, 0.015, lz]), "rotation": [90, 0, 0],
                                    "scale": r4([sx * 100, sz * 100, 1])},
                      "components": [{"type": "SpriteRenderer", "sprite": "white", "color": [1, 1, 1, 1]}]})
    return {"name": name,
            "transform": {"position": r4([x, y, z]), "rotation": r4([0, yaw, 0])},
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.75, 0], "size": [SLOT_W, 1.5, SLOT_L]},
                {"type": "ParkingSlotItemCtrl", "Markings": path}],
            "children": [
                {"name": "Markings",
                 "transform": {"position": [0, 0.01, 0], "rotation": [90, 0, 0],
                               "scale": r4([SLOT_W * 100, SLOT_L * 100, 1])},
                 "components": [{"type": "SpriteRenderer", "sprite": "white", "color": [1, 0.85, 0.1, 0.55]}]},
                {"name": "Frame", "children": lines}]}


def lift_node(lift):
    """A platform that carries the car from its first stop to the last. The
    action zone on it (tag "AttachableCollider") starts the lift after its
    delay and carries the car along while it stands inside."""
    x, z, yaw, size, stops, delay = lift
    sx, sz = size
    # Positions are local to the lift root, which sits at the first stop.
    local = [r4([px - stops[0][0], py - stops[0][1], pz - stops[0][2]]) for (px, py, pz) in stops]
    return {"name": "Lift", "transform": {"position": r4(stops[0])},
            "components": [{"type": "ActionableCtrl", "Lift": "Lift"},
                           {"type": "LiftCtrl", "Lift": "Lift/Platform", "positions": local}],
            "children": [
                {"name": "Platform",
                 "children": [
                     {"name": "Deck", "tag": "Ground",
                      "transform": {"position": [0, -0.25, 0], "scale": r4([sx, 0.5, sz])},
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "material": lit("#3f7fbf")},
                                     {"type": "BoxCollider"}]},
                     {"name": "ActionZone", "tag": "AttachableCollider",
                      "transform": {"position": r4([0, 1.0, sz / 4])},
                      "components": [{"type": "BoxCollider", "isTrigger": True,
                                      "size": r4([sx - 0.8, 1.6, sz / 2 - 0.6])},
                                     {"type": "ActionableTrigger", "Actionable": "Lift", "delay": delay}]}]}]}


# ---------------------------------------------------------------- hand-made

def stage1():
    s = Stage(1)
    s.ground(-10, -22, 10, 16)
    s.perimeter(-8, -20, 8, 14)
    s.start_at(0, -14, 0)
    s.slot(0, 7, 0)
    for z in (-8, -2, 3):
        s.cone(-3.2, z)
        s.cone(3.2, z)
    s.lines.append((0, -5, 0, 14))
    return s


def stage2():
    s = Stage(2)
    s.ground(-14, -22, 22, 14)
    s.perimeter(-12, -20, 20, 12)
    s.start_at(-5, -14, 0)
    # A turn to the right at the top; the slot lies across it.
    s.slot(12, 6, 90)
    s.car(12, 3.0, 90, 1)
    s.car(12, 9.0, 90, 2)
    s.wall(-12, -20, -9, 12)
    return s


def stage3():
    s = Stage(3)
    # A long narrow lane closed at both ends: the only way in is backward.
    s.ground(-6, -16, 6, 26)
    s.perimeter(-2.1, -14, 2.1, 24)
    s.start_at(0, 8, 0)
    s.slot(0, -10.6, 0)
    s.cone(-1.6, 22)
    s.cone(1.6, 22)
    return s


def stage4():
    s = Stage(4)
    s.ground(-20, -22, 20, 14)
    s.perimeter(-18, -20, 18, 12)
    s.start_at(-12, -14, 0)
    # A row of bays along the far wall; the free one is tight between two cars.
    centres = s.bay_row(4, 8.4, 0, 5, 2.9, {2})
    s.slot(centres[2][0], centres[2][1], 0)
    return s


def stage5():
    s = Stage(5)
    s.ground(-22, -24, 22, 18)
    s.perimeter(-20, -22, 20, 16)
    s.start_at(0, -16, 0)
    left = s.bay_row(-13.6, 2, -90, 4, 2.9, {1})
    right = s.bay_row(13.6, 10, 90, 3, 2.9, {1})
    s.slot(left[1][0], left[1][1], -90)
    s.slot(right[1][0], right[1][1], 90)
    return s


def stage6():
    s = Stage(6)
    # A road with two bends: up, right, up again to a bay at the end.
    s.ground(-16, -26, 30, 30)
    s.perimeter(-14, -24, 28, 28)
    s.wall(-14, -24, -5, 10)      # left of the first leg
    s.wall(5, -24, 28, 0)         # right of the first leg and below the second
    s.wall(-5, 10, 15, 28)        # above the second leg, left of the third
    s.start_at(0, -18, 0)
    for z in (-10, -4):
        s.cone(-3.4, z)
    s.slot(21.5, 21, 0)
    s.car(18.6, 21, 0, 3)
    s.car(24.4, 21, 0, 4)
    return s


def stage7():
    s = Stage(7)
    s.ground(-22, -20, 22, 14)
    s.perimeter(-20, -18, 20, 12)
    s.start_at(-14, -4, 90)
    # Bays along the back wall face the aisle; backing in is the easy way.
    centres = s.bay_row(2, 8.2, 180, 6, 2.8, {3})
    s.slot(centres[3][0], centres[3][1], 180)
    s.cone(-4, -10)
    s.cone(6, -12)
    return s


def stage8():
    s = Stage(8)
    # Parallel parking along the kerb of a street.
    s.ground(-30, -12, 30, 12)
    s.perimeter(-28, -10, 28, 10)
    s.kerb(-28, 4.2, 28, 4.6)
    s.start_at(-20, -3, 90)
    street_row(s, -26, 26, 2.9, [-3.0], 7.2, 0)
    return s


def street_row(s, x0, x1, z, gaps_at, gap, kind):
    """Cars parked nose to tail along +X from x0 to x1 at depth z, leaving a
    gap of `gap` metres (with a slot in its middle) at each x in gaps_at."""
    x = x0
    pending = sorted(gaps_at)
    while x < x1:
        if pending and x >= pending[0]:
            s.slot(x - 0.9 + gap / 2, z, 90)
            x += gap - 0.9
            pending.pop(0)
            continue
        L = PARKED[kind % len(PARKED)][1]
        if x + L > x1:
            break
        s.car(x + L / 2, z, 90, kind)
        x += L + 0.9
        kind += 1


def stage9():
    s = Stage(9)
    s.ground(-24, -24, 24, 22)
    s.perimeter(-22, -22, 22, 20)
    s.start_at(0, -17, 0)
    top = s.bay_row(0, 14.8, 0, 7, 2.8, {1, 5})
    mid = s.bay_row(-15.3, -2, -90, 4, 2.8, {2})
    s.slot(top[5][0], top[5][1], 0)
    s.slot(top[1][0], top[1][1], 0)
    s.slot(mid[2][0], mid[2][1], -90)
    for x in (-6, 0, 6):
        s.cone(x, 2)
    return s


def stage10():
    s = Stage(10)
    # Ground floor with a lift at the back; the slot is on the upper deck.
    s.ground(-20, -20, 20, 26)
    s.perimeter(-18, -18, 18, 24)
    s.deck = (-18, 10, 18, 24)
    s.start_at(-10, -12, 0)
    lift_to_deck(s, -10)
    s.slot(8, 17, 90, DECK_H)
    s.car(8, 14.1, 90, 2, DECK_H)
    s.car(8, 19.9, 90, 3, DECK_H)
    return s


def lift_to_deck(s, lx):
    """A lift in front of the deck at x = lx: its platform (3.6 m x 7.4 m)
    lies in a shaft open toward the ground floor and rises to the deck's
    height; the deck's edges carry barriers except at the lift's mouth.
    The raised platform ends 0.1 m short of the deck: a wider gap swallows
    a front wheel of a vehicle that sets off close to it."""
    lz = 6.2
    s.lift = (lx, lz, 0, (3.6, 7.4), [(lx, 0.0, lz), (lx, DECK_H, lz)], 2.5)
    s.wall(lx - 2.2, 2.5, lx - 1.8, 10, WALL_H + DECK_H)
    s.wall(lx + 1.8, 2.5, lx + 2.2, 10, WALL_H + DECK_H)
    s.wall(-18, 10, lx - 1.8, 10.4, WALL_H, DECK_H)
    s.wall(lx + 1.8, 10, 18, 10.4, WALL_H, DECK_H)
    s.wall(-18, 23.6, 18, 24, WALL_H, DECK_H)
    s.wall(-18, 10.4, -17.6, 23.6, WALL_H, DECK_H)
    s.wall(17.6, 10.4, 18, 23.6, WALL_H, DECK_H)
    # Seen from the deck, the raised platform's open end needs a rail.
    s.wall(lx - 2.2, 2.1, lx + 2.2, 2.5, WALL_H, DECK_H)


HAND_STAGES = [stage1, stage2, stage3, stage4, stage5, stage6, stage7, stage8, stage9, stage10]


# ---------------------------------------------------------------- generated

def difficulty(level):
    """0 at level 11, 1 at level 100, rising a little faster early on."""
    t = (level - 11) / 89.0
    return min(1.0, max(0.0, t ** 0.8))


def gen_lot(s, rng, d):
    """A car park: rows of bays on both sides of one aisle; 1-3 target bays."""
    pitch = 3.1 - 0.55 * d
    aisle = 9.0 - 2.6 * d
    count = 5 + int(3 * d)
    half = (count * pitch) / 2 + 5
    depth = SLOT_L + 1.2
    zrow = aisle / 2 + depth / 2
    s.ground(-half - 3, -zrow - depth, half + 3, zrow + depth)
    s.perimeter(-half, -zrow - depth / 2 - 0.6, half, zrow + depth / 2 + 0.6)
    nslots = 1 + int(rng.random() * (1 + 2.2 * d))
    picks = rng.sample(range(count), min(count, nslots + 1))
    top_free = set(picks[: (nslots + 1) // 2])
    bot_free = set(picks[(nslots + 1) // 2:])
    back_in = rng.random() < 0.3 + 0.4 * d
    top = s.bay_row(0, zrow, 180 if back_in else 0, count, pitch, top_free, rng.randrange(6))
    bottom = s.bay_row(0, -zrow, 0 if back_in else 180, count, pitch, bot_free, rng.randrange(6))
    targets = [(top[i], 180 if back_in else 0) for i in sorted(top_free)]
    targets += [(bottom[i], 0 if back_in else 180) for i in sorted(bot_free)]
    rng.shuffle(targets)
    for (cx, cz), yaw in targets[:nslots]:
        s.slot(cx, cz, yaw)
    s.start_at(-half + 2.6, 0, 90)
    # Cones at the mouths of taken bays narrow the turn into the free ones.
    taken = [(c, 1) for i, c in enumerate(top) if i not in top_free] + \
            [(c, -1) for i, c in enumerate(bottom) if i not in bot_free]
    for (cx, cz), side in rng.sample(taken, min(len(taken), int(4 * d))):
        s.cone(cx, side * (aisle / 2 - 0.3))


def gen_street(s, rng, d):
    """Parallel parking on a street between parked cars. The tightest gap
    (7 m) still leaves the longest vehicle (5.2 m) room to back in."""
    gap = 7.6 - 0.6 * d
    length = 72
    s.ground(-length / 2 - 2, -12, length / 2 + 2, 12)
    s.perimeter(-length / 2, -10, length / 2, 10)
    s.kerb(-length / 2, 4.2, length / 2, 4.6)
    nslots = 1 + int(d * 1.6 + rng.random() * 0.5)
    first = -length / 2 + 16 + rng.uniform(0, 6)
    gaps = [first + k * 20 for k in range(nslots)]
    street_row(s, -length / 2 + 1, length / 2 - 1, 2.9, gaps, gap, rng.randrange(6))
    s.start_at(-length / 2 + 4, -4, 90)
    for _ in range(int(3 * d)):
        s.cone(rng.uniform(-20, 25), rng.uniform(-8.8, -8.0))


def gen_garage(s, rng, d):
    """A narrow lane with a garage bay at its closed end: in backward."""
    width = 4.4 - 0.6 * d
    length = 22 + 8 * d
    s.ground(-8, -length / 2 - 4, 8, length / 2 + 4)
    s.perimeter(-width / 2, -length / 2, width / 2, length / 2)
    s.start_at(0, length / 2 - 5, 0)
    s.slot(0, -length / 2 + SLOT_L / 2 + 0.5, 0)
    if d > 0.4:
        s.cone(-width / 2 + 0.4, 0)
        s.cone(width / 2 - 0.4, -length / 4)


def gen_winding(s, rng, d):
    """A road with two bends between walls, ending in a slot at its top.
    The second bend is a blind corner: the road stays wide enough for the
    longest vehicles (about 5 m) to take it in one sweep."""
    w = 8.5 - 1.2 * d
    s.ground(-30, -30, 34, 34)
    s.perimeter(-28, -28, 32, 32)
    s.wall(-28, -28, -w / 2, 32)          # left of the first leg
    s.wall(w / 2, -28, 32, 8)             # right of the first leg, below the second
    s.wall(-w / 2, 8 + w, 32 - w, 32)     # above the second leg, left of the third
    s.start_at(0, -22, 0)
    bx = 32 - w / 2
    s.slot(bx, 28.4, 0)
    mouth = SLOT_W / 2 + 0.5 + 0.6 * (1 - d)
    s.cone(bx - mouth, 25.4)
    s.cone(bx + mouth, 25.4)
    for _ in range(int(3 * d)):
        s.cone(rng.uniform(-w / 2 + 1, w / 2 - 1) * 0.5, rng.uniform(-14, -2))


def gen_lift(s, rng, d):
    s.ground(-20, -20, 20, 26)
    s.perimeter(-18, -18, 18, 24)
    s.deck = (-18, 10, 18, 24)
    lx = rng.choice((-10, -6, 6, 10))
    s.start_at(rng.uniform(-4, 4), -12, 0)
    lift_to_deck(s, lx)
    x = rng.uniform(-12, 12)
    while abs(x - lx) < 6:
        x = rng.uniform(-12, 12)
    gap = 2.9 - 0.4 * d
    s.slot(x, 17, 90, DECK_H)
    s.car(x, 17 - gap, 90, rng.randrange(6), DECK_H)
    s.car(x, 17 + gap, 90, rng.randrange(6), DECK_H)
    for _ in range(int(3 * d)):
        s.cone(rng.uniform(-14, 14), rng.uniform(-8, -2))


def generate(level):
    rng = random.Random(1000 + level)
    d = difficulty(level)
    s = Stage(level)
    if level % 10 == 0:
        gen_lift(s, rng, d)
    else:
        kinds = [gen_lot, gen_lot, gen_street, gen_garage, gen_winding]
        kinds[(level * 7 + rng.randrange(5)) % 5](s, rng, d)
    return s


# ---------------------------------------------------------------- scenery

def surroundings():
    rng = random.Random(7)
    children = [{"name": "Sea", "transform": {"position": [0, -0.6, 0], "scale": [600, 0.2, 600]},
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "material": lit("#1f6fa8")}]},
                {"name": "Island", "transform": {"position": [0, -0.55, 0], "scale": [190, 0.2, 190]},
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "material": lit("#7cae5a")}]}]
    trees, buildings = [], []
    for i in range(48):
        a = 2 * math.pi * i / 48 + rng.uniform(-0.05, 0.05)
        rad = rng.uniform(58, 88)
        x, z = math.cos(a) * rad, math.sin(a) * rad
        h = rng.uniform(3, 6)
        trees.append({"name": "Tree%d" % (i + 1), "transform": {"position": r4([x, 0, z])},
                      "children": [
                          {"name": "Trunk", "transform": {"position": r4([0, h / 4, 0]), "scale": r4([0.4, h / 2, 0.4])},
                           "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": lit("#6b4a2b")}]},
                          {"name": "Crown", "transform": {"position": r4([0, h * 0.7, 0]), "scale": r4([h * 0.5] * 3)},
                           "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": lit("#2f7d32")}]}]})
    for i in range(16):
        a = 2 * math.pi * (i + 0.5) / 16
        rad = rng.uniform(70, 90)
        w, h = rng.uniform(8, 16), rng.uniform(6, 22)
        buildings.append({"name": "Building%d" % (i + 1),
                          "transform": {"position": r4([math.cos(a) * rad, h / 2, math.sin(a) * rad]),
                                        "rotation": r4([0, math.degrees(-a), 0]), "scale": r4([w, h, w * 0.8])},
                          "components": [{"type": "MeshRenderer", "mesh": "Box",
                                          "material": lit(rng.choice(["#e0d6c8", "#c9b8a6", "#d9c27a", "#b0c4d8"]))}]})
    children.append({"name": "Trees", "children": trees})
    children.append({"name": "Buildings", "children": buildings})
    return {"name": "Surroundings", "children": children}


def write_json(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, indent=1, sort_keys=False) + "\n"
    with open(path, "w") as f:
        f.write(text)
    return path


def main():
    count = 0
    for level in range(1, 101):
        s = HAND_STAGES[level - 1]() if level <= len(HAND_STAGES) else generate(level)
        s.level = level
        write_json("Prefabs/Stage%d.json" % level, s.to_template())
        count += 1
    write_json("Prefabs/Surroundings.json", surroundings())
    print("generate_stages: wrote %d stages and the surroundings" % count)


if __name__ == "__main__":
    sys.exit(main())
