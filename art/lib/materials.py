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


def cloth(colour, size=64, seed="cloth", threads=16, depth=0.10):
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
    return image(seed, c[None, None, :] * shade[:, :, None])


def denim(colour, size=64, seed="denim"):
    """Twill: diagonal ribs."""
    c = np.array(hex_rgb(colour) if isinstance(colour, str) else colour)
    rng = _rng(_seed_of(seed))
    y, x = np.mgrid[0:size, 0:size]
    rib = 0.5 + 0.5 * np.cos(2 * np.pi * (x + y) * 12 / size)
    n = _smooth_noise(rng, size, 8)
    shade = 0.88 + 0.12 * rib + 0.08 * (n - 0.5)
    return image(seed, c[None, None, :] * shade[:, :, None])


def stripes(colour_a, colour_b, count=6, size=64, seed="stripes"):
    """Horizontal bands (along v), for a striped shirt."""
    a = np.array(hex_rgb(colour_a))
    b = np.array(hex_rgb(colour_b))
    y, x = np.mgrid[0:size, 0:size]
    band = ((y * count * 2 // size) % 2).astype(float)[:, :, None]
    rgb = a * (1 - band) + b * band
    weave = 0.96 + 0.04 * np.cos(2 * np.pi * x * 16 / size)[:, :, None]
    return image(seed, rgb * weave)


def skin(colour, size=32, seed="skin"):
    """Skin: the colour with a faint blotchy variation."""
    c = np.array(hex_rgb(colour))
    n = _smooth_noise(_rng(_seed_of(seed)), size, 4)
    return image(seed, c[None, None, :] * (0.97 + 0.06 * n)[:, :, None])


def hair(colour, size=64, seed="hair"):
    """Hair: fine strands along v with darker partings."""
    c = np.array(hex_rgb(colour))
    rng = _rng(_seed_of(seed))
    strands = rng.rand(size)  # one value a column
    n = _smooth_noise(rng, size, 6)
    shade = 0.78 + 0.3 * strands[None, :] * (0.7 + 0.3 * n)
    return image(seed, c[None, None, :] * shade[:, :, None])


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
