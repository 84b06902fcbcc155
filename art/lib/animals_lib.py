"""Helpers for the four-legged animals: a texture atlas painted by small functions, meshes lofted
from rings along paths, a quadruped rig built from a handful of measures, a pose solver (legs by
two-bone IK in the side plane, so planted paws stay put) and the clips keyed from it.

Blender's coordinates: z up, the animal faces -y, its left (.L) is +x. In the side plane we work in
(f, z) with f = -y forward; an angle there is counted from forward towards up (nose up positive).
"""

import math

import numpy as np

FPS = 30
WALK_SPEED, RUN_SPEED = 1.2, 5.0  # m/s the walk and run cycles are keyed for


# ---------------------------------------------------------------------------------------------
# Texture atlas: a grid of cells, each painted by a function of (u, v) in 0..1 over the cell.
# Pieces wrap their cell around them: u goes once around a ring (0 on top, 0.5 underneath),
# v runs along the piece's path.


class Atlas:
    """Cells of `size / grid` by half that; each is painted twice, once upside down in the mirrored
    row, so a cell reads the same whether a loader takes v = 0 as the picture's top (glTF) or its
    bottom (GL)."""

    def __init__(self, size=256, grid=4, seed=1):
        self.size, self.grid = size, grid
        self.cw, self.ch = size // grid, size // (2 * grid)
        self.rgb = np.zeros((size, size, 3), np.float32)
        self.names = {}
        self.rng = np.random.RandomState(seed)

    def paint(self, name, fn):
        i = len(self.names)
        cx, cy = i % self.grid, i // self.grid
        assert cy < self.grid, "the atlas is full"
        w, h = self.cw, self.ch
        v, u = np.mgrid[0:h, 0:w].astype(np.float32)
        u, v = (u + 0.5) / w, (v + 0.5) / h
        col = np.asarray(fn(u, v, self.rng), np.float32)
        if col.ndim == 1:
            col = np.broadcast_to(col, (h, w, 3))
        col = np.clip(col, 0, 1)
        rows = 2 * self.grid
        self.rgb[cy * h:(cy + 1) * h, cx * w:(cx + 1) * w] = col
        m = rows - 1 - cy
        self.rgb[m * h:(m + 1) * h, cx * w:(cx + 1) * w] = col[::-1]
        self.names[name] = (cx, cy)

    def uv(self, name, u, v):
        """An atlas uv for (u, v) in the named cell, kept a texel and a half off its edges."""
        cx, cy = self.names[name]
        mu, mv = 1.5 / self.cw, 1.5 / self.ch
        u = mu + min(max(u, 0.0), 1.0) * (1 - 2 * mu)
        v = mv + min(max(v, 0.0), 1.0) * (1 - 2 * mv)
        return ((cx + u) / self.grid, (cy + v) / (2 * self.grid))


def hexrgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)], np.float32)


def fur(base, rng, amount=0.06, streak=True):
    """A painter of one fur colour with a little grain and streaks along the piece."""
    base = hexrgb(base) if isinstance(base, str) else np.asarray(base, np.float32)
    noise = rng.uniform(-1, 1, (1, 64)).astype(np.float32)
    grain = rng.uniform(-1, 1, (64, 64)).astype(np.float32)

    def fn(u, v, _rng):
        iu = (u * 63).astype(int)
        s = noise[0, iu] if streak else 0
        g = grain[(v * 63).astype(int) % 64, iu]
        k = 1 + amount * (0.6 * s + 0.5 * g)
        return base[None, None, :] * k[..., None]

    return fn


def mix(a, b, t):
    t = np.clip(t, 0, 1)[..., None]
    return a * (1 - t) + b * t


