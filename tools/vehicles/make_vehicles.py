#!/usr/bin/env python3
"""Writes the vehicle templates (assets/Prefabs/Vehicles/*.json) and their
body meshes (assets/Meshes/Vehicles/<Name>/*.json).

Every car is built from boxes and cylinders: a painted lower body and roof, a
glass greenhouse with slanted wind- and rear screens, bumpers, grille, mirrors,
head-, tail-, brake- and reversing lamps, number plates, a dashboard and a
steering wheel in the cabin, and four wheels with one child per rim design
("Wheel1", "Wheel2", ...). Physics and tuning values sit beside the geometry
in VEHICLES so one table says how each vehicle looks and drives.

Units: metres, kilograms, newtons, N·m, degrees; +Z forward, +Y up, the root
at ground level under the middle of the car.

Run from the repository root:  python3 tools/vehicles/make_vehicles.py
The output is deterministic; re-running it rewrites the same files.
"""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# python3 make_vehicles.py [ASSETS_DIR]  (default: the repository's assets/)
ASSETS = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
MESH_DIR = "Meshes/Vehicles"
PREFAB_DIR = "Prefabs/Vehicles"

# Rim designs shared by every vehicle: (rim colour, spoke colour, spokes).
RIMS = [
    ("#c8ccd2", "#9aa0a8", 5),  # silver
    ("#2a2c30", "#3c4046", 6),  # black sport
    ("#d4a93a", "#b48a24", 5),  # gold
    ("#c0392b", "#e8e8e8", 4),  # red
]

# Garage paint palette (the first colour is the vehicle's own).
PALETTE = ["#c62828", "#1565c0", "#2e7d32", "#f9a825", "#fafafa", "#212121",
           "#6a1b9a", "#ef6c00", "#00838f", "#8d6e63"]
# The palette starts with each vehicle's own colour (its "paint" index).

VEHICLES = [
    # Template names and item ids follow the catalogue's DRIVING_VEHICLES.
    dict(name="VehicleCityHatch", itemId=901, paint=0, style="hatch",
         length=3.9, width=1.74, clearance=0.26, beltline=0.92, roof=1.46,
         cabinRear=-1.5, cabinFront=0.3, screenRun=0.6, rearRun=0.12,
         wheelbase=2.45, track=1.5, wheelRadius=0.31, wheelWidth=0.22,
         mass=1100, enginePower=1400, brakePower=1400, maxSteer=43, maxSpeed=74),
    dict(name="VehicleDeliveryVan", itemId=902, paint=4, style="van",
         length=4.9, width=1.95, clearance=0.3, beltline=1.05, roof=2.1,
         cabinRear=-2.3, cabinFront=1.15, screenRun=0.5, rearRun=0.0,
         wheelbase=3.0, track=1.68, wheelRadius=0.36, wheelWidth=0.25,
         mass=1900, enginePower=2200, brakePower=2200, maxSteer=40, maxSpeed=68),
    dict(name="VehiclePickup", itemId=903, paint=3, style="pickup",
         length=5.2, width=1.9, clearance=0.4, beltline=1.12, roof=1.82,
         cabinRear=-0.5, cabinFront=0.85, screenRun=0.5, rearRun=0.05,
         wheelbase=3.2, track=1.62, wheelRadius=0.40, wheelWidth=0.28,
         mass=1900, enginePower=2500, brakePower=2300, maxSteer=38, maxSpeed=70),
    dict(name="VehicleSportsCoupe", itemId=904, paint=1, style="coupe",
         length=4.4, width=1.9, clearance=0.2, beltline=0.76, roof=1.2,
         cabinRear=-0.95, cabinFront=0.4, screenRun=0.85, rearRun=0.8,
         wheelbase=2.6, track=1.62, wheelRadius=0.34, wheelWidth=0.28,
         mass=1350, enginePower=2000, brakePower=1800, maxSteer=42, maxSpeed=90),
    # The bus and the fire truck are chunky toys, short enough for the
    # 4.6 m slots (both parking markers inside) and the starter car's aisles.
    dict(name="VehicleSchoolBus", itemId=905, paint=3, style="bus",
         length=4.7, width=1.9, clearance=0.32, beltline=1.2, roof=2.5,
         cabinRear=-2.2, cabinFront=1.65, screenRun=0.25, rearRun=0.0,
         wheelbase=2.7, track=1.6, wheelRadius=0.4, wheelWidth=0.3,
         mass=2700, enginePower=3500, brakePower=3300, maxSteer=42, maxSpeed=60),
    dict(name="VehicleFireTruck", itemId=906, paint=0, style="firetruck",
         length=4.7, width=1.9, clearance=0.36, beltline=1.25, roof=2.45,
         cabinRear=0.8, cabinFront=1.7, screenRun=0.3, rearRun=0.0,
         wheelbase=2.65, track=1.6, wheelRadius=0.43, wheelWidth=0.3,
         mass=3000, enginePower=3900, brakePower=3700, maxSteer=42, maxSpeed=62),
]

