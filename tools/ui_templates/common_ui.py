#!/usr/bin/env python3
"""Templates of the common UI: resource counters and cells, flying icons,
the menu panel, settings, pause, quit, the classic main menu and the message
and information windows. Builds on the shared look of generate.py (window
frame, pill and round buttons) and rewrites the UI root's chrome counters
and menu panel in place.

Written by tools/ui_templates/generate.py with every other template:
    python3 tools/ui_templates/generate.py
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate as g  # noqa: E402

from generate import (INK, INK_SOFT, WHITE, GOLD, STRETCH, rect, node, image, text, shadow, label, button,  # noqa: E402
                      round_button, window, body_text, hero_icon)

RED = [0.86, 0.25, 0.22, 1]
ROW = [1, 0.93, 0.82, 1]

# chrome counters: name -> (resource id, icon, click handler)
COUNTERS = {
    "CoinResourcePanel": (148, "icon_coin", "OnClickCoinResourcePanel"),
    "XPResourcePanel": (155, "icon_star", None),
    "BonusResourcePanel": (677, "icon_gem", None),
    "KeyResourcePanel": (678, "icon_key", None),
    "DiamondResourcePanel": (257, "icon_energy", "OnClickFuelResourcePanel"),
}


def counter_comp(resource_id, extra=None):
    # CountText comes from the counter part itself; paths here are the UI root's.
    c = {"type": "ResourcePanelCtrl", "resourceItemId": resource_id}
    c.update(extra or {})
    return c


def click(action, path):
    return [{"type": "Button", "transition": "None"}, {"type": "WindowButtonCtrl", "action": action, "target": path}]


def switch(name, pos, on=True, graphic_path=None, size=(120, 64)):
    """A toggle; `graphic_path` is its On child's path from the window root."""
    return node(name, rect(pos, size), [
        {"type": "Image", "sprite": "toggle_off", "raycastTarget": True},
        {"type": "Toggle", "graphic": graphic_path, "isOn": on, "transition": "None"},
    ], [node("On", STRETCH, [image("toggle_on")])])


def sound_row(name, caption, icon, y, toggle_path, label_name, width=640):
    """Icon, caption, ON/OFF label and a switch, on a light row."""
    return node(name, rect((0, y), (width, 84)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": ROW}], [
        node("Icon", rect((-width / 2 + 50, 0), (60, 60)), [image("circle_blue")], [node("Glyph", rect((0, 1), (40, 40)), [image(icon)])]),
        node("Caption", rect((-width / 2 + 240, 0), (280, 60)), [text(caption, 30, True, "MiddleLeft")]),
        node(label_name, rect((width / 2 - 230, 0), (110, 50)), [text("ON", 28, True, "MiddleRight", INK_SOFT)]),
        switch("Toggle", (width / 2 - 90, 0), True, toggle_path),
    ])


# ---------------------------------------------------------------- parts