def smooth(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def spots(base, spot, rng, count=14, radius=(0.06, 0.12)):
    """Round spots scattered over a base fur (the dalmatian)."""
    b = fur(base, rng, 0.04)
    pts = rng.uniform(0, 1, (count, 2))
    rad = rng.uniform(radius[0], radius[1], count)
    sc = hexrgb(spot)

    def fn(u, v, r):
        col = b(u, v, r)
        d = np.full(u.shape, 9.0, np.float32)
        for (pu, pv), rr in zip(pts, rad):
            du = np.minimum(abs(u - pu), 1 - abs(u - pu))  # wraps around the ring
            d = np.minimum(d, np.hypot(du * 1.6, v - pv) / rr)
        return mix(col, sc[None, None, :], smooth(1.05, 0.85, d))

    return fn


def stripes(base, dark, rng, count=6, width=0.3, along=True):
    """Tabby stripes across a piece (rings around it), wavy."""
    b = fur(base, rng, 0.05)
    dc = hexrgb(dark)
    phase = rng.uniform(0, 6.28)

    def fn(u, v, r):
        col = b(u, v, r)
        x = (v if along else u) * count + 0.15 * np.sin(u * 12.566 + phase)
        s = np.abs(((x % 1.0) - 0.5)) * 2  # 1 at the stripe's middle
        return mix(col, dc[None, None, :], smooth(1 - width, 1 - width * 0.5, s))

    return fn


def bands(top, side, under, rng, top_w=0.18, under_w=0.22, soft=0.04):
    """A piece coloured by angle around it: a saddle on top, sides, and the belly."""
    t, s, b = fur(top, rng), fur(side, rng), fur(under, rng)

    def fn(u, v, r):
        a = np.minimum(u, 1 - u)  # 0 on top, 0.5 underneath
        col = mix(t(u, v, r), s(u, v, r), smooth(top_w - soft, top_w + soft, a))
        return mix(col, b(u, v, r), smooth(0.5 - under_w - soft, 0.5 - under_w + soft, a))

    return fn


def along(first, second, at, rng, soft=0.05):
    """One colour up to `at` along the piece, another beyond (white socks, a white tail tip)."""
    a, b = (first if callable(first) else fur(first, rng)), (second if callable(second) else fur(second, rng))

    def fn(u, v, r):
        return mix(a(u, v, r), b(u, v, r), smooth(at - soft, at + soft, v))

    return fn


def eye(iris="#3e2410", rng=None):
    """A glossy eye looking forward: v runs back to front, the pupil and a highlight on the front."""
    ic = hexrgb(iris)

    def fn(u, v, r):
        col = np.broadcast_to(ic, u.shape + (3,)).copy()
        col = mix(col, np.array([0.02, 0.02, 0.02], np.float32)[None, None], smooth(0.72, 0.8, v))
        hl = smooth(0.1, 0.04, np.hypot(np.minimum(abs(u - 0.12), 1 - abs(u - 0.12)), (v - 0.88) * 0.8))
        return mix(col, np.array([1, 1, 1], np.float32)[None, None], hl)

    return fn


def face(base, rng, mouth="#241a16", line_u=0.34, start=0.35, patch=None):
    """A muzzle: fur with a dark mouth line down each side near the bottom; `patch` (colour, start)
    paints the front of the muzzle another colour."""
    b = base if callable(base) else fur(base, rng, 0.04)
    mc = hexrgb(mouth)

    def fn(u, v, r):
        col = b(u, v, r)
        if patch is not None:
            col = mix(col, fur(patch[0], rng, 0.03)(u, v, r), smooth(patch[1] - 0.05, patch[1] + 0.05, v))
        a = np.minimum(u, 1 - u)
        line = smooth(0.03, 0.0, abs(a - line_u)) * smooth(start, start + 0.1, v)
        return mix(col, mc[None, None, :], line)

    return fn


def flat(c):
    c = hexrgb(c)
    return lambda u, v, r: np.broadcast_to(c, u.shape + (3,))


# ---------------------------------------------------------------------------------------------
# Meshes: rings lofted along a path; every vertex carries up to four bone weights.


def _norm(v):
    n = math.sqrt(sum(x * x for x in v))
    return tuple(x / n for x in v) if n > 1e-9 else (0.0, 0.0, 0.0)


def _sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def _add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def _mul(a, s):
    return tuple(x * s for x in a)


def _dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Mesh:
    def __init__(self, atlas):
        self.atlas = atlas
        self.verts, self.weights, self.faces, self.uvs = [], [], [], []

    def _vert(self, p, w):
        self.verts.append(tuple(p))
        tot = sum(w.values())
        self.weights.append({k: x / tot for k, x in w.items() if x > 1e-4})
        return len(self.verts) - 1

    def loft(self, path, radii, cell, weights, segs=10, up=None, twist=0.0, mirror=False):
        """Rings of `segs` vertices around `path` (points), `radii` per ring as (side, up) half
        sizes or a number; a ring of radius 0 is a single point (a closed end). `weights` per ring: a
        bone name, a dict, or a function of the ring's fraction along the path returning a dict.
        `up` is the direction a ring's u = 0 points to (default: the world's up projected)."""
        n = len(path)
        rings = []
        for i, p in enumerate(path):
            t = _norm(_sub(path[min(i + 1, n - 1)], path[max(i - 1, 0)]))
            ref = up if up is not None else ((0, 0, 1) if abs(t[2]) < 0.9 else (0, -1, 0))
            u = _norm(_sub(ref, _mul(t, _dot(ref, t))))
            s = _cross(t, u)  # the side direction, perpendicular to both
            r = radii[i]
            rs, ru = (r, r) if isinstance(r, (int, float)) else r
            frac = i / (n - 1)
            w = weights(frac) if callable(weights) else weights
            w = {w: 1.0} if isinstance(w, str) else w
            if rs < 1e-5 and ru < 1e-5:
                rings.append([self._vert(p, w)])
                continue
            ring = []
            for k in range(segs):
                a = 2 * math.pi * k / segs + twist
                off = _add(_mul(u, math.cos(a) * ru), _mul(s, math.sin(a) * rs))
                ring.append(self._vert(_add(p, off), w))
            rings.append(ring)
        for i in range(n - 1):
            a, b = rings[i], rings[i + 1]
            va, vb = i / (n - 1), (i + 1) / (n - 1)
            for k in range(segs):
                k1 = k + 1
                ua, ub = k / segs, k1 / segs
                if len(a) == 1 and len(b) == 1:
                    continue
                if len(a) == 1:
                    self._face([a[0], b[k1 % segs], b[k]], [(ua + 0.5 / segs, va), (ub, vb), (ua, vb)], cell, mirror)
                elif len(b) == 1:
                    self._face([a[k], a[k1 % segs], b[0]], [(ua, va), (ub, va), (ua + 0.5 / segs, vb)], cell, mirror)
                else:
                    self._face([a[k], a[k1 % segs], b[k1 % segs], b[k]], [(ua, va), (ub, va), (ub, vb), (ua, vb)], cell,
                               mirror)
        return rings

    def _face(self, idx, uv, cell, mirror):
        # Rings wind so that faces look outwards; a mirrored piece flips them.
        if mirror:
            idx, uv = idx[::-1], uv[::-1]
        self.faces.append(idx)
        self.uvs.append([self.atlas.uv(cell, u, v) for u, v in uv])

    def ellipsoid(self, centre, radii, axis, cell, weights, rings=7, segs=10, up=None):
        """An ellipsoid along `axis` (unit) with half length radii[2] and ring half sizes radii[0] (side),
        radii[1] (up)."""
        path, rr = [], []
        for i in range(rings + 1):
            th = math.pi * i / rings
            path.append(_add(centre, _mul(axis, -math.cos(th) * radii[2])))
            sn = math.sin(th)
            rr.append((radii[0] * sn, radii[1] * sn) if 0 < i < rings else 0.0)
        return self.loft(path, rr, cell, weights, segs, up)

    def triangles(self):
        return sum(len(f) - 2 for f in self.faces)


def mirror_x(p):
    return (-p[0], p[1], p[2])


def curve(points, n):
    """Points along a Catmull-Rom curve through `points`, n in all."""
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    segs = len(points) - 1
    for i in range(n):
        x = i / (n - 1) * segs
        k = min(int(x), segs - 1)
        t = x - k
        p0, p1, p2, p3 = pts[k], pts[k + 1], pts[k + 2], pts[k + 3]
        out.append(tuple(0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (-a + 3 * b - 3 * c + d) * t ** 3)
                         for a, b, c, d in zip(p0, p1, p2, p3)))
    return out


