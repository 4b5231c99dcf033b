#!/usr/bin/env python3
"""Writes content/scenes/Endless Mode.json, the endless traffic mode, and its templates
(EndlessCar_NN, Traffic_NN, EndlessExplosion): a five-lane road of recycled patches, pooled
traffic, pickups, the head-up display with the on-screen LEFT and RIGHT buttons, and the start,
video-offer, revive, pause, game-over and loading panels. Run from anywhere:
    python3 tools/levelgen/endless_mode.py
"""
import random

import endless_pieces as ep
import level_scene as ls

GP = "/GameplayController"
C = "/Canvas"
PATCHES = 30
GROUPS = 30
REVIVE_PRICE = 100
REVIVE_SECONDS = 5


def gp(method, argument=None):
    return ls.listener(method, GP, "GameplayController", argument)


def hide(path):
    return ls.listener("Hide", path, "PanelSwitch")


def show(path):
    return ls.listener("Show", path, "PanelSwitch")


def gauge(name, y, color, caption, extra_components=(), scale=1.0):
    """A horizontal fill bar at the left edge, with its caption; drawn at `scale`."""
    o = {"name": name, "components": [ls.rect((0, 1), (0, 1), (190, y), (300 / scale, 30 / scale)),
                                         ls.image([0, 0, 0, 0.55], raycast=False)] + list(extra_components),
            "children": [{"name": "Fill", "components": [ls.rect((0, 0), (1, 1)),
                                                         ls.image(color, raycast=False, type="Filled",
                                                                  fillMethod="Horizontal", fillAmount=0)]},
                         ls.label("Caption", caption, (0, 0), (1, 1), (0, 0), (0, 0), 20)]}
    if scale != 1.0:
        o["scale"] = [scale, scale, 1]
    return o


def fire_button():
    """FIRE: the car's gun shoots while it is held (the space bar and a gamepad's A do the same)."""
    return {"name": "Fire",
            "components": [ls.rect((1, 0), (1, 0), (-150, 390), (170, 170)),
                           ls.image([1, 0.35, 0.2, 0.55], "menu/circle"),
                           {"type": "Button", "fields": {"listeners": [],
                                                         "pressListeners": [gp("Fire_Down")],
                                                         "releaseListeners": [gp("Fire_Up")]}}],
            "children": [ls.label("Glyph", "FIRE", (0, 0), (1, 1), (0, 0), (0, 0), 38)]}


def hud():
    # The fuel gauge rests at the scale the warning pulse returns it to.
    fuel = gauge("Fuel", -250, "#43A047", "FUEL", [
        {"type": "TweenAnimation", "fields": {"kind": "Scale", "useFrom": True, "from": [0.3, 0.3, 1],
                                              "to": [0.34, 0.34, 1], "duration": 0.3, "loops": -1,
                                              "loopType": "Yoyo", "autoplay": False}},
        # The low-fuel warning: the run controller switches it on while the tank is low.
        {"type": "AudioSource", "enabled": False,
         "fields": {"playOnStart": True, "loop": True, "clip": "fuel_warning"}}],
        scale=0.3)
    fuel["children"][0]["components"][1]["fields"]["fillAmount"] = 1
    flying = gauge("FlyingFillbar", -300, "#4FC3F7", "FLIGHT")
    flying["active"] = False

    def pad(name, x, corner, glyph):
        return {"name": name,
                "components": [ls.rect(corner, corner, (x, 150), (200, 200)),
                               ls.image([1, 1, 1, 0.35], "menu/circle"),
                               {"type": "VirtualButton", "fields": {"buttonName": name}}],
                "children": [ls.label("Glyph", glyph, (0, 0), (1, 1), (0, 0), (0, 0), 100)]}

    # The bar's middle 400 units are left to the banner: hits and distance to its left, speed
    # and coins to its right.
    top = {"name": "TopBar", "components": [ls.rect((0, 1), (1, 1), (0, -50), (0, 100)),
                                            ls.image([0.02, 0.03, 0.08, 0.45], raycast=False)],
           "children": [
               {"name": "CoinIcon", "components": [ls.rect((1, 0.5), (1, 0.5), (-190, 0), (56, 56)),
                                                   ls.image("#FFFFFF", "menu/coin", False)]},
               ls.label("Coins", "0", (1, 0.5), (1, 0.5), (-90, 0), (130, 60), 38, "#FFD54A"),
               ls.label("Distance", "0 KMH", (0, 0.5), (0, 0.5), (340, 0), (190, 60), 32),
               ls.label("Speed", "0 KMPH", (1, 0.5), (1, 0.5), (-335, 0), (210, 60), 32, "#4FC3F7"),
               ls.label("HitsCaption", "HITS", (0, 0.5), (0, 0.5), (160, 0), (80, 60), 24, "#B0BEC5"),
               ls.label("Hits", "3", (0, 0.5), (0, 0.5), (220, 0), (50, 60), 40, "#FF7043"),
               ls.button("Pause", "II", (60, 0), None, size=(80, 80), anchor=(0, 0.5), color="#2E3F7A",
                         listeners=[show(C + "/PauseMenu"), gp("PauseGame")])]}
    return [
        {"name": "GlassCrack", "active": False,
         "components": [ls.full(), ls.image([0.85, 0.9, 1.0, 0.35], raycast=False)],
         "children": [{"name": "Crack%d" % k, "rotation": [0, 0, a],
                       "components": [ls.rect((0.5, 0.5), (0.5, 0.5), (0, 0), (1400, 6)),
                                      ls.image([1, 1, 1, 0.8], raycast=False)]}
                      for k, a in enumerate((20, 65, 110, 155))]},
        top,
        gauge("Booster", -150, "#FF8A00", "BOOST"),
        gauge("Magnet", -200, "#FFD54A", "MAGNET"),
        fuel, flying,
        pad("LEFT", 150, (0, 0), "<"),
        pad("RIGHT", -150, (1, 0), ">"),
        fire_button(),
        ls.label("Reward", "+10 COINS", (0.5, 0.5), (0.5, 0.5), (0, 200), (600, 80), 56, "#FFD54A", False),
    ]


