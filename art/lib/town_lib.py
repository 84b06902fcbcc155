"""Shared helpers of the town, vehicle and prop scripts (run inside Blender 3.4).

Geometry is written in the engine's axes (x right, y up, z forward, metres), as a scene places
objects, and turned into Blender's (-x, -z, y) when a node is made: the glTF exporter's y-up
conversion and the engine's loader (which mirrors glTF's x into its own axes) then give back
exactly what was written. Every face gets its own corners (flat shading, the low-poly look) and
texture coordinates projected on the face's own plane in metres, so tiling textures keep their
scale on any wall, roof or road.
"""

import math
import os
import zlib

import bpy
import numpy as np
from mathutils import Matrix, Vector

# ---------------------------------------------------------------------------------------------
# transforms (engine axes)


def T(x=0.0, y=0.0, z=0.0):
    return Matrix.Translation((x, y, z))


def R(axis, degrees):
    return Matrix.Rotation(math.radians(degrees), 4, axis.upper())


def S(x, y=None, z=None):
    m = Matrix.Identity(4)
    m[0][0], m[1][1], m[2][2] = x, x if y is None else y, x if z is None else z
    return m


I4 = Matrix.Identity(4)

# ---------------------------------------------------------------------------------------------
# materials and procedural textures


PALETTE = []  # the plain colours of the script, in the order they were made
CELL = 4  # texels a side of one colour in the palette picture


class Mat:
    """A material: base colour, an optional texture (an RGB uint8 array) and the metres one
    repeat of the texture covers (u, v).

    A plain colour (no texture) goes into the script's palette unless `own` is set: every plain
    face of a node then shares one material, a small picture of all the colours, each face's
    corners on its colour's cell. One part a node instead of one a colour: fewer draws. `own`
    keeps a material of its own, for a part the game tints (a car's paint)."""

    def __init__(self, name, colour, texture=None, tile=(1.0, 1.0), own=False):
        self.name = name
        self.colour = colour
        self.texture = texture
        self.tile = tile
        self._bpy = None
        self.slot = None
        if texture is None and not own:
            self.slot = len(PALETTE)
            PALETTE.append(colour)

    def palette_uv(self):
        # One row of cells: v is the middle whichever way up a reader takes the picture.
        return ((self.slot + 0.5) / palette_side(), 0.5)


    def blender(self):
        if self._bpy is not None:
            return self._bpy
        m = bpy.data.materials.new(self.name)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        r, g, b = self.colour[:3]
        bsdf.inputs["Base Color"].default_value = (r, g, b, 1.0)
        bsdf.inputs["Roughness"].default_value = 0.8
        bsdf.inputs["Specular"].default_value = 0.2
        if self.texture is not None:
            # A tint is multiplied into the picture, so the file's colour factor stays white.
            rgb = self.texture.astype(np.float32) * np.array([r, g, b], np.float32)
            bsdf.inputs["Base Color"].default_value = (1, 1, 1, 1)
            tex = m.node_tree.nodes.new("ShaderNodeTexImage")
            tex.image = image(self.name, _out(rgb))
            m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
        self._bpy = m
        return m


def palette_side():
    n = 1
    while n < len(PALETTE):
        n *= 2
    assert n * CELL <= 256, "too many plain colours for one palette"
    return n


_palette_mat = None


def palette_material():
    global _palette_mat
    if _palette_mat is None:
        n = palette_side()
        img = np.zeros((CELL, n * CELL, 3), np.float32)
        for i, c in enumerate(PALETTE):
            img[:, i * CELL:(i + 1) * CELL] = np.array(c[:3]) * 255.0
        _palette_mat = Mat("palette", (1, 1, 1), _out(img), own=True)
    return _palette_mat


