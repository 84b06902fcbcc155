"""The town's buildings: data/models/town/*.glb.

Neighbour houses (`house_brick`, `house_white`: 6 x 6 m, walls 3.2 m, the door 1 m wide at the
middle of the front), the shops and the hospital as whole buildings for their templates
(`market`, `petshop`: 10 x 8 x 4 m, `hospital`: 14 x 6 x 10 m, each door 1.8 m wide at the middle
of the front), and the outsides of the buildings the town builds room by room (`family_house`,
`market_front`, `petshop_front`): skins, roofs and fronts laid on the outside of those walls,
one-sided so that from inside only the rooms show, leaving every doorway where it was. All face
+z and stand on y = 0, centred where their template or scene object is.

    blender -b --factory-startup --python art/town.py -- data/models
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import town_lib as L  # noqa: E402
from town_lib import I4, R, T, Mat, hexc  # noqa: E402

FAMILY = "town"

brick = Mat("brick_red", (1, 1, 1), L.tex_bricks("#b0553c", "#ded2c0", 128, 8, 4, "brick_red"), (1.0, 0.6))
brick_yellow = Mat("brick_yellow", (1, 1, 1), L.tex_bricks("#d8b060", "#f0e6d0", 128, 8, 4, "brick_y"), (1.0, 0.6))
# White siding: the templates tint it per house.
siding = Mat("siding", (1, 1, 1), L.tex_siding("#f4f2ee", 128, 8), (1.2, 1.2))
render_white = Mat("render_white", hexc("#f1ede4"))
render_cream = Mat("render_cream", hexc("#efdfbd"))
roof_red = Mat("roof_tiles_red", (1, 1, 1), L.tex_roof_tiles("#b34a30", 128, 8, 8, "roof_red"), (1.6, 1.6))
roof_slate = Mat("roof_slate_grey", (1, 1, 1), L.tex_shingles("#5d6976", 128, "slate"), (1.6, 1.6))
roof_flat = Mat("roof_flat", hexc("#8d9297"))
trim = Mat("trim_white", hexc("#f7f7f2"))
frame_dark = Mat("frame_dark", hexc("#37474f"))
glass = Mat("window", hexc("#86b6d8"))
shop_glass = Mat("shop_glass", hexc("#6f9fc4"))
door_wood = Mat("door_wood", hexc("#7b4a2a"))
door_blue = Mat("door_blue", hexc("#2f6fb0"))
door_red = Mat("door_red", hexc("#b23a32"))
shutter_green = Mat("shutter_green", hexc("#4f7f4a"))
shutter_blue = Mat("shutter_blue", hexc("#5a7fa8"))
step = Mat("step_stone", hexc("#b5b0a6"))
chimney = Mat("chimney", hexc("#8e4a36"))
brass = Mat("brass", hexc("#ffcc4d"))
lamp_glass = Mat("porch_lamp", hexc("#fff3b0"))
# Awnings are striped in their geometry, colour by colour: no texture, no draw of their own.
awning_red = (Mat("awning_red", hexc("#e53935")), Mat("awning_white", hexc("#fafafa")))
awning_blue = (Mat("awning_blue", hexc("#1e88e5")), awning_red[1])
market_green = Mat("market_green", hexc("#2e7d32"))
pet_orange = Mat("pet_orange", hexc("#f9a825"))
pet_brown = Mat("pet_brown", hexc("#5d4037"))
cross_red = Mat("cross_red", hexc("#e53935"))
hosp_blue = Mat("hospital_blue", hexc("#90b8d8"))
goods = [Mat("goods_" + c, hexc(c)) for c in ("#ef5350", "#ffca28", "#66bb6a", "#42a5f5", "#ab47bc")]
shelf = Mat("shop_shelf", hexc("#8d6e63"))


# ---------------------------------------------------------------------------------------------
# pieces, built facing +z in a local frame placed by M


def flat(m, x0, y0, x1, y1, z, mat, M):
    """A rectangle facing +z: a frame, a bar or a shutter laid on a wall, where its depth
    would cost triangles no one sees."""
    m.face([(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)], mat, M)


def window(m, w, h, M, shutters=None, cross=True):
    """A framed window centred on the local origin, its glass on z = 0."""
    flat(m, -w / 2, -h / 2, w / 2, h / 2, 0.01, glass, M)
    f = 0.08
    # The frame round the glass as four flat strips, the bars across it, a sill that stands out.
    flat(m, -w / 2 - f, h / 2, w / 2 + f, h / 2 + f, 0.03, trim, M)
    flat(m, -w / 2 - f, -h / 2 - f, w / 2 + f, -h / 2, 0.03, trim, M)
    flat(m, -w / 2 - f, -h / 2, -w / 2, h / 2, 0.03, trim, M)
    flat(m, w / 2, -h / 2, w / 2 + f, h / 2, 0.03, trim, M)
    if cross:
        flat(m, -w / 2, -0.02, w / 2, 0.02, 0.025, trim, M)
        flat(m, -0.02, -h / 2, 0.02, h / 2, 0.026, trim, M)
    m.box((w + 0.3, 0.07, 0.16), trim, (0, -h / 2 - 0.1, 0.08), M, skip=("back", "bottom"))
    if shutters is not None:
        for x in (-w / 2 - f - 0.22, w / 2 + f + 0.22):
            flat(m, x - 0.2, -h / 2 - 0.05, x + 0.2, h / 2 + 0.05, 0.03, shutters, M)


def door(m, w, h, mat, M, knob=True, panes=True):
    """A door standing in its frame, its foot on y = 0 of the frame."""
    m.face([(-w / 2, 0, 0.02), (w / 2, 0, 0.02), (w / 2, h, 0.02), (-w / 2, h, 0.02)], mat, M)
    f = 0.1
    m.box((w + 2 * f, f, 0.08), trim, (0, h + f / 2, 0.04), M, skip=("back", ))
    for x in (-w / 2 - f / 2, w / 2 + f / 2):
        m.box((f, h, 0.08), trim, (x, h / 2, 0.04), M, skip=("back", ))
    if panes:
        m.face([(-w * 0.3, h * 0.6, 0.03), (w * 0.3, h * 0.6, 0.03), (w * 0.3, h * 0.88, 0.03), (-w * 0.3, h * 0.88, 0.03)],
               glass, M)
        for y in (0.18, 0.4):
            m.box((w * 0.6, h * 0.16, 0.02), mat, (0, h * y, 0.03), M, skip=("back", ))
    if knob:
        m.box((0.06, 0.06, 0.06), brass, (w * 0.36, h * 0.48, 0.06), M)


def porch_lamp(m, M):
    m.box((0.12, 0.22, 0.12), frame_dark, (0, 0, 0.12), M)
    m.box((0.09, 0.15, 0.1), lamp_glass, (0, -0.01, 0.12), M)
    m.box((0.04, 0.04, 0.1), frame_dark, (0, 0.05, 0.04), M)


def gable_roof(m, w, d, wall_h, pitch, mat, over=0.3, t=0.14, M=I4, fascia=trim, gable_mat=None):
    """A pitched roof over a w x d block, its ridge along z; the triangles under it close the
    gable ends in `gable_mat`. Returns the ridge's height."""
    half = w / 2
    rise = half * math.tan(math.radians(pitch))
    ridge = wall_h + rise
    ye = wall_h - over * math.tan(math.radians(pitch))
    he = half + over
    poly = [(-he, ye), (-he, ye + t), (0, ridge + t / math.cos(math.radians(pitch))), (he, ye + t), (he, ye), (0, ridge)]
    m.prism(poly, d + 2 * over, fascia, M, side_mat=mat)
    if gable_mat is not None:
        m.prism([(-half, wall_h), (half, wall_h), (0, ridge)], d, gable_mat, M)
    return ridge


