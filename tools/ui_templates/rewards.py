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
        node("Count", rect((28, 0), (size[0] - 64, size[1])), [text(count, font, True, "MiddleLeft", color)]),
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


def templates():
    docs = {
        "QuestsWindow": quests_window(),
        "Parts/QuestItem": quest_item(),
        "QuestBoostWindow": quest_boost_window(),
    }
    return {"UI/" + path: doc for path, doc in docs.items()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