def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def image(name, rgb):
    """A Blender image from an (h, w, 3) uint8 array, packed as PNG so the exporter embeds it."""
    h, w = rgb.shape[:2]
    img = bpy.data.images.new(name, width=w, height=h, alpha=False)
    rgba = np.ones((h, w, 4), dtype=np.float32)
    rgba[:, :, :3] = rgb.astype(np.float32) / 255.0
    # Blender's rows run bottom to top.
    img.pixels.foreach_set(rgba[::-1].ravel())
    img.file_format = "PNG"
    img.pack()
    return img


def rng(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def _c(s):
    return np.array([int(s.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float32)


def _out(a):
    return np.clip(a, 0, 255).astype(np.uint8)


def noise(size, a, b, seed, blur=1):
    """Two-colour value noise that tiles."""
    r = rng(seed)
    n = r.random((size, size)).astype(np.float32)
    for _ in range(blur):
        n = (n + np.roll(n, 1, 0) + np.roll(n, -1, 0) + np.roll(n, 1, 1) + np.roll(n, -1, 1)) / 5
    n = (n - n.min()) / max(1e-6, n.max() - n.min())
    return n[:, :, None] * _c(a) + (1 - n[:, :, None]) * _c(b)


def tex_bricks(base="#b5533c", mortar="#e2d6c4", size=128, rows=8, cols=4, seed="bricks"):
    """Running-bond bricks, `rows` courses and `cols` bricks a course per repeat."""
    r = rng(seed)
    img = noise(size, "#ffffff", "#e8e8e8", seed + "n", 1) / 255.0 * _c(mortar)
    ch = size // rows
    cw = size // cols
    for row in range(rows):
        off = (cw // 2) * (row % 2)
        for col in range(cols + 1):
            shade = 0.85 + 0.3 * r.random()
            x0 = col * cw + off
            y0 = row * ch
            for x in range(x0 + 1, x0 + cw - 1):
                img[y0 + 1:y0 + ch - 1, x % size] = _c(base) * shade
    grain = noise(size, "#ffffff", "#d8d8d8", seed + "g", 0) / 255.0
    return _out(img * (0.9 + 0.1 * grain))


def tex_siding(base="#f2efe8", size=128, boards=8, seed="siding"):
    """Horizontal clapboards: a light board with a shadowed lower lip."""
    img = np.zeros((size, size, 3), np.float32)
    bh = size // boards
    grad = np.linspace(1.0, 0.86, bh)
    for b in range(boards):
        img[b * bh:(b + 1) * bh] = _c(base) * grad[:, None, None]
        img[(b + 1) * bh - 2:(b + 1) * bh] = _c(base) * 0.68
    grain = noise(size, "#ffffff", "#ececec", seed, 0) / 255.0
    return _out(img * grain)


def tex_roof_tiles(base="#b04a32", size=128, rows=8, cols=8, seed="roof"):
    """Rows of rounded clay tiles, each row's lower edge in shadow."""
    r = rng(seed)
    img = np.zeros((size, size, 3), np.float32)
    rh = size // rows
    cw = size // cols
    yy, xx = np.mgrid[0:rh, 0:cw]
    for row in range(rows):
        off = (cw // 2) * (row % 2)
        for col in range(cols + 1):
            shade = 0.85 + 0.25 * r.random()
            # A tile: darker towards its lower edge and its sides.
            t = (1.0 - 0.35 * (yy / rh)) * (1.0 - 0.25 * np.abs(xx / cw - 0.5) * 2)
            for dx in range(cw):
                x = (col * cw + off + dx) % size
                img[row * rh:(row + 1) * rh, x] = _c(base)[None, :] * (shade * t[:, dx])[:, None]
        img[(row + 1) * rh - 2:(row + 1) * rh] *= 0.55
    return _out(img)


def tex_shingles(base="#5a6470", size=128, seed="slate"):
    return tex_roof_tiles(base, size, 8, 6, seed)


def tex_asphalt(size=128, seed="asphalt"):
    a = noise(size, "#5e6165", "#45484c", seed, 1)
    r = rng(seed + "s")
    speck = r.random((size, size)) > 0.97
    a[speck] = _c("#7a7d82")
    return _out(a)


def tex_grass(size=128, seed="grass"):
    g = noise(size, "#6cb04a", "#4a8a34", seed, 2)
    r = rng(seed + "b")
    blades = r.random((size, size)) > 0.93
    g[blades] *= 1.18
    dark = r.random((size, size)) > 0.96
    g[dark] *= 0.8
    return _out(g)


def tex_paving(base="#cfc8ba", size=128, n=4, seed="paving"):
    """Square slabs with joints."""
    r = rng(seed)
    img = noise(size, "#ffffff", "#e4e4e4", seed, 1) / 255.0
    c = size // n
    out = np.zeros((size, size, 3), np.float32)
    for i in range(n):
        for j in range(n):
            out[i * c:(i + 1) * c, j * c:(j + 1) * c] = _c(base) * (0.9 + 0.15 * r.random())
    out[::c] *= 0.7
    out[:, ::c] *= 0.7
    return _out(out * img)


def tex_planks(base="#a0703e", size=64, n=4, seed="planks"):
    img = noise(size, "#ffffff", "#dcdcdc", seed, 0) / 255.0
    out = np.zeros((size, size, 3), np.float32)
    w = size // n
    r = rng(seed)
    for i in range(n):
        out[:, i * w:(i + 1) * w] = _c(base) * (0.85 + 0.25 * r.random())
        out[:, i * w] *= 0.6
    # Grain along the planks.
    streak = np.sin(np.linspace(0, 20 * math.pi, size))[:, None, None] * 0.05 + 1
    return _out(out * img * streak)


def tex_glass(size=32):
    """Sky-blue glass with a pale diagonal reflection."""
    yy, xx = np.mgrid[0:size, 0:size]
    base = _c("#7fb2d6") * (0.8 + 0.2 * (yy / size))[:, :, None]
    band = (np.abs((xx - yy * 0.8) - size * 0.3) < size * 0.12)
    base[band] = _c("#d6ecf8")
    return _out(base)


def tex_stripes(a, b, size=64, n=4, vertical=True):
    img = np.zeros((size, size, 3), np.float32)
    w = size // (2 * n)
    for i in range(2 * n):
        sl = slice(i * w, (i + 1) * w)
        if vertical:
            img[:, sl] = _c(a if i % 2 == 0 else b)
        else:
            img[sl] = _c(a if i % 2 == 0 else b)
    return _out(img)


# ---------------------------------------------------------------------------------------------
# meshes


class Mesh:
    """Faces in the engine's axes, each with its material. Build with the primitives below,
    then `node(name)` makes a Blender object of it."""

    def __init__(self):
        self.faces = []  # (points [Vector], Mat)

    def face(self, pts, mat, M=I4):
        self.faces.append(([M @ Vector(p) for p in pts], mat))

    def triangles(self):
        return sum(len(p) - 2 for p, _ in self.faces)

    # -- primitives ------------------------------------------------------------------------

    def box(self, size, mat, at=(0, 0, 0), M=I4, skip=(), mats=None):
        """A box of `size` centred on `at`; skip names faces left out (top, bottom, front,
        back, left, right); mats gives some faces their own material."""
        sx, sy, sz = (s / 2 for s in size)
        cx, cy, cz = at
        P = lambda x, y, z: (cx + x * sx, cy + y * sy, cz + z * sz)  # noqa: E731
        sides = {
            "front": [P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1)],
            "back": [P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1)],
            "right": [P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1)],
            "left": [P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1)],
            "top": [P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1)],
            "bottom": [P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1)],
        }
        for k, pts in sides.items():
            if k in skip:
                continue
            self.face(pts, (mats or {}).get(k, mat), M)

    def cylinder(self, r, h, mat, seg=8, at=(0, 0, 0), M=I4, r_top=None, caps=True, cap_mat=None, phase=0.0):
        """Upright from at.y to at.y + h; r_top tapers it (0 makes a cone)."""
        rt = r if r_top is None else r_top
        cx, cy, cz = at
        ring = []
        for i in range(seg):
            a = 2 * math.pi * (i + phase) / seg
            ring.append((math.sin(a), math.cos(a)))
        for i in range(seg):
            (s0, c0), (s1, c1) = ring[i], ring[(i + 1) % seg]
            lo0, lo1 = (cx + r * s0, cy, cz + r * c0), (cx + r * s1, cy, cz + r * c1)
            hi0, hi1 = (cx + rt * s0, cy + h, cz + rt * c0), (cx + rt * s1, cy + h, cz + rt * c1)
            if rt > 1e-6:
                self.face([lo0, lo1, hi1, hi0], mat, M)
            else:
                self.face([lo0, lo1, hi0], mat, M)
        if caps:
            cm = cap_mat or mat
            if rt > 1e-6:
                self.face([(cx + rt * s, cy + h, cz + rt * c) for s, c in ring], cm, M)
            self.face([(cx + r * s, cy, cz + r * c) for s, c in reversed(ring)], cm, M)

    def blob(self, radius, mat, at=(0, 0, 0), M=I4, seed="blob", wobble=0.12, subdiv=1, squash=1.0):
        """A low-poly rounded lump (an icosphere with its corners pushed in and out a little)."""
        verts, faces = icosphere(subdiv)
        r = rng(seed)
        scale = 1 + wobble * (r.random(len(verts)) * 2 - 1)
        pts = [Vector((v[0] * radius[0] * s, v[1] * radius[1] * s * squash, v[2] * radius[2] * s)) + Vector(at)
               for v, s in zip(verts, scale)]
        for f in faces:
            self.face([pts[i] for i in f], mat, M)

    def prism(self, poly, depth, mat, M=I4, side_mat=None, back=True):
        """A flat shape (convex polygon in x/y, counter-clockwise) extruded from z=-depth/2 to
        +depth/2."""
        d = depth / 2
        front = [(x, y, d) for x, y in poly]
        back_pts = [(x, y, -d) for x, y in reversed(poly)]
        self.face(front, mat, M)
        if back:
            self.face(back_pts, mat, M)
        n = len(poly)
        for i in range(n):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
            self.face([(x0, y0, d), (x0, y0, -d), (x1, y1, -d), (x1, y1, d)], side_mat or mat, M)

    def disc(self, r, depth, mat, M=I4, seg=10, side_mat=None, back=True):
        poly = [(r * math.cos(2 * math.pi * i / seg), r * math.sin(2 * math.pi * i / seg)) for i in range(seg)]
        self.prism(poly, depth, mat, M, side_mat, back)

    # -- making it -------------------------------------------------------------------------

    def split(self, groups, rest):
        """Nodes by material: each (name, materials) of `groups` takes the faces in those
        materials, `rest` the others. One node a part the game draws or tints on its own."""
        taken = set()
        n = 0
        for name, mats in groups + [(rest, None)]:
            part = Mesh()
            for pts, mat in self.faces:
                if (mats is None and id(mat) not in taken) or (mats is not None and mat in mats):
                    part.faces.append((pts, mat))
            if mats is not None:
                taken |= {id(x) for x in mats}
            if part.faces:
                part.node(name)
                n += part.triangles()
        return n


    def node(self, name, parent=None, location=(0, 0, 0)):
        """A Blender object of these faces; `location` (engine axes) places the node, the
        faces being relative to it."""
        mats = []
        index = {}
        verts, polys, uvs, mat_idx = [], [], [], []
        for pts, mat in self.faces:
            cell = None
            if mat.slot is not None:
                cell = mat.palette_uv()
                mat = palette_material()
            if mat.name not in index:
                index[mat.name] = len(mats)
                mats.append(mat)
            n = face_normal(pts)
            t, b = face_axes(n)
            tu, tv = mat.tile
            start = len(verts)
            for p in pts:
                verts.append((-p.x, -p.z, p.y))
                uvs.append(cell if cell is not None else (p.dot(t) / tu, p.dot(b) / tv))
            # The mirror in x turns the winding round: reverse it to keep faces outward.
            polys.append(list(reversed(range(start, start + len(pts)))))
            mat_idx.append(index[mat.name])
        me = bpy.data.meshes.new(name)
        me.from_pydata(verts, [], polys)
        for m in mats:
            me.materials.append(m.blender())
        uv = me.uv_layers.new(name="UVMap")
        loop_uv = [0.0] * (2 * len(me.loops))
        for li, loop in enumerate(me.loops):
            u, v = uvs[loop.vertex_index]
            loop_uv[2 * li], loop_uv[2 * li + 1] = u, v
        uv.data.foreach_set("uv", loop_uv)
        me.polygons.foreach_set("material_index", mat_idx)
        me.polygons.foreach_set("use_smooth", [False] * len(polys))
        me.validate()
        me.update()
        ob = bpy.data.objects.new(name, me)
        ob.location = (-location[0], -location[2], location[1])
        bpy.context.scene.collection.objects.link(ob)
        if parent is not None:
            ob.parent = parent
        return ob


