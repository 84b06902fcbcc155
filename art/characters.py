"""The people: data/models/characters/<name>.glb for the father, the mother and her fighting form,
the son, the baby, the watchers and two townspeople. Each is one skinned body on the shared
people skeleton (lib.rig), bound in a relaxed A-pose, with its clips (lib.clips).

    blender -b --factory-startup --python art/characters.py -- data/models/characters [name ...]
"""

import math
import os
import sys

import bpy
from mathutils import Quaternion, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lib import clips as C  # noqa: E402
from lib import materials as M  # noqa: E402
from lib import rig as R  # noqa: E402
from lib.mesh import Builder  # noqa: E402

from lib.export import export_glb  # noqa: E402

rot = C.rot
A_POSE = 38.0  # the arms' angle from straight down in the bind pose

# -- who they are -------------------------------------------------------------------------------
# Sizes in metres; colours as the game's materials had them (mum_top, son_top, guard_top, ...).
PEOPLE = {
    "father": dict(H=1.85, girth=1.12, shoulders=1.2, hips=1.0, skin="#e8b888", hair="#3e2723",
                   hair_style="short", top=("cloth", "#4a6a9c"), sleeves="long", bottom=("trousers", "#40608e"),
                   bottom_tex="denim", shoes="#3b2a20", brows="#3e2723", split_dress=True),
    "mother": dict(H=1.70, girth=0.9, shoulders=0.9, hips=1.08, skin="#e0ac69", hair="#6d2c1a",
                   hair_style="long", top=("cloth", "#d94d73"), sleeves="short", bottom=("skirt", "#733f8c"),
                   shoes="#7a2e3a", brows="#4a1e12", lips="#b0505a"),
    "mother_fighter": dict(H=1.70, girth=0.92, shoulders=0.92, hips=1.05, skin="#e0ac69", hair="#6d2c1a",
                           hair_style="ponytail", top=("cloth", "#c0392b"), sleeves="none",
                           bottom=("trousers", "#1b2631"), shoes="#1b2631", brows="#4a1e12", lips="#b0505a",
                           mask="#1b2631", belt="#f1c40f", cape="#c0392b", stance=0.14, fists=True),
    "son": dict(H=1.30, girth=0.95, shoulders=0.95, hips=0.95, child=0.6, skin="#f1c27d", hair="#8d5524",
                hair_style="messy", top=("stripes", "#ffffff", "#d23c3c"), sleeves="short",
                bottom=("shorts", "#40598c"), shoes="#e8e8e8", brows="#6b3f1a"),
    "baby": dict(H=0.68, girth=1.25, shoulders=1.0, hips=1.2, child=1.0, skin="#ffcc9a", hair="#c8955a",
                 hair_style="tuft", top=("cloth", "#f48fb1"), sleeves="long", bottom=("onesie", "#f48fb1"),
                 shoes=None, brows=None),
    "watcher": dict(H=1.84, girth=1.12, shoulders=1.14, hips=1.0, skin="#c68642", hair="#111111",
                    hair_style="buzz", top=("cloth", "#333f59"), sleeves="long", bottom=("trousers", "#1f1f26"),
                    shoes="#111111", brows="#111111", cap="#263045", belt="#111111", badge="#f2c230"),
    "townsman": dict(H=1.78, girth=1.12, shoulders=1.02, hips=1.05, skin="#d9a77a", hair="#8a8a8a",
                     hair_style="bald", top=("cloth", "#5f7d3a"), sleeves="long", bottom=("trousers", "#6e5a44"),
                     shoes="#3a2a1e", brows="#6a6a6a", beard="#8a8a8a"),
    "townswoman": dict(H=1.66, girth=0.95, shoulders=0.9, hips=1.1, skin="#a8704a", hair="#2b1a10",
                       hair_style="bun", top=("cloth", "#2f8f8a"), sleeves="long", bottom=("skirt_long", "#e0b040"),
                       shoes="#4a2a1a", brows="#2b1a10", lips="#8a3a3a"),
}


# -- the skeleton ---------------------------------------------------------------------------------

class Body:
    """Joint positions for one person, from height and build."""

    def __init__(self, p):
        H = p["H"]
        ch = p.get("child", 0.0)  # 0 an adult, 1 a baby: a bigger head, shorter legs
        self.H = H
        self.ch = ch
        self.head_rz = H * (0.071 + 0.085 * ch)
        self.head_c = H - self.head_rz
        self.head_z = self.head_c - self.head_rz * 0.55  # the head bone starts at the jaw's hinge
        self.neck_z = self.head_z - H * (0.045 - 0.02 * ch)
        self.hip_z = H * (0.52 - 0.17 * ch)
        self.knee_z = self.hip_z * 0.53
        self.ankle_z = H * (0.045 + 0.01 * ch)
        self.spine_z = self.hip_z + (self.neck_z - self.hip_z) * 0.18
        self.chest_z = self.hip_z + (self.neck_z - self.hip_z) * 0.48
        g = p.get("girth", 1.0)
        self.g = g
        self.sh_x = H * 0.115 * p.get("shoulders", 1.0) * (1 + 0.2 * ch)
        self.sh_z = self.neck_z - H * 0.035
        self.hip_x = H * 0.052 * p.get("hips", 1.0) * (1 + 0.3 * ch)
        arm = (self.sh_z - self.hip_z) * (1.55 - 0.6 * ch)
        self.l_upper = arm * 0.47
        self.l_fore = arm * 0.40
        self.l_hand = arm * 0.16
        self.foot_len = H * (0.14 + 0.02 * ch)
        self.l_thigh = self.hip_z - self.knee_z
        self.l_shin = self.knee_z - self.ankle_z
        self.stance = p.get("stance", 0.0)

    def arm_dir(self, side):
        a = math.radians(A_POSE)
        return Vector((side * math.sin(a), 0.0, -math.cos(a)))

    def joints(self, side):
        s = side
        sh = Vector((s * self.sh_x, 0.0, self.sh_z))
        d = self.arm_dir(s)
        el = sh + d * self.l_upper
        wr = el + d * self.l_fore
        tip = wr + d * self.l_hand
        hip = Vector((s * self.hip_x, 0.0, self.hip_z))
        foot_x = s * (self.hip_x + self.stance * 0.6)
        knee = Vector(((hip.x + foot_x) / 2, -0.01, self.knee_z))
        ankle = Vector((foot_x, 0.02, self.ankle_z))
        toe = Vector((foot_x, 0.02 - self.foot_len * 0.72, self.ankle_z * 0.35))
        return dict(sh=sh, el=el, wr=wr, tip=tip, hip=hip, knee=knee, ankle=ankle, toe=toe)

    def table(self):
        t = [("root", (0, 0, 0), (0, 0, self.hip_z * 0.3), None),
             ("hips", (0, 0, self.hip_z), (0, 0, self.spine_z), "root"),
             ("spine", (0, 0, self.spine_z), (0, 0, self.chest_z), "hips"),
             ("chest", (0, 0, self.chest_z), (0, 0, self.neck_z), "spine"),
             ("neck", (0, 0, self.neck_z), (0, 0, self.head_z), "chest"),
             ("head", (0, 0, self.head_z), (0, 0, self.H), "neck")]
        for side, sfx in ((1, ".L"), (-1, ".R")):
            j = self.joints(side)
            t += [("upper_arm" + sfx, j["sh"], j["el"], "chest"),
                  ("forearm" + sfx, j["el"], j["wr"], "upper_arm" + sfx),
                  ("hand" + sfx, j["wr"], j["tip"], "forearm" + sfx),
                  ("thigh" + sfx, j["hip"], j["knee"], "hips"),
                  ("shin" + sfx, j["knee"], j["ankle"], "thigh" + sfx),
                  ("foot" + sfx, j["ankle"], j["toe"], "shin" + sfx)]
        return t


