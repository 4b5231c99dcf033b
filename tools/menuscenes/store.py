# Writes content/templates/Store.json: the store panel that the main menu and car selection
# place with {"template": "Store"}. Four coin packs paid by rewarded videos, each with its
# cooldown timer; items sold for coins; the offer to drive a locked car for one video.
import json
import os
import sys

from ui import (BLUE, BUTTON, CIRCLE, COIN, GREEN, GREY, PANEL, PILL, YELLOW, button,
                close_button, coin, fill_rect, icon, image, label, listener, obj, panel, rt,
                write_json)

ROOT = sys.argv[1]
CARS = json.load(open(sys.argv[2]))["cars"]
SELF = "/Store"
BODY = f"{SELF}/Panel"
PACKS = f"{BODY}/Packs"

DARK = (0.06, 0.08, 0.15, 0.95)
CARD = (0.13, 0.16, 0.28, 1)
SLATE = (0.09, 0.11, 0.2, 1)

# Videos, coins and cooldown (minutes) of packs A to D. Packs C and D count on one counter.
PACKS_TABLE = [
    {"name": "A", "videos": 3, "coins": 1000, "minutes": 30, "color": (0.2, 0.6, 1)},
    {"name": "B", "videos": 5, "coins": 2500, "minutes": 60, "color": (0.3, 0.8, 0.35)},
    {"name": "C", "videos": 8, "coins": 5000, "minutes": 120, "color": (0.95, 0.55, 0.1)},
    {"name": "D", "videos": 12, "coins": 10000, "minutes": 240, "color": (0.85, 0.3, 0.9)},
]
# Items sold for coins: name, key, price, icon.
ITEMS = [
    ("STAR BADGE", "item_star_badge", 500, "menu/star"),
    ("RED HELMET", "item_helmet_red", 1500, "menu/helmet_red"),
    ("GOLD HELMET", "item_helmet_yellow", 3000, "menu/helmet_yellow"),
]


def coins_call(method, arg=None):
    return listener(SELF, "CoinsStoreManager", method, arg)


def store_call(method, arg=None):
    return listener(SELF, "VEX_StoreManager", method, arg)


def trial_call(method):
    return listener(SELF, "RewardedCaronvideo", method)


def watch_button(name, pack, active=True):
    return button(name, rt((0, -86), (220, 56)), GREEN, [coins_call("AddRewardCoins", pack)],
                  [label("Label", "WATCH VIDEO", fill_rect(), 24)], active=active)


def timer_type(pack):
    return f"TimedUnlock{pack + 1}"


def pack_card(pack):
    p = PACKS_TABLE[pack]
    card = f"{PACKS}/Pack{p['name']}"
    # Packs A and B grey their button out while they cool down; C and D hide it and bring a
    # second one back when the cooldown ends.
    fields = {"minutesToUnlock": p["minutes"], "RewardPannel": f"{card}/Watch",
              "timerTextComponent": f"{card}/Timer/Clock"}
    if pack >= 2:
        fields["trybutton"] = f"{card}/WatchAgain"
    children = [
        label("Name", f"PACK {p['name']}", rt((0, -12), (250, 34), (0.5, 1), pivot=(0.5, 1)), 26,
              p["color"]),
        coin("Coin", (-84, 38), 44),
        label("Amount", str(p["coins"]), rt((34, 38), (180, 50)), 40, YELLOW, "MiddleLeft"),
        label("Count", "0", rt((-54, -26), (60, 36)), 30, (1, 1, 1), "MiddleRight"),
        label("Target", f"/ {p['videos']} VIDEOS", rt((55, -26), (140, 36)), 20, GREY,
              "MiddleLeft"),
        watch_button("Watch", pack),
    ]
    if pack >= 2:
        children.append(watch_button("WatchAgain", pack))
    children.append(obj("Timer", [rt((0, -86), (220, 56)), image(SLATE, sprite=BUTTON),
                                  {"type": timer_type(pack), "fields": fields}], [
        label("Clock", "READY SOON", fill_rect(), 22, GREY)]))
    return panel(f"Pack{p['name']}", rt((-414 + 276 * pack, 0), (256, 250)), CARD,
                 sprite=PANEL, children=children)


