#!/usr/bin/env python3
"""Writes the six kingdom pictures (assets/Prefabs/Kingdom): ten building groups each, houses
that grow with the level and a castle at level ten.
Deterministic; the output is committed. Run from anywhere:
    python3 tools/village_templates/kingdoms.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def out(path):
    return os.path.join(ROOT, path)

OUT=out('assets/Prefabs/Kingdom')
os.makedirs(OUT, exist_ok=True)
def rect(x,y,w,h,ax=0.5,ay=0.5,px=0.5,py=0.5):
    return {"anchorMin":[ax,ay],"anchorMax":[ax,ay],"pivot":[px,py],"anchoredPosition":[x,y],"sizeDelta":[w,h]}
def img(name,x,y,w,h,sprite,color,rot=None,children=None,sliced=False,py=0.5):
    n={"name":name,"rect":rect(x,y,w,h,py=py),"components":[{"type":"Image","sprite":sprite,"color":color,"raycastTarget":False}]}
    if sliced: n["components"][0]["imageType"]="Sliced"
    if rot is not None: n["transform"]={"rotation":[0,0,rot]}
    if children: n["children"]=children
    return n
def hexc(h,a=1.0):
    h=h.lstrip('#'); return [int(h[i:i+2],16)/255 for i in (0,2,4)]+[a]
THEMES={
 "KingdomHarbor":dict(water="#2f8fd0",ground="#7cc35a",ground2="#5fa845",wall="#f4e6c8",roof="#d9473b",trim="#8c3a2a",accent="#ffd54a",style="gable"),
 "KingdomValley":dict(water="#56b4d8",ground="#9ad46a",ground2="#78b94e",wall="#fff3dc",roof="#e98a2e",trim="#9a5a1c",accent="#ffffff",style="gable"),
 "KingdomBay":dict(water="#23a7c9",ground="#f1d590",ground2="#e2bd6a",wall="#ffffff",roof="#2f7fd1",trim="#1e4f8a",accent="#ff8a65",style="gable"),
 "KingdomSnow":dict(water="#9bc7e4",ground="#eef5fb",ground2="#cfe0ee",wall="#c9a27a",roof="#5a6b8c",trim="#3a4663",accent="#ffffff",style="snow"),
 "KingdomOasis":dict(water="#3cc0c8",ground="#f0c778",ground2="#d9a653",wall="#f7e2b5",roof="#e8f0f5",trim="#b07a3a",accent="#3fa34d",style="dome"),
 "KingdomRoyal":dict(water="#6a8fe0",ground="#8fcf73",ground2="#6fae55",wall="#dcd6e8",roof="#7b4bc4",trim="#4a2d7a",accent="#ffd54a",style="tower"),
}
# Slots: (x, y) in the 400 x 230 picture, back rows first; house size grows with the level.
SLOTS=[(-120,-40),(-55,-62),(15,-66),(85,-50),(140,-20),(-150,10),(-80,20),(95,26),(35,34),(-20,48)]
def house(level,x,y,t):
    s=0.62+0.05*level          # bigger buildings at higher levels
    w=int(46*s); h=int(38*s)
    parts=[]
    style=t["style"]
    if level==10: style="castle"
    wall=hexc(t["wall"]); roof=hexc(t["roof"]); trim=hexc(t["trim"])
    parts.append(img("Shadow",0,-3,w+14,10,"circle",[0,0,0,0.22]))
    parts.append(img("Wall",0,h/2,w,h,"rounded_rect",wall,sliced=True))
    if style in("gable","snow"):
        r=w*0.72
        parts.append(img("Roof",0,h+2,r,r,"white",roof,rot=45))
        parts.append(img("RoofCover",0,h-r*0.36,w+8,r*0.72,"white",[0,0,0,0]))
        if style=="snow": parts.append(img("Snow",0,h+r*0.5,r*0.5,r*0.5,"white",[1,1,1,1],rot=45))
        parts.append(img("Chimney",w*0.28,h+r*0.45,7,14,"white",trim))
    elif style=="dome":
        parts.append(img("Dome",0,h,w*0.8,w*0.8,"circle",roof))
        parts.append(img("Spire",0,h+w*0.42,4,10,"white",hexc(t["accent"])))
    elif style=="tower":
        parts.append(img("Roof",0,h+w*0.25,w*0.62,w*0.62,"white",roof,rot=45))
        parts.append(img("Flag",5,h+w*0.75,12,7,"white",hexc(t["accent"])))
    if style=="castle":
        parts=[img("Shadow",0,-3,w*1.9,12,"circle",[0,0,0,0.22]),
               img("Keep",0,h*0.75,w*1.3,h*1.5,"rounded_rect",wall,sliced=True),
               img("TowerL",-w*0.75,h*0.9,w*0.42,h*1.8,"rounded_rect",wall,sliced=True),
               img("TowerR",w*0.75,h*0.9,w*0.42,h*1.8,"rounded_rect",wall,sliced=True),
               img("CapL",-w*0.75,h*1.85,w*0.34,w*0.34,"white",roof,rot=45),
               img("CapR",w*0.75,h*1.85,w*0.34,w*0.34,"white",roof,rot=45),
               img("CapKeep",0,h*1.55,w*0.6,w*0.6,"white",roof,rot=45),
               img("Flag",6,h*1.55+w*0.45,14,8,"white",hexc(t["accent"])),
               img("Gate",0,h*0.28,w*0.36,h*0.56,"rounded_rect",trim,sliced=True)]
    else:
        parts.append(img("Door",-w*0.18,h*0.22,w*0.22,h*0.44,"rounded_rect",trim,sliced=True))
        parts.append(img("Window",w*0.2,h*0.55,w*0.22,w*0.22,"rounded_rect",hexc("#9fd8ff"),sliced=True))
        if level>=4: parts.append(img("Window2",w*0.2,h*0.2,w*0.22,w*0.2,"rounded_rect",hexc("#9fd8ff"),sliced=True))
    back=[p for p in parts if p["name"] in ("Roof","Snow","Chimney","Dome","Spire","Flag") and style!="castle"]
    parts=[p for p in parts if p not in back]
    parts=parts[:1]+back+parts[1:]
    parts=[p for p in parts if p["name"]!="RoofCover"]
    return {"name":"L%d"%level,"rect":rect(x,y,10,10,py=0),"children":parts}
def tree(name,x,y,c,sc=1.0):
    return {"name":name,"rect":rect(x,y,10,10),"children":[img("Trunk",0,6*sc,5*sc,14*sc,"white",hexc("#7a5230")),img("Crown",0,20*sc,22*sc,22*sc,"circle",c)]}
for name,t in THEMES.items():
    decor=[img("Water",0,0,400,230,"rounded_rect",hexc(t["water"]),sliced=True),
           img("WaterShine",-120,80,90,10,"rounded_rect",[1,1,1,0.25],sliced=True),
           img("WaterShine2",130,-90,70,8,"rounded_rect",[1,1,1,0.25],sliced=True),
           img("IslandEdge",0,-12,380,200,"circle",hexc(t["ground2"])),
           img("Island",0,-4,370,186,"circle",hexc(t["ground"])),
           img("Path",0,-8,240,26,"rounded_rect",[1,1,1,0.35],sliced=True)]
    trees=[tree("Tree1",-170,-30,hexc(t["ground2"]),0.9),tree("Tree2",170,0,hexc(t["ground2"]),1.0),tree("Tree3",-10,-90,hexc(t["ground2"]),0.8),tree("Tree4",150,-60,hexc(t["ground2"]),0.85)]
    order=sorted(range(10),key=lambda i:-SLOTS[i][1])
    buildings=[house(i+1,SLOTS[i][0],SLOTS[i][1],t) for i in order]
    root={"name":name,"rect":rect(0,0,400,230),
      "components":[{"type":"KingdomComponentCtrl","Levels":[{"gameObjects":["Buildings/L%d"%(i+1)]} for i in range(10)],
                     "LightingLayers":"Lighting","RaysLayers":"Rays"}],
      "children":[{"name":"Decor","rect":rect(0,0,400,230),"children":decor},
                  {"name":"Trees","rect":rect(0,0,400,230),"children":trees},
                  {"name":"Buildings","rect":rect(0,0,400,230),"children":buildings},
                  {"name":"Lighting","rect":rect(0,0,400,230),"components":[{"type":"CanvasGroup","alpha":0.0,"blocksRaycasts":False}],
                   "children":[img("Glow",-60,60,260,150,"glow",[1,0.95,0.7,0.35])]},
                  {"name":"Rays","rect":rect(0,0,400,230),"components":[{"type":"CanvasGroup","alpha":1.0,"blocksRaycasts":False}],
                   "children":[img("Ray1",-140,90,16,140,"white",[1,1,0.85,0.10],rot=-25),img("Ray2",-90,90,10,140,"white",[1,1,0.85,0.08],rot=-25)]}]}
    json.dump(root,open(os.path.join(OUT,name+".json"),"w"),indent=1)
print("ok")
