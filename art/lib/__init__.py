"""Shared helpers for the Blender art scripts under art/: materials and small baked textures
(materials), mesh building (mesh), armatures and skin weights (rig), clip keying (clips).
Run inside Blender 3.4 (`blender -b --factory-startup --python art/<family>.py -- <out dir>`)."""
