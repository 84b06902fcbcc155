"""The animals: the four dogs to choose from (a beagle, Patch the dalmatian, Shadow the black and tan
dachshund, Goldie the golden retriever), the stray, the kitten and the rat, skinned and with their
clips; and the dogs' hats and glasses.

    blender -b -t 1 --factory-startup --python art/animals.py -- [data/models] [name ...]

writes data/models/animals/<name>.glb and data/models/props/hat_N.glb, glasses_N.glb, and prints
where each head's hat and glasses sit (used by the Dog_N templates and the dog stage)."""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "lib"))
import animals_lib as A  # noqa: E402


def dog(**kw):
    d = dict(kind="dog", neck_fwd=0.0, rump=0.01, back_rise=0.0, muzzle_drop=0.3, ear="floppy", collar=True, tufts=False,
             eye_size=0.2, iris="#3e2410", tail_carry=0.0, ear_alert=0.25, nose="#1a1a1a")
    d.update(kw)
    return d


# Measures in metres; f is forward, z up. See animals_lib.quadruped_rig for how they place the bones.
ANIMALS = {
    "dog_0": dog(  # the family's beagle: tan, a black saddle, white muzzle, legs and tail tip
        length=0.44, height=0.38, body_r=(0.14, 0.15), neck_len=0.15, neck_angle=58, skull=(0.095, 0.09, 0.1),
        muzzle_len=0.08, muzzle_r=(0.052, 0.048), ear_base=(-0.05, 0.72, 0.5), ear_tip=(0.03, 0.035, -0.17), ear_w=0.065,
        leg_x=0.085, leg_r=0.036,
        front_leg=dict(at=-0.03, elbow_back=0.03, paw_h=0.045, paw_len=0.05),
        back_leg=dict(at=0.05, knee_fwd=0.07, hock_back=0.06, hock_h=0.11),
        tail=[(0, 0), (-0.05, 0.07), (-0.07, 0.16), (-0.05, 0.25)], tail_r=0.028, tail_carry=0.2,
        colours=dict(body=("bands", "#1d1a17", "#b9773a", "#f3efe6", 0.2, 0.22), head=("fur", "#b9773a"),
                     muzzle=("face", "#f3efe6"), leg=("along", "#b9773a", "#f3efe6", 0.35), ear=("fur", "#8a5326"),
                     tail=("along", "#1d1a17", "#f3efe6", 0.72), paw=("fur", "#f3efe6"), neck=("bands", "#b9773a", "#b9773a",
                                                                                              "#f3efe6", 0.2, 0.25))),
    "dog_1": dog(  # Patch, the dalmatian: white with black spots, one black patch round an eye
        length=0.5, height=0.46, body_r=(0.13, 0.155), neck_len=0.2, neck_angle=55, skull=(0.09, 0.09, 0.105),
        muzzle_len=0.1, muzzle_r=(0.048, 0.046), ear_base=(-0.05, 0.72, 0.55), ear_tip=(0.025, 0.03, -0.11), ear_w=0.06,
        leg_x=0.08, leg_r=0.034,
        front_leg=dict(at=-0.03, elbow_back=0.035, paw_h=0.045, paw_len=0.05),
        back_leg=dict(at=0.05, knee_fwd=0.08, hock_back=0.07, hock_h=0.13),
        tail=[(0, 0), (-0.1, 0.03), (-0.21, 0.03), (-0.31, 0.08)], tail_r=0.022, tail_carry=0.1,
        colours=dict(body=("spots", "#f4f2ee", "#151515", 22), head=("patch", "#f4f2ee", "#151515"), muzzle=("face", "#f4f2ee"),
                     leg=("spots", "#f4f2ee", "#151515", 10), ear=("fur", "#1a1a1a"), tail=("spots", "#f4f2ee", "#151515", 7),
                     paw=("fur", "#f4f2ee"), neck=("spots", "#f4f2ee", "#151515", 10))),
    "dog_2": dog(  # Shadow, the black and tan dachshund: long and low
        length=0.5, height=0.21, body_r=(0.095, 0.1), neck_len=0.12, neck_angle=48, skull=(0.075, 0.072, 0.085),
        muzzle_len=0.1, muzzle_r=(0.04, 0.037), ear_base=(-0.1, 0.7, 0.45), ear_tip=(0.03, 0.025, -0.13), ear_w=0.06,
        leg_x=0.06, leg_r=0.03,
        front_leg=dict(at=-0.02, elbow_back=0.02, paw_h=0.03, paw_len=0.045, dz=-0.04),
        back_leg=dict(at=0.04, knee_fwd=0.04, hock_back=0.035, hock_h=0.05, dz=-0.02),
        tail=[(0, 0), (-0.08, 0.02), (-0.17, 0.03), (-0.26, 0.05)], tail_r=0.022, tail_carry=0.0, walk_period=0.3,
        run_period=0.3, run_duty=0.18,
        colours=dict(body=("bands", "#171514", "#1b1918", "#a8632a", 0.2, 0.12), head=("brows", "#1b1918", "#a8632a"),
                     muzzle=("face_tip", "#1b1918", "#a8632a", 0.45), leg=("along", "#1b1918", "#a8632a", 0.4),
                     ear=("fur", "#141211"), tail=("fur", "#1b1918"), paw=("fur", "#a8632a"),
                     neck=("bands", "#1b1918", "#1b1918", "#a8632a", 0.2, 0.2))),
    "dog_3": dog(  # Goldie, the golden retriever: big, golden, a feathered tail
        length=0.56, height=0.5, body_r=(0.17, 0.19), neck_len=0.17, neck_angle=52, skull=(0.11, 0.105, 0.12),
        neck_r=(0.11, 0.12), ruff=True,
        muzzle_len=0.11, muzzle_r=(0.058, 0.054), ear_base=(-0.05, 0.75, 0.5), ear_tip=(0.03, 0.035, -0.14), ear_w=0.075,
        leg_x=0.1, leg_r=0.052,
        front_leg=dict(at=-0.03, elbow_back=0.04, paw_h=0.055, paw_len=0.06),
        back_leg=dict(at=0.06, knee_fwd=0.09, hock_back=0.08, hock_h=0.14),
        tail=[(0, 0), (-0.12, -0.04), (-0.25, -0.07), (-0.37, -0.03)], tail_r=0.045, tail_flat=0.6, tail_carry=0.0,
        colours=dict(body=("bands", "#c98f35", "#d39b42", "#e9c98a", 0.2, 0.2), head=("fur", "#d39b42"), muzzle=("face", "#ddb068"),
                     leg=("bands", "#d39b42", "#d39b42", "#ecd3a0", 0.2, 0.15), ear=("fur", "#b67a2b"),
                     tail=("bands", "#d39b42", "#d39b42", "#f0dcae", 0.2, 0.25), paw=("fur", "#d9a650"),
                     neck=("bands", "#d39b42", "#d39b42", "#e9c98a", 0.2, 0.25))),
    "stray": dog(  # the stray: a big scruffy grey-brown street dog, one ear torn, tail down
        length=0.52, height=0.47, body_r=(0.125, 0.16), neck_len=0.19, neck_angle=38, skull=(0.1, 0.098, 0.12),
        muzzle_len=0.12, muzzle_r=(0.055, 0.05), ear="pointy", ear_base=(-0.25, 0.6, 0.75), ear_tip=(-0.01, 0.03, 0.1),
        ear_tip_r=(0.02, 0.065, -0.035), ear_w=0.05, collar=False, tufts=True, iris="#7a5a1a", ear_alert=0.2,
        leg_x=0.085, leg_r=0.036,
        front_leg=dict(at=-0.03, elbow_back=0.035, paw_h=0.05, paw_len=0.055),
        back_leg=dict(at=0.05, knee_fwd=0.08, hock_back=0.07, hock_h=0.13),
        tail=[(0, 0), (-0.06, -0.08), (-0.1, -0.18), (-0.08, -0.27)], tail_r=0.03, tail_carry=-0.1,
        colours=dict(body=("patches", "#76664f", "#3f342a", "#a08f76"), head=("patches", "#76664f", "#3f342a", "#8a7a64"),
                     muzzle=("face", "#8a7a64"), leg=("along", "#6f604d", "#4b3f33", 0.6), ear=("fur", "#4b3f33"),
                     tail=("fur", "#5c4f40"), paw=("fur", "#3a3129"), neck=("patches", "#6f604d", "#4b3f33", "#a08f76"))),
    "kitten": dog(  # an orange tabby kitten: round head, big green eyes, tail up
        kind="cat", length=0.23, height=0.17, body_r=(0.065, 0.07), neck_len=0.06, neck_angle=62, skull=(0.068, 0.062, 0.064),
        muzzle_len=0.008, muzzle_r=(0.034, 0.024), muzzle_drop=0.5, ear="pointy", ear_base=(-0.15, 0.6, 0.72),
        ear_tip=(0.0, 0.018, 0.06), ear_w=0.034, collar=False, eye_size=0.3, iris="#7cb342", nose="#e07a8a", ear_alert=0.2,
        leg_x=0.04, leg_r=0.017, sit_angle=50, run_duty=0.18,
        front_leg=dict(at=-0.015, elbow_back=0.015, paw_h=0.022, paw_len=0.025),
        back_leg=dict(at=0.025, knee_fwd=0.035, hock_back=0.04, hock_h=0.06),
        tail=[(0, 0), (-0.05, 0.06), (-0.08, 0.15), (-0.05, 0.23)], tail_r=0.016, tail_carry=0.2,
        colours=dict(body=("tabby", "#ec8a2c", "#b4561a", 7), head=("tabby_head", "#ec8a2c", "#b4561a"), muzzle=("face", "#f7efe4"),
                     leg=("tabby_leg", "#ec8a2c", "#b4561a"), ear=("ear_in", "#ec8a2c", "#f2a3a8"), tail=("tabby", "#ec8a2c", "#b4561a", 6),
                     paw=("fur", "#f7efe4"), neck=("bands", "#ec8a2c", "#ec8a2c", "#f7efe4", 0.2, 0.3))),
    "rat": dog(  # a grey rat: pointed snout, round pink ears, long bare tail
        kind="rat", length=0.17, height=0.085, body_r=(0.058, 0.058), rump=0.01, neck_len=0.04, neck_angle=25,
        skull=(0.042, 0.04, 0.05), muzzle_len=0.045, muzzle_r=(0.026, 0.022), muzzle_drop=0.35, ear="round",
        ear_base=(-0.2, 0.6, 0.7), ear_tip=(-0.005, 0.015, 0.035), ear_w=0.03, collar=False, eye_size=0.22, iris="#120c0c",
        nose="#e58a96", ear_alert=0.15, leg_x=0.035, leg_r=0.014,
        front_leg=dict(at=-0.01, elbow_back=0.01, paw_h=0.012, paw_len=0.02, dz=-0.02),
        back_leg=dict(at=0.03, knee_fwd=0.03, hock_back=0.03, hock_h=0.02, dz=0.0),
        tail=[(0, 0), (-0.08, -0.04), (-0.18, -0.065), (-0.3, -0.07)], tail_r=0.011, tail_carry=0.0, walk_period=0.3,
        run_period=0.27, run_duty=0.18,
        colours=dict(body=("bands", "#7d7a78", "#8c8986", "#c9c2bb", 0.2, 0.22), head=("fur", "#8c8986"), muzzle=("face", "#a19d99"),
                     leg=("along", "#8c8986", "#e7a9ae", 0.55), ear=("ear_in", "#b99a9c", "#f0a7ae"), tail=("ringed", "#e2a1a7"),
                     paw=("fur", "#e7a9ae"), neck=("bands", "#8c8986", "#8c8986", "#c9c2bb", 0.2, 0.22))),
}