def panels():
    start = ls.panel("StartPanel", "DEATH RACE", [
        ls.label("Hint", "Tap < and > (or the arrow keys) to change lanes, hold FIRE (space) to shoot.\n"
                 "Dodge the traffic, grab coins and fuel.",
                 (0.5, 0.5), (0.5, 0.5), (0, 60), (1100, 120), 34),
        ls.button("Go", "GO!", (0, -120), None, listeners=[hide(C + "/StartPanel"), gp("GameStart")]),
        ls.button("Menu", "MENU", (0, -240), None, color="#2E3F7A", listeners=[gp("MainMenu")])],
        [{"type": "PanelSwitch"}])
    start["active"] = True
    videos = ls.panel("WatchVideos", "FREE BOOST", [
        ls.button("Fly", "FLY", (-340, 0), None, color="#1FA36B", listeners=[gp("RewardWatchVideo", 0)]),
        ls.button("Boost", "BOOST 30 s", (0, 0), None, color="#1FA36B", listeners=[gp("RewardWatchVideo", 1)]),
        ls.button("Hits", "+3 HITS", (340, 0), None, color="#1FA36B", listeners=[gp("RewardWatchVideo", 2)]),
        ls.button("Close", "NO THANKS", (0, -160), None, color="#2E3F7A", listeners=[hide(C + "/WatchVideos")])],
        [{"type": "PanelSwitch"}], tint=(0.02, 0.03, 0.08, 0.55))
    revive_path = C + "/RevivePanel"
    revive = ls.panel("RevivePanel", "REVIVE?", [
        {"name": "Ring", "components": [ls.rect((0.5, 0.5), (0.5, 0.5), (0, 90), (180, 180)),
                                        ls.image("#FFB300", "menu/circle", False, type="Filled",
                                                 fillMethod="Radial360", fillAmount=1)]},
        ls.label("Counter", str(REVIVE_SECONDS), (0.5, 0.5), (0.5, 0.5), (0, 90), (160, 120), 90),
        {"name": "Coins", "components": [ls.rect((0.5, 0.5), (0.5, 0.5), (-250, -100), (380, 100)),
                                         ls.image("#FF8A00", "menu/button"),
                                         {"type": "Button", "fields": {"listeners": [gp("ReviveWithCoins")]}}],
         "children": [ls.label("Caption", "REVIVE", (0, 0), (1, 1), (-60, 0), (-120, 0), 34),
                      {"name": "Icon", "components": [ls.rect((1, 0.5), (1, 0.5), (-120, 0), (48, 48)),
                                                      ls.image("#FFFFFF", "menu/coin", False)]},
                      ls.label("Price", str(REVIVE_PRICE), (1, 0.5), (1, 0.5), (-50, 0), (90, 60), 34, "#FFD54A")]},
        ls.button("Video", "WATCH VIDEO", (250, -100), None, color="#1FA36B", size=(380, 100),
                  listeners=[gp("RewardWatchVideo", 3)]),
        ls.button("NoThanks", "NO THANKS", (0, -230), None, color="#2E3F7A",
                  listeners=[hide(revive_path), show(C + "/LevelFailed")])],
        [{"type": "PanelSwitch"},
         {"type": "RevivePanel", "fields": {"counterText": revive_path + "/Counter",
                                            "CounterFiller": revive_path + "/Ring",
                                            "CounterTime": REVIVE_SECONDS}}])
    lf = C + "/LevelFailed"
    failed = ls.panel("LevelFailed", "GAME OVER", [
        {"name": "Status", "components": [ls.rect((0.5, 0.5), (0.5, 0.5), (0, 95), (150, 150)),
                                          ls.image("#FFFFFF", "endless/crash", False)]},
        ls.label("CollectedCaption", "COINS ON THE ROAD", (0.5, 0.5), (0.5, 0.5), (-160, -15), (420, 50), 30,
                 "#B0BEC5"),
        ls.label("Collected", "0", (0.5, 0.5), (0.5, 0.5), (160, -15), (200, 50), 34),
        ls.label("RewardCaption", "RUN REWARD", (0.5, 0.5), (0.5, 0.5), (-160, -60), (420, 50), 30, "#B0BEC5"),
        ls.label("Reward", "0", (0.5, 0.5), (0.5, 0.5), (160, -60), (200, 50), 34),
        ls.label("TotalCaption", "TOTAL", (0.5, 0.5), (0.5, 0.5), (-160, -110), (420, 60), 38, "#FFD54A"),
        ls.label("Total", "0", (0.5, 0.5), (0.5, 0.5), (160, -110), (200, 60), 44, "#FFD54A"),
        {"name": "Buttons", "active": False, "components": [ls.full()], "children": [
            ls.button("MainMenu", "MENU", (-200, -200), None, color="#2E3F7A", listeners=[gp("MainMenu")]),
            ls.button("Retry", "RETRY", (200, -200), None, listeners=[gp("RetryLevel")])]},
        ls.button("DoubleCoins", "x2 COINS", (0, -310), "DoubleReward", target=lf,
                  component="MoneyCounterAdd", color="#1FA36B")],
        [{"type": "AudioSource", "fields": {"playOnStart": False}},
         {"type": "PanelSwitch"},
         {"type": "MoneyCounterAdd", "fields": {
             "rewradMoneyText": [lf + "/Collected", lf + "/Reward", lf + "/Total"],
             "levelCompleteReward": 10, "complete": False, "rate": 0.03, "coinsSource": lf,
             "coinsCountSound": "coin_tick", "AllButton": lf + "/Buttons",
             "doublecoinbtn": lf + "/DoubleCoins"}}])
    failed["children"][-1]["active"] = False
    pause = ls.panel("PauseMenu", "PAUSED", [
        ls.button("Resume", "RESUME", (0, 40), None, listeners=[hide(C + "/PauseMenu"), gp("ResumeGame")]),
        ls.button("Retry", "RETRY", (0, -80), None, color="#3856E8", listeners=[gp("RetryLevel")]),
        ls.button("MainMenu", "MENU", (0, -200), None, color="#2E3F7A", listeners=[gp("MainMenu")])],
        [{"type": "PanelSwitch"}])
    loading = ls.panel("LoadingScreen", "LOADING...", [], tint=(0.02, 0.03, 0.08, 1))
    return [start, videos, revive, failed, pause, loading]