def skin(m, x0, x1, y0, y1, mat, M, holes=()):
    """One-sided wall cladding from x0 to x1 and y0 to y1 on z = 0 of M, facing +z, leaving
    (xa, xb, top) doorways open."""
    xs = [x0]
    for a, b, top in sorted(holes):
        m.face([(xs[-1], y0, 0), (a, y0, 0), (a, y1, 0), (xs[-1], y1, 0)], mat, M)
        m.face([(a, top, 0), (b, top, 0), (b, y1, 0), (a, y1, 0)], mat, M)
        xs.append(b)
    m.face([(xs[-1], y0, 0), (x1, y0, 0), (x1, y1, 0), (xs[-1], y1, 0)], mat, M)


def front(z):
    return T(0, 0, z)


def side_r(x):
    return T(x, 0, 0) @ R("y", 90)


def side_l(x):
    return T(x, 0, 0) @ R("y", -90)


def back(z):
    return T(0, 0, z) @ R("y", 180)


# ---------------------------------------------------------------------------------------------
# neighbour houses


def house(style):
    """A 6 x 6 m house with 3.2 m walls, the door in the middle of the front."""

    def build():
        w, h = 3.0, 3.2
        # One mesh, parted by material at the end: walls, roof and the rest (one palette).
        walls = roof = tr = L.Mesh()
        wall_mat = brick if style == "brick" else siding
        walls.box((6.0, h, 6.0), wall_mat, (0, h / 2, 0), skip=("bottom", "top"))
        if style == "brick":
            # Gable to the street, a chimney through the right slope, a hood over the door.
            ridge = gable_roof(roof, 6.0, 6.0, h, 36, roof_red, gable_mat=brick)
            tr.box((0.55, 1.9, 0.55), chimney, (1.6, ridge - 0.4, -1.2))
            tr.box((0.7, 0.1, 0.7), trim, (1.6, ridge + 0.55, -1.2))
            window(tr, 0.6, 0.6, T(0, h + 0.8, 3.0), cross=True)
            shutters = shutter_green
            # A little pitched hood on brackets above the door.
            gable_roof(tr, 1.6, 0.8, 2.45, 30, roof_red, over=0.05, t=0.08, M=T(0, 0, 3.4), gable_mat=trim)
            door(tr, 1.0, 2.0, door_wood, front(3.0))
        else:
            # Eaves to the street, a dormer and a porch on two posts.
            ridge = gable_roof(roof, 6.0, 6.0, h, 32, roof_slate, M=R("y", 90), gable_mat=siding)
            tr.box((0.5, 1.6, 0.5), chimney, (-1.8, ridge - 0.2, 0))
            tr.box((1.2, 0.9, 1.2), siding, (0, h + 0.75, 2.5), skip=("bottom", "back"))
            gable_roof(tr, 1.5, 1.5, h + 1.2, 34, roof_slate, over=0.12, t=0.08, M=T(0, 0, 2.5), gable_mat=siding)
            window(tr, 0.6, 0.55, T(0, h + 0.75, 3.1), cross=True)
            shutters = shutter_blue
            door(tr, 1.0, 2.0, door_blue, front(3.0))
            tr.box((2.6, 0.12, 1.4), roof_slate, (0, 2.62, 3.7), M=I4)
            tr.box((2.7, 0.16, 1.5), trim, (0, 2.5, 3.7))
            for x in (-1.15, 1.15):
                tr.box((0.12, 2.4, 0.12), trim, (x, 1.3, 4.3))
        for x in (-1.8, 1.8):
            window(tr, 1.1, 1.0, T(x, 1.8, 3.0), shutters=shutters)
        for z in (-1.5, 1.5):
            window(tr, 1.0, 1.0, T(3.0, 1.8, 0) @ R("y", 90) @ T(-z, 0, 0), cross=True)
            window(tr, 1.0, 1.0, T(-3.0, 1.8, 0) @ R("y", -90) @ T(z, 0, 0), cross=True)
        window(tr, 1.0, 1.0, back(-3.0) @ T(0, 1.8, 0))
        tr.box((1.6, 0.15, 0.6), step, (0, 0.075, 3.3))
        porch_lamp(tr, T(0.8, 2.1, 3.0))
        tr.box((6.1, 0.3, 6.1), step, (0, 0.15, 0), skip=("top", "bottom"))
        return tr.split([("Walls", [brick, siding]), ("Roof", [roof_red, roof_slate])], "Trim")

    return build


