# Small helpers that build scene-file objects for canvas screens.
import json


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    f = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def image(color, raycast=True, filled=False, sprite=None):
    f = {"color": list(color)}
    if sprite:
        f["sprite"] = sprite
    if not raycast:
        f["raycastTarget"] = False
    if filled:
        f["type"] = "Filled"
        f["fillMethod"] = "Horizontal"
    return {"type": "Image", "fields": f}


def text(s, size=24, color=(1, 1, 1), align="MiddleCenter", font=None):
    f = {"text": s, "fontSize": size, "alignment": align, "color": list(color),
         "raycastTarget": False}
    if font:
        f["font"] = font
    return {"type": "Text", "fields": f}


def obj(name, components=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def listener(target, component, method, argument=None):
    l = {"target": target, "component": component, "method": method}
    if argument is not None:
        l["argument"] = str(argument)
    return l


# The menu screens' colours.
YELLOW = (1, 0.74, 0.05)
GREEN = (0.16, 0.72, 0.3)
ORANGE = (0.96, 0.5, 0.1)
BLUE = (0.15, 0.45, 0.9)
PURPLE = (0.55, 0.28, 0.85)
TEAL = (0.05, 0.62, 0.6)
RED = (0.86, 0.22, 0.2)
GREY = (0.72, 0.76, 0.85)


# The menu's shared shapes (content/sprites/menu), drawn white and tinted here.
BUTTON, PANEL, PILL, CIRCLE, COIN, CROSS = ("menu/button", "menu/panel", "menu/pill",
                                           "menu/circle", "menu/coin", "menu/cross")


def button(name, rect, color, listeners=(), children=(), active=True, interactable=True,
           sprite=BUTTON):
    f = {"listeners": list(listeners)}
    if not interactable:
        f["interactable"] = False
    return obj(name, [rect, image(color, sprite=sprite), {"type": "Button", "fields": f}],
               children, active)


def label(name, s, rect, size=24, color=(1, 1, 1), align="MiddleCenter"):
    return obj(name, [rect, text(s, size, color, align)])


def panel(name, rect, color, children=(), active=True, raycast=True, sprite=None):
    return obj(name, [rect, image(color, raycast, sprite=sprite)], children, active)


def icon(name, sprite, rect, color=(1, 1, 1)):
    return obj(name, [rect, image(color, False, sprite=sprite)])


def coin(name, pos, size=34, anchor=(0.5, 0.5)):
    return icon(name, COIN, rt(pos, (size, size), anchor))


def close_button(listeners):
    return button("Close", rt((-14, -14), (60, 60), (1, 1), pivot=(1, 1)), (0.9, 0.22, 0.31),
                  listeners, [icon("Icon", CROSS, rt((0, 0), (40, 40)))], sprite=CIRCLE)


def fill_rect():
    return rt((0, 0), (0, 0), (0, 0), (1, 1))


def padlock(name, pos, scale=1.0, anchor=(0.5, 0.5), color=(1, 0.78, 0.1)):
    """A padlock drawn from three bars and a body."""
    s = scale
    bar = (0.78, 0.78, 0.84)
    return obj(name, [rt(pos, (34 * s, 40 * s), anchor)], [
        panel("ShackleLeft", rt((-9 * s, 9 * s), (5 * s, 18 * s)), bar, raycast=False),
        panel("ShackleRight", rt((9 * s, 9 * s), (5 * s, 18 * s)), bar, raycast=False),
        panel("ShackleTop", rt((0, 17 * s), (23 * s, 5 * s)), bar, raycast=False),
        panel("Body", rt((0, -6 * s), (30 * s, 22 * s)), color, raycast=False, sprite=PILL),
        panel("Keyhole", rt((0, -5 * s), (5 * s, 9 * s)), (0.2, 0.14, 0.05), raycast=False),
    ])


def dumps(value):
    """JSON text with each object description on a line of its own and no indentation: the
    game reads every character of it on a scene's first load, and a line per object still
    gives readable diffs."""
    if isinstance(value, dict):
        members = []
        for key, member in value.items():
            text = dumps(member)
            if key in ("children", "objects") and isinstance(member, list) and member:
                text = "[\n" + ",\n".join(dumps(child) for child in member) + "]"
            members.append(json.dumps(key) + ":" + text)
        return "{" + ",".join(members) + "}"
    if isinstance(value, list):
        return "[" + ",".join(dumps(item) for item in value) + "]"
    return json.dumps(value)


def write_json(path, value):
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")


def write(path, objects):
    write_json(path, {"objects": objects})
