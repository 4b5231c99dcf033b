# Writes content/scenes/LevelSelection.json: the mode list and the 60-level grid, and
# content/templates/LevelButton.json, the grid's button.
import json
import os
import sys

from ui import (BUTTON, PANEL, PILL, button, coin, fill_rect, image, label, listener, obj,
                padlock, panel, rt, write, write_json)

ROOT = sys.argv[1]
SELF = "/LevelSelection"
LS = "VEX_LevelSelection"

DARK = (0.05, 0.07, 0.12, 0.9)
CARD = (0.09, 0.11, 0.19, 0.95)
YELLOW = (1, 0.74, 0.05)
GREY = (0.72, 0.76, 0.85)
RED = (0.86, 0.22, 0.2)


def call(method, arg=None):
    return listener(SELF, LS, method, arg)


controller = obj("LevelSelection", [{"type": LS, "fields": {
    "PreviousScene": "PlayerSelection", "NextScene": "CarrerLevel", "Locked": True,
    "PlayableLevels": 60, "LoadingScreen": "/Canvas/Loading", "LevelsPanel": "/Canvas/Grid/Levels",
    "FillBar": "/Canvas/Loading/Bar/Fill", "TotalAmount": "/Canvas/TopBar/Coins/Amount",
    "ButtonClick": "/Sounds/Click", "enginestart": "/Sounds/EngineStart", "Bg_Sound": "/Sounds/Music",
    "Mode2": "/Canvas/Modes/MegaRamp", "Mode3": "/Canvas/Modes/Multiplayer",
    "Mode4": "/Canvas/Modes/DeathRace", "LoadingSequence": True,
    "ModeTitle": "/Canvas/Grid/Title",
    "EnvironmentMarks": ["/Canvas/Modes/Env%d/Chosen" % n for n in (1, 2, 3)]}}])

sounds = obj("Sounds", children=[
    obj("Click", [{"type": "AudioSource", "fields": {"clip": "ui_click", "playOnStart": False,
                                                      "volume": 0.5}},
                  {"type": "AudioButtonClicks", "fields": {"buttons": "/Canvas"}}]),
    obj("EngineStart", [{"type": "AudioSource", "enabled": False,
                         "fields": {"clip": "engine_start", "volume": 0.7}}]),
    obj("Music", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True, "volume": 0.4,
                                                     "music": True}}]),
])

camera = obj("Main Camera", [{"type": "Camera", "fields": {
    "clearFlags": "SolidColor", "backgroundColor": [0.06, 0.08, 0.14]}}], tag="MainCamera")

# The middle of the top bar is left free: the menus' banner comes up there.
top_bar = panel("TopBar", rt((0, 0), (0, 92), (0, 1), (1, 1), (0.5, 1)), DARK, [
    button("Back", rt((20, -14), (150, 64), (0, 1), pivot=(0, 1)), RED, [call("BackBtn")],
           [label("Label", "< BACK", fill_rect(), 28)]),
    panel("Coins", rt((-20, -14), (210, 64), (1, 1), pivot=(1, 1)), (0.12, 0.15, 0.26), sprite=PILL, children=[
        coin("Icon", (34, 0), 38, (0, 0.5)),
        label("Amount", "0", rt((-16, 0), (140, 60), (1, 0.5), pivot=(1, 0.5)), 32, YELLOW,
              "MiddleRight")]),
])

MODES = [  # name, caption, colour, method, argument, lock requirement (None: always open)
    ("Career", "CAREER", (0.16, 0.66, 0.3), "ModeSelection", 1, None),
    ("MegaRamp", "MEGA RAMP", (0.95, 0.48, 0.08), "ModeSelection", 2, "5 WINS"),
    ("Multiplayer", "MULTIPLAYER", (0.16, 0.44, 0.9), "ModeSelection", 5, "10 WINS"),
    ("DeathRace", "DEATH RACE", (0.78, 0.16, 0.2), "DeathRaceMode", None, "20 WINS"),
    ("FreeMode", "FREE MODE", (0.05, 0.6, 0.58), "FreeMode", None, None),
]


def icon_for(name):
    """Open modes carry a play mark where the others carry their lock."""
    return panel("Mark", rt((-14, 0), (44, 44), (1, 0.5), pivot=(1, 0.5)), (1, 1, 1, 0.25),
                 [label("Play", ">", rt((2, 2), (44, 44)), 28)], raycast=False, sprite="menu/circle")