def chain_weights(bones, knots):
    """Weights along a path for a chain of bones: `knots` are the fractions where one bone hands
    over to the next (len(bones) - 1 of them), blended over a short span around each."""

    def fn(t):
        w = {}
        for i, b in enumerate(bones):
            lo = knots[i - 1] if i > 0 else -1.0
            hi = knots[i] if i < len(knots) else 2.0
            span = 0.06
            a = min(max((t - lo + span) / (2 * span), 0), 1) if i > 0 else 1.0
            c = min(max((hi + span - t) / (2 * span), 0), 1) if i < len(knots) else 1.0
            x = min(a, c)
            if x > 0:
                w[b] = x
        return w

    return fn


# ---------------------------------------------------------------------------------------------
# The rig: bone name -> (head, tail, parent), in Blender's coordinates.

SIDES = (".L", ".R")


def f2(p):
    """A 3D point's side-plane coordinates (f, z)."""
    return (-p[1], p[2])


def p3(fz, x=0.0):
    return (x, -fz[0], fz[1])


def rot2(v, a):
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def ang2(v):
    return math.atan2(v[1], v[0])


def ik2(root, target, l1, l2, bend):
    """Two-bone IK in the side plane: absolute angles of both bones reaching from root to target.
    bend = +1 puts the middle joint forward (a knee), -1 behind (an elbow)."""
    d = (target[0] - root[0], target[1] - root[1])
    dist = math.hypot(*d)
    dist = min(max(dist, abs(l1 - l2) + 1e-4), (l1 + l2) * 0.9995)
    base = ang2(d)
    cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
    a = math.acos(min(max(cos_a, -1), 1))
    # Pointing down (base ~ -90 deg), turning the upper bone clockwise moves the joint forward.
    a1 = base - a * bend
    j = (root[0] + l1 * math.cos(a1), root[1] + l1 * math.sin(a1))
    a2 = ang2((root[0] + d[0] * dist / math.hypot(*d) - j[0], root[1] + d[1] * dist / math.hypot(*d) - j[1]))
    return a1, a2


class Rig:
    def __init__(self):
        self.bones = {}  # name -> [head, tail, parent]
        self.order = []

    def add(self, name, head, tail, parent=None):
        self.bones[name] = [tuple(head), tuple(tail), parent]
        self.order.append(name)

    def head(self, b):
        return self.bones[b][0]

    def tail(self, b):
        return self.bones[b][1]

    def length(self, b):
        return math.dist(self.bones[b][0], self.bones[b][1])

    def rest_angle(self, b):
        h, t = self.bones[b][0], self.bones[b][1]
        return ang2(_sub2(f2(t), f2(h)))


def _sub2(a, b):
    return (a[0] - b[0], a[1] - b[1])


