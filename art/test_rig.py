"""A test rig for the engine's skinning: a column of three bones (root, spine, head) with a nose
on the head bone and the clips idle, walk, run, jump, talk and lie. Written to
data/models/test/test_rig.glb (or the file given):

    blender -b --factory-startup --python art/test_rig.py -- [out.glb]

The game's tests read the file; they never need Blender."""

import math
import os
import sys

import bpy
from mathutils import Matrix, Quaternion

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib.export import export_glb  # noqa: E402

HEIGHT, WIDTH, RINGS = 1.8, 0.32, 12
FPS = 30


def clear():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = FPS


def material(name, rgb):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    m.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (*rgb, 1)
    m.diffuse_color = (*rgb, 1)
    return m


def column():
    # A square tube in rings up its height, each ring weighed between the bones around it.
    verts, faces = [], []
    h = WIDTH / 2
    for r in range(RINGS + 1):
        z = HEIGHT * r / RINGS
        verts += [(-h, -h, z), (h, -h, z), (h, h, z), (-h, h, z)]
    for r in range(RINGS):
        a, b = r * 4, (r + 1) * 4
        for i in range(4):
            j = (i + 1) % 4
            faces.append((a + i, a + j, b + j, b + i))
    faces.append((3, 2, 1, 0))
    top = RINGS * 4
    faces.append((top, top + 1, top + 2, top + 3))
    mesh = bpy.data.meshes.new("Column")
    mesh.from_pydata(verts, [], faces)
    mesh.materials.append(material("body", (0.2, 0.45, 0.85)))
    body = bpy.data.objects.new("Body", mesh)
    bpy.context.collection.objects.link(body)
    return body


def armature():
    data = bpy.data.armatures.new("Rig")
    rig = bpy.data.objects.new("Rig", data)
    bpy.context.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    bones = {}
    for name, parent, z0, z1 in [("root", None, 0.0, 0.6), ("spine", "root", 0.6, 1.2), ("head", "spine", 1.2, 1.8)]:
        b = data.edit_bones.new(name)
        b.head, b.tail = (0, 0, z0), (0, 0, z1)
        if parent:
            b.parent = bones[parent]
            b.use_connect = True
        bones[name] = b
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def weigh(body, rig):
    groups = {n: body.vertex_groups.new(name=n) for n in ("root", "spine", "head")}
    for v in body.data.vertices:
        z = v.co.z
        # Weights blend across each joint, 0.15 m either side.
        for name, centre_low, centre_high in [("root", -1, 0.6), ("spine", 0.6, 1.2), ("head", 1.2, 9)]:
            w = min(max((z - centre_low) / 0.3 + 0.5, 0), 1) * min(max((centre_high - z) / 0.3 + 0.5, 0), 1)
            if w > 0:
                groups[name].add([v.index], w, "REPLACE")
    mod = body.modifiers.new("Armature", "ARMATURE")
    mod.object = rig
    body.parent = rig


def nose(rig):
    # A still piece on the head bone, on the front (-y in Blender): it shows which way the rig
    # faces and rides on the bone.
    bpy.ops.mesh.primitive_cube_add(size=0.12)
    n = bpy.context.object
    n.name = "Nose"
    n.data.materials.append(material("nose", (0.9, 0.3, 0.2)))
    n.parent = rig
    n.parent_type = "BONE"
    n.parent_bone = "head"
    bpy.context.view_layer.update()
    n.matrix_world = Matrix.Translation((0, -WIDTH / 2 - 0.05, 1.6))


def key(rig, action_name, keys, loop):
    """keys: {frame: {bone: (axis, degrees) or ("lift", metres)}}"""
    action = bpy.data.actions.new(action_name)
    rig.animation_data_create()
    rig.animation_data.action = action
    for bone in rig.pose.bones:
        bone.rotation_mode = "QUATERNION"
    frames = sorted(keys)
    for f in frames:
        for bone in rig.pose.bones:
            bone.rotation_quaternion = (1, 0, 0, 0)
            bone.location = (0, 0, 0)
        for name, what in keys[f].items():
            b = rig.pose.bones[name]
            for kind, amount in what:
                if kind == "lift":
                    b.location = (0, amount, 0)  # a bone's y runs along it: up for the root
                else:
                    axis = {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}[kind]
                    q = b.rotation_quaternion.copy()
                    b.rotation_quaternion = q @ Quaternion(axis, math.radians(amount))
        for bone in rig.pose.bones:
            bone.keyframe_insert("rotation_quaternion", frame=f)
            bone.keyframe_insert("location", frame=f)
    for fc in action.fcurves:
        for k in fc.keyframe_points:
            k.interpolation = "BEZIER" if loop else "LINEAR"
    rig.animation_data.action = None
    track = rig.animation_data.nla_tracks.new()
    track.name = action_name
    track.strips.new(action_name, int(frames[0]), action)
    track.mute = True


def clips(rig):
    s = FPS
    # Bones point up (their y); a bend sideways is about their z, forward about their x.
    key(rig, "idle", {0: {}, s: {"spine": [("x", 3)], "head": [("x", -2)]}, 2 * s: {}}, True)
    key(rig, "walk", {0: {"spine": [("z", 15)], "head": [("z", -10)]},
                      s // 2: {"spine": [("z", -15)], "head": [("z", 10)]},
                      s: {"spine": [("z", 15)], "head": [("z", -10)]}}, True)
    r = int(s * 0.6)
    key(rig, "run", {0: {"root": [("x", 12)], "spine": [("z", 30)], "head": [("z", -20)]},
                     r // 2: {"root": [("x", 12)], "spine": [("z", -30)], "head": [("z", 20)]},
                     r: {"root": [("x", 12)], "spine": [("z", 30)], "head": [("z", -20)]}}, True)
    key(rig, "talk", {0: {}, s // 4: {"head": [("x", 12)]}, s // 2: {}, 3 * s // 4: {"head": [("x", 8)]}, s: {}}, True)
    key(rig, "jump", {0: {}, 6: {"spine": [("x", 20)], "head": [("x", -20)]}, 12: {"root": [("lift", 0.5)]},
                      20: {"root": [("lift", 0.2)]}, 24: {}}, False)
    key(rig, "lie", {0: {}, 15: {"root": [("z", 88), ("lift", 0.16)]}}, False)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    here = os.path.dirname(os.path.abspath(__file__))
    out = argv[0] if argv else os.path.join(here, "..", "data", "models", "test", "test_rig.glb")
    clear()
    body = column()
    rig = armature()
    weigh(body, rig)
    nose(rig)
    clips(rig)
    export_glb(out)


main()