# ---------------------------------------------------------------------------------------------
# shops and the hospital as whole buildings


def shop_facade(m, w, hz, y_top, door_w, mat_band, awning, z, sign_band=True, doors=True):
    """A shop front on the wall at z: two display windows, glass doors (or, where people walk in,
    an open doorway in its frame), a band for the sign and a striped awning."""
    M = front(z)
    # Glass doors: two leaves in a dark frame.
    if doors:
        m.face([(-door_w / 2, 0, 0.02), (door_w / 2, 0, 0.02), (door_w / 2, 2.4, 0.02), (-door_w / 2, 2.4, 0.02)],
               shop_glass, M)
    for x in (-door_w / 2, 0, door_w / 2) if doors else (-door_w / 2, door_w / 2):
        m.box((0.08, 2.4, 0.08), frame_dark, (x, 1.2, 0.04), M, skip=("back", ))
    m.box((door_w + 0.16, 0.12, 0.1), frame_dark, (0, 2.46, 0.05), M, skip=("back", ))
    if doors:
        for x in (-0.12, 0.12):
            m.box((0.04, 0.5, 0.06), trim, (x, 1.15, 0.09), M)
    # Display windows either side, goods behind them.
    ww = min(2.8, (w / 2 - door_w / 2) - 0.9)
    for sx in (-1, 1):
        cx = sx * (door_w / 2 + 0.5 + ww / 2)
        m.face([(cx - ww / 2, 0.5, 0.02), (cx + ww / 2, 0.5, 0.02), (cx + ww / 2, 2.3, 0.02), (cx - ww / 2, 2.3, 0.02)],
               shop_glass, M)
        m.box((ww + 0.16, 0.5, 0.12), mat_band, (cx, 0.25, 0.06), M, skip=("back", ))
        m.box((ww + 0.16, 0.1, 0.1), frame_dark, (cx, 2.35, 0.05), M, skip=("back", ))
        for x in (cx - ww / 2, cx, cx + ww / 2):
            m.box((0.08, 1.8, 0.08), frame_dark, (x, 1.4, 0.04), M, skip=("back", ))
    # The sign band across the top and the awning below it.
    if sign_band:
        m.box((w + 0.1, 1.0, 0.05), mat_band, (0, y_top - 0.7, 0.025), M, skip=("back", ))
    aw = w - 1.0
    n = max(2, int(aw / 0.3))
    for i in range(n):
        x0 = -aw / 2 + aw * i / n
        x1 = -aw / 2 + aw * (i + 1) / n
        stripe = awning[i % 2]
        # The sloping cloth and its hanging front edge, one stripe wide.
        m.face([(x0, 2.95, 0.0), (x0, 2.5, 1.3), (x1, 2.5, 1.3), (x1, 2.95, 0.0)], stripe, M)
        m.face([(x0, 2.5, 1.3), (x0, 2.35, 1.3), (x1, 2.35, 1.3), (x1, 2.5, 1.3)], stripe, M)
        m.face([(x1, 2.95, 0.0), (x1, 2.5, 1.3), (x0, 2.5, 1.3), (x0, 2.95, 0.0)], stripe, M)
    # Scalloped valance: a row of small flaps along the awning's edge.
    n = int(aw / 0.5)
    for i in range(n):
        x = -aw / 2 + (i + 0.5) * aw / n
        m.face([(-0.22, 0, 0), (0, -0.22, 0), (0.22, 0, 0)], awning[i % 2], M @ T(x, 2.35, 1.31))


