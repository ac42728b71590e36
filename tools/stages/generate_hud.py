#!/usr/bin/env python3
"""Describes the driving HUD (assets/UI/GameOverlayWindow.json) and the
restore-position window (assets/UI/RestorePositionWindow.json), built from
the shared window parts of tools/ui_templates/generate.py.

HUD layout on the 1500 x 750 reference canvas: level caption and collision
counter at the top, pause / camera / controls buttons top right; inside
`Container` (hidden while the camera walks) the steering panel of each
control type bottom left, brake and accelerator bottom right with the gear
selector above them; home and exit top left. Also the controls window
(the three steering choices in one toggle group).

tools/ui_templates/generate.py writes them with every other window:
    python3 tools/ui_templates/generate.py
Deterministic; the output is committed.
"""
import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UI_ROOT = os.path.join(HERE, "..", "..", "assets", "UI")
_spec = importlib.util.spec_from_file_location("ui_templates", os.path.join(HERE, "..", "ui_templates", "generate.py"))
ui = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ui)
node, rect, image, text, shadow, STRETCH, WHITE = ui.node, ui.rect, ui.image, ui.text, ui.shadow, ui.STRETCH, ui.WHITE


def hold(name, icon, colour, pos, size, press, release, anchor=(1, 0), caption=None):
    children = [node("Icon", rect((0, 10 if caption else 2), (size[0] * 0.5, size[0] * 0.5)), [image(icon, preserve=True)])]
    if caption:
        children.append(node("Label", rect((0, -size[1] / 2 + 26), (size[0], 36)), [text(caption, 24, True, color=WHITE), shadow()]))
    return node(name, rect(pos, size, anchor), [
        {"type": "Image", "sprite": "button_square_" + colour, "imageType": "Sliced", "raycastTarget": True},
        {"type": "HoldButtonCtrl", "pressAction": press, "releaseAction": release},
    ], children)


def round_action(name, icon, colour, pos, size, action, anchor=(1, 1), icon_name="Icon"):
    return node(name, rect(pos, (size, size), anchor), [{"type": "WindowButtonCtrl", "action": action}],
                [node(icon_name, rect((0, 2), (size * 0.6, size * 0.6)), [image(icon, preserve=True)])],
                template="UI/Parts/RoundButton_" + colour)


