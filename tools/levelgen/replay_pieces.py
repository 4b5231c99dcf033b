"""The replay and ghost pieces of the level scenes: the recorder, ghost and replay player on the
"Replay" object, the ghost car's and the replay cars' empty objects (the game fills them with
copies of the cars' meshes), the replay camera, the replay controls on a canvas of their own
above the level's, and the REPLAY button and run-time label the result panels carry.
"""
import level_scene as ls

REPLAY = "/Replay"
CANVAS = "/ReplayCanvas"
PANEL = CANVAS + "/ReplayPanel"
CARS = 4  # the player's car and a race's three rivals
GHOST_MATERIAL = "replay_ghost"


def replay_button(on=True):
    """In the top-right corner of every result panel, clear of the title and of the panels'
    own buttons (a list: empty without replays)."""
    return [] if not on else [ls.button("Replay", "REPLAY", (-160, -50), "Play", target=REPLAY,
                                        component="ReplayPlayer", color="#7B3FE4",
                                        anchor=(1, 1), size=(260, 70))]


def run_time(on, pos):
    """The run's time against the level's best, filled in when the run ends (a list)."""
    return [] if not on else [ls.label("RunTime", "", (0.5, 0.5), (0.5, 0.5), pos, (1000, 50), 34, "#B3E5FC")]


def objects(rivals, time_labels, sky):
    recorder = {"type": "ReplayRecorder", "fields": {"rivals": list(rivals),
                                                     "timeLabels": list(time_labels)}}
    ghost = {"type": "ReplayGhost", "fields": {"ghostCar": "/Ghost",
                                               "ghostMaterial": GHOST_MATERIAL}}
    player = {"type": "ReplayPlayer", "fields": {
        "replayPanel": PANEL, "replayCamera": "/ReplayCam",
        "puppets": ["/ReplayCars/Car_%d" % i for i in range(CARS)],
        "hideWhilePlaying": ["/Canvas"],
        "clockText": PANEL + "/Clock", "viewText": PANEL + "/View",
        "speedText": PANEL + "/Speed", "pauseText": PANEL + "/Pause/Label"}}
    return [
        {"name": REPLAY[1:], "components": [recorder, ghost, player]},
        {"name": "Ghost", "active": False},
        {"name": "ReplayCars", "children": [{"name": "Car_%d" % i, "active": False}
                                            for i in range(CARS)]},
        {"name": "ReplayCam", "active": False, "components": [{"type": "Camera", "fields": {
            "fieldOfView": 60, "farClip": 1500, "depth": 10, "clearFlags": "SolidColor",
            "backgroundColor": list(sky)}}]},
    ]


def canvas():
    def control(name, caption, x, width, method, argument=None, color="#2E3F7A"):
        calls = [ls.listener(method, REPLAY, "ReplayPlayer", argument)]
        return ls.button(name, caption, (x, 60), None, size=(width, 70), anchor=(0.5, 0),
                         color=color, listeners=calls)

    bar = {"name": "Bar", "components": [ls.rect((0, 0), (1, 0), (0, 60), (0, 110)),
                                         ls.image([0.02, 0.03, 0.08, 0.6], raycast=False)]}
    top = {"name": "Top", "components": [ls.rect((0, 1), (1, 1), (0, -45), (0, 90)),
                                         ls.image([0.02, 0.03, 0.08, 0.6], raycast=False)]}
    panel = {"name": "ReplayPanel", "active": False, "components": [ls.full()], "children": [
        top, bar,
        ls.label("Title", "REPLAY", (0, 1), (0, 1), (130, -45), (220, 60), 40, "#FFB300"),
        ls.label("Clock", "00:00.00", (0.5, 1), (0.5, 1), (0, -45), (300, 60), 44),
        ls.label("View", "CHASE", (1, 1), (1, 1), (-250, -45), (240, 60), 34, "#B3E5FC"),
        ls.label("Speed", "x1", (1, 1), (1, 1), (-70, -45), (120, 60), 34, "#B3E5FC"),
        control("Chase", "CHASE", -520, 180, "UseCamera", 0),
        control("Orbit", "ORBIT", -330, 180, "UseCamera", 1),
        control("Trackside", "TRACKSIDE", -110, 220, "UseCamera", 2),
        control("Pause", "PAUSE", 100, 180, "TogglePause", color="#3856E8"),
        control("Slower", "x0.5", 260, 120, "Slower", color="#3856E8"),
        control("Faster", "x2", 390, 120, "Faster", color="#3856E8"),
        control("Back", "BACK", 550, 160, "Back", color="#FF8A00")]}
    return {"name": CANVAS[1:], "components": [{"type": "Canvas", "fields": {"sortOrder": 5}}],
            "children": [panel]}