def controller():
    f = {"players": ["EndlessCar_%02d" % i for i in range(ep.CARS)],
         "spawnPoint": ["/SpawnPoints/Spawn_%02d" % i for i in range(ep.CARS)],
         "LevelFailed": C + "/LevelFailed", "RevivePanel": C + "/RevivePanel",
         "ReviveWdCoinsText": C + "/RevivePanel/Coins/Price", "StatusImg": C + "/LevelFailed/Status",
         "PetrolEnd": "endless/fuel", "Crash": "endless/crash", "GlassCrackImg": C + "/GlassCrack",
         "LoadingScreen": C + "/LoadingScreen", "totalCoinsText": C + "/TopBar/Coins",
         "totalDistanceCoveredText": C + "/TopBar/Distance", "playerSpeedText": C + "/TopBar/Speed",
         "HitCount": C + "/TopBar/Hits", "boosterLifeFillbar": C + "/Booster/Fill",
         "magnetLifeFillbar": C + "/Magnet/Fill", "FlyingLifeFillbar": C + "/FlyingFillbar/Fill",
         "PetrolFiller": C + "/Fuel/Fill", "FlyingFillbar": C + "/FlyingFillbar",
         "GlassBreakSound": "glass_break", "LevelFailFX": "level_failed", "JumpHit": "landing",
         "audioSource": GP, "FlyingCoinsSpawner": "/FollowCamera/FlyingCoins",
         "TrafficSpawner": "/TrafficSpawner", "RampTruckSpawner": "/RampTruckSpawner",
         "LifterTruckSpawner": "/LifterTruckSpawner", "PickUpSpawner": "/PickUpSpawner",
         "WatchVideos": C + "/WatchVideos", "Reward": C + "/Reward", "PauseMenu": C + "/PauseMenu"}
    return {"name": "GameplayController", "components": [
        {"type": "GameplayController", "fields": f},
        {"type": "AudioSource", "fields": {"playOnStart": False}}]}


