"""Street and park props: data/models/props/*.glb. Trees, bushes, lamps, benches, fences, cones,
crates and the coin, bone and ball pick-ups. Each stands on y = 0, centred on x/z where its old
primitive stack stood, at the same size, so templates and colliders keep their places.

    blender -b --factory-startup --python art/props.py -- data/models
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import town_lib as L  # noqa: E402
from town_lib import R, T, Mat, hexc  # noqa: E402

FAMILY = "props"

bark = Mat("bark", hexc("#6e4a2e"))
birch = Mat("birch_bark", hexc("#f0ede4"))
birch_mark = Mat("birch_mark", hexc("#3a3532"))
leaves = Mat("leaves_round", hexc("#4f9a3c"))
leaves_light = Mat("leaves_light", hexc("#6fb44a"))
leaves_pine = Mat("leaves_pine", hexc("#2f6e3a"))
leaves_birch = Mat("leaves_birch", hexc("#8cc152"))
bush_mat = Mat("bush", hexc("#3f8a34"))
flower = Mat("flower", hexc("#f48fb1"))
iron = Mat("lamp_iron", hexc("#2e3b43"))
wood = Mat("bench_wood", (1, 1, 1), L.tex_planks("#b07a44", 64, 4, "bench"), (0.5, 0.5))
paint_white = Mat("fence_white", hexc("#f4f4f0"))
cone_orange = Mat("cone_orange", hexc("#ff6d2e"))
cone_white = Mat("cone_white", hexc("#ffffff"))
cone_base = Mat("cone_base", hexc("#303030"))
crate_wood = Mat("crate_wood", (1, 1, 1), L.tex_planks("#c08a50", 64, 4, "crate"), (0.8, 0.8))
crate_frame = Mat("crate_frame", hexc("#8a5a2e"))
gold = Mat("coin_gold", hexc("#ffc61a"))
gold_dark = Mat("coin_rim", hexc("#e09a00"))
bone_mat = Mat("bone", hexc("#fff4d6"))
ball_red = Mat("ball_red", hexc("#e53935"))
ball_white = Mat("ball_white", hexc("#ffffff"))
ball_blue = Mat("ball_blue", hexc("#1e88e5"))


def tree():
    m = L.Mesh()
    m.cylinder(0.2, 2.3, bark, 6, r_top=0.13)
    m.cylinder(0.06, 0.8, bark, 5, M=T(0, 1.6, 0) @ R("z", -40))
    m.blob((1.3, 1.15, 1.3), leaves, (0, 2.85, 0), seed="tree_a")
    m.blob((0.9, 0.8, 0.9), leaves_light, (0.35, 3.65, 0.2), seed="tree_b", subdiv=0)
    m.blob((0.8, 0.7, 0.8), leaves, (-0.6, 2.5, -0.4), seed="tree_c", subdiv=0)
    m.node("Tree")
    return m.triangles()


def pine():
    m = L.Mesh()
    m.cylinder(0.16, 1.3, bark, 6, r_top=0.1)
    for y, r, h, ph in ((0.9, 1.25, 1.5, 0.0), (1.7, 0.95, 1.3, 0.5), (2.5, 0.65, 1.2, 0.0)):
        m.cylinder(r, h, leaves_pine, 7, at=(0, y, 0), r_top=0.0, phase=ph)
    m.node("Pine")
    return m.triangles()


def birch_tree():
    m = L.Mesh()
    m.cylinder(0.12, 3.0, birch, 6, r_top=0.08)
    for i, y in enumerate((0.7, 1.3, 1.9, 2.4)):
        a = 70 * i
        m.box((0.1, 0.04, 0.02), birch_mark, M=R("y", a) @ T(0, y, 0.12))
    m.blob((0.8, 1.4, 0.8), leaves_birch, (0, 3.4, 0), seed="birch_a")
    m.blob((0.6, 0.9, 0.6), leaves_birch, (0.3, 2.7, -0.2), seed="birch_b", subdiv=0)
    m.node("Birch")
    return m.triangles()


def bush():
    m = L.Mesh()
    m.blob((0.62, 0.45, 0.62), bush_mat, (0, 0.4, 0), seed="bush_a", squash=1.0)
    m.blob((0.35, 0.3, 0.35), bush_mat, (0.35, 0.3, 0.2), seed="bush_b", subdiv=0)
    for x, y, z in ((0.2, 0.72, 0.35), (-0.3, 0.6, 0.4), (0.45, 0.5, -0.2), (-0.1, 0.78, -0.2)):
        m.box((0.08, 0.08, 0.08), flower, (x, y, z))
    m.node("Bush")
    return m.triangles()


def lamp():
    m = L.Mesh()
    # Many stand along the streets: few faces, none underneath or hidden.
    m.cylinder(0.14, 0.3, iron, 6, caps=False, r_top=0.09)
    m.cylinder(0.06, 3.15, iron, 5, at=(0, 0.3, 0), r_top=0.045, caps=False)
    # A lantern head: a collar under and a cap over the glowing globe the template keeps.
    m.cylinder(0.05, 0.1, iron, 6, at=(0, 3.45, 0), r_top=0.12, caps=False)
    m.cylinder(0.3, 0.12, iron, 6, at=(0, 3.9, 0), r_top=0.04)
    for a in (45, 225):
        m.box((0.03, 0.4, 0.03), iron, M=R("y", a) @ T(0.19, 3.72, 0), skip=("top", "bottom"))
    m.node("Lamp")
    return m.triangles()


def bench():
    m = L.Mesh()
    for z in (-0.16, 0.0, 0.16):
        m.box((1.6, 0.05, 0.13), wood, (0, 0.45, z))
    for y in (0.66, 0.84):
        m.box((1.6, 0.12, 0.04), wood, M=T(0, y, -0.23) @ R("x", -10))
    for x in (-0.7, 0.7):
        m.box((0.06, 0.42, 0.06), iron, (x, 0.21, 0.18))
        m.box((0.06, 0.88, 0.06), iron, M=T(x, 0.44, -0.2) @ R("x", -8))
        m.box((0.06, 0.05, 0.46), iron, (x, 0.41, 0))
        m.box((0.06, 0.05, 0.4), iron, (x, 0.62, 0.02))
    m.node("Bench")
    return m.triangles()


def fence():
    m = L.Mesh()
    # A white picket fence, 3.1 m along x: pointed pickets on two rails between end posts.
    for x in (-1.5, 1.5):
        m.box((0.1, 1.05, 0.1), paint_white, (x, 0.525, 0))
        m.cylinder(0.07, 0.08, paint_white, 4, at=(x, 1.05, 0), r_top=0.0, phase=0.5)
    n = 12
    for i in range(n):
        x = -1.35 + 2.7 * i / (n - 1)
        m.box((0.09, 0.8, 0.03), paint_white, (x, 0.45, 0.04), skip=("bottom", ))
        m.prism([(-0.045, 0), (0.045, 0), (0, 0.08)], 0.03, paint_white, M=T(x, 0.85, 0.04))
    for y in (0.3, 0.72):
        m.box((3.0, 0.08, 0.04), paint_white, (0, y, 0))
    m.node("Fence")
    return m.triangles()


def cone():
    m = L.Mesh()
    m.box((0.42, 0.04, 0.42), cone_base, (0, 0.02, 0))
    m.cylinder(0.18, 0.2, cone_orange, 10, at=(0, 0.04, 0), r_top=0.14, caps=False)
    m.cylinder(0.14, 0.12, cone_white, 10, at=(0, 0.24, 0), r_top=0.115, caps=False)
    m.cylinder(0.115, 0.12, cone_orange, 10, at=(0, 0.36, 0), r_top=0.09, caps=False)
    m.cylinder(0.09, 0.1, cone_white, 10, at=(0, 0.48, 0), r_top=0.07, caps=False)
    m.cylinder(0.07, 0.12, cone_orange, 10, at=(0, 0.58, 0), r_top=0.02)
    m.node("Cone")
    return m.triangles()


def crate():
    m = L.Mesh()
    s = 0.8
    m.box((s - 0.02, s - 0.02, s - 0.02), crate_wood, (0, s / 2, 0))
    # Frame battens along the edges and a cross brace on each side.
    b = 0.07
    for x in (-1, 1):
        for z in (-1, 1):
            m.box((b, s, b), crate_frame, (x * (s / 2 - b / 2 + 0.005), s / 2, z * (s / 2 - b / 2 + 0.005)))
    for y in (b / 2, s - b / 2):
        for x in (-1, 1):
            m.box((b, b, s - 2 * b), crate_frame, (x * (s / 2 - b / 2 + 0.005), y, 0))
        for z in (-1, 1):
            m.box((s - 2 * b, b, b), crate_frame, (0, y, z * (s / 2 - b / 2 + 0.005)))
    for a in (0, 90, 180, 270):
        m.box((0.95 * s, 0.06, 0.02), crate_frame, M=R("y", a) @ T(0, s / 2, s / 2 + 0.005) @ R("z", 45))
    m.node("Crate")
    return m.triangles()


def coin():
    # Upright, facing +z, centred 0.6 m up as the old one floated; a star pressed in its face.
    m = L.Mesh()
    m.disc(0.25, 0.08, gold_dark, M=T(0, 0.6, 0), seg=16)
    m.disc(0.2, 0.1, gold, M=T(0, 0.6, 0), seg=16)
    star = []
    for i in range(10):
        r = 0.13 if i % 2 == 0 else 0.055
        a = math.pi / 2 + i * math.pi / 5
        star.append((r * math.cos(a), r * math.sin(a)))
    for k in range(5):
        # A star as five convex kites, proud of both faces.
        tip, left, right = star[2 * k], star[2 * k - 1], star[(2 * k + 1) % 10]
        m.prism([(0, 0), left, tip, right], 0.12, gold_dark, M=T(0, 0.6, 0), back=True)
    m.node("Coin")
    return m.triangles()


def bone():
    m = L.Mesh()
    m.cylinder(0.03, 0.24, bone_mat, 6, M=T(0.12, 0.05, 0) @ R("z", 90), caps=False)
    for x in (-0.13, 0.13):
        for z in (-0.03, 0.03):
            m.blob((0.042, 0.042, 0.042), bone_mat, (x, 0.05, z), seed="bone", subdiv=0, wobble=0.0)
    m.node("Bone")
    return m.triangles()


def ball():
    m = L.Mesh()
    verts, faces = L.icosphere(1)
    r = 0.15
    for f in faces:
        pts = [(v[0] * r, v[1] * r + 0.15, v[2] * r) for v in (verts[i] for i in f)]
        cy = sum(p[1] for p in pts) / 3 - 0.15
        mat = ball_red if cy > 0.045 else (ball_blue if cy < -0.045 else ball_white)
        m.face(pts, mat)
    m.node("Ball")
    return m.triangles()


stone = Mat("pond_stone", hexc("#9e9a92"))
stone_dark = Mat("pond_stone_dark", hexc("#7f7b74"))
swing_wood = Mat("swing_wood", hexc("#8d6e63"))
kennel_wood = Mat("kennel_wood", (1, 1, 1), L.tex_planks("#b08a64", 64, 4, "kennel"), (0.6, 0.6))
kennel_roof = Mat("kennel_roof", hexc("#7a3b2a"))


def park():
    """The park's pieces, each in the frame of the scene object that draws it: the stones round
    the 10 x 7 m pond, the swing's frame (its seat stays the scene's, it swings), the stray's
    kennel (centred 0.6 m up, as its box was)."""
    n = 0
    m = L.Mesh()
    r = L.rng("pond")
    # A stone kerb round the water, and rocks at its corners and here and there along it.
    k = 0.45
    for z in (3.5 + k / 2 - 0.1, -3.5 - k / 2 + 0.1):
        m.box((10.0 + 2 * k - 0.2, 0.16, k), stone, (0, 0.06, z), skip=("bottom", ))
    for x in (5.0 + k / 2 - 0.1, -5.0 - k / 2 + 0.1):
        m.box((k, 0.16, 7.0 - 0.2), stone, (x, 0.06, 0), skip=("bottom", ))
    spots = [(sx * 5.2, sz * 3.7) for sx in (-1, 1) for sz in (-1, 1)]
    spots += [(-2.0, 3.75), (1.5, -3.75), (5.25, 1.0), (-5.25, -1.2)]
    for i, (x, z) in enumerate(spots):
        w = 0.5 + 0.3 * r.random()
        m.blob((w, 0.28 + 0.1 * r.random(), w * 0.8), stone_dark if i % 2 else stone, (x, 0.05, z), seed="rock%d" % i,
               subdiv=0, wobble=0.2)
    m.node("PondEdge")
    n += m.triangles()
    m = L.Mesh()
    # An A-frame each side, the cross bar on top.
    for x in (-1.2, 1.2):
        for sz in (-1, 1):
            m.box((0.12, 2.6, 0.12), swing_wood, M=T(x, 1.2, 0) @ R("x", 14 * sz))
        m.box((0.1, 0.1, 0.9), swing_wood, (x, 0.8, 0))
    m.cylinder(0.07, 2.7, swing_wood, 6, M=T(1.35, 2.4, 0) @ R("z", 90))
    m.node("SwingFrame")
    n += m.triangles()
    m = L.Mesh()
    m.box((1.4, 1.0, 1.4), kennel_wood, (0, -0.1, 0), skip=("bottom", ))
    m.prism([(-0.8, 0.35), (0.8, 0.35), (0, 0.95)], 1.6, kennel_roof, M=T(0, 0, 0), side_mat=kennel_roof)
    m.prism([(-0.7, 0.4), (0.7, 0.4), (0, 0.85)], 1.4, kennel_wood)
    m.face([(-0.3, -0.6, 0.71), (0.3, -0.6, 0.71), (0.3, 0.05, 0.71), (-0.3, 0.05, 0.71)], cone_base)
    m.node("Kennel")
    return n + m.triangles()


BUILDERS = {
    "park": park,
    "tree": tree,
    "pine": pine,
    "birch": birch_tree,
    "bush": bush,
    "lamp": lamp,
    "bench": bench,
    "fence": fence,
    "cone": cone,
    "crate": crate,
    "coin": coin,
    "bone": bone,
    "ball": ball,
}

if __name__ == "__main__":
    for name, build in BUILDERS.items():
        L.write(FAMILY, name, build)
