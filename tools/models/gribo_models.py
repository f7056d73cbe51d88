"""Shared parts of the model scripts: the palette, materials, rounded primitives and the export.

Every model is built in metres with +y up in the game (Blender's +z up; the glTF exporter turns
it), its origin at the centre of its base, or at the centre of the ball for the characters.
Every location and rotation given to these helpers is in model space, children included.
Colours are display (sRGB) values, as in the menus; they are converted to linear light here, which
is what glTF stores.
"""

import math
import os
import sys

import bmesh
import bpy

# The menus' palette (game/scenes/ui_kit.h) and the few colours the world adds to it.
PALETTE = {
    "navy": (0.10, 0.12, 0.24),
    "panel": (0.17, 0.20, 0.36),
    "cream": (0.97, 0.96, 0.92),
    "dim": (0.72, 0.75, 0.88),
    "accent": (1.00, 0.76, 0.22),
    "go": (0.30, 0.82, 0.52),
    "blue": (0.32, 0.60, 0.98),
    "pink": (0.96, 0.42, 0.62),
    "danger": (0.94, 0.33, 0.30),
    # The world's own: ground, wood, stone, foliage.
    "grass": (0.45, 0.80, 0.38),
    "soil": (0.62, 0.42, 0.30),
    "stone": (0.66, 0.68, 0.74),
    "wood": (0.86, 0.62, 0.38),
    "metal": (0.78, 0.82, 0.88),
    "sand": (0.98, 0.86, 0.58),
    "ice": (0.74, 0.92, 1.00),
    "leaf": (0.34, 0.74, 0.42),
    "bark": (0.55, 0.38, 0.28),
    "rock": (0.60, 0.62, 0.70),
    "cloud": (1.00, 1.00, 1.00),
}

