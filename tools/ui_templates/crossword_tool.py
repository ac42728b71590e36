#!/usr/bin/env python3
"""The crossword authoring tool's scene (assets/Scenes/CrosswordGenerator):
on the left the words, cols and rows fields and the tool's controls, on the
right the preview grid (the word game's DisplayComponentCtrl with its
UI/Parts/WordCell cells) and the verdict label. A desktop developer tool on
the 1500 x 750 reference canvas; `parkhaven --crossword-tool DIR` opens it.

Written by tools/ui_templates/generate.py with every other template:
    python3 tools/ui_templates/generate.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generate import (CREAM, INK, INK_SOFT, WHITE, STRETCH, rect, node, image, text, shadow,  # noqa: E402
                      button)

TOOL = "CrosswordGenerator"
# Every lattice of the preview fits 560 units; Automate's levels are 8 x 8.
GRID = 560


def field(name, pos, size, value, placeholder, path, numbers=False):
    field_text = {"type": "Text", "text": "", "fontSize": 34, "alignment": "MiddleLeft", "color": INK,
                  "raycastTarget": False, "supportRichText": False}
    comp = {"type": "InputField", "textComponent": path + "/Text", "placeholder": path + "/Placeholder",
            "text": value, "characterLimit": 2 if numbers else 400}
    if numbers:
        comp["contentType"] = "IntegerNumber"
    inner = (size[0] - 36, size[1] - 16)
    return node(name, rect(pos, size), [
        {"type": "Image", "sprite": "input_field", "imageType": "Sliced", "raycastTarget": True}, comp,
    ], [node("Placeholder", rect((0, 0), inner), [text(placeholder, 30, False, "MiddleLeft", [0.6, 0.6, 0.65, 1])]),
        node("Text", rect((0, 0), inner), [field_text])])


def caption(name, s, pos, size=(200, 40), align="MiddleLeft"):
    return node(name, rect(pos, size), [text(s, 26, True, align, INK_SOFT)])


def control(name, label, colour, pos, action, size=(190, 72)):
    return button(name, label, colour, pos, size, action, target=".", caption_size=28)


def scene():
    p = "Panel/"
    panel = node("Panel", rect((-360, -10), (700, 690)), [
        image("panel", CREAM, sliced=True, raycast=True),
    ], [
        node("Ribbon", rect((0, 8), (560, 96), (0.5, 1)), [image("ribbon", sliced=True)], [
            node("Title", rect((0, 8), (500, 64)), [text("CROSSWORD GENERATOR", 36, True, color=WHITE, best_fit=True),
                                                    shadow((0, -3), 0.45)]),
        ]),
        caption("WordsCaption", "WORDS  (separated by ;)", (-90, 235), (460, 40)),
        field("WordsInput", (0, 180), (620, 80), "", "ant;tan;tab;", p + "WordsInput"),
        caption("ColsCaption", "COLS", (-250, 95), (120, 40)),
        field("ColsInput", (-120, 95), (130, 72), "8", "8", p + "ColsInput", numbers=True),
        caption("RowsCaption", "ROWS", (60, 95), (120, 40)),
        field("RowsInput", (190, 95), (130, 72), "8", "8", p + "RowsInput", numbers=True),
        control("GenerateButton", "Generate", "green", (0, 0), "OnClickGenerateButton", (620, 84)),
        control("LoadButton", "Load", "blue", (-210, -100), "OnClickLoadButton"),
        control("PrevButton", "Prev", "blue", (0, -100), "OnClickPrevButton"),
        control("NextButton", "Next", "blue", (210, -100), "OnClickNextButton"),
        control("SaveButton", "Save", "orange", (-210, -190), "OnClickSaveButton"),
        control("CopyButton", "Copy", "purple", (0, -190), "OnClickCopyButton"),
        control("AutomateButton", "Automate", "red", (210, -190), "Automate"),
        control("PrepareButton", "Prepare", "grey", (-210, -280), "OnClickPrepareButton"),
        control("MakeFinalButton", "Make final", "grey", (0, -280), "OnClickMakeFinalButton"),
        control("JoinButton", "Join", "grey", (210, -280), "OnClickJoinButton"),
    ])
    preview = node("Preview", rect((370, 20), (GRID + 60, GRID + 60)), [
        image("panel", [0.98, 0.96, 1.0, 0.92], sliced=True),
    ], [
        node("Grid", rect((0, 0), (GRID, GRID)), [
            {"type": "GridLayoutGroup", "cellSize": [64, 64], "spacing": [6, 6], "childAlignment": "MiddleCenter",
             "constraint": "FixedColumnCount", "constraintCount": 8},
            {"type": "DataListComponentCtrl"},
            {"type": "DisplayComponentCtrl", "DataList": "Preview/Grid"},
        ]),
    ])
    verdict = node("Verdict", rect((370, -325), (400, 70)), [text("VALID", 48, True, color=WHITE), shadow((0, -3), 0.5)])
    return node(TOOL, STRETCH, [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1500, 750],
         "matchWidthOrHeight": 0.5},
        {"type": TOOL, "WordsText": p + "WordsInput", "ColsText": p + "ColsInput", "RowsText": p + "RowsInput",
         "DisplayComponent": "Preview/Grid", "ValidityText": "Verdict"},
    ], [
        node("BG", STRETCH, [image("bg_sky", [0.78, 0.66, 1.0, 1])], [
            node("Haze", rect((0, 0), (0, 300), (0, 0), (1, 0), (0.5, 0)), [image("glow", [1, 0.8, 0.95, 0.35])]),
        ]),
        panel, preview, verdict,
    ])


def templates():
    return {"Scenes/CrosswordGenerator": scene()}
