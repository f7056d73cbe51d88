"""The gear bumper and its cage. The bumper: a low hub, a toothed brass gear that bobs and turns
(node "Gear"), and the arm (rod and the red pad, node "Pad", the push side along +z). The cage is
made by the game of bars and rails: one bar 1.2 m high and one metre of rail."""

import math

import gribo_models as gm


def gear_outline(teeth, inner, outer):
    out = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for f, r in ((0.0, inner), (0.12, outer), (0.5, outer), (0.62, inner)):
            a = a0 + f * step
            out.append((r * math.cos(a), -r * math.sin(a)))
    return out


def gear_bumper():
    steel = gm.material("Steel", "metal", roughness=0.3, metallic=0.6)
    gm.cylinder("Hub", 0.2, 0.3, location=(0, 0.15, 0), mat=steel, vertices=24, bevel=0.03)
    gear = gm.prism("Gear", gear_outline(10, 0.37, 0.46), 0.22, location=(0, 0.3, 0),
                    mat=gm.material("Brass", "accent", roughness=0.3, metallic=0.6), bevel=0.02, segments=2)
    dark = gm.material("Dark", "navy", roughness=0.45)
    gm.join(gear, [
        gm.cylinder("Axle", 0.12, 0.26, location=(0, 0.3, 0), mat=dark, vertices=20, bevel=0.02, segments=1),
        gm.box("Spoke", (0.6, 0.06, 0.1), location=(0, 0.43, 0), mat=steel, bevel=0.02, segments=1),
    ])
    gm.box("Rod", (0.08, 0.08, 0.3), location=(0, 0.2, 0.5), mat=steel, bevel=0.02, segments=1)
    # The push side, in the danger colour; the game swaps its material once the gear is broken.
    gm.box("Pad", (0.7, 0.34, 0.14), location=(0, 0.2, 0.68), mat=gm.material("Pad", "danger", roughness=0.4),
           bevel=0.05, segments=3)


def cage_bar():
    bar = gm.cylinder("Bar", 0.04, 1.2, location=(0, 0.6, 0), mat=gm.material("Bars", "navy", roughness=0.35,
                                                                                metallic=0.6),
                      vertices=10, bevel=0.01, segments=1)
    gm.join(bar, [gm.sphere("Knob", 0.055, location=(0, 1.2, 0), mat=gm.material("Knob", "danger", roughness=0.4),
                            segments=12, rings=6)])


def cage_rail():
    # One metre along x; the game stretches it along each side, 1.2 m up.
    gm.box("Rail", (1.0, 0.06, 0.08), location=(0, 0, 0), mat=gm.material("Bars", "navy", roughness=0.35,
                                                                         metallic=0.6), bevel=0.02, segments=1)


BUILDERS = {"gear_bumper": gear_bumper, "cage_bar": cage_bar, "cage_rail": cage_rail}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
