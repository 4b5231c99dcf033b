"""Pieces of the endless scenes ("Endless Mode" and "DeathRace"): the five-lane road, the
endless player cars with their wings and flight effects (built on the looks of the catalogue's
Car_NN templates), the traffic models and the pickups. `write_templates()` writes the
templates under content/templates/.
"""
import copy
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEMPLATES = os.path.join(ROOT, "content", "templates")
CARS = 30
LANE_WIDTH = 3.5
LANES = [(-2 + k) * LANE_WIDTH for k in range(5)]
ROAD_WIDTH = 5 * LANE_WIDTH + 3
PATCH_LENGTH = 100
# A fuel can in every third pickup group: one about every 300 m, well within a tank.
FUEL_EVERY = 3
PLAYER_LAYER = 8
TRAFFIC_LAYER = 10


def mesh(name, shape, size, material, position, rotation=None, **extra):
    fields = {"mesh": shape, "size": list(size), "material": material}
    fields.update(extra)
    o = {"name": name, "position": list(position),
         "components": [{"type": "MeshRenderer", "fields": fields}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def particles(name, position, color, active=False, rate=40, size=0.3, speed=3, lifetime=0.5,
              loop=True, play=True):
    o = {"name": name, "position": list(position),
         "components": [{"type": "ParticleSystem", "fields": {
             "loop": loop, "playOnStart": play, "emissionRate": rate, "maxParticles": 80,
             "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
             "startColor": list(color)}}]}
    if not active:
        o["active"] = False
    return o


def read_template(name):
    with open(os.path.join(TEMPLATES, name + ".json")) as f:
        return json.load(f)


def body_parts(car):
    """The looks of a catalogue car: everything but its celebration, booster effects, sounds and
    the dust and sparks its own controller drives."""
    return [copy.deepcopy(c) for c in car["children"]
            if c["name"] not in ("Celebration", "Boosters", "Sounds", "Dust", "Sparks")]


def engine_sound(car, root, top):
    """The catalogue car's engine: its "Sounds" child with the engine source alone, and a
    CarAudio that pitches it by the car's speed (lane changes and hits sound on their own)."""
    sounds = copy.deepcopy(next(c for c in car["children"] if c["name"] == "Sounds"))
    sounds["children"] = [c for c in sounds["children"] if c["name"] == "Engine"]
    audio = copy.deepcopy(next(c for c in car["components"] if c["type"] == "CarAudio"))
    fields = {k: v for k, v in audio["fields"].items()
              if k not in ("skidSource", "impactSource", "impactClip")}
    fields.update({"engineSource": root + "/Sounds/Engine", "topSpeed": top})
    return sounds, {"type": "CarAudio", "fields": fields}


def blob_shadow(width, length):
    """The soft patch under a car where no shadow map of the sun lies, as the catalogue cars
    carry it."""
    return {"type": "BlobShadow", "fields": {"size": [round(width * 1.15, 3), round(length * 1.08, 3)]}}


def catalogue_shadow(car):
    return copy.deepcopy(next(c for c in car["components"] if c["type"] == "BlobShadow"))


def catalogue_top_speed(car):
    for c in car["components"]:
        if c["type"] == "CarController":
            return c["fields"]["topSpeed"]
    return 150


# ---------------------------------------------------------------------------------------------
# The endless player cars.

def endless_car(i):
    """EndlessCar_NN: car NN's looks on a lane-driving body. Its first child "Body" holds the
    looks and the car's sound (the end of a run hides it), and first of all the weapon: a gun
    on the bonnet whose shots wreck the traffic car they hit."""
    source = read_template("Car_%02d" % i)
    name = "EndlessCar_%02d" % i
    root = "/" + name
    parts = body_parts(source)
    wheels = ["%s/Body/%s" % (root, p["name"]) for p in parts if p["name"].startswith("Wheel")]
    wing = "course_steel"
    body_children = [
        {"name": "Gun", "position": [0, 0.9, 2.2], "components": [
            {"type": "WeaponLauncher", "fields": {"projectile": "EndlessShot", "fireRate": 4,
                                                  "pool": "Projectiles", "hitMessage": "OnDestroyCar"}}],
         "children": [mesh("Barrel", "Cylinder", (0.14, 0.5, 0.14), "course_steel", (0, 0.05, -0.2),
                           (90, 0, 0))]},
    ] + parts + [
        {"name": "Wings", "position": [0, 0.85, -0.3], "scale": [0.02, 1, 1],
         "components": [{"type": "TweenAnimation", "fields": {
             "kind": "Scale", "useFrom": True, "from": [0.02, 1, 1], "to": [1, 1, 1],
             "duration": 0.5, "autoplay": False}}],
         "children": [mesh("WingL", "Box", (2.2, 0.08, 1.1), wing, (-1.9, 0, 0), (0, 0, 6)),
                      mesh("WingR", "Box", (2.2, 0.08, 1.1), wing, (1.9, 0, 0), (0, 0, -6)),
                      mesh("TipL", "Box", (0.08, 0.5, 0.9), "car_light", (-3.0, 0.2, 0)),
                      mesh("TipR", "Box", (0.08, 0.5, 0.9), "car_light", (3.0, 0.2, 0))]},
    ]
    top = round(0.8 * catalogue_top_speed(source))
    sounds, car_audio = engine_sound(source, root, top)
    return {
        "name": name, "tag": "Player", "layer": PLAYER_LAYER,
        "components": [
            {"type": "RigidBody", "fields": {"mass": 1050, "angularDrag": 0.1,
                                             "freezeRotationX": True, "freezeRotationZ": True}},
            {"type": "BoxCollider", "fields": {"size": [1.75, 0.9, 3.9], "center": [0, 0.75, 0],
                                               "friction": 0}},
            {"type": "PlayerControl", "fields": {
                "CarWings": root + "/Body/Wings", "wheels": wheels,
                "topSpeed": top, "topSpeedDuringBoost": top + 60, "acceleration": 30,
                "deceleration": 45, "speedToDropAfterHit": 40,
                "clip": "lane_change", "Hit": "hit"}},
            {"type": "PlayerFx", "fields": {
                "magnetActiveFx": root + "/MagnetFx", "boostActiveFx": root + "/BoostFx",
                "shieldActiveFx": root + "/ShieldFx", "FlyingParticle": root + "/FlyingFx",
                "Nitro": "nitro_boost", "trafficHitExplosionEffect": "EndlessExplosion"}},
            {"type": "BarrelRoller"},
            catalogue_shadow(source),
            car_audio,
        ],
        "children": [
            {"name": "Body", "components": [{"type": "AudioSource", "fields": {"playOnStart": False}}],
             "children": body_children},
            particles("MagnetFx", (0, 1, 0), (1.0, 0.85, 0.2), True, 30, 0.4, 2, 0.6, play=False),
            particles("BoostFx", (0, 0.6, -2.3), (0.3, 0.7, 1.0), True, 60, 0.35, 6, 0.35, play=False),
            particles("ShieldFx", (0, 1, 0), (0.5, 1.0, 0.9), True, 0, 0.6, 8, 0.5, loop=False,
                      play=False),
            {"name": "FlyingFx", "active": False, "children": [
                particles("TrailL", (-3.0, 0.9, -0.5), (1, 1, 1), True, 50, 0.25, 1, 0.8),
                particles("TrailR", (3.0, 0.9, -0.5), (1, 1, 1), True, 50, 0.25, 1, 0.8)]},
            sounds,
        ]}


def shot():
    """A shot of the endless cars' gun: it only hits the traffic's bodies."""
    return {"name": "EndlessShot", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [0.15, 0.15, 1.2],
                                            "material": "car_light", "castShadows": False}},
        {"type": "Projectile", "fields": {"speed": 140, "lifetime": 1.6,
                                          "hitLayers": 1 << TRAFFIC_LAYER}}]}