def quadruped_rig(d):
    """The bones for a body described by `d` (see animals.py), and the joints the mesh needs."""
    r = Rig()
    L, zb = d["length"], d["height"]
    j = {}
    j["centre"] = (0.0, zb)
    j["pelvis"] = (-L / 2, zb + d.get("rump", 0.0))
    j["spine"] = (L * 0.2, zb + d.get("back_rise", 0.0) * 0.5)
    j["shoulder"] = (L / 2, zb + d.get("back_rise", 0.0))
    na = math.radians(d["neck_angle"])
    nb = (L / 2 + d.get("neck_fwd", 0.0), zb + d["body_r"][1] * 0.45 + d.get("back_rise", 0.0))
    j["neck"] = nb
    j["head"] = (nb[0] + d["neck_len"] * math.cos(na), nb[1] + d["neck_len"] * math.sin(na))
    hd = j["head"]
    sk = d["skull"]
    j["skull"] = (hd[0] + sk[2] * 0.45, hd[1] + sk[1] * 0.35)
    j["nose"] = (j["skull"][0] + sk[2] * 0.6 + d["muzzle_len"], j["skull"][1] - sk[1] * d.get("muzzle_drop", 0.3))
    r.add("root", (0, 0, 0), (0, 0, 0.12 * zb / 0.4))
    r.add("hips", p3(j["centre"]), p3(j["pelvis"]), "root")
    r.add("spine", p3(j["centre"]), p3(j["spine"]), "hips")
    r.add("chest", p3(j["spine"]), p3(j["shoulder"]), "spine")
    r.add("neck", p3(nb), p3(hd), "chest")
    r.add("head", p3(hd), p3(j["nose"]), "neck")
    jaw0 = (j["skull"][0] + sk[2] * 0.1, j["skull"][1] - sk[1] * 0.45)
    j["jaw"] = jaw0
    r.add("jaw", p3(jaw0), p3((j["nose"][0] - 0.01, j["nose"][1] - d["muzzle_r"][1] * 0.9)), "head")
    for side, sx in zip(SIDES, (1, -1)):
        eb = d["ear_base"]  # (forward from skull centre, side, up) as fractions of the skull radii
        base = (sx * sk[0] * eb[1], -(j["skull"][0] + sk[2] * eb[0]), j["skull"][1] + sk[1] * eb[2])
        tip = d["ear_tip_r"] if side == ".R" and "ear_tip_r" in d else d["ear_tip"]  # one ear may hang torn
        tipp = (base[0] + sx * tip[1], base[1] - tip[0], base[2] + tip[2])
        r.add("ear" + side, base, tipp, "head")
    tl = d["tail"]  # list of (f, z) offsets from the pelvis for the curve
    pv = j["pelvis"]
    pts = [(pv[0] + a, pv[1] + b) for a, b in tl]
    mid = len(pts) // 2
    r.add("tail", p3(pts[0]), p3(pts[mid]), "hips")
    r.add("tail_tip", p3(pts[mid]), p3(pts[-1]), "tail")
    j["tail_pts"] = pts
    # Legs: shoulder / hip joint, middle joint, wrist / hock, toe.
    fl, bl = d["front_leg"], d["back_leg"]
    for side, sx in zip(SIDES, (1, -1)):
        x = sx * d["leg_x"]
        fs = (L / 2 + fl["at"], zb + fl.get("dz", -d["body_r"][1] * 0.3))
        h = fs[1]
        fe = (fs[0] - fl["elbow_back"], fs[1] - h * fl.get("upper", 0.42))
        fw = (fs[0] + fl.get("wrist_fwd", 0.0), fl["paw_h"])
        ft = (fw[0] + fl["paw_len"], 0.012)
        r.add("front_upper" + side, p3(fs, x), p3(fe, x), "chest")
        r.add("front_lower" + side, p3(fe, x), p3(fw, x), "front_upper" + side)
        r.add("front_paw" + side, p3(fw, x), p3(ft, x), "front_lower" + side)
        bh = (-L / 2 + bl["at"], zb + bl.get("dz", -d["body_r"][1] * 0.15))
        hb = bh[1]
        bk = (bh[0] + bl["knee_fwd"], bh[1] - hb * bl.get("upper", 0.48))
        bo = (bh[0] - bl["hock_back"], bl["hock_h"])
        bt = (bo[0] + bl.get("toe_fwd", 0.03), 0.012)
        r.add("back_upper" + side, p3(bh, x), p3(bk, x), "hips")
        r.add("back_lower" + side, p3(bk, x), p3(bo, x), "back_upper" + side)
        r.add("back_paw" + side, p3(bo, x), p3(bt, x), "back_lower" + side)
    return r, j


# ---------------------------------------------------------------------------------------------
# Poses. A pose is a dict of a few numbers (all optional, radians and metres):
#   lift, fwd: the root's offset up and forward; roll, yaw: the root's turn about forward and up
#   pitch: the body about its centre (nose up positive); spine, chest, neck, head: bends (nose up +)
#   head_yaw, head_roll, jaw (open +), tail / tail_tip: (up +, to the left +), ears: (up/forward +) L, R
#   legs: {"front.L": ("ik", (df, dz), paw) foot offset from its rest place on the ground and the
#          paw's turn (toes up +), or ("bend", (upper, lower, paw)) bends relative to the rest}
#   ground: whether "ik" offsets are on the world's ground (True) or move with the body (False)


LEGS = ("front.L", "front.R", "back.L", "back.R")


def leg_bones(leg):
    part, side = leg.split(".")
    return part + "_upper." + side, part + "_lower." + side, part + "_paw." + side


