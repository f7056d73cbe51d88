"""The fly (drawn 1.8 times larger by the game): a dark body with big red eyes and two pale wings
that flap, each wing a node of its own; and the broken fly, the same parts loose, that a smash
throws about. The engine mirrors x on load: the game's left wing (-x) is at +x here."""

import gribo_models as gm

WING_HINGE = (0.07, 0.09, -0.02)


def materials():
    return (gm.material("Body", "navy", roughness=0.35, metallic=0.3),
            gm.material("Eye", "danger", roughness=0.25, emission=(0.25, 0.04, 0.03)),
            gm.material("Stripe", "accent", roughness=0.4),
            gm.material("Wing", "cloud", roughness=0.3, emission=(0.25, 0.28, 0.32), alpha=0.85, double_sided=True))


def wing(name, side, mat):
    hx, hy, hz = WING_HINGE
    return gm.sphere(name, 0.5, location=(side * (hx + 0.13), hy, hz - 0.03), mat=mat, scale=(0.26, 0.02, 0.12),
                     segments=16, rings=8)


def fly():
    body, eye, stripe, wing_mat = materials()
    root = gm.sphere("Body", 0.5, location=(0, 0, -0.04), mat=body, scale=(0.2, 0.16, 0.3), segments=20, rings=10)
    gm.join(root, [
        gm.sphere("Head", 0.08, location=(0, 0.02, 0.14), mat=body, segments=16, rings=8),
        gm.sphere("EyeLeft", 0.055, location=(0.05, 0.05, 0.17), mat=eye, segments=12, rings=6),
        gm.sphere("EyeRight", 0.055, location=(-0.05, 0.05, 0.17), mat=eye, segments=12, rings=6),
        # Warning stripes across the back: a danger seen from above.
        gm.box("Stripe0", (0.17, 0.03, 0.035), location=(0, 0.07, -0.06), mat=stripe, bevel=0.012, segments=1),
        gm.box("Stripe1", (0.15, 0.03, 0.035), location=(0, 0.06, -0.13), mat=stripe, bevel=0.012, segments=1),
    ])
    wing("WingBladeLeft", 1, wing_mat)
    wing("WingBladeRight", -1, wing_mat)


def fly_broken():
    body, eye, stripe, wing_mat = materials()
    rear = gm.sphere("RearPiece", 0.5, location=(0, 0, -0.08), mat=body, scale=(0.16, 0.13, 0.18), segments=16,
                     rings=8)
    gm.join(rear, [gm.box("Stripe", (0.13, 0.03, 0.035), location=(0, 0.055, -0.08), mat=stripe, bevel=0.012, segments=1)])
    head = gm.sphere("HeadPiece", 0.08, location=(0, 0.02, 0.12), mat=body, segments=12, rings=6)
    gm.join(head, [gm.sphere("Eye", 0.05, location=(0.04, 0.05, 0.15), mat=eye, segments=10, rings=5)])
    wing("WingPieceLeft", 1, wing_mat)
    wing("WingPieceRight", -1, wing_mat)


BUILDERS = {"fly": fly, "fly_broken": fly_broken}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
