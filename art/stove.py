#!/usr/bin/env python3
"""The kitchen stove: data/models/stove.glb (or the file given). Centred on its box (0.9 wide, 0.95 high, 0.72 deep)
so it stands where the box it replaces stood, front towards +z as glTF models face."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from glb import Writer, box, cylinder, png  # noqa: E402

W, H, D = 0.9, 0.95, 0.72
BOTTOM, TOP = -H / 2, H / 2 - 0.07  # the cooktop's upper face; the back panel rises above it
FRONT = D / 2


def oven_glass(x, y):
    # Dark glass with a light band across it and a rim, so the door reads as a window.
    rim = x < 2 or y < 2 or x > 29 or y > 13
    band = abs((x - y * 1.4) - 6) < 2.5
    if rim:
        return (40, 40, 44)
    return (120, 124, 130) if band else (22, 24, 30)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                                                             "models", "stove.glb")
    w = Writer()
    steel = w.material("steel", (0.82, 0.83, 0.85))
    black = w.material("cooktop", (0.06, 0.06, 0.07))
    burner = w.material("burner", (0.28, 0.27, 0.27))
    glass = w.material("glass", (1.0, 1.0, 1.0), png(32, 16, lambda x, y: oven_glass(x, y)))
    knob = w.material("knob", (0.12, 0.12, 0.13))

    body_h = TOP - 0.03 - BOTTOM
    body = w.mesh("Body", box(W, body_h, D, (0, BOTTOM + body_h / 2, 0)), steel)
    top = w.mesh("Cooktop", box(W, 0.03, D, (0, TOP - 0.015, 0)), black)
    panel = w.mesh("Panel", box(W, 0.16, 0.06, (0, TOP + 0.08, -D / 2 + 0.03)), steel)
    ring = w.mesh("Burner", cylinder(0.085, 0.014), burner)
    door = w.mesh("Door", box(0.8, 0.5, 0.02, (0, BOTTOM + 0.42, FRONT + 0.01)), steel)
    window = w.mesh("Window", box(0.56, 0.26, 0.006, (0, BOTTOM + 0.43, FRONT + 0.023)), glass)
    handle = w.mesh("Handle", box(0.66, 0.028, 0.028, (0, BOTTOM + 0.63, FRONT + 0.06)), steel)
    drawer = w.mesh("Drawer", box(0.8, 0.1, 0.02, (0, BOTTOM + 0.08, FRONT + 0.01)), steel)
    dial = w.mesh("Knob", cylinder(0.025, 0.03, 16), knob)

    stove = w.node("Stove")
    w.node("Body", body, stove)
    w.node("Cooktop", top, stove)
    w.node("Panel", panel, stove)
    for i, (x, z) in enumerate(((-0.2, -0.12), (0.2, -0.12), (-0.2, 0.15), (0.2, 0.15))):
        w.node("Burner%d" % (i + 1), ring, stove, translation=(x, TOP + 0.007, z))
    front = w.node("Front", None, stove)
    w.node("Door", door, front)
    w.node("Window", window, front)
    w.node("Handle", handle, front)
    w.node("Drawer", drawer, front)
    # Dials on the strip above the door, their axes towards the front.
    quarter = (math.sin(math.pi / 4), 0, 0, math.cos(math.pi / 4))
    for i, x in enumerate((-0.3, -0.1, 0.1, 0.3)):
        w.node("Knob%d" % (i + 1), dial, front, translation=(x, TOP - 0.1, FRONT + 0.015), rotation=quarter)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    w.write(out)


if __name__ == "__main__":
    main()