def solve(rig, pose):
    """Bone name -> (local rotation quaternion (w, x, y, z), local location) for the pose."""
    out = {}
    # Absolute side-plane turns (nose up +) of the body bones and their posed heads.
    turn, at = {}, {}
    root_off = (pose.get("fwd", 0.0), pose.get("lift", 0.0))
    turn["root"] = 0.0
    at["root"] = (f2(rig.head("root"))[0] + root_off[0], f2(rig.head("root"))[1] + root_off[1])

    def place(b, t_abs):
        parent = rig.bones[b][2]
        rel = _sub2(f2(rig.head(b)), f2(rig.head(parent)))
        at[b] = _add2(at[parent], rot2(rel, turn[parent]))
        turn[b] = t_abs

    pitch = pose.get("pitch", 0.0)
    place("hips", pitch)
    place("spine", pitch + pose.get("spine", 0.0))
    place("chest", turn["spine"] + pose.get("chest", 0.0))
    place("neck", turn["chest"] + pose.get("neck", 0.0))
    place("head", turn["neck"] + pose.get("head", 0.0))
    place("jaw", turn["head"] - pose.get("jaw", 0.0))
    for side in SIDES:
        place("ear" + side, turn["head"])
    place("tail", turn["hips"] - pose.get("tail", (0, 0))[0])  # + lifts the tail
    place("tail_tip", turn["tail"] - pose.get("tail_tip", (0, 0))[0])
    ground = pose.get("ground", True)
    legs = pose.get("legs", {})
    for leg in LEGS:
        up, lo, paw = leg_bones(leg)
        parent = rig.bones[up][2]
        spec = legs.get(leg, ("ik", (0.0, 0.0), 0.0))
        rel = _sub2(f2(rig.head(up)), f2(rig.head(parent)))
        j0 = _add2(at[parent], rot2(rel, turn[parent]))
        if spec[0] == "ik":
            rest_w = f2(rig.head(paw))
            off = spec[1]
            if ground:
                target = (rest_w[0] + off[0], rest_w[1] + off[1])
            else:  # moves with the body: the rest wrist carried by the parent's turn
                rel_w = _sub2(rest_w, f2(rig.head(up)))
                target = _add2(_add2(j0, rot2(rel_w, turn[parent])), off)
            bend = -1 if leg.startswith("front") else 1
            a1, a2 = ik2(j0, target, rig.length(up), rig.length(lo), bend)
            turn[up], turn[lo] = a1, a2
            turn[paw] = rig.rest_angle(paw) + spec[2] + (0 if ground else turn[parent])
        else:
            b = spec[1]
            turn[up] = rig.rest_angle(up) + turn[parent] + b[0]
            turn[lo] = rig.rest_angle(lo) + turn[up] - rig.rest_angle(up) + b[1]
            turn[paw] = rig.rest_angle(paw) + turn[lo] - rig.rest_angle(lo) + b[2]
    # Local rotations: each bone's turn beyond its parent's, less the rest difference (leg bones
    # keep absolute angles, body bones turns from the rest); Blender's +x turn is nose down.
    delta = {"root": 0.0}
    for b in rig.order:
        if b == "root":
            continue
        delta[b] = turn[b] - rig.rest_angle(b) if b.startswith(("front", "back")) else turn[b]
    for b in rig.order:
        if b == "root" or b.startswith("ear"):
            continue
        out[b] = (quat_x(-(delta[b] - delta[rig.bones[b][2]])), (0, 0, 0))
    # Sideways turns about the bones' own z (across the bone, in the body's mid plane); for a bone
    # pointing back and one pointing forward alike a positive turn about z swings the tip right.
    for b, key in (("head", "head_yaw"), ("tail", "tail"), ("tail_tip", "tail_tip")):
        v = pose.get(key, 0.0)
        yaw = v[1] if isinstance(v, tuple) else v
        if yaw:
            out[b] = (qmul(out[b][0], quat_axis((0, 0, 1), -yaw)), (0, 0, 0))
    if pose.get("head_roll"):
        out["head"] = (qmul(out["head"][0], quat_axis((0, 1, 0), pose["head_roll"])), (0, 0, 0))
    ears = pose.get("ears", (0.0, 0.0))
    for side, e in zip(SIDES, ears):
        up_ear = rig.tail("ear" + side)[2] > rig.head("ear" + side)[2]
        out["ear" + side] = (quat_x(e if up_ear else -e), (0, 0, 0))  # + tips the ear forward
    # The root: up is its y, forward its z, right... its x (see quadruped_rig's root bone).
    q = qmul(quat_axis((0, 0, 1), pose.get("roll", 0.0)), quat_axis((0, 1, 0), pose.get("yaw", 0.0)))
    out["root"] = (q, (pose.get("side", 0.0), root_off[1], root_off[0]))
    return out


def _add2(a, b):
    return (a[0] + b[0], a[1] + b[1])


def rolled(d, r):
    """The root's offsets that keep a body turned by r about its length resting on the ground
    over its origin."""
    zb, hw, ru = d["height"], d["body_r"][0], d["body_r"][1]
    rest = math.hypot(hw * math.sin(r), ru * math.cos(r)) + 0.01
    return {"roll": r, "side": zb * math.sin(r), "lift": rest - zb * math.cos(r), "ground": False}


def quat_axis(axis, a):
    s = math.sin(a / 2)
    return (math.cos(a / 2), axis[0] * s, axis[1] * s, axis[2] * s)


def quat_x(a):
    return quat_axis((1, 0, 0), a)


def qmul(a, b):
    w1, x1, y1, z1 = a
    w2, x2, y2, z2 = b
    return (w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2, w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
            w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2, w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2)


# ---------------------------------------------------------------------------------------------
# Clips: functions of time (seconds) returning a pose, with their length and whether they loop.


def ease(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


def blend(a, b, t):
    """A pose between two poses (numbers, tuples and the legs' specs of the same kind)."""
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k), b.get(k)
        if k == "legs":
            legs = {}
            for leg in LEGS:
                sa = (va or {}).get(leg, ("ik", (0.0, 0.0), 0.0))
                sb = (vb or {}).get(leg, ("ik", (0.0, 0.0), 0.0))
                if sa[0] != sb[0]:
                    legs[leg] = sa if t < 0.5 else sb
                else:
                    legs[leg] = (sa[0], tuple(lerp(sa[1], sb[1], t)), sa[2] + (sb[2] - sa[2]) * t) if sa[0] == "ik" else (
                        sa[0], tuple(lerp(sa[1], sb[1], t)))
            out[k] = legs
        elif k == "ground":
            out[k] = va if va is not None else vb
        else:
            if va is None:
                va = tuple(0.0 for _ in vb) if isinstance(vb, tuple) else 0.0
            if vb is None:
                vb = tuple(0.0 for _ in va) if isinstance(va, tuple) else 0.0
            out[k] = tuple(lerp(va, vb, t)) if isinstance(va, tuple) else va + (vb - va) * t
    return out


def keyed(keys):
    """A clip function from (time, pose) keys, eased between them and held after the last."""

    def fn(t):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return blend(p0, p1, ease((t - t0) / (t1 - t0)))
        return keys[-1][1]

    return fn