def parts():
    out = {}
    out["Parts/ResourceCounter"] = node("ResourceCounter", rect(size=(220, 64)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.1, 0.12, 0.22, 0.85], "raycastTarget": True},
        {"type": "ResourcePanelCtrl", "CountText": "Count"},
    ], [
        # between the icon and the "+", in a size that holds "100,000" (a
        # fixed size: fitting each new count would cache glyphs in every size)
        node("Count", rect((-4, 0), (128, 56)), [text("0", 26, True, "MiddleCenter", WHITE), shadow()]),
        node("Plus", rect((-4, 0), (44, 44), (1, 0.5), pivot=(1, 0.5)), [image("circle_green")],
             [node("Icon", rect((0, 1), (28, 28)), [image("icon_plus")])]),
    ])
    out["Parts/ResourceItem"] = node("ResourceItem", rect(size=(150, 64)), [
        {"type": "ResourceItemCtrl", "Icon": "Icon", "CountText": "Count"},
        {"type": "LayoutElement", "preferredWidth": 150, "preferredHeight": 64},
    ], [
        node("Icon", rect((-46, 0), (56, 56)), [image("icon_coin", preserve=True)]),
        node("Count", rect((26, 0), (96, 56)), [text("0", 32, True, "MiddleLeft", INK)]),
    ])
    out["Parts/ResourceExpenditureItem"] = node("ResourceExpenditureItem", rect(size=(90, 90)), [
        {"type": "CanvasGroup", "blocksRaycasts": False, "interactable": False},
        {"type": "ResourceExpenditureItemCtrl", "Thumb": "Container/Thumb", "Container": "Container", "CanvasGroup": "."},
    ], [
        node("Container", rect(size=(90, 90)), None, [
            node("Glow", rect(size=(120, 120)), [image("glow", [1, 0.92, 0.5, 0.55])]),
            node("Thumb", rect(size=(84, 84)), [image("icon_coin", preserve=True), shadow((0, -3), 0.4)]),
        ]),
    ])
    out["Parts/MenuItem"] = node("MenuItem", rect(size=(170, 120)), [
        {"type": "Image", "sprite": "button_square_blue", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "MenuItemCtrl", "Thumb": "Thumb", "NameText": "Name", "NotificationComponent": "Badge"},
    ], [
        node("Thumb", rect((0, 16), (56, 56)), [image("icon_settings", preserve=True)]),
        node("Name", rect((0, -36), (160, 36)), [text("", 22, True, color=WHITE, best_fit=True), shadow()]),
        node("Badge", rect((-10, -10), (40, 40), (1, 1)), [image("badge"), {"type": "NotificationComponentCtrl", "NotificationCountText": "Badge/Count"}],
             [node("Count", STRETCH, [text("0", 22, True, color=WHITE)])], active=False),
    ])
    return out


# ---------------------------------------------------------------- windows

