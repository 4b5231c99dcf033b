# Writes content/scenes/PlayerSelection.json and the showroom's room materials from the car catalogue.
import json
import os
import sys

from ui import (BLUE, BUTTON, CIRCLE, GREEN, GREY, ORANGE, PANEL, PILL, PURPLE, RED, TEAL,
                YELLOW, button, close_button, coin, fill_rect, image,
                label, listener, obj, padlock, panel, rt, write)

ROOT = sys.argv[1]
CATALOGUE = json.load(open(sys.argv[2]))
CARS = CATALOGUE["cars"]
ORDER = CATALOGUE["displayOrder"]
SELF = "/PlayerSelection"
PS = "VEX_PlayerSelection"

# ---------------------------------------------------------------------------------------------
# Materials of the room (the cars bring their own).
MATERIALS = {
    "showroom_floor": {"color": [0.1, 0.12, 0.18]},
    "showroom_wall": {"color": [0.13, 0.16, 0.26]},
    "showroom_turntable": {"color": [0.22, 0.25, 0.32]},
    "showroom_ring": {"color": [1.0, 0.7, 0.0], "emission": [0.6, 0.4, 0.0]},
}


# ---------------------------------------------------------------------------------------------
# Meshes of the room and the cars, which are the catalogue's own templates.
def mesh(name, kind, size, material, pos=(0, 0, 0), rot=None, active=True):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    o["components"] = [{"type": "MeshRenderer",
                        "fields": {"mesh": kind, "size": list(size), "material": material}}]
    return o


def car_model(index, car):
    """The catalogue car's own template, held still on the turntable: no physics, no driving."""
    return {"template": car["template"], "name": car["name"], "position": [0, 0.22, 0],
            "active": index == 0, "components": [
                {"type": "RigidBody", "fields": {"isKinematic": True, "useGravity": False}},
                {"type": "CarController", "enabled": False},
                {"type": "CarAudio", "enabled": False}]}


def booster_paths(car):
    return [f"{car_path(car)}/Boosters/{b}" for b in car["boosters"]]


def car_path(car):
    return f"/Showroom/Turntable/{car['name']}"


def wrap(s, width=44):
    words, lines, line = s.split(), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = f"{line} {w}".strip()
    lines.append(line)
    return "<br>".join(lines)


# ---------------------------------------------------------------------------------------------
# The controller.
players = []
for c in CARS:
    players.append({
        "Name": c["name"], "Info": wrap(c["info"]), "PlayerObject": car_path(c),
        "Speed": c["speed"], "Handling": c["handling"], "Acceleration": c["acceleration"],
        "Locked": c["locked"], "VideoCount": c["videoCount"],
        "UnlockThroughCoins": c["unlockThroughCoins"], "CoinsPrice": c["coinsPrice"],
        "boosters": booster_paths(c)})

ui = {
    "LoadingScreen": "/Canvas/Loading", "PurchaseDialog": "/Canvas/PurchaseDialog",
    "storePanel": "/Canvas/Store", "Lock": "/Canvas/Lock", "SmokeParticle": "/Showroom/Smoke",
    "Congratulation": "/Canvas/Congratulation", "GiftBox": "/Canvas/TopBar/GiftBox",
    "UnlockCar_WatchAd": "/Canvas/TopBar/UnlockCar", "NextBtn": "/Canvas/Next",
    "PrevBtn": "/Canvas/Prev", "FillBar": "/Canvas/Loading/Bar/Fill",
    "Speed_Bar": "/Canvas/Card/Speed/Bar/Fill", "Handling_Bar": "/Canvas/Card/Handling/Bar/Fill",
    "Acceleration_Bar": "/Canvas/Card/Acceleration/Bar/Fill", "InfoText": "/Canvas/Card/Info",
    "TotalAmount": "/Canvas/TopBar/Coins/Amount",
    "WatchVideoCount": "/Canvas/Actions/VideoCounter/Count",
    "RewardCounter": "/Canvas/TopBar/GiftBox/Counter",
    "CongratulationText": "/Canvas/Congratulation/Panel/Message",
    "PlayBtn": "/Canvas/Actions/Play", "BuyButton": "/Canvas/Actions/Buy",
    "TryButton": "/Canvas/Actions/Try",
    "PurchaseButtonWithCoins": "/Canvas/PurchaseDialog/Panel/CoinPrice",
    "UnlockParticle": ["/Showroom/UnlockFx"], "audio": SELF, "partypopper": "party_popper",
}
controller = obj("PlayerSelection", [
    {"type": PS, "fields": {
        "PreviousScene": "MainMenu", "NextScene": "LevelSelection", "LoadingSequence": True,
        "currentOrderList": 0, "timerobject": "/Canvas/Actions/TryTimer",
        "CarNameText": "/Canvas/Card/Name", "BoosterPanel": "/Canvas/BoosterPanel", "Players": players,
        "playerOrderList": [{"Name": n} for n in ORDER], "Selection_UI": ui}},
    {"type": "AudioSource", "fields": {"playOnStart": False, "volume": 0.8}},
])

