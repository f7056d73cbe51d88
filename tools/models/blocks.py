"""The vanishing floors, one cell (1 x 1) each, origin at the middle of the block's top (level with
the floor's top): the shrinking block and the snake's block, each a dark "Rim" that frames the cell
and the "Slab" that the game shrinks about its top; and the snake's head, a glowing disc that glides
over the chain. The game scales a block's model to its rectangle."""

import mathutils

import gribo_models as gm

THICKNESS = 0.5


def block(slab_colour):
    rim = gm.box("Rim", (1.0, 0.04, 1.0), location=(0, -0.02, 0),
                 mat=gm.material("Rim", (0.30, 0.22, 0.14), roughness=0.8), bevel=0.015)
    # The slab's node sits at the top, so scaling it keeps the top level with the floor.
    slab = gm.box("Slab", (0.92, THICKNESS, 0.92), location=(0, -THICKNESS / 2, 0),
                  mat=gm.material("Slab", slab_colour, roughness=0.6), bevel=0.05, segments=3)
    slab.location = (0, 0, 0)
    slab.data.transform(mathutils.Matrix.Translation((0, 0, -THICKNESS / 2)))
    # Cracks cut into the top, in the slab's own colour: the floor that gives way reads apart from the
    # solid bricks by its grooves' shade, and the slab stays one draw.
    cutters = []
    for i, (x, z, length, angle) in enumerate([(-0.12, 0.14, 0.5, 35.0), (0.16, -0.12, 0.42, -50.0),
                                               (-0.2, -0.22, 0.22, 80.0)]):
        cutters.append(gm.box("Crack%d" % i, (length, 0.08, 0.05), location=(x, 0.0, z), bevel=0.0,
                              rotation=(0, angle, 0)))
    gm.carve(slab, cutters)
    return rim, slab


def scaled_block():
    block("wood")


def snake_block():
    block("go")


def snake_head():
    glow = gm.cylinder("Glow", 0.2, 0.04, location=(0, 0.06, 0),
                       mat=gm.material("Accent", "accent", roughness=0.3, emission=(0.6, 0.42, 0.1)),
                       vertices=32, bevel=0.015)
    gm.torus("Halo", 0.26, 0.025, location=(0, 0.06, 0), mat=gm.material("Halo", "cream", roughness=0.4),
             parent=glow, major_segments=32, minor_segments=8)


BUILDERS = {"scaled_block": scaled_block, "snake_block": snake_block, "snake_head": snake_head}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
