"""Furniture for the family's house and the town's interiors: data/models/furniture/<name>.glb.

Run headless: blender -b --factory-startup --python art/furniture.py -- [out dir]

Every piece stands on y = 0, centred on x/z, its front towards +z (a bed's head at -z, a shelf's
goods towards +z; the market's gondolas run along z with goods on both x sides). Sizes match the
boxes the pieces replace, so data/templates/furniture.json can keep their colliders."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import props  # noqa: E402
from props import Piece, material  # noqa: E402

PIECES = {}


def piece(fn):
    PIECES[fn.__name__] = fn
    return fn


# --- shared materials -------------------------------------------------------------------------

# Woods are flat colours: a grain too fine to see from the game's cameras would cost each piece a
# draw call more (the floors keep their boards).
def oak():
    return material("oak", "#b78b60")


def walnut():
    return material("walnut", "#7a5034")


def painted(name="painted_white", color="#f1efe9"):
    return material(name, color, rough=0.6)


def steel():
    return material("steel", "#c9ccd1", rough=0.35, metal=0.6)


def dark_metal():
    return material("dark_metal", "#3b3e44", rough=0.4, metal=0.5)


def porcelain():
    return material("porcelain", "#f7f8fa", rough=0.2)


def fabric(name, color):
    # Flat: a weave too fine to see from the game's cameras would cost a draw call of its own.
    return material(name, color, rough=0.9)


def black():
    return material("black_plastic", "#1c1d20", rough=0.5)


def water():
    return material("water_blue", "#7fc4e8", rough=0.1)


# --- kitchen ----------------------------------------------------------------------------------

@piece
def stove(p):
    """The cooker: 0.9 x 0.95 x 0.72, four burners, an oven door with a window, four dials."""
    W, H, D = 0.9, 0.95, 0.72
    s, top = steel(), H - 0.07
    p.box((W, top - 0.03, D), (0, (top - 0.03) / 2, 0), s)
    p.box((W, 0.03, D), (0, top - 0.015, 0), material("cooktop", "#101012", rough=0.3))
    p.box((W, 0.16, 0.06), (0, top + 0.08, -D / 2 + 0.03), s)
    ring = material("burner", "#474545")
    for x, z in ((-0.2, -0.12), (0.2, -0.12), (-0.2, 0.15), (0.2, 0.15)):
        p.cyl(0.085, 0.014, (x, top + 0.007, z), ring, seg=12)
    p.box((0.8, 0.5, 0.02), (0, 0.42, D / 2 + 0.01), s)
    p.box((0.56, 0.26, 0.006), (0, 0.43, D / 2 + 0.023), material("oven_glass", "#24272e", rough=0.1))
    p.box((0.1, 0.2, 0.007), (-0.12, 0.45, D / 2 + 0.024), material("glass_glint", "#6c7480", rough=0.1), rot_y=0.0)
    p.box((0.66, 0.028, 0.028), (0, 0.63, D / 2 + 0.06), s)
    p.box((0.8, 0.1, 0.02), (0, 0.08, D / 2 + 0.01), s)
    k = black()
    for x in (-0.3, -0.1, 0.1, 0.3):
        p.cyl(0.025, 0.03, (x, top - 0.1, D / 2 + 0.015), k, axis="z", seg=10)


def _cabinet(p, w, h, d, x0=0.0, doors=2, body=None, front=None, top=None, handle=None, plinth=0.08):
    """A base cupboard of w x h x d centred at x0: plinth, carcass, doors with handles, a worktop."""
    body = body or painted()
    front = front or material("cupboard_front", "#e9e4da", rough=0.5)
    handle = handle or steel()
    p.box((w, plinth, d - 0.06), (x0, plinth / 2, -0.03), black())
    p.box((w, h - plinth - 0.04, d - 0.02), (x0, plinth + (h - plinth - 0.04) / 2, -0.01), body)
    if top is not False:
        p.box((w + 0.01, 0.04, d), (x0, h - 0.02, 0), top or material("worktop", "#d8c4a0"))
    dw = w / doors
    for i in range(doors):
        cx = x0 - w / 2 + dw * (i + 0.5)
        p.box((dw - 0.02, h - plinth - 0.08, 0.02), (cx, plinth + (h - plinth - 0.04) / 2, d / 2), front)
        hx = cx + (dw / 2 - 0.06) * (1 if i % 2 == 0 else -1) if doors > 1 else cx + dw / 2 - 0.06
        p.box((0.02, 0.14, 0.025), (hx, h - 0.2, d / 2 + 0.02), handle)


@piece
def sink_unit(p):
    """Kitchen sink in its cupboard: 0.8 x 0.92 x 0.7, basin and a tap."""
    _cabinet(p, 0.8, 0.92, 0.7, top=False)
    s = steel()
    p.box((0.81, 0.04, 0.7), (0, 0.9, 0), s)
    p.box((0.56, 0.02, 0.44), (0, 0.915, 0.02), material("basin_dark", "#6f747b", rough=0.2, metal=0.5))
    p.cyl(0.02, 0.3, (0, 1.07, -0.26), s, seg=8)
    p.cyl(0.018, 0.2, (0, 1.21, -0.17), s, axis="z", seg=8)
    p.cyl(0.025, 0.05, (0.12, 0.95, -0.27), s, seg=8)


@piece
def kitchen_counter(p):
    """The family's kitchen run, 6.0 x 0.9 x 0.7: cupboards with gaps for the cooker (x -2.95..-2.05)
    and the sink unit (x 1.8..2.6), wall cupboards and a cooker hood above."""
    spans = [(-3.0, -2.95), (-2.05, 1.8), (2.6, 3.0)]
    for a, b in spans:
        w = b - a
        if w < 0.1:
            continue
        _cabinet(p, w, 0.9, 0.7, x0=(a + b) / 2, doors=max(1, round(w / 0.6)))
    # Wall cupboards against the wall behind (-z), the cooker hood over the cooker.
    front = material("cupboard_front", "#e9e4da", rough=0.5)
    for a, b in ((-3.0, -3.0 + 0.0), (-1.95, 1.7)):
        if b - a < 0.1:
            continue
        n = max(1, round((b - a) / 0.6))
        dw = (b - a) / n
        p.box((b - a, 0.7, 0.35), ((a + b) / 2, 1.85, -0.175), painted())
        for i in range(n):
            cx = a + dw * (i + 0.5)
            p.box((dw - 0.02, 0.66, 0.02), (cx, 1.85, 0.01), front)
            p.box((0.1, 0.02, 0.025), (cx, 1.56, 0.03), steel())
    p.box((0.9, 0.12, 0.45), (-2.5, 1.7, -0.125), steel())
    p.box((0.3, 0.5, 0.25), (-2.5, 2.0, -0.225), steel())
    # Splashback tiles between worktop and wall cupboards.
    p.box((6.0, 0.6, 0.02), (0, 1.2, -0.34), material("tile_white", texture=props.tex_tiles(), rough=0.3), uv=4)


@piece
def fridge(p):
    """A tall fridge-freezer, 0.8 x 1.9 x 0.9."""
    w, h, d = 0.8, 1.9, 0.9
    white = material("appliance_white", "#eef0f2", rough=0.3)
    p.box((w, h - 0.02, d - 0.04), (0, h / 2, -0.02), white)
    p.box((w - 0.02, 1.16, 0.04), (0, 1.3, d / 2 - 0.02), white)
    p.box((w - 0.02, 0.66, 0.04), (0, 0.36, d / 2 - 0.02), white)
    p.box((w - 0.02, 0.015, 0.05), (0, 0.71, d / 2 - 0.02), material("gap_grey", "#9aa0a6"))
    s = steel()
    p.box((0.03, 0.5, 0.04), (-w / 2 + 0.07, 1.25, d / 2 + 0.02), s)
    p.box((0.03, 0.3, 0.04), (-w / 2 + 0.07, 0.5, d / 2 + 0.02), s)
    for i, c in enumerate(("#e53935", "#fdd835", "#43a047")):
        p.box((0.06, 0.06, 0.01), (0.05 + i * 0.09, 1.5 - i * 0.07, d / 2 + 0.005), material("magnet%d" % i, c))


@piece
def dining_table(p):
    """2.2 x 0.76 x 1.2, a wooden top on four legs."""
    w, h, d = 2.2, 0.76, 1.2
    p.box((w, 0.05, d), (0, h - 0.025, 0), oak(), uv=1.5)
    p.box((w - 0.2, 0.08, d - 0.2), (0, h - 0.09, 0), oak())
    p.legs(w, d, h - 0.05, 0.07, oak(), inset=0.06)


@piece
def chair(p):
    """A dining chair, 0.45 x 0.46 seat, its back at -z up to 0.95."""
    w = 0.45
    p.box((w, 0.04, w), (0, 0.44, 0), walnut())
    p.legs(w, w, 0.42, 0.04, walnut())
    for sx in (-1, 1):
        p.box((0.04, 0.52, 0.04), (sx * (w / 2 - 0.02), 0.72, -w / 2 + 0.02), walnut())
    p.box((w, 0.18, 0.03), (0, 0.86, -w / 2 + 0.02), walnut())
    p.box((w - 0.06, 0.04, w - 0.06), (0, 0.475, 0.01), fabric("seat_pad", "#c0504d"))


# --- living room ------------------------------------------------------------------------------

@piece
def sofa(p):
    """A three-seat sofa, 3.2 x 0.7 x 1.0, its back (0.25 deep, up to 1.1) behind at z -0.5..-0.75."""
    f = fabric("sofa_green", "#4f9a55")
    w = 3.2
    p.box((w, 0.14, 1.0), (0, 0.1, 0), walnut())
    p.box((w - 0.4, 0.22, 0.95), (0, 0.28, 0.02), f)
    for i in range(3):
        p.box(((w - 0.4) / 3 - 0.03, 0.14, 0.8), (-(w - 0.4) / 3 + i * (w - 0.4) / 3, 0.46, 0.08), fabric("cushion_green", "#5fae64"))
    for sx in (-1, 1):
        p.box((0.2, 0.62, 1.0), (sx * (w / 2 - 0.1), 0.4, 0), f)
    p.box((w, 0.85, 0.25), (0, 0.66, -0.625), f)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box((0.06, 0.05, 0.06), (sx * (w / 2 - 0.1), 0.015, sz * 0.4), black())


@piece
def armchair(p):
    """A single armchair, 0.95 x 0.9 x 0.9."""
    f = fabric("armchair_red", "#b5563c")
    p.box((0.95, 0.34, 0.9), (0, 0.22, 0), f)
    p.box((0.6, 0.12, 0.7), (0, 0.45, 0.08), fabric("cushion_red", "#c86a4e"))
    for sx in (-1, 1):
        p.box((0.17, 0.62, 0.9), (sx * 0.39, 0.36, 0), f)
    p.box((0.95, 0.85, 0.2), (0, 0.47, -0.35), f)
    p.legs(0.9, 0.85, 0.05, 0.05, black())


@piece
def coffee_table(p):
    """1.4 x 0.5 x 0.8, a top with a shelf under it."""
    w, h, d = 1.4, 0.5, 0.8
    p.box((w, 0.05, d), (0, h - 0.025, 0), walnut(), uv=1.5)
    p.box((w - 0.12, 0.03, d - 0.12), (0, 0.12, 0), walnut())
    p.legs(w, d, h - 0.05, 0.06, walnut(), inset=0.02)
    p.box((0.32, 0.04, 0.24), (0.3, h + 0.02, 0.05), material("magazine", "#e8505b"))
    p.cyl(0.05, 0.1, (-0.35, h + 0.05, -0.1), material("mug_white", "#fafafa"), seg=10)


@piece
def tv(p):
    """A television on its stand: stand 2.0 x 0.5 x 0.45 at z 0.1, screen 1.8 x 1.0 x 0.12 (y 0.4..1.4, z 0)."""
    p.box((2.0, 0.5, 0.45), (0, 0.25, 0.1), walnut())
    for x in (-0.5, 0.5):
        p.box((0.9, 0.3, 0.02), (x, 0.25, 0.33), material("walnut_door", "#6a4530"))
    p.box((1.8, 1.0, 0.06), (0, 0.92, -0.02), black())
    p.box((1.7, 0.9, 0.01), (0, 0.92, 0.015), material("tv_screen", texture=props.tex_screen()))
    p.box((0.4, 0.03, 0.2), (0, 0.515, -0.02), black())
    p.box((0.08, 0.1, 0.04), (0, 0.56, -0.04), black())


@piece
def floor_lamp(p):
    """A standard lamp, 0.3 x 1.6 x 0.3."""
    m = dark_metal()
    p.cyl(0.15, 0.03, (0, 0.015, 0), m, seg=12)
    p.cyl(0.015, 1.3, (0, 0.68, 0), m, seg=6)
    p.cyl(0.16, 0.3, (0, 1.45, 0), material("lamp_shade", "#fff2b0", rough=0.9), r2=0.1, seg=12)


@piece
def vase(p):
    """A floor vase with flowers, 0.35 x 0.6 x 0.35."""
    p.cyl(0.12, 0.4, (0, 0.2, 0), material("vase_red", "#d84a3a", rough=0.3), r2=0.08, seg=12)
    p.cyl(0.09, 0.06, (0, 0.43, 0), material("vase_red", "#d84a3a"), r2=0.11, seg=12)
    green = material("leaf_green", "#3f8f3a")
    for i, (x, z) in enumerate(((0, 0), (0.07, 0.03), (-0.06, 0.05), (0.02, -0.07))):
        p.cyl(0.008, 0.2, (x, 0.54, z), green, seg=4, smooth=False)
        p.sphere(0.045, (x * 1.4, 0.65, z * 1.4), material("bloom%d" % (i % 2), ("#ffd54f", "#f06292")[i % 2]), seg=6, rings=4)


@piece
def plant(p):
    """A potted plant, 0.4 x 0.7 x 0.4."""
    p.cyl(0.17, 0.3, (0, 0.15, 0), material("terracotta", "#c46a3e"), r2=0.2, seg=10)
    p.cyl(0.18, 0.02, (0, 0.3, 0), material("soil", "#4a3426"), seg=10)
    leaf = material("leaf_green", "#3f8f3a")
    p.sphere(0.2, (0, 0.5, 0), leaf, seg=8, rings=5, scale=(1, 1.1, 1))
    p.sphere(0.12, (0.08, 0.64, 0.05), material("leaf_light", "#5aac4e"), seg=6, rings=4)


@piece
def rug(p):
    """A patterned rug, 2.4 x 0.02 x 1.8."""
    import numpy as np
    n = 64
    y, x = np.mgrid[0:n, 0:n] / n
    t = np.zeros((n, n, 3))
    t[:] = props._hex("#c8643c")
    border = (np.minimum(np.minimum(x, 1 - x), np.minimum(y, 1 - y)) < 0.1)
    inner = (np.minimum(np.minimum(x, 1 - x), np.minimum(y, 1 - y)) < 0.13) & ~border
    diamond = (np.abs(x - 0.5) + np.abs(y - 0.5)) < 0.22
    t[border] = props._hex("#3f5a8a")
    t[inner] = props._hex("#f0dcb0")
    t[diamond] = props._hex("#f0dcb0")
    t[(np.abs(x - 0.5) + np.abs(y - 0.5)) < 0.12] = props._hex("#3f5a8a")
    m = material("rug", texture=t)
    p.box((2.4, 0.02, 1.8), (0, 0.01, 0), m, uv=1.0)
    # Stretch the pattern once over the top: project per size instead of per metre.
    obj = p.parts["Body"][-1]
    uvl = obj.data.uv_layers[0]
    for poly in obj.data.polygons:
        for li in poly.loop_indices:
            co = obj.data.vertices[obj.data.loops[li].vertex_index].co
            uvl.data[li].uv = (co.x / 2.4 + 0.5, co.y / 1.8 + 0.5)


# --- bedrooms ---------------------------------------------------------------------------------

def _bed(p, w, d, duvet, pillows):
    # The duvet's top at 0.64, level with the top of the box the bed's collider keeps (0.6), so
    # what the scenes lay on the bed (a book, the baby) rests on it.
    frame = walnut()
    p.box((w, 0.25, d), (0, 0.2, 0), frame)
    p.legs(w, d, 0.08, 0.08, frame)
    p.box((w - 0.06, 0.25, d - 0.1), (0, 0.44, 0.02), material("mattress", "#f4f1ea"))
    p.box((w - 0.02, 0.08, d * 0.7), (0, 0.6, d * 0.14), fabric("duvet_" + duvet[0], duvet[1]))
    p.box((w - 0.0, 0.06, 0.3), (0, 0.61, d * 0.14 - d * 0.35 + 0.15), fabric("duvet_fold_" + duvet[0], duvet[2]))
    pw = (w - 0.2) / pillows
    for i in range(pillows):
        p.box((pw - 0.06, 0.14, 0.38), (-w / 2 + 0.1 + pw * (i + 0.5), 0.62, -d / 2 + 0.3), material("pillow", "#ffffff", rough=0.9))
    p.box((w + 0.04, 1.0, 0.08), (0, 0.5, -d / 2 - 0.04), frame)
    p.box((w + 0.04, 0.06, 0.12), (0, 1.02, -d / 2 - 0.04), frame)


@piece
def bed_parents(p):
    """The parents' double bed, 2.0 x 0.6 x 2.4 (the headboard behind, to z -1.28)."""
    _bed(p, 2.0, 2.4, ("purple", "#7b3fa0", "#9a5cbf"), 2)


