"""The coin (about 0.5 m across, standing on edge) and the portal (a ring about 1 m lying flat)."""

import gribo_models as gm


def coin(low=False):
    gold = gm.material("Gold", "accent", roughness=0.25, metallic=0.7)
    face = gm.material("Face", (1.0, 0.86, 0.45), roughness=0.3, metallic=0.6)
    # "coin_low", for the low quality setting: the same parts from a third of the triangles.
    sides = 20 if low else 32
    # Standing on edge: its faces look along z, its base touches y = 0.
    body = gm.cylinder("Coin", 0.25, 0.07, location=(0, 0.25, 0), mat=gold, rotation=(90, 0, 0),
                       vertices=sides, bevel=0.02, segments=1 if low else 2)
    parts = []
    for z, side in ((0.035, "Front"), (-0.035, "Back")):
        parts.append(gm.torus("Rim" + side, 0.2, 0.016, location=(0, 0.25, z), mat=face, parent=body,
                              major_segments=sides, minor_segments=4 if low else 6, rotation=(90, 0, 0)))
    parts.append(gm.box("Mark", (0.07, 0.22, 0.085), location=(0, 0.25, 0), mat=face, parent=body, bevel=0.025,
                        segments=1 if low else 2))
    # One node: thirty coins in a level are thirty renderers, each spun as a whole.
    gm.join(body, parts)


def portal():
    ring = gm.material("Ring", "blue", roughness=0.3, metallic=0.2)
    base = gm.material("Base", "panel", roughness=0.6)
    glow = gm.material("Glow", (0.6, 0.85, 1.0), roughness=0.2, emission=(0.35, 0.6, 1.0))
    root = gm.cylinder("Base", 0.5, 0.06, location=(0, 0.03, 0), mat=base, vertices=48, bevel=0.025)
    gm.torus("Ring", 0.42, 0.07, location=(0, 0.09, 0), mat=ring, parent=root)
    gm.cylinder("Swirl", 0.36, 0.02, location=(0, 0.07, 0), mat=glow, parent=root, vertices=40, bevel=0.008)
    for i, (x, z) in enumerate([(0.42, 0), (-0.42, 0), (0, 0.42), (0, -0.42)]):
        gm.sphere("Stud%d" % i, 0.05, location=(x, 0.16, z), mat=gm.material("Stud", "cream", roughness=0.3),
                  parent=root, segments=16, rings=8)


BUILDERS = {"coin": coin, "coin_low": lambda: coin(low=True), "portal": portal}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
