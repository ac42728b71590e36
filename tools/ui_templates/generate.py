#!/usr/bin/env python3
"""Writes the window templates of assets/UI from one description.

Every window nests UI/Parts/WindowFrame (backdrop, panel, title ribbon, close
button) and adds its content on top; buttons nest the pill parts. The output
is committed; run this after changing it:  python3 tools/ui_templates/generate.py
Deterministic: the same description always gives the same files.
"""
import hashlib
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "UI")

CREAM = [1.0, 0.973, 0.925, 1]
INK = [0.22, 0.2, 0.3, 1]
INK_SOFT = [0.4, 0.38, 0.48, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.3, 1]
# Windows sit below the chrome's top bar: panel centre this far below the screen centre.
PANEL_Y = -70


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def node(name, r=None, comps=None, children=None, active=True, template=None):
    n = {}
    if template:
        n["template"] = template
    n["name"] = name
    if not active:
        n["active"] = False
    n["rect"] = r if r is not None else rect()
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite, color=None, sliced=False, raycast=False, preserve=False):
    c = {"type": "Image", "sprite": sprite}
    if sliced:
        c["imageType"] = "Sliced"
    if color:
        c["color"] = color
    c["raycastTarget"] = raycast
    if preserve:
        c["preserveAspect"] = True
    return c


def text(s, size=30, bold=False, align="MiddleCenter", color=None, best_fit=False):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color or INK, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if best_fit:
        c.update({"resizeTextForBestFit": True, "resizeTextMinSize": 14, "resizeTextMaxSize": size})
    return c


def shadow(dist=(0, -2), alpha=0.35):
    return {"type": "Shadow", "effectColor": [0, 0, 0, alpha], "effectDistance": list(dist)}


def label(s, size=32, name="Label"):
    return node(name, STRETCH, [text(s, size, True, color=WHITE), shadow()])


def button(name, caption, colour="green", pos=(0, 0), size=(260, 88), action="Close", icon=None, target=None,
           extra=None, caption_size=32):
    wb = {"type": "WindowButtonCtrl", "action": action}
    if target:
        wb["target"] = target
    comps = [wb] + (extra or [])
    children = []
    if icon:
        if caption:
            children.append(node("Icon", rect((-size[0] / 2 + 44, 2), (50, 50)), [image(icon, preserve=True)]))
            children.append(node("Label", rect((22, 0), (size[0] - 80, size[1])), [text(caption, caption_size, True, color=WHITE), shadow()]))
        else:
            children.append(node("Icon", rect((0, 2), (size[0] * 0.62, size[1] * 0.62)), [image(icon, preserve=True)]))
    elif caption:
        children.append(label(caption, caption_size))
    return node(name, rect(pos, size), comps, children, template="UI/Parts/Button_" + colour)


def round_button(name, icon, colour="blue", pos=(0, 0), size=84, anchor=(0.5, 0.5), action="Close", target=None):
    wb = {"type": "WindowButtonCtrl", "action": action}
    if target:
        wb["target"] = target
    return node(name, rect(pos, (size, size), anchor), [wb],
                [node("Icon", rect((0, 2), (size * 0.6, size * 0.6)), [image(icon, preserve=True)])],
                template="UI/Parts/RoundButton_" + colour)


# ---------------------------------------------------------------- parts