def item_button(index):
    name, _, price, _ = ITEMS[index]
    return button(f"Item{index + 1}", rt((-236 + 236 * index, -10), (220, 150)), CARD,
                  [store_call("PurchaseVirtualItem", index)], sprite=PANEL, children=[
                      icon("Icon", None, rt((0, 34), (60, 60))),
                      label("Name", name, rt((0, -14), (210, 30)), 22),
                      coin("Coin", (-38, -50), 28),
                      label("Price", str(price), rt((48, -50), (120, 34)), 26, YELLOW,
                            "MiddleLeft"),
                  ])


def car_plate(index, car):
    paint = car["body"]["paint"]
    return obj(car["name"], [rt((0, 18), (300, 64))], [
        panel("Swatch", rt((-110, 0), (52, 52)), paint, raycast=False, sprite=CIRCLE),
        label("Name", car["name"].upper(), rt((30, 8), (220, 36)), 30, (1, 1, 1), "MiddleLeft"),
        label("Stats", f"SPEED {car['speed']}  HANDLING {car['handling']}", rt((30, -20), (220, 24)),
              16, GREY, "MiddleLeft"),
    ], active=False)


packs = obj("Packs", [rt((0, 108), (1120, 250))], [pack_card(i) for i in range(4)])

items = panel("Items", rt((-236, 20), (720, 236), (0.5, 0), pivot=(0.5, 0)), DARK, sprite=PANEL,
              children=[label("Title", "ITEMS", rt((0, -12), (700, 30), (0.5, 1), pivot=(0.5, 1)),
                              24, YELLOW)] + [item_button(i) for i in range(len(ITEMS))])

# The offer covers its box when it is made; otherwise the box says there is none.
offer = panel("Offer", fill_rect(), DARK, sprite=PANEL, active=False, children=[
                  label("Title", "TRY A LOCKED CAR", rt((0, -12), (380, 30), (0.5, 1),
                                                        pivot=(0.5, 1)), 24, YELLOW),
                  obj("Cars", [fill_rect()], [car_plate(i, c) for i, c in enumerate(CARS)]),
                  button("WatchVideo", rt((0, 20), (300, 62), (0.5, 0), pivot=(0.5, 0)), BLUE,
                         [trial_call("ShowRewardedVideo")],
                         [label("Label", "WATCH & DRIVE", fill_rect(), 26)]),
                  button("LetsDrive", rt((0, 20), (300, 62), (0.5, 0), pivot=(0.5, 0)), GREEN,
                         [trial_call("LetsDrive")], [label("Label", "LET'S DRIVE!", fill_rect(), 28)],
                         active=False),
              ])

trial = panel("Trial", rt((372, 20), (388, 236), (0.5, 0), pivot=(0.5, 0)), DARK, sprite=PANEL,
              children=[
                  label("Title", "TRY A LOCKED CAR", rt((0, -12), (380, 30), (0.5, 1),
                                                        pivot=(0.5, 1)), 24, YELLOW),
                  label("None", "No car to try right now.<br>Come back later!",
                        rt((0, -10), (360, 80)), 22, GREY),
                  offer])

no_video = panel("NoVideo", rt((0, 0), (520, 90)), (0.1, 0.12, 0.21, 0.97), raycast=False,
                 sprite=PILL, active=False, children=[
                     label("Label", "NO VIDEO RIGHT NOW - TRY AGAIN SOON", fill_rect(), 22)])

congratulation = obj("Congratulation", [fill_rect(), {"type": "PanelSwitch"}], [
    panel("Shade", fill_rect(), (0, 0, 0, 0.65)),
    panel("Panel", rt((0, 0), (560, 380)), (0.1, 0.12, 0.21), sprite=PANEL, children=[
        label("Title", "PACK COMPLETE!", rt((0, -44), (520, 60), (0.5, 1)), 44, YELLOW),
        icon("CoinPop", COIN, rt((0, 50), (80, 80))),
        label("Count", "+0", rt((0, -32), (520, 60)), 48, YELLOW),
        button("Collect", rt((0, 30), (260, 76), (0.5, 0), pivot=(0.5, 0)), GREEN,
               [listener(f"{SELF}/Congratulation", "PanelSwitch", "Hide")],
               [label("Label", "COLLECT", fill_rect(), 34)]),
    ]),
], active=False)