@piece
def bed_son(p):
    """The son's bed, 1.4 x 0.6 x 2.2, a blue duvet with stars."""
    _bed(p, 1.4, 2.2, ("blue", "#2a7fd4", "#5aa6ee"), 1)
    star = material("star_yellow", "#ffd54f")
    for x, z in ((-0.3, 0.2), (0.25, 0.45), (-0.1, 0.7), (0.35, 0.0)):
        p.box((0.1, 0.01, 0.1), (x, 0.645, z), star, rot_y=0.785)


@piece
def cot(p):
    """A baby's cot on tall legs, 1.2 x 0.9 x 0.7 to the top of its mattress (where the scenes lay the
    baby), white bars up to 1.2 round it."""
    w, h, d = 1.2, 1.2, 0.7
    white = painted()
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.box((0.05, h, 0.05), (sx * (w / 2 - 0.025), h / 2, sz * (d / 2 - 0.025)), white)
    p.box((w - 0.04, 0.06, d - 0.04), (0, 0.78, 0), white)
    for y in (0.84, h - 0.03):
        for sz in (-1, 1):
            p.box((w, 0.04, 0.04), (0, y, sz * (d / 2 - 0.025)), white)
        for sx in (-1, 1):
            p.box((0.04, 0.04, d), (sx * (w / 2 - 0.025), y, 0), white)
    for i in range(1, 10):
        x = -w / 2 + i * w / 10
        for sz in (-1, 1):
            p.box((0.025, h - 0.87, 0.025), (x, 0.84 + (h - 0.87) / 2, sz * (d / 2 - 0.025)), white)
    for i in range(1, 5):
        z = -d / 2 + i * d / 5
        for sx in (-1, 1):
            p.box((0.025, h - 0.87, 0.025), (sx * (w / 2 - 0.025), 0.84 + (h - 0.87) / 2, z), white)
    p.box((w - 0.1, 0.1, d - 0.1), (0, 0.86, 0), fabric("cot_sheet", "#a8d8f0"))
    p.box((w - 0.1, 0.02, 0.2), (0, 0.2, 0), white)