def explosion():
    return {"name": "EndlessExplosion", "components": [{"type": "ParticleSystem", "fields": {
        "duration": 0.6, "loop": False, "playOnStart": True, "burst": 40, "emissionRate": 0,
        "maxParticles": 40, "startLifetime": 0.6, "startSpeed": 9, "startSize": 0.7,
        "startColor": [1.0, 0.55, 0.1]}}]}


# ---------------------------------------------------------------------------------------------
# Traffic.

def box_vehicle(name, paint, length, width, height, cab, wheel_r=0.45):
    """A van, truck or bus from boxes: a body, a cab or windows, lights, wheels."""
    parts = [mesh("Chassis", "Box", (width, height, length), paint, (0, wheel_r + height / 2, 0))]
    if cab:
        parts.append(mesh("Cab", "Box", (width, 1.3, 2.0), "course_white",
                          (0, wheel_r + 0.65, length / 2 + 1.0)))
        parts.append(mesh("Windscreen", "Box", (width - 0.2, 0.6, 0.05), "car_glass",
                          (0, wheel_r + 1.0, length / 2 + 2.0)))
        front = length / 2 + 2.0
    else:
        parts.append(mesh("Windows", "Box", (width + 0.02, 0.6, length - 1.2), "car_glass",
                          (0, wheel_r + height - 0.5, 0.2)))
        front = length / 2
    for side, x in (("L", -1), ("R", 1)):
        parts.append(mesh("Headlight" + side, "Box", (0.3, 0.15, 0.05), "car_light",
                          (x * (width / 2 - 0.3), wheel_r + 0.4, front)))
        parts.append(mesh("Taillight" + side, "Box", (0.3, 0.15, 0.05), "car_tail",
                          (x * (width / 2 - 0.3), wheel_r + 0.4, -length / 2)))
    zs = [front - 1.2, -length / 2 + 1.2]
    for k, z in enumerate(zs):
        for side, x in (("L", -1), ("R", 1)):
            parts.append({"name": "Wheel%d%s" % (k, side), "position": [x * (width / 2 - 0.1), wheel_r, z],
                          "children": [mesh("Tyre", "Cylinder", (2 * wheel_r, 0.35, 2 * wheel_r),
                                            "car_tyre", (0, 0, 0), (0, 0, 90))]})
    extra = 2.0 if cab else 0
    return parts, (width, height, length + extra), (0, wheel_r + height / 2, extra / 2)