# -- the mesh -------------------------------------------------------------------------------------

def lerp(a, b, t):
    return a + (b - a) * t


def build_mesh(p, b):
    """Pieces of the body with their materials: skin, top, bottom, shoes, hair and the face's."""
    B = Builder()
    H, g = b.H, b.g
    ch = b.ch
    sk, top, bot = "skin", "top", "bottom"
    bottom_kind = p["bottom"][0]
    up = Vector((0, 0, 1))

    # Torso: rings up from the crotch to the neck; the bottom's cloth below the waist.
    waist_z = lerp(b.hip_z, b.chest_z, 0.45)
    hr = p.get("hips", 1.0)
    prof = [  # (z, half width, half depth, material)
        (b.hip_z - H * 0.04, 0.125 * hr, 0.095, bot),
        (b.hip_z + H * 0.005, 0.158 * hr, 0.112, bot),
        (lerp(b.hip_z, waist_z, 0.6), 0.152 * hr, 0.104, bot),
        (waist_z, 0.142 * (1 + 0.2 * ch), 0.098 * (1 + 0.3 * ch), top),
        (lerp(waist_z, b.sh_z, 0.5), 0.160 * (1 + 0.1 * ch), 0.112 * (1 + 0.2 * ch), top),
        (b.sh_z - H * 0.03, 0.160, 0.108, top),
        (b.sh_z + H * 0.008, 0.128, 0.090, top),
        (b.neck_z + H * 0.006, 0.062, 0.055, top),
    ]
    sc = H / 1.8
    rings, mats = [], []
    for z, rx, ry, m in prof:
        w = g * sc * (p.get("shoulders", 1.0) if z > waist_z else 1.0)
        rings.append(((0, 0.005, z), up, rx * w * (1 + 0.1 * ch), ry * g * sc * (1 + 0.1 * ch)))
        mats.append(m)
    if bottom_kind == "onesie":
        mats = [top] * len(mats)
    B.loft(rings, 12, top, ["hips", "spine", "chest", "neck", "thigh.L", "thigh.R"],
           materials=mats[:-1] + [mats[-2]], v_scale=1.5, u_offset=0.25)

    # Neck.
    nr = 0.042 * sc * g * (1 + 0.3 * ch)
    B.loft([((0, 0.01, b.neck_z - H * 0.01), up, nr, nr), ((0, 0.012, b.head_c - b.head_rz * 0.4), up, nr * 0.95,
                                                            nr * 0.95)], 8, sk, ["chest", "neck", "head"],
           cap_start=False)

    for side, sfx in ((1, ".L"), (-1, ".R")):
        j = b.joints(side)
        # Legs: hip to ankle; the bottom's cloth down to its hem.
        lr = 0.084 * sc * g * hr * (1 + 0.3 * ch) * (0.85 if bottom_kind.startswith("skirt") else 1.0)
        leg_pts = [(j["hip"] + Vector((side * 0.004, 0, H * 0.02)), lr * 1.05),
                   (lerp(j["hip"], j["knee"], 0.45), lr * 0.92),
                   (j["knee"] + Vector((0, 0, 0.02 * sc)), lr * 0.66),
                   (lerp(j["knee"], j["ankle"], 0.35), lr * 0.68),
                   (lerp(j["knee"], j["ankle"], 0.8), lr * 0.46),
                   (j["ankle"] + Vector((0, 0, 0.005)), lr * 0.42)]
        if bottom_kind in ("trousers", "onesie"):
            lm = [bot] * 5
        elif bottom_kind == "shorts":
            lm = [bot, bot, sk, sk, sk]
        else:  # skirts: bare legs below, the skirt's cloth where the thighs meet it
            lm = [bot, sk, sk, sk, sk]
        leg_rings = [(c, (j["knee"] - j["hip"]) if k < 3 else (j["ankle"] - j["knee"]), r, r) for k, (c, r) in
                     enumerate(leg_pts)]
        B.loft(leg_rings, 8, bot, ["hips", "thigh" + sfx, "shin" + sfx], materials=lm, v_scale=2.0)
        if bottom_kind == "shorts":  # a hem that stands off the leg
            hem = lerp(j["hip"], j["knee"], 0.75)
            B.loft([(hem + Vector((0, 0, 0.03)), j["knee"] - j["hip"], lr * 0.98, lr * 0.98),
                    (hem, j["knee"] - j["hip"], lr * 0.96, lr * 0.96)], 8, bot, ["thigh" + sfx], rigid=True,
                   cap_start=False, cap_end=False)

        # Shoes (or a baby's bare feet).
        shoe = "shoes" if p.get("shoes") else sk
        fl = b.foot_len
        a = j["ankle"]
        fw = 0.045 * sc * (1 + 0.5 * ch)
        foot_rings = [((a.x, a.y + fl * 0.22, a.z * 0.75), (0, -1, 0), fw * 0.9, a.z * 0.8),
                      ((a.x, a.y - fl * 0.05, a.z * 0.85), (0, -1, 0), fw * 1.05, a.z * 1.05),
                      ((a.x, a.y - fl * 0.45, a.z * 0.55), (0, -1, 0), fw * 1.1, a.z * 0.65),
                      ((a.x, a.y - fl * 0.74, a.z * 0.4), (0, -1, 0), fw * 0.8, a.z * 0.42)]
        foot_rings = [((c[0], c[1], c[2]), ax, rx, ry, (Vector((1, 0, 0)), Vector((0, 0, 1)))) for c, ax, rx, ry in
                      foot_rings]
        B.loft(foot_rings, 8, shoe, ["foot" + sfx], rigid=True)

        # Arms: shoulder to wrist; sleeves long, short or none.
        ar = 0.052 * sc * g * (1 + 0.3 * ch)
        d = b.arm_dir(side)
        arm_pts = [(j["sh"] - d * 0.04, ar * 1.05),
                   (lerp(j["sh"], j["el"], 0.5), ar * 0.95),
                   (j["el"], ar * 0.78),
                   (lerp(j["el"], j["wr"], 0.45), ar * 0.78),
                   (j["wr"], ar * 0.58)]
        sleeves = p.get("sleeves", "long")
        am = {"long": [top] * 4, "short": [top, sk, sk, sk], "none": [sk] * 4}[sleeves]
        arm_piece = B.loft([(c, d, r, r * 0.92) for c, r in arm_pts], 8, sk,
                           ["upper_arm" + sfx, "forearm" + sfx], materials=am, v_scale=2.0)
        # The shoulder turns with the chest at its root and with the arm a hand's breadth out.
        arm_piece.root_blend = ("chest", j["sh"], d, -0.03, 0.09)
        if sleeves == "short":
            cuff = lerp(j["sh"], j["el"], 0.55)
            B.loft([(cuff - d * 0.03, d, ar * 1.12, ar * 1.06), (cuff, d, ar * 1.08, ar * 1.02)], 8, top,
                   ["upper_arm" + sfx], rigid=True, cap_start=False, cap_end=False)
        if sleeves == "none":  # shoulder straps of a top
            pass

        # Hands: a mitten with a thumb (a fist for the fighter).
        hw = ar * (1.2 if not p.get("fists") else 1.3)
        hc = lerp(j["wr"], j["tip"], 0.45)
        B.ellipsoid(hc, (hw * 0.62, hw * 1.0, b.l_hand * 0.62), sk, ["hand" + sfx], segs=8, rings=5,
                    shape=lambda q, s=side: _tilt(q, s))
        B.ellipsoid(lerp(j["wr"], j["tip"], 0.3) + Vector((0, -hw * 0.85, 0)), (hw * 0.28, hw * 0.28, b.l_hand * 0.3),
                    sk, ["hand" + sfx], segs=6, rings=3)

    build_head(B, p, b)
    build_extras(B, p, b)
    return B


