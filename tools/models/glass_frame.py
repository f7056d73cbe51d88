"""The rim of the screen glass, in nine parts for a level of any size. As modelled it frames a 1 x 1
area at y = 0: four corners ("Corner_NE", "Corner_NW", "Corner_SE", "Corner_SW", never scaled, moved
to the corners of the level) and four edges ("Edge_N", "Edge_S" 1 m long along x, "Edge_E",
"Edge_W" 1 m long along z: scale each along its length to the level's width or depth, and move it
to its side). The ninth part, the glass itself, is the level's own."""

import gribo_models as gm

W = 0.3  # width of the rim
H = 0.16  # its height


def glass_frame():
    rim = gm.material("Rim", "dim", roughness=0.4)
    light = gm.material("Highlight", "cream", roughness=0.3, emission=(0.25, 0.25, 0.25))
    root = gm.empty("GlassFrame")
    h = 0.5 + W / 2
    for name, x, z in (("NE", 1, 1), ("NW", -1, 1), ("SE", 1, -1), ("SW", -1, -1)):
        gm.cylinder("Corner_" + name, W * 0.62, H * 1.15, location=(x * h, 0, z * h), mat=rim, parent=root,
                    vertices=24, bevel=0.04)
    for name, x, z, sx, sz in (("N", 0, 1, 1.0, W), ("S", 0, -1, 1.0, W), ("E", 1, 0, W, 1.0),
                               ("W", -1, 0, W, 1.0)):
        edge = gm.box("Edge_" + name, (sx, H, sz), location=(x * h, 0, z * h), mat=rim, parent=root,
                      bevel=0.03)
        # A light line along the inner side, as the glass catches the light.
        ix, iz = (x * (h - W * 0.35), z * (h - W * 0.35))
        gm.box("Edge_%s_Line" % name, (sx if sx == 1.0 else 0.03, 0.02, sz if sz == 1.0 else 0.03),
               location=(ix, H / 2, iz), mat=light, parent=edge, bevel=0.0)


gm.reset()
glass_frame()
gm.export()
