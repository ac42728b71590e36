#!/usr/bin/env python3
"""Describes the driving HUD (assets/UI/GameOverlayWindow.json) and the
restore-position window (assets/UI/RestorePositionWindow.json), built from
the shared window parts of tools/ui_templates/generate.py.

HUD layout on the 1500 x 750 reference canvas: level caption and collision
counter at the top, pause / camera / controls buttons top right; inside
`Container` (hidden while the camera walks) the steering panel of each
control type bottom left, brake and accelerator bottom right with the gear
selector above them; home and exit top left. Also the controls window
(the three steering choices in one toggle group).

tools/ui_templates/generate.py writes them with every other window:
    python3 tools/ui_templates/generate.py
Deterministic; the output is committed.

The word game's half (`WordBoard`, shown only in word levels) is a portrait
board of 1080 x 1920 units (the frame the word game's numbers use: wheel
radius 250, preview 815 above the wheel's centre) that WordBoardFitter scales
to the window height, over a full-width sky. Its parts: UI/Parts/WordKey,
WordKeyLine, WordPreviewLetter and WordCell.
"""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UI_ROOT = os.path.join(HERE, "..", "..", "assets", "UI")
_spec = importlib.util.spec_from_file_location("ui_templates", os.path.join(HERE, "..", "ui_templates", "generate.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)
node, rect, image, text, shadow, STRETCH, WHITE = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH, ui.WHITE


def hold(name, icon, colour, pos, size, press, release, anchor=(1, 0), caption=None):
    children = [node("Icon", rect((0, 10 if caption else 2), (size[0] * 0.5, size[0] * 0.5)), [image(icon, preserve=True)])]
    if caption:
        children.append(node("Label", rect((0, -size[1] / 2 + 26), (size[0], 36)), [text(caption, 24, True, color=WHITE), shadow()]))
    return node(name, rect(pos, size, anchor), [
        {"type": "Image", "sprite": "button_square_" + colour, "imageType": "Sliced", "raycastTarget": True},
        {"type": "HoldButtonCtrl", "pressAction": press, "releaseAction": release},
    ], children)


def scaled(n, s):
    """`n` drawn at scale `s` (its layout keeps the unscaled cell sizes)."""
    n["transform"] = {"scale": [s, s, 1]}
    return n


def round_action(name, icon, colour, pos, size, action, anchor=(1, 1), icon_name="Icon"):
    return node(name, rect(pos, (size, size), anchor), [{"type": "WindowButtonCtrl", "action": action}],
                [node(icon_name, rect((0, 2), (size * 0.6, size * 0.6)), [image(icon, preserve=True)])],
                template="UI/Parts/RoundButton_" + colour)


def hud():
    c = "Container/"
    steer = node("ControlsPanelSteerType", rect((230, 200), (320, 320), (0, 0)), None, [
        node("SteeringWheel", rect((0, 0), (300, 300)), [
            {"type": "Image", "sprite": "icon_wheel", "preserveAspect": True, "raycastTarget": True},
            {"type": "SteeringWheelCtrl", "rectTransform": c + "ControlsPanelSteerType/SteeringWheel",
             "Image": c + "ControlsPanelSteerType/SteeringWheel", "SteeringSprites": ["icon_wheel"]},
        ]),
    ])
    slide = node("ControlsPanelSlideType", rect((300, 110), (520, 120), (0, 0)), None, [
        node("Background", rect((0, 0), (500, 36)), [image("progress_bg", sliced=True, raycast=True)]),
        node("Slider", rect((0, 0), (500, 100)), [
            {"type": "Slider", "handleRect": c + "ControlsPanelSlideType/Slider/HandleArea/Handle",
             "minValue": 0, "maxValue": 1, "value": 0.5},
        ], [
            node("HandleArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [-90, 0]}, None, [
                node("Handle", rect((0, 0), (90, 90)), [image("slider_handle", raycast=True)]),
            ]),
        ]),
    ], active=False)
    buttons = node("ControlsPanelButtonType", rect((250, 140), (420, 200), (0, 0)), None, [
        hold("LeftSteerButton", "icon_arrow_left", "blue", (-110, 0), (170, 170),
             "OnPressedLeftSteerButton", "OnReleasedLeftSteerButton", anchor=(0.5, 0.5)),
        hold("RightSteerButton", "icon_arrow_right", "blue", (110, 0), (170, 170),
             "OnPressedRightSteerButton", "OnReleasedRightSteerButton", anchor=(0.5, 0.5)),
    ], active=False)
    gearbox = node("GearBox", rect((-210, 330), (150, 110), (1, 0)), [
        {"type": "Image", "sprite": "button_square_yellow", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "WindowButtonCtrl", "action": "ToggleReverse"},
    ], [
        node("GearboxNonReversing", STRETCH, [text("D", 56, True, color=WHITE), shadow()]),
        node("GearboxReversing", STRETCH, [text("R", 56, True, color=[1, 0.35, 0.3, 1]), shadow()], active=False),
    ])
    interior = node("Interior", STRETCH, None, [
        node("Dashboard", rect((0, 0), (0, 220), (0, 0), (1, 0), (0.5, 0)),
             [{"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.08, 0.08, 0.1, 0.92]}]),
        node("InteriorSteering", rect((0, 60), (360, 360), (0.5, 0)),
             [{"type": "Image", "sprite": "icon_wheel", "preserveAspect": True}]),
    ], active=False)
    container = node("Container", STRETCH, [
        {"type": "DrivingControlsCtrl",
         "SteeringWheel": c + "ControlsPanelSteerType/SteeringWheel",
         "SteeringSlider": c + "ControlsPanelSlideType/Slider",
         "ControlsPanelSlideType": c + "ControlsPanelSlideType",
         "ControlsPanelSteerType": c + "ControlsPanelSteerType",
         "ControlsPanelButtonType": c + "ControlsPanelButtonType",
         "ControlsChangeButtonIcon": "ControlsChangeButton/Icon",
         "Interior": c + "Interior",
         "InteriorSteering": c + "Interior/InteriorSteering",
         "steeringIconName": "icon_wheel", "buttonIconName": "icon_arrow_right", "sliderIconName": "icon_minus"},
    ], [
        interior,
        steer, slide, buttons,
        hold("BrakePanel", "icon_arrow_down", "red", (-330, 150), (160, 200), "OnPressBrake", "OnReleaseBrake",
             caption="BRAKE"),
        hold("ThrottlePanel", "icon_arrow_up", "green", (-130, 170), (170, 240), "OnPressThrottle", "OnReleaseThrottle",
             caption="GO"),
        gearbox,
    ])
    top = [
        node("CollisionPanel", rect((-340, -50), (200, 70), (0.5, 1)),
             [image("panel_dark", sliced=True), ], [
                 node("Icon", rect((-78, 0), (52, 52)), [image("icon_car", preserve=True)]),
                 node("CollisionCountText", rect((30, 0), (150, 60)), [text("0/2  ", 34, True, color=WHITE), shadow()]),
             ]),
        node("CurrentLevelText", rect((0, -50), (420, 64), (0.5, 1)), [text("LEVEL #1", 42, True, color=WHITE), shadow((0, -3), 0.5)]),
        round_action("PauseButton", "icon_pause", "orange", (-60, -60), 96, "OnClickPauseButton"),
        # home (straight to the village) and exit (asks first), top left
        round_action("HomeButton", "icon_home", "blue", (60, -60), 84, "OnClickHomeButton", anchor=(0, 1)),
        round_action("ExitButton", "icon_close", "red", (160, -60), 84, "OnClickExitGameButton", anchor=(0, 1)),
        round_action("CameraPanel", "icon_play", "blue", (-170, -60), 84, "OnClickCameraChangeButton"),
        round_action("ControlsChangeButton", "icon_wheel", "purple", (-270, -60), 84, "OnClickControlsChangeButton"),
        node("CoinResourcePanel", rect((-420, -50), (220, 64), (1, 1), pivot=(1, 0.5)), None,
             [node("Icon", rect((-110, 0), (72, 72)), [image("icon_coin", preserve=True)])],
             template="UI/Parts/ResourceCounter", active=False),
    ]
    root = node("GameOverlayWindow", STRETCH, [
        {"type": "GameOverlayWindowCtrl",
         "PauseButton": "PauseButton", "CollisionPanel": "CollisionPanel",
         "ControlsChangeButton": "ControlsChangeButton", "ThrottlePanel": c + "ThrottlePanel",
         "BrakePanel": c + "BrakePanel", "GearBox": c + "GearBox", "CameraPanel": "CameraPanel",
         "GearboxReversing": c + "GearBox/GearboxReversing", "GearboxNonReversing": c + "GearBox/GearboxNonReversing",
         "CoinResourcePanel": "CoinResourcePanel", "CollisionCountText": "CollisionPanel/CollisionCountText",
         "CurrentLevelText": "CurrentLevelText", "Container": "Container", "DrivingControls": "Container",
         **WORD_FIELDS},
    ], [word_board(), battle_board(), container] + top)
    root["components"][0].update(BATTLE_FIELDS)
    return root


# ---------------------------------------------------------------- battle

def bar(name, root, pos, colour, flip=False):
    """A morale bar: the filler grows from the side's own end."""
    pivot = (1, 0.5) if flip else (0, 0.5)
    anchor = (1, 0.5) if flip else (0, 0.5)
    return node(name, rect(pos, (300, 30)), [
        {"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"},
        {"type": "ProgressPanelCtrl", "ProgressFiller": root + "/Fill", "fillerFullWidth": 292},
    ], [
        node("Fill", rect((-4 if flip else 4, 0), (292, 22), anchor, pivot=pivot),
             [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": colour}]),
    ])


def battle_board():
    """The battle half, shown in battles only: morale of both sides with the
    name tags, courage and rage, the booster cells, the unit bar and the mask,
    the trench buttons' strip, the speech bubbles' and the drop marker's
    layers, the boss panel and scope, the timeout overlay."""
    b = "BattleBoard/"
    morale = node("Morale", rect((0, -48), (760, 80), (0.5, 1)), None, [
        node("UserFlag", rect((-350, 0), (56, 56)), [image("hud_flag_user", preserve=True)]),
        bar("User", b + "Morale/User", (-170, -6), [0.3, 0.62, 0.95, 1]),
        node("UserName", rect((-170, 26), (300, 30)), [text("", 22, True, color=WHITE), shadow()], active=False),
        node("Versus", rect((0, -4), (60, 60)), [image("hud_crossed_swords", preserve=True)]),
        bar("Enemy", b + "Morale/Enemy", (170, -6), [0.92, 0.3, 0.25, 1], flip=True),
        node("EnemyName", rect((170, 26), (300, 30)), [text("", 22, True, color=WHITE), shadow()], active=False),
        node("EnemyFlag", rect((350, 0), (56, 56)), [image("hud_flag_enemy", preserve=True)]),
        node("SniperUser", rect((-350, -44), (36, 36)), [image("hud_sniper", preserve=True)], active=False),
        node("SniperEnemy", rect((350, -44), (36, 36)), [image("hud_sniper", preserve=True)], active=False),
    ])
    def counter(name, icon, y, colour):
        return node(name, rect((140, y), (190, 58), (0, 1)), [image("panel_dark", [0.08, 0.1, 0.18, 0.8], sliced=True)], [
            node("Icon", rect((-66, 0), (54, 54)), [image(icon, preserve=True)]),
            node("Count", rect((24, 0), (120, 50)), [text("0", 32, True, "MiddleLeft", colour), shadow()]),
        ])
    mask = node("MaskHolder", rect((-80, 80), (110, 124), (1, 0)), None, [
        node("ButtonMask", rect((0, 0), (104, 120)), None, None, template="UI/Parts/BattleItemButton", active=False),
    ])
    boss = node("BossHealth", rect((-230, -162), (400, 92), (1, 1)), [
        image("panel_dark", [0.1, 0.06, 0.08, 0.85], sliced=True),
        {"type": "BossHealthComponentCtrl", "ThumbImage": b + "BossHealth/Portrait/Thumb", "ProgressBar": b + "BossHealth/Bar",
         "HealthText": b + "BossHealth/Bar/Label"},
    ], [
        node("Portrait", rect((-150, 0), (84, 84)), [image("hud_boss_frame")], [
            node("Thumb", rect(size=(70, 70)), [image("circle_red", preserve=True)]),
        ]),
        node("Bar", rect((46, -10), (280, 32)), [
            {"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"},
            {"type": "ProgressPanelCtrl", "ProgressFiller": b + "BossHealth/Bar/Fill", "Text": b + "BossHealth/Bar/Label",
             "fillerFullWidth": 272},
        ], [
            node("Fill", rect((4, 0), (272, 24), (0, 0.5), pivot=(0, 0.5)),
                 [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": [0.92, 0.25, 0.2, 1]}]),
            node("Label", STRETCH, [text("", 20, True, color=WHITE), shadow()]),
        ]),
        node("Skull", rect((-80, 26), (30, 30)), [image("hud_boss_skull", preserve=True)]),
        node("Caption", rect((46, 26), (280, 30)), [text("BOSS", 22, True, "MiddleLeft", [1, 0.8, 0.4, 1])]),
    ], active=False)
    exit_button = node("SpecialItemModeExitButton", rect((0, 210), (84, 84), (0.5, 0)),
                       [{"type": "WindowButtonCtrl", "action": "OnClickSpecialItemModeExitButton"}],
                       [node("Icon", rect((0, 2), (50, 50)), [image("icon_close", preserve=True)])],
                       template="UI/Parts/RoundButton_red", active=False)
    return node("BattleBoard", STRETCH, None, [
        node("MiddleContainer", STRETCH),
        node("Markers", STRETCH, None, [
            node("RangeCircle", rect((0, 0), (300, 300)), [image("hud_range_circle")], active=False),
            node("TargetItem", rect((0, 0), (60, 60)), None, [
                node("Image", rect(size=(60, 60)), [image("hud_drop_target")]),
            ], active=False),
        ]),
        node("BossScope", STRETCH, [image("hud_boss_scope", [1, 1, 1, 0.85])], active=False),
        node("TrenchActionButtonsContainer", rect((0, 250), (1500, 130), (0.5, 0))),
        morale,
        counter("CourageResourcePanel", "hud_courage", -140, [1, 0.9, 0.45, 1]),
        counter("RagePanel", "hud_rage", -204, [1, 0.55, 0.45, 1]),
        # The packs: two columns in the bottom-left corner, left of the unit
        # bar's plate and below the rage counter at every window shape.
        scaled(node("BoosterPacksPanel", rect((12, 12), (200, 408), (0, 0), pivot=(0, 0)), [
            {"type": "GridLayoutGroup", "cellSize": [96, 96], "spacing": [8, 8], "startCorner": "UpperLeft",
             "childAlignment": "LowerLeft", "constraint": "FixedColumnCount", "constraintCount": 2},
        ]), 0.78),
        # Running packs: a row right of the courage and rage counters.
        scaled(node("ActivedBoosterPacksPanel", rect((252, -172), (760, 96), (0, 1), pivot=(0, 0.5)), [
            {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleLeft",
             "childForceExpandWidth": False, "childForceExpandHeight": False},
        ]), 0.78),
        node("BarPlate", rect((0, 74), (1150, 134), (0.5, 0)), [image("panel_dark", [0.1, 0.12, 0.1, 0.55], sliced=True)]),
        node("BottomContainer", rect((0, 74), (1130, 124), (0.5, 0)), [
            {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
             "childForceExpandWidth": False, "childForceExpandHeight": False},
        ]),
        mask,
        exit_button,
        boss,
        node("TimeoutCatastropheOverlay", STRETCH, [image("hud_timeout", [1, 1, 1, 0.9])], [
            node("Label", rect((0, 120), (900, 90)), [text("TIME IS UP!", 64, True, color=[1, 0.9, 0.8, 1]), shadow((0, -4), 0.6)]),
        ], active=False),
    ], active=False)


BATTLE_FIELDS = {
    "BattleBoard": "BattleBoard", "MiddleContainer": "BattleBoard/MiddleContainer",
    "BottomContainer": "BattleBoard/BottomContainer",
    "TrenchActionButtonsContainer": "BattleBoard/TrenchActionButtonsContainer",
    "RangeCircle": "BattleBoard/Markers/RangeCircle", "TargetItem": "BattleBoard/Markers/TargetItem",
    "TargetItemImage": "BattleBoard/Markers/TargetItem/Image",
    "CourageResourcePanel": "BattleBoard/CourageResourcePanel", "CourageText": "BattleBoard/CourageResourcePanel/Count",
    "RageText": "BattleBoard/RagePanel/Count",
    "BoosterPacksPanel": "BattleBoard/BoosterPacksPanel", "ActivedBoosterPacksPanel": "BattleBoard/ActivedBoosterPacksPanel",
    "BossScope": "BattleBoard/BossScope", "SniperUserIndicator": "BattleBoard/Morale/SniperUser",
    "SniperEnemyIndicator": "BattleBoard/Morale/SniperEnemy", "BossHealthComponent": "BattleBoard/BossHealth",
    "TimeoutCatastropheOverlay": "BattleBoard/TimeoutCatastropheOverlay",
    "MoraleProgressBarUser": "BattleBoard/Morale/User", "MoraleProgressBarEnemy": "BattleBoard/Morale/Enemy",
    "buttonMask": "BattleBoard/MaskHolder/ButtonMask",
    "SpecialItemModeExitButton": "BattleBoard/SpecialItemModeExitButton",
    "BarPlate": "BattleBoard/BarPlate", "HomeButton": "HomeButton", "ExitButton": "ExitButton",
    "UserNameTag": "BattleBoard/Morale/UserName", "EnemyNameTag": "BattleBoard/Morale/EnemyName",
}


# ---------------------------------------------------------------- word game

WOOD = [0.36, 0.22, 0.5, 1]
CELL_HIDDEN = [0.93, 0.9, 1.0, 1]


def burst(name, sprite, count, size, speed, colour, r=None, loop=False, rate=0, lifetime=(0.5, 0.9), gravity=-300):
    """A particle burst (eng::ParticleEmitter): plays each time its object is shown."""
    comp = {"type": "ParticleEmitter", "sprite": sprite, "duration": 1.0 if not loop else 2.0, "loop": loop,
            "rate": rate, "bursts": [] if loop else [{"time": 0, "count": count}], "maxParticles": max(count, 60),
            "lifetime": list(lifetime), "startSpeed": list(speed), "startSize": list(size),
            "startRotation": [0, 360], "angularVelocity": [-180, 180], "startColor": colour,
            "startColorB": [1, 1, 1, 1], "shape": "Circle", "radius": 12, "radialDirection": True,
            "gravity": [0, gravity], "drag": 1.5, "sizeOverLife": [1, 0.8, 0], "colorOverLife": [[1, 1, 1, 1], [1, 1, 1, 0]]}
    return node(name, r or rect((0, 0), (10, 10)), [comp])


def word_parts():
    key = node("WordKey", rect((0, 0), (80, 80)), [
        {"type": "KeypadButtonCtrl", "Text": "Label", "InteractableRegion": "InteractableRegion",
         "SelectedImage": "Selected"},
    ], [
        node("Shadow", rect((0, -5), (84, 84)), [image("shadow_soft", [0, 0, 0, 0.45])]),
        node("Face", rect((0, 0), (80, 80)), [image("circle_white")]),
        node("Selected", rect((0, 0), (84, 84)), [image("circle_orange")], active=False),
        node("Label", rect((0, 2), (76, 76)), [text("A", 50, True, color=WOOD)]),
        node("InteractableRegion", rect((0, 0), (80, 80)), [image("circle", [1, 1, 1, 0], raycast=True)]),
    ])
    line = node("WordKeyLine", rect((0, 0), (16, 0), pivot=(0.5, 0)), [
        {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": [1, 0.62, 0.2, 0.95],
         "raycastTarget": False},
        {"type": "KeypadLineCtrl"},
    ])
    letter = node("WordPreviewLetter", rect((0, 0), (92, 104)), [
        {"type": "InstantLetterItemCtrl", "Container": "Container", "Text": "Container/Label"},
        {"type": "LayoutElement", "preferredWidth": 92, "preferredHeight": 104},
    ], [
        node("Container", rect((0, 0), (88, 100)), [image("button_square_orange", sliced=True)], [
            node("Label", rect((0, 4), (84, 90)), [text("A", 64, True, color=WHITE), shadow((0, -3), 0.4)]),
        ]),
    ])
    cell = node("WordCell", rect((0, 0), (100, 100)), [
        {"type": "DisplayComponentItemCtrl", "Container": "Container", "Text": "Container/Label", "BG": "Container/BG",
         "StarParticles": "Container/Stars", "CloudParticles": "Container/Cloud",
         "AvailableResource": "Container/Reward",
         "DisableColor": CELL_HIDDEN, "EnableColor": [1, 0.8, 0.32, 1], "HintColor": [0.36, 0.62, 0.96, 1]},
    ], [
        node("Container", STRETCH, None, [
            node("Shadow", rect((0, -4), (0, 0), (0, 0), (1, 1)), [image("shadow_soft", [0, 0, 0, 0.35])]),
            node("BG", rect((0, 0), (-4, -4), (0, 0), (1, 1)), [image("rounded_rect", CELL_HIDDEN, sliced=True)]),
            node("Label", STRETCH, [text("A", 64, True, color=[0, 0, 0, 1], best_fit=True)], active=False),
            node("Stars", rect((0, 0), (20, 20), (0, 0), (1, 1)), [image("glow", [0.6, 0.8, 1, 0.8])], [
                node("Star", rect((0, 0), (40, 40)), [image("icon_star", preserve=True)]),
                burst("Burst", "icon_star", 10, (14, 26), (80, 180), [0.7, 0.85, 1, 1]),
            ], active=False),
            node("Cloud", rect((0, 0), (30, 30), (0, 0), (1, 1)), [image("glow", [1, 0.95, 0.6, 0.7])], [
                burst("Puff", "glow", 14, (30, 60), (60, 140), [1, 0.92, 0.55, 0.9], gravity=60),
            ], active=False),
            node("Reward", rect((26, 26), (150, 64), (0.5, 0.5)), [
                {"type": "ResourceItemCtrl", "Icon": "Container/Reward/Icon", "CountText": "Container/Reward/Count"},
            ], [
                node("Icon", rect((-50, 0), (44, 44)), [image("icon_gem", preserve=True)]),
                node("Count", rect((0, 0), (1, 1)), [text("", 1, color=[0, 0, 0, 0])]),
            ], active=False),
        ]),
    ])
    return {"UI/Parts/WordKey": key, "UI/Parts/WordKeyLine": line, "UI/Parts/WordPreviewLetter": letter,
            "UI/Parts/WordCell": cell}


def word_button(name, icon, colour, pos, action, caption, size=150):
    return node(name, rect(pos, (size, size)), [{"type": "WindowButtonCtrl", "action": action}], [
        node("Icon", rect((0, 8), (size * 0.56, size * 0.56)), [image(icon, preserve=True)]),
        node("Label", rect((0, -size / 2 - 26), (260, 44)), [text(caption, 34, True, color=WHITE), shadow()]),
    ], template="UI/Parts/RoundButton_" + colour)


def word_board():
    b = "WordBoard/Board/"
    grid_size = 700
    holder = node("DisplayComponentHolder", rect((0, 540), (grid_size + 40, grid_size + 40)), [
        image("panel", [0.98, 0.96, 1.0, 0.92], sliced=True),
    ], [
        node("Grid", rect((0, 0), (grid_size, grid_size)), [
            {"type": "GridLayoutGroup", "cellSize": [80, 80], "spacing": [8, 8], "childAlignment": "MiddleCenter",
             "constraint": "FixedColumnCount", "constraintCount": 5},
            {"type": "DataListComponentCtrl"},
            {"type": "DisplayComponentCtrl", "DataList": b + "DisplayComponentHolder/Grid"},
        ]),
    ])
    wheel = node("KeyPadComponent", rect((0, -640), (700, 700)), [
        {"type": "KeypadComponentCtrl", "LinesPanel": b + "KeyPadComponent/LinesPanel",
         "LettersPanel": b + "KeyPadComponent/LettersPanel",
         "InstantInputDisplay": b + "KeyPadComponent/InstantInputDisplay",
         "InstantInputDisplayText": b + "KeyPadComponent/InstantInputDisplay/Caption"},
    ], [
        node("Disc", rect((0, 0), (700, 700)), [image("circle", [1, 1, 1, 0.28])]),
        node("Ring", rect((0, 0), (640, 640)), [image("circle", [0.3, 0.18, 0.45, 0.35])]),
        node("LinesPanel", rect((0, 0), (700, 700))),
        node("LettersPanel", rect((0, 0), (700, 700))),
        node("InstantInputDisplay", rect((0, 815), (900, 110)), [
            {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
             "childForceExpandWidth": False, "childForceExpandHeight": False},
            {"type": "DataListComponentCtrl"},
        ], [node("Caption", rect((0, 0), (1, 1)), [text("", 1, color=[0, 0, 0, 0])], active=False)], active=False),
    ])
    effects = [
        node("SideHilight", STRETCH, [
            {"type": "Animator", "controller": "Animators/WordStreak"},
        ], [
            node("Left", rect((40, 0), (80, 1700), (0, 0.5)), [image("glow", [1, 0.75, 0.25, 0.55])]),
            node("Right", rect((-40, 0), (80, 1700), (1, 0.5)), [image("glow", [1, 0.75, 0.25, 0.55])]),
        ], active=False),
        node("RimGlow", rect((0, -640), (860, 860)), [image("glow", [1, 0.55, 0.9, 0.5])], active=False),
        node("StarParticle", rect((0, 540), (grid_size + 160, grid_size + 160)), [image("glow", [1, 0.95, 0.5, 0.35])], [
            node("StarA", rect((-380, 380), (70, 70)), [image("icon_star", preserve=True)]),
            node("StarB", rect((380, -380), (56, 56)), [image("icon_star", preserve=True)]),
            burst("Sparkles", "icon_star", 0, (18, 34), (40, 90), [1, 0.9, 0.45, 1], loop=True, rate=10,
                  lifetime=(1.0, 1.6), gravity=-40),
        ], active=False),
    ]
    buttons = [
        word_button("HintButton", "icon_star", "orange", (420, -400), "OnClickHintButton", "Hint"),
        word_button("ShuffleButton", "icon_wheel", "blue", (-420, -400), "OnClickShuffleButton", "Shuffle"),
        word_button("UpgradeButton", "icon_home", "green", (-450, 860), "OnClickUpgradeButton", "Village", 120),
        word_button("MenuButton", "icon_settings", "purple", (450, 860), "OnClickMenuButton", "Menu", 120),
        word_button("FinishButton", "icon_check", "red", (420, -860), "OnClickFinishButton", "Finish", 110),
    ]
    hint = buttons[0]
    hint["children"].append(node("Price", rect((0, 96), (180, 60)), [
        {"type": "ResourceItemCtrl", "Icon": b + "HintButton/Price/Icon", "CountText": b + "HintButton/Price/Count"},
    ], [
        node("Plate", rect((0, 0), (180, 56)), [image("panel_dark", [0.1, 0.08, 0.2, 0.85], sliced=True)]),
        node("Icon", rect((-62, 0), (44, 44)), [image("icon_coin", preserve=True)]),
        node("Count", rect((18, 0), (120, 50)), [text("800", 32, True, color=WHITE)]),
    ]))
    hint["children"].append(node("Flare", rect((0, 0), (220, 220)), [image("glow", [1, 0.9, 0.4, 0.8])], [
        burst("Sparks", "icon_star", 16, (16, 30), (120, 260), [1, 0.85, 0.3, 1]),
    ], active=False))
    board = node("Board", rect((0, 0), (1080, 1920)), [{"type": "WordBoardFitter"}],
                 effects[:1] + [holder, wheel] + effects[1:] + buttons)
    sky = node("Sky", STRETCH, [image("bg_sky", [0.78, 0.66, 1.0, 1])], [
        node("Haze", rect((0, 0), (0, 420), (0, 0), (1, 0), (0.5, 0)), [image("glow", [1, 0.8, 0.95, 0.35])]),
    ])
    return node("WordBoard", STRETCH, None, [sky, board], active=False)


WORD_FIELDS = {
    "WordBoard": "WordBoard", "DisplayComponentHolder": "WordBoard/Board/DisplayComponentHolder",
    "DisplayComponent": "WordBoard/Board/DisplayComponentHolder/Grid",
    "KeyPadComponent": "WordBoard/Board/KeyPadComponent",
    "HintButton": "WordBoard/Board/HintButton", "ShuffleButton": "WordBoard/Board/ShuffleButton",
    "UpgradeButton": "WordBoard/Board/UpgradeButton", "MenuButton": "WordBoard/Board/MenuButton",
    "HintButtonResourceItem": "WordBoard/Board/HintButton/Price", "HintFlareParticle": "WordBoard/Board/HintButton/Flare",
    "FinishButton": "WordBoard/Board/FinishButton", "Sky": "WordBoard/Sky",
    "StarParticle": "WordBoard/Board/StarParticle", "RimGlow": "WordBoard/Board/RimGlow",
    "SideHilightAnimator": "WordBoard/Board/SideHilight",
}


def restore_window():
    w = ui.simple("RestorePositionWindow", "RestorePositionWindowCtrl", "OOPS!", "icon_car",
                  "Watch a video to continue from your last position.",
                  [("No thanks", "grey", "OnClickNoThanksButton", None), ("Continue", "green", "OnClickContinueButton", "icon_play")])
    # The window stays until one of its two buttons is pressed: no frame X.
    w["components"][0]["showCloseButton"] = False
    # The refusal is the first button; the countdown sits where it will appear.
    comp = next(c for c in w["components"] if c["type"] == "RestorePositionWindowCtrl")
    body = next(ch for ch in w["children"] if ch["name"] == "Body")
    first = body["children"][2]
    comp["NoThanksButton"] = "Body/" + first["name"]
    comp["CountDownTimer"] = "Body/CountDown"
    body["children"].append(node("CountDown", dict(first["rect"]), [
        {"type": "Text", "text": "5", "fontSize": 44, "alignment": "MiddleCenter", "color": ui.INK, "raycastTarget": False,
         "fontStyle": "Bold"},
        {"type": "CountDownTimerCtrl", "TimerText": "Body/CountDown"},
    ]))
    return w


def control_card(name, caption, art, x):
    """One choice of the controls window: a card that lights up when on."""
    return node(name, rect((x, 0), (230, 250)), [
        {"type": "Image", "sprite": "button_square_blue", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Toggle", "group": "Body/Choices", "isOn": False, "toggleTransition": "None"},
    ], [
        # shown by the window while this choice is on
        node("Selected", rect((0, 0), (250, 270)), [{"type": "Image", "sprite": "panel_outline", "imageType": "Sliced",
                                                      "color": [1, 0.84, 0.3, 1]}], [
            node("Check", rect((-18, -18), (56, 56), (1, 1)), [image("circle_green")],
                 [node("Icon", rect((0, 1), (36, 36)), [image("icon_check")])]),
        ], active=False),
        node("Art", rect((0, 28), (170, 150)), None, art),
        node("Caption", rect((0, -88), (210, 50)), [text(caption, 32, True, color=WHITE), shadow()]),
    ])


def controls_window():
    """Choose the steering: slider, wheel or two buttons (one toggle group)."""
    slider_art = [
        node("Bar", rect((0, 0), (160, 30)), [image("progress_bg", sliced=True)]),
        node("Handle", rect((0, 0), (64, 64)), [image("slider_handle")]),
    ]
    wheel_art = [node("Wheel", rect((0, 0), (140, 140)), [image("icon_wheel", preserve=True)])]
    buttons_art = [
        node("Left", rect((-42, 0), (76, 76)), [image("button_square_green", sliced=True)],
             [node("Icon", rect((0, 0), (48, 48)), [image("icon_arrow_left", preserve=True)])]),
        node("Right", rect((42, 0), (76, 76)), [image("button_square_green", sliced=True)],
             [node("Icon", rect((0, 0), (48, 48)), [image("icon_arrow_right", preserve=True)])]),
    ]
    return ui.window("ControlsWindow", "ControlsWindowCtrl", "CONTROLS", (900, 560), [
        ui.body_text("How do you want to steer?", (0, 170), (760, 60), 32, ui.INK, "Question"),
        node("Choices", rect((0, 10), (800, 270)), [{"type": "ToggleGroup"}], [
            control_card("SlideToggle", "SLIDER", slider_art, -270),
            control_card("SteerToggle", "WHEEL", wheel_art, 0),
            control_card("ButtonToggle", "BUTTONS", buttons_art, 270),
        ]),
        ui.button("DoneButton", "Done", "green", (0, -205), (260, 84), "OnClickBackButton", "icon_check"),
    ], {"SlideToggle": "Choices/SlideToggle", "SteerToggle": "Choices/SteerToggle", "ButtonToggle": "Choices/ButtonToggle"})


def templates():
    out = {"UI/GameOverlayWindow": hud(), "UI/RestorePositionWindow": restore_window(), "UI/ControlsWindow": controls_window()}
    out.update(word_parts())
    return out


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