# ---------------------------------------------------------------------------------------------
# The room: camera, light, floor, the spinning turntable with every car, effects.
camera = obj("Main Camera", [{"type": "Camera", "fields": {
    "clearFlags": "SolidColor", "backgroundColor": [0.06, 0.08, 0.14], "fieldOfView": 42}}],
    tag="MainCamera", position=[-0.4, 3.6, -13.5], rotation=[12, 0, 0])
light = obj("Sun", [{"type": "Light", "fields": {"intensity": 1.1, "color": [1, 0.97, 0.92]}}],
            rotation=[50, -35, 0])
turntable = {"name": "Turntable", "rotation": [0, 30, 0], "components": [
    {"type": "TweenAnimation", "fields": {"kind": "LocalRotate", "from": [0, 30, 0],
                                          "to": [0, 390, 0], "useFrom": True, "duration": 16,
                                          "ease": "Linear", "loops": -1, "loopType": "Restart"}}],
    "children": [mesh("Ring", "Cylinder", (6.6, 0.14, 6.6), "showroom_ring", (0, 0.07, 0)),
                 mesh("Plate", "Cylinder", (6.3, 0.22, 6.3), "showroom_turntable", (0, 0.11, 0))]
    + [car_model(i, c) for i, c in enumerate(CARS)]}
showroom = obj("Showroom", [
    {"type": "CarboostHandler", "fields": {"cardetails": [
        {"Model": car_path(c), "Booster": booster_paths(c)}
        for c in CARS]}}], [
    mesh("Floor", "Plane", (80, 1, 80), "showroom_floor"),
    mesh("Wall", "Box", (80, 24, 0.5), "showroom_wall", (0, 12, 16)),
    mesh("Skirting", "Box", (80, 0.2, 0.1), "showroom_ring", (0, 0.5, 15.7)),

    turntable,
    # The puff that greets each car: fine golden sparks over its roof, clear of the car and
    # the turntable (a puff under the car showed as a heap of grey flakes).
    obj("Smoke", [{"type": "ParticleSystem", "fields": {
        "playOnStart": False, "loop": False, "duration": 0.5, "emissionRate": 70,
        "startLifetime": 0.9, "startSpeed": 4, "startSize": 0.1, "shapeAngle": 45,
        "gravity": 1.5, "startColor": [1, 0.85, 0.3]}}], position=[0, 2.6, 0]),
    obj("UnlockFx", [{"type": "ParticleSystem", "fields": {
        "playOnStart": False, "loop": False, "duration": 1, "emissionRate": 80,
        "startLifetime": 1.5, "startSpeed": 6, "startSize": 0.3, "gravity": 4}}],
        active=False, position=[0, 2, 0]),
])

# ---------------------------------------------------------------------------------------------
# The canvas.
DARK = (0.05, 0.07, 0.12, 0.88)
CARD = (0.09, 0.11, 0.19, 0.98)