def mode_button(i, name, caption, color, method, arg, requirement):
    rect = rt((0, -46 - 78 * i), (300, 68), (0.5, 1), pivot=(0.5, 1))
    if requirement:
        # Child 0 is the lock badge: it goes when progress opens the mode.
        first = panel("Lock", rt((-8, 0), (108, 52), (1, 0.5), pivot=(1, 0.5)), (0, 0, 0, 0.45), sprite=PILL, children=[
            padlock("Padlock", (24, 2), 0.8, (0, 0.5)),
            label("Needs", requirement, rt((-6, 0), (66, 50), (1, 0.5), pivot=(1, 0.5)), 15,
                  (1, 0.9, 0.6), "MiddleRight")], raycast=False)
    else:
        first = icon_for(name)
    children = [first, label("Label", caption, rt((20, 0), (200, 60), (0, 0.5), pivot=(0, 0.5)),
                             23, (1, 1, 1), "MiddleLeft")]
    if name == "Multiplayer":
        children.append(video_unlock())
    b = button(name, rect, color, [call(method, arg)], children, interactable=requirement is None)
    if requirement and name != "Multiplayer":
        # A locked mode fades behind its lock badge, which says what opens it. The race mode
        # wears its video offer instead, which does work.
        b["components"].append({"type": "InactiveLook", "fields": {"inactiveAlpha": 0.6}})
    return b


def video_unlock():
    """Over the race mode's button, last so the lock badge stays child 0: a rewarded video
    opens the mode for the rest of the run and presses the button underneath."""
    return obj("VideoUnlock", [fill_rect(), image((0.02, 0.03, 0.08, 0.35), sprite=BUTTON),
                               {"type": "Button", "fields": {"listeners": []}},
                               {"type": "MultiplayerUnlockerRWD"}], [
        label("Label", "WATCH A VIDEO TO RACE", rt((20, -22), (260, 20), (0, 0.5), pivot=(0, 0.5)),
              13, (1, 0.9, 0.6), "MiddleLeft")])


ENVIRONMENTS = ((1, "DAY", (0.55, 0.8, 1), (0.05, 0.1, 0.2)),
                (2, "DUSK", (0.95, 0.5, 0.35), (1, 1, 1)),
                (3, "NIGHT", (0.12, 0.14, 0.35), (0.9, 0.9, 1)))


def chosen_frame():
    """The chosen time of day wears a yellow frame and a tick below its name."""
    w = 4
    bars = [("Top", rt((0, 0), (0, w), (0, 1), (1, 1), (0.5, 1))),
            ("Bottom", rt((0, 0), (0, w), (0, 0), (1, 0), (0.5, 0))),
            ("Left", rt((0, 0), (w, 0), (0, 0), (0, 1), (0, 0.5))),
            ("Right", rt((0, 0), (w, 0), (1, 0), (1, 1), (1, 0.5)))]
    return obj("Chosen", [fill_rect()], [panel(n, r, YELLOW, raycast=False) for n, r in bars] + [
        panel("Tick", rt((0, 8), (40, 6), (0.5, 0), pivot=(0.5, 0)), YELLOW, raycast=False)],
        active=False)


modes = panel("Modes", rt((28, -38), (330, 580), (0, 0.5), pivot=(0, 0.5)), CARD, sprite=PANEL, children=[
    label("Caption", "MODES", rt((0, -12), (300, 34), (0.5, 1), pivot=(0.5, 1)), 20, GREY)]
    + [mode_button(i, *m) for i, m in enumerate(MODES)] + [
    label("EnvCaption", "TIME OF DAY", rt((0, 112), (300, 28), (0.5, 0), pivot=(0.5, 0)), 18, GREY),
] + [button(f"Env{n}", rt((-102 + 102 * (n - 1), 22), (94, 76), (0.5, 0), pivot=(0.5, 0)), c,
            [call("EnvironmentSelection", n)], [label("Label", t, fill_rect(), 20, tc),
                                                 chosen_frame()])
     for n, t, c, tc in ENVIRONMENTS])

COLS, ROWS = 10, 6
CELL_W, CELL_H = 86, 84
BAND = [(0.2, 0.62, 0.32), (0.18, 0.55, 0.62), (0.2, 0.42, 0.8), (0.45, 0.3, 0.8),
        (0.85, 0.42, 0.12), (0.8, 0.2, 0.25)]


def level_button(n):
    row, col = (n - 1) // COLS, (n - 1) % COLS
    x = 18 + col * CELL_W
    y = -58 - row * CELL_H
    return button(str(n), rt((x, y), (76, 72), (0, 1), pivot=(0, 1)), BAND[row], [], [
        label("Number", str(n), rt((0, 4), (76, 56)), 30),
        panel("Stripe", rt((0, 6), (52, 5), (0.5, 0), pivot=(0.5, 0)), (1, 1, 1, 0.55),
              raycast=False),
        # Child 2 is the lock badge: it dims the button and hangs a small padlock in the
        # corner, clear of the number.
        panel("Lock", fill_rect(), (0.03, 0.04, 0.08, 0.5), [
            padlock("Padlock", (-13, 15), 0.5, (1, 0))], raycast=False, sprite=BUTTON),
    ])


