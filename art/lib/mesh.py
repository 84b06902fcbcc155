"""Low-poly mesh building: lofted tubes (rings along a path), ellipsoids, caps and boxes,
gathered in a Builder with a material and the bones that may move each piece, then made into
Blender mesh objects (split by material where a model wants separate pieces).

Coordinates are Blender's: z up, a model faces -y, +x is the model's left."""

import math

import bpy
from mathutils import Vector


def _perp(axis):
    # Two unit vectors across `axis`, the first as near world x as possible (stable seams).
    a = Vector(axis).normalized()
    ref = Vector((1, 0, 0)) if abs(a.x) < 0.9 else Vector((0, 1, 0))
    u = (ref - a * ref.dot(a)).normalized()
    v = a.cross(u).normalized()
    return u, v


class Piece:
    """Vertices, faces (index tuples with a material and per-corner uvs) and skinning for one part."""

    def __init__(self, material, bones, rigid=False):
        self.material = material
        self.bones = list(bones)  # bones allowed to move it (weights by distance), or one rigid bone
        self.rigid = rigid
        # (bone, origin, direction, start, width): along `direction` from `origin`, the piece hands
        # over from `bone` to its own bones between `start` and `start + width` (a shoulder).
        self.root_blend = None
        self.verts = []
        self.faces = []  # (indices, material, uvs)

    def add_vert(self, p):
        self.verts.append(Vector(p))
        return len(self.verts) - 1

    def face(self, idx, uvs=None, material=None):
        if uvs is None:
            uvs = [(0.5, 0.5)] * len(idx)
        self.faces.append((tuple(idx), material or self.material, list(uvs)))


