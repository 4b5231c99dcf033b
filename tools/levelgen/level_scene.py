"""Pieces shared by the level scenes (career, mega ramp, race): the canvas helpers, the cars,
the play-screen HUD with the level-1 tutorial, the result panels, the controller objects and
the scene frame around them. A scene script picks its courses and levels and calls `scene()`.
"""
import json
import os

import replay_pieces

CARS = 30
GC = "/GameController"
LM = "/LevelManager"
REVIVE = "/Revive"
TUTORIAL = "/Canvas/Tutorial"
POPUP = "/Canvas/NewCarPopup"
REASON = "/Canvas/LevelFailed/Reason"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Why a level was lost, by the reason number the game passes on (GameOver::ReasonIndex).
REASONS = [
    ("level/crash", "You crashed out of lives!"),
    ("level/clock", "Time is up!"),
    ("level/fuel", "Out of fuel!"),
    ("level/flag", "Your rivals got there first!"),
]


def catalogue():
    with open(os.path.join(ROOT, "content", "cars", "catalogue.json")) as f:
        return json.load(f)["cars"][:CARS]


def rect(amin, amax, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform",
            "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
                       "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def full():
    return rect((0, 0), (1, 1))


def text(value, size=32, color="#FFFFFF", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                       "color": color}}


def image(color, sprite=None, raycast=True, **extra):
    f = {"color": color, "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    f.update(extra)
    return {"type": "Image", "fields": f}


def label(name, value, amin, amax, pos, size, font=32, color="#FFFFFF", active=True):
    o = {"name": name, "components": [rect(amin, amax, pos, size), text(value, font, color)]}
    if not active:
        o["active"] = False
    return o


def listener(method, target=GC, component="VEX_GameController", argument=None):
    out = {"target": target, "component": component, "method": method}
    if argument is not None:
        out["argument"] = str(argument)
    return out


def button(name, caption, pos, method, target=GC, component="VEX_GameController",
           color="#FF8A00", size=(300, 90), anchor=(0.5, 0.5), listeners=None):
    calls = listeners if listeners is not None else [listener(method, target, component)]
    return {"name": name,
            "components": [rect(anchor, anchor, pos, size), image(color, "menu/button"),
                           {"type": "Button", "fields": {"listeners": calls}}],
            "children": [{"name": "Label", "components": [
                rect((0, 0), (1, 1)), text(caption, 34)]}]}


def panel(name, title, children, components=None, tint=(0.02, 0.03, 0.08, 0.9)):
    return {"name": name, "active": False,
            "components": [full(), image(list(tint))] + (components or []),
            "children": [label("Title", title, (0.5, 1), (0.5, 1), (0, -125), (1000, 120), 84,
                               "#FFB300")] + children}


def course(template):
    """A course of the scene: inactive until the controller keeps it for the chosen level."""
    return {"template": template, "name": template, "active": False}


def finish_objective(template, instruction="Reach the finish line"):
    return {"FinishPoint": "/%s/Finish" % template, "Instruction": instruction}


# Level 1 of a mode starts with the tutorial: its messages are one task, then the finish.
TUTORIAL_OBJECTIVE = {"Instruction": "Follow the driving tips"}


def level(template, objectives=None, **fields):
    record = {"LevelObject": "/" + template,
              "PrimaryPlayer": {"SpawnPoint": "/%s/SpawnPoint" % template},
              "Objectives": objectives or [finish_objective(template)]}
    record.update(fields)
    return record


def car(i):
    name = "Car_%02d" % i
    nitro = ["/%s/Nitro%d" % (name, k) for k in range(6)]
    return {"template": name, "name": name, "active": False,
            "components": [{"type": "Player", "fields": {
                "VehicleCam": "/CameraMount/VehicleCam", "NitroParticle": nitro}},
                           # Turns the car over the courses' barrel-roll zones.
                           {"type": "BarrelRoller"}],
            "children": [{"name": "Nitro%d" % k, "active": False,
                          "position": [(-0.5 if k % 2 == 0 else 0.5), 0.5, -2.3],
                          "components": [{"type": "ParticleSystem", "fields": {
                              "loop": True, "emissionRate": 40, "maxParticles": 60,
                              "startLifetime": 0.4, "startSpeed": 4, "startSize": 0.3,
                              "startColor": [0.3, 0.6, 1.0]}}]} for k in range(6)]}


# The top edge's middle is left to the banner: the objective and the pickup messages sit
# below it.
INSTRUCTION_POS = (0, -120)
PICKUP_POS = (0, -185)

TUTORIAL_MESSAGES = [
    ("Welcome, driver!\nDrive the course and cross\nthe finish line to win.", "START"),
    # The pads' names and, for a keyboard, the keys.
    ("GAS or Up / W to speed up,\nBRAKE or Down / S to slow down.\nSteer: < > or Left / Right, A / D.\n"
     "Space: handbrake.", "OK"),
    ("BOOST when the blue bar is full.\nA crash costs a life:\nRESET puts you back.\n"
     "Escape: pause.", "OK"),
]
# The tips come up while the car is on the road: they sit in the upper left, over the sky and
# the verge, clear of the road ahead, the pause button and the steering pads below.
TIP_POSITION = (260, -262)
TIP_SIZE = (460, 230)


def tutorial():
    """Shown by the level scene manager on level 1 only, so its messages never start elsewhere.
    Each message's button dismisses it; the first one also starts the countdown."""
    messages = []
    for n, (words, caption) in enumerate(TUTORIAL_MESSAGES):
        calls = [listener("ShowInstruction", TUTORIAL, "GameTutorial", n + 1)]
        if n == 0:
            calls.insert(0, listener("GameStrt", LM, "LevelManager"))
        messages.append({"name": "Message_%d" % n, "active": False,
                         "components": [rect((0, 1), (0, 1), TIP_POSITION, TIP_SIZE)],
                         "children": [
                             label("Text", words, (0, 0), (1, 1), (0, 30), (-24, -70), 25),
                             button("Button", caption, (0, -62), None, size=(180, 58),
                                    listeners=calls)]})
    backing = {"name": "MsgPanel", "active": False,
               "components": [rect((0, 1), (0, 1), TIP_POSITION, TIP_SIZE),
                              image([0.02, 0.03, 0.08, 0.72], raycast=False)]}
    return {"name": "Tutorial", "active": False,
            "components": [full(), {"type": "GameTutorial", "fields": {
                "Instruction": ["%s/Message_%d" % (TUTORIAL, n) for n in range(len(messages))],
                "MsgPanel": TUTORIAL + "/MsgPanel"}}],
            "children": [backing] + messages}


def hud():
    def pad(name, inp, corner, x, glyph, font):
        return {"name": name,
                "components": [rect(corner, corner, (x, 150), (180, 180)),
                               image([1, 1, 1, 0.35], "menu/circle"),
                               {"type": "CarInputButton", "fields": {"input": inp}}],
                "children": [label("Glyph", glyph, (0, 0), (1, 1), (0, 0), (0, 0), font)]}

    def layout(name, steer_on_left):
        # The steering arrows under one thumb, the pedals under the other.
        s_corner = (0, 0) if steer_on_left else (1, 0)
        p_corner, p_sign = ((1, 0), -1) if steer_on_left else ((0, 0), 1)
        left, right = (150, 380) if steer_on_left else (-380, -150)
        return {"name": name, "active": False, "components": [full()], "children": [
            pad("SteerLeft", "SteerLeft", s_corner, left, "<", 90),
            pad("SteerRight", "SteerRight", s_corner, right, ">", 90),
            pad("Brake", "Brake", p_corner, p_sign * 380 if steer_on_left else 150, "BRAKE", 34),
            pad("Throttle", "Throttle", p_corner, p_sign * 150 if steer_on_left else 380, "GAS", 34)]}

    controls = [layout("LeftControl", True), layout("RightControl", False)]
    return [
        # The play screen's background layer: a band behind the top row of the HUD.
        {"name": "GamePlayBG", "active": False,
         "components": [rect((0, 1), (1, 1), (0, -60), (0, 120)),
                        image([0.02, 0.03, 0.08, 0.35], raycast=False)]},
        {"name": "UI", "components": [full()], "children": [
            {"name": "CoinsBar", "components": [rect((1, 1), (1, 1), (-170, -60), (260, 72)),
                                                image([0.07, 0.09, 0.2, 0.85], "menu/pill", False)],
             # The count lives in the bar, so the modes that hide the bar hide it too.
             "children": [{"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), (-96, 0), (60, 60)),
                                                          image("#FFFFFF", "menu/coin", False)]},
                          label("Coins", "0", (0.5, 0.5), (0.5, 0.5), (24, 0), (170, 60), 38, "#FFD54A")]},
            button("Pause", "II", (70, -60), "PauseGame", size=(90, 90), anchor=(0, 1), color="#2E3F7A"),
        ]},
        # The objective line sits below the top edge's middle, where the menus' banner can
        # stay up over the level.
        label("Instruction", "", (0.5, 1), (0.5, 1), INSTRUCTION_POS, (900, 60), 34),
        # The lives left: a heart and the count, beside the pause button.
        {"name": "Lives", "components": [rect((0, 1), (0, 1), (190, -60), (130, 64)),
                                         image([0.07, 0.09, 0.2, 0.85], "menu/pill", False)],
         "children": [{"name": "Icon", "components": [
             rect((0, 0.5), (0, 0.5), (36, 0), (44, 44)), image("#FF5A6E", "menu/heart", False)]}]},
        label("Life", "", (0, 1), (0, 1), (212, -60), (70, 60), 38),
        label("CountText", "", (0.5, 0.5), (0.5, 0.5), (0, 80), (600, 240), 200, "#FFB300", False),
        label("Magnet", "Magnet!", (0.5, 1), (0.5, 1), PICKUP_POS, (600, 60), 40, "#FFFFFF", False),
        label("Gift", "Gift!", (0.5, 1), (0.5, 1), PICKUP_POS, (600, 60), 40, "#FFFFFF", False),
        label("Nitro", "Nitro!", (0.5, 1), (0.5, 1), PICKUP_POS, (600, 60), 40, "#4FC3F7", False),
        label("SavePoint", "Checkpoint", (0.5, 1), (0.5, 1), PICKUP_POS, (600, 60), 40, "#81C784", False),
        {"name": "BoostFrame", "components": [rect((1, 0), (1, 0), (-265, 300), (410, 34)),
                                              image([0, 0, 0, 0.55], raycast=False)]},
        {"name": "Boost", "components": [rect((1, 0), (1, 0), (-265, 300), (400, 24)),
                                         image("#4FC3F7", raycast=False, type="Filled",
                                               fillMethod="Horizontal")]},
        {"name": "BoostButton",
         "components": [rect((1, 0), (1, 0), (-265, 370), (150, 70)), image("#1565C0", "menu/button"),
                        {"type": "Button", "fields": {"listeners": [
                            listener("BoastDown", LM, "LevelManager")]}}],
         "children": [label("Label", "BOOST", (0, 0), (1, 1), (0, 0), (0, 0), 28)]},
        button("ResetButton", "RESET", (-90, -60), "ResetVehicle", target=LM,
               component="LevelManager", size=(150, 70), anchor=(1, 0.8), color="#2E3F7A"),
        tutorial(),
    ] + controls


