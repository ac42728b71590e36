#!/usr/bin/env python3
"""Writes the progression windows of assets/UI: mode selection, the level map
and its row part, the result window, reward collection, level loading, mode
finished, new rank, purchase item and the three tutorial windows, built from
the shared parts of tools/ui_templates/generate.py, which writes them.

Layout is for the 1500 x 750 reference canvas. Run from anywhere:
    python3 tools/ui_templates/generate.py
Deterministic; the output is committed.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
import generate as ui  # the shared parts; this script's folder is on the path
node, rect, image, text, shadow, STRETCH = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH
WHITE, INK, INK_SOFT, GOLD, CREAM = ui.WHITE, ui.INK, ui.INK_SOFT, ui.GOLD, ui.CREAM
button, round_button, window, hero_icon, body_text = ui.button, ui.round_button, ui.window, ui.hero_icon, ui.body_text

GREEN = [0.35, 0.78, 0.32, 1]
GREY = [0.62, 0.64, 0.72, 1]
AMBER = [1.0, 0.78, 0.2, 1]


def coin_cell(name, pos, size=(240, 70), count="0", font=34, colour=INK, icon="icon_coin"):
    """A resource cell (ResourceItemCtrl): icon and amount."""
    return node(name, rect(pos, size), [
        {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.95, 0.84, 1], "raycastTarget": False},
        {"type": "ResourceItemCtrl", "Icon": None, "CountText": None},
    ], [
        node("Icon", rect((-size[0] / 2 + 38, 0), (52, 52)), [image(icon, preserve=True)]),
        node("Count", rect((24, 0), (size[0] - 80, size[1] - 8)), [text(count, font, True, "MiddleCenter", colour)]),
    ])


def fix_cell(cell, root_path):
    c = cell["components"][1]
    c["Icon"] = root_path + "/Icon"
    c["CountText"] = root_path + "/Count"
    return cell


def wired(n, comp_index, **fields):
    n["components"][comp_index].update(fields)
    return n


def action_button(name, caption, colour, pos, size, action, icon=None, caption_size=32, target=None):
    return button(name, caption, colour, pos, size, action, icon, target=target, caption_size=caption_size)


# ---------------------------------------------------------------- mode selection

def mode_card(name, title, subtitle, colour, x, action, icon, lock=False):
    kids = [
        node("Art", rect((0, 80), (150, 150)), [image("circle_" + colour)],
             [node("Icon", rect((0, 0), (100, 100)), [image(icon, preserve=True)])]),
        node("Title", rect((0, -20), (330, 50)), [text(title, 38, True, color=INK)]),
        node("Subtitle", rect((0, -66), (330, 40)), [text(subtitle, 24, False, color=INK_SOFT, best_fit=True)]),
        action_button("Button", "PLAY", "green" if colour == "green" else "purple", (0, -140), (240, 80), action, "icon_play"),
    ]
    if lock:
        kids.append(node("Lock", STRETCH, [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": [0.15, 0.16, 0.25, 0.72], "raycastTarget": False}], [
            node("Padlock", rect((0, 40), (110, 110)), [image("circle_dark")], [node("Icon", rect((0, 2), (64, 64)), [image("icon_lock", preserve=True)])]),
            # On its own plate so the subtitle beneath never shows through the words.
            node("Hint", rect((0, -62), (340, 60)), [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": [0.12, 0.13, 0.21, 0.96], "raycastTarget": False}], [
                node("Text", STRETCH, [text("Win 2 classic levels", 26, True, color=WHITE, best_fit=True), shadow()])]),
        ]))
    return node(name, rect((x, -10), (380, 400)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.96, 0.88, 1]}], kids)


def mode_selection():
    body = [
        mode_card("StarterCard", "CLASSIC", "Levels 1 - 50", "green", -220, "OnClickStarterModeButton", "icon_car"),
        mode_card("AdvanceCard", "ADVANCED", "Levels 1 - 50, harder", "purple", 220, "OnClickAdvanceParkingModeButton", "icon_trophy", lock=True),
    ]
    # the lock must not swallow the advanced button's taps: the window answers with its message
    w = window("ModeSelectionWindow", "ModeSelectionWindowCtrl", "SELECT MODE", (980, 560), body,
               {"AdvanceParkingLockContainer": "AdvanceCard/Lock", "StarterModeButton": "StarterCard/Button"})
    return w


# ---------------------------------------------------------------- level map

def campaign_item(i):
    """One level button inside a row; paths are from the row's root."""
    p = "Buttons/Level%d" % i
    x = -540 + i * 120
    y = 40 if i % 2 == 0 else -40
    return node("Level%d" % i, rect((x, y), (110, 110)), [
        {"type": "Button", "transition": "None"},
        {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
        {"type": "DefaultButtonCtrl"},
        {"type": "WindowButtonCtrl", "action": "OnClickThis", "target": p},
        {"type": "CampaignItemCtrl", "Container": p, "IndicatorArrow": p + "/Indicator", "TopPanelImage": p + "/Top",
         "Path": p + "/Path", "ShockwaveUIFX": p + "/Pulse", "MissionText": p + "/Top/Number",
         "NormalColor": GREY, "SelectedColor": AMBER, "CompletedColor": GREEN, "FinishedPath": "progress_fill"},
    ], [
        node("Path", rect((60, -40 if i % 2 == 0 else 40), (70, 16)), [{"type": "Image", "sprite": "progress_bg", "imageType": "Sliced", "color": [0.5, 0.5, 0.5, 1]}]),
        node("Pulse", rect((0, 0), (120, 120)), [image("glow", [1, 0.9, 0.4, 0.9])], active=False),
        node("Top", rect((0, 0), (84, 84)), [image("circle", GREY)], [
            node("Number", STRETCH, [text("1", 36, True, color=WHITE), shadow()]),
        ]),
        node("Indicator", rect((0, 86), (56, 56)), [image("icon_arrow_down", GOLD, preserve=True), shadow((0, -3), 0.5)], active=False),
    ])


def campaign_set_item():
    items = [campaign_item(i) for i in range(10)]
    # the last button of a row has no path to a next one
    items[9]["children"][0]["active"] = False
    return node("CampaignSetItem", rect(size=(1200, 260)), [
        {"type": "LayoutElement", "preferredWidth": 1200, "preferredHeight": 260},
        {"type": "CampaignSetItemCtrl", "campaignItems": ["Buttons/Level%d" % i for i in range(10)]},
    ], [
        node("Road", rect((0, 0), (1200, 200)), [{"type": "Image", "sprite": "panel_white", "imageType": "Sliced", "color": [0.55, 0.75, 0.45, 0.35]}]),
        node("Buttons", STRETCH, None, items),
    ])


def missions_window():
    tabs = []
    for i, cap in enumerate(["LEVELS", "BOSSES", "CHALLENGES"]):
        tabs.append(node("Tab%d" % i, rect((-230 + i * 230, 0), (220, 64)), [
            {"type": "Image", "sprite": "tab_off", "imageType": "Sliced", "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "TabItemButtonCtrl", "tabIndex": i, "ToggleGraphic": "Body/Tabs/Tab%d/On" % i},
        ], [
            # the chosen tab in the accent colour, so its white caption reads
            node("On", STRETCH, [{"type": "Image", "sprite": "tab_on", "imageType": "Sliced", "color": [0.96, 0.56, 0.16, 1]}], active=i == 0),
            node("Label", STRETCH, [text(cap, 26, True, color=WHITE), shadow()]),
        ]))
    body = [
        node("Tabs", rect((0, 235), (720, 64)), [
            {"type": "MissionTypeTabComponentCtrl", "tabs": ["Body/Tabs/Tab%d" % i for i in range(3)]},
        ], tabs),
        node("ScrollView", rect((0, 40), (1240, 300)), [
            {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [0.86, 0.93, 0.8, 1], "raycastTarget": True},
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": "Body/ScrollView/Content", "horizontal": True, "vertical": False},
        ], [
            node("Content", rect((0, 0), (6000, 280), (0, 0.5), pivot=(0, 0.5)), [
                {"type": "HorizontalLayoutGroup", "spacing": 0, "childForceExpandWidth": False, "childForceExpandHeight": False,
                 "childControlWidth": False, "childControlHeight": False, "childAlignment": "MiddleLeft"},
                {"type": "DataListComponentCtrl"},
            ]),
        ]),
        node("ComingSoon", rect((0, 40), (800, 120)), [text("Challenges are coming soon!", 44, True, color=INK_SOFT)], active=False),
        node("Bottom", rect((0, -190), (1240, 110)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.95, 0.84, 1]}], [
            node("MissionText", rect((-380, 0), (420, 70)), [text("LEVEL 1", 44, True, "MiddleLeft", INK)]),
            node("Rewards", rect((0, 0), (300, 80))),
            action_button("PlayButton", "PLAY", "green", (420, 0), (300, 90), "OnClickPlayButton", "icon_play", 38),
            action_button("FinishButton", "WIN", "grey", (160, 0), (160, 70), "OnClickFinishButton", None, 26),
        ]),
    ]
    w = window("MissionsWindow", "MissionsWindowCtrl", "LEVELS", (1320, 620), body, {
        "DataList": "ScrollView/Content", "ScrollView": "ScrollView", "ComingSoonLabel": "ComingSoon",
        "BottomContainer": "Bottom", "RewardsPanel": "Bottom/Rewards", "FinishButton": "Bottom/FinishButton",
        "MissionText": "Bottom/MissionText", "TabComponent": "Tabs", "PlayButton": "Bottom/PlayButton",
    })
    w["components"][1]["CampaignSetItem"] = "UI/Parts/CampaignSetItem"
    return w


