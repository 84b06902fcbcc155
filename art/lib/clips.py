"""Clip keying. A pose is {bone: rotation} where each rotation is in armature axes and relative
to the bone's parent (a thigh's rotation swings the leg about the hip; the shin's bends it
further at the knee), plus optional {bone: offset} moves in armature axes. A clip is a function
of time giving a pose, sampled at fixed steps; each becomes an action on an NLA track of its own
name, so the exporter writes every action as a glTF animation of that name."""

import math

import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

FPS = 24


def rot(x=0.0, y=0.0, z=0.0):
    """A rotation from degrees about armature x (pitch, + tips a downward bone backwards),
    y (roll) and z (yaw), applied x then y then z."""
    return Euler((math.radians(x), math.radians(y), math.radians(z)), "XYZ").to_quaternion()


def lerp(a, b, t):
    return a + (b - a) * t


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def ease_keys(keys, t):
    """Values between (time, value) keys with smoothstep easing; holds past either end."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            f = smooth((t - t0) / max(t1 - t0, 1e-9))
            return lerp(v0, v1, f)
    return keys[-1][1]


class Poser:
    def __init__(self, arm_ob):
        self.arm = arm_ob
        self.rest = {b.name: b.matrix_local.to_3x3() for b in arm_ob.data.bones}
        self.rest_q = {n: m.to_quaternion() for n, m in self.rest.items()}

    def basis(self, bone, d):
        # The pose basis that turns the bone by `d` in armature axes after its parent's turn.
        r = self.rest_q[bone]
        return r.inverted() @ d @ r

    def local_offset(self, bone, offset):
        return self.rest[bone].inverted() @ Vector(offset)

    def key_clip(self, name, duration, pose_at, loop, step=2):
        """Samples `pose_at(t)` -> (rotations, offsets) every `step` frames over `duration` s."""
        arm = self.arm
        act = bpy.data.actions.new(name)
        if arm.animation_data is None:
            arm.animation_data_create()
        arm.animation_data.action = act
        frames = max(2, int(round(duration * FPS)))
        samples = list(range(0, frames + 1, step))
        if samples[-1] != frames:
            samples.append(frames)
        last_q = {}
        for pb in arm.pose.bones:
            pb.rotation_mode = "QUATERNION"
        for f in samples:
            t = f / FPS
            if loop and f == frames:
                t = 0.0  # a loop ends exactly where it began
            rots, offs = pose_at(t)
            for pb in arm.pose.bones:
                q = self.basis(pb.name, rots.get(pb.name, Quaternion()))
                prev = last_q.get(pb.name)
                if prev is not None and prev.dot(q) < 0:
                    q.negate()
                last_q[pb.name] = q.copy()
                pb.rotation_quaternion = q
                pb.keyframe_insert("rotation_quaternion", frame=f, group=pb.name)
                if pb.name in ("root", "hips"):
                    pb.location = self.local_offset(pb.name, offs.get(pb.name, (0, 0, 0)))
                    pb.keyframe_insert("location", frame=f, group=pb.name)
        for fc in act.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, 0, act)
        strip.name = name
        track.mute = False
        arm.animation_data.action = None
        return act

    def reset(self):
        for pb in self.arm.pose.bones:
            pb.rotation_quaternion = Quaternion()
            pb.location = Vector()


def two_bone(hip, foot, l1, l2, bend_forward):
    """Sagittal two-bone solve in the y-z plane: the thigh and shin pitch angles (degrees, in
    `rot` x sense) that put the ankle at `foot` from `hip`. The knee points to -y (forward) when
    `bend_forward`, as a leg's does; an arm's elbow points back (+y)."""
    dy, dz = foot[0] - hip[0], foot[1] - hip[1]
    d = math.hypot(dy, dz)
    d = min(max(d, abs(l1 - l2) + 1e-4), l1 + l2 - 1e-4)
    # angle of the hip->foot line from straight down, + towards +y (backwards)
    base = math.atan2(dy, -dz)
    inner = math.acos(max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))))
    knee = math.acos(max(-1.0, min(1.0, (l1 * l1 + l2 * l2 - d * d) / (2 * l1 * l2))))
    if bend_forward:
        thigh = base - inner
        shin = math.pi - knee
    else:
        thigh = base + inner
        shin = -(math.pi - knee)
    return math.degrees(thigh), math.degrees(shin)