def _tilt(q, side):
    # A hand's palm towards the thigh: turn the mitten with the arm's A-pose angle.
    a = math.radians(A_POSE) * side
    x, z = q.x * math.cos(a) - q.z * math.sin(a), q.x * math.sin(a) + q.z * math.cos(a)
    return Vector((x, q.y, z))


def build_head(B, p, b):
    hz, hc, H = b.head_rz, b.head_c, b.H
    hx = hz * 0.80
    hy = hz * 0.88
    c = Vector((0, 0, hc))
    ch = b.ch

    def jaw(q):
        # Narrower towards the chin, flatter at the back of a baby's round head.
        if q.z < 0:
            f = 1.0 - 0.28 * (-q.z / hz) * (1 - 0.6 * ch)
            q = Vector((q.x * f, q.y * (1 - 0.12 * (-q.z / hz)) if q.y < 0 else q.y * f, q.z))
        return q

    B.ellipsoid(c, (hx, hy, hz), "skin", ["head"], segs=12, rings=8, shape=jaw)
    front = -hy
    # Ears.
    for s in (1, -1):
        B.ellipsoid(c + Vector((s * hx * 0.98, hy * 0.05, -hz * 0.08)), (hx * 0.12, hy * 0.2, hz * 0.28), "skin",
                    ["head"], segs=6, rings=3)
    # Eyes: whites with dark irises, brows above; bigger on the children.
    eye_r = hz * (0.16 + 0.08 * ch)
    eye_z = hc - hz * (0.02 + 0.12 * ch)
    eye_x = hx * 0.40
    for s in (1, -1):
        e = Vector((s * eye_x, front * 0.86, eye_z))
        B.ellipsoid(e, (eye_r, eye_r * 0.5, eye_r * 0.8), "eye_white", ["head"], segs=8, rings=4)
        B.ellipsoid(e + Vector((0, -eye_r * 0.42, -eye_r * 0.05)), (eye_r * 0.55, eye_r * 0.2, eye_r * 0.6), "iris",
                    ["head"], segs=6, rings=3)
        if p.get("brows"):
            bz = eye_z + eye_r * 1.35
            B.box((s * eye_x, front * 0.86 - eye_r * 0.2, bz), (eye_r * 2.3, eye_r * 0.5, eye_r * 0.42), "brows",
                  ["head"], taper=(0.85, 1.0))
    # Nose and mouth.
    nz = hc - hz * (0.28 + 0.05 * ch)
    ns = hz * (0.11 - 0.03 * ch)
    B.box((0, front * 0.98, nz), (ns * 1.4, ns * 1.8, ns * 2.4), "skin", ["head"], taper=(0.6, 0.4))
    mz = hc - hz * (0.52 + 0.02 * ch)
    B.box((0, front * 0.86, mz), (hz * 0.34, hz * 0.12, hz * 0.07), "lips" if p.get("lips") else "mouth", ["head"],
          taper=(1.1, 1.0))
    if p.get("stubble"):
        B.ellipsoid(c + Vector((0, -hy * 0.12, -hz * 0.32)), (hx * 1.02, hy * 0.95, hz * 0.72), "stubble", ["head"],
                    segs=12, rings=4, lat_cut=lambda az: -5.0 if math.sin(az) < -0.2 else 60.0,
                    shape=lambda q: q if q.z < -0.3 * hz else Vector((q.x, q.y, -0.3 * hz + (q.z + 0.3 * hz) * 0.2)))
    if p.get("beard"):
        B.ellipsoid(c + Vector((0, -hy * 0.35, -hz * 0.62)), (hx * 0.75, hy * 0.62, hz * 0.45), "beard", ["head"],
                    segs=10, rings=4)
    build_hair(B, p, b, c, hx, hy, hz)


def build_hair(B, p, b, c, hx, hy, hz):
    style = p.get("hair_style")
    if style in (None, "bald"):
        if style == "bald":  # a fringe of hair round the back
            B.ellipsoid(c + Vector((0, hy * 0.06, -hz * 0.05)), (hx * 1.06, hy * 1.05, hz * 0.5), "hair", ["head"],
                        segs=12, rings=3, lat_cut=lambda az: -40.0,
                        shape=lambda q: q if q.y > -hy * 0.2 else Vector((q.x * 0.98, -hy * 0.2 + (q.y + hy * 0.2) * 0.1,
                                                                          q.z)))
        return

    def cut(front, side, back):
        # The cap's lowest latitude round the head: front (-y), sides, back (+y).
        def f(az):
            s = math.sin(az)  # -1 front, +1 back
            k = abs(math.cos(az))
            return (front if s < 0 else back) * abs(s) + side * k if abs(s) + k > 0 else side
        return f

    grow = {"short": 1.09, "messy": 1.13, "long": 1.10, "ponytail": 1.08, "buzz": 1.04, "bun": 1.07, "tuft": 1.05}[style]
    lat = {"short": cut(32, 5, -30), "messy": cut(22, 0, -30), "long": cut(30, -40, -35), "ponytail": cut(32, 0, -30),
           "buzz": cut(35, 10, -20), "bun": cut(32, -5, -30), "tuft": cut(40, 20, 10)}[style]

    def shape(q):
        if style == "messy":  # tufts on the crown
            a = math.atan2(q.y, q.x)
            q = q * (1.0 + 0.06 * max(0.0, math.sin(a * 5)) * max(0.0, q.z / hz))
        return q

    B.ellipsoid(c + Vector((0, hy * 0.03, hz * 0.04)), (hx * grow, hy * grow, hz * grow), "hair", ["head"], segs=12,
                rings=5, lat_cut=lat, shape=shape)
    if style == "long":  # falls to the shoulder blades behind, framing the face
        top = c + Vector((0, hy * 0.35, -hz * 0.2))
        bottom_z = b.chest_z - b.H * 0.02
        rings = []
        n = 5
        for k in range(n):
            t = k / (n - 1)
            z = lerp(top.z, bottom_z, t)
            y = lerp(top.y, hy * 0.55 + 0.02, t) + 0.03 * math.sin(t * math.pi)
            rx = lerp(hx * 1.05, hx * 1.25, min(1.0, t * 1.6)) * (1 - 0.25 * t * t)
            ry = lerp(hy * 0.6, hy * 0.18, t)
            rings.append(((0, y, z), (0, 0, -1), rx, ry))
        B.loft(rings, 10, "hair", ["head", "neck", "chest"], v_scale=2.0)
    if style == "ponytail":
        base = c + Vector((0, hy * 1.0, hz * 0.15))
        B.ellipsoid(base, (hx * 0.25, hy * 0.25, hz * 0.25), "hair", ["head"], segs=6, rings=3)
        B.loft([(base + Vector((0, 0.02, 0)), (0, 0.3, -1), hx * 0.25, hx * 0.22),
                (base + Vector((0, 0.06, -hz * 0.9)), (0, 0.1, -1), hx * 0.3, hx * 0.25),
                (base + Vector((0, 0.07, -hz * 1.9)), (0, 0, -1), hx * 0.12, hx * 0.1)], 6, "hair",
               ["head", "neck"], v_scale=2.0)
    if style == "bun":
        B.ellipsoid(c + Vector((0, hy * 0.7, hz * 0.75)), (hx * 0.42, hy * 0.4, hz * 0.36), "hair", ["head"], segs=8,
                    rings=4)
    if style == "tuft":
        B.ellipsoid(c + Vector((0, -hy * 0.2, hz * 1.02)), (hx * 0.18, hy * 0.25, hz * 0.2), "hair", ["head"],
                    segs=6, rings=3)


