"""The small model the engine's tests load (tests/engine/render/data/model_fixture.glb): a root with a
two-material body and a textured, vertex-coloured, half-transparent arm placed by a full local pose.
The tests check exactly these names and values: change both together."""

import bpy

import gribo_models as gm


def fixture():
    root = gm.empty("Fixture")
    body = gm.box("Body", (0.5, 0.5, 0.5), mat=gm.material("Red", (1.0, 0.0, 0.0), roughness=0.5),
                  parent=root, bevel=0.0)
    body.data.materials.append(gm.material("Glow", (0.0, 0.0, 1.0), roughness=0.25, metallic=0.75,
                                           emission=(0.0, 1.0, 0.0)))
    for poly in body.data.polygons:
        # The upper face in the second material.
        poly.material_index = 1 if poly.normal.z > 0.5 else 0

    arm = gm.box("Arm", (0.2, 0.2, 0.2), location=(0.4, 0.1, 0.0), mat=None, parent=body, bevel=0.0,
                 rotation=(0, 90, 0))
    arm.scale = (2.0, 2.0, 2.0)
    glass = gm.material("Glass", (1.0, 1.0, 1.0), roughness=0.5, alpha=0.5, double_sided=True)
    image = bpy.data.images.new("Checker", 2, 2, alpha=True)
    image.pixels = [1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1]
    image.pack()
    tex = glass.node_tree.nodes.new("ShaderNodeTexImage")
    tex.image = image
    bsdf = glass.node_tree.nodes["Principled BSDF"]
    glass.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    arm.data.materials.append(glass)
    colours = arm.data.color_attributes.new("Col", "BYTE_COLOR", "CORNER")
    for item in colours.data:
        item.color = (0.0, 1.0, 0.0, 1.0)


gm.reset()
fixture()
gm.export()
