#!/usr/bin/env python3
"""Describes the kingdom map window and its row (assets/UI/MapsWindow.json,
UI/Parts/MapItem.json); tools/ui_templates/generate.py writes them.
Deterministic; the output is committed. Run from anywhere:
    python3 tools/ui_templates/generate.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from village import rect, stretch, text, image, icon  # noqa: E402  the hub's shared helpers


def map_item():
    dashes=[image("Dash%d"%i,0,20+i*60,22,36,"rounded_rect",[1,1,1,0.95],ax=0.5,ay=0,sliced=True) for i in range(9)]
    row={"name":"MapItem","rect":rect(0,0,700,270),
     "components":[{"type":"MapItemCtrl","Container":"Container","NameText":"Container/NamePlate/Name","Thumb":"Container/Frame",
                    "Path":"PathMask/Path","PathMask":"PathMask","ThumbHolder":"Container/Frame/ThumbHolder"},
                   {"type":"LayoutElement","preferredHeight":270,"preferredWidth":700}],
     "children":[
       {"name":"PathMask","rect":rect(0,-420,270,540,0.5,0.5,0.5,0),"components":[{"type":"RectMask2D"}],
        "children":[image("Path",0,0,70,540,"rounded_rect",[0.84,0.72,0.5,1],ax=0.5,ay=0,py=0,sliced=True,children=dashes)]},
       {"name":"Container","rect":rect(0,10,300,230),
        "children":[image("Frame",0,10,290,180,"panel",[1,1,1,1],sliced=True,children=[
            {"name":"ThumbHolder","rect":rect(0,0,260,150),"components":[{"type":"CanvasGroup","alpha":1.0,"blocksRaycasts":False}]}]),
          image("NamePlate",0,-92,250,50,"ribbon",sliced=True,children=[text("Name",0,4,230,40,"Kingdom",26)])]}]}
    return row


def maps_window():
    win={"template":"UI/Parts/WindowFrame","name":"MapsWindow","rect":stretch(),
     "components":[{"type":"WindowFrameCtrl","title":"KINGDOM MAP","panelSize":[820,610]},
       {"type":"MapsWindowCtrl","WindowAnimator":".","MapItem":"UI/Parts/MapItem","ScrollView":"Body/ScrollView",
        "DataList":"Body/ScrollView/Content","NewMapUnlockedPanel":"Body/NewMapUnlockedPanel"}],
     "children":[{"name":"Body","rect":rect(0,-35,820,610),"children":[
       {"name":"ScrollView","rect":rect(0,-32,760,556),
        "components":[{"type":"Image","sprite":"rounded_rect","color":[0.55,0.8,0.45,1],"imageType":"Sliced","raycastTarget":True},
                      {"type":"RectMask2D"},
                      {"type":"ScrollRect","content":"Body/ScrollView/Content","horizontal":False,"vertical":True,
                       "scrollSensitivity":4}],
        "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"anchoredPosition":[0,0],"sizeDelta":[0,1620]},
                     "components":[{"type":"VerticalLayoutGroup","childAlignment":"UpperCenter","spacing":0,"childForceExpandWidth":False,"childForceExpandHeight":False,
                                    "padding":{"left":0,"right":0,"top":40,"bottom":20}},
                                   {"type":"ContentSizeFitter","verticalFit":"PreferredSize"},
                                   {"type":"DataListComponentCtrl"}]}]},
       image("NewMapUnlockedPanel",0,40,620,150,"panel_dark",[0.1,0.08,0.25,0.92],sliced=True,children=[
          icon("Star","icon_star",-240,0,80),icon("Star2","icon_star",240,0,80),
          text("Title",0,22,420,56,"NEW KINGDOM!",44,[1,0.86,0.3,1]),
          text("Sub",0,-34,420,36,"A new land to build awaits",24)])]}]}
    return win


def templates():
    return {"UI/Parts/MapItem": map_item(), "UI/MapsWindow": maps_window()}


if __name__ == "__main__":
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui_templates"))
    import generate
    sys.exit(generate.main())
