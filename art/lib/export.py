"""Writes the open Blender scene as a binary glTF the game reads: y up (Blender's -y is the
model's front, +z in glTF), the skin with at most four weights a vertex and deforming bones
only, each action on an NLA track as an animation of its own (named as the action), and none
of the cameras, lights or custom properties.

    from lib.export import export_glb
    export_glb("data/models/characters/father.glb")

Options the running Blender's exporter does not have are left out, so the same call works on
the Blender versions Debian ships; `overrides` replace or add exporter options.
"""

import os

import bpy


def export_glb(path, **overrides):
    options = dict(
        filepath=os.path.abspath(str(path)),
        export_format="GLB",
        export_yup=True,
        use_selection=False,
        export_apply=False,
        export_texcoords=True,
        export_normals=True,
        export_tangents=False,
        export_materials="EXPORT",
        export_colors=False,
        export_cameras=False,
        export_lights=False,
        export_extras=False,
        export_skins=True,
        export_def_bones=False,
        export_all_influences=False,
        export_morph=False,
        export_animations=True,
        export_nla_strips=True,
        # The keys as made, not a key every frame: a third of the file, the same motion.
        export_force_sampling=False,
        export_optimize_animation_size=True,
        export_reset_pose_bones=True,
        export_current_frame=False,
        export_image_format="AUTO",
    )
    options.update(overrides)
    known = bpy.ops.export_scene.gltf.get_rna_type().properties.keys()
    os.makedirs(os.path.dirname(options["filepath"]), exist_ok=True)
    bpy.ops.export_scene.gltf(**{k: v for k, v in options.items() if k in known})
