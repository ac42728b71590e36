#!/usr/bin/env python3
"""Writes the 3D menu scene behind the hub (assets/Prefabs/MenuScene.json).
Deterministic; the output is committed. Run from anywhere:
    python3 tools/village_templates/menu_scene.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def out(path):
    return os.path.join(ROOT, path)

def box(name,pos,scale,color,tag="Ground",mesh="Box",collide=True,rot=None):
    n={"name":name,"tag":tag,"transform":{"position":pos,"scale":scale},"components":[{"type":"MeshRenderer","mesh":mesh,"material":{"shader":"Lit","color":color}}]}
    if rot: n["transform"]["rotation"]=rot
    if collide: n["components"].append({"type":"BoxCollider"})
    return n
def tree(name,x,z,h=2.4):
    return {"name":name,"transform":{"position":[x,0,z]},"children":[
        box("Trunk",[0,h/2,0],[0.35,h,0.35],"#6b4a2b","IgnoreCollision","Cylinder",False),
        box("Crown",[0,h+1.0,0],[2.2,2.2,2.2],"#2f7d32","IgnoreCollision","Sphere",False)]}
root={"name":"MenuScene","children":[
  box("Ground",[0,-0.1,0],[80,0.2,80],"#7cae5a"),
  box("Plaza",[0,-0.02,0],[14,0.06,14],"#d9cfbd"),
  box("Platform",[0,0.05,0],[6.2,0.12,6.2],"#3b4a6b","Ground","Cylinder"),
  box("PlatformRing",[0,0.02,0],[6.8,0.08,6.8],"#f2c14e","Ground","Cylinder"),
  {"name":"VehicleParent","transform":{"position":[0,0.12,0],"rotation":[0,-35,0]}},
  {"name":"MainMenuCameraPosition","transform":{"position":[-3.9,2.3,7.4],"rotation":[11,141,0]}},
  # Rims and stickers sit on the side: the camera glides to face the left flank.
  {"name":"StickerSelectionCameraTarget","transform":{"position":[0,0.9,0],"rotation":[0,55,0]}},
  box("Wall",[0,1.5,-12],[30,3,0.6],"#c8b99a","IgnoreCollision"),
  box("Garage",[-7,2.0,-9],[6,4,5],"#e4d6b8","IgnoreCollision"),
  box("GarageRoof",[-7,4.1,-9],[6.4,0.3,5.4],"#c0392b","IgnoreCollision"),
  box("GarageDoor",[-7,1.4,-6.45],[3.6,2.6,0.1],"#5d6d7e","IgnoreCollision"),
  box("Lamp",[4.5,1.6,-3],[0.15,3.2,0.15],"#2c3e50","IgnoreCollision","Cylinder",False),
  box("LampHead",[4.5,3.3,-3],[0.5,0.5,0.5],"#fff3b0","IgnoreCollision","Sphere",False),
  tree("Tree1",8,-8),tree("Tree2",11,-4,3.0),tree("Tree3",-12,-4,2.8),tree("Tree4",6,-13,3.2),tree("Tree5",-3,-15,2.6)]}
json.dump(root,open(out('assets/Prefabs/MenuScene.json'),'w'),indent=1)
print('ok')
