#!/usr/bin/env python3
"""Writes the garage (assets/UI/GarageWindow.json) and the driving school
(assets/UI/DrivingSchoolWindow.json).

The garage leaves the middle of the screen open so the car on the menu
platform stays in view: tabs on the left, the item strip along the bottom,
the number plate, the unlock and the done buttons on the right. Item buttons
name their index in the action ("OnSelectColor3"), and each carries a lock
overlay (its first child) the window keys per vehicle.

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
button, window, label = ui.button, ui.window, ui.label

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

COLOURS = 10
RIMS = 4
STEERS = 4
STICKERS = 6
RIM_TINTS = [[0.82, 0.85, 0.9, 1], [1, 0.82, 0.3, 1], [0.35, 0.38, 0.45, 1], [0.95, 0.45, 0.3, 1]]
STEER_TINTS = [[0.25, 0.27, 0.32, 1], [0.85, 0.3, 0.25, 1], [0.3, 0.55, 0.95, 1], [0.95, 0.8, 0.3, 1]]
STEER_NAMES = ["Classic", "Sport", "Rally", "Gold"]
STICKER_NAMES = ["None", "Flame", "Star", "Stripes", "Bolt", "Heart"]


def lock_overlay():
    """First child of an item button (drawn first, so it sits in a corner the
    round item pictures leave free): shown while the item is locked."""
    return node("Lock", rect((-2, -2), (36, 36), (1, 1)), [image("circle_dark")],
                [node("Icon", rect((0, 1), (24, 24)), [image("icon_lock", preserve=True)])])


def item_button(name, action, x, content, caption=None):
    # the overlay must be the first child for LockComponentCtrl
    kids = [lock_overlay()] + content
    if caption:
        kids.append(node("Caption", rect((0, -58), (110, 26)), [text(caption, 20, True, color=WHITE), shadow()]))
    comps = [
        {"type": "Image", "sprite": "button_square_white", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "DefaultButtonCtrl"},
        {"type": "WindowButtonCtrl", "action": action},
        {"type": "LockComponentCtrl", "allowClick": True},
    ]
    return node(name, rect((x, 8), (84, 84)), comps, kids)


def row(name, count, make, spacing=88, active=True):
    x0 = -(count - 1) * spacing / 2
    return node(name, rect((0, 0), (count * spacing, 110)), None,
                [make(i, x0 + i * spacing) for i in range(count)], active=active)


def garage():
    colours = row("ColorContainer", COLOURS, lambda i, x: item_button(
        "Color%d" % i, "OnSelectColor%d" % i, x, [node("Swatch", rect((0, 2), (60, 60)), [image("circle")],
                                                      [node("Gloss", rect((-8, 10), (22, 14)), [image("circle", [1, 1, 1, 0.45])])])]))
    rims = row("RimContainer", RIMS, lambda i, x: item_button(
        "Rim%d" % i, "OnSelectRim%d" % i, x, [node("Icon", rect((0, 2), (66, 66)), [image("icon_wheel", RIM_TINTS[i], preserve=True)])],
        "Rim %d" % (i + 1)), spacing=130, active=False)
    steers = row("SteeringContainer", STEERS, lambda i, x: item_button(
        "Steer%d" % i, "OnSelectSteering%d" % i, x, [node("Icon", rect((0, 2), (64, 64)), [image("circle", STEER_TINTS[i])],
                                                         [node("Hole", rect((0, 0), (40, 40)), [image("circle", [1, 1, 1, 1])]),
                                                          node("Spoke", rect((0, -8), (12, 30)), [image("rounded_rect", STEER_TINTS[i])]),
                                                          node("Bar", rect((0, 4), (44, 10)), [image("rounded_rect", STEER_TINTS[i])])])],
        STEER_NAMES[i]), spacing=130, active=False)

    def sticker(i, x):
        content = [node("Icon", rect((0, 2), (62, 62)), [image("icon_star", preserve=True)])] if i else \
            [node("Icon", rect((0, 2), (48, 48)), [image("icon_close", [0.6, 0.6, 0.65, 1], preserve=True)])]
        return item_button("Sticker%d" % i, "OnSelectSticker%d" % i, x, content, STICKER_NAMES[i])
    stickers = row("StickerContainer", STICKERS, sticker, spacing=118, active=False)
    horns = node("HornContainer", rect((0, 0), (10, 10)), None, None, active=False)

    tabs = []
    for i, (nm, cap, act, icon) in enumerate([("PaintTab", "Paint", "OnClickColorButton", "icon_star"),
                                               ("SteeringTab", "Wheel", "OnClickSteeringButton", "icon_wheel"),
                                               ("RimsTab", "Rims", "OnClickRimsButton", "icon_settings"),
                                               ("StickerTab", "Stickers", "OnClickStickerButton", "icon_heart")]):
        b = button(nm, cap, "blue", (0, 165 - i * 110), (200, 90), act, icon, caption_size=26)
        b["children"][1]["rect"] = rect((26, 0), (136, 90))
        b["children"].insert(0, node("Selected", rect((0, 0), (214, 104)), [
            {"type": "Image", "sprite": "panel_outline", "imageType": "Sliced", "color": [1, 0.84, 0.3, 1], "raycastTarget": False}], active=(i == 0)))
        tabs.append(b)
    tab_column = node("Tabs", rect((130, -10), (220, 460), (0, 0.5)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.72], "raycastTarget": True}], tabs)

    strip = node("ItemPanel", rect((-90, 24), (900, 150), (0.5, 0), pivot=(0.5, 0)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.8], "raycastTarget": True}],
        [node("Rows", rect((0, 14), (880, 120)), None, [colours, rims, steers, stickers, horns])])

    unlock = node("UnlockButton", rect((-180, 214), (300, 96), (1, 0)), [
        {"type": "WindowButtonCtrl", "action": "OnClickUnlockButton"}], [
        node("Icon", rect((-108, 4), (50, 50)), [image("icon_lock", preserve=True)]),
        node("Label", rect((-22, 18), (140, 40)), [text("UNLOCK", 28, True, color=WHITE), shadow()]),
        node("Cost", rect((8, -20), (200, 40)), [
            {"type": "ResourceItemCtrl", "Icon": "Panel/UnlockButton/Cost/Icon", "CountText": "Panel/UnlockButton/Cost/Count"}], [
            node("Icon", rect((-40, 0), (34, 34)), [image("icon_coin", preserve=True)]),
            node("Count", rect((30, 0), (110, 40)), [text("0", 28, True, "MiddleLeft", WHITE), shadow()]),
        ]),
    ], template="UI/Parts/Button_yellow")
    done = button("DoneButton", "Done", "green", (-180, 86), (300, 96), "OnClickDoneButton", "icon_check", caption_size=34)
    done["rect"] = rect((-180, 86), (300, 96), (1, 0))

    # drawn over the plate panel until the driving-school pass
    plate_lock = node("PlateLock", rect((-180, 120), (320, 250), (1, 0.5)), [
        {"type": "LockComponentCtrl", "keys": ["numberplate_unlocked"]},
    ], [
        node("Locked", STRETCH, [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": [0.16, 0.18, 0.32, 1],
                                  "raycastTarget": True}], [
            node("Icon", rect((0, 62), (64, 64)), [image("icon_lock", preserve=True)]),
            node("Text", rect((0, -30), (280, 120)), [text("Pass the driving school test to edit your number plate.", 26, True,
                                                          color=WHITE, best_fit=True), shadow()]),
        ]),
    ])
    plate = node("PlatePanel", rect((-180, 120), (320, 250), (1, 0.5)), [
        {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": CREAM, "raycastTarget": True},
    ], [
        node("Caption", rect((0, 90), (280, 40)), [text("NUMBER PLATE", 28, True, color=INK)]),
        node("PlateInput", rect((0, 26), (280, 70)), [
            {"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True},
            {"type": "InputField", "textComponent": "Panel/PlatePanel/PlateInput/Text", "characterLimit": 12,
             "placeholder": "Panel/PlatePanel/PlateInput/Placeholder"},
        ], [
            node("Placeholder", rect((0, 0), (250, 56)), [text("TYPE HERE", 30, True, color=[0.6, 0.6, 0.66, 1])]),
            node("Text", rect((0, 0), (250, 56)), [text("", 32, True, color=INK)]),
        ]),
        button("ChangeButton", "Change", "blue", (0, -66), (220, 76), "OnClickChangeButton", caption_size=30),
    ])

    ctrl = {
        "type": "GarageWindowCtrl", "WindowAnimator": ".",
        "MainMenuContainer": "Panel",
        "ColorContainer": "Panel/ItemPanel/Rows/ColorContainer",
        "RimContainer": "Panel/ItemPanel/Rows/RimContainer",
        "SteeringContainer": "Panel/ItemPanel/Rows/SteeringContainer",
        "HornContainer": "Panel/ItemPanel/Rows/HornContainer",
        "StickerContainer": "Panel/ItemPanel/Rows/StickerContainer",
        "UnlockButton": "Panel/UnlockButton",
        "UnlockCostResourceItem": "Panel/UnlockButton/Cost",
        "NumberPlateInputField": "Panel/PlatePanel/PlateInput",
        "NumberPlateLock": "Panel/PlateLock",
        "Colors": ["Panel/ItemPanel/Rows/ColorContainer/Color%d/Swatch" % i for i in range(COLOURS)],
        "ColorLockComponents": ["Panel/ItemPanel/Rows/ColorContainer/Color%d" % i for i in range(COLOURS)],
        "RimLockComponents": ["Panel/ItemPanel/Rows/RimContainer/Rim%d" % i for i in range(RIMS)],
        "SteerLockComponents": ["Panel/ItemPanel/Rows/SteeringContainer/Steer%d" % i for i in range(STEERS)],
        "StickerLockComponents": ["Panel/ItemPanel/Rows/StickerContainer/Sticker%d" % i for i in range(STICKERS)],
        "HornLockComponents": [],
        # drawn by the game (GarageArt); the template holds a placeholder
        "StickerThumbs": ["Panel/ItemPanel/Rows/StickerContainer/Sticker%d/Icon" % i for i in range(1, STICKERS)],
        "MenuTabHighlights": ["Panel/Tabs/%s/Selected" % t for t in ("PaintTab", "SteeringTab", "RimsTab", "StickerTab")],
    }
    return node("GarageWindow", STRETCH, [
        {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "Animators/Window", "realTime": True},
        ctrl,
    ], [node("Panel", STRETCH, None, [tab_column, strip, plate, plate_lock, unlock, done])])


# ---------------------------------------------------------------- driving school

GREEN = [0.3, 0.75, 0.29, 1]


def school():
    panel = (1180, 600)
    learning = node("LearningContainer", STRETCH, None, [
        node("PictureCard", rect((-300, 20), (380, 380)), [
            {"type": "Image", "sprite": "panel_white", "imageType": "Sliced", "raycastTarget": False}], [
            node("LessonThumb", rect((0, 0), (320, 320)), [image("icon_cap", preserve=True)]),
        ]),
        node("LessonTitle", rect((230, 150), (560, 60)), [text("Lesson", 44, True, color=INK, best_fit=True)]),
        node("LessonDescription", rect((230, 30), (560, 170)), [text("", 32, False, color=INK_SOFT, best_fit=True)]),
        node("LessonCaption", rect((230, -80), (200, 56)), [text("LESSON", 30, True, color=INK_SOFT)]),
        ui.round_button("PrevButton", "icon_arrow_left", "blue", (70, -80), 84, action="OnClickBackButton"),
        ui.round_button("NextButton", "icon_arrow_right", "blue", (390, -80), 84, action="OnClickNextButton"),
        button("LetsTestButton", "Take the test", "green", (230, -210), (400, 96), "OnClickLetsTestButton", "icon_cap", caption_size=34),
    ])
    options = []
    for s in range(4):
        x = -405 + s * 270
        options.append(node("Option%d" % s, rect((x, -105), (250, 250)), [
            {"type": "Image", "sprite": "button_square_white", "imageType": "Sliced", "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "DefaultButtonCtrl"},
            {"type": "WindowButtonCtrl", "action": "OnClickOption%d" % s},
        ], [node("Picture", rect((0, 4), (200, 200)), [image("icon_cap", preserve=True)])]))
    test = node("TestContainer", STRETCH, None, [
        node("Question", rect((0, 140), (900, 120)), [
            {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.93, 0.82, 1], "raycastTarget": False}],
             [node("Text", rect((0, 0), (860, 104)), [text("", 32, True, color=INK, best_fit=True)])]),
        node("Hint", rect((0, 54), (700, 36)), [text("Pick the matching picture", 24, True, color=INK_SOFT)]),
        node("TimerPanel", rect((-44, -26), (200, 64), (1, 1), pivot=(1, 1)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.12, 0.14, 0.26, 0.9], "raycastTarget": False},
            {"type": "CountDownTimerCtrl", "TimerText": "Body/TestContainer/TimerPanel/Time"},
        ], [
            node("Icon", rect((-64, 0), (40, 40)), [image("icon_energy", preserve=True)]),
            node("Time", rect((20, 0), (130, 56)), [text("02:00", 32, True, color=WHITE), shadow()]),
        ]),
    ] + options, active=False)
    # shared by learning and test
    number = node("LessonNumber", rect((44, -26), (160, 64), (0, 1), pivot=(0, 1)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.12, 0.14, 0.26, 0.9], "raycastTarget": False}],
        [node("Text", STRETCH, [text("1/12", 30, True, color=WHITE), shadow()])])
    # over the test, below the frame's close button
    result = node("ResultContainer", rect((0, -40), (1120, 500)), [
        {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": CREAM, "raycastTarget": True}], [
        ui.hero_icon("icon_cap", (0, 140), 100, "Badge"),
        node("ResultPlate", rect((0, -10), (620, 170)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.12, 0.14, 0.26, 0.95], "raycastTarget": False}],
            [node("ResultText", rect((0, 0), (580, 150)), [text("", 48, True, color=WHITE, best_fit=True), shadow()])]),
        button("RetryButton", "Retry", "orange", (-170, -170), (280, 92), "OnClickRetryButton", "icon_back"),
        button("ResultNextButton", "Next", "green", (170, -170), (280, 92), "OnClickResultNextButton", "icon_play"),
    ], active=False)
    return window("DrivingSchoolWindow", "DrivingSchoolWindowCtrl", "DRIVING SCHOOL", panel, [learning, test, number, result], {
        "LessonDescriptionText": "LearningContainer/LessonDescription",
        "LessonTitleText": "LearningContainer/LessonTitle",
        "LessonThumb": "LearningContainer/PictureCard/LessonThumb",
        "LessonNumberText": "LessonNumber/Text",
        "TestDescriptionText": "TestContainer/Question/Text",
        "LearningContainer": "LearningContainer",
        "TestContainer": "TestContainer",
        "ResultContainer": "ResultContainer",
        "OptionsImages": ["Body/TestContainer/Option%d/Picture" % s for s in range(4)],
        "Timer": "TestContainer/TimerPanel",
        "ResultTest": "ResultContainer/ResultPlate/ResultText",
    })


def templates():
    return {"UI/GarageWindow": garage(), "UI/DrivingSchoolWindow": school()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