def call(method, arg=None):
    return listener(SELF, PS, method, arg)


def stat(name, caption, y):
    return obj(name, [rt((0, y), (330, 52), (0.5, 1), pivot=(0.5, 1))], [
        label("Caption", caption, rt((0, 0), (330, 24), (0, 1), pivot=(0, 1)), 18, GREY,
              "MiddleLeft"),
        panel("Bar", rt((0, 6), (330, 16), (0, 0), pivot=(0, 0)), (0.2, 0.23, 0.33), [
            obj("Fill", [fill_rect(), image(YELLOW, False, True)])], raycast=False),
    ])


def store_button():
    return button("Store", rt((186, -14), (130, 64), (0, 1), pivot=(0, 1)), GREEN,
                  [listener("/Canvas/Store", "PanelSwitch", "Show")], [
                      coin("Icon", (26, 0), 30, (0, 0.5)),
                      label("Label", "STORE", rt((16, 0), (100, 60)), 24)])


# The middle of the top bar is left free: the menus' banner comes up there. The heading hangs
# over the turntable instead.
heading = label("Heading", "CHOOSE YOUR <color=#FFBC0D>RIDE</color>",
                rt((0, -140), (700, 60), (0.5, 1)), 40)

top_bar = panel("TopBar", rt((0, 0), (0, 92), (0, 1), (1, 1), (0.5, 1)), DARK, [
    button("Back", rt((20, -14), (150, 64), (0, 1), pivot=(0, 1)), RED, [call("BackBtn")],
           [label("Label", "< BACK", fill_rect(), 28)]),
    panel("Coins", rt((-20, -14), (210, 64), (1, 1), pivot=(1, 1)), (0.12, 0.15, 0.26), sprite=PILL, children=[
        coin("Icon", (34, 0), 38, (0, 0.5)),
        label("Amount", "0", rt((-16, 0), (140, 60), (1, 0.5), pivot=(1, 0.5)), 32, YELLOW,
              "MiddleRight")]),
    button("GiftBox", rt((-240, -14), (200, 64), (1, 1), pivot=(1, 1)), PURPLE,
           [call("AddCoinsForCounter")], [
               label("Label", "FREE COINS", rt((0, 10), (200, 30)), 24),
               label("Counter", "Extra Reward 0/3", rt((0, -16), (200, 24)), 16, (0.9, 0.85, 1))],
           active=False),
    store_button(),
    button("UnlockCar", rt((-240, -14), (200, 64), (1, 1), pivot=(1, 1)), TEAL,
           [call("unlockcar2")], [
               label("Label", "FREE CAR", rt((0, 10), (200, 30)), 24),
               label("Sub", "watch a video", rt((0, -16), (200, 24)), 16, (0.85, 1, 0.97))],
           active=False),
])

card = panel("Card", rt((28, -10), (380, 420), (0, 0.5), pivot=(0, 0.5)), CARD, sprite=PANEL, children=[
    label("Name", "", rt((0, -18), (340, 54), (0.5, 1), pivot=(0.5, 1)), 42, YELLOW),
    panel("Divider", rt((0, -80), (330, 3), (0.5, 1), pivot=(0.5, 1)), (1, 0.74, 0.05, 0.6),
          raycast=False),
    stat("Speed", "SPEED", -100),
    stat("Handling", "HANDLING", -162),
    stat("Acceleration", "ACCELERATION", -224),
    label("Info", "", rt((0, 62), (350, 80), (0.5, 0)), 18, (0.85, 0.88, 0.95)),
])

