"""Battle HUD parts made by the battle's own objects (read by
tools/ui_templates/generate.py, which writes them):

  UI/Parts/MoneyBonusItemTapPoint   the cash box's tap point: a button the box's
                                    renderer puts under the HUD's MiddleContainer
                                    and keeps over the box; a soft ring shows it.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("ui_templates", os.path.join(HERE, "..", "ui_templates", "generate.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)
node, rect, image = ui.node, ui.rect, ui.image


def tap_point():
    # The hit area is the whole 150 px square (a thumb over a small box);
    # the ring pulses so the player sees it can be collected.
    pulse = {"type": "Animator", "defaultState": "pulse", "clips": [{
        "name": "pulse", "duration": 1.0, "loop": True, "tracks": [{
            "path": "Ring", "property": "scale", "ease": "InOutSine",
            "keys": [{"time": 0, "value": [0.85, 0.85, 1]}, {"time": 0.5, "value": [1.05, 1.05, 1]},
                     {"time": 1.0, "value": [0.85, 0.85, 1]}]}]}]}
    return node("MoneyBonusItemTapPoint", rect(size=(150, 150)), [
        image("white", color=[1, 1, 1, 0.001], raycast=True),
        {"type": "Button", "transition": "None"},
        {"type": "MoneyBonusItemTapPointCtrl", "RectTransform": "."},
        pulse,
    ], [node("Ring", rect(size=(130, 130)), [image("glow", color=[1, 0.86, 0.35, 0.55])])])


def templates():
    return {"UI/Parts/MoneyBonusItemTapPoint": tap_point()}