# The 60 buttons are instances of one template (content/templates/LevelButton.json): each
# names only what differs from it (its place, its band's colour, its number), so the scene stays
# small and loads fast. The instances merge back to exactly the buttons written out in full.
LEVEL_TEMPLATE = "LevelButton"


def merged(base, inst):
    """What the scene loader builds from a template instance (see SceneLoader's merge)."""
    out = json.loads(json.dumps(base))
    for key, value in inst.items():
        if key == "template":
            continue
        if key == "overrides":
            for path, members in value.items():
                at = descendant(out, path)
                laid = merged(at, members)
                at.clear()
                at.update(laid)
        elif key == "children" and "children" in out:
            out["children"] += value
        elif key == "components" and "components" in out:
            for c in value:
                same = next((e for e in out["components"] if e["type"] == c["type"]), None)
                if same is None:
                    out["components"].append(c)
                    continue
                if "enabled" in c:
                    same["enabled"] = c["enabled"]
                same.setdefault("fields", {}).update(c.get("fields", {}))
        else:
            out[key] = value
    return out


def descendant(root, path):
    at = root
    for part in path.split("/"):
        at = next(c for c in at["children"] if c.get("name", "GameObject") == part)
    return at


def instance_members(base, full):
    """The members an instance of `base` needs to build `full`: changed members and
    component fields, and the same for children (by name) as overrides."""
    inst = {}
    for key, value in full.items():
        if key in ("children", "components"):
            continue
        if base.get(key) != value:
            inst[key] = value
    comps = []
    for c in full.get("components", []):
        b = next(e for e in base["components"] if e["type"] == c["type"])
        fields = {k: v for k, v in c.get("fields", {}).items() if b.get("fields", {}).get(k) != v}
        if fields:
            comps.append({"type": c["type"], "fields": fields})
    if comps:
        inst["components"] = comps
    for child, base_child in zip(full.get("children", []), base.get("children", [])):
        for path, members in instance_members(base_child, child).get("overrides", {}).items():
            inst.setdefault("overrides", {})[child["name"] + "/" + path] = members
        own = {k: v for k, v in instance_members(base_child, child).items() if k != "overrides"}
        if own:
            inst.setdefault("overrides", {})[child["name"]] = own
    return inst


def level_instance(n, template):
    full = level_button(n)
    inst = {"template": LEVEL_TEMPLATE, **instance_members(template, full)}
    assert merged(template, inst) == full, f"level button {n} would not be built as written"
    return inst


level_template = dict(level_button(1), name=LEVEL_TEMPLATE)

grid = panel("Grid", rt((-28, -38), (880, 580), (1, 0.5), pivot=(1, 0.5)), CARD, sprite=PANEL, children=[
    label("Title", "CAREER", rt((0, -8), (840, 40), (0.5, 1), pivot=(0.5, 1)), 30, YELLOW),
    obj("Levels", [fill_rect()], [level_instance(n, level_template)
                                  for n in range(1, COLS * ROWS + 1)]),
])

loading = panel("Loading", fill_rect(), (0.04, 0.05, 0.09, 1), [
    label("Title", "STUNT <color=#FFBC0D>DRIVE</color>", rt((0, 90), (900, 120)), 84),
    label("Label", "LOADING...", rt((0, -40), (600, 50)), 32, GREY),
    panel("Bar", rt((0, -100), (640, 26)), (0.18, 0.2, 0.3), [
        obj("Fill", [fill_rect(), image(YELLOW, False, True)])], raycast=False),
    label("Tip", "Tip: mega ramps reward full throttle. Brake only after the landing.",
          rt((0, 70), (1000, 30), (0.5, 0)), 20, (0.6, 0.65, 0.75)),
], active=False)

background = obj("Background", [fill_rect(), image((0.55, 0.6, 0.75), False,
                                                   sprite="menu/background")], [
    panel("Shade", fill_rect(), (0.03, 0.04, 0.08, 0.55), raycast=False)])
canvas = obj("Canvas", [{"type": "Canvas"}], [background, top_bar, modes, grid, loading])
write(os.path.join(ROOT, "content/scenes/LevelSelection.json"), [camera, controller, sounds, canvas])
write_json(os.path.join(ROOT, f"content/templates/{LEVEL_TEMPLATE}.json"), level_template)