def hud():
    c = "Container/"
    steer = node("ControlsPanelSteerType", rect((230, 200), (320, 320), (0, 0)), None, [
        node("SteeringWheel", rect((0, 0), (300, 300)), [
            {"type": "Image", "sprite": "icon_wheel", "preserveAspect": True, "raycastTarget": True},
            {"type": "SteeringWheelCtrl", "rectTransform": c + "ControlsPanelSteerType/SteeringWheel",
             "Image": c + "ControlsPanelSteerType/SteeringWheel", "SteeringSprites": ["icon_wheel"]},
        ]),
    ])
    slide = node("ControlsPanelSlideType", rect((300, 110), (520, 120), (0, 0)), None, [
        node("Background", rect((0, 0), (500, 36)), [image("progress_bg", sliced=True, raycast=True)]),
        node("Slider", rect((0, 0), (500, 100)), [
            {"type": "Slider", "handleRect": c + "ControlsPanelSlideType/Slider/HandleArea/Handle",
             "minValue": 0, "maxValue": 1, "value": 0.5},
        ], [
            node("HandleArea", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [-90, 0]}, None, [
                node("Handle", rect((0, 0), (90, 90)), [image("slider_handle", raycast=True)]),
            ]),
        ]),
    ], active=False)
    buttons = node("ControlsPanelButtonType", rect((250, 140), (420, 200), (0, 0)), None, [
        hold("LeftSteerButton", "icon_arrow_left", "blue", (-110, 0), (170, 170),
             "OnPressedLeftSteerButton", "OnReleasedLeftSteerButton", anchor=(0.5, 0.5)),
        hold("RightSteerButton", "icon_arrow_right", "blue", (110, 0), (170, 170),
             "OnPressedRightSteerButton", "OnReleasedRightSteerButton", anchor=(0.5, 0.5)),
    ], active=False)
    gearbox = node("GearBox", rect((-210, 330), (150, 110), (1, 0)), [
        {"type": "Image", "sprite": "button_square_yellow", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Button", "transition": "None"},
        {"type": "WindowButtonCtrl", "action": "ToggleReverse"},
    ], [
        node("GearboxNonReversing", STRETCH, [text("D", 56, True, color=WHITE), shadow()]),
        node("GearboxReversing", STRETCH, [text("R", 56, True, color=[1, 0.35, 0.3, 1]), shadow()], active=False),
    ])
    interior = node("Interior", STRETCH, None, [
        node("Dashboard", rect((0, 0), (0, 220), (0, 0), (1, 0), (0.5, 0)),
             [{"type": "Image", "sprite": "panel_dark", "imageType": "Sliced", "color": [0.08, 0.08, 0.1, 0.92]}]),
        node("InteriorSteering", rect((0, 60), (360, 360), (0.5, 0)),
             [{"type": "Image", "sprite": "icon_wheel", "preserveAspect": True}]),
    ], active=False)
    container = node("Container", STRETCH, [
        {"type": "DrivingControlsCtrl",
         "SteeringWheel": c + "ControlsPanelSteerType/SteeringWheel",
         "SteeringSlider": c + "ControlsPanelSlideType/Slider",
         "ControlsPanelSlideType": c + "ControlsPanelSlideType",
         "ControlsPanelSteerType": c + "ControlsPanelSteerType",
         "ControlsPanelButtonType": c + "ControlsPanelButtonType",
         "ControlsChangeButtonIcon": "ControlsChangeButton/Icon",
         "Interior": c + "Interior",
         "InteriorSteering": c + "Interior/InteriorSteering",
         "steeringIconName": "icon_wheel", "buttonIconName": "icon_arrow_right", "sliderIconName": "icon_minus"},
    ], [
        interior,
        steer, slide, buttons,
        hold("BrakePanel", "icon_arrow_down", "red", (-330, 150), (160, 200), "OnPressBrake", "OnReleaseBrake",
             caption="BRAKE"),
        hold("ThrottlePanel", "icon_arrow_up", "green", (-130, 170), (170, 240), "OnPressThrottle", "OnReleaseThrottle",
             caption="GO"),
        gearbox,
    ])
    top = [
        node("CollisionPanel", rect((-340, -50), (200, 70), (0.5, 1)),
             [image("panel_dark", sliced=True), ], [
                 node("Icon", rect((-78, 0), (52, 52)), [image("icon_car", preserve=True)]),
                 node("CollisionCountText", rect((30, 0), (150, 60)), [text("0/2  ", 34, True, color=WHITE), shadow()]),
             ]),
        node("CurrentLevelText", rect((0, -50), (420, 64), (0.5, 1)), [text("LEVEL #1", 42, True, color=WHITE), shadow((0, -3), 0.5)]),
        round_action("PauseButton", "icon_pause", "orange", (-60, -60), 96, "OnClickPauseButton"),
        # home (straight to the village) and exit (asks first), top left
        round_action("HomeButton", "icon_home", "blue", (60, -60), 84, "OnClickHomeButton", anchor=(0, 1)),
        round_action("ExitButton", "icon_close", "red", (160, -60), 84, "OnClickExitGameButton", anchor=(0, 1)),
        round_action("CameraPanel", "icon_play", "blue", (-170, -60), 84, "OnClickCameraChangeButton"),
        round_action("ControlsChangeButton", "icon_wheel", "purple", (-270, -60), 84, "OnClickControlsChangeButton"),
        node("CoinResourcePanel", rect((-420, -50), (220, 64), (1, 1), pivot=(1, 0.5)), None,
             [node("Icon", rect((-110, 0), (72, 72)), [image("icon_coin", preserve=True)])],
             template="UI/Parts/ResourceCounter", active=False),
    ]
    root = node("GameOverlayWindow", STRETCH, [
        {"type": "GameOverlayWindowCtrl",
         "PauseButton": "PauseButton", "CollisionPanel": "CollisionPanel",
         "ControlsChangeButton": "ControlsChangeButton", "ThrottlePanel": c + "ThrottlePanel",
         "BrakePanel": c + "BrakePanel", "GearBox": c + "GearBox", "CameraPanel": "CameraPanel",
         "GearboxReversing": c + "GearBox/GearboxReversing", "GearboxNonReversing": c + "GearBox/GearboxNonReversing",
         "CoinResourcePanel": "CoinResourcePanel", "CollisionCountText": "CollisionPanel/CollisionCountText",
         "CurrentLevelText": "CurrentLevelText", "Container": "Container", "DrivingControls": "Container"},
    ], [container] + top)
    return root


def restore_window():
    w = ui.simple("RestorePositionWindow", "RestorePositionWindowCtrl", "OOPS!", "icon_car",
                  "Watch a video to continue from your last position.",
                  [("No thanks", "grey", "OnClickNoThanksButton", None), ("Continue", "green", "OnClickContinueButton", "icon_play")])
    # The window stays until one of its two buttons is pressed: no frame X.
    w["components"][0]["showCloseButton"] = False
    # The refusal is the first button; the countdown sits where it will appear.
    comp = next(c for c in w["components"] if c["type"] == "RestorePositionWindowCtrl")
    body = next(ch for ch in w["children"] if ch["name"] == "Body")
    first = body["children"][2]
    comp["NoThanksButton"] = "Body/" + first["name"]
    comp["CountDownTimer"] = "Body/CountDown"
    body["children"].append(node("CountDown", dict(first["rect"]), [
        {"type": "Text", "text": "5", "fontSize": 44, "alignment": "MiddleCenter", "color": ui.INK, "raycastTarget": False,
         "fontStyle": "Bold"},
        {"type": "CountDownTimerCtrl", "TimerText": "Body/CountDown"},
    ]))
    return w


def control_card(name, caption, art, x):
    """One choice of the controls window: a card that lights up when on."""
    return node(name, rect((x, 0), (230, 250)), [
        {"type": "Image", "sprite": "button_square_blue", "imageType": "Sliced", "raycastTarget": True},
        {"type": "Toggle", "group": "Body/Choices", "isOn": False, "toggleTransition": "None"},
    ], [
        # shown by the window while this choice is on
        node("Selected", rect((0, 0), (250, 270)), [{"type": "Image", "sprite": "panel_outline", "imageType": "Sliced",
                                                      "color": [1, 0.84, 0.3, 1]}], [
            node("Check", rect((-18, -18), (56, 56), (1, 1)), [image("circle_green")],
                 [node("Icon", rect((0, 1), (36, 36)), [image("icon_check")])]),
        ], active=False),
        node("Art", rect((0, 28), (170, 150)), None, art),
        node("Caption", rect((0, -88), (210, 50)), [text(caption, 32, True, color=WHITE), shadow()]),
    ])


def controls_window():
    """Choose the steering: slider, wheel or two buttons (one toggle group)."""
    slider_art = [
        node("Bar", rect((0, 0), (160, 30)), [image("progress_bg", sliced=True)]),
        node("Handle", rect((0, 0), (64, 64)), [image("slider_handle")]),
    ]
    wheel_art = [node("Wheel", rect((0, 0), (140, 140)), [image("icon_wheel", preserve=True)])]
    buttons_art = [
        node("Left", rect((-42, 0), (76, 76)), [image("button_square_green", sliced=True)],
             [node("Icon", rect((0, 0), (48, 48)), [image("icon_arrow_left", preserve=True)])]),
        node("Right", rect((42, 0), (76, 76)), [image("button_square_green", sliced=True)],
             [node("Icon", rect((0, 0), (48, 48)), [image("icon_arrow_right", preserve=True)])]),
    ]
    return ui.window("ControlsWindow", "ControlsWindowCtrl", "CONTROLS", (900, 560), [
        ui.body_text("How do you want to steer?", (0, 170), (760, 60), 32, ui.INK, "Question"),
        node("Choices", rect((0, 10), (800, 270)), [{"type": "ToggleGroup"}], [
            control_card("SlideToggle", "SLIDER", slider_art, -270),
            control_card("SteerToggle", "WHEEL", wheel_art, 0),
            control_card("ButtonToggle", "BUTTONS", buttons_art, 270),
        ]),
        ui.button("DoneButton", "Done", "green", (0, -205), (260, 84), "OnClickBackButton", "icon_check"),
    ], {"SlideToggle": "Choices/SlideToggle", "SteerToggle": "Choices/SteerToggle", "ButtonToggle": "Choices/ButtonToggle"})


def templates():
    return {"UI/GameOverlayWindow": hud(), "UI/RestorePositionWindow": restore_window(), "UI/ControlsWindow": controls_window()}


if __name__ == "__main__":
    import sys
    sys.exit(ui.main())