def build_extras(B, p, b):
    H, sc = b.H, b.H / 1.8
    g = b.g
    waist_z = lerp(b.hip_z, b.chest_z, 0.45)
    kind = p["bottom"][0]
    if kind in ("skirt", "skirt_long"):
        hem_z = b.knee_z + (0.02 if kind == "skirt" else -b.l_shin * 0.7)
        flare = 1.0 if kind == "skirt" else 1.15
        hr = p.get("hips", 1.0)
        rings = [((0, 0.005, waist_z), (0, 0, -1), 0.09 * g * sc * hr, 0.072 * g * sc),
                 ((0, 0.005, b.hip_z), (0, 0, -1), 0.175 * g * sc * hr, 0.125 * g * sc),
                 ((0, 0.0, lerp(b.hip_z, hem_z, 0.6)), (0, 0, -1), 0.18 * g * sc * hr * flare, 0.14 * g * sc * flare),
                 ((0, 0.0, hem_z), (0, 0, -1), 0.195 * g * sc * hr * flare, 0.155 * g * sc * flare)]
        B.loft(rings, 14, "bottom", ["hips", "thigh.L", "thigh.R", "shin.L", "shin.R"] if kind == "skirt_long"
               else ["hips", "thigh.L", "thigh.R"], cap_start=True, cap_end=False, v_scale=1.5)
    if p.get("belt"):
        w = 0.1 * g * sc * p.get("hips", 1.0)
        B.loft([((0, 0.005, waist_z - 0.02), (0, 0, 1), w, w * 0.8), ((0, 0.005, waist_z + 0.025), (0, 0, 1), w, w * 0.8)],
               12, "belt", ["hips", "spine"], cap_start=False, cap_end=False)
        B.box((0, -w * 0.8 - 0.004, waist_z), (0.05 * sc, 0.012, 0.04), "buckle", ["hips"])
    if p.get("badge"):
        B.box((0.06 * sc, -0.085 * g * sc, lerp(waist_z, b.sh_z, 0.62)), (0.04, 0.012, 0.05), "badge", ["chest"],
              taper=(0.6, 1.0))
    if p.get("cap"):  # a guard's peaked cap
        hz, hc = b.head_rz, b.head_c
        hx, hy = hz * 0.8, hz * 0.88
        B.loft([((0, 0.005, hc + hz * 0.25), (0, 0, 1), hx * 1.1, hy * 1.1),
                ((0, 0.0, hc + hz * 0.75), (0, 0, 1), hx * 1.2, hy * 1.25),
                ((0, 0.0, hc + hz * 1.08), (0, 0, 1), hx * 1.2, hy * 1.3)], 12, "cap", ["head"], rigid=True,
               cap_start=False)
        B.box((0, -hy * 1.2, hc + hz * 0.3), (hx * 1.7, hy * 0.75, 0.012), "cap", ["head"], taper=(1.0, 1.0))
        B.box((0, -hy * 1.12, hc + hz * 0.52), (0.035, 0.01, 0.035), "badge", ["head"])
    if p.get("mask"):  # the fighter's mask across the eyes
        hz, hc = b.head_rz, b.head_c
        hx, hy = hz * 0.8, hz * 0.88
        B.ellipsoid(Vector((0, 0, hc - hz * 0.0)), (hx * 1.04, hy * 1.04, hz * 0.3), "mask", ["head"], segs=12, rings=4)
    if p.get("cape"):
        top_z = b.sh_z + 0.01
        bot_z = b.knee_z + 0.05
        w = b.sh_x * 0.95
        rings = []
        for k in range(4):
            t = k / 3
            z = lerp(top_z, bot_z, t)
            rings.append(((0, 0.09 * g * sc + 0.04 * t, z), (0, 0, -1), lerp(w, w * 1.5, t), 0.012 + 0.03 * t))
        B.loft(rings, 10, "cape", ["chest", "spine", "hips"], v_scale=1.5)


# -- materials ------------------------------------------------------------------------------------

PALETTE = ("eye_white", "iris", "brows", "mouth", "lips", "shoes", "beard", "stubble", "belt", "cap", "mask", "cape",
           "badge", "buckle")


def make_materials(name, p):
    """One atlas for the whole body (one part to draw); a dressed model keeps its top and bottom
    apart, with pictures of their own that the dress screen swaps."""
    atlas = M.Atlas(128)
    t = p["top"]
    if t[0] == "stripes":
        top_px = M.stripes(t[1], t[2], count=4, seed=name + "_top", into=M.pixels)
    else:
        top_px = M.cloth(t[1], seed=name + "_top", into=M.pixels)
    bottom_gen = M.denim if p.get("bottom_tex") == "denim" or p["bottom"][0] == "trousers" else M.cloth
    bottom_px = bottom_gen(p["bottom"][1], seed=name + "_bottom", into=M.pixels)
    atlas.region("top", top_px, 0, 0)
    atlas.region("bottom", bottom_px, 64, 0)
    atlas.region("skin", M.skin(p["skin"], size=32, seed=name + "_skin", into=M.pixels), 0, 64)
    atlas.region("hair", M.hair(p["hair"], size=32, seed=name + "_hair", into=M.pixels), 32, 64)
    colours = {"eye_white": "#f4f1ea", "iris": "#2a1e16", "brows": p.get("brows") or p["hair"], "mouth": "#8d3b3b",
               "lips": p.get("lips") or "#8d3b3b", "shoes": p.get("shoes") or p["skin"],
               "beard": p.get("beard") or p["hair"], "stubble": _mix(p["skin"], p["hair"], 0.22),
               "buckle": "#c9a640"}
    for k in ("belt", "cap", "mask", "cape", "badge"):
        colours[k] = p.get(k) or "#808080"
    for k in PALETTE:
        atlas.colour(k, colours[k])
    mats = {"atlas": M.material(name, texture=atlas.image(name))}
    split = bool(p.get("split_dress"))
    if split:
        mats["top"] = M.material(name + "_top", texture=M.image(name + "_top", top_px[::-1].copy()))
        mats["bottom"] = M.material(name + "_bottom", texture=M.image(name + "_bottom", bottom_px[::-1].copy()))

    def uv_map(mat, u, v):
        if split and mat in ("top", "bottom"):
            return mat, u, v
        return ("atlas",) + atlas.uv(mat, u, v)

    return mats, uv_map


def _mix(a, b, t):
    ca, cb = M.hex_rgb(a), M.hex_rgb(b)
    return tuple(x + (y - x) * t for x, y in zip(ca, cb))