def parapet(m, w, d, y, mat, h=0.6, t=0.25, cap=trim):
    """A low wall round a flat roof: seen from the street it closes the top of the block."""
    for z in (d / 2 - t / 2, -d / 2 + t / 2):
        m.box((w, h, t), mat, (0, y + h / 2, z), skip=("bottom", ))
        m.box((w + 0.1, 0.1, t + 0.1), cap, (0, y + h + 0.05, z), skip=("bottom", ))
    for x in (w / 2 - t / 2, -w / 2 + t / 2):
        m.box((t, h, d - 2 * t), mat, (x, y + h / 2, 0), skip=("bottom", ))
        m.box((t + 0.1, 0.1, d - 2 * t), cap, (x, y + h + 0.05, 0), skip=("bottom", ))


def paw(m, mat, M, s=1.0):
    """A paw print: a pad and four toes."""
    m.disc(0.42 * s, 0.08, mat, M=M @ T(0, -0.15 * s, 0) @ S3(1.0, 0.85), seg=10, back=False)
    for x, y, r in ((-0.42, 0.3, 0.17), (-0.15, 0.5, 0.18), (0.15, 0.5, 0.18), (0.42, 0.3, 0.17)):
        m.disc(r * s, 0.08, mat, M=M @ T(x * s, y * s, 0), seg=8, back=False)