def painter(spec, rng, d):
    kind, args = spec[0], spec[1:]
    if kind == "fur":
        return A.fur(args[0], rng)
    if kind == "bands":
        return A.bands(args[0], args[1], args[2], rng, args[3], args[4])
    if kind == "along":
        return A.along(args[0], args[1], args[2], rng)
    if kind == "spots":
        return A.spots(args[0], args[1], rng, args[2], (0.05, 0.09))
    if kind == "face":
        return A.face(args[0], rng)
    if kind == "face_tip":
        return A.face(args[0], rng, patch=(args[1], args[2]))
    if kind == "tabby":
        return A.stripes(args[0], args[1], rng, args[2], 0.35)
    if kind == "tabby_leg":
        return A.along(A.stripes(args[0], args[1], rng, 4, 0.3), A.fur("#f7efe4", rng), 0.75, rng)
    if kind == "tabby_head":
        base = A.fur(args[0], rng)
        dark = A.hexrgb(args[1])

        def fn(u, v, r):
            # An "M" of stripes on the forehead: three short stripes on top, towards the front.
            col = base(u, v, r)
            a = A.np.minimum(u, 1 - u)
            s = A.np.abs(((u * 10) % 1.0) - 0.5) * 2
            m = A.smooth(0.65, 0.85, s) * A.smooth(0.2, 0.1, a) * A.smooth(0.3, 0.45, v) * A.smooth(0.85, 0.7, v)
            return A.mix(col, dark[None, None], m)

        return fn
    if kind == "ear_in":
        out, inner = A.fur(args[0], rng), A.fur(args[1], rng, 0.02)

        def fn(u, v, r):
            a = A.np.minimum(u, 1 - u)
            return A.mix(out(u, v, r), inner(u, v, r), A.smooth(0.2, 0.14, a) * A.smooth(0.95, 0.8, v))

        return fn
    if kind == "patch":
        base = A.spots(args[0], args[1], rng, 6, (0.05, 0.08))
        pc = A.hexrgb(args[1])

        def fn(u, v, r):
            # The black patch round the left eye (u ~ 0.85 is the +x side, the eye near the front).
            col = base(u, v, r)
            dd = A.np.hypot(A.np.minimum(abs(u - 0.84), 1 - abs(u - 0.84)) * 1.4, (v - 0.74))
            return A.mix(col, pc[None, None], A.smooth(0.17, 0.13, dd))

        return fn
    if kind == "brows":
        base = A.fur(args[0], rng)
        tan = A.hexrgb(args[1])

        def fn(u, v, r):
            col = base(u, v, r)
            m = 0
            for cu in (0.1, 0.9):
                dd = A.np.hypot(A.np.minimum(abs(u - cu), 1 - abs(u - cu)) * 1.6, (v - 0.8))
                m = A.np.maximum(m, A.smooth(0.07, 0.045, dd))
            # Tan cheeks underneath too.
            a = A.np.minimum(u, 1 - u)
            m = A.np.maximum(m, A.smooth(0.33, 0.4, a) * A.smooth(0.55, 0.7, v))
            return A.mix(col, tan[None, None], m)

        return fn
    if kind == "patches":
        base = A.bands(args[0], args[0], args[2], rng, 0.2, 0.2)
        dk = A.hexrgb(args[1])
        pts = rng.uniform(0, 1, (9, 2))
        rad = rng.uniform(0.08, 0.16, 9)
        grain = rng.uniform(0, 1, (64, 64))

        def fn(u, v, r):
            col = base(u, v, r)
            dd = A.np.full(u.shape, 9.0)
            for (pu, pv), rr in zip(pts, rad):
                du = A.np.minimum(abs(u - pu), 1 - abs(u - pu))
                dd = A.np.minimum(dd, A.np.hypot(du * 1.3, v - pv) / rr)
            g = grain[(v * 63).astype(int), (u * 63).astype(int)]
            # Ragged edges and scruffy streaks of darker hair.
            m = A.smooth(1.1, 0.7, dd + 0.4 * g) * 0.8 + 0.25 * (g > 0.8)
            return A.mix(col, dk[None, None], m)

        return fn
    if kind == "ringed":
        base = A.fur(args[0], rng, 0.03)

        def fn(u, v, r):
            s = A.np.abs(((v * 22) % 1.0) - 0.5)
            return base(u, v, r) * (1 - 0.12 * A.smooth(0.1, 0.0, s))[..., None]

        return fn
    raise ValueError(kind)


