#!/usr/bin/env python3
"""Writes content/scenes/DeathRace.json, the level scene manager's lane-less endless variant:
a long straight five-lane road, the 30 cars of the catalogue driven by the vehicle physics,
traffic taken from a pool at intervals ahead of the car and coming the other way, side buttons
that slide the car while held, the top speed and the traffic density rising in steps from the
START button, and the level scenes' result panels. Also writes the
simple traffic templates DeathRaceTraffic_NN. Run from anywhere after changing it,
endless_pieces.py or level_scene.py:
    python3 tools/levelgen/death_race.py
"""
import json
import os

import endless_pieces as ep
import level_scene as ls

ROAD_LENGTH = 9000
# The traffic comes the other way: the car closes on each one fast and is past it in a
# moment, so even the densest traffic leaves gaps to slip through; the bus is too long for
# lanes this busy.
CAR_SPEED = 10
LONGEST_CAR = 7
# Copies of each traffic car in the pool from the start.
POOLED_PER_CAR = 6
LM = ls.LM
C = "/Canvas"


def simple_traffic(k, source):
    """A car of the simple traffic: the looks of a pooled traffic car, driving straight."""
    name = "DeathRaceTraffic_%02d" % k
    body = next(c for c in source["components"] if c["type"] == "BoxCollider")
    return {"name": name, "tag": "Traffic",
            "components": [
                {"type": "RigidBody", "fields": {"mass": 1200, "isKinematic": True, "useGravity": False}},
                body,
                {"type": "AudioSource", "fields": {"playOnStart": False}},
                {"type": "TrafficCarBehaviour", "fields": {
                    "CarSpeed": CAR_SPEED + 2 * (k % 3), "DestroyCar": "EndlessExplosion",
                    "GlassBreakSound": "glass_break"}}],
            "children": source["children"]}


def write_traffic():
    """Writes the templates; returns the names of those short enough for the road."""
    names = []
    for k, t in enumerate(ep.traffic_templates()):
        doc = simple_traffic(k, t)
        with open(os.path.join(ep.TEMPLATES, doc["name"] + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        body = next(c for c in doc["components"] if c["type"] == "BoxCollider")
        if body["fields"]["size"][2] <= LONGEST_CAR:
            names.append(doc["name"])
    return names


def road():
    children = [
        {"name": "Surface", "position": [0, -0.25, ROAD_LENGTH / 2 - 100], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [ep.ROAD_WIDTH, 0.5, ROAD_LENGTH],
                                                "material": "course_road", "castShadows": False}},
            {"type": "BoxCollider", "fields": {"size": [ep.ROAD_WIDTH, 0.5, ROAD_LENGTH]}}]}]
    for k in range(4):
        x = (ep.LANES[k] + ep.LANES[k + 1]) / 2
        children.append(ep.mesh("Line_%d" % k, "Box", (0.15, 0.02, ROAD_LENGTH), "course_white",
                                (x, 0.01, ROAD_LENGTH / 2 - 100), castShadows=False))
    for side, x in (("L", -1), ("R", 1)):
        children.append({"name": "Rail" + side, "position": [x * (ep.ROAD_WIDTH / 2 + 0.3), 0.5, ROAD_LENGTH / 2 - 100],
                         "components": [
                             {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [0.3, 1, ROAD_LENGTH],
                                                                 "material": "course_rail"}},
                             {"type": "BoxCollider", "fields": {"size": [0.3, 1, ROAD_LENGTH]}}]})
    return {"name": "Road", "children": children}


def start_panel():
    panel = ls.panel("StartPanel", "DEATH RACE", [
        ls.label("Hint", "The car drives itself faster and faster: steer with < and > past the traffic.",
                 (0.5, 0.5), (0.5, 0.5), (0, 60), (1100, 80), 32),
        ls.button("Start", "START", (0, -100), None, listeners=[
            ls.listener("Hide", C + "/StartPanel", "PanelSwitch"),
            ls.listener("StartEndlessMode", LM, "LevelManager"),
            ls.listener("ControlsOn", LM, "LevelManager")]),
        ls.button("Menu", "MENU", (0, -220), "MainMenu", color="#2E3F7A")],
        [{"type": "PanelSwitch"}])
    panel["active"] = True
    return panel


def labels():
    return [ls.label("MaxSpeed", "", (0.5, 1), (0.5, 1), (-200, -160), (300, 50), 34, "#4FC3F7"),
            ls.label("Distance", "0 KMH", (0.5, 1), (0.5, 1), (200, -160), (300, 50), 34),
            {"name": "GlassCrack", "active": False,
             "components": [ls.full(), ls.image([0.85, 0.9, 1.0, 0.35], raycast=False)]},
            # The throttle the auto-throttle keeps pressed; it has no face of its own.
            {"name": "RaceBtn", "components": [ls.rect((0, 0), (0, 0), (0, 0), (0, 0)),
                                               {"type": "CarInputButton", "fields": {"input": "Throttle"}}]},
            ls.label("RewardPopup", "+10 COINS", (0.5, 0.5), (0.5, 0.5), (0, 200), (600, 80), 56,
                     "#FFD54A", False)]


