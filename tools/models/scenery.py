"""Scenery of the map and the levels' surroundings: a tree (about 1.6 m), a rock and a cloud."""

import gribo_models as gm


def tree():
    trunk = gm.cylinder("Trunk", 0.09, 0.7, location=(0, 0.35, 0), mat=gm.material("Bark", "bark", roughness=0.8),
                        vertices=12, bevel=0.03)
    leaf = gm.material("Leaves", "leaf", roughness=0.7)
    for i, (x, y, z, r) in enumerate([(0, 0.95, 0, 0.42), (0.22, 1.2, 0.08, 0.3), (-0.18, 1.25, -0.1, 0.28),
                                      (0.02, 1.45, 0.02, 0.22)]):
        gm.ico("Crown%d" % i, r, location=(x, y, z), mat=leaf, parent=trunk, subdivisions=2)


def rock():
    body = gm.ico("Rock", 0.5, location=(0, 0.28, 0), mat=gm.material("Rock", "rock", roughness=0.85),
                  scale=(1.1, 0.62, 0.9), subdivisions=1, bevel=0.06)
    gm.ico("Pebble", 0.2, location=(0.55, 0.1, 0.25), mat=gm.material("Rock", "rock"), parent=body,
           scale=(1, 0.6, 1), subdivisions=1, bevel=0.03)


def cloud():
    white = gm.material("Cloud", "cloud", roughness=0.9, emission=(0.18, 0.18, 0.2))
    body = gm.sphere("Cloud", 0.55, location=(0, 0.45, 0), mat=white, scale=(1, 0.8, 1), segments=24, rings=12)
    for i, (x, y, z, r) in enumerate([(0.6, 0.32, 0.1, 0.4), (-0.62, 0.3, -0.05, 0.38), (0.2, 0.7, -0.15, 0.35),
                                      (-0.25, 0.3, 0.35, 0.3)]):
        gm.sphere("Puff%d" % i, r, location=(x, y, z), mat=white, parent=body, segments=24, rings=12)


BUILDERS = {"tree": tree, "rock": rock, "cloud": cloud}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
