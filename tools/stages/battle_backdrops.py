"""The battle's backgrounds, effects, projectiles and weather templates
(written by generate_battle_stages.py):

  Prefabs/Battle/Backgrounds/BG_<n>.json    meadow, forest, snow, ruins, canyon
  Prefabs/Battle/Particles/<Name>.json      pooled effects, by the names the
                                            game and the catalogue ask for
  Prefabs/Battle/Projectiles/<Name>.json    the four projectiles' prefabName
  Prefabs/Battle/Dynamics/<Name>.json       RainItem, LeafItem, SmokeItem, BirdItem
  Prefabs/Battle/Overlays/<Name>.json       HealthBar, RaisingText

A background is five parallax layers (relativeVelocity 0 moves with the
camera, 1 stays on the world): the opaque sky with its clouds, far
mountains, mid hills with tree lines, near hills with bushes, and the
ground with swaying trees and props. Bands are tiled side by side over the
range the camera can show through that layer; their pictures repeat without
a seam and carry tight covers (engine/render/sprite_art_battle_bg.cpp).

Depth (z, nearer is smaller): sky 40, far 30, mid 20, near 10, trees and
props 2.5-3, ground 0.4; the lane's units stand at about 0.
"""
import random

PPU = 200.0
THEMES = ["meadow", "forest", "snow", "ruins", "canyon"]
# Which background a stage theme shows when the mission names none.
BG_OF_THEME = {"Meadow": "BG_1", "Forest": "BG_2", "Snow": "BG_3", "Ruins": "BG_4", "Canyon": "BG_5"}


def r4(v):
    return [round(float(x), 4) for x in v]