def make_atlas(d, seed):
    at = A.Atlas(256, 4, seed)
    rng = at.rng
    for cell in ("body", "head", "muzzle", "leg", "ear", "tail", "paw", "neck"):
        at.paint(cell, painter(d["colours"][cell], rng, d))
    at.paint("nose", A.fur(d["nose"], rng, 0.03))
    at.paint("eye", A.eye(d["iris"]))
    at.paint("collar", A.fur("#c62828", rng, 0.03, False))
    at.paint("tag", A.flat("#f2c037"))
    at.paint("mouth", A.flat("#3a1a1c"))
    at.paint("tuft", A.fur(d["colours"]["body"][2] if d["tufts"] else "#777777", rng, 0.15))
    return at


def build(name, d, seed):
    rig, j = A.quadruped_rig(d)
    at = make_atlas(d, seed)
    m = A.Mesh(at)
    L, zb = d["length"], d["height"]
    hw, ru = d["body_r"]
    P = A.p3

    # Torso: rump to chest, the chest deepest, the belly tucked up.
    f0, f1 = -L / 2 - ru * 0.75, L / 2 + ru * 0.6
    prof = [(0.0, 0, 0, 0), (0.05, 0.55, 0.6, 0.0), (0.15, 0.9, 0.9, 0.0), (0.3, 0.97, 0.95, 0.0), (0.5, 0.86, 0.82, 0.12),
            (0.7, 1.0, 1.05, -0.06), (0.85, 1.0, 1.08, -0.06), (0.95, 0.8, 0.9, 0.0), (1.0, 0, 0, 0)]
    if d["kind"] == "rat":  # pear shaped, the rump biggest
        prof = [(0.0, 0, 0, 0), (0.06, 0.7, 0.7, 0.0), (0.2, 1.05, 1.05, 0.05), (0.45, 1.0, 1.0, 0.05), (0.7, 0.82, 0.82, 0.0),
                (0.9, 0.62, 0.62, 0.0), (1.0, 0, 0, 0)]
    path, radii = [], []
    for t, sx, sz, dz in prof:
        f = f0 + (f1 - f0) * t
        path.append(P((f, zb + dz * ru)))
        radii.append((hw * sx, ru * sz) if sx > 0 else 0.0)
    span = f1 - f0
    m.loft(path, radii, "body", A.chain_weights(["hips", "spine", "chest"], [(0 - L * 0.2 - f0) / span, (L * 0.25 - f0) / span]),
           segs=12)

    # Neck: from inside the chest to inside the skull.
    nb, hd, sk = j["neck"], j["head"], j["skull"]
    dirn = (hd[0] - nb[0], hd[1] - nb[1])
    nl = math.hypot(*dirn)
    dirn = (dirn[0] / nl, dirn[1] / nl)
    nr = d.get("neck_r", (hw * 0.62, ru * 0.6))
    npath = [(nb[0] - dirn[0] * nl * 0.5, nb[1] - dirn[1] * nl * 0.5), nb, ((nb[0] + hd[0]) / 2, (nb[1] + hd[1]) / 2), hd, sk]
    nrad = [(nr[0] * 1.2, nr[1] * 1.3), (nr[0] * 1.1, nr[1] * 1.15), nr, (nr[0] * 0.9, nr[1] * 0.9), (nr[0] * 0.7, nr[1] * 0.7)]
    m.loft([P(p) for p in npath], nrad, "neck", A.chain_weights(["chest", "neck", "head"], [0.3, 0.75]), segs=10)
    if d["collar"]:
        c0 = (nb[0] + dirn[0] * nl * 0.15, nb[1] + dirn[1] * nl * 0.15)
        cpath = [(c0[0] - dirn[0] * 0.012, c0[1] - dirn[1] * 0.012), c0, (c0[0] + dirn[0] * 0.012, c0[1] + dirn[1] * 0.012)]
        cr = (nr[0] * 1.12 + 0.006, nr[1] * 1.1 + 0.006)
        m.loft([P(p) for p in cpath], [(cr[0] * 0.92, cr[1] * 0.92), cr, (cr[0] * 0.92, cr[1] * 0.92)], "collar",
               {"neck": 0.6, "chest": 0.4}, segs=12)
        # The tag hangs at the front of the collar, below the throat.
        down = (dirn[1], -dirn[0])
        tag = (c0[0] + down[0] * cr[1] * 1.05, c0[1] + down[1] * cr[1] * 1.05 - 0.012)
        m.ellipsoid(P(tag), (0.012, 0.016, 0.006), (0, -1, 0), "tag", {"neck": 0.6, "chest": 0.4}, rings=4, segs=6)

    # Head: skull, muzzle, lower jaw, nose, eyes, ears.
    skr = d["skull"]
    m.ellipsoid(P(sk), (skr[0], skr[1], skr[2]), (0, -1, 0), "head", "head", rings=8, segs=12)
    nose = j["nose"]
    mr = d["muzzle_r"]
    ms = (sk[0] + skr[2] * 0.35, sk[1] - skr[1] * d["muzzle_drop"] * 0.6)
    mpath = [ms, ((ms[0] * 0.4 + nose[0] * 0.6), (ms[1] * 0.4 + nose[1] * 0.6)), (nose[0] - 0.004, nose[1]), (nose[0] + 0.002, nose[1])]
    m.loft([P(p) for p in mpath], [mr, (mr[0] * 0.93, mr[1] * 0.92), (mr[0] * 0.8, mr[1] * 0.78), 0.0], "muzzle", "head", segs=10)
    jw = j["jaw"]
    jpath = [(jw[0] + skr[2] * 0.2, jw[1] + mr[1] * 0.2), ((jw[0] + nose[0]) / 2 + 0.01, nose[1] - mr[1] * 0.75),
             (nose[0] - 0.01, nose[1] - mr[1] * 0.72), (nose[0] - 0.004, nose[1] - mr[1] * 0.72)]
    m.loft([P(p) for p in jpath], [(mr[0] * 0.8, mr[1] * 0.45), (mr[0] * 0.72, mr[1] * 0.32), (mr[0] * 0.55, mr[1] * 0.25), 0.0],
           "muzzle", "jaw", segs=8)
    # The inside of the mouth, seen when the jaw drops.
    m.ellipsoid(P(((ms[0] + nose[0]) / 2, nose[1] - mr[1] * 0.45)), (mr[0] * 0.7, mr[1] * 0.3, (nose[0] - ms[0]) * 0.45), (0, -1, 0),
                "mouth", "head", rings=4, segs=8)
    nsz = (mr[0] * (0.55 if d["kind"] == "dog" else 0.35), mr[1] * (0.45 if d["kind"] == "dog" else 0.3), mr[0] * 0.35)
    m.ellipsoid(P((nose[0] + 0.002, nose[1] + mr[1] * 0.45)), nsz, (0, -1, 0), "nose", "head", rings=4, segs=8)
    er = skr[1] * d["eye_size"]
    for sx, side in ((1, ".L"), (-1, ".R")):
        # On the skull's surface, looking forward and a little out.
        dx, df, dz = 0.52, 0.72, 0.42
        n = math.sqrt(dx * dx + df * df + dz * dz)
        dx, df, dz = dx / n, df / n, dz / n
        c = (sx * skr[0] * dx * 0.92, -(sk[0] + skr[2] * df * 0.92), sk[1] + skr[1] * dz * 0.92)
        axis = A._norm((sx * 0.3, -1.0, 0.05))
        m.ellipsoid(c, (er, er, er * 0.75), axis, "eye", "head", rings=5, segs=8)
        # Ears
        bone = "ear" + side
        b0, b1 = rig.head(bone), rig.tail(bone)
        ew = d["ear_w"]
        if d["ear"] == "floppy":
            mid = A.lerp(b0, b1, 0.5)
            mid = (mid[0] + sx * 0.012, mid[1], mid[2])
            path = [b0, A.lerp(b0, mid, 0.5), mid, A.lerp(mid, b1, 0.6), b1]
            rad = [(0.012, ew * 0.5), (0.011, ew * 0.85), (0.01, ew), (0.01, ew * 0.85), 0.0]
        else:
            path = [A.lerp(b0, b1, -0.15), b0, A.lerp(b0, b1, 0.5), A.lerp(b0, b1, 0.85), b1]
            if d["ear"] == "round":
                rad = [(ew * 0.4, 0.004), (ew * 0.6, 0.005), (ew * 0.85, 0.005), (ew * 0.6, 0.004), 0.0]
            else:
                rad = [(ew * 0.9, 0.012), (ew, 0.012), (ew * 0.55, 0.009), (ew * 0.22, 0.006), 0.0]
        m.loft(path, rad, "ear", bone, segs=8, mirror=False)

    # Tail along its curve, tapering.
    pts = [P(p) for p in j["tail_pts"]]
    tp = A.curve(pts, 8)
    tr = d["tail_r"]
    flat_k = d.get("tail_flat", 1.0)
    rad = [(tr * (1 - 0.55 * i / 7) * flat_k, tr * (1 - 0.55 * i / 7)) for i in range(7)] + [0.0]
    rad[0] = (tr * 1.1 * flat_k, tr * 1.1)
    m.loft(tp, rad, "tail", A.chain_weights(["tail", "tail_tip"], [0.5]), segs=8)

    # Legs, then paws.
    lr = d["leg_r"]
    for sx, side in ((1, ".L"), (-1, ".R")):
        up, lo, paw = "front_upper" + side, "front_lower" + side, "front_paw" + side
        s0, e0, w0, t0 = A.f2(rig.head(up)), A.f2(rig.head(lo)), A.f2(rig.head(paw)), A.f2(rig.tail(paw))
        x = sx * d["leg_x"]
        pts = [(s0[0] + 0.01, s0[1] + ru * 0.55), (s0[0], s0[1] + ru * 0.15), s0, A.lerp(s0, e0, 0.5), e0, A.lerp(e0, w0, 0.5),
               (w0[0], w0[1] + 0.01), (w0[0] + 0.004, w0[1] - 0.004)]
        rad = [lr * 1.4, lr * 1.45, lr * 1.38, lr * 1.2, lr * 1.0, lr * 0.86, lr * 0.8, 0.0]
        wts = [{"chest": 1}, {"chest": 0.5, up: 0.5}, {up: 1}, {up: 1}, {up: 0.5, lo: 0.5}, {lo: 1}, {lo: 0.6, paw: 0.4}, {paw: 1}]
        m.loft([P(p, x) for p in pts], [(r * 0.9, r * 1.15) if r else 0.0 for r in rad],
               "leg", lambda fr, w=wts: w[round(fr * (len(w) - 1))], segs=8)
        pc = ((w0[0] + t0[0]) / 2 + 0.004, d["front_leg"]["paw_h"] * 0.5)
        m.ellipsoid(P(pc, x), (lr * 0.85, d["front_leg"]["paw_h"] * 0.5, (t0[0] - w0[0]) * 0.5 + lr * 0.45), (0, -1, 0), "paw",
                    {paw: 1}, rings=5, segs=8)
        up, lo, paw = "back_upper" + side, "back_lower" + side, "back_paw" + side
        h0, k0, o0, t0 = A.f2(rig.head(up)), A.f2(rig.head(lo)), A.f2(rig.head(paw)), A.f2(rig.tail(paw))
        pts = [(h0[0] + 0.01, h0[1] + ru * 0.5), h0, A.lerp(h0, k0, 0.5), k0, A.lerp(k0, o0, 0.5), o0, A.lerp(o0, t0, 0.5),
               (t0[0], t0[1] + d["back_leg"].get("paw_h", d["front_leg"]["paw_h"]) * 0.8)]
        rad = [lr * 2.0, lr * 2.1, lr * 1.8, lr * 1.2, lr * 0.98, lr * 0.82, lr * 0.75, 0.0]
        wts = [{"hips": 1}, {"hips": 0.4, up: 0.6}, {up: 1}, {up: 0.5, lo: 0.5}, {lo: 1}, {lo: 0.5, paw: 0.5}, {paw: 1}, {paw: 1}]
        m.loft([P(p, x) for p in pts], [(r * 0.85, r * 1.1) if r else 0.0 for r in rad],
               "leg", lambda fr, w=wts: w[round(fr * (len(w) - 1))], segs=8)
        # The thigh's muscle, so the hind leg reads below the body.
        tc = A.lerp(h0, k0, 0.45)
        ax = A._norm(A._sub(P(k0), P(h0)))
        m.ellipsoid(P(tc, x * 1.05), (lr * 1.5, lr * 2.1, math.dist(h0, k0) * 0.62), ax, "leg", {up: 1}, rings=6, segs=8)
        ph = d["front_leg"]["paw_h"]
        pc = (t0[0] + 0.006, ph * 0.5)
        m.ellipsoid(P(pc, x), (lr * 0.85, ph * 0.5, lr * 1.2), (0, -1, 0), "paw", {paw: 1}, rings=5, segs=8)

    if d.get("ruff"):
        # A fluffy chest under the throat, lighter underneath.
        m.ellipsoid(P((L / 2 + ru * 0.12, zb - ru * 0.1)), (hw * 0.72, ru * 0.6, ru * 0.42), A._norm((0, -0.5, -0.87)), "neck",
                    {"chest": 0.8, "neck": 0.2}, rings=6, segs=10)

    if d["tufts"]:
        # Scruffy tufts along the back, at the cheeks and the throat.
        tufts = [((-L * 0.3, zb + ru * 0.92), (0.0, 1), "hips"), ((-L * 0.05, zb + ru * 0.78), (0.2, 1), "spine"),
                 ((L * 0.2, zb + ru * 0.95), (-0.3, 1), "spine"), ((L * 0.42, zb + ru * 1.02), (-0.4, 1), "chest"),
                 ((nb[0] + 0.03, nb[1] - nr[1] * 0.9), (0.3, -1), "neck"), ((L * 0.3, zb - ru * 0.95), (0.0, -1), "chest"),
                 ((-L * 0.1, zb - ru * 0.6), (-0.2, -1), "spine")]
        for (f, z), (df, dz), bone in tufts:
            for sx in (-1, 1) if dz < 0 else (0,):
                base = (sx * hw * 0.4, -f, z)
                tip = (sx * hw * 0.55, -(f + df * 0.035), z + dz * 0.035)
                m.loft([base, A.lerp(base, tip, 0.5), tip], [(0.024, 0.02), (0.017, 0.014), 0.0], "tuft", bone, segs=5)
        for sx in (1, -1):
            base = (sx * skr[0] * 0.8, -(sk[0] + skr[2] * 0.1), sk[1] - skr[1] * 0.35)
            tip = (sx * (skr[0] + 0.04), -(sk[0] - 0.02), sk[1] - skr[1] * 0.6)
            m.loft([base, A.lerp(base, tip, 0.5), tip], [(0.02, 0.02), (0.012, 0.012), 0.0], "tuft", "head", segs=5)

    if d["kind"] == "cat":
        # Whiskers, three a side, fanning out from the muzzle.
        for sx in (1, -1):
            for k, dz in enumerate((0.012, 0.0, -0.012)):
                base = (sx * mr[0] * 0.7, -(nose[0] - 0.01), nose[1] - mr[1] * 0.2)
                tip = (sx * (mr[0] + 0.07), -(nose[0] - 0.03 + 0.01 * k), nose[1] - mr[1] * 0.2 + dz * 2.5)
                m.loft([base, tip], [(0.0016, 0.0016), (0.0008, 0.0008)], "paw", "head", segs=3)

    return rig, j, m, at