actions = obj("Actions", [rt((-28, -20), (340, 470), (1, 0.5), pivot=(1, 0.5))], [
    panel("VideoCounter", rt((0, -10), (300, 66), (0.5, 1), pivot=(0.5, 1)), CARD, sprite=PILL, children=[
        panel("Icon", rt((40, 0), (44, 44), (0, 0.5)), RED, sprite=CIRCLE, children=[
            label("Play", ">", fill_rect(), 30)], raycast=False),
        label("Count", "0", rt((92, 0), (60, 60), (0, 0.5)), 40, YELLOW),
        label("Caption", "VIDEOS TO<br>UNLOCK", rt((-20, 0), (140, 60), (1, 0.5), pivot=(1, 0.5)),
              18, GREY, "MiddleRight")], raycast=False),
    button("Buy", rt((0, 40), (300, 92), (0.5, 0.5)), ORANGE, [], [
        label("Label", "UNLOCK", rt((0, 12), (300, 44)), 38),
        label("Sub", "coins or videos", rt((0, -22), (300, 26)), 18, (1, 0.92, 0.8))]),
    button("Try", rt((0, -76), (300, 92), (0.5, 0.5)), BLUE, [call("showrewardedadfortry")], [
        label("Label", "TRY IT", rt((0, 12), (300, 44)), 38),
        label("Sub", "one level, one video", rt((0, -22), (300, 26)), 18, (0.85, 0.92, 1))]),
    obj("TryTimer", [rt((0, -76), (300, 92), (0.5, 0.5)), image((0.1, 0.13, 0.22, 1), sprite=BUTTON),
                     {"type": "TimedUnlock", "fields": {
                         "minutesToUnlock": 3, "trybutton": "/Canvas/Actions/Try",
                         "RewardPannel": "/Canvas/Actions/Try",
                         "timerTextComponent": "/Canvas/Actions/TryTimer/Clock"}}], [
        label("Label", "TRY AGAIN SOON", rt((0, 12), (300, 40)), 28, GREY),
        label("Clock", "cooling down", rt((0, -22), (300, 26)), 18, (0.6, 0.65, 0.75))],
        active=False),
    button("Play", rt((0, -20), (300, 130), (0.5, 0.5)), GREEN, [call("PlayLevel")], [
        label("Label", "PLAY", rt((0, 10), (300, 70)), 60),
        label("Sub", "pick a level next", rt((0, -38), (300, 26)), 18, (0.85, 1, 0.88))]),
])

lock_badge = panel("Lock", rt((24, -150), (230, 64), (0.5, 1), pivot=(0.5, 1)), (0.75, 0.12, 0.16),
                   sprite=PILL, children=[padlock("Padlock", (34, 0), 1.0, (0, 0.5)),
                    label("Label", "LOCKED", rt((22, 0), (160, 60)), 34)], raycast=False)

arrows = [
    button("Prev", rt((460, 0), (88, 88), (0, 0.5)), (1, 1, 1, 0.25), [call("Previous")],
           [label("Label", "<", rt((-3, 3), (88, 88)), 56)], sprite=CIRCLE),
    button("Next", rt((-416, 0), (88, 88), (1, 0.5)), (1, 1, 1, 0.25), [call("Next")],
           [label("Label", ">", rt((3, 3), (88, 88)), 56)], sprite=CIRCLE),
]

# The booster panel: a button on the showroom floor opens it; five cards, each locked until it
# is bought with coins or its videos are watched, then equipped from its card.
BOOSTER = "booster"
BOOSTER_PANEL = "/Canvas/BoosterPanel"
BOOSTER_CARDS = f"{BOOSTER_PANEL}/Panel/Cards"
# The names follow the catalogue's booster visuals ("Booster_Flame" is FLAME).
booster_names = [b.removeprefix("Booster_").upper() for b in CARS[0]["boosters"]]
booster_colors = [(1, 0.45, 0.05), (0.6, 0.3, 1), (0.35, 0.8, 1), (0.35, 0.85, 0.2), (1, 0.78, 0.15)]
# Kept equal to booster::kVideoTargets and booster::kPrices: a coin button passes its price.
booster_videos = [3, 5, 7, 10, 15]
booster_prices = [40000, 50000, 60000, 70000, 140000]
assert len(booster_names) == 5, "the panel has five boosters"


def boost(method, arg=None):
    return listener(BOOSTER_PANEL, BOOSTER, method, arg)


