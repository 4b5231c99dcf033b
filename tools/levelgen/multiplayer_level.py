#!/usr/bin/env python3
"""Writes content/scenes/MultiPlayerLevel.json: the race scene. Ten race courses, the player's
30 cars and three computer-driven opponents on the start grid, the opponent card, the
traffic-light start, the live ranking and the race result panel, on the shared level-scene
pieces. Run from anywhere after changing it or level_scene.py:
    python3 tools/levelgen/multiplayer_level.py
"""
import level_scene as ls
import replay_pieces

RACES = 10
RACE_START = "/RaceStart"
LIGHTS = "/Canvas/StartLights"
CARD = "/Canvas/OpponentPanel"
RESULT = "/Canvas/MultiplayerComplete"
POSITION = "/Canvas/RacePosition"
ROWS = 4  # the player and three opponents

# Every course starts at the origin heading +Z with the spawn point 4 m in, on a road at least
# 16 m wide: the opponents line up beside the player's car. Name, car template, lane offset
# (m), cruising speed (km/h).
OPPONENTS = [
    ("Opponent_1", "Car_03", -3.5, 74),
    ("Opponent_2", "Car_07", 3.5, 70),
    ("Opponent_3", "Car_12", 6.5, 66),
]
GRID_Z = 4
RACER_LAYER = 9
GRID_Y = 0.05


def template(n):
    return "Course_Race_%02d" % n


def levels():
    return [ls.level(template(n), [ls.finish_objective(template(n), "Win the race")])
            for n in range(1, RACES + 1)]


def opponent(name, car, x, speed):
    # Not tagged "Player", so neither the course nor the autopilot take it for the player's car;
    # on the racers' layer, which GhostRacers lets pass through the other cars; held until the
    # countdown's "GO!" lets the computer drive it.
    return {"template": car, "name": name, "tag": "Opponent", "layer": RACER_LAYER,
            "position": [x, GRID_Y, GRID_Z],
            "components": [
                {"type": "CarController", "fields": {"playerControl": False,
                                                     "handbrakeInput": 1}},
                {"type": "AiRacer", "fields": {"targetSpeed": speed, "reachDistance": 10}},
                # Rivals sound behind the player's own engine.
                {"type": "CarAudio", "fields": {"idleVolume": 0.08, "maxVolume": 0.3}},
                {"type": "VehicleStats", "fields": {"randomizeRacerName": True}}]}


def start_cameras():
    # The grid seen from ahead while the lamps count down.
    def cam(name, position, rotation):
        return {"name": name, "active": False, "position": position, "rotation": rotation,
                "components": [{"type": "Camera", "fields": {
                    "fieldOfView": 55, "farClip": 1500, "depth": 1, "clearFlags": "Skybox",
                    "backgroundColor": [0.52, 0.72, 0.92]}}]}
    return [cam("StartCam1", [0, 5, 30], [12, 180, 0]),
            cam("StartCam2", [-14, 4, 14], [10, 125, 0]),
            cam("StartCam3", [14, 4, 14], [10, -125, 0])]


def race_start():
    go = [ls.listener("ControlsOn", ls.LM, "LevelManager")]
    go += [ls.listener("Restart", "/" + name, "AiRacer") for name, _, _, _ in OPPONENTS[1:]]
    go.append(ls.listener("DisableAllCountdownCameras", RACE_START, "RaceStartCountDown"))
    # The gantry goes with "GO!", so nothing stays over the instruction once the race is on.
    go.append(ls.listener("Hide", LIGHTS + "/Housing", "PanelSwitch"))
    go.append(ls.listener("ShowPosition", POSITION, "RacePosition"))
    return {"name": "RaceStart", "components": [
        {"type": "RaceStartCountDown", "fields": {
            "redLight": LIGHTS + "/Red", "yellowLight": LIGHTS + "/Yellow",
            "greenLight": LIGHTS + "/Green", "countDownText": LIGHTS + "/CountDownText",
            "threeImage": LIGHTS + "/Three", "twoImage": LIGHTS + "/Two",
            "oneImage": LIGHTS + "/One", "goImage": LIGHTS + "/Go",
            "threeSfx": "voice_three", "twoSfx": "voice_two", "oneSfx": "voice_one",
            "goSfx": "voice_go",
            "cam1": RACE_START + "/StartCam1", "cam2": RACE_START + "/StartCam2",
            "cam3": RACE_START + "/StartCam3", "OnComplete": go}},
        {"type": "AudioSource", "fields": {"playOnStart": False}}],
        "children": start_cameras()}


