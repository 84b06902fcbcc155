"""Writes the open scene as a .glb in the game's axes (+y up, front +z): meshes with their
skins, materials with base-colour textures, and one animation per NLA track."""

import os

import bpy


def export_glb(path):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_yup=True,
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
        export_all_influences=False,
        export_def_bones=False,
        export_animations=True,
        export_force_sampling=False,
        export_nla_strips=True,
        export_optimize_animation_size=True,
        export_reset_pose_bones=True,
        export_current_frame=False,
        export_morph=False,
        export_image_format="AUTO",
    )