def equip(index):
    """Equip a booster (or none, 5): store it, fit it to the car, redraw the cards."""
    return [boost("selectedbooster", index), call("boosterindex", index), boost("check")]


def booster_card(i):
    k = i + 1
    return button(f"Booster{k}", rt((-440 + 220 * i, 0), (200, 300)), (0.14, 0.17, 0.28),
                  equip(i), interactable=False, sprite=PANEL, children=[
        label("Name", booster_names[i], rt((0, -14), (190, 34), (0.5, 1), pivot=(0.5, 1)), 26,
              booster_colors[i]),
        panel("Swatch", rt((0, 78), (72, 72)), booster_colors[i], raycast=False, sprite=CIRCLE),
        padlock("Lock", (0, 78), 1.2),
        label("Progress", f"0/ {booster_videos[i]}", rt((0, 18), (190, 30)), 22, GREY),
        button("Watch", rt((0, -40), (176, 52)), GREEN, [boost(f"Rewardvideoforbooster{k}")], [
            label("Label", f"WATCH {booster_videos[i]}", fill_rect(), 22)]),
        button("Coins", rt((0, -100), (176, 52)), (0.9, 0.62, 0.05),
               [boost("BuyBoost", booster_prices[i])], [
                   coin("Icon", (24, 0), 30, (0, 0.5)),
                   label("Label", str(booster_prices[i]), rt((14, 0), (140, 50)), 22)]),
        button("Equip", rt((0, -70), (176, 64)), BLUE, equip(i), [
            label("Label", "EQUIP", fill_rect(), 26)], active=False),
    ])


boosters = panel("Boosters", rt((0, 18), (300, 70), (0.5, 0), pivot=(0.5, 0)), DARK, sprite=PILL, children=[
    button("Open", rt((0, 0), (260, 50)), (1, 0.45, 0.05),
           [listener(BOOSTER_PANEL, "PanelSwitch", "Show")],
           [label("Label", "BOOSTERS", fill_rect(), 24)])])

booster_panel = obj("BoosterPanel", [
    fill_rect(),
    {"type": BOOSTER, "fields": {
        "Congratulation": "/Canvas/Congratulation",
        "CongratulationText": "/Canvas/Congratulation/Panel/Message",
        "locker": [f"{BOOSTER_CARDS}/Booster{k}" for k in range(1, 6)],
        "Lockimages": [f"{BOOSTER_CARDS}/Booster{k}/Lock" for k in range(1, 6)],
        "EquipButtons": [f"{BOOSTER_CARDS}/Booster{k}/Equip" for k in range(1, 6)],
        "BoosterText": [f"{BOOSTER_CARDS}/Booster{k}/Progress" for k in range(1, 6)],
        "WatchBtn": [f"{BOOSTER_CARDS}/Booster{k}/Watch" for k in range(1, 6)],
        "CoinBtn": [f"{BOOSTER_CARDS}/Booster{k}/Coins" for k in range(1, 6)],
        "nocoinsdialogue": "/Canvas/Store"}},
    {"type": "PanelSwitch"}], [
    panel("Shade", fill_rect(), (0, 0, 0, 0.65)),
    panel("Panel", rt((0, 0), (1160, 500)), (0.1, 0.12, 0.21), sprite=PANEL, children=[
        label("Title", "BOOSTERS", rt((0, -34), (560, 56), (0.5, 1)), 40, YELLOW),
        label("Hint", "Unlock with coins or videos. Every video pays 100 coins.",
              rt((0, -78), (800, 30), (0.5, 1)), 19, GREY),
        obj("Cards", [rt((0, -20), (1120, 300))], [booster_card(i) for i in range(5)]),
        button("None", rt((0, 20), (240, 52), (0.5, 0), pivot=(0.5, 0)), (0.3, 0.33, 0.42),
               equip(5), [label("Label", "NO BOOSTER", fill_rect(), 22)]),
        close_button([listener(BOOSTER_PANEL, "PanelSwitch", "Hide")]),
    ]),
], active=False)