def node(name, position=(0, 0, 0), scale=None, components=None, children=None, layer=None, rotation=None):
    n = {"name": name}
    if layer is not None:
        n["layer"] = layer
    t = {"position": r4(position)}
    if rotation is not None:
        t["rotation"] = r4(rotation)
    if scale is not None:
        t["scale"] = r4(scale)
    n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def sprite(name, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": name}
    if order:
        c["sortingOrder"] = order
    if color is not None:
        c["color"] = r4(color)
    return c


# ---- backgrounds ----

def band(prefix, sprite_name, px_w, px_h, scale, bottom, z, lo, hi):
    """Copies of a band picture side by side over local x [lo, hi]."""
    w = px_w / PPU * scale
    h = px_h / PPU * scale
    out = []
    x = lo
    i = 0
    while x < hi:
        # Copies overlap by a pixel so no gap shows between them.
        out.append(node("%s%d" % (prefix, i + 1), (x + w / 2, bottom + h / 2, z), (scale * 1.002, scale, 1),
                        [sprite(sprite_name)]))
        x += w
        i += 1
    return out


def tree(name, path, theme, x, height):
    # The crown sways (TreeWindCtrl: a punch of its position and a tilt
    # about its centre). Its parent is scaled down tenfold so the punch's
    # half unit is a twentieth of one on the field.
    k = height / 1.4
    crown = node("Crown", (0, 0, 0), (22.0 * k, 22.0 * k, 1), [
        sprite("battle_tree_crown_" + theme),
        {"type": "TreeWindCtrl", "RectTransform": path + "/Sway/Crown"},
    ])
    return node(name, (x, -0.05, 3.0), None, None, [
        node("Trunk", (0, 0.7 * k, 0.01), (2.2 * k, 2.2 * k, 1), [sprite("battle_tree_trunk")]),
        node("Sway", (0, 1.12 * k, 0), (0.1, 0.1, 1), None, [crown]),
    ])


def background(n, theme, cam_lo, cam_hi):
    """BG_n for the camera's x in [cam_lo, cam_hi]."""
    margin = 11.0  # half a zoomed-out view and some

    def span(rv):
        return rv * cam_lo - margin, rv * cam_hi + margin

    layers = []
    # Sky: one opaque quad that moves with the camera, clouds on it.
    sky = [node("SkyQuad", (0, 1.9, 40.0), (44.0 / (64 / PPU), 17.0 / (256 / PPU), 1), [sprite("battle_layer_%s_sky" % theme)])]
    for i, (cx, cy, s) in enumerate([(-4.6, 4.3, 1.7), (1.2, 3.7, 1.3), (5.4, 4.6, 1.5), (9.5, 3.9, 1.2), (-9.0, 3.6, 1.1)]):
        sky.append(node("Cloud%d" % (i + 1), (cx, cy, 39.0), (s, s, 1), [sprite("battle_cloud_%d" % (i % 2 + 1))]))
    layers.append(("Sky", 0.0, sky))
    lo, hi = span(0.1)
    layers.append(("Far", 0.1, band("Far", "battle_layer_%s_far" % theme, 508, 128, 5.2, -0.45, 30.0, lo, hi)))
    lo, hi = span(0.3)
    mid = band("Mid", "battle_layer_%s_mid" % theme, 1016, 224, 1.8, -0.15, 20.0, lo, hi)
    # Distant smoke rises behind the mid hills (the last point is never used).
    smoke_points = []
    for i, x in enumerate([-3.0, 4.0, 11.0]):
        mid.append(node("SmokePoint%d" % (i + 1), (x, 0.6, 21.0)))
        smoke_points.append("Mid/SmokePoint%d" % (i + 1))
    layers.append(("Mid", 0.3, mid))
    lo, hi = span(0.55)
    layers.append(("Near", 0.55, band("Near", "battle_layer_%s_near" % theme, 1016, 128, 2.0, -0.35, 10.0, lo, hi)))
    lo, hi = span(1.0)
    ground = band("Ground", "battle_layer_%s_ground" % theme, 256, 256, 2.0, -2.4, 0.4, lo, hi)
    # Trees and props behind the lane, at the same places on every run.
    rnd = random.Random(1000 + n)
    x = lo + 1.0
    i = 0
    while x < hi - 1.0:
        i += 1
        if rnd.random() < 0.55:
            ground.append(tree("Tree%d" % i, "Layers/Ground/Tree%d" % i, theme, x, rnd.uniform(1.2, 1.7)))
        else:
            s = rnd.uniform(1.3, 1.7)
            ground.append(node("Prop%d" % i, (x, 0.8 * s / 2.0 - 0.05, 2.5), (s, s, 1),
                               [sprite("battle_scenery_%s_%d" % (theme, rnd.randint(1, 2)))]))
        x += rnd.uniform(3.0, 6.5)
    layers.append(("Ground", 1.0, ground))

    children = [node(name, (0, 0, 0), None, [{"type": "ParallaxLayerCtrl", "relativeVelocity": rv}], kids)
                for name, rv, kids in layers]
    children.append(node("Dynamics", components=[{"type": "DynamicsHelperCtrl",
                                                  "smokePoints": ["Layers/" + p for p in smoke_points]}]))
    root_children = [node("Layers", children=children[:-1]), children[-1]]
    comp = {"type": "StageItemBgPrefabCtrl",
            "ParallaxLayers": ["Layers/" + name for name, _, _ in layers],
            "dynamicsHelper": "Dynamics",
            # The weather and wildlife this background starts with a battle.
            "birds": True,
            "wind": theme in ("meadow", "forest", "ruins"),
            "distantSmoke": theme in ("ruins", "canyon", "snow")}
    return {"name": "BG_%d" % n, "components": [comp], "children": root_children}


# ---- particles ----

# Effects, shells and weather sit in sorting layer 1, in front of every unit
# (with the health bars): the units' pictures then form runs of their own,
# and a frame's draw count does not grow with its units.
FRONT = 1


def emitter(name, position=(0, 0, 0), **f):
    c = {"type": "ParticleEmitter", "playOnAwake": False, "space": "World", "seed": 0, "sortingLayer": FRONT}
    c.update(f)
    # One start colour unless two are given (the second defaults to white).
    if "startColor" in f and "startColorB" not in f:
        c["startColorB"] = f["startColor"]
    return node(name, position, None, [c])


def effect(name, duration, emitters):
    return {"name": name, "components": [{"type": "ParticleItemCtrl", "duration": duration}], "children": emitters}


def burst(count, time=0.0):
    return [{"time": time, "count": count, "cycles": 1, "interval": 0.1}]


WHITE = [1, 1, 1, 1]


def fade(a=1.0):
    return [[1, 1, 1, a], [1, 1, 1, a], [1, 1, 1, 0]]


def smoke_emitter(name, rate, size, life, color, speed=(0.3, 0.7), gravity=(0, 0.25), bursts=None, loop=True,
                  duration=1.0, position=(0, 0, 0)):
    f = dict(loop=loop, duration=duration, rate=rate, maxParticles=200, lifetime=list(life), startSpeed=list(speed),
             startSize=list(size), startRotation=[0, 360], angularVelocity=[-40, 40], angle=90, spread=50,
             gravity=list(gravity), drag=0.6, shape="Circle", radius=0.12, startColor=color,
             startColorB=[min(1, c * 1.15) for c in color[:3]] + [color[3]], sizeOverLife=[0.5, 1.0, 1.6],
             colorOverLife=[[1, 1, 1, 0], [1, 1, 1, 1], [1, 1, 1, 0]], sprite="fx_puff")
    if bursts:
        f["bursts"] = bursts
    return emitter(name, position, **f)


def explosion(name, scale=1.0, gas=False):
    k = scale
    parts = [
        emitter("Flash", (0, 0.2 * k, -0.02), loop=False, duration=0.2, bursts=burst(1), maxParticles=2,
                lifetime=[0.18, 0.18], startSpeed=[0, 0], startSize=[2.0 * k, 2.0 * k], startRotation=[0, 360],
                sizeOverLife=[0.6, 1.2], colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 0]], sprite="fx_flash"),
        emitter("Fire", (0, 0.25 * k, -0.01), loop=False, duration=0.3, bursts=burst(int(10 * k)), maxParticles=40,
                lifetime=[0.3, 0.5], startSpeed=[0.8 * k, 2.0 * k], startSize=[0.3 * k, 0.55 * k], startRotation=[0, 360],
                angle=90, spread=160, drag=3.0, startColor=[1, 0.8, 0.4, 1], startColorB=[1, 0.5, 0.2, 1],
                sizeOverLife=[0.8, 1.3, 0.6], colorOverLife=fade(), sprite="fx_fire"),
        emitter("Dirt", (0, 0.1, -0.01), loop=False, duration=0.2, bursts=burst(int(12 * k)), maxParticles=30,
                lifetime=[0.6, 0.9], startSpeed=[2.5 * k, 4.0 * k], startSize=[0.07, 0.15], startRotation=[0, 360],
                angularVelocity=[-360, 360], angle=90, spread=100, gravity=[0, -9.0], sprite="fx_dirt",
                colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]]),
        emitter("Sparks", (0, 0.2, -0.02), loop=False, duration=0.2, bursts=burst(10), maxParticles=20,
                lifetime=[0.3, 0.5], startSpeed=[3.0 * k, 5.0 * k], startSize=[0.1, 0.18], angle=90, spread=180,
                gravity=[0, -5.0], startColor=[1, 0.9, 0.5, 1], colorOverLife=fade(), sprite="fx_spark"),
        emitter("Ring", (0, 0.05, -0.01), loop=False, duration=0.2, bursts=burst(1), maxParticles=2,
                lifetime=[0.35, 0.35], startSpeed=[0, 0], startSize=[0.6 * k, 0.6 * k], sizeOverLife=[0.4, 2.6],
                startColor=[1, 0.95, 0.8, 0.45], colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 0]], sprite="fx_ring"),
        smoke_emitter("Smoke", 0, (0.7 * k, 1.2 * k), (1.2, 2.0), [0.35, 0.33, 0.3, 0.8], speed=(0.4, 1.2),
                      bursts=burst(int(8 * k), 0.05), loop=False, position=(0, 0.3 * k, 0.0)),
    ]
    if gas:
        parts.append(smoke_emitter("Gas", 0, (0.9, 1.5), (2.0, 3.0), [0.72, 0.85, 0.35, 0.6], speed=(0.3, 0.9),
                                   gravity=(0, 0.05), bursts=burst(10), loop=False))
    return effect(name, 2.2, parts)