@piece
def nightstand(p):
    """A bedside table, 0.6 x 0.6 x 0.6, one drawer."""
    p.box((0.6, 0.55, 0.58), (0, 0.325, -0.01), walnut())
    p.legs(0.6, 0.58, 0.05, 0.05, walnut())
    p.box((0.52, 0.2, 0.02), (0, 0.45, 0.29), material("walnut_door", "#6a4530"))
    p.box((0.1, 0.02, 0.03), (0, 0.45, 0.31), steel())


@piece
def wardrobe(p):
    """A double wardrobe about the centre of its box (the scene hinges its doors). "Body": the
    carcass, 0.9 x 2.2 x 2.0, open on its -x side, clothes on a rail inside; "DoorL" and "DoorR":
    the doors (0.05 x 2.1 x 0.95) about their own centres, handles on -x towards the middle."""
    w, h, d = 0.9, 2.2, 2.0
    body = walnut()
    p.box((w - 0.05, 0.08, d), (0.025, -h / 2 + 0.04, 0), body)
    p.box((w + 0.04, 0.08, d + 0.06), (0, h / 2 - 0.04, 0), body)
    for sz in (-1, 1):
        p.box((w - 0.05, h - 0.16, 0.04), (0.025, 0, sz * (d / 2 - 0.02)), body)
    p.box((0.04, h - 0.16, d), (w / 2 - 0.02, 0, 0), body)
    p.box((0.03, 0.03, d - 0.1), (0.05, 0.75, 0), steel())
    for i, c in enumerate(("#3f6fb5", "#e0e0e0", "#b23a3a", "#4a4a4a", "#d9a441")):
        p.box((0.5, 0.8, 0.06), (0.05, 0.33, -0.7 + i * 0.35), material("shirt%d" % i, c))
    door = material("wardrobe_door", "#8d6448")
    panel = material("door_panel", "#7a553a")
    for node, side in (("DoorL", 1), ("DoorR", -1)):
        p.box((0.05, 2.1, 0.95), (0, 0, 0), door, node=node)
        p.box((0.02, 1.7, 0.7), (-0.03, 0, 0), panel, node=node)
        p.box((0.04, 0.25, 0.04), (-0.05, 0.05, side * 0.4), steel(), node=node)


@piece
def desk(p):
    """The son's desk with its lamp and books, 1.6 x 0.8 x 0.7."""
    w, h, d = 1.6, 0.8, 0.7
    p.box((w, 0.04, d), (0, h - 0.02, 0), oak(), uv=1.5)
    p.box((0.45, h - 0.04, d - 0.04), (w / 2 - 0.225, (h - 0.04) / 2, 0), oak())
    for i in range(3):
        p.box((0.41, 0.2, 0.02), (w / 2 - 0.225, 0.14 + i * 0.24, d / 2 - 0.01), painted("drawer_blue", "#4f8fd8"))
    p.box((0.04, h - 0.04, d - 0.04), (-w / 2 + 0.02, (h - 0.04) / 2, 0), oak())
    p.box((w - 0.1, 0.4, 0.02), (0, h - 0.3, -d / 2 + 0.03), oak())
    m = material("lamp_green", "#3d9a5a", rough=0.4)
    p.cyl(0.08, 0.02, (-0.55, h + 0.01, -0.15), m, seg=10)
    p.box((0.02, 0.36, 0.02), (-0.55, h + 0.19, -0.15), m, rot_y=0.0)
    p.cyl(0.1, 0.14, (-0.5, h + 0.34, -0.1), m, r2=0.04, seg=10)
    p.box((0.3, 0.04, 0.22), (0.1, h + 0.02, 0.05), material("exercise_book", "#f5e6a8"))
    p.box((0.22, 0.03, 0.3), (0.45, h + 0.015, -0.05), material("magazine", "#e8505b"))
    p.box((0.4, 0.28, 0.02), (0.2, h + 0.15, -0.25), black())


@piece
def desk_chair(p):
    """A swivel chair, a 0.5 x 0.5 footprint."""
    m = dark_metal()
    for i in range(5):
        import math
        a = i * 2 * math.pi / 5
        p.box((0.04, 0.03, 0.24), (math.sin(a) * 0.11, 0.03, math.cos(a) * 0.11), m, rot_y=a)
    p.cyl(0.025, 0.36, (0, 0.22, 0), m, seg=8)
    f = fabric("desk_chair", "#2f4f7f")
    p.box((0.46, 0.08, 0.44), (0, 0.44, 0.02), f)
    p.box((0.44, 0.45, 0.07), (0, 0.76, -0.21), f)


@piece
def bookshelf(p):
    """A bookcase, 2.0 x 1.8 x 0.35, four shelves of books."""
    w, h, d = 2.0, 1.8, 0.35
    wood = oak()
    p.box((w, h, 0.02), (0, h / 2, -d / 2 + 0.01), wood)
    for sx in (-1, 1):
        p.box((0.03, h, d), (sx * (w / 2 - 0.015), h / 2, 0), wood)
    p.box((0.03, h, d), (0, h / 2, 0), wood)
    books = material("books", texture=props.tex_books())
    for i in range(5):
        y = 0.04 + i * 0.43
        p.box((w, 0.03, d), (0, y, 0), wood)
        if i < 4:
            for sx in (-1, 1):
                bw = w / 2 - 0.06 - (0.25 if (i + (sx > 0)) % 3 == 0 else 0)
                p.box((bw, 0.3, d - 0.08), (sx * (0.03 + bw / 2 + 0.005), y + 0.165, 0), books, uv=0.9)


