#!/usr/bin/env python3
"""Writes the window templates of assets/UI (and the pets' prefabs) from
their descriptions, one script per group of windows (SOURCES below).

Every template has exactly one description: a path defined by two scripts
is refused. This file holds the shared look (every window nests
UI/Parts/WindowFrame: backdrop, panel, title ribbon, close button; buttons
nest the pill parts) and the windows no other script describes yet, which
show a finished frame with their main content.

The output is committed; run this after changing any description:
    python3 tools/ui_templates/generate.py
CTest runs `generate.py --check`, which fails when a committed file differs
from its description or a file under assets/UI has none.
Deterministic: the same descriptions always give the same files.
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
    w["OverlayMessageWindow"] = window("OverlayMessageWindow", "OverlayMessageWindowCtrl", "PLEASE WAIT", (760, 340), [
        hero_icon("icon_gift", (0, 40), 80, "Badge"),
        body_text("", (0, -80), (640, 100), 34, INK, "Message"),
    ], {"MessageText": "Message"}, close=False)
    # the advert stand-in: a dark screen with the placement, a countdown and a close button
    w["AdVideoWindow"] = node("AdVideoWindow", STRETCH, [
        {"type": "Image", "color": [0.02, 0.03, 0.06, 0.88]},
        {"type": "AdVideoWindowCtrl", "CountdownText": "Screen/Countdown", "PlacementText": "Screen/Title", "CloseButton": "CloseButton"},
    ], [
        node("Screen", rect(size=(960, 540)), [{"type": "Image", "sprite": "panel_dark"}], [
            node("Title", rect((0, -36), (840, 80), (0.5, 1), pivot=(0.5, 1)), [text("ADVERTISEMENT", 46, True, color=WHITE)]),
            node("Art", rect((0, 10), (220, 220)), [image("icon_car", preserve=True)]),
            node("Countdown", rect((0, 36), (840, 70), (0.5, 0), pivot=(0.5, 0)), [text("", 38, color=[1, 0.85, 0.3, 1])]),
        ]),
        node("CloseButton", rect((-36, -36), (96, 96), (1, 1), pivot=(1, 1)),
             [{"type": "Image", "sprite": "circle_red", "raycastTarget": True}, {"type": "Button", "pressedScale": 0.95}],
             [node("Icon", rect(size=(60, 60)), [image("icon_close")])]),
    ])
    # windows whose screens come later: a finished frame with their main content
    later = [
    ]
    for name, entry in later:
        comp, title, icon, body, buttons = entry
        w[name] = simple(name, comp, title, icon, body, buttons)
    # GameOverlayWindow and RestorePositionWindow: tools/stages/generate_hud.py
    return w


def ui_root_frame():
    """The UI root's layers and chrome; common_ui.py completes it as UI/UIRoot."""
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


# ---------------------------------------------------------------- one source per template

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.normpath(os.path.join(HERE, ".."))

# Every script that describes templates, with the folder it lives in. Each
# exposes templates() -> {path under assets/ without ".json": document}.
SOURCES = [
    "ui_templates/generate.py",
    "ui_templates/common_ui.py",
    "ui_templates/progression.py",
    "ui_templates/pets.py",
    "ui_templates/garage_school.py",
    "ui_templates/rewards.py",
    "ui_templates/shop.py",
    "ui_templates/multiplayer.py",
    "ui_templates/battle.py",
    "village_templates/village.py",
    "village_templates/maps.py",
    "stages/generate_hud.py",
    "ui_templates/crossword_tool.py",
    "stages/battle_ui_parts.py",
]


class DuplicateTemplate(Exception):
    pass


class Registry:
    """Templates by path; a second definition of a path is refused, so the
    output never depends on which script ran last."""

    def __init__(self):
        self.docs = {}
        self.origin = {}

    def define(self, path, doc, origin):
        if path in self.docs:
            raise DuplicateTemplate(f"{path} is defined by both {self.origin[path]} and {origin}")
        self.docs[path] = doc
        self.origin[path] = origin

    def define_all(self, docs, origin):
        for path, doc in docs.items():
            self.define(path, doc, origin)


def templates():
    docs = {}
    for path, doc in parts().items():
        docs["UI/" + path] = doc
    for path, doc in windows().items():
        docs["UI/" + path] = doc
    return docs


def _load(rel):
    if rel == "ui_templates/generate.py":
        return sys.modules[__name__]
    import importlib.util
    name = "tpl_" + rel.replace("/", "_").replace(".py", "")
    if name in sys.modules:
        return sys.modules[name]
    spec = importlib.util.spec_from_file_location(name, os.path.join(TOOLS, rel))
    mod = importlib.util.module_from_spec(spec)
    sys.modules[name] = mod
    spec.loader.exec_module(mod)
    return mod


def collect():
    if HERE not in sys.path:
        sys.path.insert(0, HERE)
    reg = Registry()
    for rel in SOURCES:
        reg.define_all(_load(rel).templates(), "tools/" + rel)
    return reg


def serialise(doc):
    return json.dumps(doc, indent=1) + "\n"


def generated_ui_files(reg):
    return {p for p in reg.docs if p.startswith("UI/")}


def check(reg, assets=ASSETS):
    """Differences between the described templates and the files under
    `assets`: changed or missing files, and files under UI/ no script
    describes (made by hand, or left behind by a removed window)."""
    problems = []
    for path, doc in sorted(reg.docs.items()):
        full = os.path.join(assets, path + ".json")
        if not os.path.exists(full):
            problems.append(f"missing: {path}.json (described by {reg.origin[path]})")
            continue
        with open(full, encoding="utf-8") as f:
            if f.read() != serialise(doc):
                problems.append(f"differs: {path}.json from what {reg.origin[path]} describes")
    ui_dir = os.path.join(assets, "UI")
    for dirpath, _, files in os.walk(ui_dir):
        for fn in files:
            if not fn.endswith(".json"):
                continue
            rel = os.path.relpath(os.path.join(dirpath, fn), assets)[:-5].replace(os.sep, "/")
            if rel not in reg.docs:
                problems.append(f"not described by any script: {rel}.json")
    return sorted(problems)


def write_all(reg, assets=ASSETS):
    for path, doc in sorted(reg.docs.items()):
        full = os.path.join(assets, path + ".json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        body = serialise(doc)
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                if f.read() == body:
                    continue
        with open(full, "w", encoding="utf-8") as f:
            f.write(body)


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    try:
        reg = collect()
    except DuplicateTemplate as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    if argv[:1] == ["--check"]:
        assets = argv[1] if len(argv) > 1 else ASSETS
        problems = check(reg, assets)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            print("the committed templates are not what tools/ui_templates/generate.py writes; run it", file=sys.stderr)
            return 1
        print(f"{len(reg.docs)} templates match their descriptions", file=sys.stderr)
        return 0
    write_all(reg)
    print(f"{len(reg.docs)} templates written under {ASSETS}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