# -- clips ----------------------------------------------------------------------------------------

WALK_SPEED, RUN_SPEED = 1.4, 4.0


def arm_out(side, deg):
    """Lifts an arm outwards (negative: towards the body) about the armature's y."""
    return rot(y=-deg * side)


def elbow(side, deg):
    """Bends the forearm forwards by `deg` about its bind-pose hinge."""
    a = math.radians(A_POSE)
    hinge = Vector((math.cos(a), 0.0, side * math.sin(a)))
    return Quaternion(hinge, math.radians(-deg))


def arm(side, forward=0.0, out=0.0, bend=0.0, twist=0.0):
    """The upper arm and forearm rotations: arms hang down by the body at 0, `forward` swings
    the arm ahead (degrees), `out` lifts it sideways, `bend` bends the elbow and `twist` turns the
    forearm about the vertical (a hand brought in front of the body)."""
    sfx = ".L" if side > 0 else ".R"
    down = arm_out(side, -(A_POSE - 6.0) + out)
    return {"upper_arm" + sfx: rot(x=-forward) @ down, "forearm" + sfx: elbow(side, bend) @ rot(z=twist * side)}


class Clips:
    def __init__(self, poser, body, p):
        self.P = poser
        self.b = body
        self.p = p

    # Standing legs: the two-bone solve puts each ankle where the clip wants it.
    def legs(self, rots, hip_drop, feet, pitch=0.0):
        """`feet`: side -> (y, z lift, foot pitch); hip_drop lowers the hips. `pitch` is the hips' own
        forward tilt, taken out of the thighs so the feet still land where asked."""
        b = self.b
        for side, sfx in ((1, ".L"), (-1, ".R")):
            fy, fz, fp = feet[side]
            hip = (0.0, b.hip_z - hip_drop)
            th, sh = C.two_bone(hip, (fy + 0.02, b.ankle_z + fz), b.l_thigh, b.l_shin, True)
            th -= pitch
            rots["thigh" + sfx] = rot(x=th)
            rots["shin" + sfx] = rot(x=sh)
            rots["foot" + sfx] = rot(x=fp - th - sh - pitch)
        return rots

    def stand(self, t=0.0, breathe=1.0):
        rots = {}
        br = math.sin(2 * math.pi * t / 4.0) * breathe
        rots["chest"] = rot(x=-1.2 * br)
        rots["neck"] = rot(x=0.6 * br)
        rots["head"] = rot(x=-0.5 * br, z=2.0 * math.sin(2 * math.pi * t / 8.0) * breathe)
        for s in (1, -1):
            rots.update(arm(s, forward=2 + 1.5 * br, out=2 + 1.0 * br, bend=12 + 2 * br))
        self.legs(rots, 0.004 + 0.003 * br, {1: (0.0, 0.0, 0.0), -1: (0.0, 0.0, 0.0)})
        return rots, {"hips": (0.0, 0.0, -0.004 - 0.003 * br)}

    def gait(self, speed, period, stance, t, run=False):
        b = self.b
        ph = (t / period) % 1.0
        S = speed * stance * period  # ground a foot travels while planted: no sliding
        L = b.l_thigh + b.l_shin
        back_shift = 0.06 * S
        rots, feet = {}, {}
        lifts = {}
        for side in (1, -1):
            f = (ph + (0.0 if side > 0 else 0.5)) % 1.0
            if f < stance:
                u = f / stance
                y = -S / 2 + back_shift + S * u
                # heel off in the last third of the stance: the ankle rises, the foot pitches down
                heel = max(0.0, (u - 0.6) / 0.4)
                z = heel * heel * 0.07 * L
                fp = heel * 25.0
                if u < 0.15:  # heel strike, toes up
                    fp = -12.0 * (1 - u / 0.15)
            else:
                u = (f - stance) / (1 - stance)
                y0, y1 = S / 2 + back_shift, -S / 2 + back_shift
                y = y0 + (y1 - y0) * C.smooth(u)
                hmax = (0.16 if not run else 0.42) * L
                if run:
                    z = 0.07 * L + hmax * math.sin(math.pi * min(1.0, u * 1.1)) ** 1.5 * (1 - 0.2 * u)
                    y += 0.12 * L * math.sin(math.pi * u) * (1 - u)
                else:
                    z = 0.07 * L * (1 - u) + hmax * math.sin(math.pi * u) ** 1.3
                fp = 25.0 * (1 - u) - 12.0 * u
            feet[side] = (y, z, fp)
            lifts[side] = f
        # Hips: up and down twice a cycle, and no lower than a leg can reach.
        if run:
            bob = 0.035 * L * math.cos(4 * math.pi * (ph - stance / 2) + math.pi)
            base = 0.06 * L
        else:
            bob = 0.022 * L * math.cos(4 * math.pi * (ph - stance / 2))
            base = 0.045 * L
        drop = base - bob
        for side in (1, -1):
            y, z, _ = feet[side]
            need = b.hip_z - (b.ankle_z + z) - math.sqrt(max(0.0, (L * 0.985) ** 2 - (y + 0.02) ** 2))
            drop = max(drop, need)
        swing = math.sin(2 * math.pi * ph)  # + while the left leg is ahead
        lean = 10.0 if run else 2.0
        rots["hips"] = rot(z=-swing * (6 if not run else 9), y=math.sin(2 * math.pi * ph) * 2.5)
        self.legs(rots, drop, feet, pitch=0.0)
        rots["spine"] = rot(x=lean * 0.6)
        rots["chest"] = rot(x=lean * 0.4, z=swing * (10 if not run else 16))
        rots["neck"] = rot(x=-lean * 0.5, z=-swing * 3)
        rots["head"] = rot(x=-lean * 0.4 + 1.5 * math.cos(4 * math.pi * ph), z=-swing * 2)
        amp, bend = (18.0, 16.0) if not run else (42.0, 82.0)
        for s in (1, -1):
            a = -swing * s  # the left arm goes forward with the right leg
            rots.update(arm(s, forward=amp * a + (4 if not run else 12), out=3 if not run else 6,
                            bend=bend + (8 if not run else 12) * max(0.0, a)))
        return rots, {"hips": (0.0, 0.0, -drop)}

    # Clips every person has.
    def idle(self, t):
        return self.stand(t)

    def talk(self, t):
        rots, offs = self.stand(t, 0.6)
        k = 2 * math.pi * t / 2.4
        rots["head"] = rot(x=4 * math.sin(k * 2) - 2, z=6 * math.sin(k))
        rots["chest"] = rot(x=-1, z=4 * math.sin(k))
        rots.update(arm(1, forward=28 + 10 * math.sin(k), out=8, bend=70 + 15 * math.sin(k * 2), twist=20))
        rots.update(arm(-1, forward=12 + 18 * max(0.0, math.sin(k + 1.5)), out=6,
                        bend=30 + 45 * max(0.0, math.sin(k + 1.5)), twist=15))
        return rots, offs

    def jump(self, t):
        crouch = C.ease_keys([(0, 0.0), (0.22, 1.0), (0.34, -0.2), (0.7, 0.3), (0.85, 0.9), (1.05, 0.0)], t)
        tuck = C.ease_keys([(0, 0.0), (0.3, 0.0), (0.5, 1.0), (0.7, 0.7), (0.85, 0.0)], t)
        L = self.b.l_thigh + self.b.l_shin
        rots = {}
        drop = max(0.0, crouch) * 0.22 * L
        feet = {s: (0.02 * tuck * L, tuck * 0.35 * L, -10 * tuck) for s in (1, -1)}
        self.legs(rots, drop - tuck * 0.35 * L * 0.6, feet)
        arms_up = C.ease_keys([(0, 0.0), (0.22, -0.6), (0.4, 1.0), (0.7, 0.8), (0.95, 0.0)], t)
        for s in (1, -1):
            rots.update(arm(s, forward=20 + 110 * max(0.0, arms_up) - 30 * min(0.0, arms_up), out=10 * max(0, arms_up),
                            bend=20 + 10 * tuck))
        rots["spine"] = rot(x=14 * max(0.0, crouch))
        rots["chest"] = rot(x=6 * max(0.0, crouch) - 4 * tuck)
        rots["head"] = rot(x=-10 * max(0.0, crouch))
        return rots, {"hips": (0, 0, -drop + tuck * 0.35 * L * 0.6)}

    def lie(self, t):
        """Knocked down: the knees give, the body falls back about the feet and lies face up."""
        b = self.b
        f = C.ease_keys([(0, 0.0), (0.25, 0.12), (0.85, 1.0)], t)
        buckle = C.ease_keys([(0, 0.0), (0.3, 1.0), (0.8, 0.6), (1.1, 0.25)], t)
        rots = {}
        L = b.l_thigh + b.l_shin
        self.legs(rots, buckle * 0.25 * L, {1: (0.05, 0, 0), -1: (0.0, 0, 0)})
        rots["root"] = rot(x=-88.0 * f)
        rots["head"] = rot(x=-6 * f, z=18 * f)
        rots["spine"] = rot(x=-4 * f)
        rots.update(arm(1, forward=10, out=18 * f, bend=25))
        rots.update(arm(-1, forward=5, out=30 * f, bend=40))
        thick = 0.085 * b.g * b.H / 1.8
        return rots, {"root": (0.0, -0.05 * f, thick * f), "hips": (0, 0, -buckle * 0.25 * L * (1 - f))}

    def sleep(self, t):
        """Asleep on the back, centred on the model's origin with the head towards its front (a
        bed's pillow), breathing slowly."""
        b = self.b
        br = math.sin(2 * math.pi * t / 4.0)
        rots = {"root": rot(x=90.0) @ rot(z=180.0)}
        self.legs(rots, 0.0, {1: (0.0, 0, 8), -1: (0.0, 0, 8)})
        rots["thigh.L"] = rot(x=-6, y=-4)
        rots["shin.L"] = rot(x=10)
        rots["thigh.R"] = rot(x=-14, y=4)
        rots["shin.R"] = rot(x=24)
        rots["chest"] = rot(x=-1.5 * br)
        rots["head"] = rot(x=-8, z=-20)
        rots.update(arm(1, forward=2, out=4, bend=6))
        rots.update(arm(-1, forward=4, out=2, bend=10))
        thick = 0.1 * b.g * b.H / 1.8
        return rots, {"root": (0.0, b.H * 0.46, thick + 0.004 * br)}

    def carry(self, t):
        rots, offs = self.stand(t, 0.5)
        br = math.sin(2 * math.pi * t / 2.0)
        for s in (1, -1):
            rots.update(arm(s, forward=48 + br, out=-6, bend=62, twist=-25))
        rots["spine"] = rot(x=-4)
        rots["chest"] = rot(x=-3 + br * 0.8)
        return rots, offs

    def sit(self, t):
        b = self.b
        f = C.ease_keys([(0, 0.0), (0.8, 1.0)], t)
        seat = b.H * 0.25
        drop = (b.hip_z - seat - 0.02) * f
        rots = {}
        # thighs forward to the level, shins down to the floor
        fy = -b.l_thigh * f
        for side, sfx in ((1, ".L"), (-1, ".R")):
            th, sh = C.two_bone((0.0, b.hip_z - drop), (fy - 0.02, b.ankle_z), b.l_thigh, b.l_shin, True)
            rots["thigh" + sfx] = rot(x=th, z=side * 4 * f)
            rots["shin" + sfx] = rot(x=sh)
            rots["foot" + sfx] = rot(x=-th - sh)
        rots["spine"] = rot(x=-6 * f + 8 * math.sin(math.pi * f))
        rots["chest"] = rot(x=3 * f)
        for s in (1, -1):
            rots.update(arm(s, forward=35 * f, out=-4, bend=40 * f))
        return rots, {"hips": (0.0, 0.05 * f, -drop)}

    def pickup(self, t):
        b = self.b
        f = C.ease_keys([(0, 0.0), (0.45, 1.0), (0.65, 1.0), (1.1, 0.0)], t)
        hold = C.ease_keys([(0.5, 0.0), (1.1, 1.0)], t)
        L = b.l_thigh + b.l_shin
        rots = {}
        self.legs(rots, 0.28 * L * f, {1: (0.06, 0, 0), -1: (-0.1, 0, 0)}, pitch=0)
        rots["spine"] = rot(x=30 * f)
        rots["chest"] = rot(x=22 * f)
        rots["head"] = rot(x=-12 * f)
        rots.update(arm(-1, forward=25 + 30 * f + 10 * hold, out=-2, bend=10 + 50 * hold))
        rots.update(arm(1, forward=8 + 20 * f, out=4, bend=20))
        return rots, {"hips": (0, 0.06 * f, -0.28 * L * f)}

    def attack(self, t):
        wind = C.ease_keys([(0, 0.0), (0.18, 1.0), (0.3, -1.0), (0.45, -1.0), (0.7, 0.0)], t)
        rots, offs = self.stand(0.0, 0.0)
        rots["chest"] = rot(z=-25 * wind, x=6 * max(0.0, -wind))
        rots["spine"] = rot(z=-8 * wind, x=4 * max(0.0, -wind))
        rots.update(arm(-1, forward=20 + 60 * max(0.0, -wind) - 30 * max(0.0, wind), out=10 * max(0.0, wind),
                        bend=90 - 80 * max(0.0, -wind)))
        rots.update(arm(1, forward=30, out=0, bend=90))
        L = self.b.l_thigh + self.b.l_shin
        self.legs(rots, 0.04 * L, {1: (-0.12 * L, 0, 0), -1: (0.14 * L, 0, 8)})
        return rots, offs

    def hit(self, t):
        f = C.ease_keys([(0, 0.0), (0.08, 1.0), (0.25, 0.8), (0.6, 0.0)], t)
        rots, offs = self.stand(0.0, 0.0)
        rots["spine"] = rot(x=-10 * f)
        rots["chest"] = rot(x=-12 * f, z=6 * f)
        rots["head"] = rot(x=-18 * f, z=-8 * f)
        for s in (1, -1):
            rots.update(arm(s, forward=2 + 40 * f, out=14 * f, bend=12 + 70 * f))
        L = self.b.l_thigh + self.b.l_shin
        self.legs(rots, 0.05 * L * f, {1: (0.0, 0, 0), -1: (0.12 * L * f, 0, 0)})
        return rots, offs

    def wave(self, t):
        rots, offs = self.stand(t, 0.5)
        up = C.ease_keys([(0, 0.0), (0.3, 1.0), (1.4, 1.0), (1.7, 0.0)], t)
        w = math.sin(2 * math.pi * t * 2.2) * up
        rots.update(arm(-1, forward=15 * up, out=110 * up, bend=20 * up))
        rots["forearm.R"] = arm_out(-1, (55 + 25 * w) * up) @ elbow(-1, 15 * up)
        rots["head"] = rot(z=-6 * up, x=-3 * up)
        rots["chest"] = rot(z=-4 * up)
        return rots, offs

    # The father's morning exercise: jumping jacks, then squats with the arms held out.
    def routine(self, t):
        b = self.b
        L = b.l_thigh + b.l_shin
        rots = {}
        if t < 2.4:
            k = 0.5 - 0.5 * math.cos(2 * math.pi * t / 1.2)
            rots.update(arm(1, out=150 * k, bend=10))
            rots.update(arm(-1, out=150 * k, bend=10))
            spread = 0.12 * L * k
            hop = 0.05 * L * math.sin(math.pi * ((t / 0.6) % 1.0))
            rots["thigh.L"] = rot(y=-14 * k)
            rots["thigh.R"] = rot(y=14 * k)
            rots["foot.L"] = rot(y=14 * k, x=10 * (hop > 0.01))
            rots["foot.R"] = rot(y=-14 * k, x=10 * (hop > 0.01))
            return rots, {"hips": (0, 0, -spread * 0.3 + hop)}
        u = ((t - 2.4) / 1.3) % 1.0
        k = 0.5 - 0.5 * math.cos(2 * math.pi * u)
        drop = 0.35 * L * k
        self.legs(rots, drop, {1: (0.0, 0, 0), -1: (0.0, 0, 0)})
        rots["spine"] = rot(x=18 * k)
        rots["chest"] = rot(x=8 * k)
        rots["head"] = rot(x=-15 * k)
        for s in (1, -1):
            rots.update(arm(s, forward=85 * min(1.0, (t - 2.4) * 3), bend=5))
        return rots, {"hips": (0, 0.05 * k, -drop)}

    # The mother stirs a pot at the stove.
    def cook(self, t):
        rots, offs = self.stand(t, 0.5)
        k = 2 * math.pi * t / 1.2
        rots.update(arm(-1, forward=42 + 8 * math.sin(k), out=6 + 6 * math.cos(k), bend=70 + 6 * math.cos(k)))
        rots.update(arm(1, forward=30, out=0, bend=80, twist=-20))
        rots["head"] = rot(x=16, z=-4)
        rots["neck"] = rot(x=6)
        rots["spine"] = rot(x=6)
        return rots, offs

    # From the mother to the fighter: a crouch, a turn and arms flung up.
    def transform(self, t):
        b = self.b
        L = b.l_thigh + b.l_shin
        crouch = C.ease_keys([(0, 0.0), (0.3, 1.0), (0.9, 1.0), (1.2, 0.0)], t)
        spin = C.ease_keys([(0.2, 0.0), (1.0, 1.0)], t)
        fling = C.ease_keys([(0.9, 0.0), (1.2, 1.0), (1.6, 1.0), (2.0, 0.3)], t)
        rots = {}
        self.legs(rots, 0.25 * L * crouch, {1: (0.0, 0, 0), -1: (0.0, 0, 0)})
        rots["root"] = rot(z=360.0 * spin)
        rots["spine"] = rot(x=25 * crouch - 8 * fling)
        rots["chest"] = rot(x=10 * crouch - 6 * fling)
        rots["head"] = rot(x=-10 * crouch - 10 * fling)
        for s in (1, -1):
            rots.update(arm(s, forward=40 * crouch, out=140 * fling - 10 * crouch, bend=90 * crouch + 10))
        return rots, {"hips": (0, 0, -0.25 * L * crouch)}

    # The fighter's guard, kick and punch.
    def guard(self, t, rots):
        k = math.sin(2 * math.pi * t / 1.6)
        for s in (1, -1):
            rots.update(arm(s, forward=55 + 5 * k, out=8, bend=115 + 4 * k, twist=-10))
        rots["chest"] = rot(x=6, z=-10)
        rots["head"] = rot(x=-6, z=8)
        return rots

    def fighter_idle(self, t):
        b = self.b
        L = b.l_thigh + b.l_shin
        k = math.sin(2 * math.pi * t / 1.6)
        rots = {}
        self.legs(rots, 0.07 * L + 0.015 * L * k, {1: (-0.1 * L, 0, 0), -1: (0.12 * L, 0, 0)})
        rots["hips"] = rot(z=-12)
        return self.guard(t, rots), {"hips": (0, 0, -0.07 * L - 0.015 * L * k)}

    def kick(self, t):
        b = self.b
        L = b.l_thigh + b.l_shin
        f = C.ease_keys([(0, 0.0), (0.18, 0.6), (0.3, 1.0), (0.45, 1.0), (0.7, 0.0)], t)
        ext = C.ease_keys([(0.1, 0.0), (0.3, 1.0), (0.45, 1.0), (0.6, 0.0)], t)
        rots = {}
        self.legs(rots, 0.06 * L, {1: (0.0, 0, 0), -1: (0.0, 0, 0)})
        rots["thigh.R"] = rot(x=-95 * f)
        rots["shin.R"] = rot(x=100 * f * (1 - ext) + 5)
        rots["foot.R"] = rot(x=25 * f)
        rots["spine"] = rot(x=-14 * f)
        rots["chest"] = rot(x=-6 * f)
        rots = self.guard(t, rots)
        return rots, {"hips": (0, 0.05 * f, -0.06 * L)}

    def punch(self, t):
        b = self.b
        L = b.l_thigh + b.l_shin
        f = C.ease_keys([(0, 0.0), (0.12, 1.0), (0.25, 1.0), (0.5, 0.0)], t)
        rots = {}
        self.legs(rots, 0.07 * L, {1: (-0.1 * L, 0, 0), -1: (0.12 * L, 0, 0)})
        rots = self.guard(t, rots)
        rots["chest"] = rot(x=6, z=-10 + 30 * f)
        rots["spine"] = rot(z=10 * f)
        rots.update(arm(-1, forward=55 + 30 * f, out=8 - 4 * f, bend=115 - 110 * f, twist=-10))
        return rots, {"hips": (0, 0, -0.07 * L)}

    # The baby: crawling on hands and knees, crying, lying and kicking.
    def crawl(self, t, period=1.0):
        b = self.b
        ph = (t / period) % 1.0
        torso = b.neck_z - b.hip_z
        arm_len = b.l_upper + b.l_fore + b.l_hand * 0.5
        knee_h = b.l_thigh + 0.02
        tilt = 90.0 - math.degrees(math.atan2(max(0.01, arm_len - knee_h), torso))
        rots = {}
        rots["hips"] = rot(x=tilt)
        drop = b.hip_z - knee_h
        sw = math.sin(2 * math.pi * ph)
        for side, sfx in ((1, ".L"), (-1, ".R")):
            a = sw * side
            lift = max(0.0, math.sin(2 * math.pi * ph + (0 if side > 0 else math.pi)))
            rots["thigh" + sfx] = rot(x=-tilt - 14 * a, y=-side * 6)
            rots["shin" + sfx] = rot(x=92 - 6 * lift)
            rots["foot" + sfx] = rot(x=30)
            up = arm(side, forward=tilt - 10 * a + 6 * lift, out=2, bend=8 + 18 * lift)
            rots.update(up)
        rots["spine"] = rot(z=sw * 5)
        rots["chest"] = rot(z=-sw * 6)
        rots["neck"] = rot(x=-tilt * 0.55)
        rots["head"] = rot(x=-tilt * 0.25 + 3 * math.sin(4 * math.pi * ph), z=sw * 4)
        return rots, {"hips": (0, 0.0, -drop + 0.01 * abs(sw))}

    def baby_idle(self, t):
        rots, offs = self.stand(t, 1.0)
        k = 2 * math.pi * t / 3.0
        rots.update(arm(1, forward=30 + 10 * math.sin(k), out=20, bend=60 + 20 * math.sin(k * 2)))
        rots.update(arm(-1, forward=30 + 10 * math.sin(k + 2), out=20, bend=60 + 20 * math.sin(k * 2 + 1)))
        rots["head"] = rot(z=10 * math.sin(k * 0.5), x=4 * math.sin(k))
        return rots, offs

    def cry(self, t):
        rots, offs = self.stand(t, 0.0)
        f = C.ease_keys([(0, 0.0), (0.25, 1.0), (1.7, 1.0), (2.0, 0.0)], t)
        sob = math.sin(2 * math.pi * t * 3.0) * f
        rots["head"] = rot(x=-22 * f + 5 * sob, z=6 * math.sin(2 * math.pi * t * 1.5) * f)
        rots["chest"] = rot(x=-6 * f + 2 * sob)
        for s in (1, -1):
            rots.update(arm(s, forward=40 * f + 15 * sob * s, out=50 * f, bend=90 * f + 20 * sob))
        return rots, offs

    def baby_talk(self, t):
        rots, offs = self.baby_idle(t)
        rots["head"] = rot(x=6 * math.sin(2 * math.pi * t * 2.0), z=8 * math.sin(2 * math.pi * t / 1.2))
        return rots, offs

    def baby_jump(self, t):
        rots, offs = self.stand(t, 0.0)
        f = math.sin(math.pi * min(1.0, t / 0.6))
        for s in (1, -1):
            rots.update(arm(s, forward=20, out=70 * f, bend=30))
        L = self.b.l_thigh + self.b.l_shin
        self.legs(rots, 0.2 * L * (1 - f), {1: (0, 0.2 * L * f, 0), -1: (0, 0.2 * L * f, 0)})
        return rots, {"hips": (0, 0, -0.2 * L * (1 - f) + 0.2 * L * f)}


