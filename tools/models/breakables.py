"""The forge's breakables and movers. Each is made at one size and scaled by the game to the
device's (a wall of any size, a cube of any side, a step, a hammer's handle of any length):
- breakable_wall: a 1 m cube standing on its origin, cracked so it reads as one to smash;
- wall_chunk, cube_chunk: 1 m cubes centred on their origin, the pieces a smash throws;
- moving_cube: a 1 m cube centred on its origin, a dark band round it and arrows on top;
- turning_step: a plank 1 x 0.3 x 1 centred on its origin, striped on both faces (it flips);
- turning_face: a 1 m cube standing on its origin; its "Face" (origin at the top's middle) turns;
- game_hammer: a "Post" 0.7 high, the "Handle" 1 m long from the pivot on top of it, the "Head"
  across its end; the game moves the handle and the head to the arm it swings;
- manure_box: a 1 x 1 box, its rims "Rim_N", "Rim_S" (along x, at z = +-0.5), "Rim_E", "Rim_W"
  (along z, at x = +-0.5) and the "Manure" floor, each placed and stretched by the game."""

import gribo_models as gm

WALL = (0.78, 0.42, 0.30)
FORGE_ORANGE = (0.98, 0.56, 0.18)
BAND = (0.40, 0.22, 0.10)
HANDLE_WOOD = (0.55, 0.36, 0.20)
MANURE = (0.36, 0.25, 0.14)


def breakable_wall():
    wall = gm.box("Wall", (1.0, 1.0, 1.0), location=(0, 0.5, 0), mat=gm.material("Wall", WALL, roughness=0.75),
                  bevel=0.06, segments=3)
    # Cracks cut into the top, in the wall's own colour: they read by their shade, and the wall
    # stays one draw.
    cutters = [gm.box("Crack%d" % i, (length, 0.1, 0.06), location=(x, 1.0, z), bevel=0.0, rotation=(0, angle, 0))
               for i, (x, z, length, angle) in enumerate([(-0.1, 0.12, 0.55, 30.0), (0.15, -0.1, 0.45, -55.0),
                                                          (-0.22, -0.2, 0.25, 75.0), (0.25, 0.22, 0.2, 10.0)])]
    gm.carve(wall, cutters)


def chunk(colour):
    gm.box("Chunk", (1.0, 1.0, 1.0), mat=gm.material("Chunk", colour, roughness=0.7), bevel=0.1, segments=2)


def moving_cube():
    cube = gm.box("Cube", (1.0, 1.0, 1.0), mat=gm.material("Cube", FORGE_ORANGE, roughness=0.45), bevel=0.08)
    gm.box("Band", (1.02, 0.18, 1.02), mat=gm.material("Band", BAND, roughness=0.6), parent=cube, bevel=0.02)
    # Arrows on the top, both ways: this one moves.
    arrow = gm.material("Arrow", "cream", roughness=0.4)
    for i, z in enumerate((0.18, -0.18)):
        tip = [(0.0, -0.14), (0.16, 0.02), (0.06, 0.02), (0.0, -0.04), (-0.06, 0.02), (-0.16, 0.02)]
        if z < 0:
            tip = [(x, -zz) for x, zz in reversed(tip)]
        gm.prism("Arrow%d" % i, [(x, zz + z) for x, zz in tip], 0.03, location=(0, 0.5, 0), mat=arrow, parent=cube,
                 bevel=0.008)
    gm.join(cube, list(cube.children))


def turning_step():
    step = gm.box("Step", (1.0, 0.3, 1.0), mat=gm.material("Step", "blue", roughness=0.45), bevel=0.04)
    stripe = gm.material("Stripe", "cream", roughness=0.5)
    for i, y in enumerate((0.15, -0.15)):
        gm.box("Stripe%d" % i, (0.7, 0.02, 0.85), location=(0, y, 0), mat=stripe, parent=step, bevel=0.008)
    gm.join(step, list(step.children))


def turning_face():
    gm.box("Cube", (1.0, 1.0, 1.0), location=(0, 0.5, 0), mat=gm.material("Cube", "blue", roughness=0.45),
           bevel=0.06)
    # Alike on both sides: the game rests the turned face back at 0 degrees.
    face = gm.box("Face", (0.8, 0.04, 0.8), location=(0, 1.01, 0), mat=gm.material("Plate", "cream", roughness=0.5),
                  bevel=0.012)
    gm.box("Mark", (0.25, 0.06, 0.25), location=(0, 1.01, 0), mat=gm.material("Mark", FORGE_ORANGE, roughness=0.45),
           parent=face, bevel=0.012)
    gm.join(face, list(face.children))


def game_hammer():
    metal = gm.material("Iron", (0.45, 0.48, 0.58), roughness=0.35, metallic=0.6)
    post = gm.cylinder("Post", 0.14, 0.7, location=(0, 0.35, 0), mat=metal, vertices=24, bevel=0.03)
    gm.cylinder("Foot", 0.22, 0.06, location=(0, 0.03, 0), mat=metal, parent=post, vertices=24, bevel=0.02)
    gm.join(post, list(post.children))
    gm.cylinder("Handle", 0.05, 1.0, location=(0, 1.2, 0), mat=gm.material("Handle", HANDLE_WOOD, roughness=0.7),
                vertices=12, bevel=0.01)
    # Lying across the handle's end; the node keeps the turn, so the game can set the pose it swings.
    head = gm.cylinder("Head", 0.2, 0.45, location=(0, 1.7, 0), mat=gm.material("Head", "danger", roughness=0.4),
                       vertices=24, bevel=0.04, rotation=(90, 0, 0))
    for i, z in enumerate((0.23, -0.23)):
        gm.cylinder("Cap%d" % i, 0.16, 0.04, location=(0, 1.7, z), mat=metal, parent=head, vertices=24, bevel=0.01,
                    rotation=(90, 0, 0))
    gm.join(head, list(head.children))


def manure_box():
    wood = gm.material("Rim", HANDLE_WOOD, roughness=0.7)
    for name, location, size in [("Rim_N", (0, 0.09, 0.5), (1.0, 0.18, 0.12)),
                                 ("Rim_S", (0, 0.09, -0.5), (1.0, 0.18, 0.12)),
                                 ("Rim_E", (0.5, 0.09, 0), (0.12, 0.18, 1.0)),
                                 ("Rim_W", (-0.5, 0.09, 0), (0.12, 0.18, 1.0))]:
        gm.box(name, size, location=location, mat=wood, bevel=0.025)
    manure = gm.box("Manure", (1.0, 0.04, 1.0), location=(0, 0.02, 0), mat=gm.material("Manure", MANURE, roughness=0.9),
                    bevel=0.01)
    lumps = gm.material("Lump", (0.46, 0.33, 0.19), roughness=0.9)
    for i, (x, z, r) in enumerate([(-0.2, 0.15, 0.09), (0.18, -0.12, 0.11), (0.05, 0.25, 0.07), (-0.12, -0.25, 0.08)]):
        gm.ico("Lump%d" % i, r, location=(x, 0.04, z), mat=lumps, parent=manure, scale=(1, 0.45, 1), subdivisions=1)
    gm.join(manure, list(manure.children))


BUILDERS = {"breakable_wall": breakable_wall, "wall_chunk": lambda: chunk(WALL),
            "cube_chunk": lambda: chunk(FORGE_ORANGE), "moving_cube": moving_cube, "turning_step": turning_step,
            "turning_face": turning_face, "game_hammer": game_hammer, "manure_box": manure_box}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
