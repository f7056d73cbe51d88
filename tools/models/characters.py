"""The five characters: each fits the player's ball (radius 0.25, origin at its centre), with its
own silhouette seen from above and the colour of its menu icon."""

import math

import gribo_models as gm

R = 0.25


def ball(colour, low=False):
    # "ball_low", for the low quality setting: a quarter of the triangles, the same parts.
    body = gm.sphere("Body", R - 0.005, mat=gm.material("Body", colour, roughness=0.25),
                     segments=24 if low else 48, rings=12 if low else 24)
    # A navy band makes the roll visible.
    gm.torus("Band", R - 0.014, 0.016, mat=gm.material("Band", "navy", roughness=0.4), parent=body,
             rotation=(90, 0, 0), major_segments=32 if low else 64, minor_segments=6 if low else 12)


def harvester(colour):
    body = gm.sphere("Body", R * 0.8, mat=gm.material("Body", colour, roughness=0.35))
    blade = gm.material("Blades", "accent", roughness=0.45)
    # A crown of rounded blades around the middle: a cog from above, like a reel.
    reel = gm.empty("Reel", parent=body)
    for i in range(10):
        a = 360.0 * i / 10
        x, z = math.cos(math.radians(a)) * R * 0.82, math.sin(math.radians(a)) * R * 0.82
        gm.box("Blade%02d" % i, (0.09, 0.12, 0.045), location=(x, 0, z), mat=blade, parent=reel,
               bevel=0.018, rotation=(0, -a, 0))
    gm.sphere("Cap", 0.06, location=(0, R * 0.78, 0), mat=blade, parent=body)


def hammer(colour):
    # A heavy rounded block: a square from above, corners inside the ball.
    body = gm.box("Body", (0.34, 0.34, 0.34), mat=gm.material("Body", colour, roughness=0.4),
                  bevel=0.07, segments=4)
    steel = gm.material("Steel", "metal", roughness=0.25, metallic=0.8)
    for i, (x, z) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)]):
        for y in (1, -1):
            gm.sphere("Bolt%d%s" % (i, "T" if y > 0 else "B"), 0.032, location=(x * 0.1, y * 0.165, z * 0.1),
                      mat=steel, parent=body, segments=12, rings=6)
    gm.box("Plate", (0.2, 0.03, 0.2), location=(0, 0.17, 0), mat=steel, parent=body, bevel=0.012)
    gm.box("PlateUnder", (0.2, 0.03, 0.2), location=(0, -0.17, 0), mat=steel, parent=body, bevel=0.012)


def trigger(colour):
    # A rounded triangle from above, like the bolt's wedge, with a navy flash across it.
    body = gm.prism("Body", gm.regular_outline(3, 0.245, phase_deg=90.0), 0.3,
                    mat=gm.material("Body", colour, roughness=0.3), bevel=0.06, segments=4)
    flash = [(-0.03, -0.13), (0.05, -0.02), (0.0, -0.02), (0.04, 0.1), (-0.05, 0.0), (0.0, 0.0)]
    for y, name in ((0.155, "Flash"), (-0.155, "FlashUnder")):
        gm.prism(name, flash, 0.02, location=(0, y, 0.01), mat=gm.material("Flash", "navy", roughness=0.4),
                 parent=body, bevel=0.005, segments=1)


def super_(colour):
    # A five-pointed star round a small core: the star of its icon.
    body = gm.prism("Body", gm.star_outline(5, 0.25, 0.12), 0.2, mat=gm.material("Body", colour, roughness=0.3),
                    bevel=0.05, segments=4)
    gm.sphere("Core", 0.13, mat=gm.material("Core", "cream", roughness=0.2, emission=(0.35, 0.2, 0.25)),
              parent=body)


BUILDERS = {"ball": ball, "harvester": harvester, "hammer": hammer, "trigger": trigger, "super": super_}

gm.reset()
name = gm.model_name()
if name == "ball_low":
    ball(gm.CHARACTER_COLOURS["ball"], low=True)
else:
    BUILDERS[name](gm.CHARACTER_COLOURS[name])
gm.export()
