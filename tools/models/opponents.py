"""The opponent: a red ball (radius 0.3, origin at its centre) bristling with dark spikes, two pale
eyes on its top, so it reads as a creature and a danger from above. It rolls: one node."""

import math

import gribo_models as gm

R = 0.3


def opponent():
    body = gm.sphere("Body", R, mat=gm.material("Skin", "danger", roughness=0.35), segments=24, rings=12)
    spike = gm.material("Spike", "navy", roughness=0.4)
    parts = []
    for i in range(8):
        yaw = 45.0 * i
        x, z = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        parts.append(gm.cone("Spike%d" % i, 0.07, 0.0, 0.16, location=(x * (R + 0.04), 0, z * (R + 0.04)),
                             mat=spike, rotation=(90, yaw, 0), vertices=10, bevel=0.0))
    for i in range(4):
        yaw = 45.0 + 90.0 * i
        x, z = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
        parts.append(gm.cone("SpikeTop%d" % i, 0.05, 0.0, 0.12, location=(x * 0.22, 0.22, z * 0.22), mat=spike,
                             rotation=(45, yaw, 0), vertices=10, bevel=0.0))
    eye = gm.material("Eye", "cream", roughness=0.2, emission=(0.35, 0.35, 0.33))
    pupil = gm.material("Pupil", "navy", roughness=0.3)
    for side in (-1, 1):
        parts.append(gm.sphere("Eye", 0.065, location=(0.1 * side, R * 0.85, 0.12), mat=eye, segments=12, rings=6))
        parts.append(gm.sphere("Pupil", 0.03, location=(0.1 * side, R * 0.85 + 0.04, 0.15), mat=pupil, segments=10,
                               rings=5))
    gm.join(body, parts)


BUILDERS = {"opponent": opponent}

gm.reset()
BUILDERS[gm.model_name()]()
gm.export()
