#!/usr/bin/env python3
"""Writes the multiplayer windows of assets/UI: the multiplayer window (local
game, and the quick game against the simulated opponent in development), the
local-network lobby with its two pages, the match result, the
player-versus-player teaser and the small name tag the battle HUD nests,
built from the shared parts of tools/ui_templates/generate.py, which writes
them.

Layout is for the 1500 x 750 reference canvas. Run from anywhere:
    python3 tools/ui_templates/generate.py
Deterministic; the output is committed.
"""
import generate as ui  # the shared parts; this script's folder is on the path

node, rect, image, text, shadow, STRETCH = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH
WHITE, INK, INK_SOFT, GOLD = ui.WHITE, ui.INK, ui.INK_SOFT, ui.GOLD
button, round_button, window, hero_icon, body_text = ui.button, ui.round_button, ui.window, ui.hero_icon, ui.body_text

GREEN = [0.25, 0.62, 0.25, 1]
RED = [0.8, 0.25, 0.2, 1]
CARD_BG = [1, 0.95, 0.84, 1]
NIGHT = [0.12, 0.14, 0.26, 0.95]


def back_button(action="OnClickBackButton"):
    """The frame's round close button, bound to the window's own back action."""
    return node("BackButton", rect((-14, -14), (86, 86), (1, 1)), [{"type": "WindowButtonCtrl", "action": action}],
                [node("Icon", rect((0, 2), (50, 50)), [image("icon_close", preserve=True)])], template="UI/Parts/RoundButton_red")


def blink_animator(path=""):
    """The card's "blinkonce": a short pop of the whole card."""
    return {"type": "Animator", "realTime": True, "clips": [
        {"name": "blinkonce", "duration": 0.36, "tracks": [
            {"path": path, "property": "scale", "ease": "OutQuad",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.12, "value": [1.08, 1.08, 1]}, {"time": 0.36, "value": [1, 1, 1]}]}]}]}