def S3(x, y):
    return L.S(x, y, 1)


def market():
    m = L.Mesh()
    w, d, h = 10.0, 8.0, 4.0
    m.box((w, h, d), brick_yellow, (0, h / 2, 0), skip=("bottom", "top"))
    m.box((w - 0.2, 0.05, d - 0.2), roof_flat, (0, h, 0), skip=("bottom", ))
    parapet(m, w + 0.2, d + 0.2, h, brick_yellow)
    shop_facade(m, w, 0, h, 1.8, market_green, awning_red, d / 2)
    # Shelves of goods seen through the windows.
    for sx in (-1, 1):
        m.box((2.6, 1.4, 0.4), shelf, (sx * 2.9, 0.7, d / 2 - 0.5))
        for i, g in enumerate(goods):
            m.box((0.4, 0.3, 0.3), g, (sx * 2.9 - 1.0 + i * 0.5, 1.55, d / 2 - 0.5))
    # A trolley bay by the door.
    for i in range(3):
        m.box((0.5, 0.5, 0.8), frame_dark, (-4.5 + i * 0.2, 0.5, d / 2 + 1.0), skip=("bottom", ))
    m.node("Market")
    return m.triangles()


def petshop():
    m = L.Mesh()
    w, d, h = 10.0, 8.0, 4.0
    m.box((w, h, d), render_cream, (0, h / 2, 0), skip=("bottom", "top"))
    # A shallow pitched roof in slate behind a flat front.
    gable_roof(m, d, w, h, 18, roof_slate, over=0.25, M=R("y", 90), gable_mat=render_cream)
    shop_facade(m, w, 0, h, 1.8, pet_orange, awning_blue, d / 2)
    # A big paw on a round board over the sign, and paws on the windows.
    m.disc(0.95, 0.1, pet_orange, M=T(0, h + 0.9, d / 2 + 0.12), seg=14)
    paw(m, pet_brown, T(0, h + 0.9, d / 2 + 0.2), 1.2)
    for x in (-3.0, 3.0):
        paw(m, pet_brown, T(x, 1.45, d / 2 + 0.04), 0.7)
    # A kennel by the door.
    m.box((0.9, 0.7, 0.8), pet_orange, (4.3, 0.35, d / 2 + 0.8))
    gable_roof(m, 0.9, 0.8, 0.7, 35, roof_red, over=0.08, t=0.06, M=T(4.3, 0, d / 2 + 0.8))
    m.node("PetShop")
    return m.triangles()


def hospital():
    m = L.Mesh()
    w, d, h = 14.0, 10.0, 6.0
    m.box((w, h, d), render_white, (0, h / 2, 0), skip=("bottom", "top"))
    m.box((w - 0.2, 0.05, d - 0.2), roof_flat, (0, h, 0), skip=("bottom", ))
    parapet(m, w + 0.2, d + 0.2, h, render_white, h=0.5, cap=hosp_blue)
    # A blue band between the floors, window rows on every side.
    m.box((w + 0.06, 0.3, d + 0.06), hosp_blue, (0, 3.15, 0), skip=("bottom", ))
    for x in (-5.0, -2.5, 2.5, 5.0):
        window(m, 1.6, 1.2, T(x, 4.4, d / 2), cross=False)
    for x in (-5.2, -3.3, 3.3, 5.2):
        window(m, 1.2, 1.2, T(x, 1.6, d / 2), cross=False)
    for z in (-3.0, 0.0, 3.0):
        for y in (1.6, 4.4):
            window(m, 1.6, 1.2, side_r(w / 2) @ T(-z, y, 0), cross=False)
            window(m, 1.6, 1.2, side_l(-w / 2) @ T(z, y, 0), cross=False)
    for x in (-4.5, 0.0, 4.5):
        for y in (1.6, 4.4):
            window(m, 1.6, 1.2, back(-d / 2) @ T(x, y, 0), cross=False)
    # The entrance: sliding glass doors under a canopy on posts.
    M = front(d / 2)
    m.face([(-1.3, 0, 0.02), (1.3, 0, 0.02), (1.3, 2.5, 0.02), (-1.3, 2.5, 0.02)], shop_glass, M)
    for x in (-1.3, 0, 1.3):
        m.box((0.1, 2.5, 0.1), frame_dark, (x, 1.25, 0.05), M, skip=("back", ))
    m.box((2.8, 0.12, 0.12), frame_dark, (0, 2.56, 0.06), M, skip=("back", ))
    m.box((5.0, 0.25, 3.0), trim, (0, 2.95, d / 2 + 1.5))
    m.box((5.04, 0.08, 3.04), cross_red, (0, 2.85, d / 2 + 1.5))
    for x in (-2.3, 2.3):
        m.box((0.16, 2.85, 0.16), trim, (x, 1.42, d / 2 + 2.8))
    # A red cross on a white board above the canopy, and one standing on the roof.
    m.box((1.5, 1.5, 0.1), trim, (0, 4.2, d / 2 + 0.06))
    m.box((0.4, 1.2, 0.06), cross_red, (0, 4.2, d / 2 + 0.13))
    m.box((1.2, 0.4, 0.06), cross_red, (0, 4.2, d / 2 + 0.13))
    m.box((2.0, 2.0, 0.12), trim, (0, h + 1.5, 0))
    m.box((0.55, 1.6, 0.2), cross_red, (0, h + 1.5, 0))
    m.box((1.6, 0.55, 0.2), cross_red, (0, h + 1.5, 0))
    m.box((0.2, 0.6, 0.2), frame_dark, (0, h + 0.3, 0))
    m.node("Hospital")
    return m.triangles()