def attach_points(d, j):
    """Where hats and glasses sit on the model, in the engine's axes (x, y up, z forward)."""
    sk, skr = j["skull"], d["skull"]
    hat = (0.0, round(sk[1] + skr[1] * 0.92, 3), round(sk[0] - skr[2] * 0.05, 3))
    eyes_f = sk[0] + skr[2] * 0.78
    glasses = (0.0, round(sk[1] + skr[1] * 0.38, 3), round(eyes_f + 0.025, 3))
    # Hats and glasses are made for a head 0.2 m wide.
    return {"head_bone": (0.0, round(j["head"][1], 3), round(j["head"][0], 3)), "hat": hat, "glasses": glasses,
            "scale": round(skr[0] * 2 / 0.2, 2)}


def make_animal(name, out_dir, seed):
    import bpy

    d = ANIMALS[name]
    A.clear_scene()
    rig, j, mesh, at = build(name, d, seed)
    img = A.atlas_image(at, name + "_fur")
    mat = A.material(name + "_fur", img)
    body = A.mesh_object(mesh, "Body", mat)
    arm = A.armature(rig, name.capitalize())
    A.skin(body, arm, mesh)
    kind = d["kind"]
    clip_set = A.clips(rig, d, kind)
    if kind == "rat":
        clip_set = {k: v for k, v in clip_set.items() if k in ("idle", "walk", "run", "jump", "talk", "lie", "sit", "eat")}
    A.key_clips(arm, rig, clip_set)
    bpy.context.scene.frame_set(0)
    path = os.path.join(out_dir, "animals", name + ".glb")
    A.export_glb(path)
    info = attach_points(d, j)
    print("ANIMAL %s tris=%d joints=%d clips=%s" % (name, mesh.triangles(), len(rig.order), ",".join(sorted(clip_set))))
    print("ATTACH %s %s" % (name, json.dumps(info)))


