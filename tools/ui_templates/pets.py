#!/usr/bin/env python3
"""Writes the pets window (assets/UI/PetsWindow.json), our animated dog
(assets/Prefabs/Pets/PetDog.json) and its meadow
(assets/Prefabs/Pets/PetWorldMeadow.json).

The dog is drawn from the built-in shapes (circles and rounded rectangles)
and animated by its own Animator clips: idle, idle2, walk, eat, jump and
sleep. Every clip keys every animated property of the dog, so switching
clips never leaves a pose behind (eyes closed after sleeping and the like).

Layout is for the 1500 x 750 reference canvas. Run from anywhere:
    python3 tools/ui_templates/generate.py
Deterministic; the output is committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
import generate as ui  # the shared parts; this script's folder is on the path
node, rect, image, text, shadow, STRETCH = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH
WHITE, INK, INK_SOFT, CREAM = ui.WHITE, ui.INK, ui.INK_SOFT, ui.CREAM
button, window = ui.button, ui.window

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def hexc(h, a=1.0):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [a]


def shape(name, pos, size, colour, sprite="circle", rot=0, pivot=(0.5, 0.5), children=None, active=True):
    """One flat shape of the drawing; `pos` is the pivot's place in the parent's centre frame."""
    comp = {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": False}
    if sprite == "rounded_rect":
        comp["imageType"] = "Sliced"
    n = node(name, rect(pos, size, pivot=pivot), [comp], children, active=active)
    if rot:
        n["transform"] = {"rotation": [0, 0, rot]}
    return n


def group(name, pos=(0, 0), children=None, size=(10, 10), active=True):
    return node(name, rect(pos, size), None, children, active=active)


# ---------------------------------------------------------------- the dog

FUR = hexc("#e0a25a")
FUR_DARK = hexc("#a8652d")
CREAM_FUR = hexc("#fbe6c2")
DARK = hexc("#3a2a2a")
PINK = hexc("#f58ba0")
HEAD = (-95, 42)
EAR = 32  # resting tilt of the floppy ears, degrees


def leg(name, pos, rot=0):
    return shape(name, pos, (44, 78), FUR_DARK if name.endswith("B") else FUR, "rounded_rect", rot, (0.5, 1),
                 [shape("Paw", (0, -40), (52, 30), CREAM_FUR, "rounded_rect", pivot=(0.5, 0))])


def eye(side, x):
    return group("Eye" + side, (x, 16), [
        shape("Ball", (0, 0), (30, 36), DARK),
        shape("Shine", (6, 8), (11, 11), WHITE),
    ])


def dog():
    head = group("Head", HEAD, [
        shape("EarL", (-80, 58), (62, 116), FUR_DARK, "rounded_rect", EAR, (0.5, 1)),
        shape("EarR", (80, 58), (62, 116), FUR_DARK, "rounded_rect", -EAR, (0.5, 1)),
        shape("Face", (0, 0), (196, 176), FUR),
        shape("Patch", (42, 26), (70, 64), CREAM_FUR),
        shape("Muzzle", (0, -40), (120, 80), CREAM_FUR),
        shape("CheekL", (-64, -26), (34, 22), PINK[:3] + [0.55]),
        shape("CheekR", (64, -26), (34, 22), PINK[:3] + [0.55]),
        eye("L", -42), eye("R", 42),
        shape("LidL", (-42, 10), (40, 9), DARK, "rounded_rect", active=False),
        shape("LidR", (42, 10), (40, 9), DARK, "rounded_rect", active=False),
        shape("Nose", (0, -22), (42, 28), DARK, children=[shape("Shine", (-7, 6), (12, 7), [1, 1, 1, 0.6])]),
        shape("Mouth", (0, -52), (30, 10), DARK, "rounded_rect"),
        shape("Tongue", (6, -62), (26, 34), PINK, "rounded_rect", pivot=(0.5, 1), active=False),
    ])
    body = [
        shape("Shadow", (20, -150), (300, 44), [0, 0, 0, 0.22]),
        shape("Tail", (140, -10), (34, 104), FUR_DARK, "rounded_rect", -35, (0.5, 0),
              [shape("Tip", (0, 40), (34, 30), CREAM_FUR, "rounded_rect")]),
        leg("LegBLB", (-20, -70)), leg("LegBRB", (105, -70)),
        shape("Body", (30, -40), (270, 170), FUR, children=[shape("Belly", (-10, -30), (170, 90), CREAM_FUR)]),
        leg("LegFL", (-45, -78)), leg("LegFR", (70, -78)),
        shape("Collar", (HEAD[0] + 4, HEAD[1] - 84), (128, 24), hexc("#e2463d"), "rounded_rect",
              children=[shape("Tag", (0, -18), (26, 26), hexc("#ffd34a"))]),
        head,
        group("Zzz", (-10, 130), [
            node("Z1", rect((0, 0), (60, 60)), [text("z", 34, True, color=hexc("#5a6fd6"))]),
            node("Z2", rect((34, 34), (60, 60)), [text("Z", 44, True, color=hexc("#5a6fd6"))]),
        ], active=False),
    ]
    return node("PetDog", rect((0, 0), (420, 360)), [
        {"type": "PetItemCtrl", "Animation": "."},
        {"type": "AnimalAnimation"},
        {"type": "Animator", "defaultState": "idle", "clips": dog_clips()},
    ], body)


# Every animated (path, property) with its resting value.
HX, HY = HEAD
REST = {
    ("", "position"): [0, 0],
    ("", "scale"): [1, 1, 1],
    ("Head", "position"): [HX, HY],
    ("Head", "rotation"): [0, 0, 0],
    ("Head/EarL", "rotation"): [0, 0, EAR],
    ("Head/EarR", "rotation"): [0, 0, -EAR],
    ("Head/EyeL", "active"): [1],
    ("Head/EyeR", "active"): [1],
    ("Head/LidL", "active"): [0],
    ("Head/LidR", "active"): [0],
    ("Head/Tongue", "active"): [0],
    ("Head/Mouth", "scale"): [1, 1, 1],
    ("Body", "scale"): [1, 1, 1],
    ("Tail", "rotation"): [0, 0, -35],
    ("LegFL", "rotation"): [0, 0, 0],
    ("LegFR", "rotation"): [0, 0, 0],
    ("LegBLB", "rotation"): [0, 0, 0],
    ("LegBRB", "rotation"): [0, 0, 0],
    ("Shadow", "scale"): [1, 1, 1],
    ("Zzz", "active"): [0],
    ("Zzz/Z1", "position"): [0, 0],
    ("Zzz/Z2", "position"): [34, 34],
    ("Collar", "position"): [HX + 4, HY - 84],
}


def clip(name, duration, keyed, loop=True, end_event=None, ease="InOutQuad"):
    """keyed: {(path, prop): [(t, value), ...]}; everything else holds its rest value."""
    tracks = []
    for (path, prop), rest in REST.items():
        keys = keyed.get((path, prop), [(0, rest)])
        e = "Linear" if prop == "active" else ease
        tracks.append({"path": path, "property": prop, "ease": e,
                       "keys": [{"time": t, "value": v} for t, v in keys]})
    for k in keyed:
        assert k in REST, k
    c = {"name": name, "duration": duration, "loop": loop, "tracks": tracks}
    if end_event:
        c["endEvent"] = end_event
    return c


def wag(period, lo, hi, n=1):
    keys = []
    for i in range(n):
        t0 = period * i / n
        keys += [(round(t0, 3), [0, 0, lo]), (round(t0 + period / (2 * n), 3), [0, 0, hi])]
    return keys + [(period, [0, 0, lo])]


def blink(at, length=0.12):
    on = [(0, [1]), (at, [1]), (at + 0.01, [0]), (at + length, [0]), (at + length + 0.01, [1])]
    off = [(0, [0]), (at, [0]), (at + 0.01, [1]), (at + length, [1]), (at + length + 0.01, [0])]
    return on, off


def dog_clips():
    eye_on, lid_on = blink(2.2)
    idle = clip("idle", 2.6, {
        ("Head", "position"): [(0, [HX, HY]), (1.3, [HX, HY + 5]), (2.6, [HX, HY])],
        ("Collar", "position"): [(0, [HX + 4, HY - 84]), (1.3, [HX + 4, HY - 81]), (2.6, [HX + 4, HY - 84])],
        ("Body", "scale"): [(0, [1, 1, 1]), (1.3, [1.02, 1.035, 1]), (2.6, [1, 1, 1])],
        ("Tail", "rotation"): wag(2.6, -35, -12, 2),
        ("Head/EyeL", "active"): eye_on, ("Head/EyeR", "active"): eye_on,
        ("Head/LidL", "active"): lid_on, ("Head/LidR", "active"): lid_on,
    })
    idle2 = clip("idle2", 2.0, {
        ("Head", "rotation"): [(0, [0, 0, 0]), (0.5, [0, 0, 12]), (1.5, [0, 0, 12]), (2.0, [0, 0, 0])],
        ("Head/EarL", "rotation"): [(0, [0, 0, EAR]), (0.5, [0, 0, 14]), (1.5, [0, 0, 14]), (2.0, [0, 0, EAR])],
        ("Tail", "rotation"): wag(2.0, -40, -5, 5),
        ("Head/Tongue", "active"): [(0, [1])],
    })
    step = 0.6
    walk = clip("walk", step, {
        ("", "position"): [(0, [0, 0]), (step / 4, [0, 8]), (step / 2, [0, 0]), (3 * step / 4, [0, 8]), (step, [0, 0])],
        ("LegFL", "rotation"): [(0, [0, 0, 18]), (step / 2, [0, 0, -18]), (step, [0, 0, 18])],
        ("LegBRB", "rotation"): [(0, [0, 0, 18]), (step / 2, [0, 0, -18]), (step, [0, 0, 18])],
        ("LegFR", "rotation"): [(0, [0, 0, -18]), (step / 2, [0, 0, 18]), (step, [0, 0, -18])],
        ("LegBLB", "rotation"): [(0, [0, 0, -18]), (step / 2, [0, 0, 18]), (step, [0, 0, -18])],
        ("Tail", "rotation"): wag(step, -30, -10, 1),
        ("Head", "position"): [(0, [HX, HY]), (step / 4, [HX, HY + 4]), (step / 2, [HX, HY]), (3 * step / 4, [HX, HY + 4]), (step, [HX, HY])],
    }, ease="Linear")
    chew = 0.5
    low = [HX - 55, HY - 72]
    eat = clip("eat", chew, {
        ("Head", "position"): [(0, low), (chew / 2, [low[0] + 2, low[1] + 14]), (chew, low)],
        ("Head", "rotation"): [(0, [0, 0, 10]), (chew / 2, [0, 0, 4]), (chew, [0, 0, 10])],
        ("Collar", "position"): [(0, [HX - 25, HY - 104])],
        ("Head/Mouth", "scale"): [(0, [1, 1, 1]), (chew / 2, [1.3, 2.4, 1]), (chew, [1, 1, 1])],
        ("Head/Tongue", "active"): [(0, [0]), (chew / 2, [1]), (chew * 0.8, [0])],
        ("Tail", "rotation"): wag(chew, -40, -5, 2),
        ("Head/EarL", "rotation"): [(0, [0, 0, EAR + 8]), (chew / 2, [0, 0, EAR - 8]), (chew, [0, 0, EAR + 8])],
        ("Head/EarR", "rotation"): [(0, [0, 0, -EAR - 8]), (chew / 2, [0, 0, -EAR + 8]), (chew, [0, 0, -EAR - 8])],
    })
    jump = clip("jump", 0.8, {
        ("", "position"): [(0, [0, 0]), (0.12, [0, -6]), (0.38, [0, 110]), (0.66, [0, 0]), (0.8, [0, 0])],
        ("", "scale"): [(0, [1, 1, 1]), (0.12, [1.08, 0.9, 1]), (0.3, [0.95, 1.06, 1]), (0.66, [1.08, 0.92, 1]), (0.8, [1, 1, 1])],
        ("Shadow", "scale"): [(0, [1, 1, 1]), (0.38, [0.6, 0.6, 1]), (0.66, [1, 1, 1])],
        ("Head/EarL", "rotation"): [(0, [0, 0, EAR]), (0.38, [0, 0, 70]), (0.66, [0, 0, 14]), (0.8, [0, 0, EAR])],
        ("Head/EarR", "rotation"): [(0, [0, 0, -EAR]), (0.38, [0, 0, -70]), (0.66, [0, 0, -14]), (0.8, [0, 0, -EAR])],
        ("LegFL", "rotation"): [(0, [0, 0, 0]), (0.38, [0, 0, -30]), (0.66, [0, 0, 0])],
        ("LegFR", "rotation"): [(0, [0, 0, 0]), (0.38, [0, 0, -30]), (0.66, [0, 0, 0])],
        ("LegBLB", "rotation"): [(0, [0, 0, 0]), (0.38, [0, 0, 30]), (0.66, [0, 0, 0])],
        ("LegBRB", "rotation"): [(0, [0, 0, 0]), (0.38, [0, 0, 30]), (0.66, [0, 0, 0])],
        ("Tail", "rotation"): wag(0.8, -35, 5, 2),
        ("Head/Tongue", "active"): [(0, [1])],
    }, loop=False, end_event="PlayAnimationComplete", ease="OutQuad")
    rest_head = [HX + 6, HY - 52]
    sleep = clip("sleep", 3.0, {
        ("Head", "position"): [(0, rest_head), (1.5, [rest_head[0], rest_head[1] + 3]), (3.0, rest_head)],
        ("Head", "rotation"): [(0, [0, 0, -8])],
        ("Collar", "position"): [(0, [HX + 8, HY - 124])],
        ("Head/EyeL", "active"): [(0, [0])], ("Head/EyeR", "active"): [(0, [0])],
        ("Head/LidL", "active"): [(0, [1])], ("Head/LidR", "active"): [(0, [1])],
        ("Head/EarL", "rotation"): [(0, [0, 0, 8])],
        ("Head/EarR", "rotation"): [(0, [0, 0, -8])],
        ("Body", "scale"): [(0, [1.03, 0.9, 1]), (1.5, [1.06, 0.94, 1]), (3.0, [1.03, 0.9, 1])],
        ("Tail", "rotation"): [(0, [0, 0, -100])],
        ("LegFL", "rotation"): [(0, [0, 0, -75])],
        ("LegFR", "rotation"): [(0, [0, 0, -75])],
        ("Zzz", "active"): [(0, [1])],
        ("Zzz/Z1", "position"): [(0, [0, -20]), (3.0, [-20, 40])],
        ("Zzz/Z2", "position"): [(0, [34, 20]), (3.0, [60, 90])],
    })
    return [idle, idle2, walk, eat, jump, sleep]


# ---------------------------------------------------------------- the meadow

GRASS = hexc("#7cc95a")
GRASS_DARK = hexc("#5aa845")


def cloud(name, pos, s=1.0):
    return group(name, pos, [
        shape("A", (0, 0), (90 * s, 60 * s), [1, 1, 1, 0.95]),
        shape("B", (50 * s, 10 * s), (80 * s, 70 * s), [1, 1, 1, 0.95]),
        shape("C", (95 * s, -2 * s), (70 * s, 50 * s), [1, 1, 1, 0.95]),
    ])


def flower(name, pos, colour):
    petals = [shape("P%d" % i, (dx, dy), (18, 18), colour) for i, (dx, dy) in enumerate([(0, 9), (9, 0), (0, -9), (-9, 0)])]
    return group(name, pos, [shape("Stem", (0, -24), (5, 34), GRASS_DARK, "rounded_rect")] + petals +
                 [shape("Heart", (0, 0), (12, 12), hexc("#ffd34a"))])


def meadow():
    flowers = group("Flowers", (0, 0), [
        flower("F1", (-330, -95), hexc("#ff6f91")), flower("F2", (-200, -200), hexc("#ffffff")),
        flower("F3", (250, -190), hexc("#b07cff")), flower("F4", (330, -120), hexc("#ff6f91")),
        flower("F5", (150, -215), hexc("#ffd34a")), flower("F6", (-60, -215), hexc("#6fb7ff")),
    ])
    fence = group("Fence", (0, 0), [shape("Rail", (40, -10), (700, 14), WHITE, "rounded_rect")] +
                  [shape("Post%d" % i, (-300 + i * 70, -8), (22, 74), WHITE, "rounded_rect") for i in range(11)])
    tree = group("Tree", (0, 0), [
        shape("Trunk", (300, 0), (44, 170), hexc("#8a5a36"), "rounded_rect"),
        shape("Leaves1", (300, 110), (190, 160), hexc("#4fa64a")),
        shape("Leaves2", (250, 70), (130, 110), hexc("#5dbb55")),
        shape("Leaves3", (350, 72), (130, 110), hexc("#5dbb55")),
        shape("Apple1", (270, 120), (20, 20), hexc("#e2463d")),
        shape("Apple2", (335, 90), (20, 20), hexc("#e2463d")),
    ])
    kennel = group("Kennel", (0, 0), [
        shape("RoofL", (-300, 62), (150, 26), hexc("#c0392b"), "rounded_rect", 32),
        shape("RoofR", (-236, 62), (150, 26), hexc("#c0392b"), "rounded_rect", -32),
        shape("House", (-268, -8), (150, 130), hexc("#f3c46b"), "rounded_rect"),
        shape("Door", (-268, -34), (66, 84), hexc("#5b3a29"), "rounded_rect"),
        shape("Sign", (-268, 34), (70, 20), hexc("#ffffff"), "rounded_rect"),
    ])
    butterflies = group("Butterflies", (0, 0), [
        group("B1", (120, 150), [shape("W1", (-8, 0), (18, 22), hexc("#ff9ff3")), shape("W2", (8, 0), (18, 22), hexc("#ff9ff3"))]),
        group("B2", (-120, 175), [shape("W1", (-8, 0), (16, 20), hexc("#feca57")), shape("W2", (8, 0), (16, 20), hexc("#feca57"))]),
    ])
    return node("PetWorldMeadow", STRETCH, [
        {"type": "PetWorldComponentCtrl", "itemId": 871, "Levels": [
            {"gameObjects": ["Fence"]}, {"gameObjects": ["Flowers"]}, {"gameObjects": ["Tree"]},
            {"gameObjects": ["Kennel"]}, {"gameObjects": ["Butterflies"]}]},
    ], [
        node("Sky", STRETCH, [{"type": "Image", "sprite": "bg_sky", "raycastTarget": False}]),
        group("Sun", (300, 170), [shape("Glow", (0, 0), (200, 200), [1, 0.95, 0.6, 0.55], "glow"),
                                  shape("Disc", (0, 0), (90, 90), hexc("#ffd34a"))]),
        cloud("Cloud1", (-330, 170), 0.9), cloud("Cloud2", (40, 195), 0.7),
        shape("HillFar", (-220, -120), (760, 330), hexc("#a6dd86")),
        shape("HillFar2", (320, -140), (700, 300), hexc("#98d47a")),
        fence,
        shape("Ground", (0, -175), (1200, 240), GRASS, "rounded_rect"),
        shape("Path", (-120, -200), (420, 110), hexc("#e8d39a")),
        tree, kennel, flowers, butterflies,
    ])


# ---------------------------------------------------------------- the window

GREEN = hexc("#4cbf4a")


def food_bone(name, active=False):
    """The flying food: a bone."""
    bone = hexc("#fff4dc")
    return node(name, rect((0, 0), (90, 50)), None, [
        shape("Shaft", (0, 0), (70, 22), bone, "rounded_rect"),
        shape("K1", (-36, 10), (28, 28), bone), shape("K2", (-36, -10), (28, 28), bone),
        shape("K3", (36, 10), (28, 28), bone), shape("K4", (36, -10), (28, 28), bone),
    ], active=active)


def bowl(pos):
    return group("Bowl", pos, [
        shape("Back", (0, 8), (120, 34), hexc("#8f2f2a")),
        shape("Kibble1", (-18, 16), (26, 18), hexc("#b8743a")),
        shape("Kibble2", (14, 18), (24, 16), hexc("#c98546")),
        shape("Front", (0, -4), (130, 44), hexc("#d64541"), "rounded_rect"),
        shape("Rim", (0, 14), (132, 12), hexc("#ef6a5e"), "rounded_rect"),
        node("Label", rect((0, -6), (120, 30)), [text("BISCUIT", 16, True, color=WHITE)]),
    ], size=(140, 60))


def pets_window():
    panel = (1160, 580)
    stage_pos, stage_size = (-170, -20), (780, 480)
    # Stage-local places (centre frame of the stage).
    bowl_pos = (-185, -172)
    info_x = 385
    hearts = [node("Life%d" % i, rect((-112 + i * 56, 0), (48, 48)), [image("icon_heart", preserve=True)]) for i in range(5)]
    stage = node("Stage", rect(stage_pos, stage_size), [
        {"type": "Image", "sprite": "white", "color": hexc("#bfe6ff"), "raycastTarget": False},
        {"type": "RectMask2D"},
    ], [
        bowl(bowl_pos),
        node("PetContainer", rect((60, -40), (420, 360))),
        node("FoodPlacingPosition", rect((bowl_pos[0], bowl_pos[1] + 22), (10, 10))),
        food_bone("FlyingFood"),
        node("TapArea", STRETCH, [
            {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "WindowButtonCtrl", "action": "OnClickRaycaster"},
        ]),
        node("TapToWakeLabel", rect((0, 190), (470, 70)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.78], "raycastTarget": False},
        ], [
            node("Icon", rect((-196, 0), (46, 46)), [image("icon_paw", preserve=True)]),
            node("Text", rect((24, 0), (400, 60)), [text("Tap to wake Biscuit up!", 30, True, color=WHITE, best_fit=True), shadow()]),
        ]),
        node("ClaimResourceItem", rect((60, 150), (220, 80)), [
            {"type": "Image", "sprite": "panel_white", "imageType": "Sliced", "raycastTarget": False},
            {"type": "ResourceItemCtrl", "Icon": "Body/Stage/ClaimResourceItem/Icon", "CountText": "Body/Stage/ClaimResourceItem/Count"},
        ], [
            node("Icon", rect((-62, 2), (60, 60)), [image("icon_coin", preserve=True)]),
            node("Count", rect((30, 0), (130, 64)), [text("+0", 38, True, "MiddleLeft", hexc("#2e9b3a")), shadow((0, -2), 0.2)]),
        ]),
        node("Frame", STRETCH, [{"type": "Image", "sprite": "panel_outline", "imageType": "Sliced", "color": hexc("#8a6a4a"), "raycastTarget": False}]),
    ])
    info = node("Info", rect((info_x, -20), (330, 480)), [
        {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.93, 0.82, 1], "raycastTarget": False},
    ], [
        node("Portrait", rect((0, 196), (84, 84)), [image("circle_yellow")], [node("Icon", rect((0, 2), (52, 52)), [image("icon_paw", preserve=True)])]),
        node("PetName", rect((0, 130), (300, 56)), [text("Pet", 44, True, color=INK, best_fit=True)]),
        node("PetState", rect((0, 84), (300, 40)), [text("Very hungry!", 30, True, color=hexc("#d9534f"), best_fit=True)]),
        node("Lives", rect((0, 36), (300, 56)), None, hearts),
        node("FullnessCaption", rect((0, -8), (300, 30)), [text("FULLNESS", 22, True, color=INK_SOFT)]),
        node("Fullness", rect((0, -40), (300, 34)), [
            {"type": "Image", "sprite": "progress_bg", "imageType": "Sliced", "raycastTarget": False},
            {"type": "ProgressPanelCtrl", "ProgressFiller": "Body/Info/Fullness/Fill", "fillerFullWidth": 290},
        ], [node("Fill", rect((5, 0), (0, 24), (0, 0.5), pivot=(0, 0.5)), [
            {"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": GREEN, "raycastTarget": False}])]),
        node("Timer", rect((0, -84), (300, 40)), [
            {"type": "CountDownTimerCtrl", "TimerText": "Body/Info/Timer/Time"},
        ], [
            node("Caption", rect((-72, 0), (150, 40)), [text("Full for", 26, True, "MiddleRight", INK_SOFT)]),
            node("Time", rect((84, 0), (130, 40)), [text("60:00", 28, True, "MiddleLeft", hexc("#2e9b3a"))]),
        ]),
        node("FoodCounter", rect((26, -136), (220, 64)), [
            {"type": "ResourcePanelCtrl", "resourceItemId": 792},
        ], [node("Icon", rect((-110, 0), (72, 72)), [image("icon_paw", preserve=True)])], template="UI/Parts/ResourceCounter"),
        button("FoodResourceButton", "Feed", "green", (0, -204), (290, 92), "OnClickFoodResourceButton", "icon_paw", caption_size=36),
    ])
    w = window("PetsWindow", "PetsWindowCtrl", "PETS", panel, [stage, info], {
        "PetContainer": "Stage/PetContainer",
        "PetItemPrefabs": ["Prefabs/Pets/PetDog"],
        "PetWorldPrefabs": ["Prefabs/Pets/PetWorldMeadow"],
        "PetNameText": "Info/PetName",
        "PetStateText": "Info/PetState",
        "ProgressPanel": "Info/Fullness",
        "LifeIcons": ["Body/Info/Lives/Life%d" % i for i in range(5)],
        "Timer": "Info/Timer",
        "TapToWakeLabel": "Stage/TapToWakeLabel",
        "FoodResourceButton": "Info/FoodResourceButton",
        "FoodPlacingPosition": "Stage/FoodPlacingPosition",
        "FlyingFood": "Stage/FlyingFood",
        "ClaimResourceItem": "Stage/ClaimResourceItem",
    })
    # lists are not prefixed by window(); template paths must stay as written
    comp = w["components"][1]
    comp["PetItemPrefabs"] = ["Prefabs/Pets/PetDog"]
    comp["PetWorldPrefabs"] = ["Prefabs/Pets/PetWorldMeadow"]
    return w


def templates():
    return {
        "UI/PetsWindow": pets_window(),
        "Prefabs/Pets/PetDog": dog(),
        "Prefabs/Pets/PetWorldMeadow": meadow(),
    }


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