# The gantry hangs below the objective line at the top of the screen.
LIGHTS_Y = -215
# The number's badge hangs beside the gantry, clear of the grid below it; the number's picture
# and the countdown text share its place, so the number shows once.
NUMBER_POS, NUMBER_SIZE, NUMBER_FONT = (290, LIGHTS_Y), (172, 172), 64
NUMBER_RING = 12


def lights():
    def lamp(name, x, color):
        return {"name": name, "active": False,
                "components": [ls.rect((0.5, 1), (0.5, 1), (x, LIGHTS_Y), (96, 96)),
                               ls.image([0.08, 0.08, 0.08, 0.9], "menu/circle", False)],
                "children": [{"name": "Lit", "active": False,
                              "components": [ls.rect((0, 0), (1, 1), (0, 0), (-12, -12)),
                                             ls.image(color, "menu/circle", False)]}]}

    def number(name, caption, color):
        # A ring of the lamp's colour round a dark face: the white number reads on every colour.
        return {"name": name, "active": False,
                "components": [ls.rect((0.5, 1), (0.5, 1), NUMBER_POS, NUMBER_SIZE),
                               ls.image(color, "menu/circle", False)],
                "children": [{"name": "Face", "components": [
                                 ls.rect((0, 0), (1, 1), (0, 0), (-2 * NUMBER_RING, -2 * NUMBER_RING)),
                                 ls.image([0.06, 0.07, 0.12, 0.92], "menu/circle", False)]},
                             ls.label("Label", caption, (0, 0), (1, 1), (0, 0), (0, 0),
                                      NUMBER_FONT)]}

    return {"name": "StartLights", "components": [ls.full()], "children": [
        {"name": "Housing", "components": [ls.rect((0.5, 1), (0.5, 1), (0, LIGHTS_Y), (360, 120)),
                                           ls.image([0, 0, 0, 0.6], "menu/pill", False),
                                           {"type": "PanelSwitch"}]},
        lamp("Red", -112, "#E53935"), lamp("Yellow", 0, "#FDD835"), lamp("Green", 112, "#43A047"),
        number("Three", "3", "#E53935"), number("Two", "2", "#FDD835"),
        number("One", "1", "#43A047"), number("Go", "GO!", "#2F6FE4"),
        # Exactly over the number's own caption: the text goes out with the lamps, the picture
        # half a second later, and the number never shows twice.
        ls.label("CountDownText", "", (0.5, 1), (0.5, 1), NUMBER_POS, NUMBER_SIZE,
                 NUMBER_FONT, "#FFFFFF")]}


def position_badge():
    """The player's place while the race is on, where the coin bar sits in the other modes."""
    badge = POSITION + "/Badge"
    return {"name": "RacePosition",
            "components": [ls.full(), {"type": "RacePosition", "fields": {
                "positionText": badge + "/Place", "badge": badge}}],
            "children": [{"name": "Badge", "components": [
                ls.rect((1, 1), (1, 1), (-150, -60), (220, 80)),
                ls.image([0.07, 0.09, 0.2, 0.85], "menu/pill", False)], "children": [
                    ls.label("Caption", "POS", (0, 0), (0, 1), (50, 0), (70, 0), 24, "#B0BEC5"),
                    ls.label("Place", "", (0, 0), (1, 1), (30, 0), (-70, 0), 46, "#FFD54A")]}]}