def pool(name, templates, frequence, lifter=False, active=False):
    o = {"name": name, "components": [{"type": "HR_TrafficPooling", "fields": {
        "lines": ["/Lanes/Lane_%d" % k for k in range(5)],
        "trafficCars": [{"trafficCar": t, "frequence": frequence} for t in templates],
        "LifterTruck": lifter}}]}
    if not active:
        o["active"] = False
    return o


def scene(traffic_names):
    stunts = ep.stunt_pieces_built()
    rng = random.Random(1717)
    patches = [ep.road_patch(n, -ep.PATCH_LENGTH + n * ep.PATCH_LENGTH, stunts) for n in range(PATCHES)]
    groups = [ep.pickup_group(n, n * ep.PATCH_LENGTH + ep.PATCH_LENGTH, rng, stunts) for n in range(GROUPS)]
    flying = {"name": "FlyingCoins", "active": False, "position": [0, 3, 40],
              "children": [ep.coin("Coin_%d" % k, ep.LANES[k % 5], 0, 6 * k) for k in range(8)]}
    objects = [
        controller(),
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {
            "clip": "music_endless", "loop": True, "volume": 0.45, "music": True}}]},
        {"name": "Click", "components": [
            {"type": "AudioSource", "fields": {"clip": "ui_click", "playOnStart": False, "volume": 0.5}},
            {"type": "AudioButtonClicks", "fields": {"buttons": "/Canvas"}}]},
        {"name": "LaneManager", "components": [{"type": "LaneManager", "fields": {
            "totalLanes": ["/Lanes/Lane_%d" % k for k in range(5)], "currentLane": 2}}]},
        {"name": "InputManager", "components": [{"type": "InputManager", "fields": {"keyboardControls": False}}]},
        ep.lane_markers("/Lanes"),
        {"name": "SpawnPoints", "children": [{"name": "Spawn_%02d" % i, "position": [0, 0.02, 0]}
                                             for i in range(ep.CARS)]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.88], "intensity": 1.1}}]},
        {"name": "Ground", "position": [0, -0.6, 1500], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Plane", "size": [600, 1, 4000],
                                                "material": "course_ground", "castShadows": False}}]},
        {"name": "FollowCamera", "position": [0, 4, -9], "components": [
            {"type": "PlayerFollowCamera", "fields": {"height": 5, "distance": 11, "yawAngle": 17,
                                                      "minFov": 60, "maxFov": 76, "FlymaxFov": 70}}],
         "children": [{"name": "View", "tag": "MainCamera", "components": [
             {"type": "Camera", "fields": {"fieldOfView": 60, "farClip": 900, "clearFlags": "SolidColor",
                                           "backgroundColor": [0.52, 0.72, 0.92]}},
             {"type": "CameraShaker"},
             {"type": "AudioSource", "fields": {"playOnStart": False, "clip": "rumble"}}]},
             flying]},
        {"name": "Road", "components": [{"type": "EnvironmentRegenerator", "fields": {
            "patches": ["/Road/Patch_%02d" % n for n in range(PATCHES)], "patchLengthZ": ep.PATCH_LENGTH}}],
         "children": patches},
        {"name": "PickUpSpawner", "active": False, "components": [{"type": "EnvironmentRegenerator", "fields": {
            "patches": ["/PickUpSpawner/Group_%02d" % n for n in range(GROUPS)],
            "patchLengthZ": ep.PATCH_LENGTH}}], "children": groups},
        pool("TrafficSpawner", traffic_names, 2),
        pool("RampTruckSpawner", ["RampTruck"] if stunts else [], 2),
        pool("LifterTruckSpawner", ["LifterTruck"] if stunts else [], 1, lifter=True),
        {"name": "Autopilot", "components": [{"type": "LaneAutopilot", "fields": {
            "lanes": ["/Lanes/Lane_%d" % k for k in range(5)],
            "seekTags": ["Coin", "Fuel"], "rideTag": "Stunt",
            "pressWhenShown": [C + "/StartPanel/Go"]}}]},
        {"name": "Projectiles", "components": [{"type": "PoolSetup", "fields": {
            "pool": "Projectiles", "items": [{"template": "EndlessShot", "count": 12}]}}]},
        # A wreck's explosion is ready before the first one, not built in the frame of the hit.
        {"name": "EffectsPool", "components": [{"type": "PoolSetup", "fields": {
            "pool": "Effects", "items": [{"template": "EndlessExplosion", "count": 2}]}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": hud() + panels()},
    ]
    return {"objects": objects}


if __name__ == "__main__":
    names = ep.write_templates()
    ls.write("Endless Mode", scene([n for n in names if n.startswith("Traffic_")]))