def parts():
    out = {}
    colours = ["green", "blue", "orange", "red", "yellow", "purple", "grey"]
    for c in colours:
        out["Parts/Button_" + c] = node("Button", rect(size=(260, 88)), [
            {"type": "Image", "sprite": "button_" + c, "imageType": "Sliced", "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "DefaultButtonCtrl"},
        ])
    for c in colours + ["dark"]:
        out["Parts/RoundButton_" + c] = node("RoundButton", rect(size=(84, 84)), [
            {"type": "Image", "sprite": "circle_" + c, "raycastTarget": True},
            {"type": "Button", "transition": "None"},
            {"type": "DefaultButtonCtrl"},
        ])
    out["Parts/WindowFrame"] = node("WindowFrame", STRETCH, [
        {"type": "CanvasGroup"},
        {"type": "Animator", "controller": "Animators/Window", "realTime": True},
        {"type": "WindowFrameCtrl", "TitleText": "Panel/Ribbon/Title", "Panel": "Panel", "CloseButton": "Panel/CloseButton"},
    ], [
        node("Dim", STRETCH, [{"type": "Image", "sprite": "white", "color": [0.05, 0.06, 0.12, 0.62], "raycastTarget": True}]),
        node("Panel", rect((0, PANEL_Y), (900, 560)), [{"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": CREAM, "raycastTarget": True}], [
            node("Ribbon", rect((0, 8), (600, 104), (0.5, 1)), [{"type": "Image", "sprite": "ribbon", "imageType": "Sliced", "raycastTarget": False}], [
                node("Title", rect((0, 8), (520, 70)), [text("", 40, True, color=WHITE, best_fit=True), shadow((0, -3), 0.45)]),
            ]),
            node("CloseButton", rect((-14, -14), (86, 86), (1, 1)), [{"type": "WindowButtonCtrl", "action": "Close"}],
                 [node("Icon", rect((0, 2), (50, 50)), [image("icon_close", preserve=True)])], template="UI/Parts/RoundButton_red"),
        ]),
    ])
    out["Parts/ResourceCounter"] = node("ResourceCounter", rect(size=(220, 64)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.85], "raycastTarget": True},
    ], [
        node("Count", rect((16, 0), (150, 56)), [text("0", 30, True, "MiddleCenter", WHITE), shadow()]),
        node("Plus", rect((-4, 0), (44, 44), (1, 0.5), pivot=(1, 0.5)), [image("circle_green")],
             [node("Icon", rect((0, 1), (28, 28)), [image("icon_plus")])]),
    ])
    out["Parts/TutorialArrow"] = node("TutorialArrow", rect(size=(120, 120)), [
        {"type": "TutorialArrowCtrl", "Image": "Image"},
    ], [node("Image", rect((-70, 0), (110, 110)), [image("icon_arrow_right", [1, 0.85, 0.2, 1], preserve=True), shadow((0, -3), 0.5)])])
    out["Parts/MessageLogItem"] = node("MessageLogItem", rect(size=(700, 48)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.08, 0.09, 0.16, 0.75]},
        {"type": "MessageLogItemCtrl", "Text": "Text"},
        {"type": "LayoutElement", "preferredHeight": 48},
    ], [node("Text", STRETCH, [text("", 28, True, color=WHITE), shadow()])])
    out["Parts/TabItem"] = node("TabItem", rect(size=(200, 70)), [
        {"type": "Image", "sprite": "tab_off", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "TabItemButtonCtrl", "ToggleGraphic": "On"},
    ], [node("On", STRETCH, [{"type": "Image", "sprite": "tab_on", "imageType": "Sliced"}]),
        node("Label", STRETCH, [text("Tab", 28, True, color=WHITE), shadow()])])
    out["Parts/PopupComponent"] = node("PopupComponent", rect(size=(420, 260)), [
        {"type": "PopupComponentCtrl", "BoxImage": "Box", "TitleText": "Title", "DataList": "List",
         "boxBubbleLeft": "panel_white", "boxBubbleRight": "panel_white", "boxBubbleTop": "panel_white", "boxBubbleBottom": "panel_white"},
    ], [
        node("Box", STRETCH, [{"type": "Image", "sprite": "panel_white", "imageType": "Sliced", "raycastTarget": True}]),
        node("Title", rect((0, -14), (380, 48), (0.5, 1), pivot=(0.5, 1)), [text("", 30, True)]),
        node("List", rect((0, -20), (380, 150)), [
            {"type": "GridLayoutGroup", "cellSize": [88, 110], "spacing": [8, 8], "childAlignment": "MiddleCenter"},
            {"type": "DataListComponentCtrl"},
        ]),
    ])
    out["Parts/ToolTipComponent"] = node("ToolTipComponent", rect(size=(420, 120)), [
        {"type": "ToolTipComponentCtrl", "BoxImage": "Box", "Text": "Text",
         "boxBubbleLeft": "panel_white", "boxBubbleRight": "panel_white", "boxBubbleTop": "panel_white", "boxBubbleBottom": "panel_white"},
    ], [
        node("Box", STRETCH, [{"type": "Image", "sprite": "panel_white", "imageType": "Sliced"}]),
        node("Text", rect(size=(380, 96)), [text("", 26, True)]),
    ])
    out["Parts/ColorPickerItem"] = node("ColorPickerItem", rect(size=(88, 110)), [
        {"type": "Image", "sprite": "button_square_white", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "ColorPickerComponentCtrl", "ColorImage": "Bucket", "ColorText": "Name",
         "bucketSprites": ["circle_grey", "circle_yellow", "circle_red", "circle_blue"]},
    ], [node("Bucket", rect((0, 12), (60, 60)), [image("circle_grey")]),
        node("Name", rect((0, -36), (84, 30)), [text("", 20, True)])])
    return out