def particles():
    blood = [0.62, 0.06, 0.06, 1]
    return {
        # A hit: a spray of drops along the shot (angle 0 or 180).
        "BloodSplatterFX": effect("BloodSplatterFX", 1.0, [
            emitter("Drops", (0, 0, -0.05), loop=False, duration=0.1, bursts=burst(5), maxParticles=10,
                    lifetime=[0.25, 0.4], startSpeed=[1.5, 3.0], startSize=[0.06, 0.12], angle=0, spread=70,
                    gravity=[0, -7.0], startColor=blood, startColorB=[0.8, 0.1, 0.08, 1], colorOverLife=fade(),
                    sprite="fx_drop")]),
        # A fall: a small pool that stays a while and fades.
        "BloodSplashFX": effect("BloodSplashFX", 10.0, [
            emitter("Pool", (0, 0.03, 0.08), loop=False, duration=0.1, bursts=burst(2), maxParticles=4,
                    lifetime=[4.0, 6.0], startSpeed=[0.05, 0.25], startSize=[0.08, 0.14], angle=0, spread=360,
                    drag=6.0, startColor=[0.45, 0.04, 0.04, 0.9], sizeOverLife=[0.6, 1.0, 1.0, 1.0],
                    colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0.8], [1, 1, 1, 0]], sprite="fx_drop"),
            emitter("Drops", (0, 0.05, -0.05), loop=False, duration=0.1, bursts=burst(4), maxParticles=6,
                    lifetime=[0.2, 0.3], startSpeed=[1.0, 2.0], startSize=[0.05, 0.1], angle=90, spread=120,
                    gravity=[0, -8.0], startColor=blood, colorOverLife=fade(), sprite="fx_drop")]),
        # The bomber's run (item 647): a dark plume over the target area.
        "SmokeParticleSystem": effect("SmokeParticleSystem", 7.0, [
            smoke_emitter("Smoke", 10, (0.8, 1.5), (2.0, 3.5), [0.3, 0.3, 0.3, 0.7], speed=(0.3, 0.8), duration=6.0,
                          loop=False)]),
        # The fighter's tracer toward its aim point.
        "Trail01": effect("Trail01", 1.0, [
            emitter("Tracer", (0, 0, -0.05), loop=False, duration=0.1, bursts=burst(6), maxParticles=10,
                    lifetime=[0.15, 0.3], startSpeed=[14.0, 18.0], startSize=[0.12, 0.2], angle=0, spread=4,
                    space="Local", startColor=[1, 0.9, 0.5, 1], colorOverLife=fade(), sprite="fx_spark"),
            emitter("Flash", (0, 0, -0.06), loop=False, duration=0.1, bursts=burst(1), maxParticles=2,
                    lifetime=[0.08, 0.08], startSpeed=[0, 0], startSize=[0.5, 0.5], sprite="fx_flash",
                    colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 0]])]),
        # The flamethrower's jet (played along its gun while it fires).
        "flame_fx": effect("flame_fx", 0.9, [
            emitter("Flame", (0, 0, -0.05), loop=False, duration=0.6, rate=70, maxParticles=80,
                    lifetime=[0.3, 0.5], startSpeed=[4.0, 5.5], startSize=[0.18, 0.3], startRotation=[0, 360],
                    angularVelocity=[-200, 200], angle=0, spread=14, space="Local", drag=1.5,
                    startColor=[1, 0.85, 0.45, 1], startColorB=[1, 0.45, 0.15, 1], sizeOverLife=[0.5, 1.6, 2.4],
                    colorOverLife=[[1, 1, 1, 1], [1, 0.8, 0.6, 0.9], [0.6, 0.3, 0.2, 0]], sprite="fx_fire")]),
        "smoke_fx": effect("smoke_fx", 1.6, [
            smoke_emitter("Smoke", 14, (0.3, 0.55), (0.9, 1.4), [0.35, 0.33, 0.32, 0.6], speed=(1.0, 2.0),
                          duration=0.6, loop=False)]),
        "ExplosionFX": explosion("ExplosionFX"),
        "BigExplosionFX": explosion("BigExplosionFX", 1.6),
        "GasExplosionFX": explosion("GasExplosionFX", 0.8, gas=True),
        "MuzzleFlashFX": effect("MuzzleFlashFX", 0.3, [
            emitter("Flash", (0, 0, -0.05), loop=False, duration=0.1, bursts=burst(1), maxParticles=2,
                    lifetime=[0.07, 0.1], startSpeed=[0, 0], startSize=[0.3, 0.42], startRotation=[-15, 15],
                    space="Local", sprite="fx_flash", colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 0.4]]),
            smoke_emitter("Smoke", 0, (0.14, 0.24), (0.4, 0.7), [0.8, 0.8, 0.8, 0.5], speed=(0.3, 0.8),
                          bursts=burst(3), loop=False)]),
        "DirtPuffFX": effect("DirtPuffFX", 1.2, [
            emitter("Dirt", (0, 0.05, -0.01), loop=False, duration=0.1, bursts=burst(6), maxParticles=10,
                    lifetime=[0.45, 0.7], startSpeed=[1.5, 3.0], startSize=[0.06, 0.12], startRotation=[0, 360],
                    angularVelocity=[-360, 360], angle=90, spread=70, gravity=[0, -9.0], sprite="fx_dirt"),
            smoke_emitter("Dust", 0, (0.3, 0.5), (0.6, 1.0), [0.62, 0.52, 0.4, 0.6], speed=(0.3, 0.8),
                          bursts=burst(4), loop=False)]),
        "GasPuffFX": effect("GasPuffFX", 3.0, [
            smoke_emitter("Gas", 6, (0.7, 1.2), (1.6, 2.4), [0.72, 0.85, 0.35, 0.55], speed=(0.2, 0.6),
                          gravity=(0, 0.05), duration=1.0, loop=False)]),
    }