# ---------------------------------------------------------------------------------------------
# outsides of the buildings made room by room in the town's scene files


def family_house():
    """The family's house: 24 x 16 m, 3 m walls, the front door 1.4 m wide at x = 0 of the front
    (z = 8), a side door on the east wall at z = 5.6, the garage (x -18..-12, z 0.5..8) to the
    west. Brick on the outside of its walls, a tiled roof round the top, windows, a porch with a
    light over the front door; the roof only covers the walls' rim so cameras above see in."""
    # One mesh, parted by material at the end; the cap, for the menu alone, is its own.
    sk = rf = tr = L.Mesh()
    o = 0.11  # outside the 0.2 m walls
    skin(sk, -12.1, 12.1, 0, 3.0, brick, front(8 + o), holes=[(-0.7, 0.7, 2.2)])
    skin(sk, -12.1, 12.1, 0, 3.0, brick, back(-8 - o))
    skin(sk, -8.1, 8.1, 0, 3.0, brick, side_r(12 + o), holes=[(-6.2, -5.0, 2.2)])
    skin(sk, -8.1, 0.5, 0, 3.0, brick, side_l(-12 - o))
    # The garage: brick round its open front.
    skin(sk, 0.4, 8.1, 0, 3.0, brick, side_l(-18 - o))
    skin(sk, 12.0, 18.1, 0, 3.0, brick, back(0.5 - o))

    # A tiled roof round the rim of the main block: four sloping bands meeting at the corners.
    x0, z0, y0 = 12.5, 8.5, 2.9
    x1, z1, y1 = 10.4, 6.4, 4.5
    rf.face([(-x0, y0, z0), (x0, y0, z0), (x1, y1, z1), (-x1, y1, z1)], roof_red)
    rf.face([(x0, y0, -z0), (-x0, y0, -z0), (-x1, y1, -z1), (x1, y1, -z1)], roof_red)
    rf.face([(x0, y0, z0), (x0, y0, -z0), (x1, y1, -z1), (x1, y1, z1)], roof_red)
    rf.face([(-x0, y0, -z0), (-x0, y0, z0), (-x1, y1, z1), (-x1, y1, -z1)], roof_red)
    # Fascia boards under the eaves.
    for M, half in ((front(z0), x0), (back(-z0), x0), (side_r(x0), z0), (side_l(-x0), z0)):
        rf.face([(-half, y0 - 0.2, 0), (half, y0 - 0.2, 0), (half, y0, 0), (-half, y0, 0)], trim, M)
    # A gable over the front door with its own roof, as a house's front reads.
    gw, gy = 7.0, 5.4
    rf.face([(-gw / 2, 3.0, 8.12), (gw / 2, 3.0, 8.12), (0, gy, 8.12)], brick)
    for sx in (-1, 1):
        a = (sx * (gw / 2 + 0.35), 2.75, z0)
        b = (0, gy + 0.2, z0)
        c = (0, gy + 0.2, z0 - 2.6)
        d = (sx * (gw / 2 + 0.35), 2.75, z0 - 2.6)
        rf.face([a, b, c, d] if sx < 0 else [b, a, d, c], roof_red)
    window(rf, 0.9, 0.9, T(0, 4.05, 8.13), cross=True)
    # The garage's flat roof edge and a chimney on the back band.
    rf.box((6.3, 0.3, 7.8), roof_flat, (-15.0, 3.1, 4.25), skip=("bottom", ))
    rf.box((0.8, 2.6, 0.8), chimney, (6.0, 4.2, -7.2))
    rf.box((1.0, 0.12, 1.0), trim, (6.0, 5.55, -7.2))

    # The top of the roof, closing it over the rooms: only where no camera looks in from above
    # (the menu's house); the town leaves it off.
    cap = L.Mesh()
    rx, yr = x1 - z1, y1 + z1 * math.tan(math.radians(22))
    cap.face([(-x1, y1, z1), (x1, y1, z1), (rx, yr, 0), (-rx, yr, 0)], roof_red)
    cap.face([(x1, y1, -z1), (-x1, y1, -z1), (-rx, yr, 0), (rx, yr, 0)], roof_red)
    cap.face([(x1, y1, z1), (x1, y1, -z1), (rx, yr, 0)], roof_red)
    cap.face([(-x1, y1, -z1), (-x1, y1, z1), (-rx, yr, 0)], roof_red)
    cap.box((0.8, 2.0, 0.8), chimney, (6.0, yr - 0.6, -2.0))
    cap.box((1.0, 0.12, 1.0), trim, (6.0, yr + 0.45, -2.0))
    cap.node("Cap")

    # Windows with shutters on the front, frames on the other sides.
    for x in (-9.0, -5.0, 4.0, 8.5):
        window(tr, 1.4, 1.2, T(x, 1.6, 8 + o), shutters=shutter_green)
    for x in (-8.0, -3.5, 3.5, 8.0):
        window(tr, 1.3, 1.1, back(-8 - o) @ T(-x, 1.6, 0))
    for z in (-5.0, 0.5):
        window(tr, 1.3, 1.1, side_r(12 + o) @ T(-z, 1.6, 0))
    for z in (-6.0, -3.0):
        window(tr, 1.3, 1.1, side_l(-12 - o) @ T(z, 1.6, 0))
    # The porch: a step, two posts and a little roof over the door, a light beside it.
    tr.box((2.4, 0.14, 1.2), step, (0, 0.07, 8.7))
    tr.box((2.6, 0.12, 1.6), roof_red, (0, 2.78, 8.9))
    tr.box((2.7, 0.18, 1.7), trim, (0, 2.64, 8.9))
    for x in (-1.15, 1.15):
        tr.box((0.14, 2.55, 0.14), trim, (x, 1.27, 9.6))
    for x in (-0.9, 0.9):
        tr.box((0.12, 2.2, 0.1), trim, (x, 1.1, 8 + o + 0.05), skip=("back", ))
    porch_lamp(tr, T(1.3, 2.0, 8 + o))
    # A house number plate and a mailbox by the path.
    tr.box((0.3, 0.2, 0.03), brass, (-1.3, 1.9, 8 + o + 0.02))
    tr.box((0.1, 1.0, 0.1), frame_dark, (2.2, 0.5, 12.6))
    tr.box((0.35, 0.3, 0.5), door_red, (2.2, 1.15, 12.6))
    # A path of slabs through the garden to the pavement.
    for i in range(5):
        tr.box((1.2, 0.04, 0.8), step, (0, 0.03, 9.8 + i * 0.95), skip=("bottom", ))
    return tr.split([("Walls", [brick]), ("Roof", [roof_red])], "Trim") + cap.triangles()