# ---------------------------------------------------------------- windows

def body_text(s, pos=(0, 40), size=(720, 160), font=32, color=None, name="Body"):
    return node(name, rect(pos, size), [text(s, font, False, color=color or INK_SOFT, best_fit=True)])


def hero_icon(sprite, pos=(0, 60), size=150, name="Art"):
    return node(name, rect(pos, (size + 40, size + 40)), [image("circle_blue")],
                [node("Icon", rect((0, 0), (size, size)), [image(sprite, preserve=True)])])


def window(name, component, title, panel=(900, 560), children=None, comp_fields=None, close=True):
    comp = {"type": component, "WindowAnimator": "."}
    # content nodes live in "Body", laid over the panel; handle paths follow
    for k, v in (comp_fields or {}).items():
        comp[k] = v if (not isinstance(v, str) or v.startswith("Panel") or v == ".") else "Body/" + v
    children = [node("Body", rect((0, PANEL_Y), panel), None, children or [])]
    frame = {"type": "WindowFrameCtrl", "title": title, "panelSize": list(panel)}
    if not close:
        frame["showCloseButton"] = False
    return node(name, STRETCH, [frame, comp], children or [], template="UI/Parts/WindowFrame")


def simple(name, component, title, icon, body, buttons, panel=(900, 560)):
    h = panel[1]
    kids = [hero_icon(icon, (0, h / 2 - 215), 120), body_text(body, (0, -30), (panel[0] - 160, 130))]
    n = len(buttons)
    for i, (cap, colour, action, bicon) in enumerate(buttons):
        x = (i - (n - 1) / 2) * 300
        kids.append(button("Button" + str(i + 1), cap, colour, (x, -h / 2 + 80), (270, 88), action, bicon))
    return window(name, component, title, panel, kids)


def toggle_row(name, caption, icon, y, on=True):
    return node(name, rect((0, y), (640, 84)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.93, 0.82, 1]}], [
        node("Icon", rect((-270, 0), (60, 60)), [image("circle_blue")], [node("Glyph", rect((0, 1), (40, 40)), [image(icon)])]),
        node("Caption", rect((-60, 0), (320, 60)), [text(caption, 32, True, "MiddleLeft")]),
        node("Toggle", rect((240, 0), (120, 64)), [
            {"type": "Image", "sprite": "toggle_off", "raycastTarget": True},
            {"type": "Toggle", "graphic": "Body/" + name + "/Toggle/On", "isOn": on, "transition": "None"},
        ], [node("On", STRETCH, [image("toggle_on")])]),
    ])