def windows():
    w = {}
    # settings: two sound rows, controls / feedback, privacy and reset; developer column on the right
    settings = window("SettingsWindow", "SettingsWindowCtrl", "SETTINGS", (820, 620), [
        node("Main", STRETCH, None, [
            sound_row("MusicRow", "Music", "icon_music", 185, "Body/Main/MusicRow/Toggle/On", "State"),
            sound_row("SoundRow", "Sound effects", "icon_sound_on", 90, "Body/Main/SoundRow/Toggle/On", "State"),
            button("ControlsButton", "Controls", "blue", (-165, -20), (310, 84), "OnClickControlsButton", "icon_wheel"),
            button("FeedbackButton", "Feedback", "purple", (165, -20), (310, 84), "OnClickFeedbackButton", "icon_heart"),
            button("PrivacyButton", "Privacy policy", "grey", (-165, -125), (310, 76), "OnClickPrivacyPolicyButton", caption_size=28),
            button("ResetButton", "Reset progress", "red", (165, -125), (310, 76), "OnClickResetButton", caption_size=28),
            node("Version", rect((0, -235), (600, 36)), [text("Parkhaven  v1.0", 22, False, color=INK_SOFT)]),
        ]),
        node("Developer", rect((610, 0), (300, 460)), [{"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.12, 0.14, 0.26, 0.95]}], [
            node("Caption", rect((0, 190), (260, 44)), [text("DEVELOPER", 26, True, color=GOLD)]),
            button("Coins", "+1000 coins", "yellow", (0, 100), (250, 70), "OnClickCoinsButton", caption_size=24),
            button("Energy", "Fill energy", "green", (0, 15), (250, 70), "OnClickEnergyButton", caption_size=24),
            button("Unlock", "Unlock all", "blue", (0, -70), (250, 70), "OnClickUnlockAllButton", caption_size=24),
            button("Keys", "+5 keys", "purple", (0, -155), (250, 70), "OnClickKeysButton", caption_size=24),
        ], active=False),
    ], {"MainContainer": "Main", "MusicButtonToggle": "Main/MusicRow/Toggle", "SoundButtonToggle": "Main/SoundRow/Toggle",
        "MusicButtonLabel": "Main/MusicRow/State", "SoundEffectsButtonLabel": "Main/SoundRow/State", "RightContainer": "Developer"})
    w["SettingsWindow"] = settings

    # pause: mission, sound switches with a mute button, home / retry / resume and controls
    w["PauseWindow"] = window("PauseWindow", "PauseWindowCtrl", "PAUSED", (860, 600), [
        node("Mission", rect((0, 215), (600, 56)), [text("MISSION 1", 40, True, color=INK), shadow((0, -2), 0.15)]),
        sound_row("MusicRow", "Music", "icon_music", 125, "Body/MusicRow/Toggle/On", "State", 620),
        sound_row("SoundRow", "Sound effects", "icon_sound_on", 30, "Body/SoundRow/Toggle/On", "State", 620),
        node("MuteButton", rect((375, 78), (88, 88)), [
            {"type": "WindowButtonCtrl", "action": "OnClickMuteButton"},
            {"type": "StateChangerCtrl", "EnabledSpriteColor": [1, 1, 1, 1], "DisabledSpriteColor": [0.75, 0.75, 0.8, 1],
             "EnabledTextColor": [1, 1, 1, 1], "DisabledTextColor": [0.9, 0.9, 0.9, 1]},
        ], [node("Icon", rect((0, 2), (58, 58)), [image("icon_sound_off", preserve=True)])], template="UI/Parts/RoundButton_purple"),
        button("ControlsButton", "Controls", "purple", (0, -80), (300, 76), "OnClickControlsButton", "icon_wheel", caption_size=28),
        button("HomeButton", "Home", "orange", (-260, -190), (230, 90), "OnClickHomeButton", "icon_home"),
        button("RetryButton", "Retry", "blue", (0, -190), (230, 90), "OnClickRetryButton", "icon_back"),
        button("ResumeButton", "Resume", "green", (260, -190), (230, 90), "OnClickResumeButton", "icon_play"),
    ], {"MissionText": "Mission", "MusicButtonToggle": "MusicRow/Toggle", "SoundButtonToggle": "SoundRow/Toggle",
        "MusicButtonLabel": "MusicRow/State", "SoundEffectsButtonLabel": "SoundRow/State", "SoundButtonStateChanger": "MuteButton"})
    # the frame's close button resumes as well: a paused game must not stay frozen behind nothing
    w["PauseWindow"]["components"][0]["showCloseButton"] = False

    w["QuitWindow"] = window("QuitWindow", "QuitWindowCtrl", "QUIT GAME", (820, 480), [
        hero_icon("icon_home", (0, 95), 100, "Art"),
        body_text("Do you really want to leave Parkhaven?", (0, -40), (660, 90), 34, INK, "Question"),
        button("NoButton", "Stay", "green", (-160, -160), (280, 90), "OnClickNoButton", "icon_back"),
        button("YesButton", "Quit", "red", (160, -160), (280, 90), "OnClickYesButton", "icon_close"),
    ])

    w["LogWindow"] = window("LogWindow", "LogWindowCtrl", "", (640, 220), [
        body_text("Good!", (0, 0), (560, 120), 52, [0.95, 0.55, 0.1, 1], "Log"),
    ], {"LogText": "Log"}, close=False)
    # a toast has no dimmed backdrop and takes no pointer: the game goes on
    # beneath it (a word being drawn under "Good!" keeps its letters)
    w["LogWindow"]["overrides"] = [{"path": "Dim", "type": "Image", "color": [0, 0, 0, 0], "raycastTarget": False},
                                   {"path": "Panel", "type": "Image", "raycastTarget": False}]

    w["LoadingWindow"] = window("LoadingWindow", "LoadingWindowCtrl", "LOADING", (700, 360), [
        hero_icon("icon_car", (0, 30), 90, "Badge"),
        node("Bar", rect((0, -100), (520, 40)), [{"type": "Image", "sprite": "progress_bg", "imageType": "Sliced"}],
             [node("Fill", rect((4, 0), (360, 30), (0, 0.5), pivot=(0, 0.5)), [{"type": "Image", "sprite": "progress_fill", "imageType": "Sliced", "color": [0.35, 0.8, 0.3, 1]}])]),
    ], close=False)

    w["NewFeatureWindow"] = window("NewFeatureWindow", "NewFeatureWindowCtrl", "NEW!", (860, 560), [
        node("Thumb", rect((0, 120), (180, 180)), [image("icon_gift", preserve=True), shadow((0, -4), 0.3)]),
        node("HeadLine", rect((0, 0), (720, 56)), [text("", 38, True, color=INK, best_fit=True)]),
        body_text("", (0, -85), (720, 110), 30, INK_SOFT, "Description"),
        button("OkButton", "Great!", "green", (0, -200), (260, 88), "Close"),
    ], {"Thumb": "Thumb", "TitleText": "Panel/Ribbon/Title", "HeadLineText": "HeadLine", "DescriptionText": "Description"})

    field_text = {"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleLeft", "color": INK, "raycastTarget": False, "supportRichText": False}
    w["ProfileWindow"] = window("ProfileWindow", "ProfileWindowCtrl", "PROFILE", (820, 540), [
        hero_icon("icon_trophy", (0, 130), 100, "Badge"),
        node("RankLabel", rect((-60, 30), (200, 50)), [text("RANK", 30, True, "MiddleRight", INK_SOFT)]),
        node("Rank", rect((80, 30), (160, 50)), [text("0", 40, True, "MiddleLeft", INK)]),
        node("Nickname", rect((0, -60), (520, 80)), [
            {"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True},
            {"type": "InputField", "textComponent": "Body/Nickname/Text", "placeholder": "Body/Nickname/Placeholder", "characterLimit": 16},
        ], [node("Placeholder", rect((0, 0), (480, 60)), [text("Your nickname", 30, False, "MiddleLeft", [0.6, 0.6, 0.65, 1])]),
            node("Text", rect((0, 0), (480, 60)), [field_text])]),
        button("OkButton", "OK", "green", (0, -180), (240, 84), "OnClickOKButton", "icon_check"),
    ], {"RankText": "Rank", "NicknameInputField": "Nickname"})

    w["LoginWindow"] = window("LoginWindow", "LoginWindowCtrl", "LOGIN", (820, 480), [
        body_text("Choose a user name", (0, 80), (600, 60), 32),
        node("UserName", rect((0, -10), (560, 80)), [
            {"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True},
            {"type": "InputField", "textComponent": "Body/UserName/Text", "characterLimit": 24},
        ], [node("Text", rect((0, 0), (520, 60)), [dict(field_text)])]),
        button("LoginButton", "Login", "green", (0, -140), (260, 84), "OnClickLoginButton"),
    ], {"UserNameInputField": "UserName"})

    w["ResourceExpenditureWindow"] = node("ResourceExpenditureWindow", STRETCH, [
        {"type": "CanvasGroup", "blocksRaycasts": False, "interactable": False},
        {"type": "ResourceExpenditureWindowCtrl", "ItemsContainer": "ItemsContainer"}],
        [node("ItemsContainer", rect(size=(10, 10)))])

    w["MainMenuWindow"] = main_menu()
    return w


def main_menu():
    def tile(name, caption, colour, icon, x, y, action, notify=False):
        b = button(name, caption, colour, (x, y), (230, 96), action, icon, caption_size=24)
        if notify:
            at = "Body/MenuPanel/" + name + "/Badge"
            b["components"].append({"type": "NotifyButtonCtrl", "NotificationComponent": at, "NotificationText": at + "/Count"})
            b["children"].append(node("Badge", rect((-8, -8), (40, 40), (1, 1)), [image("badge")],
                                      [node("Count", STRETCH, [text("", 22, True, color=WHITE)])], active=False))
        return b
    xs = [-375, -125, 125, 375]
    grid = [
        ("CampaignButton", "Levels", "green", "icon_play", "OnClickCampaignButton", False),
        ("MultiplayerButton", "Multiplayer", "blue", "icon_trophy", "OnClickMultiplayerButton", False),
        ("TroopsButton", "Troops", "orange", "icon_wrench", "OnClickUpgradeTroopsButton", True),
        ("TruckButton", "Truck", "purple", "icon_car", "OnClickTruckButton", True),
        ("ShopButton", "Shop", "yellow", "icon_cart", "OnClickShopButton", False),
        ("DailyRewardsButton", "Daily", "green", "icon_gift", "OnClickDailyRewardsButton", True),
        ("LocationsButton", "Locations", "blue", "icon_star", "OnClickLocationsButton", False),
        ("CustomBattleButton", "Custom", "orange", "icon_trophy", "OnClickCustomBattleButton", False),
        ("RateButton", "Rate us", "yellow", "icon_star", "OnClickRateButton", False),
        ("ShareButton", "Share", "blue", "icon_heart", "OnClickShareButton", False),
        ("SocialMediaButton", "Follow", "purple", "icon_heart", "OnClickSocialMediaButton", False),
        ("NoAdsButton", "No ads", "red", "icon_close", "OnClickRemoveAdsButton", False),
    ]
    tiles = [tile(n, c, col, ic, xs[i % 4], 95 - 110 * (i // 4), a, nt) for i, (n, c, col, ic, a, nt) in enumerate(grid)]
    extras = [
        tile("PVPButton", "PVP", "red", "icon_trophy", -375, -235, "OnClickPVPWindow"),
        tile("LeaderboardButton", "Leaders", "grey", "icon_trophy", -125, -235, "OnClickLeaderboardButton"),
        tile("FuelRewardAdButton", "Free energy", "green", "icon_energy", 125, -235, "OnClickFuelRewardAdButton", True),
        tile("GPGLoginButton", "Sign in", "grey", "icon_star", 375, -235, "OnClickGPGLoginButton"),
    ]
    profile = node("ProfilePanel", rect((0, 230), (620, 70)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": ROW, "raycastTarget": True},
                                                                 {"type": "Button", "transition": "None"}, {"type": "WindowButtonCtrl", "action": "OnClickProfilePanel"}], [
        node("Nickname", rect((-120, 0), (320, 56)), [text("Player", 32, True, "MiddleLeft")]),
        node("RankLabel", rect((120, 0), (110, 50)), [text("RANK", 26, True, "MiddleRight", INK_SOFT)]),
        node("Rank", rect((220, 0), (80, 50)), [text("0", 34, True, "MiddleLeft")]),
    ])
    settings = node("SettingsPanel", STRETCH, None, [
        node("MusicRow", rect((0, 150), (640, 84)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": ROW}], [
            node("Caption", rect((-160, 0), (280, 60)), [text("Music", 32, True, "MiddleLeft")]),
            switch("On", (120, 0), True, "Body/SettingsPanel/MusicRow/On/On", (110, 60)),
            switch("Off", (250, 0), False, "Body/SettingsPanel/MusicRow/Off/On", (110, 60)),
        ]),
        node("SoundRow", rect((0, 50), (640, 84)), [{"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": ROW}], [
            node("Caption", rect((-160, 0), (280, 60)), [text("Sound effects", 32, True, "MiddleLeft")]),
            switch("On", (120, 0), True, "Body/SettingsPanel/SoundRow/On/On", (110, 60)),
            switch("Off", (250, 0), False, "Body/SettingsPanel/SoundRow/Off/On", (110, 60)),
        ]),
        button("PrivacyButton", "Privacy policy", "grey", (0, -60), (360, 76), "OnClickPrivacyPolicyButton", caption_size=28),
        button("SettingsBackButton", "Back", "orange", (0, -170), (260, 84), "OnClickSettingsBackButton", "icon_back"),
    ], active=False)
    body = [profile, node("MenuPanel", STRETCH, None, tiles + extras), settings,
            round_button("SettingsButton", "icon_settings", "orange", (-60, -60), 84, (1, 1), "OnClickSettingsButton")]
    return window("MainMenuWindow", "MainMenuWindowCtrl", "PARKHAVEN", (1060, 640), body, {
        "ProfilePanel": "ProfilePanel", "NicknameText": "ProfilePanel/Nickname", "RankLabel": "ProfilePanel/RankLabel",
        "RankText": "ProfilePanel/Rank", "MenuPanel": "MenuPanel", "SettingsPanel": "SettingsPanel",
        "ShopButton": "MenuPanel/ShopButton", "TroopsButton": "MenuPanel/TroopsButton", "TruckButton": "MenuPanel/TruckButton",
        "NoAdsButton": "MenuPanel/NoAdsButton", "RateButton": "MenuPanel/RateButton", "SocialMediaButton": "MenuPanel/SocialMediaButton",
        "ShareButton": "MenuPanel/ShareButton", "GPGLoginButton": "MenuPanel/GPGLoginButton", "LeaderboardButton": "MenuPanel/LeaderboardButton",
        "PVPButton": "MenuPanel/PVPButton", "LocationsButton": "MenuPanel/LocationsButton", "DailyRewardsButton": "MenuPanel/DailyRewardsButton",
        "FuelRewardAdButton": "MenuPanel/FuelRewardAdButton",
        "MusicOnToggle": "SettingsPanel/MusicRow/On", "MusicOffToggle": "SettingsPanel/MusicRow/Off",
        "SoundEffectsOnToggle": "SettingsPanel/SoundRow/On", "SoundEffectsOffToggle": "SettingsPanel/SoundRow/Off"})


# ---------------------------------------------------------------- UI root

def find(n, name):
    for c in n.get("children", []):
        if c.get("name") == name:
            return c
    return None


def menu_panel():
    dev_text = {"type": "Text", "text": "", "fontSize": 26, "alignment": "MiddleCenter", "color": WHITE, "raycastTarget": False, "supportRichText": False}
    coin = node("CoinResourcePanel", rect((0, -140), (260, 64), (0.5, 1)), [counter_comp(148)] + click("OnClickCoinResourcePanel", "MenuPanel"),
                [node("Icon", rect((-128, 0), (72, 72)), [image("icon_coin", preserve=True)])], template="UI/Parts/ResourceCounter")
    toggles = node("Sound", rect((0, -230), (360, 84), (0.5, 1)), None, [
        node("Music", rect((-90, 0), (150, 76)), [{"type": "Image", "sprite": "button_square_grey", "imageType": "Sliced", "raycastTarget": True},
                                                   {"type": "Toggle", "graphic": "MenuPanel/Sound/Music/On", "transition": "None"}], [
            node("On", STRETCH, [{"type": "Image", "sprite": "button_square_green", "imageType": "Sliced"}]),
            node("Icon", rect((0, 2), (46, 46)), [image("icon_music", preserve=True)])]),
        node("SFX", rect((90, 0), (150, 76)), [{"type": "Image", "sprite": "button_square_grey", "imageType": "Sliced", "raycastTarget": True},
                                                {"type": "Toggle", "graphic": "MenuPanel/Sound/SFX/On", "transition": "None"}], [
            node("On", STRETCH, [{"type": "Image", "sprite": "button_square_green", "imageType": "Sliced"}]),
            node("Icon", rect((0, 2), (46, 46)), [image("icon_sound_on", preserve=True)])]),
    ])

    def entry(name, caption, colour, icon, y, action):
        b = button(name, caption, colour, (0, y), (330, 70), action, icon, "MenuPanel", caption_size=28)
        b["rect"] = rect((0, y), (330, 70), (0.5, 1))
        return b
    entries = [
        entry("MapButton", "Kingdom map", "blue", "icon_trophy", -330, "OnClickMapButton"),
        entry("ShopButton", "Shop", "yellow", "icon_cart", -410, "OnClickShopButton"),
        entry("SettingsButton", "Settings", "purple", "icon_settings", -490, "OnClickSettingsButton"),
        entry("ExitButton", "Village", "green", "icon_home", -570, "OnClickExitButton"),
        entry("QuitButton", "Quit", "red", "icon_close", -650, "OnClickQuitButton"),
    ]
    close = round_button("CloseMenuButton", "icon_close", "red", (-50, -50), 76, (1, 1), "CloseMenu", "MenuPanel")
    dev_button = lambda name, cap, colour, pos, action: button(name, cap, colour, pos, (150, 56), action, None, "MenuPanel", caption_size=20)
    dev = node("Developer", rect((-440, 0), (420, 330), (0, 0.5)), [{"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.12, 0.14, 0.26, 0.96], "raycastTarget": True}], [
        node("Caption", rect((0, 135), (380, 40)), [text("DEVELOPER", 24, True, color=GOLD)]),
        node("ResetButton", STRETCH, None, [dev_button("Reset", "Reset", "red", (-90, 80), "OnClickResetButton")]),
        node("MoreCoinsButton", STRETCH, None, [dev_button("MoreCoins", "+10M coins", "yellow", (90, 80), "OnClickMoreCoinsButton")]),
        node("TestAdsPanel", STRETCH, None, [dev_button("RewardAd", "Reward ad", "blue", (-90, 15), "OnClickRewardAdButton"),
                                             dev_button("InterstitialAd", "Interstitial", "blue", (90, 15), "OnClickInterstitialAdButton")]),
        node("FinishUptoPanel", STRETCH, None, [
            node("Input", rect((-90, -60), (160, 56)), [{"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True},
                                                        {"type": "InputField", "textComponent": "MenuPanel/Developer/FinishUptoPanel/Input/Text",
                                                         "contentType": "IntegerNumber", "characterLimit": 5}],
                 [node("Text", rect(size=(140, 48)), [dict(dev_text, color=INK)])]),
            dev_button("Finish", "Finish up to", "green", (90, -60), "OnClickFinishButton")]),
        node("LoginButton", STRETCH, None, [dev_button("Login", "Login", "grey", (0, -125), "OnClickMenuBackButton")]),
    ])
    return [node("Title", rect((0, -60), (300, 60), (0.5, 1)), [text("MENU", 40, True, color=WHITE), shadow()]), close, coin, toggles] + entries + [
        node("Entries", rect((0, 95), (380, 130), (0.5, 0)), [
            {"type": "HorizontalLayoutGroup", "spacing": 6, "childAlignment": "MiddleCenter", "childForceExpandWidth": False, "childControlWidth": False},
            {"type": "DataListComponentCtrl"}]),
        dev]


def patch_root(root):
    root = copy.deepcopy(root)
    if not any(c["type"] == "BackKeyCtrl" for c in root["components"]):
        root["components"].append({"type": "BackKeyCtrl"})
    chrome = find(root, "Chrome")
    for name, (rid, icon, action) in COUNTERS.items():
        n = find(chrome, name)
        if n is None:
            continue
        extra = {}
        kids = [node("Icon", rect((-110, 0), (72, 72)), [image(icon, preserve=True)])]
        if rid == 257:
            base = "Chrome/" + name + "/"
            kids.append(node("Timer", rect((16, -40), (150, 26)), [text("", 20, True, "MiddleCenter", WHITE), shadow(),
                                                                  {"type": "CountDownTimerCtrl", "TimerText": base + "Timer"}], active=False))
            kids.append(node("Unlimited", rect((16, 0), (150, 56)), [text("FULL", 26, True, "MiddleCenter", GOLD), shadow()], active=False))
            extra = {"Timer": base + "Timer", "UnlimitedLabel": base + "Unlimited"}
        n["components"] = [counter_comp(rid, extra)] + (click(action, "Chrome/" + name) if action else [])
        n["children"] = kids
    menu = find(root, "MenuPanel")
    comp = next(c for c in menu["components"] if c["type"] == "MenuPanelCtrl")
    comp.update({"MusicButton": "MenuPanel/Sound/Music", "SFXButton": "MenuPanel/Sound/SFX", "DataList": "MenuPanel/Entries",
                 "CoinResourcePanel": "MenuPanel/CoinResourcePanel", "ResetButton": "MenuPanel/Developer/ResetButton",
                 "TestAdsPanel": "MenuPanel/Developer/TestAdsPanel", "MoreCoinsButton": "MenuPanel/Developer/MoreCoinsButton",
                 "LoginButton": "MenuPanel/Developer/LoginButton", "FinishUptoPanel": "MenuPanel/Developer/FinishUptoPanel",
                 "FinishUptoInputField": "MenuPanel/Developer/FinishUptoPanel/Input"})
    menu["children"] = menu_panel()
    return root


def templates():
    docs = {}
    docs.update(parts())
    docs.update(windows())
    docs["UIRoot"] = patch_root(g.ui_root_frame())
    return {"UI/" + path: doc for path, doc in docs.items()}


if __name__ == "__main__":
    sys.exit(g.main())
