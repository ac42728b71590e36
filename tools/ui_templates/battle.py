#!/usr/bin/env python3
"""Writes the trench battle's screens of assets/UI and their parts: the HUD's
unit button, trench button and its bunch entry, speech bubble and booster
cell; the army screens (troops with its TROOPS / DECK / BOOSTERS tabs, truck,
deck, booster purchase), the boss cards and their window, and the custom
battle window. The HUD's battle board itself sits in
tools/stages/generate_hud.py with the rest of the HUD.

Built from the shared parts of generate.py, which writes them
(python3 tools/ui_templates/generate.py). Layout is for the 1500 x 750
reference canvas. Portraits of units, bosses and booster packs are set by
the controls from the catalogue; templates name only built-in sprites
(engine/render/sprite_art_battle_ui.cpp draws the battle's).
"""
import generate as ui  # the shared parts; this script's folder is on the path

node, rect, image, text, shadow, STRETCH = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH
WHITE, INK, INK_SOFT, GOLD, CREAM = ui.WHITE, ui.INK, ui.INK_SOFT, ui.GOLD, ui.CREAM
button, window = ui.button, ui.window

OLIVE = [0.42, 0.5, 0.3, 1]
KHAKI = [0.93, 0.89, 0.76, 1]
GREEN = [0.35, 0.78, 0.32, 1]
RED = [0.9, 0.3, 0.25, 1]
ROW = [1, 0.95, 0.86, 1]


def panel(color=ROW, sprite="panel_inner", raycast=False):
    return {"type": "Image", "sprite": sprite, "imageType": "Sliced", "color": color, "raycastTarget": raycast}


def click(action, target="."):
    return {"type": "WindowButtonCtrl", "action": action, "target": target}


def hit(sprite="white", color=(1, 1, 1, 0)):
    return {"type": "Image", "sprite": sprite, "color": list(color), "raycastTarget": True}