# ---- projectiles ----

def projectile(name, picture, length, smoke_rate):
    k = length / (64 / PPU)
    trail = node("SmokeTrailParticle", (0, 0, 0.02), None, [
        {"type": "TrailRenderer", "time": 0.5, "minVertexDistance": 0.06, "startWidth": 0.12, "endWidth": 0.02,
         "startColor": [0.9, 0.9, 0.88, 0.7], "endColor": [0.7, 0.7, 0.7, 0.0], "sprite": "fx_trail",
         "sortingLayer": FRONT},
    ], [smoke_emitter("Puffs", smoke_rate, (0.12, 0.22), (0.5, 0.9), [0.75, 0.74, 0.72, 0.5], speed=(0.05, 0.2),
                      gravity=(0, 0.2), duration=1.0)])
    # The emitters start on each activation (a launch).
    trail["children"][0]["components"][0]["playOnAwake"] = True
    fuse = node("Particles", (-length * 0.5, 0, -0.01), None, None, [
        emitter("Sparks", loop=True, duration=1.0, rate=20, maxParticles=20, lifetime=[0.1, 0.25], startSpeed=[0.3, 0.9],
                startSize=[0.06, 0.1], angle=180, spread=60, startColor=[1, 0.85, 0.4, 1], colorOverLife=fade(),
                sprite="fx_spark", playOnAwake=True)])
    return {"name": name,
            "components": [{"type": "ProjectileCtrl", "SpriteRenderer": "Sprite", "Particles": "Particles",
                            "SmokeTrailParticle": "SmokeTrailParticle"}],
            "children": [node("Sprite", (0, 0, -0.02), (k, k, 1), [dict(sprite(picture), sortingLayer=FRONT)]), fuse, trail]}


