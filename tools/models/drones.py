"""The drone family: the drone (its rotor and two clamp jaws as separate nodes), its station's
marks, the paint bomb and its depot, a splatter of paint, the flower that grows out of one, and the
push button. "Accent" is the material the game tints with the paint's or the button's colour."""

import math

import gribo_models as gm


def drone():
    shell = gm.material("Shell", "blue", roughness=0.3, metallic=0.2)
    steel = gm.material("Steel", "metal", roughness=0.3, metallic=0.7)
    dark = gm.material("Dark", "navy", roughness=0.5)
    hull = gm.box("Hull", (0.42, 0.14, 0.42), mat=shell, bevel=0.05, segments=2)
    parts = [
        # A bright nose, so its heading reads from above.
        gm.sphere("Nose", 0.065, location=(0, 0.03, 0.2), mat=gm.material("Nose", "accent", roughness=0.3,
                                                                         emission=(0.4, 0.28, 0.05)),
                  segments=16, rings=8),
        gm.cylinder("Dome", 0.12, 0.05, location=(0, 0.075, 0), mat=dark, vertices=24, bevel=0.02, segments=1),
    ]
    for i in range(4):
        a = math.radians(45.0 + 90.0 * i)
        x, z = 0.34 * math.sin(a), 0.34 * math.cos(a)
        parts.append(gm.box("Arm%d" % i, (0.05, 0.04, 0.3), location=(x * 0.5, 0, z * 0.5), mat=steel,
                            bevel=0.012, rotation=(0, 45.0 + 90.0 * i, 0)))
        parts.append(gm.torus("Guard%d" % i, 0.11, 0.018, location=(x, 0.04, z), mat=dark, major_segments=20,
                              minor_segments=6))
    gm.join(hull, parts)
    # Spun by the game round (0, 0.11, 0).
    rotor = gm.cylinder("Rotor", 0.04, 0.05, location=(0, 0.11, 0), mat=steel, vertices=12, bevel=0.01, segments=1)
    blade = gm.material("Blade", "cream", roughness=0.5)
    gm.join(rotor, [gm.box("Blade%d" % i, (0.56, 0.015, 0.07), location=(0, 0.11, 0), mat=blade, bevel=0.007,
                           rotation=(0, 90.0 * i, 0)) for i in range(2)])
    # Swung by the game round their hinges at (+-0.06, -0.08, 0). The engine mirrors x on load: the
    # game's left (-x) is +x here.
    for side, name in ((1, "JawLeft"), (-1, "JawRight")):
        jaw = gm.box(name, (0.035, 0.16, 0.1), location=(0.06 * side, -0.16, 0), mat=steel, bevel=0.012, segments=1)
        gm.join(jaw, [gm.box(name + "Tip", (0.05, 0.03, 0.1), location=(0.05 * side, -0.235, 0), mat=dark,
                             bevel=0.01, segments=1)])


def drone_station():
    faint = gm.material("Mark", "blue", roughness=0.5, emission=(0.1, 0.2, 0.4), alpha=0.5)
    # The ring on the ground; the game raises the beacon to the station's height.
    gm.torus("Ring", 0.28, 0.022, location=(0, 0.02, 0), mat=faint, major_segments=32, minor_segments=6)
    gm.sphere("Beacon", 0.045, location=(0, 0.25, 0), mat=faint, segments=12, rings=6)


def paint_bomb():
    can = gm.cylinder("Can", 0.13, 0.22, mat=gm.material("Steel", "metal", roughness=0.3, metallic=0.6),
                      vertices=24, bevel=0.02, segments=1)
    gm.join(can, [
        gm.cylinder("Paint", 0.136, 0.1, mat=gm.material("Accent", "pink", roughness=0.4), vertices=24, bevel=0.01, segments=1),
        gm.torus("Lid", 0.1, 0.022, location=(0, 0.11, 0), mat=gm.material("Lid", "navy", roughness=0.5),
                 major_segments=24, minor_segments=8),
        gm.torus("Handle", 0.07, 0.012, location=(0, 0.14, 0), mat=gm.material("Lid", "navy"),
                 rotation=(90, 0, 0), major_segments=16, minor_segments=6),
    ])


def bomb_depot():
    crate = gm.box("Crate", (0.7, 0.08, 0.7), location=(0, 0.04, 0), mat=gm.material("Crate", "wood", roughness=0.7),
                   bevel=0.03)
    gm.join(crate, [gm.cylinder("Spot", 0.2, 0.02, location=(0, 0.09, 0), mat=gm.material("Accent", "pink"),
                                vertices=28, bevel=0.008, segments=1)])


def splatter():
    paint = gm.material("Accent", "pink", roughness=0.35)
    blot = gm.cylinder("Blot", 0.55, 0.02, location=(0, 0.011, 0), mat=paint, vertices=32, bevel=0.008, segments=1)
    drops = []
    for i, r in enumerate((0.22, 0.16, 0.28, 0.12, 0.2, 0.1)):
        a = math.radians(61.0 * i)
        d = 0.55 + r * 0.8
        drops.append(gm.cylinder("Drop%d" % i, r, 0.02, location=(d * math.sin(a), 0.012, d * math.cos(a)),
                                 mat=paint, vertices=20, bevel=0.008, segments=1))
    gm.join(blot, drops)


def flower():
    # Half a metre: it must be seen, from the level camera, by the coin it grew for.
    stem = gm.cylinder("Stem", 0.035, 0.45, location=(0, 0.225, 0), mat=gm.material("Stem", "go", roughness=0.6),
                       vertices=8, bevel=0.01, segments=1)
    petal = gm.material("Accent", "pink", roughness=0.5)
    parts = [gm.sphere("Petal%d" % i, 0.1, location=(0.13 * math.sin(math.radians(72.0 * i)), 0.45,
                                                     0.13 * math.cos(math.radians(72.0 * i))),
                       mat=petal, scale=(1.0, 0.4, 1.3), segments=12, rings=6) for i in range(5)]
    parts.append(gm.sphere("Heart", 0.075, location=(0, 0.46, 0), mat=gm.material("Heart", "accent", roughness=0.5),
                           segments=12, rings=6))
    parts.append(gm.sphere("Leaf", 0.075, location=(0.07, 0.15, 0), mat=gm.material("Stem", "go"),
                           scale=(1.2, 0.3, 0.6), segments=10, rings=5))
    gm.join(stem, parts)


def push_button():
    rim = gm.torus("Rim", 0.36, 0.03, location=(0, 0.03, 0), mat=gm.material("Rim", "navy", roughness=0.5),
                   major_segments=32, minor_segments=6)
    # The ring in the colour of what the button does.
    gm.join(rim, [gm.torus("Ring", 0.43, 0.026, location=(0, 0.026, 0),
                           mat=gm.material("Accent", "blue", roughness=0.4, emission=(0.15, 0.15, 0.15)),
                           major_segments=32, minor_segments=5)])
    # Pressed down by the game; its material says whether the button can be pressed.
    gm.cylinder("Cap", 0.3, 0.04, location=(0, 0.025, 0), mat=gm.material("Cap", "dim", roughness=0.4), vertices=40,
                bevel=0.012, segments=1)


BUILDERS = {"drone": drone, "drone_station": drone_station, "paint_bomb": paint_bomb, "bomb_depot": bomb_depot,
            "splatter": splatter, "flower": flower, "push_button": push_button}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