def shop_front(w, d, h, door_w, wall_mat, band, awning, paws=False):
    """The outside of a shop built wall by wall: its walls' outer faces, a parapet on top and
    its front (the door at x = 0 of the front wall, z = d / 2)."""

    def build():
        sk = L.Mesh()
        o = 0.11
        skin(sk, -w / 2 - 0.1, w / 2 + 0.1, 0, h, wall_mat, front(d / 2 + o), holes=[(-door_w / 2, door_w / 2, 2.4)])
        skin(sk, -w / 2 - 0.1, w / 2 + 0.1, 0, h, wall_mat, back(-d / 2 - o))
        skin(sk, -d / 2 - 0.1, d / 2 + 0.1, 0, h, wall_mat, side_r(w / 2 + o))
        skin(sk, -d / 2 - 0.1, d / 2 + 0.1, 0, h, wall_mat, side_l(-w / 2 - o))
        parapet(sk, w + 0.3, d + 0.3, h, wall_mat, h=0.7, t=0.3)
        sk.node("Walls")
        fr = L.Mesh()
        shop_facade(fr, w, 0, h + 0.6, door_w, band, awning, d / 2 + o, sign_band=True, doors=False)
        if paws:
            fr.disc(0.9, 0.1, band, M=T(w / 2 - 1.6, h + 1.1, d / 2 + 0.2), seg=14)
            paw(fr, pet_brown, T(w / 2 - 1.6, h + 1.1, d / 2 + 0.28), 1.1)
            fr.disc(0.9, 0.1, band, M=T(-w / 2 + 1.6, h + 1.1, d / 2 + 0.2), seg=14)
            paw(fr, pet_brown, T(-w / 2 + 1.6, h + 1.1, d / 2 + 0.28), 1.1)
            for x in (-3.0, 3.0):
                paw(fr, pet_brown, T(x, 1.5, d / 2 + o + 0.04), 0.6)
        else:
            # A trolley bay and goods on show in the windows.
            for i in range(3):
                fr.box((0.5, 0.5, 0.8), frame_dark, (w / 2 - 1.2 - i * 0.2, 0.5, d / 2 + 1.3), skip=("bottom", ))
        # Windows along the sides.
        for z in (-d / 4, d / 4):
            window(fr, 1.6, 1.1, side_r(w / 2 + o) @ T(-z, 1.9, 0), cross=False)
            window(fr, 1.6, 1.1, side_l(-w / 2 - o) @ T(z, 1.9, 0), cross=False)
        fr.node("Front")
        return sk.triangles() + fr.triangles()

    return build