# ---------------------------------------------------------------------------------------------
# Hats and glasses: rigid props, each standing on its origin (a hat's brim on y = 0, a pair of
# glasses centred on the bridge), facing +z.


def prop_mesh(name, build_fn, colours, out):
    A.clear_scene()
    at = A.Atlas(128, 4, 3)
    rng = at.rng
    for cell, col in colours:
        at.paint(cell, col if callable(col) else A.fur(col, rng, 0.03, False))
    m = A.Mesh(at)
    build_fn(m)
    img = A.atlas_image(at, name + "_tex")
    mat = A.material(name, img, rough=0.6)
    A.mesh_object(m, name.capitalize(), mat)
    A.export_glb(out, animations=False)
    print("PROP %s tris=%d" % (name, m.triangles()))


def disc(m, z, r, h, cell, segs=16, dome=False):
    if dome:
        path, rad = [], []
        for i in range(6):
            th = (math.pi / 2) * i / 5
            path.append((0, 0, z + h * math.sin(th)))
            rad.append((r * math.cos(th), r * math.cos(th)) if i < 5 else 0.0)
        return m.loft(path, rad, cell, "x", segs, up=(0, -1, 0))
    return m.loft([(0, 0, z), (0, 0, z), (0, 0, z + h), (0, 0, z + h)], [0.0, (r, r), (r, r), 0.0], cell, "x", segs, up=(0, -1, 0))