def gait(rig, d, speed, duty, phases, lift, bob, pitch_amp=0.0, spine_amp=0.0, frames=None):
    """A cycle in place at `speed`: each paw is planted for `duty` of the cycle, sliding back under
    the body exactly as fast as the ground passes, then swung forward in an arc."""
    if frames is None:
        frames = 16
    period = frames / FPS
    stride = speed * duty * period  # how far a planted paw travels back under the body
    # The body rides a little lower than standing, so a paw half a stride ahead or behind is still
    # in reach of its leg.
    reach = min(rig.length(leg_bones(k)[0]) + rig.length(leg_bones(k)[1]) for k in LEGS)
    crouch = math.sqrt(reach * reach + stride * stride / 4) - reach + 0.004

    def fn(t):
        x = (t / period) % 1.0
        legs = {}
        for leg, ph in zip(LEGS, phases):
            p = (x - ph) % 1.0
            if p < duty:  # planted: from half a stride ahead to half behind
                s = p / duty
                df, dz, paw = stride * (0.5 - s), 0.0, 0.0
            else:
                s = (p - duty) / (1 - duty)
                e = 0.5 - 0.5 * math.cos(math.pi * s)
                df = stride * (-0.5 + e)
                dz = lift * math.sin(math.pi * s) * (1.0 if leg.startswith("front") else 0.8)
                paw = (-0.9 if leg.startswith("front") else 0.5) * math.sin(math.pi * s)
            legs[leg] = ("ik", (df, dz), paw)
        w = 2 * math.pi * x
        pose = {
            "legs": legs,
            "lift": -crouch - bob * 0.5 + bob * 0.5 * math.cos(2 * w),
            "pitch": pitch_amp * math.sin(w),
            "spine": spine_amp * math.sin(w + 0.6),
            "chest": -spine_amp * 0.6 * math.sin(w + 0.6),
            "head": -pitch_amp * 0.8 * math.sin(w) + 0.03 * math.cos(2 * w),
            "tail": (d.get("tail_carry", 0.0) + 0.05 * math.sin(2 * w), 0.25 * math.sin(w)),
            "tail_tip": (0.0, 0.2 * math.sin(w - 0.8)),
            "ears": (0.06 * math.sin(2 * w), 0.06 * math.sin(2 * w)),
        }
        return pose

    return fn, period