def side_buttons(layout, left_hand):
    """The endless variant's controls: a left and a right button that slide the car while held
    (pointer down and up call the auto-throttle's side handlers); on the side of the screen the
    player chose for the steering."""
    ai = "/AutoThrottle"

    def side(name, method, x, glyph):
        corner = (0, 0) if left_hand else (1, 0)
        return {"name": name,
                "components": [ls.rect(corner, corner, (x if left_hand else -x, 150), (200, 200)),
                               ls.image([1, 1, 1, 0.35], "menu/circle"),
                               {"type": "Button", "fields": {
                                   "listeners": [],
                                   "pressListeners": [ls.listener(method + "Down", ai, "Ai_Behaviour")],
                                   "releaseListeners": [ls.listener(method + "Up", ai, "Ai_Behaviour")]}}],
                "children": [ls.label("Glyph", glyph, (0, 0), (1, 1), (0, 0), (0, 0), 100)]}
    near, far = 150, 400
    layout["children"] = [side("SteerLeft", "MoveLeft", near if left_hand else far, "<"),
                          side("SteerRight", "MoveRight", far if left_hand else near, ">")]


def scene(traffic):
    manager = ls.level_manager(
        endlessPlayer_Cam="/CameraMount/VehicleCam", Traffic_Spawner="/TrafficSpawner",
        MaxSpeed=C + "/MaxSpeed", Distance=C + "/Distance", GlassCrackImg=C + "/GlassCrack",
        Reward=C + "/RewardPopup")
    spawner = {"name": "TrafficSpawner", "active": False,
               "components": [{"type": "TrafficSpawner", "fields": {
                   "carSpawnDelay": 2, "TrafficCar": traffic, "SpawningDist": 220,
                   "SpawnPoints": ["/TrafficPoints/Lane_%d" % k for k in range(5)]}}]}
    # Built at load: as many of each car as the road has held at once over long runs, so no
    # spawn builds one mid-race.
    traffic_pool = {"name": "TrafficPool", "components": [{"type": "PoolSetup", "fields": {
        "pool": "Traffic", "items": [{"template": name, "count": POOLED_PER_CAR} for name in traffic]}}]}
    effects_pool = {"name": "EffectsPool", "components": [{"type": "PoolSetup", "fields": {
        "pool": "Effects", "items": [{"template": "EndlessExplosion", "count": 2}]}}]}
    points = {"name": "SpawnPoints", "children": [{"name": "Lane_%d" % k, "position": [x, 0.02, 0]}
                                                  for k, x in enumerate(ep.LANES)]}
    oncoming = {"name": "TrafficPoints", "children": [
        {"name": "Lane_%d" % k, "position": [x, 0.02, 0], "rotation": [0, 180, 0]}
        for k, x in enumerate(ep.LANES)]}
    driver = {"name": "AutoThrottle", "components": [{"type": "Ai_Behaviour", "fields": {
        "RaceBtn": C + "/RaceBtn"}}]}
    # One level: the road, its spawn point on the middle lane, nothing to finish.
    level = {"LevelObject": "/Road", "PrimaryPlayer": {"SpawnPoint": "/SpawnPoints/Lane_2"},
             "Objectives": []}
    # The autopilot holds the on-screen side buttons of the layout on screen, as a player does,
    # until the car is over the lane it wants.
    pilot = {"name": "Autopilot", "components": [{"type": "LaneAutopilot", "fields": {
        "lanes": ["/SpawnPoints/Lane_%d" % k for k in range(5)],
        "leftButtons": [C + "/%s/SteerLeft" % k for k in ("LeftControl", "RightControl")],
        "rightButtons": [C + "/%s/SteerRight" % k for k in ("LeftControl", "RightControl")],
        "lookAhead": 220, "planPath": True, "trafficSpeed": -CAR_SPEED, "laneChangeTime": 0.3, "settleTime": 0.2,
        "pressWhenShown": [C + "/StartPanel/Start"]}}]}
    doc = ls.scene(ls.controller("DeathRace", [level]), [], "DEATH RACE", "",
                   extra_objects=[road(), spawner, traffic_pool, effects_pool, points, oncoming, driver, pilot], extra_canvas=labels() + [start_panel()],
                   manager=manager, replays=False, music_from=3)
    for o in doc["objects"]:
        if o["name"] == "Canvas":
            for c in o["children"]:
                if c["name"] in ("LeftControl", "RightControl"):
                    side_buttons(c, c["name"] == "LeftControl")
        if o.get("template", "").startswith("Car_"):
            o["position"] = [0, 0.05, 0]
            o["components"].append({"type": "Vehicle_AI", "fields": {
                "MoveLeftLimit": ep.LANES[0], "MoveRightLimit": ep.LANES[-1], "L_R_MoveSpeed": 14}})
        if o["name"] == "CameraMount":
            cam = o["children"][0]
            cam["components"].append({"type": "TweenAnimation", "fields": {
                "kind": "LocalMove", "useFrom": True, "from": [0, 0, 0], "to": [0.3, 0.2, 0],
                "duration": 0.08, "loops": 6, "loopType": "Yoyo", "autoplay": False}})
            # Cars the player has passed leave the road behind the camera, back into their pool.
            cam["children"].append({"name": "EndOfRoad", "tag": "EndOfRoad", "position": [0, 0, -30],
                                    "components": [{"type": "BoxCollider", "fields": {
                                        "size": [ep.ROAD_WIDTH + 6, 12, 4], "isTrigger": True}}]})
    return doc


if __name__ == "__main__":
    ls.write("DeathRace", scene(write_traffic()))
