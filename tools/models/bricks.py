"""The brick of each surface style: 1 x 0.5 x 1, origin at the centre of its base, a top material
("Top") and a side material ("Side") in one mesh, bevelled so that a floor of them shows its seams.
"brick_<style>_low", for the low quality setting, is one bevelled box in the same two materials."""

import gribo_models as gm

STYLES = {
    # style: (top colour, side colour, roughness, metallic)
    "grass": ("grass", "soil", 0.7, 0.0),
    "stone": ("stone", (0.55, 0.57, 0.64), 0.75, 0.0),
    "wood": ("wood", (0.74, 0.52, 0.32), 0.65, 0.0),
    "metal": ("metal", (0.62, 0.66, 0.74), 0.3, 0.8),
    "sand": ("sand", (0.9, 0.74, 0.48), 0.8, 0.0),
    "ice": ("ice", (0.6, 0.82, 0.96), 0.1, 0.0),
    # Walls and paths of the levels' own tileset.
    "brick": ((0.94, 0.62, 0.42), (0.78, 0.46, 0.32), 0.7, 0.0),
    "tile": ((0.97, 0.86, 0.66), (0.84, 0.7, 0.5), 0.6, 0.0),
}


# A level leaves out the rims of a brick that its neighbours enclose: whatever lies wholly within
# 0.05 of its base or its top (kModelRim in game/levels/level_bricks.cpp). Bevels stay that high.
def brick(style, low):
    top, side, roughness, metallic = STYLES[style]
    side_mat = gm.material("Side", side, roughness=roughness, metallic=metallic)
    top_mat = gm.material("Top", top, roughness=roughness, metallic=metallic)
    parts = []
    if low:
        # One bevelled box, its upper faces in the top's material: half the triangles, the same seams.
        body = gm.box("Brick", (1.0, 0.5, 1.0), location=(0, 0.25, 0), mat=side_mat, bevel=0.05,
                      segments=1, harden=True)
        body.data.materials.append(top_mat)
        gm.apply_bevel(body)
        for poly in body.data.polygons:
            poly.material_index = 1 if poly.normal.z > 0.5 else 0
    else:
        # A level repeats its bricks hundreds of times: their triangles are most of its drawing.
        # The bevels are two pixels wide on screen: one segment, shaded as two.
        body = gm.box("Brick", (1.0, 0.42, 1.0), location=(0, 0.21, 0), mat=side_mat, bevel=0.05,
                      segments=1)
        parts.append(gm.box("Top", (0.96, 0.1, 0.96), location=(0, 0.45, 0), parent=body, mat=top_mat,
                            bevel=0.045, segments=1))
        # The top sits half inside the body: the body's top face and the top's bottom face lie
        # inside the other part, hidden from every side.
        gm.apply_bevel(body, rounder=2, enclosed="top")
        gm.apply_bevel(parts[0], rounder=2, enclosed="bottom")
    if style == "wood":
        # Two grooves make planks of the top.
        for i, x in enumerate((-0.32, 0.32)):
            parts.append(gm.box("Groove%d" % i, (0.03, 0.02, 0.9), location=(x, 0.499, 0),
                   mat=gm.material("Groove", side, roughness=0.8), parent=body, bevel=0.0))
    if style == "metal":
        for i, (x, z) in enumerate([(0.38, 0.38), (-0.38, 0.38), (0.38, -0.38), (-0.38, -0.38)]):
            parts.append(gm.sphere("Rivet%d" % i, 0.035, location=(x, 0.5, z),
                      mat=gm.material("Rivet", (0.5, 0.54, 0.6), roughness=0.3, metallic=0.9), parent=body,
                      segments=10, rings=5))
    # One node: a floor of bricks is then one renderer per brick, its materials as sub-meshes.
    gm.join(body, parts)


gm.reset()
name = gm.model_name()[len("brick_"):]
brick(name.removesuffix("_low"), name.endswith("_low"))
gm.export()