# Drive train and wheel data common to all (per-vehicle values above win).
GEARS = 10
# Torque factor per gear: gentle pulls for parking (about 2 to 3.5 m/s² in
# first gear across the six vehicles), falling with each gear so the top
# speed settles where drag (0.1 /s) meets the pull, near 50 to 60 mph.
GEAR_POWER = [0.2, 0.16, 0.13, 0.11, 0.1, 0.09, 0.08, 0.07, 0.06, 0.05]
SUSPENSION_TRAVEL = 0.3   # m
SPRING_PER_KG = 120.0     # N/m per kg of vehicle mass (1250 kg: 150000 N/m over four wheels)
DAMPER_PER_KG = 9.0       # N·s/m per kg


def r3(v):
    return [round(float(x), 4) for x in v]


def box(size, pos, color, rot=None):
    p = {"shape": "box", "size": r3(size), "position": r3(pos), "color": color}
    if rot:
        p["rotation"] = r3(rot)
    return p


def cyl(radius, width, pos, color, axis="x", segments=20, rot=None):
    # Cylinders are built along +Y; a wheel turns about X.
    p = {"shape": "cylinder", "size": r3([radius * 2, width, radius * 2]), "position": r3(pos),
         "color": color, "segments": segments}
    if rot is not None:
        p["rotation"] = r3(rot)
    elif axis == "x":
        p["rotation"] = [0, 0, 90]
    elif axis == "z":
        p["rotation"] = [90, 0, 0]
    return p


def slanted_plate(width, z0, y0, z1, y1, thickness, color, x=0.0):
    """A plate from (z0, y0) to (z1, y1) in the car's side plane."""
    dz, dy = z1 - z0, y1 - y0
    length = math.hypot(dz, dy)
    # Rotation about X that turns +Z toward (dy, dz): positive x tips +Z down.
    angle = -math.degrees(math.atan2(dy, dz))
    return box([width, thickness, length], [x, (y0 + y1) / 2, (z0 + z1) / 2], color, [angle, 0, 0])


