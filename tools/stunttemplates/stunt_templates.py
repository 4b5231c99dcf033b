#!/usr/bin/env python3
"""Writes the templates of the stunt objects that ride in the endless traffic:

  RampTruck    a truck whose rear ramp throws the player's car forward, with a roll ramp
               over the launch pose that turns it in the air
  LifterTruck  a loader truck that takes the player's car onto its deck (one deck model per
               car, copied from the car templates) and lets it off again
  FuelCan      a fuel can that starts a refill of the tank

Run from the repository root after the car templates change:

    python3 tools/stunttemplates/stunt_templates.py          # writes content/templates/
    python3 tools/stunttemplates/stunt_templates.py --check  # fails when they are stale

The trucks face +Z and stand on their root's origin (the road surface); their roots carry the
body, the solid hull and the endless traffic-car component that drives them in a lane (the
lifter truck also the player's lane-driving component, off until the car is loaded). The
triggers a car is meant to drive into are tagged "Stunt", the fuel can "Fuel", so that the lane
autopilot goes for them.
"""
import argparse
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEMPLATES = os.path.join(ROOT, "content", "templates")
CARS = 30

# Truck measures (metres): the bed's top, its rear end, and the ramp that runs from that end
# down to the road behind it.
BED_TOP = 1.5
BED_REAR = -5.0
RAMP_LENGTH = 5.0
RAMP_PITCH = -math.degrees(math.atan2(BED_TOP, RAMP_LENGTH))  # nose up
# Launch: the car is put at the top of the ramp and lifted 4 m (200 m/s over a 0.02 s step)
# along its up axis; the roll volume sits around where it then is.
LAUNCH_SPEED = 65
LIFT = 4.0
VOICE_LINES = ["voice_wow", "voice_yeah", "voice_awesome"]
# The endless traffic's layer and speeds (m/s): trucks are slow, so the car catches them.
TRAFFIC_LAYER = 10
TRUCK_SPEED = 20


def traffic_car(wheel_names):
    return {"type": "HR_TrafficCar", "fields": {
        "layer": TRAFFIC_LAYER, "maximumSpeed": TRUCK_SPEED, "canChangeLanes": False,
        "wheelModels": wheel_names, "backupSideAcc": 180, "DestroyCar": "EndlessExplosion"}}


def wheel_paths(name):
    return ["/%s/Wheel%s%s" % (name, a, b) for a in "FR" for b in "LR"]


def box(name, position, size, material, rotation=None, collider=False, children=()):
    o = {"name": name, "position": r(position)}
    if rotation:
        o["rotation"] = r(rotation)
    comps = [{"type": "MeshRenderer",
              "fields": {"mesh": "Box", "size": r(size), "material": material}}]
    if collider:
        comps.append({"type": "BoxCollider", "fields": {"size": r(size)}})
    o["components"] = comps
    if children:
        o["children"] = list(children)
    return o


def trigger(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "fields": {"size": r(size), "center": r(center),
                                              "isTrigger": True}}


def audio(clip, loop=False, enabled=True):
    o = {"type": "AudioSource", "fields": {"clip": clip, "loop": loop, "playOnStart": loop}}
    if not enabled:
        o["enabled"] = False
    return o


def r(values):
    return [round(float(v), 4) for v in values]


def wheels(z_front, z_rear, half_track=1.15):
    out = []
    for label, z in (("F", z_front), ("R", z_rear)):
        for side, x in (("L", -half_track), ("R", half_track)):
            out.append(box("Wheel" + label + side, (x, 0.5, z), (0.4, 1.0, 1.0), "car_tyre"))
    return out


def solid(size, center):
    return {"type": "BoxCollider", "fields": {"size": r(size), "center": r(center)}}


# The cab's body, solid on every truck.
CAB = solid((2.5, 1.7, 2.4), (0, 2.35, 4.6))


def truck_root(name, tag, colliders, extra_components=()):
    return {
        "name": name, "tag": tag,
        "components": [
            {"type": "RigidBody", "fields": {"mass": 9000.0, "angularDrag": 0.5}},
            *colliders,
            *extra_components,
        ],
    }


def cab():
    return [
        box("Cab", (0, 1.9, 4.6), (2.5, 2.6, 2.4), "course_lifter"),
        box("Windscreen", (0, 2.6, 5.81), (2.2, 1.0, 0.04), "car_glass"),
        box("Bumper", (0, 0.55, 5.9), (2.5, 0.3, 0.2), "car_chrome"),
        box("Chassis", (0, 0.8, 0), (2.3, 0.5, 11.6), "course_steel"),
        *wheels(4.3, -3.2),
    ]


def ramp_truck():
    """The ramp truck: a flat bed with a fixed ramp at the back, the launch trigger at the
    ramp's foot, the launch pose at its top and the roll ramp around the lifted pose."""
    name = "RampTruck"
    pitch = math.radians(RAMP_PITCH)
    launch = (0, BED_TOP + 0.1, BED_REAR - 0.5)
    up = (0, math.cos(pitch), math.sin(pitch))  # a nose-up pose leans its up axis back
    lifted = tuple(launch[i] + up[i] * LIFT for i in range(3))
    plank_center = (0, BED_TOP / 2, BED_REAR - RAMP_LENGTH / 2)
    # Chassis and bed are one solid block from the road up to the bed's top.
    o = truck_root(name, "Traffic", [solid((2.5, BED_TOP, 11.6), (0, BED_TOP / 2, 0)), CAB],
                   [traffic_car(wheel_paths(name))])
    o["children"] = [
        *cab(),
        box("Bed", (0, BED_TOP - 0.15, -0.3), (2.5, 0.3, 9.4), "course_ramp"),
        box("Ramp", plank_center, (2.5, 0.2, math.hypot(BED_TOP, RAMP_LENGTH)), "course_kicker",
            rotation=(RAMP_PITCH, 0, 0), collider=True),
        {"name": "CarPosition", "position": r(launch), "rotation": r((RAMP_PITCH, 0, 0))},
        {"name": "RampTrigger", "tag": "Stunt", "position": r((0, 1.0, BED_REAR - RAMP_LENGTH * 0.7)),
         "components": [trigger((2.6, 2.0, 2.0)),
                        {"type": "RampTruckTrigger",
                         "fields": {"_CarPosition": "/%s/CarPosition" % name,
                                    "Speed": LAUNCH_SPEED}}]},
        {"name": "RollRamp", "position": r(lifted),
         "components": [trigger((4.0, 4.0, 8.0), (0, 0, 2.0)),
                        audio(""),
                        {"type": "RollTrigger",
                         "fields": {"rollDirection": "Left", "minVelocity": 40,
                                    "automaticRollCount": True, "voiceOvers": VOICE_LINES}}]},
    ]
    return o


