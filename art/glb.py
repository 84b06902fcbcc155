"""Writes binary glTF 2.0 (.glb) from plain Python: boxes and cylinders, materials with a base
colour and an optional PNG texture, and a node hierarchy. No third-party modules."""

import json
import math
import struct
import zlib


def png(width, height, pixel):
    """A PNG of `pixel(x, y) -> (r, g, b)` bytes, rows top to bottom."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Geometry:
    """Triangles with normals and texture coordinates, wound counter-clockwise seen from outside."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.indices = [], [], [], []

    def quad(self, corners, normal, uvs=((0, 1), (1, 1), (1, 0), (0, 0))):
        base = len(self.positions)
        for p, uv in zip(corners, uvs):
            self.positions.append(p)
            self.normals.append(normal)
            self.uvs.append(uv)
        self.triangle(base, base + 1, base + 2, normal)
        self.triangle(base, base + 2, base + 3, normal)

    def triangle(self, a, b, c, normal):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        # Right-handed axes: (b - a) × (c - a) points out of a counter-clockwise face.
        if _dot(_cross(_sub(pb, pa), _sub(pc, pa)), normal) < 0:
            b, c = c, b
        self.indices += [a, b, c]


def box(w, h, d, centre=(0, 0, 0)):
    g = Geometry()
    cx, cy, cz = centre
    x0, x1, y0, y1, z0, z1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2, cz - d / 2, cz + d / 2
    g.quad([(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)], (1, 0, 0))
    g.quad([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0))
    g.quad([(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)], (0, 1, 0))
    g.quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0))
    g.quad([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1))
    g.quad([(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)], (0, 0, -1))
    return g


def cylinder(radius, height, segments=20):
    """Upright, centred on the origin."""
    g = Geometry()
    y0, y1 = -height / 2, height / 2
    for i in range(segments):
        a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        p0 = (radius * math.sin(a0), radius * math.cos(a0))
        p1 = (radius * math.sin(a1), radius * math.cos(a1))
        mid = (a0 + a1) / 2
        g.quad([(p0[0], y0, p0[1]), (p1[0], y0, p1[1]), (p1[0], y1, p1[1]), (p0[0], y1, p0[1])],
               (math.sin(mid), 0, math.cos(mid)))
        for y, n in ((y1, 1), (y0, -1)):
            base = len(g.positions)
            for p in ((0, y, 0), (p0[0], y, p0[1]), (p1[0], y, p1[1])):
                g.positions.append(p)
                g.normals.append((0, n, 0))
                g.uvs.append((0.5 + p[0] / (2 * radius), 0.5 + p[2] / (2 * radius)))
            g.triangle(base, base + 1, base + 2, (0, n, 0))
    return g


class Writer:
    def __init__(self):
        self.bin = bytearray()
        self.gltf = {"asset": {"version": "2.0", "generator": "Brightwood art/glb.py"}, "scene": 0,
                     "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [], "accessors": [],
                     "bufferViews": [], "buffers": []}

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def _accessor(self, values, kind, component, fmt, target, bounds=False):
        data = b"".join(struct.pack("<" + fmt * (len(v) if isinstance(v, tuple) else 1), *(v if isinstance(v, tuple) else (v,)))
                        for v in values)
        acc = {"bufferView": self._view(data, target), "componentType": component, "count": len(values), "type": kind}
        if bounds:
            acc["min"] = [min(v[i] for v in values) for i in range(3)]
            acc["max"] = [max(v[i] for v in values) for i in range(3)]
        self.gltf["accessors"].append(acc)
        return len(self.gltf["accessors"]) - 1

    def material(self, name, colour, texture_png=None):
        pbr = {"baseColorFactor": list(colour) + ([1.0] if len(colour) == 3 else []), "metallicFactor": 0.0,
               "roughnessFactor": 0.7}
        if texture_png is not None:
            self.gltf.setdefault("images", []).append({"bufferView": self._view(texture_png), "mimeType": "image/png"})
            self.gltf.setdefault("textures", []).append({"source": len(self.gltf["images"]) - 1})
            pbr["baseColorTexture"] = {"index": len(self.gltf["textures"]) - 1}
        self.gltf["materials"].append({"name": name, "pbrMetallicRoughness": pbr})
        return len(self.gltf["materials"]) - 1

    def mesh(self, name, geometry, material):
        attributes = {
            "POSITION": self._accessor(geometry.positions, "VEC3", 5126, "f", 34962, bounds=True),
            "NORMAL": self._accessor(geometry.normals, "VEC3", 5126, "f", 34962),
            "TEXCOORD_0": self._accessor(geometry.uvs, "VEC2", 5126, "f", 34962),
        }
        indices = self._accessor(geometry.indices, "SCALAR", 5123, "H", 34963)
        self.gltf["meshes"].append({"name": name, "primitives": [
            {"attributes": attributes, "indices": indices, "material": material}]})
        return len(self.gltf["meshes"]) - 1

    def node(self, name, mesh=None, parent=None, translation=None, rotation=None, children=()):
        node = {"name": name}
        if mesh is not None:
            node["mesh"] = mesh
        if translation:
            node["translation"] = list(translation)
        if rotation:
            node["rotation"] = list(rotation)
        self.gltf["nodes"].append(node)
        index = len(self.gltf["nodes"]) - 1
        if parent is None:
            self.gltf["scenes"][0]["nodes"].append(index)
        else:
            self.gltf["nodes"][parent].setdefault("children", []).append(index)
        return index

    def write(self, path):
        while len(self.bin) % 4:
            self.bin.append(0)
        self.gltf["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(self.gltf, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        out = struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(text) + 8 + len(self.bin))
        out += struct.pack("<II", len(text), 0x4E4F534A) + text
        out += struct.pack("<II", len(self.bin), 0x004E4942) + bytes(self.bin)
        with open(path, "wb") as f:
            f.write(out)