grass = Mat("grass_lawn", (1, 1, 1), L.tex_grass(128), (4.0, 4.0))
asphalt = Mat("asphalt_road", (1, 1, 1), L.tex_asphalt(128), (4.0, 4.0))
paving = Mat("paving_slabs", (1, 1, 1), L.tex_paving("#cfc8ba", 128, 4), (2.0, 2.0))

# The town's flat ground as its scene objects lay it (name: size, top above the object's centre,
# material): each a node the object draws in place of its box, tiling in metres.
GROUND = {
    "Ground": ((200, 200), 0.05, grass),
    "Lawn": ((40, 30), 0.02, grass),
    "MainRoad": ((8, 160), 0.01, asphalt),
    "CrossRoad": ((160, 8), 0.01, asphalt),
    "ParkingLot": ((18, 9), 0.01, asphalt),
    "PavementNS": ((2.5, 160), 0.006, paving),
    "PavementEW": ((160, 2.5), 0.006, paving),
    "ParkPathNS": ((2.2, 30), 0.01, paving),
    "ParkPathEW": ((40, 2.2), 0.01, paving),
}


def ground():
    n = 0
    for name, ((w, d), top, mat) in GROUND.items():
        m = L.Mesh()
        m.face([(-w / 2, top, d / 2), (w / 2, top, d / 2), (w / 2, top, -d / 2), (-w / 2, top, -d / 2)], mat)
        m.node(name)
        n += m.triangles()
    return n


BUILDERS = {
    "ground": ground,
    "house_brick": house("brick"),
    "house_white": house("white"),
    "market": market,
    "petshop": petshop,
    "hospital": hospital,
    "family_house": family_house,
    "market_front": shop_front(20.0, 14.0, 3.5, 2.4, brick_yellow, market_green, awning_red),
    "petshop_front": shop_front(16.0, 12.0, 3.5, 2.2, brick, pet_orange, awning_blue, paws=True),
}

if __name__ == "__main__":
    only = [a for a in sys.argv[sys.argv.index("--") + 2:]] if "--" in sys.argv else []
    for name, build in BUILDERS.items():
        if not only or name in only:
            L.write(FAMILY, name, build)
