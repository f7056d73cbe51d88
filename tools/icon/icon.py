"""The game's icon: the player's ball and a coin, taken from content/models, on a rounded navy tile
seen from above, as in a level. Rendered with Cycles on the CPU (no display needed) at 512 px, then
scaled down to each size the desktop asks for.

    blender -b --factory-startup --python tools/icon/icon.py -- OUT_DIR
writes OUT_DIR/<size>.png for 48, 64, 128 and 256 px.
"""

import math
import os
import sys

import bpy
import numpy

# Blender 3.4's glTF importer still uses numpy.bool, which Debian's newer numpy no longer has.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(HERE, "..", "..", "content", "models")
SIZES = (48, 64, 128, 256)
NAVY = (0.10, 0.12, 0.24)
PANEL = (0.17, 0.20, 0.36)


def linear(c):
    return tuple(v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in c) + (1.0,)


def flat_material(name, colour, roughness):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    shader = mat.node_tree.nodes["Principled BSDF"]
    shader.inputs["Base Color"].default_value = linear(colour)
    shader.inputs["Roughness"].default_value = roughness
    return mat


def tile():
    # A rounded square plate under the ball, its rim a shade lighter so it stands out on dark panels.
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=(0, 0, -0.30))
    plate = bpy.context.object
    plate.scale = (1.0, 1.0, 0.08)
    bpy.ops.object.transform_apply(scale=True)
    bevel = plate.modifiers.new("Round", "BEVEL")
    bevel.width = 0.16
    bevel.segments = 8
    plate.data.materials.append(flat_material("Tile", PANEL, 0.6))
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=(0, 0, -0.26))
    top = bpy.context.object
    top.scale = (0.86, 0.86, 0.02)
    bpy.ops.object.transform_apply(scale=True)
    inner = top.modifiers.new("Round", "BEVEL")
    inner.width = 0.12
    inner.segments = 8
    top.data.materials.append(flat_material("Floor", NAVY, 0.8))


def model(name, location, scale, rotation=(0, 0, 0)):
    bpy.ops.import_scene.gltf(filepath=os.path.join(MODELS, name + ".glb"))
    roots = [o for o in bpy.context.selected_objects if o.parent is None]
    for root in roots:
        root.location = location
        root.scale = (scale, scale, scale)
        root.rotation_mode = "XYZ"  # the importer leaves quaternions
        root.rotation_euler = tuple(math.radians(a) for a in rotation)


def scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    tile()
    # The ball rolls on the floor (radius 0.25 in the model) towards a coin tipped up to face the view.
    model("ball", (-0.14, -0.14, -0.25 + 0.25 * 1.15), 1.15, rotation=(0, 35, 40))
    model("coin", (0.23, 0.19, -0.25), 0.8, rotation=(62, 0, -20))

    bpy.ops.object.camera_add(location=(0, 0, 6.0))
    camera = bpy.context.object
    camera.data.type = "ORTHO"
    camera.data.ortho_scale = 1.06
    bpy.context.scene.camera = camera

    bpy.ops.object.light_add(type="SUN", location=(0, 0, 5))
    sun = bpy.context.object
    sun.data.energy = 4.0
    sun.data.angle = math.radians(8)
    sun.rotation_euler = (math.radians(28), math.radians(-22), 0)

    world = bpy.data.worlds.new("Sky")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.8, 0.85, 1.0, 1.0)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.6
    bpy.context.scene.world = world


def render(out_dir):
    s = bpy.context.scene
    s.render.engine = "CYCLES"
    s.cycles.device = "CPU"
    s.cycles.samples = 64
    s.cycles.seed = 1
    s.cycles.use_denoising = False
    s.render.film_transparent = True
    s.render.resolution_x = s.render.resolution_y = 512
    s.render.image_settings.file_format = "PNG"
    s.render.image_settings.color_mode = "RGBA"
    s.view_settings.view_transform = "Standard"
    big = os.path.join(out_dir, "icon-512.png")
    s.render.filepath = big
    bpy.ops.render.render(write_still=True)
    for size in SIZES:
        image = bpy.data.images.load(big)
        image.scale(size, size)
        image.filepath_raw = os.path.join(out_dir, "%d.png" % size)
        image.file_format = "PNG"
        image.save()
        bpy.data.images.remove(image)
    os.remove(big)


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1:
        raise SystemExit("usage: blender -b --factory-startup --python icon.py -- OUT_DIR")
    os.makedirs(args[0], exist_ok=True)
    scene()
    render(args[0])


main()