def panels(final_title, final_message, replays=True):
    """The result panels; with `replays`, each carries the REPLAY button and the run's time."""
    lc = "/Canvas/LevelComplete"
    def amount(name, caption, y, font=40, color="#FFFFFF"):
        # A caption on the left, its number on the right.
        return [label(name + "Caption", caption, (0.5, 0.5), (0.5, 0.5), (-150, y), (300, 60),
                      font, "#B0BEC5"),
                label(name, "0", (0.5, 0.5), (0.5, 0.5), (150, y), (300, 60), font, color)]

    complete = panel("LevelComplete", "LEVEL COMPLETE", [
        *amount("Collected", "Coins", 122),
        *amount("Reward", "Time bonus", 72),
        *amount("Total", "Total", 18, 48, "#FFD54A"),
        # The run's time under the buttons: above them the title, the level number and the
        # amounts fill the panel.
        *replay_pieces.run_time(replays, (0, -150)),
        {"name": "LevelNo", "components": [rect((0.5, 1), (0.5, 1), (0, -200), (220, 46)),
                                           image([1, 1, 1, 0.12], "menu/pill", False)],
         "children": [label("Caption", "LEVEL", (0, 0), (0.5, 1), (20, 0), (0, 0), 26, "#B0BEC5"),
                      label("Number", "", (0.5, 0), (1, 1), (-10, 0), (0, 0), 34)]},
        # Above the medium-rectangle banner that comes up at the bottom left with the panel.
        {"name": "Buttons", "active": False, "components": [full()], "children": [
            button("MainMenu", "MENU", (-340, -70), "MainMenu", color="#2E3F7A"),
            button("Retry", "RETRY", (0, -70), "RetryLevel", color="#3856E8"),
            button("Next", "NEXT", (340, -70), "CheckCarPopupOnNext"),
            # Among the buttons the count brings up: the panel stays shown while it plays.
            *replay_pieces.replay_button(replays)]},
        button("DoubleCoins", "x2 COINS", (0, -300), "DoubleReward", target=lc,
               component="MoneyCounterAdd", color="#1FA36B"),
    ], [{"type": "AudioSource", "fields": {"playOnStart": False}},
        {"type": "MoneyCounterAdd", "fields": {
            "rewradMoneyText": [lc + "/Collected", lc + "/Reward", lc + "/Total"],
            "levelCompleteReward": 50, "complete": True, "rate": 0.1, "coinsSource": lc,
            "coinsCountSound": "coin_tick", "AllButton": lc + "/Buttons",
            "LevelNoText": lc + "/LevelNo/Number", "doublecoinbtn": lc + "/DoubleCoins"}}])
    complete["children"][-1]["active"] = False
    failed = panel("LevelFailed", "LEVEL FAILED", [
        {"name": "Reason", "active": False,
         "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 40), (900, 200))],
         "children": [{"name": "Icon", "components": [
                          rect((0.5, 1), (0.5, 1), (0, -55), (110, 110)),
                          image("#FF7043", REASONS[0][0], False)]},
                      label("ReasonText", "", (0, 0), (1, 0), (0, 35), (0, 70), 40)]},
        button("MainMenu", "MENU", (-200, -160), "MainMenu", color="#2E3F7A"),
        button("Retry", "RETRY", (200, -160), "RetryLevel"),
        *replay_pieces.replay_button(replays)])
    final = panel("FinalComplete", final_title, [
        label("Message", final_message, (0.5, 0.5), (0.5, 0.5), (0, 40), (1000, 60), 40),
        *replay_pieces.run_time(replays, (0, -40)),
        button("MainMenu", "MENU", (0, -160), "MainMenu"),
        *replay_pieces.replay_button(replays)])
    pause = panel("PauseMenu", "PAUSED", [
        button("Resume", "RESUME", (0, 40), "ResumeGame"),
        button("Retry", "RETRY", (0, -80), "RetryLevel", color="#3856E8"),
        button("MainMenu", "MENU", (0, -200), "MainMenu", color="#2E3F7A"),
        button("NextSong", "NEXT SONG", (420, 40), "ChangeBg", color="#6A4FB3", size=(260, 70))])
    free = panel("FreeModePanel", "FREE RIDE COMPLETE", [
        label("Message", "Nice driving! Take another car for a spin?", (0.5, 0.5), (0.5, 0.5),
              (0, 40), (1000, 60), 40),
        # A ball match ends on this panel too; the controller swaps these in for the two above.
        label("BallMatchTitle", "GOAL! MATCH WON", (0.5, 1), (0.5, 1), (0, -125), (1000, 120), 84,
              "#FFB300", False),
        label("BallMatchMessage", "What a shot! Play on with a random car?", (0.5, 0.5),
              (0.5, 0.5), (0, 40), (1000, 60), 40, active=False),
        *replay_pieces.run_time(replays, (0, -40)),
        button("MainMenu", "MENU", (-340, -160), "MainMenu", color="#2E3F7A"),
        button("Retry", "RETRY", (0, -160), "RetryLevel", color="#3856E8"),
        button("Next", "NEXT", (340, -160), "NextLevel"),
        *replay_pieces.replay_button(replays)])
    revive = panel("RevivePanel", "OUT OF LIVES", [
        label("Offer", "Watch a video to drive on from your last checkpoint", (0.5, 0.5),
              (0.5, 0.5), (0, 60), (1100, 60), 40),
        button("Watch", "WATCH VIDEO", (0, -60), "ShowReviveVide", target=REVIVE,
               component="ReviveController", color="#1FA36B", size=(380, 90)),
        button("NoThanks", "NO THANKS", (0, -180), "ReviveNothanks", target=REVIVE,
               component="ReviveController", color="#2E3F7A")])
    loading = panel("LoadingScreen", "LOADING...", [], tint=(0.02, 0.03, 0.08, 1))
    # The pause menu over every other panel, the loading screen over all.
    return [complete, failed, final, free, revive, new_car_popup(), pause, loading]


