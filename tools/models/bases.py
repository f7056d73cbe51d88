"""The pads the player rolls onto, about 1.2 m across: the respawn point, the transformation base
and the discovery base. The transformation base's "Accent" material is the one to tint with the
character it gives."""

import gribo_models as gm


# A level may set two pads so close that their rims overlap: each kind stands a few millimetres
# higher than the one before, so that one of them shows there rather than both by turns.
LIFT = {"respawn_point": 0.0, "transformation_base": 0.003, "discovery_base": 0.006}


def pad(name, outline_sides, colour, low=False, lift=0.0):
    if outline_sides:
        return gm.prism(name, gm.regular_outline(outline_sides, 0.62, phase_deg=0.0), 0.1 + lift,
                        location=(0, 0.05 + lift * 0.5, 0), mat=gm.material(name, colour, roughness=0.6),
                        bevel=0.035)
    return gm.cylinder(name, 0.6, 0.1, location=(0, 0.05, 0), mat=gm.material(name, colour, roughness=0.6),
                       vertices=24 if low else 48, bevel=0.035, segments=1 if low else 3)


def respawn_point(low=False):
    # "respawn_point_low", for the low quality setting: the same parts from fewer triangles.
    root = pad("Pad", 0, "panel", low)
    gm.torus("Ring", 0.45, 0.035, location=(0, 0.1, 0), mat=gm.material("Ring", "blue", roughness=0.3),
             parent=root, major_segments=24 if low else 48, minor_segments=6 if low else 16)
    arrow = [(0.0, -0.22), (0.18, 0.0), (0.07, 0.0), (0.07, 0.2), (-0.07, 0.2), (-0.07, 0.0), (-0.18, 0.0)]
    gm.prism("Arrow", arrow, 0.04, location=(0, 0.11, 0), mat=gm.material("Arrow", "cream", roughness=0.4),
             parent=root, bevel=0.012)


def transformation_base():
    lift = LIFT["transformation_base"]
    root = pad("Pad", 6, "cream", lift=lift)
    gm.prism("Accent", gm.regular_outline(6, 0.48, phase_deg=0.0), 0.06, location=(0, 0.11 + lift, 0),
             mat=gm.material("Accent", "pink", roughness=0.35), parent=root, bevel=0.02)
    gm.cylinder("Core", 0.2, 0.08, location=(0, 0.14 + lift, 0), mat=gm.material("Core", "navy", roughness=0.4),
                parent=root, bevel=0.02)
    for i, (x, z) in enumerate([(0.53, 0.0), (-0.53, 0.0), (0.265, 0.46), (-0.265, 0.46), (0.265, -0.46),
                                (-0.265, -0.46)]):
        gm.sphere("Light%d" % i, 0.035, location=(x, 0.11 + lift, z),
                  mat=gm.material("Light", "cream", roughness=0.2, emission=(0.5, 0.5, 0.45)), parent=root,
                  segments=12, rings=6)


def discovery_base():
    lift = LIFT["discovery_base"]
    root = pad("Pad", 8, "navy", lift=lift)
    gm.prism("Star", gm.star_outline(5, 0.42, 0.2), 0.05, location=(0, 0.11 + lift, 0),
             mat=gm.material("Star", "accent", roughness=0.3, metallic=0.3), parent=root, bevel=0.02)
    gm.ico("Gem", 0.12, location=(0, 0.25 + lift, 0), mat=gm.material("Gem", "cream", roughness=0.15,
                                                                  emission=(0.3, 0.28, 0.2)),
           parent=root, scale=(1, 1.3, 1), subdivisions=1)


BUILDERS = {"respawn_point": respawn_point, "respawn_point_low": lambda: respawn_point(low=True),
            "transformation_base": transformation_base,
            "discovery_base": discovery_base}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