def traffic(name, parts, body_size, body_center, speed):
    root = "/" + name
    wheels = []
    for p in parts:
        if p["name"].startswith("Wheel"):
            wheels.append("%s/%s" % (root, p["name"]))
    return {"name": name, "tag": "Traffic", "layer": TRAFFIC_LAYER,
            "components": [
                {"type": "RigidBody", "fields": {"mass": 1200, "useGravity": False}},
                {"type": "BoxCollider", "fields": {"size": list(body_size), "center": list(body_center),
                                                   "friction": 0}},
                {"type": "HR_TrafficCar", "fields": {
                    "layer": TRAFFIC_LAYER, "maximumSpeed": speed, "wheelModels": wheels,
                    "backupSideAcc": 180, "DestroyCar": "EndlessExplosion"}},
                blob_shadow(body_size[0], body_size[2])],
            "children": parts}


TRAFFIC_CARS = [3, 9, 14, 21]  # catalogue looks used as traffic sedans


def traffic_templates():
    out = []
    for k, i in enumerate(TRAFFIC_CARS):
        parts = body_parts(read_template("Car_%02d" % i))
        out.append(traffic("Traffic_%02d" % k, parts, (1.75, 1.1, 3.9), (0, 0.8, 0), 70 + 5 * k))
    specs = [("Van", "car_12_paint", 4.6, 2.0, 1.9, False, 65),
             ("Truck", "car_05_paint", 6.0, 2.3, 2.4, True, 55),
             ("Bus", "car_20_paint", 9.5, 2.4, 2.6, False, 50)]
    for n, (label, paint, length, width, height, cab, speed) in enumerate(specs):
        parts, size, centre = box_vehicle(label, paint, length, width, height, cab)
        out.append(traffic("Traffic_%02d" % (len(TRAFFIC_CARS) + n), parts, size, centre, speed))
    return out


def write_templates():
    docs = [endless_car(i) for i in range(CARS)] + traffic_templates() + [shot(), explosion()]
    for doc in docs:
        path = os.path.join(TEMPLATES, doc["name"] + ".json")
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    print("wrote %d templates under %s" % (len(docs), os.path.relpath(TEMPLATES, ROOT)))
    return [d["name"] for d in docs]


# ---------------------------------------------------------------------------------------------
# The road.

def lane_markers(prefix):
    return {"name": "Lanes", "children": [{"name": "Lane_%d" % k, "position": [x, 0, 0]}
                                          for k, x in enumerate(LANES)]}


