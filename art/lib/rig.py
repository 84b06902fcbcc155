"""Armatures from a bone table, and skin weights: each mesh piece names the bones that may move
it; a vertex takes weights by its distance to those bones (a steep inverse power, so joints
blend over a hand's breadth), at most four, normalised. Rigid pieces (eyes, hair) take one bone."""

import bpy
from mathutils import Vector

MAX_WEIGHTS = 4


def build_armature(name, table):
    """`table`: (bone, head, tail, parent or None) in armature space. Returns the armature object."""
    arm = bpy.data.armatures.new(name)
    ob = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(ob)
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode="EDIT")
    for bone, head, tail, parent in table:
        eb = arm.edit_bones.new(bone)
        eb.head = Vector(head)
        eb.tail = Vector(tail)
        eb.roll = 0.0
        if parent is not None:
            eb.parent = arm.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return ob


def _segment_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-12)))
    return (p - (a + ab * t)).length


def weights_for(p, piece, segments, power=8.0):
    if piece.rigid or len(piece.bones) == 1:
        return {piece.bones[0]: 1.0}
    raw = []
    for b in piece.bones:
        a, t = segments[b]
        d = _segment_distance(p, a, t) + 0.01
        raw.append((1.0 / d ** power, b))
    raw.sort(key=lambda x: (-x[0], x[1]))
    raw = raw[:MAX_WEIGHTS]
    total = sum(w for w, _ in raw)
    out = {b: w / total for w, b in raw}
    if piece.root_blend is not None:
        bone, origin, direction, start, width = piece.root_blend
        t = (p - Vector(origin)).dot(Vector(direction).normalized())
        f = max(0.0, min(1.0, (t - start) / width))
        f = f * f * (3 - 2 * f)
        out = {b: w * f for b, w in out.items()}
        out[bone] = out.get(bone, 0.0) + (1.0 - f)
        out = dict(sorted(out.items(), key=lambda kv: (-kv[1], kv[0]))[:MAX_WEIGHTS])
    out = {b: w for b, w in out.items() if w >= 0.01}
    total = sum(out.values())
    return {b: w / total for b, w in out.items()}


def skin(mesh_ob, owners, arm_ob):
    """Weights every vertex of `mesh_ob` (owners: its piece per vertex) and binds it to the armature."""
    segments = {b.name: (b.head_local.copy(), b.tail_local.copy()) for b in arm_ob.data.bones}
    groups = {}
    for b in arm_ob.data.bones:
        groups[b.name] = mesh_ob.vertex_groups.new(name=b.name)
    for v, piece in zip(mesh_ob.data.vertices, owners):
        for b, w in weights_for(v.co, piece, segments).items():
            groups[b].add([v.index], w, "REPLACE")
    mesh_ob.parent = arm_ob
    mod = mesh_ob.modifiers.new("Armature", "ARMATURE")
    mod.object = arm_ob
    return mesh_ob


def check_weights(mesh_ob):
    """Every vertex has 1 to 4 weights that sum to one."""
    for v in mesh_ob.data.vertices:
        ws = [g.weight for g in v.groups if g.weight > 0]
        assert 1 <= len(ws) <= MAX_WEIGHTS, (mesh_ob.name, v.index, len(ws))
        assert abs(sum(ws) - 1.0) < 1e-3, (mesh_ob.name, v.index, sum(ws))