def make_clips(name, poser, body, p):
    c = Clips(poser, body, p)
    b = body
    L = b.l_thigh + b.l_shin
    keyed = {}

    def key(clip, duration, fn, loop, step=2):
        poser.key_clip(clip, duration, fn, loop, step)
        keyed[clip] = duration

    def cycle(speed, stance, half_stride, fps=C.FPS):
        # A whole number of frames a cycle; the stride follows from it, so the planted foot keeps pace.
        period = 2 * half_stride * L / (speed * stance)
        return max(8, round(period * fps)) / fps

    if name == "baby":
        key("idle", 3.0, c.baby_idle, True)
        key("crawl", 1.0, lambda t: c.crawl(t, 1.0), True)
        key("walk", 1.0, lambda t: c.crawl(t, 1.0), True)
        key("run", 0.6, lambda t: c.crawl(t, 0.6), True)
        key("talk", 2.4, c.baby_talk, True)
        key("jump", 0.8, c.baby_jump, False)
        key("lie", 1.2, c.lie, False)
        key("cry", 2.0, c.cry, False)
        return keyed
    walk_T = cycle(WALK_SPEED, 0.6, 0.42 if b.ch < 0.3 else 0.5)
    run_T = cycle(RUN_SPEED, 0.34, 0.46 if b.ch < 0.3 else 0.52)
    key("idle", 4.0, c.fighter_idle if name == "mother_fighter" else c.idle, True)
    key("walk", walk_T, lambda t: c.gait(WALK_SPEED, walk_T, 0.6, t), True, step=1)
    key("run", run_T, lambda t: c.gait(RUN_SPEED, run_T, 0.34, t, run=True), True, step=1)
    key("jump", 1.05, c.jump, False)
    key("talk", 2.4, c.talk, True)
    key("lie", 1.2, c.lie, False)
    key("sleep", 4.0, c.sleep, True)
    key("carry", 2.0, c.carry, True)
    key("sit", 0.9, c.sit, False)
    key("pickup", 1.2, c.pickup, False)
    key("attack", 0.75, c.punch if name == "mother_fighter" else c.attack, False)
    key("hit", 0.65, c.hit, False)
    key("wave", 1.8, c.wave, False)
    if name == "father":
        key("routine", 5.0, c.routine, False)
    if name == "mother":
        key("cook", 2.4, c.cook, False)
        key("transform", 2.0, c.transform, False)
    if name == "mother_fighter":
        key("kick", 0.75, c.kick, False)
        key("punch", 0.55, c.punch, False)
        key("transform", 2.0, c.transform, False)
    return keyed