class Builder:
    def __init__(self):
        self.pieces = []

    def piece(self, material, bones, rigid=False):
        p = Piece(material, bones, rigid)
        self.pieces.append(p)
        return p

    # -- shapes ------------------------------------------------------------------------------

    def loft(self, rings, segs, material, bones, rigid=False, cap_start=True, cap_end=True, materials=None,
             v_scale=1.0, u_offset=0.0):
        """A tube through `rings`: each (centre, axis, rx, ry[, twist]) is an ellipse across `axis`
        (rx along the axis' across-vector nearest world x). `materials` may give one material a
        band (between ring k and k+1) to change cloth along the tube (a sleeve's end, a shoe)."""
        p = self.piece(material, bones, rigid)
        idx = []
        for r in rings:
            c, axis, rx, ry = Vector(r[0]), Vector(r[1]), r[2], r[3]
            u, v = _perp(axis)
            if len(r) > 4 and r[4] is not None:
                u, v = r[4]
            row = []
            for i in range(segs):
                a = 2 * math.pi * i / segs
                row.append(p.add_vert(c + u * (rx * math.cos(a)) + v * (ry * math.sin(a))))
            idx.append(row)
        # v along the tube by length, so textures keep their scale
        vs = [0.0]
        for k in range(1, len(rings)):
            vs.append(vs[-1] + (Vector(rings[k][0]) - Vector(rings[k - 1][0])).length * v_scale)
        for k in range(len(rings) - 1):
            mat = materials[k] if materials else material
            for i in range(segs):
                j = (i + 1) % segs
                u0, u1 = i / segs + u_offset, (i + 1) / segs + u_offset
                p.face((idx[k][i], idx[k][j], idx[k + 1][j], idx[k + 1][i]),
                       [(u0, vs[k]), (u1, vs[k]), (u1, vs[k + 1]), (u0, vs[k + 1])], mat)
        if cap_start:
            self._cap(p, idx[0], Vector(rings[0][0]), reverse=True, material=(materials[0] if materials else None))
        if cap_end:
            self._cap(p, idx[-1], Vector(rings[-1][0]), reverse=False,
                      material=(materials[-1] if materials else None))
        return p

    def _cap(self, p, row, centre, reverse, material=None):
        c = p.add_vert(centre)
        n = len(row)
        for i in range(n):
            j = (i + 1) % n
            tri = (row[i], row[j], c)
            p.face(tri[::-1] if reverse else tri, [(0.5, 0.5)] * 3, material)

    def ellipsoid(self, centre, radii, material, bones, rigid=True, segs=10, rings=6, lat_cut=None, shape=None):
        """An ellipsoid (radii along x, y, z). `lat_cut(azimuth)` gives, per azimuth, the lowest
        latitude in degrees (a hair cap open below); `shape(p)` may move each point."""
        p = self.piece(material, bones, rigid)
        c = Vector(centre)
        top = p.add_vert(c + Vector((0, 0, radii[2])))
        grid = []
        for k in range(1, rings + 1):
            row = []
            for i in range(segs):
                az = 2 * math.pi * i / segs
                if lat_cut is None:
                    lat = math.radians(90.0 - 180.0 * k / (rings + 1))
                else:
                    lat = math.radians(90.0 - (90.0 - lat_cut(az)) * k / rings)
                q = Vector((math.cos(lat) * math.cos(az) * radii[0], math.cos(lat) * math.sin(az) * radii[1],
                            math.sin(lat) * radii[2]))
                if shape is not None:
                    q = shape(q)
                row.append(p.add_vert(c + q))
            grid.append(row)
        for i in range(segs):
            j = (i + 1) % segs
            p.face((top, grid[0][i], grid[0][j]), [(0.5, 1.0), (i / segs, 0.8), ((i + 1) / segs, 0.8)])
        for k in range(len(grid) - 1):
            v0, v1 = 1 - (k + 1) / (rings + 1), 1 - (k + 2) / (rings + 1)
            for i in range(segs):
                j = (i + 1) % segs
                p.face((grid[k][i], grid[k + 1][i], grid[k + 1][j], grid[k][j]),
                       [(i / segs, v0), (i / segs, v1), ((i + 1) / segs, v1), ((i + 1) / segs, v0)])
        if lat_cut is None:
            bot = p.add_vert(c + (shape(Vector((0, 0, -radii[2]))) if shape else Vector((0, 0, -radii[2]))))
            for i in range(segs):
                j = (i + 1) % segs
                p.face((bot, grid[-1][j], grid[-1][i]))
        return p

    def box(self, centre, size, material, bones, rigid=True, taper=(1.0, 1.0)):
        """A box (size along x, y, z); `taper` scales its top face in x and y."""
        p = self.piece(material, bones, rigid)
        c = Vector(centre)
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        vs = []
        for z in (-hz, hz):
            tx, ty = (1.0, 1.0) if z < 0 else taper
            for x, y in ((-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy)):
                vs.append(p.add_vert(c + Vector((x * tx, y * ty, z))))
        quads = ((0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7))
        for q in quads:
            p.face([vs[i] for i in q], [(0, 0), (1, 0), (1, 1), (0, 1)])
        return p

    # -- output ------------------------------------------------------------------------------

    def triangles(self):
        return sum(len(f[0]) - 2 for p in self.pieces for f in p.faces)

    def to_object(self, name, materials, only=None, exclude=(), uv_map=None):
        """A mesh object of the faces whose material is in `only` (all when None) and not in
        `exclude`; `materials` maps names to Blender materials. `uv_map(material, u, v)` may move a
        face to another material and uv (an atlas), given v along its piece as 0..1. Returns
        (object, owners): the piece each vertex came from, for the weights."""
        verts, faces, face_mats, face_uvs, owners = [], [], [], [], []
        slots = []
        for p in self.pieces:
            remap = {}
            vmax = max([c[1] for f in p.faces for c in f[2]] + [1e-6])
            for (idx, mat, uvs) in p.faces:
                if (only is not None and mat not in only) or mat in exclude:
                    continue
                if uv_map is not None:
                    moved = [uv_map(mat, u, v / vmax) for u, v in uvs]
                    mat = moved[0][0]
                    uvs = [(m[1], m[2]) for m in moved]
                for i in idx:
                    if i not in remap:
                        remap[i] = len(verts)
                        verts.append(p.verts[i])
                        owners.append(p)
                if mat not in slots:
                    slots.append(mat)
                faces.append(tuple(remap[i] for i in idx))
                face_mats.append(slots.index(mat))
                face_uvs.append(uvs)
        me = bpy.data.meshes.new(name)
        me.from_pydata([tuple(v) for v in verts], [], faces)
        for s in slots:
            me.materials.append(materials[s])
        uv = me.uv_layers.new(name="UVMap")
        for poly, fm, fu in zip(me.polygons, face_mats, face_uvs):
            poly.material_index = fm
            poly.use_smooth = True
            for li, corner in zip(poly.loop_indices, fu):
                uv.data[li].uv = corner
        me.update()
        ob = bpy.data.objects.new(name, me)
        bpy.context.scene.collection.objects.link(ob)
        return ob, owners


# -- finishing, for families that model with Blender's own primitives ------------------------------

def subdivide(ob, levels=1):
    """Smooths a mesh object with `levels` of Catmull-Clark subdivision, applied; its vertex
    groups and uvs follow. Use before binding it to an armature."""
    mod = ob.modifiers.new("Subdivision", "SUBSURF")
    mod.levels = levels
    mod.render_levels = levels
    with bpy.context.temp_override(object=ob, active_object=ob, selected_objects=[ob]):
        bpy.ops.object.modifier_apply(modifier=mod.name)
    return ob


def shade(ob, smooth=True, crease_degrees=None):
    """Smooth or flat faces; with `crease_degrees`, edges sharper than that stay hard (a box's)."""
    for poly in ob.data.polygons:
        poly.use_smooth = smooth
    if crease_degrees is not None:
        ob.data.use_auto_smooth = True
        ob.data.auto_smooth_angle = math.radians(crease_degrees)
    return ob


def join(objects, name):
    """One mesh object of several (their materials and vertex groups kept), named `name`."""
    first = objects[0]
    with bpy.context.temp_override(object=first, active_object=first, selected_objects=list(objects),
                                   selected_editable_objects=list(objects)):
        bpy.ops.object.join()
    first.name = name
    first.data.name = name
    return first