def opponent_card():
    start = ls.button("Race", "RACE", (0, -150), None, size=(300, 90), listeners=[
        ls.listener("Hide", CARD, "PanelSwitch"),
        ls.listener("StartCountDown", RACE_START, "RaceStartCountDown")])
    return {"name": "OpponentPanel", "active": False,
            "components": [ls.full(), ls.image([0.02, 0.03, 0.08, 0.82]), {"type": "PanelSwitch"},
                           {"type": "OpponentSelection", "fields": {
                               "playerAvaters": ["menu/helmet_red", "menu/helmet_blue",
                                                 "menu/helmet_green", "menu/helmet_yellow"],
                               "opponentAvatarUi": CARD + "/Avatar",
                               "opponentNameUi": CARD + "/OpponentName"}}],
            "children": [
                ls.label("Title", "YOUR RIVAL", (0.5, 1), (0.5, 1), (0, -140), (1000, 120), 84,
                         "#FFB300"),
                {"name": "Avatar", "components": [
                    ls.rect((0.5, 0.5), (0.5, 0.5), (0, 90), (180, 180)),
                    ls.image("#FFFFFF", "menu/helmet_red", False)]},
                ls.label("OpponentName", "", (0.5, 0.5), (0.5, 0.5), (0, -30), (700, 70), 56),
                ls.label("Versus", "Beat every car to the finish line", (0.5, 0.5), (0.5, 0.5),
                         (0, -80), (900, 50), 30, "#B0BEC5"),
                start]}


def result_panel():
    def row(place):
        y = 130 - 70 * place
        return {"name": "ResultRow_%d" % place,
                "components": [ls.rect((0.5, 0.5), (0.5, 0.5), (0, y), (900, 60)),
                               ls.image([1, 1, 1, 0.08], raycast=False)],
                "children": [
                    ls.label("PositionText", str(place), (0, 0), (0, 1), (80, 0), (120, 0), 36,
                             "#FFB300"),
                    ls.label("NameText", "", (0.5, 0), (0.5, 1), (-60, 0), (420, 0), 36),
                    ls.label("TimeText", "", (1, 0), (1, 1), (-120, 0), (200, 0), 36)]}

    return ls.panel("MultiplayerComplete", "RACE OVER", [
        # The place, between the title and the rows.
        ls.label("Titles", "", (0.5, 1), (0.5, 1), (0, -218), (600, 80), 64, "#FFFFFF"),
    ] + [row(p) for p in range(1, ROWS + 1)] + [
        *replay_pieces.run_time(True, (0, -190)),
        ls.button("MainMenu", "MENU", (-340, -260), "MainMenu", color="#2E3F7A"),
        ls.button("RetryBtn", "RETRY", (0, -260), "RetryLevel", color="#3856E8"),
        ls.button("NextBtn", "NEXT", (340, -260), "CheckCarPopupOnNext"),
        *replay_pieces.replay_button()])


def with_race_statistics(doc):
    # Every car of the race carries its statistics; the player's keeps its own name.
    for o in doc["objects"]:
        if o.get("template", "").startswith("Car_") and not o["name"].startswith("Opponent"):
            o["components"].append({"type": "VehicleStats", "fields": {"racerName": "You"}})
    return doc


def scene():
    controller = ls.controller("MultiPlayerLevel", levels(), MultiplayerLevels=RACES)
    elements = controller["components"][0]["fields"]["Game_Elements"]
    elements["MultiplayerComplete"] = RESULT
    elements["OponentPanel"] = CARD
    return with_race_statistics(ls.scene(
        controller, [template(n) for n in range(1, RACES + 1)],
        "ALL RACES WON", "You have beaten every rival!",
        extra_objects=[{"name": "RankManager", "components": [
            {"type": "RankManager"},
            {"type": "GhostRacers", "fields": {"racerLayer": RACER_LAYER, "playerLayer": 8}}]},
                       # The finish stays for the rivals after the player's objective hides it.
                       {"name": "RaceFinishLine", "components": [{"type": "RaceFinishLine"}]},
                       race_start()] + [opponent(*o) for o in OPPONENTS],
        extra_canvas=[position_badge(), lights(), opponent_card(), result_panel()],
        manager=ls.level_manager(_oppenentPanel=CARD),
        rivals=["/" + name for name, _, _, _ in OPPONENTS],
        time_labels=[RESULT + "/RunTime"], music_from=2))


if __name__ == "__main__":
    ls.write("MultiPlayerLevel", scene())