def clips(rig, d, kind):
    """The clips of an animal: name -> (function of time, length, loops)."""
    h = f2(rig.head("front_upper.L"))[1]  # shoulder height
    bh = f2(rig.head("back_upper.L"))[1]
    out = {}
    carry = d.get("tail_carry", 0.0)
    ear_up = d.get("ear_alert", 0.25)

    def idle(t):
        w = 2 * math.pi * t / 2.0
        return {
            "lift": 0.004 * math.sin(2 * w),
            "chest": 0.015 * math.sin(2 * w),
            "neck": 0.04 * math.sin(w),
            "head_yaw": 0.2 * math.sin(w) * ease(abs(math.sin(w))),
            "head": 0.05 * math.sin(2 * w + 1),
            "tail": (carry + 0.1, 0.45 * math.sin(2 * math.pi * t * 2.5)),
            "tail_tip": (0.0, 0.35 * math.sin(2 * math.pi * t * 2.5 - 1.0)),
            "ears": (0.08 * max(0, math.sin(3 * w)), 0.08 * max(0, math.sin(3 * w + 0.5))),
        }

    out["idle"] = (idle, 2.0, True)
    wf = max(8, round(FPS * d.get("walk_period", 1.3 * h)))
    walk, wp = gait(rig, d, WALK_SPEED, 0.62, (0.25, 0.75, 0.0, 0.5), lift=0.12 * h, bob=0.015 * h / 0.4,
                       pitch_amp=0.015, frames=wf)  # lateral sequence: LH, LF, RH, RF a quarter apart
    out["walk"] = (walk, wp, True)
    rf = max(8, round(FPS * d.get("run_period", 0.75 * h + 0.07)))
    run, rp = gait(rig, d, RUN_SPEED, d.get("run_duty", 0.26), (0.55, 0.45, 0.1, 0.0), lift=0.3 * h, bob=0.07 * h / 0.4,
                      pitch_amp=0.1, spine_amp=0.16, frames=rf)  # a rotary gallop: hind pair, then fore pair
    out["run"] = (run, rp, True)

    crouch = {"lift": -0.18 * h, "pitch": -0.05, "head": 0.1, "tail": (carry, 0), "ears": (-0.2, -0.2),
              "legs": {"front.L": ("ik", (0.02 * h, 0), 0), "front.R": ("ik", (0.02 * h, 0), 0),
                       "back.L": ("ik", (-0.02 * h, 0), 0), "back.R": ("ik", (-0.02 * h, 0), 0)}}
    stretch = {"lift": 0.12 * h, "pitch": 0.18, "head": 0.15, "tail": (carry - 0.3, 0), "ground": False, "ears": (-0.4, -0.4),
               "legs": {"front.L": ("bend", (-0.7, 0.9, 0.3)), "front.R": ("bend", (-0.6, 0.8, 0.3)),
                        "back.L": ("bend", (0.6, 0.2, 0.3)), "back.R": ("bend", (0.55, 0.2, 0.3))}}
    tuck = {"lift": 0.12 * h, "pitch": -0.05, "head": 0.05, "tail": (carry, 0), "ground": False, "ears": (0.1, 0.1),
            "legs": {"front.L": ("bend", (-0.2, 1.2, 0.4)), "front.R": ("bend", (-0.3, 1.3, 0.4)),
                     "back.L": ("bend", (-0.4, -0.6, 0.6)), "back.R": ("bend", (-0.35, -0.6, 0.6))}}
    land = dict(crouch, lift=-0.1 * h, pitch=0.03)
    out["jump"] = (keyed([(0, {}), (0.15, crouch), (0.3, stretch), (0.55, tuck), (0.75, land), (0.95, {})]), 0.95, False)

    def talk(t):
        w = 2 * math.pi * t / 1.0
        return {
            "neck": 0.05 * math.sin(w),
            "head": 0.12 * math.sin(2 * w),
            "head_roll": 0.08 * math.sin(w),
            "jaw": 0.25 * max(0.0, math.sin(3 * w)),
            "tail": (carry, 0.3 * math.sin(2 * math.pi * t * 2)),
            "ears": (ear_up * 0.5, ear_up * 0.5),
        }

    out["talk"] = (talk, 1.0, True)

    # Lying on its side, legs loose, head on the ground: asleep or knocked out.
    down = {"lift": -0.35 * h, "legs": {k: ("ik", (0, 0.05 * h), 0) for k in LEGS}, "head": -0.1, "neck": -0.2}
    side = dict(rolled(d, math.radians(84)), neck=-0.25, head=-0.15, tail=(carry - 0.6, 0.2), ears=(-0.3, -0.3), jaw=0.05,
                legs={"front.L": ("bend", (0.25, 0.3, 0.2)), "front.R": ("bend", (0.5, 0.2, 0.3)),
                      "back.L": ("bend", (-0.3, 0.3, 0.2)), "back.R": ("bend", (-0.5, 0.4, 0.3))})
    out["lie"] = (keyed([(0, {}), (0.45, down), (1.1, side)]), 1.1, False)

    if kind in ("dog", "cat", "rat"):
        # Sitting: the rump goes down between folded hind legs, the front legs stay straight.
        # Tilted until the shoulders stand as high as the straight front legs reach, the rump just off
        # the ground.
        L = d["length"]
        reach = rig.length("front_upper.L") + rig.length("front_lower.L") + f2(rig.head("front_paw.L"))[1]
        p = min(math.radians(d.get("sit_angle", 40)), math.asin(min(0.95, (reach * 0.97 - 0.08 * bh) / L)))
        # The rump's underside (the rounded end of the torso) comes to rest just on the ground.
        ru = d["body_r"][1]
        rear = (-(L / 2 + ru * 0.75) * 0.9, -ru * 0.55)
        lift = -d["height"] - (rear[0] * math.sin(p) + rear[1] * math.cos(p)) + 0.01
        sit = {"pitch": p, "lift": lift, "head": -p * 0.8, "neck": 0.05, "tail": (p * 0.85, 0.0), "ears": (ear_up * 0.3, ear_up * 0.3),
               "legs": {"front.L": ("ik", (0.0, 0.0), 0), "front.R": ("ik", (0.0, 0.0), 0),
                        "back.L": ("ik", (L * 0.3, 0), 0), "back.R": ("ik", (L * 0.3, 0), 0)}}
        out["sit"] = (keyed([(0, {}), (0.7, sit)]), 0.7, False)

        def eat(t):
            base = {"neck": -0.9, "head": -0.45, "pitch": -0.12, "lift": -0.05 * h, "tail": (carry, 0.4 * math.sin(t * 14)),
                    "jaw": 0.2 * max(0, math.sin(t * 12)), "ears": (-0.1, -0.1),
                    "legs": {"front.L": ("ik", (-0.02 * h, 0), 0), "front.R": ("ik", (-0.02 * h, 0), 0)}}
            return blend({}, base, ease(min(t / 0.35, 1.0, (1.6 - t) / 0.35)))

        out["eat"] = (eat, 1.6, False)

    if kind == "dog":
        brace = {"legs": {"front.L": ("ik", (0.04 * h, 0), 0), "front.R": ("ik", (0.04 * h, 0), 0)}, "pitch": 0.05, "lift": -0.05 * h}

        def bark(t):
            pose = dict(brace)
            a = ease(min(t / 0.12, (0.7 - t) / 0.15, 1.0))
            snap = max(0.0, math.sin(2 * math.pi * t / 0.35)) if t < 0.7 else 0
            pose.update({"neck": 0.15 + 0.15 * snap, "head": 0.1 - 0.25 * snap, "jaw": 0.55 * snap, "tail": (carry + 0.3, 0.0),
                         "ears": (ear_up, ear_up)})
            return blend({}, pose, a)

        out["bark"] = (bark, 0.7, False)
        flinch = {"fwd": -0.08 * h, "lift": -0.06 * h, "pitch": -0.1, "neck": -0.3, "head": -0.2, "head_yaw": 0.3, "ears": (-0.5, -0.5),
                  "tail": (carry - 0.8, 0), "legs": {"front.L": ("ik", (0.05 * h, 0), 0), "front.R": ("ik", (0.06 * h, 0), 0)}}
        out["hit"] = (keyed([(0, {}), (0.1, flinch), (0.5, {})]), 0.5, False)
        wind = {"fwd": -0.06 * h, "lift": -0.1 * h, "pitch": -0.08, "neck": -0.1, "head": 0.05, "ears": (-0.3, -0.3), "tail": (carry, 0),
                "legs": {k: ("ik", ((0.05 if k.startswith("front") else 0.0) * h, 0), 0) for k in LEGS}}
        lunge = {"fwd": 0.2 * h, "lift": 0.02 * h, "pitch": 0.05, "neck": 0.1, "head": -0.15, "jaw": 0.6, "ears": (-0.4, -0.4),
                 "tail": (carry + 0.2, 0),
                 "legs": {"front.L": ("ik", (0.02 * h, 0.05 * h), 0), "front.R": ("ik", (0.1 * h, 0.1 * h), 0),
                          "back.L": ("ik", (-0.05 * h, 0), 0), "back.R": ("ik", (-0.05 * h, 0), 0)}}
        out["attack"] = (keyed([(0, {}), (0.2, wind), (0.35, lunge), (0.5, lunge), (0.8, {})]), 0.8, False)
        tucked = {"front.L": ("bend", (-0.8, 1.6, 0.3)), "front.R": ("bend", (-0.8, 1.6, 0.3)),
                  "back.L": ("bend", (-0.6, -1.0, 0.5)), "back.R": ("bend", (-0.6, -1.0, 0.5))}
        lowered = {"lift": -0.4 * h, "legs": {k: ("ik", (0, 0.05 * h), 0) for k in LEGS}, "neck": -0.15}
        keys = [(0, {}), (0.25, lowered)]
        for i, a in enumerate((90, 180, 270)):
            keys.append((0.25 + 0.22 * (i + 1), dict(rolled(d, math.radians(a)), legs=tucked, neck=-0.1, tail=(carry - 0.5, 0),
                                                     ears=(0.3, 0.3))))
        keys.append((1.15, {"roll": math.radians(360), "lift": -0.4 * h, "legs": {k: ("ik", (0, 0.05 * h), 0) for k in LEGS}}))
        keys.append((1.4, {"roll": math.radians(360)}))
        out["roll"] = (keyed(keys), 1.4, False)

    if kind == "cat":
        def meow(t):
            a = ease(min(t / 0.2, (0.9 - t) / 0.2, 1.0))
            open_ = max(0.0, math.sin(math.pi * min(max((t - 0.15) / 0.6, 0), 1)))
            return blend({}, {"neck": 0.25, "head": 0.2, "jaw": 0.45 * open_, "ears": (0.1, 0.1),
                              "tail": (carry + 0.2, 0.2 * math.sin(t * 8))}, a)

        out["meow"] = (meow, 0.9, False)
    return out


