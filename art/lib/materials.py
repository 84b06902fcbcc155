"""Materials with a base colour or a small baked texture. Colours are display (sRGB) values,
written as they are: the game draws a material's factor and texture texels without conversion.
Textures are made from numpy with a fixed seed, so every run gives the same pixels."""

import bpy
import numpy as np


def hex_rgb(h):
    """'#rrggbb' -> (r, g, b) in 0..1."""
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _rng(seed):
    return np.random.RandomState(seed & 0x7FFFFFFF)


def _seed_of(name):
    # A stable seed from a name (Python's hash() is salted per process).
    s = 0
    for ch in name:
        s = (s * 131 + ord(ch)) & 0x7FFFFFFF
    return s


def pixels(name, rgb):
    """The array itself: a generator called with `into=pixels` gives a picture for an Atlas."""
    return rgb


def image(name, rgb):
    """A packed Blender image from an (h, w, 3) array of 0..1 display values."""
    h, w, _ = rgb.shape
    img = bpy.data.images.new(name, width=w, height=h, alpha=False)
    px = np.ones((h, w, 4), dtype=np.float32)
    px[:, :, :3] = np.clip(rgb, 0.0, 1.0)
    img.pixels.foreach_set(px.ravel())
    img.pack()
    return img


def _smooth_noise(rng, size, cells):
    # Value noise: a coarse random grid, tiled, bilinearly upsampled.
    g = rng.rand(cells, cells)
    t = np.arange(size) * cells / size
    i0 = np.floor(t).astype(int) % cells
    i1 = (i0 + 1) % cells
    f = t - np.floor(t)
    f = f * f * (3 - 2 * f)
    rows = g[i0][:, i0] * (1 - f)[None, :] + g[i0][:, i1] * f[None, :]
    rows1 = g[i1][:, i0] * (1 - f)[None, :] + g[i1][:, i1] * f[None, :]
    return rows * (1 - f)[:, None] + rows1 * f[:, None]


def cloth(colour, size=64, seed="cloth", threads=16, depth=0.10, into=image):
    """Woven cloth: crossing threads with a little unevenness, tileable."""
    c = np.array(hex_rgb(colour) if isinstance(colour, str) else colour)
    rng = _rng(_seed_of(seed))
    y, x = np.mgrid[0:size, 0:size]
    warp = 0.5 + 0.5 * np.cos(2 * np.pi * x * threads / size)
    weft = 0.5 + 0.5 * np.cos(2 * np.pi * y * threads / size)
    over = ((x * threads // size + y * threads // size) % 2).astype(float)
    weave = over * warp + (1 - over) * weft
    n = _smooth_noise(rng, size, 8)
    shade = 1.0 - depth + depth * weave + 0.06 * (n - 0.5)
    return into(seed, c[None, None, :] * shade[:, :, None])


def denim(colour, size=64, seed="denim", into=image):
    """Twill: diagonal ribs."""
    c = np.array(hex_rgb(colour) if isinstance(colour, str) else colour)
    rng = _rng(_seed_of(seed))
    y, x = np.mgrid[0:size, 0:size]
    rib = 0.5 + 0.5 * np.cos(2 * np.pi * (x + y) * 12 / size)
    n = _smooth_noise(rng, size, 8)
    shade = 0.88 + 0.12 * rib + 0.08 * (n - 0.5)
    return into(seed, c[None, None, :] * shade[:, :, None])


def stripes(colour_a, colour_b, count=6, size=64, seed="stripes", into=image):
    """Horizontal bands (along v), for a striped shirt."""
    a = np.array(hex_rgb(colour_a))
    b = np.array(hex_rgb(colour_b))
    y, x = np.mgrid[0:size, 0:size]
    band = ((y * count * 2 // size) % 2).astype(float)[:, :, None]
    rgb = a * (1 - band) + b * band
    weave = 0.96 + 0.04 * np.cos(2 * np.pi * x * 16 / size)[:, :, None]
    return into(seed, rgb * weave)


def skin(colour, size=32, seed="skin", into=image):
    """Skin: the colour with a faint blotchy variation."""
    c = np.array(hex_rgb(colour))
    n = _smooth_noise(_rng(_seed_of(seed)), size, 4)
    return into(seed, c[None, None, :] * (0.97 + 0.06 * n)[:, :, None])


def hair(colour, size=64, seed="hair", into=image):
    """Hair: fine strands along v with darker partings."""
    c = np.array(hex_rgb(colour))
    rng = _rng(_seed_of(seed))
    strands = rng.rand(size)  # one value a column
    n = _smooth_noise(rng, size, 6)
    shade = 0.78 + 0.3 * strands[None, :] * (0.7 + 0.3 * n)
    return into(seed, c[None, None, :] * shade[:, :, None])


def material(name, colour="#ffffff", texture=None, roughness=0.8):
    """A Principled material; with a texture its factor stays white so the texels are the colour."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes = m.node_tree.nodes
    bsdf = nodes.get("Principled BSDF")
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Specular"].default_value = 0.2
    if texture is not None:
        tex = nodes.new("ShaderNodeTexImage")
        tex.image = texture
        tex.interpolation = "Linear"
        m.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    else:
        r, g, b = hex_rgb(colour) if isinstance(colour, str) else colour
        bsdf.inputs["Base Color"].default_value = (r, g, b, 1.0)
        m.diffuse_color = (r, g, b, 1.0)  # the viewport's colour, for previews
    return m


class Atlas:
    """One texture for a whole model, so it draws as one part: rectangles of cloth, skin and hair
    pictures, and a palette of flat colours for the small pieces (eyes, brows, shoes, belts)."""

    def __init__(self, size=128, palette_origin=(64, 64), cell=16):
        self.size = size
        self.rgb = np.ones((size, size, 3), dtype=np.float32)
        self.rects = {}
        self.cells = {}
        self.palette_origin = palette_origin
        self.cell = cell

    def region(self, name, rgb, x, y):
        """Places a picture with its top-left corner at pixel (x, y)."""
        h, w, _ = rgb.shape
        self.rgb[y:y + h, x:x + w] = rgb
        self.rects[name] = (x, y, w, h)

    def colour(self, name, colour):
        n = len(self.cells)
        per_row = (self.size - self.palette_origin[0]) // self.cell
        x = self.palette_origin[0] + (n % per_row) * self.cell
        y = self.palette_origin[1] + (n // per_row) * self.cell
        assert y + self.cell <= self.size, "the palette is full"
        self.rgb[y:y + self.cell, x:x + self.cell] = hex_rgb(colour) if isinstance(colour, str) else colour
        self.cells[name] = (x, y)

    def has(self, name):
        return name in self.rects or name in self.cells

    def uv(self, name, u, v):
        """A uv of a piece (u round it 0..1, v along it 0..1) in the atlas; a palette colour's centre
        whatever the uv. Blender's v runs upwards from the image's last row."""
        half = 0.5 / self.size
        if name in self.cells:
            x, y = self.cells[name]
            px, py = x + self.cell / 2, y + self.cell / 2
        else:
            x, y, w, h = self.rects[name]
            px = x + 1 + (w - 2) * min(max(u, 0.0), 1.0)
            py = y + 1 + (h - 2) * min(max(v, 0.0), 1.0)
        return (px / self.size, 1.0 - py / self.size)

    def image(self, name):
        return image(name, self.rgb[::-1].copy())