def body_meshes(s):
    L, W = s["length"], s["width"]
    gc, belt, roof = s["clearance"], s["beltline"], s["roof"]
    zf, zr = L / 2, -L / 2
    c0, c1 = s["cabinRear"], s["cabinFront"]  # roof from c0 to c1
    run, rrun = s["screenRun"], s["rearRun"]
    meshes = {}

    paint = [box([W, belt - gc - 0.12, L - 0.16], [0, (gc + 0.1 + belt) / 2 + 0.01, 0], "#ffffff")]
    # Rounded-looking nose and tail: a slightly lower, shorter block at each end.
    paint.append(box([W - 0.06, belt - gc - 0.2, 0.12], [0, (gc + 0.1 + belt - 0.08) / 2, zf - 0.11], "#ffffff"))
    paint.append(box([W - 0.06, belt - gc - 0.2, 0.12], [0, (gc + 0.1 + belt - 0.08) / 2, zr + 0.11], "#ffffff"))
    # Roof and pillars.
    paint.append(box([W - 0.18, 0.06, c1 - c0], [0, roof - 0.03, (c0 + c1) / 2], "#ffffff"))
    for side in (-1, 1):
        x = side * (W / 2 - 0.12)
        paint.append(slanted_plate(0.07, c1 + run, belt, c1, roof - 0.03, 0.07, "#ffffff", x))
        if rrun > 0.02:
            paint.append(slanted_plate(0.07, c0 - rrun, belt, c0, roof - 0.03, 0.07, "#ffffff", x))
        else:
            paint.append(box([0.07, roof - belt, 0.08], [x, (roof + belt) / 2, c0 + 0.04], "#ffffff"))
        mid = (c0 + c1) / 2
        paint.append(box([0.06, roof - belt, 0.08], [x, (roof + belt) / 2, mid], "#ffffff"))
    style = s["style"]
    if style == "pickup":
        # Bed walls and tailgate behind the cabin.
        bed0, bed1 = zr + 0.12, c0 - rrun - 0.08
        for side in (-1, 1):
            paint.append(box([0.07, 0.35, bed1 - bed0], [side * (W / 2 - 0.035), belt + 0.17, (bed0 + bed1) / 2], "#ffffff"))
        paint.append(box([W, 0.35, 0.07], [0, belt + 0.17, bed0], "#ffffff"))
        paint.append(box([W, 0.35, 0.07], [0, belt + 0.17, bed1], "#ffffff"))
    if style in ("bus", "van"):
        # Window pillars along the sides.
        n = max(2, int((c1 - c0) / 0.95))
        for k in range(1, n):
            z = c0 + (c1 - c0) * k / n
            for side in (-1, 1):
                paint.append(box([0.06, roof - belt, 0.1], [side * (W / 2 - 0.12), (roof + belt) / 2, z], "#ffffff"))
    if style == "firetruck":
        # Equipment body behind the cab, with roller-door lines.
        e0, e1 = zr + 0.05, c0 - 0.12
        paint.append(box([W, roof - 0.25 - belt, e1 - e0], [0, (roof - 0.25 + belt) / 2, (e0 + e1) / 2], "#ffffff"))
    meshes["Paint"] = paint

    glass_col = "#24313f"
    glass = [box([W - 0.22, roof - belt - 0.05, c1 - c0], [0, (roof + belt) / 2 - 0.02, (c0 + c1) / 2], glass_col)]
    glass.append(slanted_plate(W - 0.24, c1 + run, belt, c1, roof - 0.04, 0.04, glass_col))
    if rrun > 0.02:
        glass.append(slanted_plate(W - 0.24, c0 - rrun, belt, c0, roof - 0.04, 0.04, glass_col))
    meshes["Glass"] = glass

    trim_col, dark = "#2b2d31", "#17181a"
    trim = [
        box([W + 0.04, 0.2, 0.16], [0, gc + 0.12, zf - 0.02], trim_col),   # front bumper
        box([W + 0.04, 0.2, 0.16], [0, gc + 0.12, zr + 0.02], trim_col),   # rear bumper
        box([W * 0.5, 0.14, 0.04], [0, gc + 0.34, zf - 0.02], dark),       # grille
    ]
    for side in (-1, 1):
        trim.append(box([0.04, 0.1, L - 1.2], [side * (W / 2 + 0.005), gc + 0.06, 0], trim_col))  # skirt
        trim.append(box([0.16, 0.1, 0.08], [side * (W / 2 + 0.06), belt + 0.08, c1 + run * 0.6], dark))  # mirror
        # Door handles.
        trim.append(box([0.02, 0.03, 0.14], [side * (W / 2 + 0.01), belt - 0.1, (c0 + c1) / 2 + 0.3], dark))
    # Wheel arches: a dark band above each wheel.
    wb, r = s["wheelbase"], s["wheelRadius"]
    for z in (wb / 2, -wb / 2):
        for side in (-1, 1):
            trim.append(box([0.03, 0.07, 2 * r + 0.2], [side * (W / 2 + 0.01), 2 * r + 0.05, z], dark))
    if style == "bus":
        for side in (-1, 1):
            for y in (belt - 0.12, gc + 0.45):
                trim.append(box([0.02, 0.06, L - 0.3], [side * (W / 2 + 0.006), y, 0], "#111111"))
        trim.append(box([0.9, 0.25, 0.04], [0, roof - 0.2, zf + 0.01], "#111111"))  # route sign
    if style == "firetruck":
        e0, e1 = zr + 0.05, c0 - 0.12
        top = roof - 0.25
        for side in (-1, 1):  # ladder rails
            trim.append(box([0.06, 0.08, e1 - e0 + 0.6], [side * 0.35, top + 0.12, (e0 + e1) / 2 + 0.3], "#c9ccd1"))
        rungs = int((e1 - e0 + 0.6) / 0.4)
        for k in range(rungs + 1):
            z = e0 + k * 0.4
            trim.append(box([0.7, 0.04, 0.04], [0, top + 0.12, z], "#c9ccd1"))
        for side in (-1, 1):  # roller-door lines
            for k in range(1, 4):
                z = e0 + (e1 - e0) * k / 4
                trim.append(box([0.02, top - belt - 0.1, 0.03], [side * (W / 2 + 0.006), (top + belt) / 2, z], "#8f1010"))
            trim.append(box([0.02, 0.08, e1 - e0], [side * (W / 2 + 0.006), belt + 0.05, (e0 + e1) / 2], "#e8e8e8"))
    meshes["Trim"] = trim
    if style == "firetruck":
        meshes["LightBar"] = [box([W * 0.7, 0.12, 0.22], [0, roof + 0.06, (c0 + c1) / 2], "#ff3b3b")]
        meshes["LightBar"].append(box([0.3, 0.125, 0.225], [0, roof + 0.06, (c0 + c1) / 2], "#3b6bff"))

    lampY = belt - 0.12
    meshes["HeadLights"] = [box([0.32, 0.1, 0.05], [side * (W / 2 - 0.25), lampY, zf + 0.005], "#fff6d8") for side in (-1, 1)]
    meshes["TailLights"] = [box([0.26, 0.1, 0.05], [side * (W / 2 - 0.2), lampY, zr - 0.005], "#8e1b1b") for side in (-1, 1)]
    meshes["BrakeLights"] = [box([0.14, 0.1, 0.04], [side * (W / 2 - 0.42), lampY, zr - 0.002], "#ff2020") for side in (-1, 1)]
    meshes["BrakeLights"].append(box([0.4, 0.04, 0.04], [0, roof - 0.08, c0 - rrun * 0.95 - 0.01], "#ff2020"))
    meshes["ReverseLights"] = [box([0.08, 0.07, 0.04], [side * (W / 2 - 0.54), lampY, zr - 0.002], "#f4f4f4") for side in (-1, 1)]

    plate = "#f2f2ea"
    meshes["PlateFront"] = [box([0.52, 0.12, 0.02], [0, gc + 0.14, zf + 0.07], plate)]
    # The back plate sits flat on the tail block (its face at zr + 0.05),
    # above the bumper, not in the air behind it.
    meshes["PlateBack"] = [box([0.52, 0.12, 0.02], [0, gc + 0.3, zr + 0.04], plate)]

    # Cabin: shown in the interior view, where the body is hidden.
    eye_x = -0.38
    meshes["Dashboard"] = [
        box([W - 0.3, 0.12, 0.45], [0, belt + 0.02, c1 + run * 0.35], "#3a3d42"),
        box([W - 0.3, 0.5, 0.05], [0, belt - 0.25, c1 + run * 0.35 + 0.2], "#2a2c30"),
        box([0.3, 0.06, 0.02], [eye_x, belt + 0.09, c1 + run * 0.35 - 0.2], "#101214"),  # gauges
        # Window frame so the view from the seat reads as a car.
        box([W - 0.18, 0.05, 0.08], [0, roof - 0.06, c1 - 0.05], "#3a3d42"),
    ]
    return meshes