# ---------------------------------------------------------------------------------------------
# Blender: the scene, the skinned body, the clips and the export.


def clear_scene():
    import bpy

    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    return scene


def atlas_image(atlas, name):
    import bpy

    img = bpy.data.images.new(name, atlas.size, atlas.size, alpha=False)
    px = np.ones((atlas.size, atlas.size, 4), np.float32)
    px[..., :3] = atlas.rgb
    img.pixels.foreach_set(px.ravel())
    img.file_format = "PNG"
    img.pack()
    return img


def material(name, img=None, colour=(1, 1, 1), rough=0.8):
    import bpy

    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*colour, 1)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Specular"].default_value = 0.2
    if img is not None:
        tex = mat.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = img
        mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return mat


def mesh_object(mesh, name, mat, smooth=True):
    import bpy

    me = bpy.data.meshes.new(name)
    me.from_pydata(mesh.verts, [], mesh.faces)
    uv = me.uv_layers.new(name="UVMap")
    for poly, corners in zip(me.polygons, mesh.uvs):
        for li, c in zip(poly.loop_indices, corners):
            uv.data[li].uv = c
    for p in me.polygons:
        p.use_smooth = smooth
    me.materials.append(mat)
    me.validate()
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    return ob


def armature(rig, name):
    import bpy
    from mathutils import Vector

    arm = bpy.data.armatures.new(name)
    ob = bpy.data.objects.new(name, arm)
    bpy.context.scene.collection.objects.link(ob)
    bpy.context.view_layer.objects.active = ob
    bpy.ops.object.mode_set(mode="EDIT")
    for b in rig.order:
        head, tail, parent = rig.bones[b]
        eb = arm.edit_bones.new(b)
        eb.head, eb.tail = Vector(head), Vector(tail)
        y = (eb.tail - eb.head).normalized()
        z = Vector((1, 0, 0)).cross(y)
        eb.align_roll(z if z.length > 1e-3 else Vector((0, 0, 1)))
        if parent:
            eb.parent = arm.edit_bones[parent]
        eb.use_deform = True
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in ob.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return ob


def skin(body, arm_ob, mesh):
    groups = {}
    for b in arm_ob.data.bones:
        groups[b.name] = body.vertex_groups.new(name=b.name)
    for i, w in enumerate(mesh.weights):
        top = sorted(w.items(), key=lambda kv: -kv[1])[:4]
        tot = sum(x for _, x in top)
        for b, x in top:
            groups[b].add([i], x / tot, "REPLACE")
    body.parent = arm_ob
    mod = body.modifiers.new("Armature", "ARMATURE")
    mod.object = arm_ob


def key_clips(arm_ob, rig, clip_set):
    """One action per clip, every bone keyed on every frame (the exporter keeps what changes)."""
    import bpy

    arm_ob.animation_data_create()
    for name, (fn, length, loops) in clip_set.items():
        act = bpy.data.actions.new(name)
        act.use_fake_user = True
        act.id_root = "OBJECT"
        frames = max(2, round(length * FPS))
        last = frames if loops else frames
        prev = {}
        samples = []
        for f in range(last + 1):
            t = min(f / FPS, length) if not loops else (f % frames) / FPS
            pose = solve(rig, fn(t))
            for b, (q, loc) in pose.items():
                if b in prev and sum(x * y for x, y in zip(prev[b], q)) < 0:
                    q = tuple(-x for x in q)
                prev[b] = q
            samples.append({b: (prev[b], pose[b][1]) for b in pose})
        for b in rig.order:
            path = 'pose.bones["%s"].' % b
            for idx in range(4):
                fc = act.fcurves.new(path + "rotation_quaternion", index=idx, action_group=b)
                fc.keyframe_points.add(len(samples))
                fc.keyframe_points.foreach_set("co", [c for f, s in enumerate(samples) for c in (f, s[b][0][idx])])
                for kp in fc.keyframe_points:
                    kp.interpolation = "LINEAR"
            if b == "root":
                for idx in range(3):
                    fc = act.fcurves.new(path + "location", index=idx, action_group=b)
                    fc.keyframe_points.add(len(samples))
                    fc.keyframe_points.foreach_set("co", [c for f, s in enumerate(samples) for c in (f, s[b][1][idx])])
                    for kp in fc.keyframe_points:
                        kp.interpolation = "LINEAR"
        act.frame_range = (0, last)
    arm_ob.animation_data.action = None


def export_glb(path, animations=True):
    # The legs are placed by constraints: their motion is sampled every frame, not keyed.
    from export import export_glb as shared

    shared(path, export_animations=animations, export_force_sampling=True, export_anim_single_armature=True,
           export_frame_range=False)