@piece
def piano(p):
    """An upright piano, 1.5 x 1.25 x 0.6, its keyboard at z 0.3..0.55."""
    case = material("piano_black", "#17120f", rough=0.15)
    w = 1.5
    p.box((w, 1.25, 0.4), (0, 0.625, -0.1), case)
    for sx in (-1, 1):
        p.box((0.06, 0.72, 0.6), (sx * (w / 2 - 0.03), 0.36, 0.0), case)
    p.box((w - 0.12, 0.08, 0.25), (0, 0.72, 0.175), case)
    keys = material("piano_keys", texture=props.tex_keys())
    p.box((w - 0.14, 0.025, 0.18), (0, 0.77, 0.2), keys)
    obj = p.parts["Body"][-1]
    uvl = obj.data.uv_layers[0]
    for poly in obj.data.polygons:
        for li in poly.loop_indices:
            co = obj.data.vertices[obj.data.loops[li].vertex_index].co
            uvl.data[li].uv = (-co.x / (w - 0.14) + 0.5, -co.y / 0.18 + 0.5)
    p.box((w - 0.12, 0.25, 0.03), (0, 0.97, 0.06), case)
    p.box((0.4, 0.28, 0.02), (0, 1.05, 0.09), material("sheet_music", "#f4efe0"))
    for x in (-0.2, 0.0):
        p.box((0.05, 0.02, 0.08), (x, 0.04, 0.18), material("brass", "#c9a640", metal=0.7, rough=0.3))
    # "Upright": the same piano about the centre of the piano mini-game's box (0.55 up), its keys
    # towards -z where the player stands.
    p.copy_node("Body", "Upright", offset=(0, -0.55, 0), turn=True)


@piece
def piano_stool(p):
    """The piano's bench, 0.8 x 0.44 x 0.5."""
    p.box((0.8, 0.07, 0.45), (0, 0.405, 0), fabric("stool_top", "#3b2a20"))
    p.legs(0.76, 0.41, 0.37, 0.04, material("piano_black", "#17120f"))


@piece
def step_stool(p):
    """A kitchen step stool, 0.45 x 0.4 x 0.45."""
    wood = oak()
    p.box((0.45, 0.04, 0.45), (0, 0.38, 0), wood)
    p.box((0.45, 0.03, 0.2), (0, 0.18, 0.14), wood)
    for sx in (-1, 1):
        p.box((0.04, 0.36, 0.45), (sx * 0.2, 0.18, 0), wood)


@piece
def exam_table(p):
    """The vet's examination table, 1.6 x 0.79 x 0.9: a steel top on a central column."""
    s = steel()
    p.box((1.6, 0.08, 0.9), (0, 0.75, 0), s)
    p.box((1.5, 0.03, 0.8), (0, 0.8, 0), material("mat_rubber", "#4f8fb0", rough=0.6))
    p.box((0.3, 0.66, 0.3), (0, 0.38, 0), s)
    p.box((1.0, 0.05, 0.6), (0, 0.025, 0), dark_metal())


@piece
def patio_table(p):
    """A garden table, 1.6 x 0.74 x 1.0, slatted wooden top."""
    wood = material("teak", "#b07848")
    for i in range(6):
        p.box((1.6, 0.04, 0.15), (0, 0.72, -0.42 + i * 0.168), wood)
    p.box((1.5, 0.06, 0.06), (0, 0.67, 0), wood)
    p.legs(1.6, 1.0, 0.7, 0.07, wood, inset=0.05)


@piece
def coat_rack(p):
    """Coats on hooks by the front door, about the centre of the box it replaces (0.2 x 1.0 x 0.8): the
    board on the wall at +x, three coats hanging."""
    p.box((0.04, 0.12, 0.8), (0.08, 0.45, 0), walnut())
    for i, c in enumerate(("#8a3b2e", "#2f4f7f", "#d9a441")):
        z = -0.25 + i * 0.25
        p.box((0.16, 0.75, 0.22), (0.0, 0.05, z), fabric("coat%d" % i, c))
        p.box((0.12, 0.14, 0.14), (0.0, 0.38, z), fabric("coat%d" % i, c))


@piece
def workbench(p):
    """A garage workbench, 0.8 x 0.9 x 2.0 along z, its tools on top."""
    p.box((0.8, 0.06, 2.0), (0, 0.87, 0), oak(), uv=1.5)
    p.legs(0.8, 2.0, 0.84, 0.07, oak())
    p.box((0.7, 0.03, 1.9), (0, 0.2, 0), oak())
    p.box((0.05, 0.7, 2.0), (-0.38, 1.25, 0), material("pegboard", "#b89a70"))
    red = material("toolbox_red", "#c62828", rough=0.4)
    p.box((0.3, 0.2, 0.45), (0.05, 1.0, -0.5), red)
    m = dark_metal()
    p.box((0.04, 0.25, 0.04), (-0.33, 1.3, 0.3), m)
    p.box((0.04, 0.04, 0.15), (-0.33, 1.42, 0.3), m)
    p.box((0.04, 0.3, 0.03), (-0.33, 1.3, 0.6), m)


# --- bathroom ---------------------------------------------------------------------------------

@piece
def bathtub(p):
    """A bath, 2.6 x 0.7 x 1.2, water inside, taps at +x."""
    w, h, d = 2.6, 0.7, 1.2
    c = porcelain()
    p.box((w, 0.1, d), (0, 0.05, 0), c)
    for sz in (-1, 1):
        p.box((w, h - 0.1, 0.1), (0, 0.1 + (h - 0.1) / 2, sz * (d / 2 - 0.05)), c)
    for sx in (-1, 1):
        p.box((0.12, h - 0.1, d - 0.2), (sx * (w / 2 - 0.06), 0.1 + (h - 0.1) / 2, 0), c)
    p.box((w - 0.24, 0.02, d - 0.2), (0, h - 0.15, 0), water())
    s = steel()
    p.cyl(0.025, 0.2, (w / 2 - 0.05, h + 0.1, 0), s, seg=8)
    p.cyl(0.02, 0.18, (w / 2 - 0.12, h + 0.2, 0), s, axis="x", seg=8)
    for z in (-0.15, 0.15):
        p.cyl(0.035, 0.04, (w / 2 - 0.05, h + 0.02, z), s, seg=8)


@piece
def washbasin(p):
    """A washbasin on its cabinet, 0.8 x 0.9 x 0.5, a tap at the back."""
    _cabinet(p, 0.7, 0.75, 0.45, top=False, body=painted("vanity", "#dfe8ee"), front=painted("vanity_front", "#cfdde6"))
    c = porcelain()
    p.box((0.8, 0.15, 0.5), (0, 0.825, 0), c)
    p.box((0.5, 0.02, 0.3), (0, 0.9, 0.03), material("basin_shade", "#cfd6dc", rough=0.2))
    s = steel()
    p.cyl(0.018, 0.16, (0, 0.98, -0.19), s, seg=8)
    p.cyl(0.015, 0.12, (0, 1.05, -0.13), s, axis="z", seg=8)


@piece
def toilet(p):
    """A toilet, 0.5 x 0.5 x 0.6 (the bowl), its cistern at the back up to 0.85."""
    c = porcelain()
    p.cyl(0.17, 0.38, (0, 0.19, 0.06), c, r2=0.2, seg=14)
    p.cyl(0.22, 0.05, (0, 0.405, 0.06), material("seat_white", "#ffffff", rough=0.3), seg=14)
    p.box((0.46, 0.42, 0.18), (0, 0.62, -0.21), c)
    p.box((0.48, 0.04, 0.2), (0, 0.85, -0.21), c)
    p.box((0.08, 0.03, 0.04), (0.15, 0.8, -0.11), steel())


@piece
def mirror(p):
    """A bathroom mirror, 0.7 x 0.7 x 0.03, about its centre."""
    p.box((0.7, 0.7, 0.02), (0, 0, -0.005), steel())
    p.box((0.64, 0.64, 0.01), (0, 0, 0.01), material("mirror_glass", "#bfe3f2", rough=0.05, metal=0.3))


# --- the pet shop -----------------------------------------------------------------------------

@piece
def pen_fence(p):
    """The front rail of a puppy pen, 2.0 x 0.9 x 0.08 about its centre: posts and white palings."""
    wood = painted("pen_white", "#f4efe4")
    for sx in (-1, 0, 1):
        p.box((0.08, 0.9, 0.08), (sx * 0.96, 0, 0), material("pen_post", "#8d6e63"))
    for y in (-0.3, 0.35):
        p.box((2.0, 0.06, 0.04), (0, y, 0), wood)
    for i in range(12):
        x = -0.85 + i * (1.7 / 11)
        p.box((0.05, 0.78, 0.025), (x, -0.03, 0.025), wood)