def road_patch(n, z, patch_end):
    """Patch n of the road: surface, dashed lane lines, shoulders and rails; and its end
    trigger when the road's recycling trigger is built."""
    children = [
        {"name": "Surface", "position": [0, -0.25, PATCH_LENGTH / 2], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [ROAD_WIDTH, 0.5, PATCH_LENGTH],
                                                "material": "course_road", "castShadows": False}},
            {"type": "BoxCollider", "fields": {"size": [ROAD_WIDTH, 0.5, PATCH_LENGTH], "friction": 0}}]},
    ]
    for k in range(4):
        x = (LANES[k] + LANES[k + 1]) / 2
        for d in range(4):
            children.append(mesh("Dash_%d_%d" % (k, d), "Box", (0.18, 0.02, 9), "course_white",
                                 (x, 0.01, 12.5 + 25 * d), castShadows=False))
    for side, x in (("L", -1), ("R", 1)):
        edge = x * (ROAD_WIDTH / 2 - 0.4)
        children.append(mesh("Edge" + side, "Box", (0.2, 0.02, PATCH_LENGTH), "course_stripe",
                             (edge, 0.01, PATCH_LENGTH / 2), castShadows=False))
        children.append(mesh("Rail" + side, "Box", (0.3, 0.8, PATCH_LENGTH), "course_rail",
                             (x * (ROAD_WIDTH / 2 + 0.3), 0.4, PATCH_LENGTH / 2)))
        for d in range(2):
            children.append(mesh("Lamp%s%d" % (side, d), "Box", (0.2, 6, 0.2), "course_steel",
                                 (x * (ROAD_WIDTH / 2 + 1.2), 3, 25 + 50 * d)))
    if patch_end:
        children.append({"name": "PatchEnd", "position": [0, 2, PATCH_LENGTH],
                         "components": [{"type": "BoxCollider", "fields": {
                             "size": [ROAD_WIDTH, 5, 1], "isTrigger": True}},
                             {"type": "PatchEndTrigger"}]})
    return {"name": "Patch_%02d" % n, "position": [0, 0, z], "children": children}


def coin(name, x, y, z, value=1):
    return {"name": name, "tag": "Coin", "position": [x, y, z], "rotation": [0, 0, 90],
            "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": [0.9, 0.15, 0.9],
                                                    "material": "course_coin"}},
                {"type": "SphereCollider", "fields": {"radius": 0.9, "isTrigger": True}},
                {"type": "AudioSource", "fields": {"playOnStart": False, "clip": "coin"}},
                {"type": "Pickups", "fields": {"pickupsType": "COIN", "pickupValue": value,
                                               "respawn": True, "respawnAfter": 30,
                                               "attractableWithMagnet": True,
                                               "attractableRadius": 12}}]}


def pickup(name, kind, x, z, value, material, shape, size):
    return {"name": name, "tag": "Coin", "position": [x, 1, z],
            "components": [
                {"type": "MeshRenderer", "fields": {"mesh": shape, "size": list(size), "material": material}},
                {"type": "SphereCollider", "fields": {"radius": 1.0, "isTrigger": True}},
                {"type": "AudioSource", "fields": {"playOnStart": False, "clip": "nitro_pickup"}},
                {"type": "Pickups", "fields": {"pickupsType": kind, "pickupValue": value,
                                               "respawn": True, "respawnAfter": 30}}]}


def pickup_group(n, z, rng, patch_end):
    """One patch length of pickups: a line of coins on a lane, now and then a bolt or a magnet."""
    children = []
    lane = rng.randrange(5)
    start = rng.randrange(10, 50)
    for k in range(6):
        children.append(coin("Coin_%d" % k, LANES[lane], 1.0, start + 5 * k))
    if rng.random() < 0.5:
        children.append(pickup("Bolt", "BOLT", LANES[rng.randrange(5)], rng.randrange(60, 95), 6,
                               "course_steel", "Cylinder", (0.7, 0.7, 0.7)))
    if rng.random() < 0.15:
        children.append(pickup("Magnet", "MAGNET", LANES[rng.randrange(5)], rng.randrange(60, 95), 8,
                               "course_magnet", "Box", (0.9, 0.9, 0.4)))
    if patch_end and n % FUEL_EVERY == FUEL_EVERY - 1:
        children.append({"template": "FuelCan", "name": "FuelCan",
                         "position": [LANES[rng.randrange(5)], 0, rng.randrange(55, 95)]})
    if patch_end:
        children.append({"name": "PatchEnd", "position": [0, 2, PATCH_LENGTH],
                         "components": [{"type": "BoxCollider", "fields": {
                             "size": [ROAD_WIDTH, 5, 1], "isTrigger": True}},
                             {"type": "PatchEndTrigger"}]})
    return {"name": "Group_%02d" % n, "position": [0, 0, z], "children": children}


def stunt_pieces_built():
    """Whether the road's stunt objects (patch-end recycling, fuel cans, trucks) are in the
    game yet: their components come with the course folder."""
    return os.path.exists(os.path.join(ROOT, "src", "course", "PatchEndTrigger.cpp"))
