#!/usr/bin/env python3
"""Writes the reward windows of assets/UI: quests with their row and the
boost window, the crate collection and crate opening windows with their
parts, daily rewards with the day entry, the timed gift and the seven-day
tile, and the spin wheel. Built from the shared parts of generate.py, which
writes them (python3 tools/ui_templates/generate.py).

Layout is for the 1500 x 750 reference canvas. Pictures the content names
(quest thumbs, crate halves, wheels, day thumbs) are set by the windows from
the catalogue; templates name only built-in sprites.
"""
import generate as ui  # the shared parts; this script's folder is on the path

node, rect, image, text, shadow, STRETCH = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH
WHITE, INK, INK_SOFT, GOLD, CREAM = ui.WHITE, ui.INK, ui.INK_SOFT, ui.GOLD, ui.CREAM
button, window = ui.button, ui.window

GREEN = [0.35, 0.78, 0.32, 1]
ROW = [1, 0.95, 0.86, 1]


def panel(color=ROW, sprite="panel_inner", raycast=False):
    return {"type": "Image", "sprite": sprite, "imageType": "Sliced", "color": color, "raycastTarget": raycast}


def cell(name, pos, root, size=(150, 64), icon="icon_coin", font=30, color=INK, count="0"):
    """A resource cell (ResourceItemCtrl); `root` is its path from the template root."""
    return node(name, rect(pos, size), [
        {"type": "ResourceItemCtrl", "Icon": root + "/Icon", "CountText": root + "/Count"},
    ], [
        node("Icon", rect((-size[0] / 2 + 30, 0), (size[1] - 8, size[1] - 8)), [image(icon, preserve=True)]),
        node("Count", rect((size[1] / 2 - 4, 0), (size[0] - size[1] - 4, size[1])), [text(count, font, True, "MiddleLeft", color, best_fit=True)]),
    ])