@piece
def dog_bed(p):
    """A round dog bed, 1.2 x 0.12 x 1.0 about its centre, colour set by the scene's tint."""
    p.cyl(0.58, 0.12, (0, 0, 0), fabric("dog_bed", "#ffffff"), seg=14)
    p.cyl(0.45, 0.03, (0, 0.05, 0), fabric("dog_bed_inner", "#ece4d8"), seg=14)


@piece
def dog_bath(p):
    """The grooming tub, 2.4 x 0.8 x 1.6: steel on legs, a shower head on an arm at the back."""
    w, h, d = 2.4, 0.8, 1.6
    s = steel()
    p.legs(w, d, 0.3, 0.08, s, inset=0.1)
    p.box((w, 0.06, d), (0, 0.33, 0), s)
    for sz in (-1, 1):
        p.box((w, 0.5, 0.06), (0, 0.55, sz * (d / 2 - 0.03)), s)
    for sx in (-1, 1):
        p.box((0.06, 0.5, d), (sx * (w / 2 - 0.03), 0.55, 0), s)
    p.box((w - 0.2, 0.02, 0.2), (0, 0.8, -d / 2 + 0.1), material("rim_rubber", "#3a3d42"))
    p.cyl(0.025, 1.0, (w / 2 - 0.15, 1.3, -d / 2 + 0.05), s, seg=8)
    p.cyl(0.02, 0.4, (w / 2 - 0.35, 1.8, -d / 2 + 0.05), s, axis="x", seg=8)
    p.cyl(0.07, 0.05, (w / 2 - 0.55, 1.76, -d / 2 + 0.05), s, r2=0.04, seg=10)


@piece
def pet_food_shelf(p):
    """A wall shelf of pet food, 0.8 x 0.1 x 0.4 board about its centre, bags and tins on it."""
    p.box((0.8, 0.05, 0.4), (0, 0, 0), walnut())
    for i, c in enumerate(("#e0802a", "#3a7fc4", "#d83b3b")):
        p.box((0.18, 0.3, 0.12), (-0.27 + i * 0.22, 0.18, -0.05), material("food_bag%d" % i, c))
        p.box((0.1, 0.08, 0.01), (-0.27 + i * 0.22, 0.2, 0.015), material("bag_label", "#fff3d6"))
    for i in range(3):
        p.cyl(0.04, 0.07, (-0.2 + i * 0.1, 0.06, 0.12), material("tin", "#c9ccd1", metal=0.6, rough=0.3), seg=10)


@piece
def shop_counter(p):
    """A shop counter with its till, 3.0 x 1.0 x 0.8, the customer's side at +z."""
    w, h, d = 3.0, 1.0, 0.8
    p.box((w, h - 0.05, d - 0.05), (0, (h - 0.05) / 2, 0), material("counter_front", "#b07a4a"), uv=1.5)
    p.box((w + 0.06, 0.05, d + 0.04), (0, h - 0.025, 0), material("counter_top", "#ecebe6", rough=0.3))
    _till(p, (0.9, h, -0.1))


def _till(p, at):
    x, y, z = at
    m = black()
    p.box((0.4, 0.1, 0.35), (x, y + 0.05, z), m)
    p.box((0.3, 0.04, 0.2), (x, y + 0.12, z + 0.05), material("till_keys", "#9aa0a6"))
    p.box((0.05, 0.2, 0.05), (x, y + 0.2, z - 0.12), m)
    p.box((0.3, 0.2, 0.03), (x, y + 0.33, z - 0.12), material("till_screen", "#6fd0e0", rough=0.2))


# --- the market -------------------------------------------------------------------------------

def _gondola(p, goods):
    """A two-sided shop shelf, 0.5 x 1.8 x 6.0 along z, its shelves stocked by `goods(p, x, y, side)`."""
    w, h, d = 0.5, 1.8, 6.0
    frame = material("shelf_frame", "#dfe2e6", rough=0.4, metal=0.2)
    p.box((0.06, h, d), (0, h / 2, 0), frame)
    p.box((w, 0.12, d), (0, 0.06, 0), material("shelf_kick", "#4a5a6a"))
    for sz in (-1, 1):
        p.box((w, h, 0.04), (0, h / 2, sz * (d / 2 - 0.02)), frame)
    for y in (0.12, 0.55, 1.0, 1.45):
        p.box((w, 0.03, d), (0, y, 0), frame)
        for side in (-1, 1):
            goods(p, side * (w / 4 + 0.02), y + 0.015, side)


def _packs(name, colors, seed, rows=1, widths=(1 / 14, 1 / 7)):
    return material(name, texture=props.tex_rows(colors, rows=rows, seed=seed, gap="#e8eaee", widths=widths))


@piece
def shelf_groceries(p):
    """Groceries: crates of fruit and vegetables below, cereal packets and tins above."""
    packs = _packs("groceries", ["#e53935", "#fdd835", "#43a047", "#fb8c00", "#1e88e5", "#8d6e63"], 21, widths=(1 / 8, 1 / 4))
    tins = _packs("tins", ["#c62828", "#2e7d32", "#f9a825", "#1565c0"], 29, widths=(1 / 12, 1 / 10))
    crate = material("crate", "#d4b07a")
    produce = [material(n, c, rough=0.5) for n, c in (("apples", "#d32f2f"), ("oranges", "#fb8c00"),
                                                      ("lettuce", "#7cb342"), ("lemons", "#fdd835"),
                                                      ("aubergines", "#5e2f73"), ("carrots", "#ef6c00"))]

    def goods(p, x, y, side):
        if y < 0.5:
            for i in range(6):
                z = -2.45 + i * 0.98
                p.box((0.22, 0.16, 0.9), (x, y + 0.08, z), crate)
                p.box((0.2, 0.05, 0.86), (x, y + 0.17, z), produce[(i + (side > 0) * 3) % 6])
        elif y > 1.4:
            p.box((0.18, 0.16, 5.8), (x, y + 0.08, 0), tins, uv=1.4)
        else:
            p.box((0.2, 0.32, 5.8), (x, y + 0.16, 0), packs, uv=0.7)
    _gondola(p, goods)


@piece
def shelf_cosmetics(p):
    """Cosmetics: rows of small bottles and jars in pinks and purples."""
    bottles = _packs("cosmetics", ["#ab47bc", "#f06292", "#ffffff", "#ce93d8", "#4dd0e1", "#ffb74d"], 22)
    caps = material("caps", "#f5f5f5")

    def goods(p, x, y, side):
        p.box((0.16, 0.2, 5.8), (x, y + 0.1, 0), bottles, uv=2.2)
        for i in range(3):
            p.cyl(0.05, 0.14, (x, y + 0.27, -2.0 + i * 2.0), caps if i % 2 else material("pink_jar", "#f48fb1"), seg=6)
    _gondola(p, goods)


@piece
def shelf_toys(p):
    """Toys: boxed toys, balls and teddies."""
    boxes = _packs("toy_boxes", ["#ffa726", "#29b6f6", "#ef5350", "#66bb6a", "#ffee58", "#7e57c2"], 23)
    ball = [material("ball%d" % i, c, rough=0.3) for i, c in enumerate(("#e53935", "#1e88e5", "#fdd835"))]
    teddy = material("teddy", "#a0703e")

    def goods(p, x, y, side):
        if y < 0.5:
            for i in range(4):
                p.sphere(0.16, (x, y + 0.16, -2.1 + i * 1.4), ball[i % 3], seg=6, rings=4)
        elif y > 1.4:
            for i in range(3):
                p.sphere(0.12, (x, y + 0.12, -1.8 + i * 1.8), teddy, seg=6, rings=4)
                p.sphere(0.08, (x, y + 0.3, -1.8 + i * 1.8), teddy, seg=6, rings=4)
        else:
            p.box((0.2, 0.34, 5.8), (x, y + 0.17, 0), boxes, uv=0.8)
    _gondola(p, goods)