def wheel_mesh(s, rim):
    r = s["wheelRadius"]
    # Drawn wide enough that the outer face stands just proud of the body, so
    # the rims show from the garage's views; the wheel colliders don't use it.
    w = max(s["wheelWidth"], 2 * (s["width"] / 2 + 0.04 - s["track"] / 2))
    rim_col, spoke_col, spokes = RIMS[rim]
    parts = [cyl(r, w, [0, 0, 0], "#1b1b1b", segments=24)]
    parts.append(cyl(r * 0.95, w * 0.7, [0, 0, 0], "#2a2a2a", segments=24))  # tread shoulder
    for side in (-1, 1):
        x = side * (w / 2 + 0.002)
        parts.append(cyl(r * 0.66, 0.012, [x, 0, 0], rim_col, segments=20))
        parts.append(cyl(r * 0.16, 0.03, [x, 0, 0], spoke_col, segments=12))
        for k in range(spokes):
            a = 360.0 / spokes * k
            parts.append(box([0.014, r * 1.1, 0.05], [x * 1.02, 0, 0], spoke_col, [a, 0, 0]))
    return parts


def steering_wheel_mesh():
    parts = []
    n = 14
    ring = 0.19
    for k in range(n):
        a = math.radians(360.0 / n * k)
        # The ring lies in the wheel's XY plane (it faces the driver along Z);
        # each segment is turned to run along it.
        parts.append(box([0.085, 0.04, 0.04], [math.cos(a) * ring, math.sin(a) * ring, 0], "#1c1d20",
                         [0, 0, math.degrees(a) + 90]))
    parts.append(cyl(0.05, 0.04, [0, 0, 0], "#2e3034", axis="z", segments=12))
    parts.append(box([0.34, 0.03, 0.025], [0, 0, 0], "#2e3034"))
    parts.append(box([0.03, 0.17, 0.025], [0, -0.085, 0], "#2e3034"))
    return parts