def new_car_popup():
    """The one-time gift of a locked car: its picture (the car's paint on a car shape) and its
    name, one per car of the scene under Cars; the controller shows the offered one."""
    cars = [{"name": "Car_%02d" % c["index"], "active": False, "components": [full()],
             "children": [
                 {"name": "Picture", "components": [
                     rect((0.5, 0.5), (0.5, 0.5), (0, 10), (320, 160)),
                     image(list(c["body"]["paint"]) + [1], "level/car", False)]},
                 label("Name", c["name"], (0.5, 0.5), (0.5, 0.5), (0, -115), (700, 70), 56,
                       "#FFD54A")]}
            for c in catalogue()]
    return panel("NewCarPopup", "NEW CAR UNLOCKED!", [
        label("Message", "A new car joins your garage, free!", (0.5, 1), (0.5, 1), (0, -230),
              (1000, 50), 34),
        {"name": "Cars", "components": [full()], "children": cars},
        button("Skip", "SKIP", (-200, -230), "SkipPopup", color="#2E3F7A"),
        button("ShowMe", "SHOW ME", (200, -230), "ShowMePopUp")])


def controller(next_scene, levels, previous_scene="MainMenu", **fields):
    f = {"PreviousScene": previous_scene, "NextScene": next_scene,
         "Players": [{"PlayerObject": "/Car_%02d" % i} for i in range(CARS)],
         "Game_Elements": {
             "LevelComplete": "/Canvas/LevelComplete", "FinalComplete": "/Canvas/FinalComplete",
             "LevelFailed": "/Canvas/LevelFailed", "LoadingScreen": "/Canvas/LoadingScreen",
             "PauseMenu": "/Canvas/PauseMenu", "FreeModePanel": "/Canvas/FreeModePanel",
             "ReasonObject": REASON, "GameOverLogo": REASON + "/Icon",
             "GameOverText": REASON + "/ReasonText",
             "InstructionText": "/Canvas/Instruction"},
         "SFX_Elements": {"BGMusicLoops": ["/Music"], "LevelCompleteSFX": "level_complete",
                          "LevelFailedSFX": "level_failed", "CountDown": "/CountDown"},
         "NewCarPopup": POPUP,
         "ReasonBased": True,
         "States": [{"Icon": icon, "Reason": words} for icon, words in REASONS],
         "Levels": levels}
    f.update(fields)
    return {"name": "GameController", "tag": "GameController",
            "components": [{"type": "VEX_GameController", "fields": f}]}