@piece
def rail_clothes(p):
    """Clothes on rails: a two-sided rack, 0.5 x 1.8 x 6.0 along z, shirts and dresses hanging."""
    h, d = 1.8, 6.0
    m = steel()
    for z in (-2.9, 0, 2.9):
        p.box((0.5, 0.04, 0.06), (0, 0.02, z), m)
        p.box((0.04, h, 0.04), (0, h / 2, z), m)
    p.box((0.5, 0.04, 0.06), (0, h - 0.02, 0), m)
    cols = ["#ec407a", "#42a5f5", "#fff176", "#66bb6a", "#ffffff", "#7e57c2", "#ff7043", "#26a69a"]
    for side in (-1, 1):
        x = side * 0.2
        p.box((0.03, 0.03, d - 0.1), (x, 1.72, 0), m)
        for i in range(22):
            z = -2.7 + i * (5.4 / 21)
            c = material("garment%d" % (i % len(cols)), cols[(i * 3 + side) % len(cols)])
            long = (i % 4 == 1)
            p.box((0.36, 0.9 if long else 0.6, 0.06), (x, 1.7 - (0.45 if long else 0.3), z), c)
    p.box((0.05, 0.3, 0.3), (0, 1.95, 2.9), material("size_sign", "#ec407a"))


@piece
def shop_fridge(p):
    """A glass-door drinks fridge, 2.0 x 2.0 x 0.7, its bottles behind the glass."""
    w, h, d = 2.0, 2.0, 0.7
    white = material("appliance_white", "#eef0f2", rough=0.3)
    p.box((w, h, d - 0.05), (0, h / 2, -0.025), white)
    inside = material("fridge_inside", "#dcecf5")
    p.box((w - 0.1, h - 0.4, 0.02), (0, 1.05, d / 2 - 0.06), inside)
    drinks = _packs("drinks", ["#e53935", "#43a047", "#fb8c00", "#1e88e5", "#fdd835"], 24, rows=4)
    p.box((w - 0.14, h - 0.5, 0.01), (0, 1.05, d / 2 - 0.045), drinks, uv=0.55)
    glass = material("fridge_glass", "#cfe8f4", rough=0.05)
    for sx in (-1, 1):
        p.box((w / 2 - 0.05, h - 0.35, 0.015), (sx * w / 4, 1.05, d / 2 - 0.015), glass)
        p.box((0.03, 0.5, 0.04), (sx * 0.06, 1.05, d / 2 + 0.01), steel())
    p.box((w, 0.2, 0.02), (0, h - 0.1, d / 2 - 0.04), material("fridge_band", "#1e88e5"))


@piece
def aisle_banner(p):
    """The shopping mini-game's aisle marker about the centre of its box (2.6 x 1.6 x 0.6, on the
    floor, which the player walks through): a board hung over the aisle at 2.1 to 2.6 instead,
    white for the scene's tint to colour."""
    white = material("banner_white", "#ffffff", rough=0.6)
    p.box((2.4, 0.5, 0.06), (0, 1.55, 0), white)
    p.box((2.5, 0.06, 0.08), (0, 1.83, 0), material("banner_rail", "#9aa0a6"))
    p.box((1.6, 0.12, 0.07), (0, 1.5, 0), material("banner_band", "#f2f2f2"))
    for sx in (-1, 1):
        p.box((0.02, 0.6, 0.02), (sx * 1.0, 2.15, 0), material("banner_wire", "#5a5f66"))


@piece
def checkout(p):
    """The checkout, 2.6 x 1.0 x 0.9: a belt, the till, a sweet rack."""
    w, h, d = 2.6, 1.0, 0.9
    p.box((w, 0.9, d), (0, 0.45, 0), material("checkout_body", "#5b7386", rough=0.4))
    p.box((w - 0.9, 0.04, 0.5), (-0.4, 0.92, 0.1), material("belt", "#26282c"))
    p.box((0.7, 0.04, d), (0.9, 0.92, 0), material("counter_top", "#ecebe6", rough=0.3))
    _till(p, (0.95, 0.92, -0.2))
    p.box((0.6, 0.02, 0.05), (-0.4, 0.96, 0.38), steel())
    p.box((0.8, 0.5, 0.02), (-0.4, 0.4, d / 2 + 0.01), _packs("sweets", ["#e91e63", "#ffeb3b", "#03a9f4", "#8bc34a"], 25, rows=2), uv=1.2)


@piece
def atm(p):
    """A cash machine about the centre of its box (1.0 x 2.0 x 0.8), as the scene's ATM carries
    its screen and its spot as children."""
    w, h, d = 1.0, 2.0, 0.8
    y0 = -h / 2
    blue = material("atm_blue", "#1565c0", rough=0.4)
    p.box((w, h, d - 0.1), (0, 0, -0.05), blue)
    p.box((w - 0.1, 0.25, 0.1), (0, y0 + 1.85, 0.32), material("atm_header", "#ffffff"))
    p.box((0.5, 0.06, 0.04), (0, y0 + 1.85, 0.38), material("atm_stripe", "#e53935"))
    p.box((w - 0.1, 0.06, 0.3), (0, y0 + 1.03, 0.4), dark_metal())
    p.box((0.4, 0.1, 0.15), (0, y0 + 1.08, 0.45), material("keypad_grey", "#9aa0a6"))
    p.box((0.3, 0.03, 0.02), (0.2, y0 + 1.5, 0.36), black())
    p.box((0.35, 0.04, 0.02), (0, y0 + 0.85, 0.36), black())
    p.box((w + 0.1, 0.06, d), (0, h / 2 + 0.03, -0.05), material("atm_header", "#ffffff"))


@piece
def bank_counter(p):
    """The bank's desk, 1.6 x 0.8 x 0.8, a screen and a pen stand on it."""
    w, h, d = 1.6, 0.8, 0.8
    p.box((w, 0.05, d), (0, h - 0.025, 0), walnut(), uv=1.5)
    p.box((w, h - 0.05, 0.05), (0, (h - 0.05) / 2, d / 2 - 0.025), material("bank_front", "#2e5d8a", rough=0.4))
    for sx in (-1, 1):
        p.box((0.05, h - 0.05, d), (sx * (w / 2 - 0.025), (h - 0.05) / 2, 0), walnut())
    p.box((0.5, 0.32, 0.03), (0.3, h + 0.22, -0.2), black())
    p.box((0.06, 0.06, 0.06), (0.3, h + 0.03, -0.2), black())
    p.box((0.4, 0.02, 0.15), (0.3, h + 0.01, 0.05), black())
    p.cyl(0.04, 0.08, (-0.5, h + 0.04, -0.1), steel(), seg=8)


@piece
def trolley(p):
    """A shopping trolley, 0.55 x 1.0 x 0.9, the handle at -z."""
    m = steel()
    p.box((0.55, 0.02, 0.8), (0, 0.45, 0.05), m)
    for sx in (-1, 1):
        p.box((0.02, 0.45, 0.8), (sx * 0.27, 0.68, 0.05), m)
    p.box((0.55, 0.45, 0.02), (0, 0.68, 0.45), m)
    p.box((0.55, 0.5, 0.02), (0, 0.7, -0.35), m)
    p.cyl(0.02, 0.6, (0, 1.0, -0.42), material("handle_red", "#d32f2f"), axis="x", seg=8)
    for sx in (-1, 1):
        p.box((0.03, 0.4, 0.03), (sx * 0.25, 0.24, 0.35), m)
        p.box((0.03, 0.4, 0.03), (sx * 0.25, 0.24, -0.3), m)
        for z in (0.35, -0.3):
            p.cyl(0.05, 0.03, (sx * 0.25, 0.05, z), black(), axis="x", seg=8)


@piece
def basket(p):
    """A hand basket, 0.45 x 0.3 x 0.3 (what the player carries in the market)."""
    red = material("basket_red", "#e53935", rough=0.5)
    p.box((0.45, 0.02, 0.3), (0, 0.01, 0), red)
    for sz in (-1, 1):
        p.box((0.45, 0.22, 0.02), (0, 0.11, sz * 0.14), red)
    for sx in (-1, 1):
        p.box((0.02, 0.22, 0.3), (sx * 0.215, 0.11, 0), red)
    p.box((0.02, 0.02, 0.3), (0, 0.32, 0), black())
    for sz in (-1, 1):
        p.box((0.02, 0.12, 0.02), (0, 0.26, sz * 0.14), black())