def write_json(rel, doc):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


# ---------------------------------------------------------------- templates

def mesh_renderer(mesh_rel, color="#ffffff", shader="Lit", intensity=0.0):
    """A MeshRenderer component drawing a mesh file with its own material."""
    mat = {"shader": shader, "color": color}
    if intensity:
        mat["intensity"] = intensity
    return {"type": "MeshRenderer", "mesh": mesh_rel, "material": mat}


def node(name, position=(0, 0, 0), rotation=None, components=None, children=None, tag=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if tag:
        n["tag"] = tag
    t = {"position": r3(position)}
    if rotation:
        t["rotation"] = r3(rotation)
    n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def vehicle_layout(s):
    """Positions shared by the meshes, the colliders and the camera points."""
    L, W, r = s["length"], s["width"], s["wheelRadius"]
    travel = SUSPENSION_TRAVEL
    spring = 28.0 * s["mass"]  # N/m per wheel: about 9 cm of sag under a quarter of the weight
    damper = 3.6 * s["mass"]   # N·s/m per wheel
    sag = s["mass"] * 9.81 / 4 / spring
    mount_y = r + travel - sag  # the wheel centre rests at its radius
    c1, run = s["cabinFront"], s["screenRun"]
    eye = (-0.38 if W < 2.1 else -0.55, s["beltline"] + 0.24, c1 - 0.05 if run < 0.4 else c1 + 0.05)
    return dict(L=L, W=W, r=r, travel=travel, spring=spring, damper=damper, mount_y=mount_y, eye=eye)


def wheel_nodes(s, lay):
    wb, tr = s["wheelbase"], s["track"]
    spots = [("FL", -tr / 2, wb / 2), ("FR", tr / 2, wb / 2), ("RL", -tr / 2, -wb / 2), ("RR", tr / 2, -wb / 2)]
    colliders, visuals = [], []
    for key, x, z in spots:
        colliders.append(node("WheelCollider" + key, (x, lay["mount_y"], z), components=[{
            "type": "WheelCollider",
            "radius": lay["r"],
            "mass": 20 + lay["r"] * 40,
            "suspensionDistance": lay["travel"],
            "suspensionSpring": {"spring": round(lay["spring"]), "damper": round(lay["damper"])},
            "forwardFriction": {"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8,
                                "asymptoteValue": 0.6, "stiffness": 1.0},
            "sidewaysFriction": {"extremumSlip": 0.25, "extremumValue": 1.0, "asymptoteSlip": 0.6,
                                 "asymptoteValue": 0.75, "stiffness": 1.0},
        }]))
        rims = []
        for k in range(len(RIMS)):
            rims.append(node("Wheel%d" % (k + 1), active=(k == 0), components=[
                mesh_renderer("%s/%s/Wheel%d.json" % (MESH_DIR, s["name"], k + 1))]))
        visuals.append(node("Wheel" + key, (x, lay["r"], z), children=rims))
    return colliders, visuals


def template(s):
    lay = vehicle_layout(s)
    name, L, W = s["name"], lay["L"], lay["W"]
    gc, roof = s["clearance"], s["roof"]
    mdir = "%s/%s" % (MESH_DIR, name)
    palette = [PALETTE[s["paint"]]] + [c for i, c in enumerate(PALETTE) if i != s["paint"]]

    body_children = [
        node("Paint", components=[mesh_renderer(mdir + "/Paint.json", palette[0])]),
        node("Glass", components=[mesh_renderer(mdir + "/Glass.json")]),
        node("Trim", components=[mesh_renderer(mdir + "/Trim.json")]),
        node("HeadLights", components=[mesh_renderer(mdir + "/HeadLights.json", intensity=0.6)]),
        node("TailLights", components=[mesh_renderer(mdir + "/TailLights.json")]),
        node("BrakeLights", components=[mesh_renderer(mdir + "/BrakeLights.json")]),
        node("ReverseLights", components=[mesh_renderer(mdir + "/ReverseLights.json")]),
        node("NumberPlateFront", components=[mesh_renderer(mdir + "/PlateFront.json")]),
        node("NumberPlateBack", components=[mesh_renderer(mdir + "/PlateBack.json")]),
        # Text quads face -Z; the front one is turned to face forward.
        node("NumberPlateFrontText", (0, gc + 0.14, L / 2 + 0.082), (0, 180, 0),
             components=[{"type": "NumberPlateTextCtrl", "size": [0.5, 0.11]}]),
        node("NumberPlateBackText", (0, gc + 0.3, -L / 2 + 0.028),
             components=[{"type": "NumberPlateTextCtrl", "size": [0.5, 0.11]}]),
        # Sticker surface on the doors; shown only while a sticker is applied.
        node("StickerProjector", active=False, components=[mesh_renderer(mdir + "/Sticker.json", shader="Sprite")]),
    ]
    if s["style"] == "firetruck":
        body_children.append(node("LightBar", components=[mesh_renderer(mdir + "/LightBar.json", intensity=0.5)]))

    colliders, visuals = wheel_nodes(s, lay)
    eye = lay["eye"]
    # INTERIOR puts the eye at the camera target + (-0.8, 1.4, 1.92): the
    # target sits so that point is the driver's seat.
    cam_target = (eye[0] + 0.8, eye[1] - 1.4, eye[2] - 1.92)
    trigger_size = [W * 0.5, 0.5, 0.5]
    gears = [round(g, 3) for g in GEAR_POWER]

    components = [
        {"type": "Rigidbody", "mass": s["mass"], "drag": 0.1, "angularDrag": 0.8},
        {"type": "BoxCollider", "center": r3([0, (gc + roof) / 2 + 0.02, 0]), "size": r3([W, roof - gc - 0.04, L])},
        {"type": "VehicleItemBaseCtrl",
         "itemId": s["itemId"],
         "Customization": ".",
         "canControll": True,
         "Wheel_Colliders": ["WheelColliders/WheelCollider" + k for k in ("FL", "FR", "RL", "RR")],
         "Wheel_Transforms": ["Wheels/Wheel" + k for k in ("FL", "FR", "RL", "RR")],
         "steeringWheel": "Interior/SteeringWheel",
         "CameraTarget": "CameraTarget",
         "ReverseCameraTarget": "ReverseCameraTarget",
         "HitTestFront": "HitTestFront",
         "HitTestBack": "HitTestBack",
         "NumberPlateFrontText": "Body/NumberPlateFrontText",
         "NumberPlateBackText": "Body/NumberPlateBackText",
         "StickerProjector": "Body/StickerProjector",
         "Body": "Body",
         "enginePower": s["enginePower"],
         "brakePower": s["brakePower"],
         "gearsPower": gears,
         "COM": r3([0, gc + 0.15, 0.05]),
         "maxSteer": s["maxSteer"],
         "maxSpeed": s["maxSpeed"],
         "numberOfGears": GEARS,
         "GearShiftDelay": 0.3,
         "nextGearSpeed": 300,
         "brakeLights": ["Body/BrakeLights"],
         "reverseLights": ["Body/ReverseLights"],
         "lightMaterial": "Body/TailLights"},
        {"type": "VehicleItemCustomizationCtrl", "material": "Body/Paint", "colors": palette},
        # The vehicle's own engine loop (its clip and looping are set at start).
        {"type": "AudioSource", "volume": 1.0},
        {"type": "VehicleItemAudioCtrl", "EngineSound": "engine_sound", "gearShiftClip": "gear_change",
         "audioSource": ".", "crashSound": "CrashSound", "crashVelocity": 10},
    ]
    children = [
        node("Body", children=body_children),
        node("Interior", children=[
            node("Dashboard", components=[mesh_renderer(mdir + "/Dashboard.json")]),
            node("SteeringWheel", (eye[0], s["beltline"] + 0.06, eye[2] + 0.45), (34, 0, 0),
                 components=[mesh_renderer(mdir + "/SteeringWheel.json")]),
        ]),
        node("WheelColliders", children=colliders),
        node("Wheels", children=visuals),
        node("CameraTarget", cam_target),
        node("ReverseCameraTarget", (0, 0, 0), (0, 180, 0)),
        node("HitTestFront", (0, gc + 0.3, L / 2)),
        node("HitTestBack", (0, gc + 0.3, -L / 2)),
        node("CrashSound", components=[{"type": "AudioSource", "clip": "car_crash", "volume": 0.8}]),
        node("ParkingTriggerFront", (0, 0.6, L / 2 - 0.35), tag="ParkingTriggerFront",
             components=[{"type": "BoxCollider", "isTrigger": True, "size": trigger_size}]),
        node("ParkingTriggerBack", (0, 0.6, -L / 2 + 0.35), tag="ParkingTriggerBack",
             components=[{"type": "BoxCollider", "isTrigger": True, "size": trigger_size}]),
    ]
    return {"name": name, "components": components, "children": children}


def sticker_mesh(s):
    L, W, belt, gc = s["length"], s["width"], s["beltline"], s["clearance"]
    h = (belt - gc) * 0.55
    parts = []
    for side in (-1, 1):
        parts.append({"shape": "plane", "size": [h, 1, L * 0.45], "position": r3([side * (W / 2 + 0.012), (gc + belt) / 2 + 0.05, 0]),
                      "rotation": [0, 0, -90 * side]})
    return parts


def main():
    written = []
    for s in VEHICLES:
        mdir = "%s/%s" % (MESH_DIR, s["name"])
        for part, parts in body_meshes(s).items():
            written.append(write_json("%s/%s.json" % (mdir, part), {"parts": parts}))
        for k in range(len(RIMS)):
            written.append(write_json("%s/Wheel%d.json" % (mdir, k + 1), {"parts": wheel_mesh(s, k)}))
        written.append(write_json(mdir + "/SteeringWheel.json", {"parts": steering_wheel_mesh()}))
        written.append(write_json(mdir + "/Sticker.json", {"parts": sticker_mesh(s)}))
        written.append(write_json("%s/%s.json" % (PREFAB_DIR, s["name"]), template(s)))
    print("make_vehicles: wrote %d files for %d vehicles" % (len(written), len(VEHICLES)))


if __name__ == "__main__":
    sys.exit(main())
