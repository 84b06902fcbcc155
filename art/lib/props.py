"""Helpers for rigid props (furniture, shop fittings): shapes placed in the engine's axes, flat
materials and small procedural textures, one joined mesh a piece, exported as .glb.

Coordinates given here are the engine's: +y up, the front towards +z, metres, +x to the right of
a viewer looking along +z. The engine reads glTF (right-handed) with x mirrored, so x is mirrored
here on the way into Blender's z-up, -y-forward axes and the faces turned back outwards; the glTF
exporter's +Y-up conversion and the engine's mirror then bring every piece back as written."""

import math
import os

import bmesh
import bpy
import numpy as np

_materials = {}
_images = {}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    _images.clear()


def _b(v):
    # engine (x, y, z) -> Blender (-x, -z, y); glTF (-x, y, z); the engine's loader mirrors x back
    return (-v[0], -v[2], v[1])


def _outwards(bm):
    # The mirror above turns every face inside out.
    bmesh.ops.reverse_faces(bm, faces=bm.faces[:])


# --- textures -------------------------------------------------------------------------------

def _rng(seed):
    return np.random.default_rng(seed)


def _hex(c):
    c = c.lstrip("#")
    return np.array([int(c[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def image(name, pixels):
    """A texture from an (h, w, 3) array of 0..1 values, top row first."""
    if name in _images:
        return _images[name]
    h, w, _ = pixels.shape
    img = bpy.data.images.new(name, w, h, alpha=False)
    rgba = np.ones((h, w, 4), dtype=np.float32)
    rgba[:, :, :3] = np.clip(pixels[::-1], 0, 1)  # Blender stores the bottom row first
    img.pixels.foreach_set(rgba.ravel())
    img.pack()
    _images[name] = img
    return img


def tex_wood(base="#a0703e", dark="#74502a", size=128, planks=4, seed=1):
    r = _rng(seed)
    y, x = np.mgrid[0:size, 0:size] / size
    b, d = _hex(base), _hex(dark)
    out = np.zeros((size, size, 3))
    band = np.floor(y * planks)
    shade = r.uniform(-0.06, 0.06, planks)[band.astype(int)]
    grain = 0.5 + 0.5 * np.sin((x * 18 + np.sin(y * 40 + band * 3) * 0.6 + band * 1.7) * math.pi)
    t = np.clip(grain * 0.55 + shade[..., None][..., 0] * 2, 0, 1)
    out[:] = b * (1 - t[..., None] * 0.5) + d * (t[..., None] * 0.5)
    seam = (np.abs(y * planks - np.round(y * planks)) * size / planks) < 0.8
    out[seam] = d * 0.8
    return out


def tex_tiles(face="#f2f2f2", grout="#b8bec6", size=128, n=4, seed=2):
    r = _rng(seed)
    y, x = np.mgrid[0:size, 0:size]
    cell = size // n
    out = np.tile(_hex(face), (size, size, 1)) * (1 + r.uniform(-0.03, 0.03, (n, n))[y // cell, x // cell])[..., None]
    edge = (x % cell < 2) | (y % cell < 2)
    out[edge] = _hex(grout)
    return out


def tex_fabric(col="#5c7fb0", size=64, seed=3):
    r = _rng(seed)
    y, x = np.mgrid[0:size, 0:size]
    weave = ((x // 2 + y // 2) % 2) * 0.06 - 0.03
    out = np.tile(_hex(col), (size, size, 1)) * (1 + weave + r.uniform(-0.04, 0.04, (size, size)))[..., None]
    return out


def tex_metal(col="#c9ccd1", size=64, seed=4):
    r = _rng(seed)
    streak = r.uniform(-0.05, 0.05, size)
    out = np.tile(_hex(col), (size, size, 1)) * (1 + np.tile(streak, (size, 1)))[..., None]
    return out


def tex_rows(colors, size=128, rows=3, seed=5, gap="#3a2a1e", label="#ffffff", widths=(1 / 14, 1 / 7)):
    """Goods on a shelf seen from the front: packs of mixed colours and widths (a share of the
    texture's width), each with a label."""
    r = _rng(seed)
    out = np.tile(_hex(gap), (size, size, 1)).astype(float)
    rh = size // rows
    for row in range(rows):
        x = 0
        while x < size:
            w = int(r.integers(int(size * widths[0]), int(size * widths[1]) + 1))
            h = int(rh * r.uniform(0.55, 0.92))
            c = _hex(colors[int(r.integers(len(colors)))])
            y1 = (row + 1) * rh - 2
            out[y1 - h:y1, x + 1:min(size, x + w) - 1] = c
            ly = y1 - int(h * 0.6)
            out[ly:ly + max(2, h // 5), x + 2:min(size, x + w) - 2] = _hex(label) * 0.9 + c * 0.1
            x += w
    return out


def tex_wallpaper(base, motif, size=64, kind="stripes", seed=7):
    """Wallpaper: soft stripes, or small dots in a diagonal grid."""
    y, x = np.mgrid[0:size, 0:size]
    out = np.tile(_hex(base), (size, size, 1)).astype(float)
    m = _hex(motif)
    if kind == "stripes":
        band = (x % 16) < 5
        out[band] = out[band] * 0.5 + m * 0.5
        out[(x % 16) == 7] = m
    else:
        d = ((x % 16 - 8) ** 2 + (y % 16 - 8) ** 2) < 6
        d |= (((x + 8) % 16 - 8) ** 2 + ((y + 8) % 16 - 8) ** 2) < 3
        out[d] = m
    return out


def tex_books(size=128, rows=2, seed=6):
    colors = ["#b71c1c", "#1565c0", "#2e7d32", "#f9a825", "#6a1b9a", "#ef6c00", "#37474f", "#00838f"]
    return tex_rows(colors, size, rows, seed, gap="#5d4037", label="#e8dcc0")


def tex_screen(size=64):
    y, x = np.mgrid[0:size, 0:size] / size
    out = np.zeros((size, size, 3))
    out[:] = _hex("#1b2430")
    glare = np.abs(x - y * 0.8 - 0.25) < 0.08
    out[glare] = _hex("#3a4a60")
    rim = (x < 0.04) | (x > 0.96) | (y < 0.06) | (y > 0.94)
    out[rim] = _hex("#0c0c0e")
    return out


def tex_keys(size=128):
    # Piano keys along x: white keys with thin gaps, black keys on the back half.
    out = np.ones((32, size, 3)) * 0.96
    n = 26
    for i in range(n + 1):
        out[:, min(size - 1, int(i * size / n))] = 0.25
    for i in range(n):
        if i % 7 in (0, 1, 3, 4, 5):
            cx = int((i + 1) * size / n)
            out[:18, max(0, cx - 1):cx + 2] = 0.06
    return out


def tex_glass(size=32):
    y, x = np.mgrid[0:size // 2, 0:size]
    out = np.tile(_hex("#16181e"), (size // 2, size, 1))
    band = np.abs((x - y * 1.4) - 6) < 2.5
    out[band] = _hex("#787c82")
    rim = (x < 2) | (y < 2) | (x > size - 3) | (y > size // 2 - 3)
    out[rim] = _hex("#28282c")
    return out


# --- materials ------------------------------------------------------------------------------

def material(name, color="#ffffff", texture=None, rough=0.8, metal=0.0):
    """One material a name: a flat colour, or a texture times white."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    c = _hex(color) if isinstance(color, str) else np.array(color)
    bsdf.inputs["Base Color"].default_value = (*[float(v) ** 2.2 for v in c], 1.0)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if texture is None:
        m["flat"] = [float(v) for v in c]  # drawn from the piece's palette on export
    if texture is not None:
        node = m.node_tree.nodes.new("ShaderNodeTexImage")
        node.image = image(name + "_tex", texture)
        node.interpolation = "Closest" if texture.shape[0] <= 32 else "Linear"
        m.node_tree.links.new(node.outputs["Color"], bsdf.inputs["Base Color"])
    _materials[name] = m
    return m


# --- shapes ---------------------------------------------------------------------------------

class Piece:
    """The parts of one model, joined into one mesh a named node on export."""

    def __init__(self):
        self.parts = {}  # node name -> list of objects

    def _add(self, obj, mat, node):
        if mat.name not in [s.name for s in obj.data.materials]:
            obj.data.materials.append(mat)
        self.parts.setdefault(node, []).append(obj)
        return obj

    def _mesh(self, bm, name):
        me = bpy.data.meshes.new(name)
        bm.to_mesh(me)
        bm.free()
        obj = bpy.data.objects.new(name, me)
        bpy.context.scene.collection.objects.link(obj)
        return obj

    def box(self, size, at, mat, node="Body", uv=1.0, rot_y=0.0):
        """A box of (w, h, d) with its centre at `at`; uv: texture repeats a metre."""
        bm = bmesh.new()
        bmesh.ops.create_cube(bm, size=1.0)
        for v in bm.verts:
            x, y, z = v.co.x * size[0], v.co.z * size[1], -v.co.y * size[2]
            if rot_y:
                c, s = math.cos(rot_y), math.sin(rot_y)
                x, z = c * x + s * z, -s * x + c * z
            v.co = _b((x + at[0], y + at[1], z + at[2]))
        _outwards(bm)
        _box_uv(bm, uv)
        return self._add(self._mesh(bm, node), mat, node)

    def cyl(self, r, h, at, mat, node="Body", axis="y", seg=12, r2=None, smooth=True, uv=1.0):
        """A cylinder (a cone with r2) of radius r and length h centred on `at`, along an axis."""
        bm = bmesh.new()
        bmesh.ops.create_cone(bm, cap_ends=True, segments=seg, radius1=r, radius2=r if r2 is None else r2, depth=h)
        for v in bm.verts:
            x, y, z = v.co.x, v.co.y, v.co.z  # Blender cone along its z
            e = {"y": (x, z, y), "x": (z, x, y), "z": (x, y, z)}[axis]
            v.co = _b((e[0] + at[0], e[1] + at[1], e[2] + at[2]))
        _outwards(bm)
        if smooth:
            for f in bm.faces:
                f.smooth = len(f.verts) == 4
        _box_uv(bm, uv)
        obj = self._mesh(bm, node)
        obj.data.use_auto_smooth = True
        obj.data.auto_smooth_angle = math.radians(50)
        return self._add(obj, mat, node)

    def sphere(self, r, at, mat, node="Body", seg=None, rings=None, scale=(1, 1, 1)):
        """An icosphere (flat faces: the exporter writes smooth spheres differently from run to run)."""
        bm = bmesh.new()
        bmesh.ops.create_icosphere(bm, subdivisions=2 if r >= 0.1 else 1, radius=r)
        for v in bm.verts:
            x, y, z = v.co.x * scale[0], v.co.z * scale[1], -v.co.y * scale[2]
            v.co = _b((x + at[0], y + at[1], z + at[2]))
        _outwards(bm)
        _box_uv(bm, 1.0)
        return self._add(self._mesh(bm, node), mat, node)

    def legs(self, w, d, h, t, mat, node="Body", inset=0.0, y0=0.0):
        """Four square legs of thickness t under a top of w x d, from y0 up to y0 + h."""
        for sx in (-1, 1):
            for sz in (-1, 1):
                self.box((t, h, t), (sx * (w / 2 - t / 2 - inset), y0 + h / 2, sz * (d / 2 - t / 2 - inset)), mat, node)

    def copy_node(self, src, dst, offset=(0, 0, 0), turn=False):
        """Another node with a copy of a node's parts, moved by offset and, with turn, faced about."""
        for obj in self.parts[src]:
            c = obj.copy()
            c.data = obj.data.copy()
            for v in c.data.vertices:
                x, y, z = v.co
                if turn:
                    x, y = -x, -y
                bo = _b(offset)
                v.co = (x + bo[0], y + bo[1], z + bo[2])
            bpy.context.scene.collection.objects.link(c)
            self.parts.setdefault(dst, []).append(c)

    def _palette(self):
        """Every flat colour of the piece into one small palette texture: its faces then draw in one
        batch a node instead of one a colour (each batch is a draw call in the game)."""
        objs = [o for node in self.parts.values() for o in node]
        colours = []
        for o in objs:
            for m in o.data.materials:
                if "flat" in m and m.name not in [c.name for c in colours]:
                    colours.append(m)
        if len(colours) < 2:
            return
        # One row of cells, so the colours are the same whichever way a reader turns v.
        cell = 8 if len(colours) <= 32 else 4
        px = np.zeros((cell, cell * len(colours), 3))
        where = {}
        for i, m in enumerate(colours):
            px[:, i * cell:(i + 1) * cell] = m["flat"][:3]
            where[m.name] = ((i + 0.5) / len(colours), 0.5)
        pal = material("palette", texture=px)
        pal.node_tree.nodes["Image Texture"].interpolation = "Closest"
        for o in objs:
            me = o.data
            if not any(m.name in where for m in me.materials):
                continue
            if pal.name not in [m.name for m in me.materials]:
                me.materials.append(pal)
            slot = [m.name for m in me.materials].index(pal.name)
            uv = me.uv_layers[0].data
            for poly in me.polygons:
                name = me.materials[poly.material_index].name
                if name in where:
                    for li in poly.loop_indices:
                        uv[li].uv = where[name]
                    poly.material_index = slot

    def export(self, path, root="Model"):
        """Joins each node's parts, parents the nodes to one root and writes the .glb."""
        self._palette()
        top = bpy.data.objects.new(root, None)
        bpy.context.scene.collection.objects.link(top)
        for node, objs in self.parts.items():
            bpy.ops.object.select_all(action="DESELECT")
            for o in objs:
                o.select_set(True)
            bpy.context.view_layer.objects.active = objs[0]
            if len(objs) > 1:
                bpy.ops.object.join()
            joined = bpy.context.view_layer.objects.active
            joined.name = node
            joined.data.name = node
            joined.parent = top
        export_glb(path)
        return triangles()


def _box_uv(bm, per_metre):
    """UVs projected along each face's main axis, so textures keep their scale on any size."""
    layer = bm.loops.layers.uv.new("UVMap")
    for f in bm.faces:
        n = f.normal
        ax = max(range(3), key=lambda i: abs(n[i]))
        for loop in f.loops:
            co = loop.vert.co
            if ax == 0:
                u, v = co.y, co.z
            elif ax == 1:
                u, v = co.x, co.z
            else:
                u, v = co.x, co.y
            loop[layer].uv = (u * per_metre, v * per_metre)


def triangles():
    n = 0
    for o in bpy.context.scene.objects:
        if o.type == "MESH":
            o.data.calc_loop_triangles()
            n += len(o.data.loop_triangles)
    return n


def export_glb(path):
    from export import export_glb as shared

    shared(path)
