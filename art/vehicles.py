"""The cars and the bus: data/models/vehicles/*.glb, one shape per car of the garage.

Every car has two nodes the templates draw apart: `Body` (body and roof) is painted white so the
garage's colour tints it, `Trim` is glass, lights, bumpers, arches and wheels (nothing turns a
template car's wheels). All fit the old 1.8 x 4.0 m box, wheels at x = +-0.85, y = 0.36,
z = +-1.25, the front at +z.

    blender -b --factory-startup --python art/vehicles.py -- data/models
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import town_lib as L  # noqa: E402
from town_lib import R, T, Mat, hexc  # noqa: E402

FAMILY = "vehicles"

paint = Mat("car_paint", (1, 1, 1), own=True)
glass = Mat("car_glass", hexc("#5d8db0"))
black = Mat("car_black", hexc("#202224"))
chrome = Mat("car_chrome", hexc("#b8bcc0"))
head = Mat("car_headlight", hexc("#fff6c8"))
brake = Mat("car_brake", hexc("#c62828"))
plate = Mat("car_plate", hexc("#f4f4f4"))
tyre = Mat("car_tyre", hexc("#1c1c1e"))
hub = Mat("car_hub", hexc("#c4c8cc"))

WHEELS = [(x, 0.36, z) for x in (-0.85, 0.85) for z in (1.25, -1.25)]


def side(m, profile, width, mat, x=0.0):
    """A side profile [(z, y)] (counter-clockwise with z to the right) extruded across the car."""
    poly = [(-z, y) for z, y in reversed(profile)]
    m.prism(poly, width, mat, M=T(x, 0, 0) @ R("y", 90))


def wheel(m, at):
    x, y, z = at
    sx = 1 if x > 0 else -1
    m.cylinder(0.35, 0.26, tyre, 10, M=T(x - 0.13, y, z) @ R("z", -90))
    # The hub cap on the outer face.
    m.cylinder(0.21, 0.01, hub, 8, M=T(x + sx * 0.13, y, z) @ R("z", -90 * sx))
    m.box((0.02, 0.06, 0.06), chrome, (x + sx * 0.14, y, z))


def lights(m, front_z, back_z, y, dx=0.6, w=0.3, h=0.14):
    for x in (-dx, dx):
        m.box((w, h, 0.05), head, (x, y, front_z))
        m.box((w, h * 0.9, 0.05), brake, (x, y, back_z))


def arches(m, r=0.44):
    for x, y, z in WHEELS:
        sx = 1 if x > 0 else -1
        m.disc(r, 0.02, black, M=T(sx * 0.905, y, z) @ R("y", 90), seg=10)


def bumpers(m, front_z, back_z, y=0.42, w=1.86):
    m.box((w, 0.16, 0.14), black, (0, y, front_z))
    m.box((w, 0.16, 0.14), black, (0, y, back_z))
    m.box((0.5, 0.12, 0.02), plate, (0, y + 0.02, front_z + 0.075))
    m.box((0.5, 0.12, 0.02), plate, (0, y + 0.02, back_z - 0.075))


def car(body_profile, glass_profile, roof, width=1.8, cabin_width=1.6, light_y=0.75, grille=True):
    """A car from its body's side profile, its glass house's profile and its roof
    (z0, z1, y, thickness): painted body and roof, glass between, trim round them."""

    def build():
        # Painted body and roof in one node, the rest (glass, trim, wheels) in one palette.
        b = c = tr = L.Mesh()
        side(b, body_profile, width, paint)
        z0, z1, y, t = roof
        c.box((cabin_width + 0.02, t, z1 - z0), paint, ((0), y + t / 2, (z0 + z1) / 2))
        side(tr, glass_profile, cabin_width, glass)
        # The pillars between the side windows.
        zs = [p[0] for p in glass_profile]
        mid = (min(zs) + max(zs)) / 2
        for x in (-cabin_width / 2 - 0.005, cabin_width / 2 + 0.005):
            tr.box((0.02, y - min(p[1] for p in glass_profile), 0.08), black,
                   (x, (y + min(p[1] for p in glass_profile)) / 2, mid))
        front = max(p[0] for p in body_profile)
        back = min(p[0] for p in body_profile)
        lights(tr, front - 0.02, back + 0.02, light_y)
        bumpers(tr, front + 0.01, back - 0.01)
        arches(tr)
        if grille:
            tr.box((0.7, 0.14, 0.03), black, (0, light_y - 0.02, front - 0.005))
        for x in (-1, 1):
            tr.box((0.14, 0.1, 0.06), black, (x * (cabin_width / 2 + 0.07), y - 0.35, max(zs) - 0.25))
        for at in WHEELS:
            wheel(tr, at)
        return tr.split([("Body", [paint])], "Trim")

    return build


# The family hatchback: a short bonnet, a steep tail.
hatch = car([(-2.0, 0.3), (2.0, 0.3), (2.04, 0.62), (1.9, 0.84), (0.85, 0.98), (-1.9, 0.98), (-2.02, 0.7)],
            [(-1.75, 0.96), (0.8, 0.96), (0.0, 1.5), (-1.6, 1.5)], (-1.65, 0.08, 1.5, 0.07))
# The little round one: a stubby bonnet and a tall glass house.
compact = car([(-1.85, 0.3), (1.85, 0.3), (1.95, 0.58), (1.8, 0.82), (0.95, 0.94), (-1.8, 0.94), (-1.92, 0.66)],
              [(-1.7, 0.92), (0.95, 0.92), (0.25, 1.55), (-1.55, 1.55)], (-1.6, 0.3, 1.55, 0.07))
# The van: tall and square, a short nose.
van = car([(-2.0, 0.3), (2.0, 0.3), (2.02, 0.7), (1.85, 1.0), (1.3, 1.06), (-2.0, 1.06)],
          [(-1.95, 1.04), (1.3, 1.04), (0.85, 1.62), (-1.95, 1.62)], (-1.98, 0.9, 1.62, 0.1), light_y=0.82)
# The saloon: bonnet, cabin and boot.
sedan = car([(-2.0, 0.3), (2.0, 0.3), (2.04, 0.6), (1.95, 0.82), (0.8, 0.9), (-1.3, 0.92), (-2.0, 0.88), (-2.04, 0.6)],
            [(-1.3, 0.9), (0.8, 0.9), (0.2, 1.42), (-0.85, 1.42)], (-0.9, 0.25, 1.42, 0.07))
# The sports car: a low wedge.
sports = car([(-2.0, 0.28), (2.0, 0.28), (2.06, 0.5), (1.9, 0.66), (0.55, 0.84), (-1.7, 0.88), (-2.02, 0.8)],
             [(-1.3, 0.86), (0.55, 0.84), (-0.15, 1.22), (-0.9, 1.22)], (-0.95, -0.1, 1.22, 0.06), light_y=0.6)

bus_paint = Mat("bus_paint", (1, 1, 1), own=True)
bus_stripe = Mat("bus_stripe", hexc("#ffffff"))


def bus():
    # The town's bus, 2.6 m wide and 10 m long, wheels at x = +-1.3, z = +-3.3 (radius 0.5).
    m = L.Mesh()
    m.box((2.6, 2.5, 10.0), bus_paint, (0, 1.75, 0))
    m.box((2.62, 0.12, 10.02), bus_stripe, (0, 1.2, 0))
    m.node("Body")
    t = L.Mesh()
    for x in (-1.31, 1.31):
        for i in range(5):
            t.box((0.02, 0.9, 1.5), glass, (x, 2.2, -3.6 + i * 1.8))
    t.box((2.3, 1.2, 0.02), glass, (0, 2.1, 5.01))
    t.box((2.0, 0.8, 0.02), glass, (0, 2.3, -5.01))
    t.box((0.9, 1.9, 0.02), glass, (0.7, 1.45, 5.012))
    t.box((1.8, 0.3, 0.02), black, (0, 2.95, 5.012))
    for x in (-0.95, 0.95):
        t.box((0.35, 0.2, 0.04), head, (x, 0.85, 5.02))
        t.box((0.3, 0.2, 0.04), brake, (x, 0.85, -5.02))
    t.box((2.64, 0.22, 0.16), black, (0, 0.55, 5.05))
    t.box((2.64, 0.22, 0.16), black, (0, 0.55, -5.05))
    t.box((2.5, 0.08, 9.6), chrome, (0, 3.04, 0))
    for x in (-1.305, 1.305):
        for z in (3.3, -3.3):
            t.disc(0.6, 0.02, black, M=T(x, 0.5, z) @ R("y", 90), seg=10)
    t.node("Trim")
    return m.triangles() + t.triangles()


BUILDERS = {"car_hatch": hatch, "car_compact": compact, "car_van": van, "car_sedan": sedan, "car_sports": sports,
            "bus": bus}

if __name__ == "__main__":
    for name, build in BUILDERS.items():
        L.write(FAMILY, name, build)