def modal(name, size, children, active=False):
    return obj(name, [fill_rect()], [
        panel("Shade", fill_rect(), (0, 0, 0, 0.65)),
        panel("Panel", rt((0, 0), size), (0.1, 0.12, 0.21), children, sprite=PANEL),
    ], active)


purchase = modal("PurchaseDialog", (660, 330), [
    label("Title", "UNLOCK THIS CAR", rt((0, -40), (560, 56), (0.5, 1)), 40, YELLOW),
    label("Hint", "Pay with coins, or watch videos until the counter runs out.",
          rt((0, -92), (600, 30), (0.5, 1)), 19, GREY),
    button("CoinPrice", rt((-150, -30), (270, 150), (0.5, 0.5)), (0.9, 0.62, 0.05), [], [
        label("Label", "0", rt((20, 22), (200, 56)), 46),
        coin("Icon", (-92, 22), 40),
        label("Caption", "BUY WITH COINS", rt((0, -38), (270, 30)), 20, (1, 0.95, 0.8))]),
    button("WatchVideo", rt((150, -30), (270, 150), (0.5, 0.5)), GREEN,
           [call("unlockcarviavideocount")], [
               label("Label", "WATCH", rt((0, 22), (270, 56)), 46),
               label("Caption", "ONE VIDEO, ONE STEP", rt((0, -38), (270, 30)), 20,
                     (0.85, 1, 0.88))]),
    close_button([call("ClosePopups")]),
])

# The coin store (tools/menuscenes/store.py): opened by the top bar's store button, and when
# the coins do not cover a car or a booster.
store = {"template": "Store", "name": "Store"}

congratulation = modal("Congratulation", (600, 420), [
    label("Title", "CONGRATULATIONS!", rt((0, -48), (560, 60), (0.5, 1)), 44, YELLOW),
    coin("Coin", (0, 86), 64),
    label("Message", "You Earn <color=yellow>300</color> Coins", rt((0, -6), (560, 120)), 30),
    button("Collect", rt((0, 30), (260, 76), (0.5, 0), pivot=(0.5, 0)), GREEN,
           [call("ClosePopups")], [label("Label", "COLLECT", fill_rect(), 34)]),
])

loading = panel("Loading", fill_rect(), (0.04, 0.05, 0.09, 1), [
    label("Title", "STUNT <color=#FFBC0D>DRIVE</color>", rt((0, 90), (900, 120)), 84),
    label("Label", "LOADING...", rt((0, -40), (600, 50)), 32, GREY),
    panel("Bar", rt((0, -100), (640, 26)), (0.18, 0.2, 0.3), [
        obj("Fill", [fill_rect(), image(YELLOW, False, True)])], raycast=False),
    label("Tip", "Tip: land on all four wheels to keep your speed.", rt((0, 70), (900, 30),
                                                                        (0.5, 0)), 20,
          (0.6, 0.65, 0.75)),
], active=False)

canvas = obj("Canvas", [{"type": "Canvas"}], [
    top_bar, heading, card, actions, lock_badge, *arrows, boosters, booster_panel, purchase, store,
    congratulation,
    loading])

music = obj("Music", [{"type": "AudioSource", "fields": {"clip": "music_menu", "loop": True,
                                                         "volume": 0.4, "music": True}}])
click = obj("Click", [{"type": "AudioSource", "fields": {"clip": "ui_click", "playOnStart": False,
                                                         "volume": 0.5}},
                      {"type": "AudioButtonClicks", "fields": {"buttons": "/Canvas"}}])

write(os.path.join(ROOT, "content/scenes/PlayerSelection.json"),
      [camera, light, controller, showroom, canvas, music, click])
os.makedirs(os.path.join(ROOT, "content/materials"), exist_ok=True)
for name, m in MATERIALS.items():
    with open(os.path.join(ROOT, "content/materials", name + ".json"), "w") as f:
        json.dump(m, f)
        f.write("\n")