def progress(name, root, pos, width, colour=GREEN, label="", height=30, font=20):
    return node(name, rect(pos, (width, height)), [
        {"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"},
        {"type": "ProgressPanelCtrl", "ProgressFiller": root + "/Fill", "Text": root + "/Label", "fillerFullWidth": width - 8},
    ], [
        node("Fill", rect((4, 0), (0, height - 8), (0, 0.5), pivot=(0, 0.5)),
             [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": colour}]),
        node("Label", STRETCH, [text(label, font, True, color=WHITE), shadow()]),
    ])


def resource_cell(name, root, pos, size=(150, 56), icon="icon_coin", font=28, color=INK):
    return node(name, rect(pos, size), [
        {"type": "ResourceItemCtrl", "Icon": root + "/Icon", "CountText": root + "/Count"},
    ], [
        node("Icon", rect((-size[0] / 2 + 28, 0), (size[1] - 6, size[1] - 6)), [image(icon, preserve=True)]),
        node("Count", rect((size[1] / 2 - 2, 0), (size[0] - size[1], size[1])),
             [text("0", font, True, "MiddleLeft", color, best_fit=True)]),
    ])


# ---------------------------------------------------------------- HUD parts

def battle_item_button():
    """One unit button of the bar: portrait in a rounded tile, cooldown
    sweep, drag badge, MAX label; the lock sits outside the faded body."""
    return node("BattleItemButton", rect(size=(104, 120)), [
        hit(),
        {"type": "Button", "transition": "None"},
        click("OnClickThis"),
        {"type": "ItemButtonCtrl", "Thumb": "Container/Thumb", "PriceText": "Container/Price",
         "Container": "Container", "Group": "Container", "LockIcon": "Lock", "MaxLabel": "Container/Max",
         "ProgressFiller": "Container/Cooldown", "DragNDropPanel": "Container/DragBadge"},
        {"type": "LayoutElement", "preferredWidth": 104, "preferredHeight": 120},
    ], [
        node("Shadow", rect((0, -6), (104, 112)), [image("shadow_soft", [0, 0, 0, 0.4])]),
        node("Container", rect((0, 0), (100, 116)), [
            {"type": "CanvasGroup"},
            panel([1, 1, 1, 1], "button_square_yellow"),
        ], [
            node("Frame", rect((0, 8), (84, 84)), [image("hud_unit_frame")]),
            node("Thumb", rect((0, 8), (76, 76)), [image("circle_blue", preserve=True)]),
            node("Cooldown", rect((0, 8), (84, 84)), [
                {"type": "Image", "sprite": "circle", "color": [0.05, 0.07, 0.12, 0.62], "imageType": "Filled",
                 "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 1, "fillClockwise": False, "raycastTarget": False},
            ], active=False),
            node("Price", rect((0, -44), (96, 30)), [text("0", 22, True, color=WHITE), shadow()], active=False),
            node("DragBadge", rect((34, 42), (36, 36)), [image("circle_orange")],
                 [node("Icon", rect(size=(24, 24)), [image("hud_drag_hand", preserve=True)])], active=False),
            node("Max", rect((0, -40), (90, 30)), [image("panel_dark", [0.7, 0.15, 0.1, 0.9], sliced=True)],
                 [node("Label", STRETCH, [text("MAX", 22, True, color=WHITE)])], active=False),
        ]),
        node("Lock", rect((0, 4), (100, 116)), [image("panel_dark", [0.1, 0.1, 0.16, 0.8], sliced=True)],
             [node("Icon", rect((0, 6), (54, 54)), [image("icon_lock", preserve=True)])], active=False),
    ])


def trench_group_item():
    return node("TrenchActionGroupItem", rect(size=(64, 64)), [
        hit(),
        {"type": "Button", "transition": "None"},
        click("OnClickThis"),
        {"type": "TrenchActionGroupItemButtonCtrl", "Thumb": "Container/Thumb", "RectTransform": ".",
         "Container": "Container"},
        {"type": "LayoutElement", "preferredWidth": 64, "preferredHeight": 64},
    ], [
        node("Container", STRETCH, [image("circle_green")], [
            node("Thumb", rect((0, 0), (50, 50)), [image("circle_white", preserve=True)]),
            node("Go", rect((20, -20), (26, 26)), [image("hud_trench_advance", preserve=True)]),
        ]),
    ])


def trench_action_button():
    """Over a trench: move-all (big), lock and squads (small), the squad list above."""
    return node("TrenchActionButton", rect((0, 0), (120, 120)), [
        {"type": "TrenchActionButtonCtrl", "RectTransform": ".", "Container": "Container",
         "LockStateChanger": "Container/LockButton", "Icon": "Container/MoveAllButton/Icon",
         "GroupContainer": "Container/Groups"},
    ], [
        node("Container", STRETCH, None, [
            node("MoveAllButton", rect((0, 0), (92, 92)), [
                image("circle_green", raycast=True), {"type": "Button", "transition": "None"},
                {"type": "WindowButtonCtrl", "action": "OnClickMoveAllButton", "target": "."},
            ], [
                node("Ring", rect(size=(100, 100)), [image("hud_trench_ring")]),
                node("Icon", rect((0, 2), (60, 60)), [image("hud_trench_advance", preserve=True)]),
            ]),
            node("LockButton", rect((-52, -42), (48, 48)), [
                image("circle_dark", raycast=True), {"type": "Button", "transition": "None"},
                {"type": "WindowButtonCtrl", "action": "OnClickLockOrUnlockTrenchButton", "target": "."},
                {"type": "StateChangerCtrl", "EnabledSprite": "hud_trench_unlocked", "DisabledSprite": "hud_trench_locked",
                 "EnabledSpriteColor": [1, 1, 1, 1], "DisabledSpriteColor": [1, 0.85, 0.5, 1],
                 "EnabledTextColor": [1, 1, 1, 1], "DisabledTextColor": [1, 1, 1, 1]},
            ]),
            node("GroupButton", rect((52, -42), (48, 48)), [
                image("circle_blue", raycast=True), {"type": "Button", "transition": "None"},
                {"type": "WindowButtonCtrl", "action": "OnClickMoveGroupButton", "target": "."},
            ], [node("Icon", rect(size=(34, 34)), [image("hud_squads", preserve=True)])]),
            node("Groups", rect((0, 96), (280, 70)), [
                {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
                 "childForceExpandWidth": False, "childForceExpandHeight": False},
                {"type": "DataListComponentCtrl"},
            ]),
        ]),
    ])


def dialogue_bubble():
    return node("DialogueBubble", rect((0, 0), (230, 76), pivot=(0.5, 0)), [
        {"type": "DialogueComponentCtrl", "RectTransform": ".", "MessageText": "Bubble/Text"},
    ], [
        node("Bubble", rect((0, 40), (230, 72)), [image("hud_speech_bubble")], [
            node("Text", rect((0, 6), (206, 52)), [text("", 22, True, color=INK, best_fit=True)]),
        ]),
    ])


def booster_pack_item():
    """A booster-pack cell: icon on a tile, count or countdown, glow while running."""
    return node("BoosterPackItem", rect(size=(96, 96)), [
        hit(),
        {"type": "Button", "transition": "None"},
        click("OnClickThis"),
        {"type": "BoosterPackItemCtrl", "Icon": "Tile/Icon", "CountPanel": "Count", "CountText": "Count/Label",
         "CountDownTimer": "Timer", "ToggleGraphic": "Glow"},
        {"type": "LayoutElement", "preferredWidth": 96, "preferredHeight": 96},
    ], [
        node("Glow", rect(size=(130, 130)), [image("glow", [1, 0.85, 0.3, 0.9])], active=False),
        node("Tile", rect(size=(88, 88)), [panel([1, 1, 1, 1], "button_square_purple")], [
            node("Icon", rect((0, 4), (64, 64)), [image("icon_gift", preserve=True)]),
        ]),
        node("Count", rect((30, -32), (44, 34)), [image("badge")],
             [node("Label", STRETCH, [text("0", 20, True, color=WHITE)])], active=False),
        node("Timer", rect((0, -40), (90, 30)), [
            {"type": "Text", "text": "00:00", "fontSize": 22, "alignment": "MiddleCenter", "color": WHITE,
             "raycastTarget": False, "fontStyle": "Bold"},
            {"type": "CountDownTimerCtrl", "TimerText": "Timer", "showSeconds": True},
            shadow(),
        ], active=False),
    ])


# ---------------------------------------------------------------- army parts

def unit_item_button():
    return node("UnitItemButton", rect(size=(112, 124)), [
        hit(),
        {"type": "Button", "transition": "None"},
        click("OnClickThis"),
        {"type": "UnitItemButtonCtrl", "BG": "BG", "Thumb": "BG/Thumb", "LockImage": "Lock", "LevelPanel": "Level",
         "LevelText": "Level/Text", "SelectedColor": [1, 0.82, 0.35, 1]},
        {"type": "LayoutElement", "preferredWidth": 112, "preferredHeight": 124},
    ], [
        node("BG", rect((0, 4), (104, 112)), [panel([1, 1, 1, 1], "button_square_white")], [
            node("Thumb", rect((0, 6), (84, 84)), [image("circle_blue", preserve=True)]),
        ]),
        node("Level", rect((0, -44), (70, 30)), [image("panel_dark", [0.2, 0.25, 0.4, 0.95], sliced=True)],
             [node("Text", STRETCH, [text("0", 20, True, color=WHITE)])]),
        node("Lock", rect((0, 4), (104, 112)), [image("panel_dark", [0.08, 0.08, 0.14, 0.75], sliced=True)],
             [node("Icon", rect((0, 8), (50, 50)), [image("icon_lock", preserve=True)])], active=False),
    ])


def stat_bar(name, root, caption, icon, y):
    """One stat row right of the preview (which ends 115 left of the
    details' centre): icon, caption, bar and value side by side, each text
    box as wide as its longest text."""
    return node(name, rect((95, y), (400, 46)), [
        {"type": "ConfigurationItemComponentCtrl", "ProgressBar": root + "/Bar", "ProgressFiller": root + "/Bar/Fill",
         "ProgressFillerNextLevel": root + "/Bar/Next", "ValueText": root + "/Value"},
    ], [
        node("Icon", rect((-182, 0), (36, 36)), [image(icon, preserve=True)]),
        node("Caption", rect((-92, 0), (130, 40)), [text(caption, 22, True, "MiddleLeft", INK)]),
        node("Bar", rect((40, 0), (124, 26), pivot=(0.5, 0.5)), [image("progress_bg", sliced=True)], [
            node("Next", rect((0, 0), (0, 20), (0, 0.5), pivot=(0, 0.5)),
                 [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": [0.6, 0.85, 0.5, 0.6]}]),
            node("Fill", rect((0, 0), (0, 20), (0, 0.5), pivot=(0, 0.5)),
                 [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": GREEN}]),
        ]),
        node("Value", rect((154, 0), (84, 40)), [text("0.0", 24, True, "MiddleRight", INK)]),
    ])


def stats_panel(name, path, kind, switch=True, preview=True, size=(1160, 470)):
    """The unit stats panel (UnitsStatsComponentCtrl) at `path` (from the
    template root): list on the left, details and stat bars on the right."""
    p = path + "/"
    d = p + "Details/"
    kids = [
        node("Left", rect((-300, 0), (540, size[1])), [panel([0.95, 0.9, 0.78, 1])], [
            node("Title", rect((0, size[1] / 2 - 34), (360, 50)), [text("TROOPS", 30, True, color=INK)]),
            node("Scroll", rect((0, -24), (510, size[1] - 90)), [
                {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
                {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": p + "Left/Scroll/List", "horizontal": False, "vertical": True},
            ], [
                node("List", rect((0, 0), (500, 10), (0.5, 1), pivot=(0.5, 1)), [
                    {"type": "GridLayoutGroup", "cellSize": [112, 124], "spacing": [10, 10], "childAlignment": "UpperCenter",
                     "constraint": "FixedColumnCount", "constraintCount": 4},
                    {"type": "DataListComponentCtrl"},
                ]),
            ]),
        ] + ([
            ui.round_button("LeftButton", "icon_arrow_left", "blue", (-230, size[1] / 2 - 34), 60, action="OnClickLeftButton", target=path),
            ui.round_button("RightButton", "icon_arrow_right", "blue", (230, size[1] / 2 - 34), 60, action="OnClickRightButton", target=path),
        ] if switch else [])),
        node("Details", rect((290, 0), (600, size[1])), [panel([1, 0.97, 0.9, 1])], [
            node("Name", rect((60, size[1] / 2 - 40), (420, 50)), [text("", 34, True, "MiddleLeft", INK, best_fit=True)]),
            node("LevelBadge", rect((-245, size[1] / 2 - 40), (90, 56)), [image("ribbon", sliced=True)], [
                node("Caption", rect((0, 17), (80, 16)), [text("LEVEL", 14, True, color=WHITE)]),
                node("Level", rect((0, -6), (80, 30)), [text("0", 26, True, color=WHITE), shadow()]),
            ]),
            node("Description", rect((60, size[1] / 2 - 90), (460, 52)), [text("", 22, False, "UpperLeft", INK_SOFT, best_fit=True)]),
            node("Preview", rect((-200, 20), (170, 200)), [image("hud_preview_stage")], [
                node("Portrait", rect((0, 14), (130, 130)), [image("circle_blue", preserve=True)]),
                node("Holder", rect((0, -40), (10, 10))),
            ], active=preview),
            stat_bar("Damage", d + "Damage", "Damage", "hud_stat_damage", 70),
            stat_bar("Range", d + "Range", "Range", "hud_stat_range", 22),
            stat_bar("Health", d + "Health", "Health", "icon_heart", -26),
            stat_bar("Speed", d + "Speed", "Speed", "hud_stat_speed", -74),
            stat_bar("Duration", d + "Duration", "Time", "hud_stat_time", -122),
            node("ActionPanel", rect((60, -size[1] / 2 + 52), (420, 84)), None, [
                node("ActionButton", rect((80, 0), (240, 80)), [
                    {"type": "WindowButtonCtrl", "action": "OnClickActionButton", "target": path},
                ], [node("Label", rect((-40, 0), (150, 60)), [text("HIRE", 30, True, color=WHITE), shadow()]),
                    resource_cell("Cost", d + "ActionPanel/ActionButton/Cost", (60, 0), (120, 50), font=24, color=WHITE)],
                     template="UI/Parts/Button_green"),
            ]),
            node("RankPanel", rect((60, -size[1] / 2 + 52), (420, 70)), [image("panel_dark", [0.5, 0.15, 0.12, 0.9], sliced=True)], [
                node("Icon", rect((-170, 0), (48, 48)), [image("icon_lock", preserve=True)]),
                node("Label", rect((-10, 0), (250, 50)), [text("Need Player Rank ", 24, True, "MiddleRight", WHITE)]),
                node("Rank", rect((150, 0), (80, 50)), [text("1", 30, True, "MiddleLeft", GOLD), shadow()]),
            ], active=False),
            node("UnlockedInfo", rect((60, 0), (300, 40)), [text("UNLOCKED!", 26, True, color=GREEN)], active=False),
        ]),
    ]
    comp = {"type": "UnitsStatsComponentCtrl", "DataList": p + "Left/Scroll/List", "LeftContainerTitleLabel": p + "Left/Title",
            "UnitNameText": d + "Name", "DescriptionText": d + "Description", "UnitLevelText": d + "LevelBadge/Level",
            "ActionButtonPanel": d + "ActionPanel", "ActionButton": d + "ActionPanel/ActionButton",
            "ActionLabel": d + "ActionPanel/ActionButton/Label", "ActionButtonBG": d + "ActionPanel/ActionButton",
            "CostItem": d + "ActionPanel/ActionButton/Cost", "NeedPlayerRankPanel": d + "RankPanel",
            "NeedPlayerRankInfoLabel": d + "RankPanel/Label", "NeedPlayerRankInfoText": d + "RankPanel/Rank",
            "UnlockedInfoPanel": d + "UnlockedInfo", "DamageItem": d + "Damage", "RangeItem": d + "Range",
            "HealthItem": d + "Health", "SpeedItem": d + "Speed", "DurationItem": d + "Duration",
            "ArmatureUI": d + "Preview", "ArmatureUIPrefabPlaceHolder": d + "Preview/Holder",
            "PreviewImage": d + "Preview/Portrait"}
    return node(name, rect((0, 0), size), [comp], kids)


def deck_content_item():
    return node("DeckContentItem", rect(size=(120, 150)), [
        {"type": "DeckContentItemCtrl", "ToggleGraphic": "Selected", "Thumb": "Card/Thumb", "NameText": "Card/Name"},
        {"type": "LayoutElement", "preferredWidth": 120, "preferredHeight": 150},
    ], [
        node("Selected", rect(size=(128, 158)), [image("panel_outline", GOLD, sliced=True)], active=False),
        node("Card", rect(size=(116, 146)), [panel([1, 1, 1, 1], "button_square_white")], [
            node("Thumb", rect((0, 16), (92, 92)), [image("circle_blue", preserve=True)]),
            node("Name", rect((0, -54), (110, 34)), [text("", 18, True, color=INK, best_fit=True)]),
        ]),
    ])


def boss_item():
    c = "Card/"
    return node("BossItem", rect(size=(260, 420)), [
        {"type": "BossItemCtrl", "Thumb": c + "Portrait/Thumb", "NameText": c + "Name", "LevelProgressBar": c + "Level",
         "RewardsDetails": c + "Rewards", "RewardsPanel": c + "Rewards/List", "FightButton": c + "FightButton",
         "NeedPlayerRankPanel": c + "RankPanel", "CompletedPanel": c + "Completed",
         "NeedPlayerRankInfoText": c + "RankPanel/Rank", "FightButtonResourceItem": c + "FightButton/Price"},
        {"type": "LayoutElement", "preferredWidth": 260, "preferredHeight": 420},
    ], [
        node("Shadow", rect((0, -8), (252, 412)), [image("shadow_soft", [0, 0, 0, 0.35])]),
        node("Card", rect(size=(250, 410)), [panel([0.98, 0.94, 0.84, 1], "panel")], [
            node("Portrait", rect((0, 90), (200, 200)), [image("hud_boss_frame")], [
                node("Thumb", rect((0, 0), (170, 170)), [image("circle_red", preserve=True)]),
            ]),
            node("Name", rect((0, 200 - 24), (230, 40)), [text("", 26, True, color=INK, best_fit=True)]),
            progress("Level", "Card/Level", (0, -24), 200, GOLD, "1"),
            node("Rewards", rect((0, -70), (230, 50)), None, [
                node("List", STRETCH, [{"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter",
                                         "childForceExpandWidth": False, "childForceExpandHeight": False}]),
            ]),
            node("FightButton", rect((0, -150), (210, 76)), [click("OnClickFightButton", "."), ], [
                node("Label", rect((-36, 0), (120, 60)), [text("FIGHT", 28, True, color=WHITE), shadow()]),
                resource_cell("Price", "Card/FightButton/Price", (56, 0), (90, 46), "icon_energy", 22, WHITE),
            ], template="UI/Parts/Button_red"),
            node("RankPanel", rect((0, -150), (220, 70)), [image("panel_dark", [0.2, 0.2, 0.3, 0.9], sliced=True)], [
                node("Icon", rect((-80, 0), (44, 44)), [image("icon_lock", preserve=True)]),
                node("Label", rect((0, 12), (120, 30)), [text("NEED RANK", 18, True, color=WHITE)]),
                node("Rank", rect((0, -14), (120, 34)), [text("1", 28, True, color=GOLD), shadow()]),
            ], active=False),
            node("Completed", rect((0, -120), (220, 80)), [image("panel_dark", [0.15, 0.45, 0.2, 0.9], sliced=True)], [
                node("Icon", rect((-78, 0), (50, 50)), [image("icon_trophy", preserve=True)]),
                node("Label", rect((24, 0), (150, 50)), [text("DEFEATED", 24, True, color=WHITE)]),
            ], active=False),
        ]),
    ])


def booster_pack_item_button(i, pack_id, x, root):
    """One pack on the booster page (`root` its parent's path from the
    window's root): tap opens the purchase window."""
    r = root + "/Booster%d/" % pack_id
    return node("Booster%d" % pack_id, rect((x, 0), (140, 150)), [
        hit(), {"type": "Button", "transition": "None"},
        click("OnClickThis", r[:-1]),
        {"type": "BoosterPackItemButtonCtrl", "Glow": r + "Glow", "DisableOverlay": r + "Disabled", "Text": r + "Timer",
         "LockImage": r + "Lock", "Icon": r + "Tile/Icon", "NameText": r + "Name", "id": pack_id},
    ], [
        node("Glow", rect(size=(160, 160)), [image("glow", [1, 0.85, 0.3, 0.9])], active=False),
        node("Tile", rect((0, 14), (110, 110)), [panel([1, 1, 1, 1], "button_square_purple")], [
            node("Icon", rect((0, 4), (80, 80)), [image("icon_gift", preserve=True)]),
        ]),
        node("Name", rect((0, -58), (140, 30)), [text("", 18, True, color=INK, best_fit=True)]),
        node("Timer", rect((0, 14), (110, 34)), [text("", 26, True, color=WHITE), shadow()]),
        node("Disabled", rect((0, 14), (110, 110)), [image("panel_dark", [0.05, 0.05, 0.1, 0.6], sliced=True)], active=False),
        node("Lock", rect((0, 14), (56, 56)), [image("icon_lock", preserve=True)], active=False),
    ])


def custom_item_button():
    return node("CustomBattleItemButton", rect(size=(104, 124)), [
        {"type": "Image", "sprite": "button_square_white", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Toggle", "graphic": "Check", "isOn": False, "toggleTransition": "None"},
        {"type": "CustomBattleWindowItemButtonCtrl", "Thumb": "Thumb", "NameText": "Name", "Toggle": "."},
        {"type": "LayoutElement", "preferredWidth": 104, "preferredHeight": 124},
    ], [
        node("Thumb", rect((0, 12), (80, 80)), [image("circle_blue", preserve=True)]),
        node("Name", rect((0, -46), (100, 28)), [text("", 16, True, color=INK, best_fit=True)]),
        node("Check", rect((34, 44), (40, 40)), [image("circle_green")],
             [node("Icon", rect(size=(28, 28)), [image("icon_check")])]),
    ])


def unlocked_unit_item():
    """A unit a new rank unlocked: portrait and name on a card."""
    return node("UnlockedUnitItem", rect(size=(116, 134)), [
        {"type": "UnlockedUnitItemCtrl", "Thumb": "Card/Thumb", "NameText": "Card/Name"},
        {"type": "LayoutElement", "preferredWidth": 116, "preferredHeight": 134},
    ], [
        node("Glow", rect((0, 6), (160, 160)), [image("glow", [1, 0.85, 0.3, 0.55])]),
        node("Card", rect(size=(112, 130)), [panel([1, 1, 1, 1], "button_square_white")], [
            node("Thumb", rect((0, 18), (76, 76)), [image("circle_blue", preserve=True)]),
            node("Name", rect((0, -36), (94, 30)), [text("", 16, True, color=INK, best_fit=True)]),
        ]),
    ])


def parts():
    return {
        "UI/Parts/UnlockedUnitItem": unlocked_unit_item(),
        "UI/Parts/BattleItemButton": battle_item_button(),
        "UI/Parts/TrenchActionButton": trench_action_button(),
        "UI/Parts/TrenchActionGroupItem": trench_group_item(),
        "UI/Parts/DialogueBubble": dialogue_bubble(),
        "UI/Parts/BoosterPackItem": booster_pack_item(),
        "UI/Parts/UnitItemButton": unit_item_button(),
        "UI/Parts/DeckContentItem": deck_content_item(),
        "UI/Parts/BossItem": boss_item(),
        "UI/Parts/CustomBattleItemButton": custom_item_button(),
    }


# ---------------------------------------------------------------- windows

BOOSTERS = [106, 107, 108, 649, 650, 651, 652]


def tab(i, caption, icon, x):
    return node("Tab%d" % i, rect((x, 0), (250, 64)), [
        {"type": "Image", "sprite": "tab_off", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "TabItemButtonCtrl", "tabIndex": i, "ToggleGraphic": "Body/Tabs/Tab%d/On" % i},
    ], [
        node("On", STRETCH, [{"type": "Image", "sprite": "tab_on", "imageType": "Sliced", "color": [0.45, 0.55, 0.25, 1]}],
             active=i == 0),
        node("Icon", rect((-84, 2), (40, 40)), [image(icon, preserve=True)]),
        node("Label", rect((20, 0), (180, 60)), [text(caption, 26, True, color=WHITE), shadow()]),
    ])


def troops_window():
    booster_root = "Body/BoostersPage"
    body = [
        node("Tabs", rect((0, 262), (800, 64)), [
            {"type": "TabComponentCtrl", "tabs": ["Body/Tabs/Tab%d" % i for i in range(3)],
             "tabContents": ["Body/TroopsPage", "Body/DeckPage", booster_root]},
        ], [tab(0, "TROOPS", "hud_tab_troops", -265), tab(1, "DECK", "hud_tab_deck", 0), tab(2, "BOOSTERS", "icon_gift", 265)]),
        node("TroopsPage", rect((0, -20), (1180, 480)), None, [
            stats_panel("Stats", "Body/TroopsPage/Stats", 0),
        ]),
        node("DeckPage", rect((0, -20), (1180, 480)), [
            {"type": "DeckContentsCtrl", "TroopsDataList": "Body/DeckPage/Panel/List"},
        ], [
            node("Panel", rect((0, 0), (1150, 460)), [panel([0.95, 0.9, 0.78, 1])], [
                node("Caption", rect((0, 196), (800, 44)), [text("Every unit you have unlocked fights in your battles.", 24, True, color=INK_SOFT)]),
                node("List", rect((0, 150), (1100, 10), (0.5, 0.5), pivot=(0.5, 1)), [
                    {"type": "GridLayoutGroup", "cellSize": [120, 150], "spacing": [12, 12], "childAlignment": "UpperCenter",
                     "constraint": "FixedColumnCount", "constraintCount": 8},
                    {"type": "DataListComponentCtrl"},
                ]),
            ]),
        ], active=False),
        node("BoostersPage", rect((0, -20), (1180, 480)), [
            {"type": "BoosterContentsCtrl", "BoostersStatsComponent": booster_root + "/Stats"},
        ], [
            stats_panel("Stats", booster_root + "/Stats", 2, switch=False, preview=False, size=(1160, 300)),
            node("Buttons", rect((0, -170), (1150, 160)), [panel([0.9, 0.86, 0.74, 1])],
                 [booster_pack_item_button(i, pid, -480 + i * 160, booster_root + "/Buttons") for i, pid in enumerate(BOOSTERS)]),
        ], active=False),
    ]
    w = window("TroopsWindow", "TroopsWindowCtrl", "ARMY", (1240, 620), body,
               {"TabComponent": "Tabs", "DeckContents": "DeckPage", "UnitsStatsComponent": "TroopsPage/Stats",
                "BoosterContents": "BoostersPage"})
    # the booster page's stats panel stops at the name and text: no bars
    return w


def truck_window():
    body = [
        stats_panel("Stats", "Body/Stats", 1, switch=False, size=(1160, 470)),
        ui.round_button("SkinButton", "hud_paint", "orange", (520, 200), 84, action="OnClickSkinButton"),
    ]
    return window("TruckWindow", "TruckWindowCtrl", "TRUCKS", (1240, 580), body,
                  {"SkinButton": "SkinButton", "UnitsStatsComponent": "Stats"})


def deck_window():
    def strip(name, caption, y):
        return node(name, rect((0, y), (1120, 190)), [panel([0.95, 0.9, 0.78, 1])], [
            node("Caption", rect((-460, 72), (180, 36)), [text(caption, 24, True, "MiddleLeft", INK)]),
            node("List", rect((30, -10), (1040, 150)), [
                {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter",
                 "childForceExpandWidth": False, "childForceExpandHeight": False},
                {"type": "DataListComponentCtrl"},
            ]),
        ])
    body = [
        node("Mission", rect((0, 250), (500, 50)), [text("BATTLE 1", 32, True, color=INK)]),
        strip("Troops", "TROOPS", 120),
        strip("AirUnits", "AIR UNITS", -85),
        ui.button("BackButton", "Back", "orange", (-200, -245), (240, 84), "OnClickBackButton", "icon_back"),
        node("BattleButton", rect((170, -245), (320, 88)), [{"type": "WindowButtonCtrl", "action": "OnClickBattleButton"}], [
            node("Icon", rect((-118, 2), (50, 50)), [image("hud_crossed_swords", preserve=True)]),
            node("Label", rect((-10, 0), (150, 60)), [text("BATTLE", 32, True, color=WHITE), shadow()]),
            resource_cell("Price", "Body/BattleButton/Price", (105, 0), (100, 50), "icon_energy", 26, WHITE),
        ], template="UI/Parts/Button_green"),
    ]
    return window("DeckWindow", "DeckWindowCtrl", "DECK", (1220, 640), body,
                  {"TroopsDataList": "Troops/List", "AirUnitsDataList": "AirUnits/List", "MissionText": "Mission"})


def booster_purchase_window():
    body = [
        node("Art", rect((-240, 40), (220, 220)), [image("circle_purple")], [
            node("Icon", rect(size=(170, 170)), [image("icon_gift", preserve=True)]),
        ]),
        node("Name", rect((120, 120), (460, 56)), [text("", 38, True, "MiddleLeft", INK, best_fit=True)]),
        node("Description", rect((120, 40), (460, 90)), [text("", 26, False, "UpperLeft", INK_SOFT, best_fit=True)]),
        node("Duration", rect((120, -30), (460, 40)), [text("", 26, True, "MiddleLeft", INK)], [
            node("Icon", rect((-250, 0), (36, 36)), [image("hud_stat_time", preserve=True)]),
        ]),
        resource_cell("Price", "Body/Price", (-240, -130), (180, 60)),
        ui.button("UseButton", "USE", "green", (150, -150), (260, 88), "OnClickUseButton", "icon_check"),
    ]
    return window("BoosterPackPurchaseWindow", "BoosterPackPurchaseWindowCtrl", "BOOSTER", (900, 500), body,
                  {"Icon": "Art/Icon", "NameText": "Name", "DescriptionText": "Description", "DurationText": "Duration",
                   "PriceItem": "Price"})


def bosses_window():
    body = [
        node("Scroll", rect((0, -10), (1180, 450)), [
            {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": "Body/Scroll/List", "horizontal": True, "vertical": False},
        ], [
            node("List", rect((0, 0), (10, 430), (0, 0.5), pivot=(0, 0.5)), [
                {"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": "MiddleLeft",
                 "childForceExpandWidth": False, "childForceExpandHeight": False},
                {"type": "DataListComponentCtrl"},
            ]),
        ]),
    ]
    return window("BossesWindow", "BossesWindowCtrl", "BOSSES", (1240, 560), body, {"BossList": "Scroll/List"})


def choice_group(name, caption, y, options, group_path):
    """A caption and a row of toggles of one group."""
    kids = [node("Caption", rect((-470, 0), (170, 50)), [text(caption, 24, True, "MiddleLeft", INK)])]
    for i, (tname, label, icon) in enumerate(options):
        x = -270 + i * 190
        kids.append(node(tname, rect((x, 0), (176, 60)), [
            {"type": "Image", "sprite": "button_square_white", "imageType": "Sliced", "raycastTarget": True},
            {"type": "Toggle", "group": group_path, "graphic": group_path + "/" + tname + "/On", "isOn": i == 0,
             "toggleTransition": "None"},
        ], [
            node("On", STRETCH, [{"type": "Image", "sprite": "button_square_green", "imageType": "Sliced"}]),
            node("Icon", rect((-62, 0), (36, 36)), [image(icon, preserve=True)]),
            # A size at which the longest option, BALANCED, fits on one line.
            node("Label", rect((23, 0), (128, 34)), [text(label, 19, True, color=INK)]),
        ]))
    return node(name, rect((0, y), (1100, 62)), [{"type": "ToggleGroup"}], kids)


def bg_choices(y):
    kids = [node("Caption", rect((-470, 0), (170, 50)), [text("Battlefield", 24, True, "MiddleLeft", INK)])]
    for i in range(5):
        kids.append(node("BG%d" % (i + 1), rect((-270 + i * 150, 0), (136, 76)), [
            {"type": "Image", "sprite": "custom_bg_%d" % (i + 1), "raycastTarget": True},
            {"type": "Toggle", "group": "Body/Backgrounds", "graphic": "Body/Backgrounds/BG%d/On" % (i + 1), "isOn": i == 0,
             "toggleTransition": "None"},
        ], [node("On", rect(size=(146, 86)), [image("panel_outline", GOLD, sliced=True)])]))
    return node("Backgrounds", rect((0, y), (1100, 80)), [{"type": "ToggleGroup"}], kids)


def custom_battle_window():
    b = "Body/"
    body = [
        choice_group("Difficulty", "Difficulty", 240, [("EasyToggle", "EASY", "hud_stat_speed"), ("MediumToggle", "MEDIUM", "hud_stat_damage"),
                                                       ("HardToggle", "HARD", "hud_boss_skull")], b + "Difficulty"),
        choice_group("MapLength", "Battlefield", 172, [("ShortMapToggle", "SHORT", "hud_lane_short"), ("MediumMapToggle", "MEDIUM", "hud_lane_medium"),
                                                       ("LongMapToggle", "LONG", "hud_lane_long")], b + "MapLength"),
        choice_group("Opponent", "Opponent", 104, [("AggressiveToggle", "ATTACK", "hud_stat_damage"), ("DefensiveToggle", "DEFEND", "hud_trench_locked"),
                                                   ("BalancedToggle", "BALANCED", "hud_squads")], b + "Opponent"),
        bg_choices(28),
        node("Trenches", rect((-330, -40), (420, 56)), None, [
            node("Caption", rect((-140, 0), (170, 50)), [text("Trenches", 24, True, "MiddleLeft", INK)]),
            node("Input", rect((40, 0), (110, 52)), [
                {"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True},
                {"type": "InputField", "textComponent": b + "Trenches/Input/Text", "characterLimit": 1,
                 "contentType": "IntegerNumber"},
            ], [node("Text", rect(size=(90, 46)), [text("2", 30, True, color=INK)])]),
            node("Hint", rect((160, 0), (110, 40)), [text("0 - 5", 22, False, color=INK_SOFT)]),
        ]),
        node("Rain", rect((200, -40), (300, 56)), None, [
            node("Icon", rect((-110, 0), (44, 44)), [image("hud_rain", preserve=True)]),
            node("Caption", rect((-20, 0), (120, 50)), [text("Rain", 24, True, "MiddleLeft", INK)]),
            node("Toggle", rect((90, 0), (110, 56)), [
                {"type": "Image", "sprite": "toggle_off", "raycastTarget": True},
                {"type": "Toggle", "graphic": b + "Rain/Toggle/On", "isOn": False, "toggleTransition": "None"},
            ], [node("On", STRETCH, [image("toggle_on")])]),
        ]),
        node("Units", rect((-280, -160), (540, 150)), [panel([0.95, 0.9, 0.78, 1])], [
            node("Caption", rect((0, 58), (300, 30)), [text("GROUND UNITS", 20, True, color=INK)]),
            node("Scroll", rect((0, -12), (520, 120)), [
                {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
                {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": b + "Units/Scroll/Panel", "horizontal": True, "vertical": False},
            ], [
                node("Panel", rect((0, 0), (10, 120), (0, 0.5), pivot=(0, 0.5)), [
                    {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleLeft",
                     "childForceExpandWidth": False, "childForceExpandHeight": False},
                    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
                ]),
            ]),
        ]),
        node("AirUnits", rect((280, -160), (540, 150)), [panel([0.88, 0.92, 0.96, 1])], [
            node("Caption", rect((0, 58), (300, 30)), [text("AIR UNITS", 20, True, color=INK)]),
            node("Panel", rect((0, -12), (520, 120)), [
                {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter",
                 "childForceExpandWidth": False, "childForceExpandHeight": False},
            ]),
        ]),
        node("CodeLabel", rect((-330, -262), (200, 40)), [text("Layout", 22, True, "MiddleLeft", INK)], active=False),
        node("Code", rect((-130, -262), (300, 48)), [
            {"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True},
            {"type": "InputField", "textComponent": b + "Code/Text", "characterLimit": 200},
        ], [node("Text", rect(size=(280, 44)), [text("", 22, False, "MiddleLeft", INK)])], active=False),
        ui.button("PlayButton", "PLAY", "green", (360, -262), (260, 80), "OnClickPlay", "icon_play"),
    ]
    return window("CustomBattleWindow", "CustomBattleWindowCtrl", "CUSTOM BATTLE", (1240, 660), body, {
        "EasyToggle": "Difficulty/EasyToggle", "MediumToggle": "Difficulty/MediumToggle", "HardToggle": "Difficulty/HardToggle",
        "ShortMapToggle": "MapLength/ShortMapToggle", "MediumMapToggle": "MapLength/MediumMapToggle",
        "LongMapToggle": "MapLength/LongMapToggle", "AggressiveToggle": "Opponent/AggressiveToggle",
        "DefensiveToggle": "Opponent/DefensiveToggle", "BalancedToggle": "Opponent/BalancedToggle",
        "BG1": "Backgrounds/BG1", "BG2": "Backgrounds/BG2", "BG3": "Backgrounds/BG3", "BG4": "Backgrounds/BG4",
        "BG5": "Backgrounds/BG5", "RainToggle": "Rain/Toggle", "TrenchesInputField": "Trenches/Input",
        "CodeLabel": "CodeLabel", "CodeInputField": "Code", "UnitsAvailablePanel": "Units/Scroll/Panel",
        "AirUnitsAvailablePanel": "AirUnits/Panel"})


def templates():
    out = dict(parts())
    out.update({
        "UI/TroopsWindow": troops_window(),
        "UI/TruckWindow": truck_window(),
        "UI/DeckWindow": deck_window(),
        "UI/BoosterPackPurchaseWindow": booster_purchase_window(),
        "UI/BossesWindow": bosses_window(),
        "UI/CustomBattleWindow": custom_battle_window(),
    })
    return out