def projectiles():
    return {
        "ProjectileBomb": projectile("ProjectileBomb", "battle_projectile_bomb", 0.42, 8),
        "ProjectileShell": projectile("ProjectileShell", "battle_projectile_shell", 0.3, 14),
        "ProjectileMortar": projectile("ProjectileMortar", "battle_projectile_mortar", 0.26, 12),
        "ProjectileGrenade": projectile("ProjectileGrenade", "battle_projectile_grenade", 0.14, 6),
    }


# ---- weather and wildlife ----

def dynamics():
    # Rain and leaves follow the camera (local-space emitters on an object
    # RainItemCtrl keeps at the camera's x).
    rain = {"name": "RainItem", "components": [{"type": "RainItemCtrl"}], "children": [
        emitter("Drops", (0.0, 5.6, -1.0), playOnAwake=True, loop=True, duration=1.0, rate=220, maxParticles=400,
                lifetime=[0.75, 0.9], startSpeed=[9.0, 10.5], startSize=[0.3, 0.42], startRotation=[-8, -8],
                angle=-98, spread=2, shape="Rectangle", boxSize=[17.0, 0.2], space="Local",
                startColor=[0.8, 0.88, 1.0, 0.55], colorOverLife=[[1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0.3]],
                sprite="fx_rain", sizeOverLife=[1.0, 1.0]),
        emitter("Splashes", (0.0, 0.02, -0.3), playOnAwake=True, loop=True, duration=1.0, rate=40, maxParticles=60,
                lifetime=[0.15, 0.25], startSpeed=[0.3, 0.8], startSize=[0.06, 0.1], angle=90, spread=120,
                shape="Rectangle", boxSize=[17.0, 0.0], space="Local", gravity=[0, -4], startColor=[0.85, 0.9, 1.0, 0.6],
                colorOverLife=fade(), sprite="fx_drop")]}
    leaves = {"name": "LeafItem", "components": [{"type": "RainItemCtrl"}], "children": [
        emitter("Leaves", (0.0, 5.4, -1.0), playOnAwake=True, loop=True, duration=1.0, rate=5, maxParticles=40,
                lifetime=[5.0, 7.0], startSpeed=[0.6, 1.2], startSize=[0.12, 0.2], startRotation=[0, 360],
                angularVelocity=[-120, 120], angle=-70, spread=40, shape="Rectangle", boxSize=[17.0, 0.2],
                space="Local", gravity=[0.15, -0.05], drag=0.4, startColor=[0.85, 0.55, 0.2, 1],
                startColorB=[0.55, 0.7, 0.25, 1], colorOverLife=[[1, 1, 1, 0], [1, 1, 1, 1], [1, 1, 1, 1], [1, 1, 1, 0]],
                sprite="fx_leaf")]}
    smoke = {"name": "SmokeItem", "children": [
        smoke_emitter("Column", 3, (0.7, 1.3), (6.0, 8.0), [0.45, 0.45, 0.48, 0.55], speed=(0.2, 0.45),
                      gravity=(0.06, 0.05), duration=1.0)]}
    smoke["children"][0]["components"][0]["playOnAwake"] = True
    smoke["children"][0]["components"][0]["sortingLayer"] = 0
    # A bird: body and wings; the wings beat (their height flips) and the
    # Container is mirrored for flights from the right.
    k = 0.7 / (64 / PPU)
    beat = {"name": "fly", "duration": 0.36, "loop": True, "tracks": [
        {"path": "Container/Wings", "property": "scale", "ease": "InOutSine",
         "keys": [{"time": 0, "value": [k, k, 1]}, {"time": 0.18, "value": [k, -0.7 * k, 1]},
                  {"time": 0.36, "value": [k, k, 1]}]}]}
    bird = {"name": "BirdItem",
            "components": [{"type": "BirdItemCtrl", "Container": "Container", "speedMin": 0.012, "speedMax": 0.028},
                           {"type": "Animator", "defaultState": "fly", "clips": [beat]}],
            "children": [node("Container", (0, 0, 15.0), (1, 1, 1), None, [
                node("Body", (0, 0, 0), (k, k, 1), [sprite("battle_bird_body")]),
                node("Wings", (0.0, 0.02, -0.01), (k, k, 1), [sprite("battle_bird_wing")]),
            ])]}
    return {"RainItem": rain, "LeafItem": leaves, "SmokeItem": smoke, "BirdItem": bird}