# ---------------------------------------------------------------- result

def result_window():
    R = "Body/"
    total = fix_cell(coin_cell("Total", (0, -40), (300, 68), font=38), R + "Score/Total")
    skip_cost = fix_cell(coin_cell("Cost", (0, -40), (200, 60), font=30), R + "SkipPanel/Cost")
    body = [
        node("Complete", rect((0, 170), (700, 70)), [text("LEVEL COMPLETE!", 50, True, color=[0.2, 0.6, 0.2, 1]), shadow((0, -2), 0.2)]),
        node("Failed", rect((0, 170), (700, 70)), [text("LEVEL FAILED", 50, True, color=[0.8, 0.25, 0.2, 1]), shadow((0, -2), 0.2)], active=False),
        node("Mission", rect((0, 228), (300, 40)), [text("LEVEL : 1", 28, True, color=INK_SOFT)]),
        node("Score", rect((-170, 20), (520, 220)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.95, 0.84, 1]}], [
            node("RewardCaption", rect((-110, 88), (260, 36)), [text("Level reward", 28, False, "MiddleLeft", INK_SOFT)]),
            node("Reward", rect((150, 88), (160, 36)), [text("0", 32, True, "MiddleRight", INK)]),
            node("BonusCaption", rect((-110, 52), (260, 36)), [text("No-hit bonus", 28, False, "MiddleLeft", INK_SOFT)]),
            node("Bonus", rect((150, 52), (160, 36)), [text("0", 32, True, "MiddleRight", INK)]),
            # The advert's coins, once watched: the rows add up to the total.
            node("AdRow", rect((0, 16), (520, 36)), [], [
                node("AdCaption", rect((-110, 0), (260, 36)), [text("Advert", 28, False, "MiddleLeft", INK_SOFT)]),
                node("AdReward", rect((150, 0), (160, 36)), [text("0", 32, True, "MiddleRight", INK)]),
            ], active=False),
            total,
            node("TotalCaption", rect((0, -92), (300, 28)), [text("TOTAL", 22, True, color=INK_SOFT)]),
        ]),
        node("AdsPanel", rect((300, 20), (300, 220)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [0.9, 0.94, 1, 1]},
                                                      {"type": "Animator", "controller": "Animators/ButtonPress", "realTime": True}], [
            node("Caption", rect((0, 70), (260, 60)), [text("More coins?", 30, True, color=INK)]),
            action_button("WatchAdsButton", "WATCH", "blue", (0, -10), (220, 80), "OnClickWatchAdsButton", "icon_play", 28),
            action_button("CrateButton", "CRATE", "orange", (0, -80), (220, 56), "OnClickClaimRandomCrateButton", "icon_gift", 24),
        ]),
        node("SkipPanel", rect((300, 20), (300, 220)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.92, 0.9, 1]}], [
            node("Levels", rect((0, 70), (260, 50)), [], [
                node("Current", rect((-70, 0), (80, 50)), [text("1", 36, True, color=INK)]),
                node("Arrow", rect((0, 0), (44, 44)), [image("icon_arrow_right", INK_SOFT, preserve=True)]),
                node("Next", rect((70, 0), (80, 50)), [text("2", 36, True, color=INK)]),
            ]),
            skip_cost,
            action_button("SkipButton", "SKIP", "purple", (0, -90), (200, 64), "OnClickSkipLevelButton", None, 28),
        ], active=False),
        node("UnlockAllTitle", rect((-170, -120), (520, 36)), [text("Unlock every vehicle at once:", 24, True, color=INK_SOFT)]),
        node("UnlockAllButton", rect((-170, -170), (520, 64)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.9, 0.7, 1]}], [
            node("Pack", STRETCH, [
                {"type": "ShopItemCtrl", "NameText": R + "UnlockAllButton/Pack/Name", "CostText": R + "UnlockAllButton/Pack/Cost",
                 "Thumb": R + "UnlockAllButton/Pack/Thumb",
                 "ResourceIcon": R + "UnlockAllButton/Pack/CostIcon", "Container": R + "UnlockAllButton/Pack/Body"},
                {"type": "Button", "transition": "None"},
                {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
                {"type": "DefaultButtonCtrl"},
                {"type": "WindowButtonCtrl", "action": "OnClickThis", "target": R + "UnlockAllButton/Pack"},
            ], [
                node("Body", STRETCH),
                node("Thumb", rect((-220, 0), (52, 52)), [image("icon_car", preserve=True)]),
                node("Name", rect((-30, 0), (300, 50)), [text("Unlock all vehicles", 28, True, "MiddleLeft", INK)]),
                node("CostIcon", rect((150, 0), (40, 40)), [image("icon_cash", preserve=True)]),
                node("Cost", rect((210, 0), (90, 50)), [text("", 28, True, "MiddleLeft", INK)]),
                node("Currency", rect((140, 0), (90, 50)), [text("", 22, True, "MiddleCenter", INK_SOFT)], active=False),
            ]),
        ]),
        action_button("HomeButton", "HOME", "orange", (-300, -250), (240, 84), "OnClickHomeButton", "icon_home"),
        action_button("RestartButton", "RESTART", "blue", (300, -250), (280, 84), "OnClickRestartButton", "icon_back", 30),
        action_button("NextButton", "NEXT", "green", (300, -250), (280, 84), "OnClickNextButton", "icon_play"),
    ]
    w = window("ResultWindow", "ResultWindowCtrl", "RESULT", (1100, 620), body, {
        "MissionText": "Mission", "MissionRewardText": "Score/Reward", "WithoutHitText": "Score/Bonus",
        "AdRewardRow": "Score/AdRow", "AdRewardText": "Score/AdRow/AdReward",
        "NextButton": "NextButton", "RestartButton": "RestartButton", "WatchAdsButton": "AdsPanel/WatchAdsButton",
        "SkipLevelPanel": "SkipPanel", "LevelCompleteTextPanel": "Complete", "LevelFailedTextPanel": "Failed",
        "UnlockAllBusesPack": "UnlockAllButton/Pack", "UnlockAllBusesButton": "UnlockAllButton", "UnlockAllBusesTitle": "UnlockAllTitle",
        "CurrentLevelText": "SkipPanel/Levels/Current", "NextLevelText": "SkipPanel/Levels/Next",
        "SkipResourceItem": "SkipPanel/Cost", "TotalRewardsResourceItem": "Score/Total",
        "BGPanel": "Panel", "AdsPanelAnimator": "AdsPanel",
    }, close=False)
    w["components"][1]["PanelColorVictory"] = [1.0, 0.973, 0.925, 1]
    w["components"][1]["PanelColorFailed"] = [0.98, 0.9, 0.88, 1]
    return w