def deck_model(car_index):
    """The visual children of car template `car_index` under one object, hidden."""
    with open(os.path.join(TEMPLATES, "Car_%02d.json" % car_index)) as f:
        car = json.load(f)
    parts = [c for c in car.get("children", [])
             if c["name"] not in ("Celebration", "Boosters", "Sounds", "Dust", "Sparks")]
    return {"name": "Car_%02d" % car_index, "active": False, "children": parts}


def lifter_truck():
    """The loader: the loading trigger over the ramp's top, the solid deck, the deck holder
    that carries the car models up onto the bed and down again, and the folding ramp."""
    name = "LifterTruck"
    foot = (0, 0.15, BED_REAR - RAMP_LENGTH - 1.0)
    bed = (0, BED_TOP, -0.5)
    move = lambda a, b, t: {"name": a, "length": t, "wrapMode": "Once",
                            "curves": [{"path": "", "property": "Position",
                                        "keys": [{"time": 0, "value": r(b[0])},
                                                 {"time": t, "value": r(b[1])}]}]}
    deck = {
        "name": "Deck", "position": r(foot),
        "components": [{"type": "Animation",
                        "fields": {"clips": [move("CarLoadAnim", (foot, bed), 1.5),
                                             move("CarUnloadAnim", (bed, foot), 1.5)]}}],
        "children": [deck_model(i) for i in range(CARS)],
    }
    loader = {
        "name": "Loader", "tag": "Stunt",
        "components": [
            trigger((2.6, 2.4, 3.0), (0, 1.2, BED_REAR - 1.5)),
            solid((2.5, 0.3, 9.4), (0, BED_TOP - 0.15, -0.3)),
            audio("hydraulic"),
            {"type": "LoadOnTruck", "fields": {"Ramp": "/%s/Ramp" % name}},
        ],
        "children": [deck],
    }
    plank_len = math.hypot(BED_TOP, RAMP_LENGTH)
    ramp = {
        "name": "Ramp", "position": r((0, BED_TOP, BED_REAR)),
        "children": [box("Plank", (0, -BED_TOP / 2, -RAMP_LENGTH / 2),
                         (2.5, 0.2, plank_len), "course_kicker", rotation=(RAMP_PITCH, 0, 0),
                         collider=True)],
    }
    # The chassis under the loader's deck, and the cab.
    chassis = solid((2.5, BED_TOP - 0.3, 11.6), (0, (BED_TOP - 0.3) / 2, 0))
    o = truck_root(name, "Untagged", [chassis, CAB],
                   [audio("engine_truck", loop=True, enabled=False), traffic_car(wheel_paths(name)),
                    {"type": "PlayerControl", "enabled": False, "fields": {
                        "wheels": wheel_paths(name), "topSpeed": 110, "acceleration": 20,
                        "deceleration": 30, "speedToDropAfterHit": 20}}])
    o["children"] = [
        loader,
        *cab(),
        box("Bed", (0, BED_TOP - 0.15, -0.3), (2.5, 0.3, 9.4), "course_lifter"),
        box("RailL", (-1.2, BED_TOP + 0.3, -0.3), (0.1, 0.5, 9.4), "course_steel"),
        box("RailR", (1.2, BED_TOP + 0.3, -0.3), (0.1, 0.5, 9.4), "course_steel"),
        ramp,
    ]
    return o


def fuel_can():
    """A fuel can standing on the road: the trigger, the refill sound and the model (first
    child) that blinks out when a car takes it."""
    model = {"name": "Model", "children": [
        box("Can", (0, 0.75, 0), (0.9, 1.2, 0.5), "course_hazard"),
        box("Cap", (0.25, 1.45, 0), (0.2, 0.2, 0.2), "car_chrome"),
        box("Handle", (-0.1, 1.45, 0), (0.5, 0.12, 0.12), "course_black"),
    ]}
    return {"name": "FuelCan", "tag": "Fuel",
            "components": [trigger((2.0, 2.0, 2.0), (0, 1.0, 0)), audio("fuel_refill"),
                           {"type": "Petrol"}],
            "children": [model]}


def render(template):
    return json.dumps(template, indent=1) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="fail when a committed template differs from what is written")
    args = parser.parse_args()
    stale = []
    for template in (ramp_truck(), lifter_truck(), fuel_can()):
        path = os.path.join(TEMPLATES, template["name"] + ".json")
        text = render(template)
        current = open(path).read() if os.path.exists(path) else None
        if args.check:
            if current != text:
                stale.append(path)
        elif current != text:
            with open(path, "w") as f:
                f.write(text)
            print("wrote", os.path.relpath(path, ROOT))
    if stale:
        print("stale, run tools/stunttemplates/stunt_templates.py:", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