balance = panel("Balance", rt((-96, -22), (230, 64), (1, 1), pivot=(1, 1)), (0.07, 0.09, 0.2, 0.9),
                sprite=PILL, children=[
                    coin("Icon", (34, 0), 38, (0, 0.5)),
                    label("Amount", "0", rt((-18, 0), (150, 60), (1, 0.5), pivot=(1, 0.5)), 32,
                          YELLOW, "MiddleRight")])

body = panel("Panel", rt((0, 0), (1200, 680)), (0.1, 0.12, 0.21), sprite=PANEL, children=[
    # The title keeps to the left: the top edge's middle is where the menus' banner comes up.
    label("Title", "STORE", rt((36, -22), (300, 60), (0, 1), pivot=(0, 1)), 46, YELLOW,
          "MiddleLeft"),
    label("Hint", "Every video pays 100 coins. Finish a pack for its bonus.",
          rt((0, -82), (800, 28), (0.5, 1), pivot=(0.5, 1)), 19, GREY),
    balance, packs, items, trial,
    close_button([store_call("CloseStore")]),
])

store = {
    "name": "Store", "active": os.environ.get("STORE_SHOWN") == "1", "components": [
        fill_rect(),
        {"type": "CoinsStoreManager", "fields": {
            "CoinsText": f"{BODY}/Balance/Amount",
            "VideoCountText": [f"{PACKS}/Pack{p['name']}/Count" for p in PACKS_TABLE],
            "TotalVideos": [p["videos"] for p in PACKS_TABLE],
            "PackPrice": [p["coins"] for p in PACKS_TABLE],
            "NoVideoPanel": f"{SELF}/NoVideo", "Congratulation": f"{SELF}/Congratulation",
            "CoinPopPosition": f"{SELF}/Congratulation/Panel/CoinPop",
            "CongratulationText": f"{SELF}/Congratulation/Panel/Count",
            "coinCollectAnimation": SELF, "coinsSource": SELF, "quantity": 8,
            "coinsCountSound": "coin_tick",
            **{f"timerobject{i + 1}": f"{PACKS}/Pack{p['name']}/Timer"
               for i, p in enumerate(PACKS_TABLE)}}},
        {"type": "VEX_StoreManager", "fields": {
            "Coins": f"{BODY}/Balance/Amount",
            "VirtualItems": [{"Name": n, "ItemKey": k, "Price": p, "AmountToGive": 1, "Icon": s,
                              "ItemButton": f"{BODY}/Items/Item{i + 1}"}
                             for i, (n, k, p, s) in enumerate(ITEMS)]}},
        {"type": "RewardedCaronvideo", "fields": {
            "watchAdPanel": f"{BODY}/Trial/Offer",
            "WatchVideoBtn": f"{BODY}/Trial/Offer/WatchVideo",
            "LetsDriveBtn": f"{BODY}/Trial/Offer/LetsDrive", "reward": "car",
            "ThreeDCars": [f"{BODY}/Trial/Offer/Cars/{c['name']}" for c in CARS]}},
        {"type": "CollectAnimation", "fields": {
            "iconSprite": COIN, "iconSize": [44, 44], "target": f"{BODY}/Balance/Icon",
            "popFrom": f"{SELF}/Congratulation/Panel/CoinPop"}},
        {"type": "AudioSource", "fields": {"playOnStart": False, "volume": 0.8}},
        {"type": "PanelSwitch"},
    ], "children": [
        panel("Shade", fill_rect(), (0, 0, 0, 0.7)),
        body, no_video, congratulation,
    ]}

write_json(os.path.join(ROOT, "content/templates/Store.json"), store)