# ---- unit overlays ----

def overlays():
    # A bar over the unit: a dark back and a fill whose drawn width follows
    # the health (HealthBarPrefabCtrl keeps its left edge in place).
    bar = {"name": "HealthBar",
           "components": [{"type": "HealthBarPrefabCtrl", "FillerSpriteRenderer": "Fill", "fillerFullWidth": 0.62}],
           "children": [
               node("Back", (0, 0, 0), None, [dict(sprite("white", color=[0.08, 0.1, 0.12, 0.85]), size=[0.7, 0.13])]),
               node("Fill", (0, 0, -0.001), None, [dict(sprite("white", order=1), size=[0.62, 0.07])])]}
    text = {"name": "RaisingText",
            "components": [{"type": "RaisingTextPrefabCtrl", "Text": "Text", "Icon": "Icon"}],
            "children": [
                node("Text", (0, 0, 0), None, [{"type": "TextRenderer", "text": "", "fontSize": 40, "characterSize": 0.3,
                                               "richText": True}]),
                node("Icon", (-0.35, 0.05, 0), (0.5, 0.5, 1), [sprite("icon_coin")])]}
    return {"HealthBar": bar, "RaisingText": text}


def write_all(write_json, cam_lo, cam_hi):
    for i, theme in enumerate(THEMES):
        write_json("Prefabs/Battle/Backgrounds/BG_%d.json" % (i + 1), background(i + 1, theme, cam_lo, cam_hi))
    for name, doc in particles().items():
        write_json("Prefabs/Battle/Particles/%s.json" % name, doc)
    for name, doc in projectiles().items():
        write_json("Prefabs/Battle/Projectiles/%s.json" % name, doc)
    for name, doc in dynamics().items():
        write_json("Prefabs/Battle/Dynamics/%s.json" % name, doc)
    for name, doc in overlays().items():
        write_json("Prefabs/Battle/Overlays/%s.json" % name, doc)