# -- putting one together -------------------------------------------------------------------------

# What the game and the other art families count on: the people's bones and clips.
BONES = ["root", "hips", "spine", "chest", "neck", "head"] + [
    b + s for s in (".L", ".R") for b in ("upper_arm", "forearm", "hand", "thigh", "shin", "foot")]
CLIPS = {"idle", "walk", "run", "jump", "talk", "lie", "carry", "sit", "pickup", "attack", "hit", "wave"}
EXTRA_CLIPS = {"father": {"routine"}, "mother": {"cook", "transform"}, "mother_fighter": {"kick", "punch"},
               "baby": set()}
BABY_CLIPS = {"idle", "crawl", "cry", "walk", "run", "jump", "talk", "lie"}


def check_contract(name, arm_ob, keyed):
    bones = sorted(b.name for b in arm_ob.data.bones)
    assert bones == sorted(BONES), (name, bones)
    want = BABY_CLIPS if name == "baby" else CLIPS | EXTRA_CLIPS.get(name, set())
    missing = want - set(keyed)
    assert not missing, (name, "missing clips", sorted(missing))


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = C.FPS


def build(name, out_dir):
    p = PEOPLE[name]
    reset_scene()
    body = Body(p)
    arm_ob = R.build_armature("Armature", body.table())
    mats, uv_map = make_materials(name, p)
    B = build_mesh(p, body)
    objs = []
    if p.get("split_dress"):
        # The dress screen recolours the top and the bottom: they are meshes of their own.
        for obj_name, only, exclude in (("Body", None, ("top", "bottom")), ("Top", ("top",), ()),
                                        ("Bottom", ("bottom",), ())):
            objs.append(B.to_object(obj_name, mats, only=only, exclude=exclude, uv_map=uv_map))
    else:
        objs.append(B.to_object("Body", mats, uv_map=uv_map))
    for ob, owners in objs:
        R.skin(ob, owners, arm_ob)
        R.check_weights(ob)
    poser = C.Poser(arm_ob)
    keyed = make_clips(name, poser, body, p)
    check_contract(name, arm_ob, keyed)
    poser.reset()
    bpy.context.scene.frame_set(0)
    path = os.path.join(out_dir, name + ".glb")
    export_glb(path)
    tris = B.triangles()
    print("character %s: %d triangles, %d joints, clips %s -> %s" % (
        name, tris, len(arm_ob.data.bones), ", ".join(sorted(keyed)), path))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[0] if argv else os.path.join(here, "..", "data", "models", "characters")
    names = argv[1:] or list(PEOPLE)
    for n in names:
        build(n, out_dir)


if __name__ == "__main__":
    main()
