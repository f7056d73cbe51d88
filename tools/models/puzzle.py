"""The puzzle tile, 0.94 m square, origin at the middle of the floor's top: a dark "Pad" with a gold
notch on each side ("Notch_Up" towards +z, "Notch_Right" +x, "Notch_Bottom" -z, "Notch_Left" -x;
the game keeps those the tile's arrow must point to) and the cream "Arrow" the game turns, pointing
up the map (+z). The engine mirrors x on load: the game's +x (Right) is this script's -x."""

import gribo_models as gm


def puzzle_tile():
    gm.box("Pad", (0.94, 0.04, 0.94), location=(0, -0.015, 0), mat=gm.material("Pad", (0.20, 0.23, 0.38), roughness=0.6),
           bevel=0.015)
    notch = gm.material("Notch", "accent", roughness=0.3, metallic=0.2)
    for name, location, size in [("Notch_Up", (0, 0.01, 0.42), (0.3, 0.03, 0.08)),
                                 ("Notch_Right", (-0.42, 0.01, 0), (0.08, 0.03, 0.3)),
                                 ("Notch_Bottom", (0, 0.01, -0.42), (0.3, 0.03, 0.08)),
                                 ("Notch_Left", (0.42, 0.01, 0), (0.08, 0.03, 0.3))]:
        gm.box(name, size, location=location, mat=notch, bevel=0.01)
    # The arrow's node is at the tile's middle, so it turns in place.
    arrow = [(0.0, 0.34), (0.17, 0.1), (0.06, 0.1), (0.06, -0.26), (-0.06, -0.26), (-0.06, 0.1), (-0.17, 0.1)]
    gm.prism("Arrow", arrow, 0.03, location=(0, 0.015, 0),
             mat=gm.material("Arrow", "cream", roughness=0.4), bevel=0.01)


gm.reset()
{"puzzle_tile": puzzle_tile}[gm.model_name()]()
gm.export()