def level_manager(**fields):
    f = {"CarPlayer": ["/Car_%02d" % i for i in range(CARS)],
         "CarPlayer_Cam": "/CameraMount/VehicleCam", "CoinsBar": "/Canvas/UI/CoinsBar",
         "Coins": "/Canvas/UI/CoinsBar/Coins", "Magnet": "/Canvas/Magnet", "Gift": "/Canvas/Gift",
         "Nitro": "/Canvas/Nitro", "SavePoint": "/Canvas/SavePoint", "life": "/Canvas/Life",
         "CountText": "/Canvas/CountText", "audiosource": LM,
         "coinscollect": "coin", "MagnetCollect": "magnet",
         "GiftBoxCollect": "gift", "NitroCollect": "nitro_pickup",
         "CHeckpoint": "checkpoint", "party_popper": "party_popper",
         "three": "voice_three", "two": "voice_two", "one": "voice_one",
         "go": "voice_go", "GetReady": "voice_get_ready", "boastSound": "nitro_boost",
         "nitroAudioSource": "/NitroSound", "BoastFiller": "/Canvas/Boost",
         "resetbtn": "/Canvas/ResetButton", "UI": "/Canvas/UI",
         "GamePlayBG": "/Canvas/GamePlayBG", "Tutorial": TUTORIAL,
         "LeftControl": "/Canvas/LeftControl", "RightControl": "/Canvas/RightControl"}
    f.update(fields)
    return {"name": "LevelManager", "components": [
        {"type": "LevelManager", "fields": f},
        {"type": "AudioSource", "fields": {"playOnStart": False}}]}