@piece
def market_stall(p):
    """An outdoor stall, 3.0 x 1.2 x 1.5, crates of fruit and vegetables under a striped awning."""
    w, h, d = 3.0, 1.2, 1.5
    p.box((w, 0.9, d), (0, 0.45, 0), material("stall_wood", "#a0703e"), uv=1.2)
    crate = material("crate", "#d4b07a")
    fruit = [material(n, c, rough=0.5) for n, c in (("apples", "#d32f2f"), ("oranges", "#fb8c00"), ("lettuce", "#7cb342"), ("lemons", "#fdd835"))]
    for i in range(4):
        x = -1.1 + i * 0.73
        p.box((0.65, 0.2, 0.7), (x, 1.0, 0.2), crate)
        p.box((0.58, 0.08, 0.62), (x, 1.12, 0.2), fruit[i])
    m = material("pole", "#5d4037")
    for sx in (-1, 1):
        p.box((0.08, 1.4, 0.08), (sx * (w / 2 - 0.06), 1.6, -d / 2 + 0.06), m)
    stripes = material("awning", texture=props.tex_rows(["#e53935"], size=32, rows=1))
    import numpy as np
    t = np.ones((16, 64, 3))
    t[:, (np.arange(64) // 8) % 2 == 0] = props._hex("#e53935")
    stripes = material("awning_stripes", texture=t)
    p.box((w + 0.2, 0.05, d + 0.3), (0, 2.3, 0.1), stripes, uv=0.35)


@piece
def kennel(p):
    """A dog's kennel, 1.3 x 1.2 x 1.3 walls under a pitched roof, its arched door towards +z."""
    import math
    planks = material("kennel_planks", "#c49060")
    w, h, d = 1.3, 1.2, 1.3
    p.box((w, 0.08, d), (0, 0.04, 0), planks)
    for sx in (-1, 1):
        p.box((0.06, h, d), (sx * (w / 2 - 0.03), h / 2, 0), planks, uv=1.5)
    p.box((w, h, 0.06), (0, h / 2, -d / 2 + 0.03), planks, uv=1.5)
    for sx in (-1, 1):
        p.box((0.38, h, 0.06), (sx * (w / 2 - 0.19), h / 2, d / 2 - 0.03), planks, uv=1.5)
    p.box((0.54, 0.45, 0.06), (0, h - 0.225, d / 2 - 0.03), planks, uv=1.5)
    p.box((0.5, 0.72, 0.02), (0, 0.44, d / 2 - 0.09), material("kennel_dark", "#2a1e16"))
    roof = material("kennel_roof", "#8a3b2e")
    pitch = math.radians(32)
    half = (w / 2 + 0.12) / math.cos(pitch)
    for sx in (-1, 1):
        o = p.box((half, 0.05, d + 0.2), (0, 0, 0), roof)
        o.rotation_euler = (0, -sx * pitch, 0)  # about Blender's y, the engine's -z: each slope up to the ridge
        o.location = (-sx * (w / 2 + 0.12) / 2, 0, h + math.tan(pitch) * (w / 2 + 0.12) / 2)
    for sz in (-1, 1):
        for i in range(4):
            y = h + 0.05 + i * 0.09
            p.box((w - 0.15 - i * 0.3, 0.09, 0.05), (0, y, sz * (d / 2 - 0.03)), planks)
    p.box((0.3, 0.1, 0.02), (0, h - 0.1, d / 2 + 0.01), material("name_plate", "#f4e3b0"))


# --- the hospital -----------------------------------------------------------------------------

@piece
def reception_desk(p):
    """A reception desk, 3.0 x 1.1 x 0.9: a raised front, a screen and a bell."""
    w, h, d = 3.0, 1.1, 0.9
    p.box((w, 0.75, d - 0.2), (0, 0.375, -0.1), painted("desk_white", "#f4f6f8"))
    p.box((w, h, 0.08), (0, h / 2, d / 2 - 0.04), material("reception_front", "#4fa3c7", rough=0.4))
    p.box((w + 0.04, 0.04, 0.3), (0, h + 0.02, d / 2 - 0.1), painted("desk_white", "#f4f6f8"))
    p.box((0.5, 0.32, 0.03), (0.6, 0.95, -0.2), black())
    p.box((0.6, 0.06, 0.06), (0, 0.8, d / 2 - 0.02), material("cross_red", "#e53935"))
    p.cyl(0.05, 0.05, (-0.6, h + 0.065, d / 2 - 0.1), material("brass", "#c9a640", metal=0.7, rough=0.3), r2=0.01, seg=8)


@piece
def waiting_bench(p):
    """A row of three waiting-room seats, 1.8 x 0.85 x 0.55."""
    m = dark_metal()
    p.box((1.8, 0.05, 0.06), (0, 0.4, 0), m)
    for sx in (-1, 1):
        p.box((0.05, 0.4, 0.45), (sx * 0.8, 0.2, 0), m)
    seat = material("seat_blue", "#3a7fc4", rough=0.4)
    for i in range(3):
        x = -0.6 + i * 0.6
        p.box((0.55, 0.05, 0.5), (x, 0.45, 0.02), seat)
        p.box((0.55, 0.4, 0.05), (x, 0.68, -0.24), seat)


@piece
def hospital_bed(p):
    """A ward bed, 1.0 x 0.9 x 2.1: a steel frame on wheels, rails, a raised head."""
    w, d = 1.0, 2.1
    m = steel()
    p.box((w, 0.1, d), (0, 0.45, 0), m)
    p.legs(w, d, 0.4, 0.05, m)
    for sx in (-1, 1):
        for sz in (-1, 1):
            p.cyl(0.05, 0.04, (sx * (w / 2 - 0.03), 0.05, sz * (d / 2 - 0.03)), black(), axis="x", seg=8)
    p.box((w - 0.08, 0.15, d - 0.2), (0, 0.58, 0.05), material("sheet_white", "#f7f9fb"))
    p.box((w - 0.1, 0.06, 0.9), (0, 0.68, 0.45), fabric("blanket_green", "#7fbf9a"))
    p.box((0.6, 0.12, 0.35), (0, 0.72, -0.75), material("pillow", "#ffffff"))
    p.box((w, 0.9, 0.05), (0, 0.65, -d / 2), m)
    p.box((w, 0.5, 0.05), (0, 0.55, d / 2), m)
    for sx in (-1, 1):
        p.box((0.03, 0.2, 1.0), (sx * (w / 2 + 0.01), 0.8, -0.3), m)


@piece
def medicine_cabinet(p):
    """A medicine cabinet, 1.0 x 1.8 x 0.45, glass doors over shelves of boxes and bottles."""
    w, h, d = 1.0, 1.8, 0.45
    white = painted("cabinet_white", "#f4f6f8")
    p.box((w, h, d - 0.03), (0, h / 2, -0.015), white)
    meds = _packs("medicines", ["#ffffff", "#e53935", "#42a5f5", "#66bb6a", "#ffca28"], 28, rows=4)
    p.box((w - 0.08, h - 0.5, 0.01), (0, 1.15, d / 2 - 0.03), meds, uv=0.9)
    glass = material("fridge_glass", "#cfe8f4", rough=0.05)
    for sx in (-1, 1):
        p.box((w / 2 - 0.04, h - 0.45, 0.01), (sx * w / 4, 1.15, d / 2 - 0.01), glass)
    p.box((w - 0.04, 0.35, 0.02), (0, 0.2, d / 2 - 0.01), white)
    p.box((0.25, 0.25, 0.01), (0, 1.95 - 0.2, d / 2), material("cross_red", "#e53935"))


# --- mode 3's props -----------------------------------------------------------------------------

@piece
def ceiling_fan(p):
    """The parents' ceiling fan in the frame of the object that turns it: its axis along +x (the
    scenes stand it up with a quarter turn about z), four blades round it, a lamp under the hub."""
    def at(x, y, z):  # a point of the fan standing upright -> the turned frame
        return (y, -x, z)

    def size(w, h, d):
        return (h, w, d)

    m, wood = dark_metal(), walnut()
    p.cyl(0.02, 0.3, at(0, 0.15, 0), m, axis="x", seg=6)
    p.cyl(0.12, 0.12, at(0, 0, 0), m, axis="x", seg=12)
    p.cyl(0.09, 0.08, at(0, -0.09, 0), material("lamp_bowl", "#fff6d8", rough=0.3), axis="x", seg=10, r2=0.05)
    for x, z in ((1, 0), (-1, 0)):
        p.box(size(0.72, 0.02, 0.16), at(x * 0.46, 0, 0), wood)
        p.box(size(0.12, 0.025, 0.05), at(x * 0.11, 0.01, 0), m)
    for z in (1, -1):
        p.box(size(0.16, 0.02, 0.72), at(0, 0, z * 0.46), wood)
        p.box(size(0.05, 0.025, 0.12), at(0, 0.01, z * 0.11), m)


@piece
def cardboard_box(p):
    """A packed moving box, 0.9 x 0.9 x 0.9, taped shut."""
    card = material("cardboard", "#c49a62")
    p.box((0.9, 0.9, 0.9), (0, 0.45, 0), card)
    tape = material("tape", "#e8dcb8", rough=0.3)
    p.box((0.16, 0.005, 0.92), (0, 0.9, 0), tape)
    for sz in (-1, 1):
        p.box((0.16, 0.25, 0.005), (0, 0.78, sz * 0.451), tape)
    p.box((0.3, 0.2, 0.005), (0.2, 0.45, 0.451), material("box_label", "#f4f4f0"))


@piece
def school_bag(p):
    """The boy's school bag about the centre of its box (0.5 x 0.6 x 0.25), straps at -z."""
    red = fabric("bag_red", "#d63a3a")
    p.box((0.46, 0.56, 0.2), (0, -0.02, 0), red)
    p.box((0.34, 0.24, 0.06), (0, -0.12, 0.12), fabric("bag_pocket", "#f2c230"))
    p.box((0.3, 0.02, 0.01), (0, 0.0, 0.152), material("zip", "#333333"))
    p.box((0.1, 0.05, 0.1), (0, 0.28, -0.02), black())
    for sx in (-1, 1):
        p.box((0.05, 0.5, 0.03), (sx * 0.12, -0.02, -0.11), black())


@piece
def shoes(p):
    """Dad's shoes, a pair about the centre of their box (0.5 x 0.25 x 0.35)."""
    leather = material("leather_brown", "#5a3a22", rough=0.35)
    for sx in (-1, 1):
        p.box((0.13, 0.08, 0.3), (sx * 0.1, -0.085, 0.0), leather)
        p.box((0.13, 0.08, 0.14), (sx * 0.1, -0.02, -0.08), leather)
        p.box((0.14, 0.02, 0.31), (sx * 0.1, -0.115, 0.0), black())
        p.box((0.08, 0.01, 0.1), (sx * 0.1, -0.04, 0.06), material("laces", "#e8e0d0"))


@piece
def tv_remote(p):
    """The television's remote control about its centre (0.18 x 0.06 x 0.32)."""
    p.box((0.08, 0.025, 0.22), (0, -0.015, 0), black())
    p.box((0.02, 0.006, 0.02), (0, 0.0, 0.08), material("button_red", "#e53935"))
    for i in range(3):
        for j in range(3):
            p.box((0.015, 0.005, 0.015), (-0.022 + i * 0.022, 0.0, -0.05 + j * 0.03), material("buttons", "#9aa0a6"))


@piece
def hanging_shirt(p):
    """Dad's shirt on its hanger, about the centre of its box (0.1 x 0.8 x 0.6), hanging flat in y-z."""
    shirt = fabric("shirt_white", "#eef2f6")
    p.box((0.06, 0.6, 0.42), (0, -0.08, 0), shirt)
    for sz in (-1, 1):
        p.box((0.06, 0.3, 0.12), (0, 0.06, sz * 0.26), shirt)
    p.box((0.07, 0.08, 0.14), (0, 0.24, 0), fabric("collar", "#d8e2ec"))
    p.box((0.075, 0.35, 0.06), (0, 0.02, 0), fabric("tie_blue", "#2f4f8f"))
    p.box((0.02, 0.02, 0.5), (0, 0.3, 0), steel())
    p.box((0.02, 0.1, 0.02), (0, 0.36, 0), steel())


# --- floors -----------------------------------------------------------------------------------

# The house's floors as one model in the house's own coordinates (wooden boards in the bedrooms,
# living room and corridor, tiles in the kitchen and bathroom), so they draw in two batches; the
# shops' floors one model each. Textures at a true scale: the built-in box would stretch one over
# a whole room.
HOUSE_FLOORS = [  # centre x, z, size x, z, kind
    (0.0, 0.0, 2.5, 16.0, "wood"), (-6.625, -4.5, 10.75, 7.0, "wood"), (-6.625, 0.7, 10.75, 3.4, "tiles"),
    (-6.625, 5.2, 10.75, 5.6, "wood"), (6.625, -4.5, 10.75, 7.0, "wood"), (6.625, 3.5, 10.75, 9.0, "tiles"),
]


def _floor_material(kind):
    if kind == "wood":
        return material("floor_oak", texture=props.tex_wood("#c89a64", "#9a6c40", planks=4, seed=31)), 0.6
    if kind == "tiles":
        return material("floor_tiles", texture=props.tex_tiles("#f4f1ea", "#b9b2a6", n=4, seed=32), rough=0.3), 0.75
    if kind == "shop":
        return material("floor_shop", texture=props.tex_tiles("#e4e7eb", "#a9b0b8", n=2, seed=33), rough=0.3), 0.8
    return material("floor_warm", texture=props.tex_tiles("#f1d9b0", "#b98f5c", n=4, seed=34), rough=0.5), 0.5


@piece
def house_floors(p):
    """The house's floors, 0.03 thick on y = 0, in the house's coordinates."""
    for x, z, w, d, kind in HOUSE_FLOORS:
        m, uv = _floor_material(kind)
        p.box((w, 0.03, d), (x, 0.015, z), m, uv=uv)


def _floor(size, kind):
    def build(p):
        m, uv = _floor_material(kind)
        p.box((size[0], 0.03, size[1]), (0, 0, 0), m, uv=uv)
    return build


# The shops' floors about the centre of the boxes they replace.
for _name, (_size, _kind) in {"floor_tiles_market": ((20.0, 14.0), "shop"),
                              "floor_tiles_petshop": ((16.0, 12.0), "warm")}.items():
    PIECES[_name] = _floor(_size, _kind)


# --- wall linings --------------------------------------------------------------------------------

# The house's rooms lined, as one model in the house's coordinates: thin panels on the inner faces
# of each room's walls with gaps at the doorways, a painted colour a room, all in one batch. Plain
# colours: a textured lining over the plaster costs the living-room view of 2-3 a few milliseconds
# a frame in the software renderer.
# room: (x0, x1, z0, z1 of the walls' centre lines), doorways a side ("w", "e": x0, x1; "n", "s": z0, z1)
DOOR_TOP = 2.2
ROOMS = {
    "son": ((-12, -1.25, -8, -1), {"e": [(-5.2, -3.8)]}, "#bcd6ee"),
    "bathroom": ((-12, -1.25, -1, 2.4), {"e": [(0.2, 1.4)]}, "#cfe7ee"),
    "living": ((-12, -1.25, 2.4, 8), {"e": [(3.3, 6.2)], "w": [(3.4, 4.8)]}, "#ecd9b4"),
    "parents": ((1.25, 12, -8, -1), {"w": [(-5.2, -3.8)]}, "#d9cbe6"),
    "kitchen": ((1.25, 12, -1, 8), {"w": [(3.0, 4.4)], "e": [(5.0, 6.2)]}, "#f6ecd0"),
}


def _line_room(p, rect, doors, look):
    x0, x1, z0, z1 = rect
    m, uv = material("paint_" + look, look, rough=0.9), 1.0
    t, off, top = 0.01, 0.105, 2.98
    sides = {  # along, fixed coordinate of the panel, span
        "w": ("z", x0 + off, (z0 + off, z1 - off)), "e": ("z", x1 - off, (z0 + off, z1 - off)),
        "n": ("x", z0 + off, (x0 + off, x1 - off)), "s": ("x", z1 - off, (x0 + off, x1 - off)),
    }
    for side, (along, fixed, (a, b)) in sides.items():
        pieces, start = [], a
        for c0, c1 in sorted(doors.get(side, [])):
            pieces += [(start, c0, 0.0, top), (c0, c1, DOOR_TOP, top)]
            start = c1
        pieces.append((start, b, 0.0, top))
        for s0, s1, y0, y1 in pieces:
            if s1 - s0 < 0.01:
                continue
            mid, length, h = (s0 + s1) / 2, s1 - s0, y1 - y0
            if along == "z":
                p.box((t, h, length), (fixed, (y0 + y1) / 2, mid), m, uv=uv)
            else:
                p.box((length, h, t), (mid, (y0 + y1) / 2, fixed), m, uv=uv)


@piece
def house_linings(p):
    """Every room's wall lining, in the house's coordinates."""
    for rect, doors, look in ROOMS.values():
        _line_room(p, rect, doors, look)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "models", "furniture")
    only = set(argv[1:])
    for name, fn in PIECES.items():
        if only and name not in only:
            continue
        props.reset()
        p = Piece()
        fn(p)
        tris = p.export(os.path.join(out, name + ".glb"))
        print("%-18s %5d triangles" % (name, tris))


if __name__ == "__main__":
    main()
