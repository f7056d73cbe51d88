"""The world map's pieces: the island (2.9 m across, origin at the centre of its grass top, where
things stand), its number block (the level's number is a text label the game puts on the "Face"
node) and the goal rosette (its "Accent" material is the one to tint when the goal is reached)."""

import math

import gribo_models as gm


def island():
    grass = gm.material("Grass", "grass", roughness=0.8)
    soil = gm.material("Soil", "soil", roughness=0.85)
    rock = gm.material("Rock", "rock", roughness=0.8)
    top = gm.cylinder("Top", 1.45, 0.25, location=(0, -0.125, 0), mat=grass, vertices=12, bevel=0.1)
    gm.cone("Earth", 1.38, 0.35, 1.3, location=(0, -0.85, 0), mat=soil, parent=top, vertices=12, bevel=0.08)
    gm.ico("Tip", 0.4, location=(0, -1.55, 0), mat=rock, parent=top, scale=(1, 0.8, 1), subdivisions=1)
    for i, (x, z, r) in enumerate([(1.0, 0.55, 0.22), (-1.05, -0.4, 0.18), (0.3, -1.1, 0.15)]):
        gm.ico("Stone%d" % i, r, location=(x, 0.02, z), mat=rock, parent=top, scale=(1, 0.6, 1), subdivisions=1,
               bevel=0.03)


def number_block():
    body = gm.box("Block", (0.6, 0.6, 0.6), location=(0, 0.3, 0),
                  mat=gm.material("Block", "cream", roughness=0.5), bevel=0.09, segments=4)
    gm.box("Face", (0.44, 0.04, 0.44), location=(0, 0.6, 0), mat=gm.material("Face", "navy", roughness=0.5),
           parent=body, bevel=0.015)


def rosette():
    accent = gm.material("Accent", "accent", roughness=0.4)
    centre = gm.material("Centre", "cream", roughness=0.4)
    ribbon = gm.material("Ribbon", "blue", roughness=0.5)
    flower = gm.prism("Flower", gm.star_outline(12, 0.2, 0.16, phase_deg=0.0), 0.04, location=(0, 0.05, 0),
                      mat=accent, bevel=0.012)
    gm.cylinder("Centre", 0.11, 0.05, location=(0, 0.065, 0), mat=centre, parent=flower, vertices=32, bevel=0.015)
    for i, a in enumerate((-20.0, 20.0)):
        x, z = 0.12 * math.sin(math.radians(a)), 0.18
        gm.box("Tail%d" % i, (0.07, 0.02, 0.22), location=(x, 0.02, z), mat=ribbon, parent=flower, bevel=0.008,
               rotation=(0, a, 0))


BUILDERS = {"island": island, "number_block": number_block, "rosette": rosette}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