def hats(out_dir):
    P = os.path.join(out_dir, "props")

    def cap(m):  # a blue baseball cap with its peak forward
        disc(m, 0.0, 0.105, 0.09, "crown", 14, dome=True)
        disc(m, 0.0, 0.106, 0.012, "band", 14)
        m.loft([(0, -0.06, 0.008), (0, -0.12, 0.004), (0, -0.165, -0.006)], [(0.085, 0.005), (0.075, 0.005), (0.04, 0.004)], "peak", "x",
               10)
        disc(m, 0.087, 0.013, 0.01, "band", 8)

    prop_mesh("hat_0", cap, [("crown", "#1976d2"), ("band", "#0d47a1"), ("peak", "#0d47a1")], os.path.join(P, "hat_0.glb"))

    def top_hat(m):  # a black top hat with a red band
        disc(m, 0.0, 0.14, 0.012, "felt", 18)
        m.loft([(0, 0, 0.01), (0, 0, 0.01), (0, 0, 0.17), (0, 0, 0.17)], [0.0, (0.08, 0.08), (0.087, 0.087), 0.0], "felt", "x", 16,
               up=(0, -1, 0))
        disc(m, 0.012, 0.082, 0.035, "band", 16)

    prop_mesh("hat_1", top_hat, [("felt", "#1c1c1c"), ("band", "#c62828")], os.path.join(P, "hat_1.glb"))

    def party(m):  # a striped party cone with a yellow pom-pom
        m.loft([(0, 0, 0), (0, 0, 0.0), (0, 0, 0.08), (0, 0, 0.16), (0, 0, 0.23)], [0.0, (0.075, 0.075), (0.05, 0.05), (0.024, 0.024), 0.0],
               "cone", "x", 14, up=(0, -1, 0))
        m.ellipsoid((0, 0, 0.24), (0.03, 0.03, 0.03), (0, 0, 1), "pom", "x", rings=5, segs=8)

    def candy(u, v, r):
        s = ((u * 6 + v * 2) % 1.0) < 0.5
        return A.np.where(s[..., None], A.hexrgb("#e91e63")[None, None], A.hexrgb("#fdd835")[None, None])

    prop_mesh("hat_2", party, [("cone", candy), ("pom", "#ffeb3b")], os.path.join(P, "hat_2.glb"))

    def straw(m):  # a sun hat: wide brown brim, a low crown and a dark band
        disc(m, 0.0, 0.19, 0.01, "brim", 20)
        m.loft([(0, 0, 0.005), (0, 0, 0.005), (0, 0, 0.075), (0, 0, 0.1), (0, 0, 0.1)],
               [0.0, (0.095, 0.095), (0.09, 0.09), (0.058, 0.058), 0.0], "crown", "x", 16, up=(0, -1, 0))
        disc(m, 0.008, 0.098, 0.026, "band", 16)

    prop_mesh("hat_3", straw, [("brim", "#8d6e63"), ("crown", "#a1887f"), ("band", "#4e342e")], os.path.join(P, "hat_3.glb"))

    def ring_frame(m, cx, r, cell, segs=12, k=0.012):
        # A rim round a lens, as a tube bent round it.
        pts = [(cx + r * math.cos(2 * math.pi * i / segs), 0.0, r * math.sin(2 * math.pi * i / segs)) for i in range(segs + 1)]
        m.loft(pts, [(k * 0.5, k * 0.5)] * (segs + 1), cell, "x", 5, up=(0, -1, 0))

    def lens(m, cx, rx, rz, cell, segs=12, rot=0.0):
        path = [(cx, 0.004, 0), (cx, 0.004, 0), (cx, -0.004, 0), (cx, -0.004, 0)]
        m.loft(path, [0.0, (rx, rz), (rx, rz), 0.0], cell, "x", segs, up=(0, 0, 1), twist=rot)

    def temples(m, x, cell):
        for sx in (1, -1):
            m.loft([(sx * x, 0.0, 0.0), (sx * (x + 0.01), 0.08, 0.005), (sx * (x + 0.01), 0.14, -0.015)], [(0.004, 0.004)] * 3, cell, "x", 4)

    def round_glasses(m):
        for sx in (1, -1):
            lens(m, sx * 0.05, 0.036, 0.036, "lens")
            ring_frame(m, sx * 0.05, 0.038, "frame", k=0.009)
        m.loft([(-0.014, 0, 0.008), (0, 0, 0.013), (0.014, 0, 0.008)], [(0.004, 0.004)] * 3, "frame", "x", 5)
        temples(m, 0.088, "frame")

    prop_mesh("glasses_0", round_glasses, [("lens", "#90caf9"), ("frame", "#212121")], os.path.join(P, "glasses_0.glb"))

    def shades(m):
        for sx in (1, -1):
            lens(m, sx * 0.05, 0.046, 0.028, "lens", 10)
        m.loft([(-0.1, -0.004, 0.027), (0.1, -0.004, 0.027)], [(0.006, 0.006)] * 2, "frame", "x", 6)
        temples(m, 0.095, "frame")

    prop_mesh("glasses_1", shades, [("lens", "#111111"), ("frame", "#616161")], os.path.join(P, "glasses_1.glb"))

    def star_glasses(m):  # pink diamond-shaped party glasses
        for sx in (1, -1):
            lens(m, sx * 0.052, 0.045, 0.038, "lens", 4, rot=0.0)
        m.loft([(-0.014, 0, 0.0), (0.014, 0, 0.0)], [(0.005, 0.005)] * 2, "frame", "x", 5)
        temples(m, 0.09, "frame")

    prop_mesh("glasses_2", star_glasses, [("lens", "#f06292"), ("frame", "#ad1457")], os.path.join(P, "glasses_2.glb"))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out_dir = argv[0] if argv else os.path.join(HERE, "..", "data", "models")
    names = argv[1:] or list(ANIMALS) + ["props"]
    for i, name in enumerate(ANIMALS):
        if name in names:
            make_animal(name, out_dir, 11 + i)
    if "props" in names:
        hats(out_dir)


main()