def windows():
    w = {}
    w["SettingsWindow"] = window("SettingsWindow", "SettingsWindowCtrl", "SETTINGS", (820, 600), [
        toggle_row("MusicRow", "Music", "icon_music", 150),
        toggle_row("SoundRow", "Sound effects", "icon_sound_on", 50),
        button("ControlsButton", "Controls", "blue", (-165, -60), (310, 84), "Close", "icon_wheel"),
        button("LanguageButton", "Language", "purple", (165, -60), (310, 84), "Close", "icon_star"),
        button("PrivacyButton", "Privacy policy", "grey", (0, -165), (420, 80), "Close", caption_size=28),
        node("Version", rect((0, -245), (600, 36)), [text("Parkhaven  v1.0", 22, False, color=INK_SOFT)]),
    ])
    w["MessageWindow"] = window("MessageWindow", "MessageWindowCtrl", "NOTICE", (760, 380), [
        hero_icon("icon_star", (0, 70), 70, "Badge"),
        body_text("Message", (0, -30), (640, 110), 36, INK, "Message"),
        button("OkButton", "OK", "green", (0, -130), (240, 84), "OnClickCloseButton"),
    ], {"MessageText": "Message"})
    w["AlertWindow"] = window("AlertWindow", "AlertWindowCtrl", "", (860, 460), [
        body_text("Are you sure?", (0, 40), (720, 170), 36, INK, "Message"),
        button("Button1", "", "green", (-170, -140), (300, 90), "OnClickButton1", None),
        button("Button2", "", "red", (170, -140), (300, 90), "OnClickButton2", None),
    ], {"TitleText": "Panel/Ribbon/Title", "MessageText": "Message", "Button1Text": "Button1/Label",
        "Button2Text": "Button2/Label", "CloseButton": "Panel/CloseButton"})
    # the alert's buttons carry labels written by the window
    for b in w["AlertWindow"]["children"][0]["children"][1:]:
        b["children"] = [label("", 34)]
    w["AlertWindow"]["components"][0]["showCloseButton"] = True
    w["AlertWindow"]["components"][1]["CloseButton"] = "Panel/CloseButton"
    for bt in ("CloseButton",):
        pass
    w["LogWindow"] = window("LogWindow", "LogWindowCtrl", "", (640, 220), [
        body_text("Good!", (0, 0), (560, 120), 48, [0.95, 0.55, 0.1, 1], "Log"),
    ], close=False)
    w["OverlayMessageWindow"] = window("OverlayMessageWindow", "OverlayMessageWindowCtrl", "PLEASE WAIT", (760, 340), [
        hero_icon("icon_gift", (0, 40), 80, "Badge"),
        body_text("", (0, -80), (640, 100), 34, INK, "Message"),
    ], {"MessageText": "Message"}, close=False)
    w["PauseWindow"] = simple("PauseWindow", "PauseWindowCtrl", "PAUSED", "icon_pause", "The game is paused.",
                              [("Home", "orange", "OnClickHomeButton", "icon_home"), ("Resume", "green", "Close", "icon_play")], (820, 540))
    w["QuitWindow"] = simple("QuitWindow", "QuitWindowCtrl", "QUIT", "icon_back", "Do you really want to leave Parkhaven?",
                             [("Stay", "green", "Close", None), ("Quit", "red", "Close", None)], (820, 500))
    w["LoadingWindow"] = window("LoadingWindow", "LoadingWindowCtrl", "LOADING", (700, 360), [
        hero_icon("icon_car", (0, 30), 90, "Badge"),
        node("Bar", rect((0, -100), (520, 40)), [{"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"}],
             [node("Fill", rect((4, 0), (360, 30), (0, 0.5), pivot=(0, 0.5)), [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": [0.35, 0.8, 0.3, 1]}])]),
    ], close=False)
    w["NewFeatureWindow"] = simple("NewFeatureWindow", "NewFeatureWindowCtrl", "NEW!", "icon_gift", "Something new is waiting for you.",
                                   [("Great!", "green", "Close", None)])
    w["ProfileWindow"] = window("ProfileWindow", "ProfileWindowCtrl", "PROFILE", (820, 540), [
        hero_icon("icon_trophy", (0, 110), 100, "Badge"),
        node("Rank", rect((0, 10), (600, 50)), [text("Rank 0", 36, True)]),
        node("Nickname", rect((0, -70), (520, 80)), [{"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True}],
             [node("Text", rect((0, 0), (480, 60)), [text("Player", 32, False, "MiddleLeft")])]),
        button("OkButton", "OK", "green", (0, -185), (240, 84), "Close"),
    ])
    w["LoginWindow"] = window("LoginWindow", "LoginWindowCtrl", "LOGIN", (820, 480), [
        body_text("Choose a user name", (0, 80), (600, 60), 32),
        node("UserName", rect((0, -10), (560, 80)), [{"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True}],
             [node("Text", rect((0, 0), (520, 60)), [text("", 32, False, "MiddleLeft")])]),
        button("LoginButton", "Login", "green", (0, -140), (260, 84), "Close"),
    ])
    w["ResourceExpenditureWindow"] = node("ResourceExpenditureWindow", STRETCH, [
        {"type": "ResourceExpenditureWindowCtrl", "ItemsContainer": "ItemsContainer"}], [node("ItemsContainer", rect(size=(10, 10)))])
    w["MainMenuWindow"] = simple("MainMenuWindow", "MainMenuWindowCtrl", "PARKHAVEN", "icon_car", "Park every car, build your kingdom.",
                                 [("Play", "green", "Close", "icon_play"), ("Shop", "blue", "Close", "icon_cart")])

    # windows whose screens come later: a finished frame with their main content
    later = [
        ("ResultWindow", ("ResultWindowCtrl", "LEVEL COMPLETE", "icon_trophy", "You parked every car!", [("Home", "orange", "OnClickHomeButton", "icon_home"), ("Next", "green", "Close", "icon_play")])),
        ("ResultWindowMultiplayer", ("ResultWindowMultiplayerCtrl", "MATCH OVER", "icon_trophy", "The battle is over.", [("Main menu", "orange", "Close", "icon_home"), ("Try again", "green", "Close", None)])),
        ("MissionsWindow", ("MissionsWindowCtrl", "LEVELS", "icon_star", "Pick a level to play.", [("Back", "orange", "OnClickBackButton", "icon_back")])),
        ("ModeSelectionWindow", ("ModeSelectionWindowCtrl", "SELECT MODE", "icon_car", "Classic levels 1-50 or advanced levels 51-100.", [("Classic", "green", "Close", None), ("Advanced", "purple", "Close", None)])),
        ("ControlsWindow", ("ControlsWindowCtrl", "CONTROLS", "icon_wheel", "Choose how you steer: slide, wheel or buttons.", [("Done", "green", "Close", None)])),
        ("BoosterPackPurchaseWindow", ("BoosterPackPurchaseWindowCtrl", "BOOSTER", "icon_gift", "Boost your troops for the next battle.", [("Buy", "green", "Close", "icon_coin")])),
        ("TutorialWindow", ("TutorialWindowCtrl", "HOW TO PLAY", "icon_cap", "Follow the arrows to park your car.", [("Got it", "green", "Close", None)])),
        ("TutorialMessageWindow", ("TutorialMessageWindowCtrl", "TIP", "icon_star", "Tap the highlighted button.", [("OK", "green", "Close", None)])),
        ("LocalGameWindow", ("LocalGameWindowCtrl", "LOCAL MULTIPLAYER", "icon_trophy", "Host a game or join one on this network.", [("Host", "green", "Close", None), ("Join", "blue", "Close", None)])),
        ("MultiplayerWindow", ("MultiplayerWindowCtrl", "MULTIPLAYER", "icon_trophy", "Play against a friend nearby.", [("Local game", "green", "Close", None)])),
        ("FeedbackWindow", ("FeedbackWindowCtrl", "FEEDBACK", "icon_heart", "Tell us what you think of Parkhaven.", [("Send", "green", "Close", None)])),
        ("TroopsWindow", ("TroopsWindowCtrl", "TROOPS", "icon_trophy", "Upgrade your units.", [("Close", "orange", "Close", None)])),
        ("DeckWindow", ("DeckWindowCtrl", "DECK", "icon_star", "Choose the units you take into battle.", [("Battle!", "green", "Close", "icon_play")])),
        ("TruckWindow", ("TruckWindowCtrl", "TRUCK", "icon_car", "Paint your army truck.", [("Close", "orange", "Close", None)])),
        ("DailyRewardsWindow", ("DailyRewardsWindowCtrl", "DAILY REWARDS", "icon_gift", "Come back every day for a bigger reward.", [("Collect", "green", "Close", "icon_gift")])),
        ("MissionLoadingWindow", ("MissionLoadingWindowCtrl", "LEVEL", "icon_car", "Get ready to park!", [("Start", "green", "Close", "icon_play")])),
        ("CollectRewardsWindow", ("CollectRewardsWindowCtrl", "REWARDS", "icon_coin", "Your rewards are on their way.", [("Collect", "green", "Close", None)])),
        ("NewRankWindow", ("NewRankWindowCtrl", "NEW RANK!", "icon_trophy", "You reached a new rank.", [("Great!", "green", "Close", None)])),
        ("RateAppWindow", ("RateAppWindowCtrl", "RATE US", "icon_star", "Enjoying Parkhaven? Give us five stars!", [("Later", "grey", "Close", None), ("Rate", "green", "Close", "icon_star")])),
        ("WatchAndEarnWindow", ("WatchAndEarnWindowCtrl", "FREE COINS", "icon_coin", "Watch a short video and earn coins.", [("Watch", "green", "Close", "icon_play")])),
        ("OutOfEnergyWindow", ("OutOfEnergyWindowCtrl", "NO ENERGY", "icon_energy", "Wait for your energy to refill or get more now.", [("Get more", "green", "Close", "icon_energy")])),
        ("ShareAppWindow", ("ShareAppWindowCtrl", "SHARE", "icon_heart", "Share Parkhaven with your friends and earn coins.", [("Share", "blue", "Close", None)])),
        ("FuelRewardAdWindow", ("FuelRewardAdWindowCtrl", "FREE ENERGY", "icon_energy", "Watch a video to fill up your energy.", [("Watch", "green", "Close", "icon_play")])),
        ("AdWindow", ("AdWindowCtrl", "ADVERT", "icon_play", "A short advert, then back to the game.", [("Continue", "green", "Close", "icon_play")])),
        ("ShopWindow", ("ShopWindowCtrl", "SHOP", "icon_cart", "Coins, energy and offers.", [("Close", "orange", "Close", None)])),
        ("PurchaseItemWindow", ("PurchaseItemWindowCtrl", "PURCHASE", "icon_cart", "Buy this item?", [("Cancel", "grey", "Close", None), ("Buy", "green", "Close", "icon_coin")])),
        ("CrateOpenWindow", ("CrateOpenWindowCtrl", "CRATE", "icon_gift", "Tap the crate to open it.", [("Open", "green", "Close", "icon_key")])),
        ("DealPopupWindow", ("DealPopupWindowCtrl", "SPECIAL DEAL", "icon_gem", "A limited offer just for you.", [("Buy", "green", "Close", None)])),
        ("RemoveAdsWindow", ("RemoveAdsWindowCtrl", "NO ADS", "icon_star", "Play without adverts.", [("Buy", "green", "Close", None)])),
        ("PVPWindow", ("PVPWindowCtrl", "PVP", "icon_trophy", "Player versus player is coming soon.", [("OK", "green", "Close", None)])),
        ("SocialMediaWindow", ("SocialMediaWindowCtrl", "FOLLOW US", "icon_heart", "Follow Parkhaven and get rewards.", [("Follow", "blue", "Close", None)])),
        ("CustomBattleWindow", ("CustomBattleWindowCtrl", "CUSTOM BATTLE", "icon_star", "Set up a battle your way.", [("Start", "green", "Close", "icon_play")])),
        ("CrateCollectionWindow", ("CrateCollectionWindowCtrl", "CRATES", "icon_gift", "Your crates.", [("Close", "orange", "Close", None)])),
        ("SpinWheelWindow", ("SpinWheelWindowCtrl", "LUCKY WHEEL", "icon_wheel", "Spin the wheel for a prize.", [("Spin", "green", "Close", None)])),
        ("QuestsWindow", ("QuestsWindowCtrl", "QUESTS", "icon_star", "Finish quests to earn rewards.", [("Close", "orange", "Close", None)])),
        ("QuestBoostWindow", ("QuestBoostWindowCtrl", "BOOST", "icon_star", "Double the reward of this quest.", [("Boost", "green", "Close", "icon_play")])),
        ("StarClickWindow", ("StarClickWindowCtrl", "RATE US", "icon_star", "How many stars do we deserve?", [("Submit", "green", "Close", None)])),
        ("PetsWindow", ("PetsWindowCtrl", "PETS", "icon_paw", "Feed your pets to keep them happy.", [("Feed", "green", "Close", "icon_paw")])),
        ("DrivingSchoolWindow", ("DrivingSchoolWindowCtrl", "DRIVING SCHOOL", "icon_cap", "Twelve lessons and a final test.", [("Start", "green", "Close", "icon_play")])),
        ("DealWindow", ("DealWindowCtrl", "DEAL", "icon_gem", "Today's deal.", [("Buy", "green", "Close", None)])),
        ("GarageWindow", ("GarageWindowCtrl", "GARAGE", "icon_wrench", "Paint, rims, wheels and stickers.", [("Done", "green", "Close", "icon_check")])),
        ("TutorialActionWindow", ("TutorialActionWindowCtrl", "TIP", "icon_cap", "Choose your controls.", [("OK", "green", "Close", None)])),
        ("ModeFinishedWindow", ("ModeFinishedWindowCtrl", "WELL DONE!", "icon_trophy", "You finished every level of this mode.", [("Continue", "green", "Close", None)])),
    ]
    for name, entry in later:
        comp, title, icon, body, buttons = entry
        w[name] = simple(name, comp, title, icon, body, buttons)
    # GameOverlayWindow and RestorePositionWindow: tools/stages/generate_hud.py
    return w


def ui_root():
    counters = []
    # at most three counters show at once; xp and bonus, diamond and bonus never together
    for name, icon, x in [("CoinResourcePanel", "icon_coin", -130), ("KeyResourcePanel", "icon_key", -390),
                          ("DiamondResourcePanel", "icon_energy", -650), ("BonusResourcePanel", "icon_gem", -650),
                          ("XPResourcePanel", "icon_star", -910)]:
        counters.append(node(name, rect((x, -50), (220, 64), (1, 1), pivot=(1, 0.5)), None,
                             [node("Icon", rect((-110, 0), (72, 72)), [image(icon, preserve=True)])],
                             template="UI/Parts/ResourceCounter"))
    root = node("UIRoot", STRETCH, [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1500, 750], "matchWidthOrHeight": 0},
        {"type": "ScaleWidthCamera", "CanvasScaler": "."},
        {"type": "WindowController", "Overlay": "Overlay", "PopupOverlay": "PopupOverlay",
         "MenuButtonNotificationComponent": "Chrome/MenuButton/Badge", "ArmatureUIPrefabPlaceHolder": "Chrome/PreviewHolder",
         "MenuButton": "Chrome/MenuButton", "ResourcePanel": "Chrome", "CoinResourcePanel": "Chrome/CoinResourcePanel",
         "XPResourcePanel": "Chrome/XPResourcePanel", "BonusResourcePanel": "Chrome/BonusResourcePanel",
         "KeyResourcePanel": "Chrome/KeyResourcePanel", "DiamondResourcePanel": "Chrome/DiamondResourcePanel",
         "TitleText": "Chrome/Title", "RankText": "Chrome/Rank", "MenuPanel": "MenuPanel",
         "MenuFillerPanel": "Chrome/MenuFillerPanel", "BackButton": "Chrome/BackButton"},
        {"type": "UIController", "BG": "BG", "Design": "Design", "MessageLogContainer": "MessageLog",
         "FPSCounter": "FPSCounter", "PopupOverlay": "Popups", "PopupBlocker": "PopupBlocker",
         "skinColors": [[1, 1, 1, 1], [1, 0.85, 0.2, 1], [0.9, 0.25, 0.2, 1], [0.25, 0.5, 0.95, 1]]},
    ], [
        node("BG", STRETCH, [{"type": "Image", "sprite": "bg_sky"}]),
        node("Overlay", STRETCH),
        node("Chrome", STRETCH, [], [
            node("PreviewHolder", rect(size=(10, 10))),
            round_button("BackButton", "icon_back", "blue", (64, -50), 84, (0, 1), "OnClickBackButton", "MenuPanel"),
            node("MenuFillerPanel", rect((64, -50), (84, 84), (0, 1)), [image("circle_yellow")],
                 [node("Icon", rect((0, 2), (52, 52)), [image("icon_car", preserve=True)])]),
            node("Rank", rect((170, -50), (220, 48), (0, 1), pivot=(0, 0.5)), [text("Rank 0", 30, True, "MiddleLeft", WHITE), shadow()]),
            node("Title", rect((0, -50), (600, 60), (0.5, 1)), [text("", 40, True, color=WHITE), shadow()]),
            round_button("MenuButton", "icon_settings", "orange", (-64, -50), 84, (1, 1), "OnClickMenuButton", "."),
        ] + counters),
        node("MenuPanel", rect((0, 0), (420, 0), (1, 0), (1, 1), (1, 0.5)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.12, 0.14, 0.26, 0.96], "raycastTarget": True},
            {"type": "MenuPanelCtrl", "MenuAnimator": "MenuPanel"},
            {"type": "Animator", "controller": "Animators/MenuPanel", "realTime": True},
        ], [
            node("Title", rect((0, -60), (360, 60), (0.5, 1)), [text("MENU", 40, True, color=WHITE), shadow()]),
            button("CloseMenuButton", "Close", "orange", (0, 90), (300, 84), "CloseMenu", "icon_close", "MenuPanel"),
        ]),
        node("PopupOverlay", STRETCH),
        node("MessageLog", rect((0, -150), (720, 170), (0.5, 1), pivot=(0.5, 1)), [
            {"type": "VerticalLayoutGroup", "spacing": 6, "childForceExpandHeight": False, "childControlHeight": True, "childControlWidth": True},
        ]),
        node("PopupBlocker", STRETCH, [{"type": "Image", "sprite": "white", "color": [0, 0, 0, 0.35], "raycastTarget": True}], active=False),
        node("Popups", STRETCH),
        node("FPSCounter", rect((12, 12), (200, 30), (0, 0), pivot=(0, 0)), [text("60 FPS", 20, True, "LowerLeft", WHITE)], active=False),
        node("Design", STRETCH, active=False),
    ])
    root["children"][2]["children"][5]["children"].append(
        node("Badge", rect((30, 30), (40, 40)), [image("badge"), {"type": "NotificationComponentCtrl", "NotificationCountText": "Chrome/MenuButton/Badge/Count"}],
             [node("Count", STRETCH, [text("0", 22, True, color=WHITE)])], active=False))
    return root


MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "manifest.json")


def write(path, doc, manifest):
    """Writes one template unless someone else changed the file since this
    tool last wrote it (a screen's owner takes its template over)."""
    full = os.path.join(ROOT, path + ".json")
    body = json.dumps(doc, indent=1) + "\n"
    digest = hashlib.sha256(body.encode()).hexdigest()
    if os.path.exists(full):
        with open(full, "rb") as f:
            current = hashlib.sha256(f.read()).hexdigest()
        if current != manifest.get(path) and current != digest:
            print(f"skipped {path}: changed by hand since it was generated", file=sys.stderr)
            return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(body)
    manifest[path] = digest


def main():
    docs = {}
    docs.update(parts())
    docs.update(windows())
    docs["UIRoot"] = ui_root()
    manifest = {}
    if os.path.exists(MANIFEST):
        with open(MANIFEST) as f:
            manifest = json.load(f)
    for path, doc in sorted(docs.items()):
        write(path, doc, manifest)
    with open(MANIFEST, "w") as f:
        json.dump(dict(sorted(manifest.items())), f, indent=1)
        f.write("\n")
    print(f"{len(docs)} templates written to {os.path.normpath(ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