# The characters' colours are those of their menu icons.
CHARACTER_COLOURS = {
    "ball": "cream",
    "harvester": "go",
    "hammer": "danger",
    "trigger": "accent",
    "super": "pink",
}


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def output_path():
    """The .glb path given after '--' on Blender's command line."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if len(args) != 1 or not args[0].endswith(".glb"):
        raise SystemExit("usage: blender -b --factory-startup --python SCRIPT -- OUT.glb")
    return os.path.abspath(args[0])


def model_name():
    return os.path.splitext(os.path.basename(output_path()))[0]


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


_materials = {}


def material(name, colour, roughness=0.55, metallic=0.0, emission=None, alpha=1.0, double_sided=False):
    """A Principled material; colour is a palette key or an sRGB triple. One per name."""
    if name in _materials:
        return _materials[name]
    rgb = PALETTE[colour] if isinstance(colour, str) else colour
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    mat.use_backface_culling = not double_sided
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*[to_linear(c) for c in rgb], 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if emission is not None:
        erg = PALETTE[emission] if isinstance(emission, str) else emission
        bsdf.inputs["Emission"].default_value = (*[to_linear(c) for c in erg], 1.0)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        mat.blend_method = "BLEND"
    _materials[name] = mat
    return mat


def _attach(obj, parent):
    # Children keep the place they were given: every location in the scripts is in model space.
    if parent is not None:
        bpy.context.view_layer.update()
        obj.parent = parent
        obj.matrix_parent_inverse = parent.matrix_world.inverted()


def _finish(obj, name, mat, parent, bevel, segments, smooth, harden=False):
    obj.name = name
    obj.data.name = name
    if mat is not None:
        obj.data.materials.append(mat)
    _attach(obj, parent)
    if bevel > 0.0:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width = bevel
        mod.segments = segments
        mod.limit_method = "ANGLE"
        mod.harden_normals = harden
    if smooth:
        for poly in obj.data.polygons:
            poly.use_smooth = True
        obj.data.use_auto_smooth = True
        obj.data.auto_smooth_angle = math.radians(50.0)
    return obj


def _place(obj, location, rotation, scale):
    # Game coordinates (x right, y up, z towards the viewer) to Blender's (x, -z, y).
    x, y, z = location
    obj.location = (x, -z, y)
    rx, ry, rz = rotation
    obj.rotation_euler = (math.radians(rx), -math.radians(rz), math.radians(ry))
    sx, sy, sz = scale
    obj.scale = (sx, sz, sy)


def box(name, size, location=(0, 0, 0), mat=None, parent=None, bevel=0.04, segments=3,
        rotation=(0, 0, 0), harden=False):
    """A bevelled box of size (x, y, z) in game axes, centred on location. With harden the flat
    faces keep flat normals (a one-segment bevel would otherwise shade them as curved)."""
    bpy.ops.mesh.primitive_cube_add(size=1.0)
    obj = bpy.context.active_object
    _place(obj, location, rotation, size)
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    return _finish(obj, name, mat, parent, bevel, segments, True, harden)


def _point(co):
    return tuple(round(c, 4) for c in co)


def apply_bevel(obj, rounder=None, enclosed=None):
    """Applies obj's bevel and keeps its shading. With rounder, a number of segments, each point
    takes the normal the same point has when the bevel has that many: a rounder edge's shading
    for fewer triangles (every point of a one-segment bevel is a point of the rounder one). With
    enclosed ("top" or "bottom"), deletes the flat face there: a face that another part encloses is
    never seen, but would still be drawn."""
    normal_at = {}
    if rounder is not None:
        ref = obj.copy()
        ref.data = obj.data.copy()
        bpy.context.collection.objects.link(ref)
        ref.modifiers["Bevel"].segments = rounder
        evaluated = ref.evaluated_get(bpy.context.evaluated_depsgraph_get())
        mesh = evaluated.to_mesh()
        mesh.calc_normals_split()
        for loop in mesh.loops:
            normal_at.setdefault(_point(mesh.vertices[loop.vertex_index].co), loop.normal.copy())
        evaluated.to_mesh_clear()
        bpy.data.objects.remove(ref, do_unlink=True)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.modifier_apply(modifier="Bevel")
    mesh = obj.data
    mesh.calc_normals_split()
    # Each corner's normal by its point and its face: the shading as it is before any deletion.
    shading = {}
    for poly in mesh.polygons:
        for i in poly.loop_indices:
            shading[(_point(mesh.vertices[mesh.loops[i].vertex_index].co), _point(poly.normal))] = \
                mesh.loops[i].normal.copy()
    if enclosed is not None:
        heights = [v.co.z for v in mesh.vertices]
        level, facing = (max(heights), 1.0) if enclosed == "top" else (min(heights), -1.0)
        bm = bmesh.new()
        bm.from_mesh(mesh)
        doomed = [f for f in bm.faces
                  if f.normal.z * facing > 0.999 and all(abs(v.co.z - level) < 1e-5 for v in f.verts)]
        if len(doomed) != 1:
            raise SystemExit("%s: %d flat faces at its %s, not one" % (obj.name, len(doomed), enclosed))
        bmesh.ops.delete(bm, geom=doomed, context="FACES_ONLY")
        bm.to_mesh(mesh)
        bm.free()
    normals = []
    for poly in mesh.polygons:
        for i in poly.loop_indices:
            point = _point(mesh.vertices[mesh.loops[i].vertex_index].co)
            if rounder is not None:
                if point not in normal_at:
                    raise SystemExit("%s: point %s has no match in the rounder bevel" % (obj.name, point))
                normals.append(normal_at[point])
            else:
                normals.append(shading[(point, _point(poly.normal))])
    mesh.normals_split_custom_set(normals)
    return obj


def sphere(name, radius, location=(0, 0, 0), mat=None, parent=None, scale=(1, 1, 1), segments=32,
           rings=16):
    bpy.ops.mesh.primitive_uv_sphere_add(radius=radius, segments=segments, ring_count=rings)
    obj = bpy.context.active_object
    _place(obj, location, (0, 0, 0), scale)
    return _finish(obj, name, mat, parent, 0.0, 0, True)


def ico(name, radius, location=(0, 0, 0), mat=None, parent=None, scale=(1, 1, 1), subdivisions=1,
        bevel=0.0, rotation=(0, 0, 0)):
    bpy.ops.mesh.primitive_ico_sphere_add(radius=radius, subdivisions=subdivisions)
    obj = bpy.context.active_object
    _place(obj, location, rotation, scale)
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    return _finish(obj, name, mat, parent, bevel, 2, bevel > 0.0)


def cylinder(name, radius, height, location=(0, 0, 0), mat=None, parent=None, vertices=40,
             bevel=0.02, segments=3, rotation=(0, 0, 0)):
    """An upright cylinder (along game y) centred on location; rotation turns it."""
    bpy.ops.mesh.primitive_cylinder_add(radius=radius, depth=height, vertices=vertices)
    obj = bpy.context.active_object
    _place(obj, location, rotation, (1, 1, 1))
    return _finish(obj, name, mat, parent, bevel, segments, True)


def cone(name, radius1, radius2, height, location=(0, 0, 0), mat=None, parent=None, vertices=32,
         bevel=0.02, rotation=(0, 0, 0)):
    bpy.ops.mesh.primitive_cone_add(radius1=radius1, radius2=radius2, depth=height, vertices=vertices)
    obj = bpy.context.active_object
    _place(obj, location, rotation, (1, 1, 1))
    return _finish(obj, name, mat, parent, bevel, 2, True)


def torus(name, major, minor, location=(0, 0, 0), mat=None, parent=None, rotation=(0, 0, 0),
          major_segments=48, minor_segments=16):
    """A ring lying flat (in the game's xz plane) unless turned."""
    bpy.ops.mesh.primitive_torus_add(major_radius=major, minor_radius=minor,
                                     major_segments=major_segments, minor_segments=minor_segments)
    obj = bpy.context.active_object
    _place(obj, location, rotation, (1, 1, 1))
    return _finish(obj, name, mat, parent, 0.0, 0, True)


def prism(name, outline, height, location=(0, 0, 0), mat=None, parent=None, bevel=0.03, segments=3,
          rotation=(0, 0, 0)):
    """An upright prism over a closed outline of (x, z) points (counter-clockwise seen from above)."""
    mesh = bpy.data.meshes.new(name)
    n = len(outline)
    verts = [(x, -z, -height / 2) for x, z in outline] + [(x, -z, height / 2) for x, z in outline]
    faces = [list(range(n))[::-1], list(range(n, 2 * n))]
    faces += [[i, (i + 1) % n, n + (i + 1) % n, n + i] for i in range(n)]
    mesh.from_pydata(verts, [], faces)
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    mesh.update()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    _place(obj, location, rotation, (1, 1, 1))
    obj.data.validate()
    return _finish(obj, name, mat, parent, bevel, segments, True)


def empty(name, location=(0, 0, 0), parent=None, rotation=(0, 0, 0)):
    obj = bpy.data.objects.new(name, None)
    bpy.context.collection.objects.link(obj)
    _place(obj, location, rotation, (1, 1, 1))
    _attach(obj, parent)
    return obj


def join(target, others):
    """Merges the others into target: one node, one primitive per material (fewer draws)."""
    for obj in others:
        obj.parent = None
    bpy.ops.object.select_all(action="DESELECT")
    for obj in [target, *others]:
        for mod in list(obj.modifiers):
            bpy.context.view_layer.objects.active = obj
            bpy.ops.object.modifier_apply(modifier=mod.name)
        obj.select_set(True)
    bpy.context.view_layer.objects.active = target
    bpy.ops.object.join()
    return target


def carve(target, cutters):
    """Cuts the cutters out of target (its bevel applied first) and deletes them: grooves that read
    by their shade, in the target's own material."""
    bpy.context.view_layer.objects.active = target
    for mod in list(target.modifiers):
        bpy.ops.object.modifier_apply(modifier=mod.name)
    for cutter in cutters:
        for mod in list(cutter.modifiers):
            bpy.context.view_layer.objects.active = cutter
            bpy.ops.object.modifier_apply(modifier=mod.name)
        bpy.context.view_layer.objects.active = target
        cut = target.modifiers.new("Carve", "BOOLEAN")
        cut.object = cutter
        cut.operation = "DIFFERENCE"
        bpy.ops.object.modifier_apply(modifier=cut.name)
        bpy.data.objects.remove(cutter, do_unlink=True)
    # The cut faces take the target's material too.
    for poly in target.data.polygons:
        poly.material_index = 0
    while len(target.data.materials) > 1:
        target.data.materials.pop(index=1)
    return target


def star_outline(points, outer, inner, phase_deg=90.0):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(phase_deg) + math.pi * i / points
        out.append((r * math.cos(a), -r * math.sin(a)))
    return out


def regular_outline(sides, radius, phase_deg=90.0):
    return [(radius * math.cos(math.radians(phase_deg) + 2 * math.pi * i / sides),
             -radius * math.sin(math.radians(phase_deg) + 2 * math.pi * i / sides)) for i in range(sides)]


def export():
    """Writes every object of the scene to the .glb named on the command line."""
    path = output_path()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True,
                              export_yup=True, export_colors=True, export_normals=True,
                              export_texcoords=True, export_materials="EXPORT",
                              export_extras=False, export_cameras=False, export_lights=False)
