"""The teleporter, a pad 0.92 m across standing on its origin: the "Pad", the blue "Rim" and the
"Core" disc, whose material the game swaps for a glowing one once teleporters work."""

import math

import gribo_models as gm


def teleporter():
    pad = gm.cylinder("Pad", 0.46, 0.06, location=(0, 0.03, 0), mat=gm.material("Pad", "panel", roughness=0.5),
                      vertices=48, bevel=0.02)
    gm.torus("Rim", 0.42, 0.05, location=(0, 0.07, 0), mat=gm.material("Rim", "blue", roughness=0.3, metallic=0.3),
             parent=pad, major_segments=48, minor_segments=10)
    # Three notches round the rim: from above it reads apart from the portal's plain ring.
    for i in range(3):
        gm.box("Notch%d" % i, (0.06, 0.05, 0.12), location=(0.42 * math.cos(i * 2.0944), 0.1,
                                                              0.42 * math.sin(i * 2.0944)),
               mat=gm.material("Notch", "cream", roughness=0.4), parent=pad, bevel=0.01,
               rotation=(0, -i * 120.0 + 90.0, 0))
    gm.join(pad, list(pad.children))
    gm.cylinder("Core", 0.3, 0.02, location=(0, 0.07, 0), mat=gm.material("Core", (0.32, 0.34, 0.42), roughness=0.35),
                vertices=40, bevel=0.005)


gm.reset()
{"teleporter": teleporter}[gm.model_name()]()
gm.export()
