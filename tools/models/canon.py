"""The canon court: the canon (its turning carriage, its tilting barrel and its fuse as separate
nodes), the ring that starts the minigame and one metre of the court's fence."""

import gribo_models as gm


def canon():
    wood = gm.material("Wood", "wood", roughness=0.6)
    iron = gm.material("Iron", "panel", roughness=0.35, metallic=0.6)
    gold = gm.material("Gold", "accent", roughness=0.3, metallic=0.7)
    # Turned by the game about y: the carriage and its wheels.
    carriage = gm.box("Carriage", (0.5, 0.22, 0.6), location=(0, 0.2, 0), mat=wood, bevel=0.05, segments=2)
    parts = []
    for side in (-1, 1):
        parts.append(gm.cylinder("Wheel", 0.18, 0.07, location=(0.29 * side, 0.18, 0), mat=wood,
                                 rotation=(0, 0, 90), vertices=24, bevel=0.02, segments=1))
        parts.append(gm.torus("Hub", 0.15, 0.025, location=(0.33 * side, 0.18, 0), mat=gold,
                              rotation=(0, 0, 90), major_segments=24, minor_segments=8))
        parts.append(gm.sphere("Axle", 0.05, location=(0.34 * side, 0.18, 0), mat=gold, segments=12, rings=6))
    gm.join(carriage, parts)
    # Tilted by the game about x round (0, 0.42, 0); it points along +z.
    tube = gm.cylinder("Tube", 0.13, 0.7, location=(0, 0.42, 0.2), mat=iron, rotation=(90, 0, 0), vertices=24,
                       bevel=0.03, segments=2)
    gm.join(tube, [
        gm.torus("Muzzle", 0.13, 0.04, location=(0, 0.42, 0.55), mat=gold, rotation=(90, 0, 0),
                 major_segments=24, minor_segments=6),
        gm.torus("Band", 0.135, 0.025, location=(0, 0.42, 0.05), mat=gold, rotation=(90, 0, 0),
                 major_segments=24, minor_segments=5),
        gm.sphere("Breech", 0.14, location=(0, 0.42, -0.15), mat=iron, segments=20, rings=10),
    ])
    # Lowered by the game as it burns.
    gm.cylinder("Cord", 0.018, 0.18, location=(0, 0.53, -0.18), mat=gm.material("Cord", "cream", roughness=0.7),
                vertices=8, bevel=0.005, segments=1)


def canon_starter():
    gm.torus("Ring", 0.8, 0.045, location=(0, 0.045, 0),
             mat=gm.material("Ring", "accent", roughness=0.4, emission=(0.35, 0.25, 0.05)),
             major_segments=64, minor_segments=8)


def court_rail():
    # One metre along x: the game stretches it along each side of the court.
    gm.box("Rail", (1.0, 0.3, 0.12), location=(0, 0.15, 0), mat=gm.material("Rail", "pink", roughness=0.5),
           bevel=0.03)


BUILDERS = {"canon": canon, "canon_starter": canon_starter, "court_rail": court_rail}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