# The result panels' run-time labels; a scene with a panel of its own adds its label.
TIME_LABELS = ["/Canvas/%s/RunTime" % p for p in ("LevelComplete", "FinalComplete",
                                                  "FreeModePanel")]

# The level music loops (content/music); each mode opens with its own and the music control
# of the game controller (ChangeBg) steps through the rest.
LEVEL_MUSIC = ["music_level_1", "music_level_2", "music_level_3", "music_endless"]


def scene(game_controller, courses, final_title, final_message, sky=(0.52, 0.72, 0.92),
          ground="course_ground", extra_objects=(), extra_canvas=(), manager=None, rivals=(),
          time_labels=(), replays=True, music_from=0):
    """The whole level scene: controllers, cars, camera, light, canvas, the replay pieces, then
    the courses. `rivals` are the race's computer-driven cars, which replays show too; a scene
    without `replays` (the endless variant) records nothing."""
    music = LEVEL_MUSIC[music_from:] + LEVEL_MUSIC[:music_from]
    game_controller["components"][0]["fields"].update({"GamePlayBG": "/Music", "BGClip": music})
    objects = [
        game_controller,
        manager or level_manager(),
        {"name": REVIVE[1:], "components": [{"type": "ReviveController",
                                           "fields": {"RevivePannel": "/Canvas/RevivePanel"}}]},
        {"name": "SFXController"},
        {"name": "Music", "components": [{"type": "AudioSource", "fields": {
            "clip": music[0], "loop": True, "volume": 0.45, "music": True}}]},
        {"name": "NitroSound", "components": [{"type": "AudioSource", "fields": {"playOnStart": False}}]},
        {"name": "Click", "components": [
            {"type": "AudioSource", "fields": {"clip": "ui_click", "playOnStart": False, "volume": 0.5}},
            {"type": "AudioButtonClicks", "fields": {"buttons": "/Canvas"}}]},
        {"name": "CountDown", "active": False, "components": [{"type": "AudioSource", "fields": {
            "clip": "countdown_tick", "loop": True, "volume": 0.6}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.88], "intensity": 1.1}}]},
        # The time of day chosen in level selection: sky per environment (day, dusk, night).
        {"name": "Environment", "components": [{"type": "EnvironmentManager", "fields": {
            "Environments": ["sky_day", "sky_dusk", "sky_night"], "Directional_Light": "/Sun"}}]},
        {"name": "Ground", "position": [0, -10.2, 0], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Plane", "size": [4000, 1, 4000],
                                                "material": ground}}]},
        {"name": "CameraMount", "children": [{"name": "VehicleCam", "components": [{"type": "ChaseCamera"}],
                                              "children": [{"name": "Pivot", "children": [
                                                  {"name": "View", "tag": "MainCamera", "components": [
                                                      {"type": "Camera", "fields": {
                                                          "fieldOfView": 60, "farClip": 1500,
                                                          "clearFlags": "Skybox",
                                                          "backgroundColor": list(sky)}}]}]}]}]},
    ]
    objects += [car(i) for i in range(CARS)]
    objects += list(extra_objects)
    if replays:
        objects += replay_pieces.objects(rivals, TIME_LABELS + list(time_labels), sky)
    # The group fades the whole level canvas out while a replay plays.
    group = [{"type": "CanvasGroup"}] if replays else []
    objects.append({"name": "Canvas", "components": [{"type": "Canvas"}] + group,
                    "children": hud() + list(extra_canvas) +
                    panels(final_title, final_message, replays)})
    if replays:
        objects.append(replay_pieces.canvas())
    objects += [course(t) for t in courses]
    return {"objects": objects}


def write(scene_name, doc):
    path = os.path.join(ROOT, "content", "scenes", scene_name + ".json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))