def face_normal(pts):
    n = Vector((0, 0, 0))
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        n.x += (a.y - b.y) * (a.z + b.z)
        n.y += (a.z - b.z) * (a.x + b.x)
        n.z += (a.x - b.x) * (a.y + b.y)
    return n.normalized() if n.length > 1e-9 else Vector((0, 1, 0))


def face_axes(n):
    """Texture axes on a face: u along the face's horizontal, v up the slope (or along z on a
    flat face)."""
    if abs(n.y) > 0.999:
        return Vector((1, 0, 0)), Vector((0, 0, -1 if n.y > 0 else 1))
    t = Vector((0, 1, 0)).cross(n).normalized()
    b = n.cross(t).normalized()
    return t, b


def icosphere(subdiv):
    p = (1 + 5 ** 0.5) / 2
    v = [(-1, p, 0), (1, p, 0), (-1, -p, 0), (1, -p, 0), (0, -1, p), (0, 1, p), (0, -1, -p), (0, 1, -p), (p, 0, -1),
         (p, 0, 1), (-p, 0, -1), (-p, 0, 1)]
    v = [Vector(x).normalized() for x in v]
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6),
         (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7),
         (9, 8, 1)]
    for _ in range(subdiv):
        cache = {}

        def mid(a, b):
            k = (min(a, b), max(a, b))
            if k not in cache:
                cache[k] = len(v)
                v.append(((v[a] + v[b]) / 2).normalized())
            return cache[k]

        nf = []
        for a, b, c in f:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        f = nf
    # Engine axes: the list above is already right-handed; faces wind counter-clockwise outside.
    return [tuple(x) for x in v], f


# ---------------------------------------------------------------------------------------------
# files


def reset():
    """An empty scene for the next file (materials and images are kept and shared)."""
    for ob in list(bpy.data.objects):
        bpy.data.objects.remove(ob, do_unlink=True)
    for me in list(bpy.data.meshes):
        if me.users == 0:
            bpy.data.meshes.remove(me)


def export_glb(path):
    """Writes every object of the scene to a binary glTF file, y up, models facing +z."""
    from export import export_glb as shared

    shared(path, export_animations=False, export_skins=False)


def out_dir(family):
    """The folder given after `--`, else data/models/<family> beside the scripts."""
    import sys
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if argv:
        return os.path.join(argv[0], family) if os.path.basename(os.path.normpath(argv[0])) != family else argv[0]
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "models", family)


def write(family, name, build):
    """Builds one file: `build()` makes its nodes and returns the triangle count."""
    reset()
    tris = build()
    path = os.path.join(out_dir(family), name + ".glb")
    export_glb(path)
    print(f"{family}/{name}.glb: {tris} triangles")
    return tris