def progress(name, root, pos, width, label_font=22):
    return node(name, rect(pos, (width, 34)), [
        {"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"},
        {"type": "ProgressPanelCtrl", "ProgressFiller": root + "/Fill", "fillerFullWidth": width - 8},
    ], [
        node("Fill", rect((4, 0), (0, 26), (0, 0.5), pivot=(0, 0.5)), [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": GREEN}]),
        node("Label", STRETCH, [text("0/1", label_font, True, color=WHITE), shadow()]),
    ])


# ---------------------------------------------------------------- quests

def quest_item():
    c = "Container/"
    return node("QuestItem", rect(size=(860, 96)), [
        panel(),
        {"type": "LayoutElement", "preferredWidth": 860, "preferredHeight": 96},
        {"type": "QuestItemCtrl", "NameText": c + "Name", "ClaimButton": c + "ClaimButton",
         "RewardResourceItem": c + "Reward", "RewardIcon": c + "Thumb/Icon", "ProgressBar": c + "Progress",
         "ProgressBarText": c + "Progress/Label", "UnlockRankText": "Locked/Text", "Container": "Container",
         "LockedContainer": "Locked"},
    ], [
        node("Container", STRETCH, None, [
            node("Thumb", rect((-370, 0), (80, 80)), [image("circle_blue")], [
                node("Icon", rect(size=(64, 64)), [image("icon_star", preserve=True)]),
            ]),
            node("Name", rect((-90, 18), (440, 44)), [text("Quest", 30, True, "MiddleLeft", INK, best_fit=True)]),
            progress("Progress", c + "Progress", (-90, -22), 440),
            cell("Reward", (220, 0), c + "Reward"),
            button("ClaimButton", "CLAIM", "green", (360, 0), (150, 70), "OnClickClaimButton", target=".", caption_size=28),
        ]),
        node("Locked", STRETCH, [panel([0.15, 0.16, 0.25, 0.78], "panel")], [
            node("Padlock", rect((-370, 0), (72, 72)), [image("circle_dark")], [node("Icon", rect(size=(44, 44)), [image("icon_lock", preserve=True)])]),
            node("Text", rect((40, 0), (700, 60)), [text("Unlocks at rank 1", 30, True, "MiddleLeft", WHITE), shadow()]),
        ], active=False),
    ])


def quests_window():
    body = [
        node("Hint", rect((0, 250), (800, 40)), [text("Finish quests to earn rewards.", 26, False, color=INK_SOFT)]),
        node("List", rect((0, 220), (860, 500), pivot=(0.5, 1)), [
            {"type": "VerticalLayoutGroup", "spacing": 8, "childForceExpandHeight": False, "childControlHeight": False,
             "childControlWidth": False, "childAlignment": "UpperCenter"},
            {"type": "DataListComponentCtrl"},
        ]),
    ]
    return window("QuestsWindow", "QuestsWindowCtrl", "QUESTS", (960, 640), body, {"DataList": "List"})


def quest_boost_window():
    body = [
        node("Hint", rect((0, 150), (760, 60)), [text("Watch a video to double the reward and win coins!", 28, True, color=INK_SOFT, best_fit=True)]),
        node("From", rect((-250, 40), (220, 120)), [panel()], [
            node("Caption", rect((0, 38), (200, 30)), [text("REWARD", 22, True, color=INK_SOFT)]),
            cell("Cell", (0, -12), "Body/From/Cell", (170, 64)),
        ]),
        node("Arrow", rect((-110, 40), (60, 60)), [image("icon_arrow_right", GOLD, preserve=True)]),
        node("To", rect((150, 40), (400, 120)), [panel([1, 0.9, 0.6, 1])], [
            node("Caption", rect((0, 38), (380, 30)), [text("BOOSTED", 22, True, color=INK_SOFT)]),
            cell("Cell1", (-95, -12), "Body/To/Cell1", (180, 64)),
            cell("Cell2", (95, -12), "Body/To/Cell2", (170, 64)),
        ]),
        node("Boost", rect((150, -110), (300, 90)), [
            {"type": "ShopItemCtrl", "NameText": "Body/Boost/Name", "Container": "Body/Boost/Glow"},
            {"type": "Image", "sprite": "button_green", "imageType": "Sliced", "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "DefaultButtonCtrl"},
            {"type": "WindowButtonCtrl", "action": "OnClickThis", "target": "Body/Boost"},
        ], [
            node("Glow", rect((0, 0), (320, 110)), [image("glow", [1, 0.95, 0.5, 0.5])]),
            node("Icon", rect((-110, 2), (50, 50)), [image("icon_play", preserve=True)]),
            node("Name", rect((24, 0), (220, 80)), [text("BOOST", 30, True, color=WHITE, best_fit=True), shadow()]),
        ]),
        button("NoBoostButton", "No, thanks", "grey", (-200, -110), (240, 80), "OnClickNoBoostButton", caption_size=28),
    ]
    return window("QuestBoostWindow", "QuestBoostWindowCtrl", "BOOST", (900, 480), body, {
        "ResourceItemFrom": "From/Cell", "ResourceItemTo1": "To/Cell1", "ResourceItemTo2": "To/Cell2",
        "QuestBoostShopItem": "Boost"})


# ---------------------------------------------------------------- crates

CRATE_NAMES = [("WoodenCrate", "WOODEN", "crate_bottom_0"), ("SilverCrate", "SILVER", "crate_bottom_1"), ("GoldCrate", "GOLD", "crate_bottom_2")]


def coin_burst(name, pos, colour, angle=90, spread=70, count=24, seed=0):
    """A burst of coin sparks (eng::ParticleEmitter), played by the window."""
    return node(name, rect(pos, (10, 10)), [{
        "type": "ParticleEmitter", "playOnAwake": False, "duration": 0.4, "bursts": [{"time": 0, "count": count}],
        "lifetime": [0.6, 1.1], "startSpeed": [260, 520], "startSize": [18, 30], "startRotation": [0, 360],
        "angularVelocity": [-240, 240], "startColor": colour, "startColorB": [1, 1, 0.7, 1], "angle": angle,
        "spread": spread, "gravity": [0, -900], "sizeOverLife": [1, 1, 0.4], "colorOverLife": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]],
        "sprite": "icon_coin", "seed": seed + 1, "maxParticles": 80,
    }])


def crate_card(name, caption, sprite, x):
    r = "Body/" + name
    return node(name, rect((x, -10), (260, 360)), [
        panel(ROW),
        {"type": "CrateCollectionCrateItemCtrl", "CostText": r + "/Open/Cost", "Thumb": r + "/Thumb"},
    ], [
        node("Title", rect((0, 140), (240, 44)), [text(caption, 32, True, color=INK)]),
        node("Glow", rect((0, 40), (220, 220)), [image("glow", [1, 0.9, 0.5, 0.6])]),
        node("Thumb", rect((0, 40), (180, 180)), [image("icon_gift", preserve=True)]),
        node("Open", rect((0, -130), (220, 76)), [
            {"type": "WindowButtonCtrl", "action": "OnClickOpen", "target": r},
        ], [
            node("Icon", rect((-50, 2), (46, 46)), [image("icon_key", preserve=True)]),
            node("Cost", rect((30, 0), (120, 70)), [text("x1", 32, True, color=WHITE), shadow()]),
        ], template="UI/Parts/Button_green"),
    ])


def crate_collection_window():
    body = [crate_card(n, c, s, -300 + 300 * i) for i, (n, c, s) in enumerate(CRATE_NAMES)]
    body.insert(0, node("Hint", rect((0, 215), (800, 40)), [text("Spend keys on crates full of coins.", 26, False, color=INK_SOFT)]))
    return window("CrateCollectionWindow", "CrateCollectionWindowCtrl", "CRATES", (1000, 560), body,
                  {"WoodenCrateItem": "WoodenCrate", "SilverCrateItem": "SilverCrate", "GoldCrateItem": "GoldCrate"})


def random_crate(i, x, y):
    p = "Body/Random/Crate%d" % i
    return node("Crate%d" % i, rect((x, y), (150, 150)), [
        {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "DefaultButtonCtrl"},
        {"type": "RandomCrateItemCtrl", "angle": 90.0 * i},
        {"type": "WindowButtonCtrl", "action": "OnClickThis", "target": p},
    ], [node("Picture", STRETCH, [image("icon_gift", preserve=True)])])


def crate_open_window():
    n = "Normal/"
    import math
    crates = [random_crate(i, round(170 * math.sin(math.radians(90 * i)), 3), round(170 * math.cos(math.radians(90 * i)), 3)) for i in range(4)]
    body = [
        node("Normal", STRETCH, None, [
            node("Glow", rect((0, 40), (380, 380)), [image("glow", [1, 0.88, 0.45, 0.7])]),
            node("Crate", rect((0, 40), (260, 260)), None, [
                node("Bottom", STRETCH, [image("icon_gift", preserve=True)]),
                node("Open", STRETCH, [image("icon_gift", preserve=True)], active=False),
                node("Top", rect((0, 30), (260, 260)), [image("icon_gift", preserve=True)]),
            ]),
            coin_burst("Coins1", (0, 80), [1, 0.84, 0.3, 1], 90, 60, 24, 0),
            coin_burst("Coins2", (-40, 80), [1, 0.9, 0.4, 1], 120, 50, 18, 1),
            coin_burst("Coins3", (40, 80), [1, 0.8, 0.2, 1], 60, 50, 18, 2),
            node("Rewards", rect((0, -130), (400, 70)), [
                {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
                 "childControlWidth": False, "childControlHeight": False},
                {"type": "DataListComponentCtrl"},
            ]),
            button("ClaimButton", "CLAIM", "green", (0, -210), (260, 84), "OnClickClaimButton", "icon_coin"),
        ]),
        node("Random", STRETCH, None, [
            node("Hint", rect((0, 230), (700, 44)), [text("Pick a crate!", 34, True, color=INK)]),
            node("Centre", rect((0, 0), (10, 10)), None, crates),
        ], active=False),
    ]
    w = window("CrateOpenWindow", "CrateOpenWindowCtrl", "CRATE", (900, 580), body, {
        "RewardsPanel": n + "Rewards", "CrateSpot": n + "Crate", "NormalContainer": "Normal", "RandomContainer": "Random",
        "ClaimButton": n + "ClaimButton", "CoinParticle1": n + "Coins1", "CoinParticle2": n + "Coins2", "CoinParticle3": n + "Coins3",
        "TopImage": n + "Crate/Top", "BottomImage": n + "Crate/Bottom", "OpenImage": n + "Crate/Open",
        "TopImages": ["crate_top_0", "crate_top_1", "crate_top_2"],
        "BottomImages": ["crate_bottom_0", "crate_bottom_1", "crate_bottom_2"],
        "OpenImages": ["crate_open_0", "crate_open_1", "crate_open_2"]})
    comp = w["components"][1]
    for k in ("TopImages", "BottomImages", "OpenImages"):
        comp[k] = [v for v in comp[k]]
    comp["RandomCrates"] = ["Body/Random/Centre/Crate%d" % i for i in range(4)]
    # the random crates sit under "Centre": fix their button targets
    for c in crates:
        c["components"][4]["target"] = c["components"][4]["target"].replace("Body/Random/", "Body/Random/Centre/")
    return w


def crate_collect_item():
    return node("CrateCollectItem", rect(size=(140, 160)), [
        {"type": "CrateCollectItemCtrl", "Glow": "Glow", "ItemImage": "Icon", "CountText": "Count"},
    ], [
        node("Glow", rect((0, 10), (150, 150)), [image("glow", [1, 0.9, 0.5, 0.7])]),
        node("Icon", rect((0, 14), (96, 96)), [image("icon_coin", preserve=True)]),
        node("Count", rect((0, -56), (140, 44)), [text("+0", 32, True, color=WHITE), shadow()]),
    ])


def collect_item():
    return node("CollectItem", rect(size=(56, 56)), [
        {"type": "CollectItemCtrl", "Image": "."},
        {"type": "Image", "sprite": "icon_coin", "preserveAspect": True, "raycastTarget": False},
    ])


# ---------------------------------------------------------------- daily rewards

def daily_entry():
    return node("DailyRewardsCompletedItem", rect(size=(112, 150)), [
        panel([1, 0.97, 0.9, 1]),
        {"type": "LayoutElement", "preferredWidth": 112, "preferredHeight": 150},
        {"type": "DailyRewardsCompletedItemCtrl", "NameText": "Name", "DescriptionText": "Description",
         "FinishedPanel": "Finished", "RewardsResourceItem": "Reward", "ClaimButton": "ClaimButton", "Thumb": "Thumb"},
    ], [
        node("Name", rect((0, 56), (104, 30)), [text("Day 1", 22, True, color=INK)]),
        node("Thumb", rect((0, 12), (70, 70)), [image("icon_coin", preserve=True)]),
        node("Description", rect((0, -40), (104, 40)), [text("", 16, False, color=INK_SOFT, best_fit=True)], active=False),
        cell("Reward", (0, -40), "Reward", (108, 36), font=20),
        node("Finished", STRETCH, [panel([0.2, 0.6, 0.3, 0.55], "panel")], [
            node("Tick", rect((0, 10), (64, 64)), [image("icon_check", preserve=True)]),
        ], active=False),
        button("ClaimButton", "CLAIM", "green", (0, -62), (104, 40), "OnClickClaimButton", target=".", caption_size=20),
    ])


def daily_crate(i, x):
    p = "Body/Crates/Crate%d" % i
    return node("Crate%d" % i, rect((x, 0), (170, 170)), [
        {"type": "Image", "sprite": "white", "color": [1, 1, 1, 0], "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "DefaultButtonCtrl"},
        {"type": "RandomDailyRewardItemCtrl", "Picture": p + "/Picture"},
        {"type": "WindowButtonCtrl", "action": "OnClickThis", "target": p},
    ], [node("Glow", rect(size=(190, 190)), [image("glow", [1, 0.9, 0.5, 0.45])]),
        node("Picture", STRETCH, [image("icon_gift", preserve=True)])])


def timed_gift():
    g = "Body/Gift/"
    return node("Gift", rect((420, 70), (210, 300)), [
        panel([1, 0.92, 0.78, 1]),
        {"type": "DailyRewardItemCtrl", "RewardsPanel": g + "Rewards", "Timer": g + "Timer", "ClaimButton": g + "ClaimButton",
         "Thumb": g + "Thumb"},
    ], [
        node("Title", rect((0, 118), (200, 40)), [text("FREE GIFT", 26, True, color=INK)]),
        node("Thumb", rect((0, 40), (120, 120)), [image("icon_gift", preserve=True)]),
        node("Rewards", rect((0, -46), (190, 56)), [
            {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
             "childControlWidth": False, "childControlHeight": False},
            {"type": "DataListComponentCtrl"},
        ]),
        node("Timer", rect((0, -110), (190, 50)), [panel([0.15, 0.16, 0.25, 0.85], "panel")], [
            node("Time", STRETCH, [text("00:00", 26, True, color=WHITE), shadow()]),
        ]),
        button("ClaimButton", "CLAIM", "green", (0, -110), (180, 64), "OnClickClaimButton", target="Body/Gift", caption_size=26),
    ])


def daily_rewards_window():
    gift = timed_gift()
    gift["children"][3]["components"].append({"type": "CountDownTimerCtrl", "TimerText": "Body/Gift/Timer/Time"})
    body = [
        node("DayText", rect((-120, 245), (400, 50)), [text("Day 1", 40, True, color=INK)]),
        node("Crates", rect((-120, 95), (700, 200)), None, [daily_crate(i, -220 + 220 * i) for i in range(3)]),
        coin_burst("Coins", (-120, 120), [1, 0.84, 0.3, 1], 90, 80, 30, 3),
        node("NotDue", rect((-120, 95), (640, 120)), [panel([0.15, 0.16, 0.25, 0.85], "panel")], [
            node("Caption", rect((0, 26), (600, 40)), [text("Next reward in", 28, True, color=WHITE), shadow()]),
            node("Time", rect((0, -20), (600, 50)), [
                text("00:00:00", 38, True, color=GOLD), shadow(),
                {"type": "CountDownTimerCtrl", "TimerText": "Body/NotDue/Time"},
            ]),
        ], active=False),
        cell("Reward", (-120, -20), "Body/Reward", (220, 70), font=36),
        node("Actions", rect((-120, -95), (640, 90)), None, [
            button("ClaimButton", "CLAIM", "green", (-160, 0), (260, 84), "OnClickClaimButton", "icon_coin"),
            node("AdButton", rect((160, 0), (280, 84)), [{"type": "WindowButtonCtrl", "action": "OnClickRewardAdButton"}], [
                node("Icon", rect((-104, 2), (48, 48)), [image("icon_play", preserve=True)]),
                cell("Bonus", (30, 0), "Body/Actions/AdButton/Bonus", (190, 64), font=30, color=WHITE),
            ], template="UI/Parts/Button_blue"),
        ], active=False),
        node("Days", rect((-120, -215), (960, 150)), [
            {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
             "childControlWidth": False, "childControlHeight": False},
            {"type": "DataListComponentCtrl"},
        ]),
        gift,
    ]
    w = window("DailyRewardsWindow", "DailyRewardsWindowCtrl", "DAILY REWARDS", (1220, 640), body, {
        "DailyRewardCompletedList": "Days", "CoinParticle1": "Coins", "ClaimButton": "Actions/ClaimButton",
        "RewardAdButton": "Actions/AdButton", "RewardsResourcePanel": "Reward", "RewardAdResourcePanel": "Actions/AdButton/Bonus",
        "DayText": "DayText", "ActionButtonContainer": "Actions", "NotDuePanel": "NotDue", "NextDayTimer": "NotDue/Time",
        "GiftItem": "Gift"})
    w["components"][1]["RandomCrates"] = ["Body/Crates/Crate%d" % i for i in range(3)]
    return w


# ---------------------------------------------------------------- spin wheel

def wheel_cell(i):
    import math
    a = math.radians(90 + 45 * i)
    p = "Body/Wheel/Cell%d" % i
    n = node("Cell%d" % i, rect((round(140 * math.cos(a), 3), round(140 * math.sin(a), 3)), (120, 56)), [
        {"type": "ResourceItemCtrl", "Icon": p + "/Icon", "CountText": p + "/Count"},
    ], [
        node("Icon", rect((-34, 0), (48, 48)), [image("icon_coin", preserve=True), shadow((0, -2), 0.4)]),
        node("Count", rect((22, 0), (80, 50)), [text("0", 26, True, "MiddleLeft", WHITE), shadow()]),
    ])
    return n


def wheel_peg(i):
    import math
    a = math.radians(90 + 45 * i + 22.5)
    return node("Peg%d" % i, rect((round(205 * math.cos(a), 3), round(205 * math.sin(a), 3)), (18, 18)), [
        image("circle", [1, 0.96, 0.85, 1]),
        {"type": "TriggerArea2D", "shape": "Circle", "areaTag": "Peg"},
    ])


def spin_wheel_window():
    body = [
        node("BG", rect((0, 0), (1140, 600)), [{"type": "Image", "sprite": "panel_dark", "imageType": "Simple", "color": [1, 1, 1, 1]}]),
        node("BG1", rect((-180, 20), (560, 560)), [image("glow", [1, 0.9, 0.6, 0.35])]),
        node("Base", rect((-180, -200), (300, 200)), [image("panel_dark", preserve=True)]),
        node("Down", rect((-180, -150), (200, 80)), [image("panel_inner", preserve=True)]),
        node("Wheel", rect((-180, 20), (440, 440)), [image("icon_wheel", preserve=True)],
             [wheel_cell(i) for i in range(8)] + [wheel_peg(i) for i in range(8)]),
        node("Top", rect((-180, 20), (110, 110)), [image("circle_yellow", preserve=True)]),
        node("Pointer", rect((-180, 290), (24, 76), pivot=(0.5, 1)), [
            {"type": "TriggerArea2D", "areaTag": "Pointer", "detectTags": ["Peg"]},
            {"type": "SpinWheelArrowCtrl"},
        ], [node("Sword", rect((0, -36), (64, 110)), [image("icon_arrow_down", GOLD, preserve=True)])]),
        coin_burst("Coins", (-180, 20), [1, 0.84, 0.3, 1], 90, 120, 40, 4),
        node("CoinsDown", rect((-180, 300), (10, 10)), [{
            "type": "ParticleEmitter", "playOnAwake": False, "duration": 2.6, "rate": 30, "loop": False,
            "lifetime": [1.0, 1.6], "startSpeed": [60, 160], "startSize": [16, 26], "startRotation": [0, 360],
            "angularVelocity": [-180, 180], "startColor": [1, 0.86, 0.3, 1], "startColorB": [1, 1, 0.7, 1],
            "shape": "Rectangle", "boxSize": [480, 10], "angle": -90, "spread": 30, "gravity": [0, -300],
            "colorOverLife": [[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]], "sprite": "icon_coin", "seed": 6, "maxParticles": 120,
        }], active=False),
        cell("Reward", (-180, 20), "Body/Reward", (200, 70), font=34, color=WHITE),
        node("Glow", rect((330, 150), (320, 160)), [image("glow", [1, 0.9, 0.4, 0.8])], active=False),
        node("CountBig", rect((330, 150), (320, 90)), [text("0", 64, True, color=WHITE), shadow((0, -4), 0.5)], active=False),
        node("Cost", rect((330, 40), (300, 70)), [panel([1, 0.95, 0.86, 1])], [
            node("Caption", rect((-70, 0), (140, 60)), [text("SPIN FOR", 24, True, color=INK_SOFT)]),
            cell("Cell", (70, 0), "Body/Cost/Cell", (140, 60)),
        ]),
        button("SpinButton", "SPIN", "green", (330, -70), (280, 96), "OnClickSpinButton", "icon_wheel", caption_size=38),
        node("Product", rect((330, -70), (300, 96)), [
            {"type": "ShopItemCtrl", "NameText": "Body/Product/Name"},
            {"type": "Image", "sprite": "button_purple", "imageType": "Sliced", "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "DefaultButtonCtrl"},
            {"type": "WindowButtonCtrl", "action": "OnClickThis", "target": "Body/Product"},
        ], [
            node("Icon", rect((-112, 2), (50, 50)), [image("icon_play", preserve=True)]),
            node("Name", rect((24, 0), (220, 84)), [text("GOLDEN SPIN", 28, True, color=WHITE, best_fit=True), shadow()]),
        ], active=False),
        button("CollectButton", "COLLECT", "orange", (330, -190), (280, 90), "OnClickCollectButton", "icon_coin"),
    ]
    body[-1]["active"] = False
    w = window("SpinWheelWindow", "SpinWheelWindowCtrl", "LUCKY WHEEL", (1180, 660), body, {
        "SpinWheelController": "Wheel", "CoinParticles": "Coins", "CoinParticleDown": "CoinsDown",
        "RewardResourceItem": "Reward", "CostResourceItem": "Cost/Cell", "SpinButton": "SpinButton",
        "CollectButton": "CollectButton", "CountTextBig": "CountBig", "Glow": "Glow", "ShopItem": "Product",
        "BG": "BG", "BG1": "BG1", "TopImage": "Top", "DownImage": "Down", "BaseImage": "Base", "WheelImage": "Wheel",
        "SwordImage": "Pointer/Sword"})
    wheel = body[4]
    wheel["components"].append({
        "type": "SpinWheelController", "Wheel": "Body/Wheel",
        "Curve": {"keys": [{"time": 0, "value": 0, "outTangent": 2.4}, {"time": 1, "value": 1, "inTangent": 0}]},
        "ResourceItems": ["Body/Wheel/Cell%d" % i for i in range(8)], "SpinWheelArrowCollider": "Body/Pointer"})
    for n in body:
        if n["name"] == "Reward":
            n["active"] = False
    return w


def templates():
    docs = {
        "QuestsWindow": quests_window(),
        "Parts/QuestItem": quest_item(),
        "QuestBoostWindow": quest_boost_window(),
        "CrateCollectionWindow": crate_collection_window(),
        "CrateOpenWindow": crate_open_window(),
        "Parts/CrateCollectItem": crate_collect_item(),
        "Parts/CollectItem": collect_item(),
        "DailyRewardsWindow": daily_rewards_window(),
        "Parts/DailyRewardsCompletedItem": daily_entry(),
        "SpinWheelWindow": spin_wheel_window(),
    }
    return {"UI/" + path: doc for path, doc in docs.items()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