# ---------------------------------------------------------------- small windows

def collect_rewards_window():
    # Shown for half a second while the rewards fly in: a light banner, no frame.
    return node("CollectRewardsWindow", STRETCH, [
        {"type": "CollectRewardsWindowCtrl"},
    ], [
        node("Banner", rect((0, 120), (560, 120)), [{"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.85]}], [
            node("Glow", rect((-200, 0), (130, 130)), [image("glow", [1, 0.85, 0.3, 0.9])]),
            node("Icon", rect((-200, 0), (80, 80)), [image("icon_gift", preserve=True)]),
            node("Text", rect((60, 0), (380, 80)), [text("REWARDS COLLECTED!", 34, True, color=GOLD), shadow()]),
        ]),
    ])


def mission_loading_window():
    body = [
        node("Border", rect((0, 60), (260, 260)), [image("circle_dark")], active=False),
        node("Figure", rect((0, 60), (220, 220)), active=False),
        node("Boss", rect((0, 60), (500, 80)), [], [node("Name", STRETCH, [text("", 40, True, color=INK)])], active=False),
        node("Badge", rect((0, 70), (170, 170)), [image("circle_blue")], [node("Icon", rect((0, 0), (110, 110)), [image("icon_car", preserve=True)])]),
        node("MissionLabel", rect((-50, -60), (220, 56)), [text("MISSION", 36, True, "MiddleRight", INK_SOFT)]),
        node("MissionText", rect((100, -60), (120, 56)), [text("1", 44, True, "MiddleLeft", INK)]),
        node("Progress", rect((0, -150), (520, 40)), [
            {"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"},
            {"type": "ProgressPanelCtrl", "ProgressFiller": "Body/Progress/Fill", "Text": "Body/Progress/Label", "fillerFullWidth": 512},
        ], [
            node("Fill", rect((4, 0), (0, 30), (0, 0.5), pivot=(0, 0.5)), [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": GREEN}]),
            node("Label", STRETCH, [text("Loading...", 24, True, color=WHITE), shadow()]),
        ]),
    ]
    return window("MissionLoadingWindow", "MissionLoadingWindowCtrl", "GET READY", (800, 480), body, {
        "BossContainer": "Boss", "BossNameText": "Boss/Name", "ProgressPanel": "Progress", "MissionLabel": "MissionLabel",
        "MissionText": "MissionText", "BorderPanel": "Border", "ArmatureUIPrefabPlaceHolder": "Figure",
    }, close=False)


def mode_finished_window():
    body = [
        hero_icon("icon_trophy", (0, 70), 130, "Trophy"),
        node("Title", rect((0, -60), (700, 70)), [text("MODE COMPLETE!", 48, True, color=[0.2, 0.6, 0.2, 1])]),
        body_text("You finished all 50 levels of this mode.", (0, -120), (700, 50), 30),
        action_button("ContinueButton", "CONTINUE", "green", (0, -200), (300, 84), "Finish", "icon_play"),
    ]
    return window("ModeFinishedWindow", "ModeFinishedWindowCtrl", "WELL DONE!", (860, 520), body, {"TitleText": "Title"}, close=False)


def new_rank_window():
    # The star and line, then the units the rank unlocked (cells of
    # UI/Parts/UnlockedUnitItem copied from the hidden one) or, when it
    # unlocked none, the line about levels and rewards.
    body = [
        node("Star", rect((0, 140), (180, 180)), [image("glow", [1, 0.85, 0.3, 0.8])], [
            node("Icon", rect((0, 0), (140, 140)), [image("icon_star", preserve=True)]),
            node("Rank", rect((0, -4), (110, 70)), [text("2", 50, True, color=WHITE), shadow((0, -3), 0.5)]),
        ]),
        body_text("You reached a new rank!", (0, 26), (640, 50), 34, INK),
        node("Unlocked", rect((0, -70), (600, 40)), [text("New levels and rewards await.", 24, False, color=INK_SOFT)]),
        node("UnlockedUnits", rect((0, -86), (760, 156)), None, [
            node("Caption", rect((0, 62), (600, 30)), [text("NEW UNITS", 22, True, color=[0.85, 0.45, 0.1, 1])]),
            node("List", rect((0, -14), (720, 124)), [
                {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleCenter",
                 "childForceExpandWidth": False, "childForceExpandHeight": False},
            ]),
        ], active=False),
        node("UnlockedItem", rect((0, -86), (110, 124)), active=False, template="UI/Parts/UnlockedUnitItem"),
        action_button("OkButton", "GREAT!", "green", (0, -212), (260, 84), "OnClickOKButton"),
    ]
    return window("NewRankWindow", "NewRankWindowCtrl", "NEW RANK!", (820, 540), body,
                  {"RankText": "Star/Rank", "UnlockedUnitsPanel": "UnlockedUnits", "UnlockedUnitsList": "UnlockedUnits/List",
                   "NoUnitsText": "Unlocked", "UnlockedUnitItem": "UnlockedItem"}, close=False)


def purchase_item_window():
    body = [
        node("Picture", rect((-230, 40), (220, 220)), [image("circle_blue")], [node("Image", rect((0, 0), (150, 150)), [image("icon_cart", preserve=True)])]),
        body_text("Buy this item?", (120, 90), (440, 120), 32, INK, "Description"),
        fix_cell(coin_cell("Cost", (120, -10), (260, 76), font=36), "Body/Cost"),
        node("Rewards", rect((120, -90), (440, 70)), [
            {"type": "HorizontalLayoutGroup", "spacing": 10, "childForceExpandWidth": False, "childAlignment": "MiddleCenter",
             "childControlWidth": False, "childControlHeight": False},
        ]),
        action_button("CancelButton", "CANCEL", "grey", (-170, -200), (260, 84), "OnClickCloseButton"),
        action_button("BuyButton", "BUY", "green", (170, -200), (260, 84), "OnClickBuyButton", "icon_cart"),
    ]
    w = window("PurchaseItemWindow", "PurchaseItemWindowCtrl", "PURCHASE", (900, 540), body, {
        "Image": "Picture/Image", "DescriptionText": "Description", "CostResourceItem": "Cost", "RewardsPanel": "Rewards",
    })
    return w


def tutorial_window():
    # A bare overlay: the description slides in from the left; the hand points on the letter wheel.
    T = ""
    return node("TutorialWindow", STRETCH, [
        {"type": "CanvasGroup"},
        {"type": "TutorialWindowCtrl", "DescriptionPanelPositionTop": "Top", "DescriptionPanelPositionMiddle": "Middle",
         "Title": "Panel/Title", "Description": "Panel/Description", "MoneyResourceThumb": "Panel/Thumbs/Money",
         "DragNDropThumb": "Panel/Thumbs/DragNDrop", "RagePointsResourceThumb": "Panel/Thumbs/Rage", "SwipeThumb": "Panel/Thumbs/Swipe",
         "DescriptionContainer": "Panel", "Hand": "Hand", "HandParticleSystem": "Hand/Trail"},
    ], [
        node("Dim", STRETCH, [{"type": "Image", "sprite": "white", "color": [0.05, 0.06, 0.12, 0.45], "raycastTarget": True}]),
        node("Top", rect((0, -170), (10, 10), (0.5, 1))),
        node("Middle", rect((0, 0), (10, 10))),
        node("Panel", rect((0, 0), (900, 220)), [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": CREAM, "raycastTarget": True}], [
            node("Title", rect((0, 80), (700, 50)), [text("", 34, True, color=INK)]),
            node("Thumbs", rect((-340, 0), (150, 150)), None, [
                node("Money", STRETCH, [image("icon_coin", preserve=True)], active=False),
                node("DragNDrop", STRETCH, [image("icon_arrow_up", preserve=True)], active=False),
                node("Rage", STRETCH, [image("icon_trophy", preserve=True)], active=False),
                node("Swipe", STRETCH, [image("icon_arrow_right", preserve=True)], active=False),
            ]),
            node("Description", rect((80, 0), (620, 170)), [text("", 32, False, "MiddleLeft", INK, best_fit=True)]),
            action_button("OkButton", "OK", "green", (340, -70), (160, 70), "MoveLeftAndClose"),
        ]),
        node("Hand", rect((0, 0), (90, 90)), [image("icon_arrow_up", [1, 0.85, 0.2, 1], preserve=True)], [
            node("Trail", rect((0, -30), (60, 60)), [image("glow", [1, 0.9, 0.4, 0.8])], active=False),
        ], active=False),
    ])


def tutorial_action_window():
    def choice(name, caption, icon, x, action):
        return node(name, rect((x, 0), (240, 230)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.96, 0.88, 1]}], [
            node("Art", rect((0, 40), (120, 120)), [image("circle_blue")], [node("Icon", rect((0, 0), (80, 80)), [image(icon, preserve=True)])]),
            action_button("Button", caption, "green", (0, -70), (200, 70), action, None, 28),
        ])
    body = [
        node("ControlSelection", rect((0, 20), (820, 300)), None, [
            body_text("How do you want to steer?", (0, 130), (700, 50), 30),
            choice("Slide", "SLIDE", "icon_arrow_left", -270, "OnClickSlideButton"),
            choice("Steer", "WHEEL", "icon_wheel", 0, "OnClickSteerButton"),
            choice("Buttons", "BUTTONS", "icon_arrow_right", 270, "OnClickButtonButton"),
        ]),
        node("CollisionTip", rect((0, 0), (820, 340)), None, [
            hero_icon("icon_car", (0, 70), 100, "Art"),
            body_text("Careful! From level 3 on, a second hit ends the level.", (0, -50), (720, 100), 32, INK),
            action_button("OkButton", "GOT IT", "green", (0, -150), (240, 80), "Close"),
        ], active=False),
    ]
    return window("TutorialActionWindow", "TutorialActionWindowCtrl", "CONTROL SELECTION", (920, 520), body,
                  {"TitleText": "Panel/Ribbon/Title", "ControlSelectionPanel": "ControlSelection", "CollisionTipPanel": "CollisionTip"}, close=False)


def tutorial_message_window():
    return node("TutorialMessageWindow", STRETCH, [
        {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "Animators/Window", "realTime": True},
        {"type": "TutorialMessageWindowCtrl", "WindowAnimator": ".", "Animator": ".", "MessageText": "Panel/Text"},
    ], [
        # at the top, under the level caption: never over the pedals or the steering it asks for
        node("Panel", rect((0, -150), (820, 100), (0.5, 1)), [{"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.9]}], [
            node("Icon", rect((-360, 0), (64, 64)), [image("icon_star", preserve=True)]),
            node("Text", rect((40, 0), (700, 84)), [text("", 32, True, color=WHITE, best_fit=True), shadow()]),
        ]),
    ])


def templates():
    docs = {
        "ModeSelectionWindow": mode_selection(),
        "MissionsWindow": missions_window(),
        "Parts/CampaignSetItem": campaign_set_item(),
        "ResultWindow": result_window(),
        "CollectRewardsWindow": collect_rewards_window(),
        "MissionLoadingWindow": mission_loading_window(),
        "ModeFinishedWindow": mode_finished_window(),
        "NewRankWindow": new_rank_window(),
        "PurchaseItemWindow": purchase_item_window(),
        "TutorialWindow": tutorial_window(),
        "TutorialActionWindow": tutorial_action_window(),
        "TutorialMessageWindow": tutorial_message_window(),
    }
    return {"UI/" + path: doc for path, doc in docs.items()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
