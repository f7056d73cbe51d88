"""The switches' family, standing on their origin:
- switch: a ring round a dark well on the floor ("Ring", "Well") and the "Head" that rises out of it
  (its "Stem" and the "Cap" the game paints with the switch's position);
- gate: a block of wall 1 m each way, its "Block" and the "Stripe" round its top, which the game
  places and stretches to the gate's size (the stripe keeps its height)."""

import gribo_models as gm


def switch():
    frame = gm.material("Frame", (0.22, 0.25, 0.40), roughness=0.45, metallic=0.3)
    gm.torus("Ring", 0.36, 0.06, location=(0, 0.02, 0), mat=frame, major_segments=40, minor_segments=10)
    gm.cylinder("Well", 0.32, 0.02, location=(0, 0.005, 0), mat=gm.material("Well", "navy", roughness=0.7),
                vertices=40, bevel=0.005)
    head = gm.empty("Head")
    gm.cylinder("Stem", 0.22, 0.2, location=(0, 0.1, 0), mat=frame, parent=head, vertices=32, bevel=0.03)
    gm.sphere("Cap", 0.2, location=(0, 0.2, 0), mat=gm.material("Cap", "go", roughness=0.25), parent=head,
              scale=(1, 0.45, 1), segments=32, rings=12)


def gate():
    gm.box("Block", (1.0, 1.0, 1.0), location=(0, 0.5, 0), mat=gm.material("Gate", (0.36, 0.42, 0.70), roughness=0.45,
                                                                          metallic=0.2), bevel=0.06)
    gm.box("Stripe", (1.02, 0.08, 1.02), location=(0, 0.88, 0), mat=gm.material("Stripe", "accent", roughness=0.45),
           bevel=0.015)


BUILDERS = {"switch": switch, "gate": gate}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