def searching_animator():
    """The name line's pulse while nobody is on the card."""
    return {"type": "Animator", "realTime": True, "defaultState": "searching", "clips": [
        {"name": "searching", "duration": 1.2, "loop": True, "tracks": [
            {"path": "", "property": "scale", "ease": "InOutQuad",
             "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.6, "value": [1.06, 1.06, 1]}, {"time": 1.2, "value": [1, 1, 1]}]}]}]}


def user_card(name, root, pos, flag, side_colour):
    """A player card (UserComponentCtrl): picture, name, winner ribbon. `root`
    is the card's path from the window."""
    return node(name, rect(pos, (300, 340)), [
        {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": CARD_BG, "raycastTarget": False},
        {"type": "UserComponentCtrl", "NameText": root + "/Name", "ProfilepicComponentImage": root + "/Picture",
         "WinnerElements": root + "/Winner", "Animator": root, "NameTextAnimator": root + "/Name"},
        blink_animator(),
    ], [
        node("Band", rect((0, -6), (288, 56), (0.5, 1), pivot=(0.5, 1)), [
            {"type": "Image", "sprite": "rounded_rect", "imageType": "Sliced", "color": side_colour, "raycastTarget": False}]),
        node("Shadow", rect((0, 8), (190, 46)), [image("shadow_soft", [0, 0, 0, 0.35])]),
        node("Picture", rect((0, 50), (180, 180)), [image("circle_grey")], [
            node("Ring", rect((0, 0), (196, 196)), [image("circle", [1, 1, 1, 0.0])]),
            node("Flag", rect((6, 4), (120, 120)), [image(flag, preserve=True)]),
        ]),
        node("Name", rect((0, -92), (280, 56)), [text("Searching.", 32, True, color=RED, best_fit=True), shadow((0, -2), 0.5), searching_animator()]),
        node("Plate", rect((0, -92), (286, 64)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": NIGHT, "raycastTarget": False}]),
        node("Winner", rect((0, 150), (260, 84)), [], [
            node("Glow", rect((0, -10), (240, 120)), [image("glow", [1, 0.85, 0.3, 0.85])]),
            node("Ribbon", rect((0, -18), (250, 60)), [{"type": "Image", "sprite": "ribbon", "imageType": "Sliced", "raycastTarget": False}], [
                node("Label", rect((0, 6), (220, 44)), [text("WINNER", 30, True, color=WHITE), shadow((0, -2), 0.45)]),
            ]),
            node("Trophy", rect((0, 30), (64, 64)), [image("icon_trophy", preserve=True)]),
        ], active=False),
    ])


def _card_order(card):
    # the name plate draws under the name: it comes first among the children
    kids = card["children"]
    plate = next(k for k in kids if k["name"] == "Plate")
    kids.remove(plate)
    kids.insert(kids.index(next(k for k in kids if k["name"] == "Name")), plate)
    return card


def versus(pos):
    return node("Versus", rect(pos, (120, 120)), [image("circle_orange")], [
        node("Label", STRETCH, [text("VS", 46, True, color=WHITE), shadow((0, -3), 0.5)]),
    ])


# ---------------------------------------------------------------- multiplayer window

def mode_card(name, title, subtitle, colour, x, action, art, caption):
    return node(name, rect((x, 0), (330, 380)), [
        {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": CARD_BG, "raycastTarget": False},
    ], [
        node("Art", rect((0, 80), (170, 170)), [image("circle_" + colour)], [
            node("Shadow", rect((0, -60), (120, 30)), [image("shadow_soft", [0, 0, 0, 0.3])]),
            node("Icon", rect((0, 4), (110, 110)), [image(art, preserve=True)]),
        ]),
        node("Title", rect((0, -30), (310, 50)), [text(title, 36, True, color=INK)]),
        node("Subtitle", rect((0, -74), (300, 40)), [text(subtitle, 24, False, color=INK_SOFT, best_fit=True)]),
        button("Button", caption, "green" if colour == "green" else "purple", (0, -140), (240, 80), action, "icon_play"),
    ])


def multiplayer_window():
    body = [
        mode_card("LocalGameButton", "LOCAL GAME", "A friend on this network", "green", -190, "OnClickLocalGameButton",
                  "icon_follow_friends", "PLAY"),
        mode_card("NPCButton", "QUICK GAME", "A quick battle, a tough rival", "purple", 190, "OnClickNPCButton",
                  "battle_flag_enemy", "FIGHT"),
        back_button(),
    ]
    return window("MultiplayerWindow", "MultiplayerWindowCtrl", "MULTIPLAYER", (900, 560), body,
                  {"NPCButton": "NPCButton"}, close=False)


# ---------------------------------------------------------------- lobby

def lobby_window():
    L = "Body/LookingClientsContainer"
    J = "Body/JoinLobbyContainer"
    search = node("LookingClientsContainer", STRETCH, [], [
        node("Count", rect((0, 200), (600, 50)), [text("FOUND 0 PLAYERS", 34, True, color=INK)]),
        node("Radar", rect((0, 40), (560, 220)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": NIGHT, "raycastTarget": False}], [
            node("Pulse", rect((-190, 0), (150, 150)), [image("glow", [0.45, 0.9, 0.5, 0.7])], [
                node("Dish", rect((0, 0), (110, 110)), [image("circle_green")], [
                    node("Icon", rect((0, 2), (70, 70)), [image("icon_follow_friends", preserve=True)])]),
            ]),
            node("Caption", rect((70, 40), (340, 40)), [text("HOST", 24, True, "MiddleLeft", [0.7, 0.78, 1, 1])]),
            node("HostName", rect((70, -10), (360, 60)), [text("(LOOKING FOR PLAYERS)", 30, True, "MiddleLeft", WHITE, best_fit=True), shadow()]),
        ]),
        round_button("LeftButton", "icon_arrow_left", "blue", (-350, 40), 84, action="OnClickLeftButton"),
        round_button("RightButton", "icon_arrow_right", "blue", (350, 40), 84, action="OnClickRightButton"),
        button("HostButton", "HOST", "green", (-160, -200), (280, 88), "OnClickHostButton", "icon_home"),
        button("JoinButton", "JOIN", "blue", (160, -200), (280, 88), "OnClickJoinButton", "icon_play"),
        node("Hint", rect((0, -120), (760, 40)), [text("Host a battle, or join one heard on this network.", 24, False, color=INK_SOFT)]),
    ])
    joined = node("JoinLobbyContainer", STRETCH, [], [
        _card_order(user_card("UserComponent", J + "/UserComponent", (-250, 40), "battle_flag_user", [0.3, 0.55, 0.95, 1])),
        _card_order(user_card("OpponentComponent", J + "/OpponentComponent", (250, 40), "battle_flag_enemy", [0.9, 0.35, 0.3, 1])),
        versus((0, 60)),
        button("JoinLobbyActionButton", "Start", "green", (0, -220), (300, 88), "OnClickJoinLobbyActionButton", None),
        node("Waiting", rect((0, -150), (700, 40)), [text("The host starts the battle once both cards show.", 24, False, color=INK_SOFT)]),
    ], active=False)
    discovery = node("ServerDiscovery", rect(size=(10, 10)), [{"type": "ServerDiscovery"}])
    w = window("LocalGameWindow", "LocalGameWindowCtrl", "LOCAL MULTIPLAYER", (1100, 620), [search, joined, discovery, back_button()], {
        "LookingClientsContainer": "LookingClientsContainer", "JoinLobbyContainer": "JoinLobbyContainer",
        "PlayerNameText": "LookingClientsContainer/Radar/HostName", "FoundedPlayersCountText": "LookingClientsContainer/Count",
        "JoinLobbyActionButton": "JoinLobbyContainer/JoinLobbyActionButton",
        "JoinLobbyActionButtonText": "JoinLobbyContainer/JoinLobbyActionButton/Label",
        "ServerDiscovery": "ServerDiscovery",
        "UserComponent": "JoinLobbyContainer/UserComponent", "OpponentComponent": "JoinLobbyContainer/OpponentComponent",
    }, close=False)
    return w


# ---------------------------------------------------------------- result

def stat_row(name, caption, icon, y):
    return node(name, rect((0, y), (300, 56)), [
        {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [0.93, 0.9, 0.84, 1], "raycastTarget": False}], [
        node("Icon", rect((-118, 0), (44, 44)), [image(icon, preserve=True)]),
        node("Caption", rect((-20, 0), (150, 44)), [text(caption, 24, True, "MiddleLeft", INK_SOFT)]),
        node("Value", rect((100, 0), (90, 44)), [text("0", 30, True, "MiddleRight", INK)]),
    ])


def result_window():
    R = "Body"
    x3 = node("X3Panel", rect((0, -92), (300, 84)), [
        {"type": "Image", "sprite": "button_purple", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "DefaultButtonCtrl"},
        {"type": "WindowButtonCtrl", "action": "OnClickGainResourcesPanel"},
        {"type": "Animator", "controller": "Animators/ButtonPress", "realTime": True},
    ], [
        node("Ad", rect((-110, 2), (50, 50)), [image("icon_follow_video", preserve=True)]),
        node("Label", rect((20, 0), (200, 70)), [text("x3 COINS", 32, True, color=WHITE), shadow()]),
    ])
    body = [
        node("VictoryTitle", rect((0, 250), (600, 70)), [text("VICTORY!", 54, True, color=GREEN), shadow((0, -2), 0.2)]),
        node("DefeatTitle", rect((0, 250), (600, 70)), [text("DEFEAT", 54, True, color=RED), shadow((0, -2), 0.2)], active=False),
        _card_order(user_card("UserComponent", R + "/UserComponent", (-360, 20), "battle_flag_user", [0.3, 0.55, 0.95, 1])),
        _card_order(user_card("OpponentComponent", R + "/OpponentComponent", (360, 20), "battle_flag_enemy", [0.9, 0.35, 0.3, 1])),
        node("Stats", rect((0, 60), (340, 250)), [], [
            stat_row("Spent", "Courage spent", "icon_energy", 80),
            stat_row("Deaths", "Deaths", "icon_heart", 16),
            node("Coins", rect((0, -52), (300, 64)), [
                {"type": "Image", "sprite": "panel_inner", "imageType": "Sliced", "color": [1, 0.92, 0.7, 1], "raycastTarget": False}], [
                node("Icon", rect((-110, 0), (52, 52)), [image("icon_coin", preserve=True)]),
                node("Value", rect((30, 0), (200, 56)), [text("0", 40, True, color=INK)]),
            ]),
        ]),
        x3,
        # a row that closes up when Try again is hidden
        node("Buttons", rect((0, -240), (640, 88)), [
            {"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": "MiddleCenter", "childForceExpandWidth": False,
             "childControlWidth": False, "childForceExpandHeight": False, "childControlHeight": False}], [
            button("MainMenuButton", "Main menu", "orange", (0, 0), (290, 88), "OnClickMainMenuButton", "icon_home", caption_size=30),
            button("TryAgainButton", "Try again", "green", (0, 0), (290, 88), "OnClickTryAgainButton", "icon_back", caption_size=30),
        ]),
    ]
    return window("ResultWindowMultiplayer", "ResultWindowMultiplayerCtrl", "MATCH OVER", (1100, 640), body, {
        "SpentText": "Stats/Spent/Value", "DeathsText": "Stats/Deaths/Value", "CoinCountText": "Stats/Coins/Value",
        "UserComponent": "UserComponent", "OpponentComponent": "OpponentComponent", "X3Panel": "X3Panel",
        "TryAgainButton": "Buttons/TryAgainButton", "VictoryTitle": "VictoryTitle", "DefeatTitle": "DefeatTitle",
    }, close=False)


# ---------------------------------------------------------------- teaser and tag

def pvp_window():
    body = [
        node("Arena", rect((0, 70), (520, 190)), [
            {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": NIGHT, "raycastTarget": False}], [
            node("Left", rect((-160, 0), (140, 140)), [image("circle_blue")], [node("Flag", rect((4, 2), (96, 96)), [image("battle_flag_user", preserve=True)])]),
            versus((0, 0)),
            node("Right", rect((160, 0), (140, 140)), [image("circle_red")], [node("Flag", rect((4, 2), (96, 96)), [image("battle_flag_enemy", preserve=True)])]),
        ]),
        body_text("Battle players from all over the world. Coming soon!", (0, -80), (720, 80), 32, INK),
        button("OkButton", "OK", "green", (0, -190), (260, 88), "OnClickCloseButton"),
        back_button("OnClickCloseButton"),
    ]
    return window("PVPWindow", "PVPWindowCtrl", "PVP", (900, 560), body, close=False)


def joined_user_tag():
    """A small name tag (JoinedUserComponentCtrl) the battle HUD nests."""
    return node("JoinedUserComponent", rect(size=(260, 56)), [
        {"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": NIGHT, "raycastTarget": False},
        {"type": "JoinedUserComponentCtrl", "NameText": "Name", "ReadyLabel": "Ready"},
    ], [
        node("Dot", rect((-106, 0), (34, 34)), [image("circle_green")]),
        node("Name", rect((16, 0), (200, 48)), [text("", 26, True, "MiddleLeft", WHITE, best_fit=True), shadow()]),
        node("Ready", rect((96, 0), (40, 40)), [image("icon_check", preserve=True)], active=False),
    ])


def templates():
    docs = {
        "MultiplayerWindow": multiplayer_window(),
        "LocalGameWindow": lobby_window(),
        "ResultWindowMultiplayer": result_window(),
        "PVPWindow": pvp_window(),
        "Parts/JoinedUserComponent": joined_user_tag(),
    }
    return {"UI/" + path: doc for path, doc in docs.items()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
