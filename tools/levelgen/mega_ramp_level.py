#!/usr/bin/env python3
"""Writes content/scenes/MegaRampLevel.json: the mega-ramp level scene with its 40 courses, 30
cars, the level HUD with the level timer, and the result panels. Level 1 teaches with the
tutorial, as the career's does; the later even levels are timed.

The level times come from the course index of a build, so build first, then run from anywhere:
    bash scripts/build normal && python3 tools/levelgen/mega_ramp_level.py [build/content/courses/index.json]
"""
import json
import os
import sys

import level_scene as ls

LEVELS = 40
FIRST_TIMED = 20
TIMER = "/Canvas/Timer"
SKY = (0.96, 0.71, 0.47)
GROUND = "megaramp_sand"


def template(n):
    return "Course_MegaRamp_%02d" % n


def timed(n):
    return n >= FIRST_TIMED and n % 2 == 0


def read_index(path):
    try:
        with open(path) as f:
            courses = json.load(f)["courses"]
    except (OSError, ValueError, KeyError) as e:
        sys.exit("cannot read the course index %s (%s): build the game first" % (path, e))
    limits = {c["megaramp"]: c["timeLimit"] for c in courses if c.get("megaramp")}
    missing = [n for n in range(1, LEVELS + 1) if n not in limits]
    if missing:
        sys.exit("the course index %s has no mega-ramp level %s" % (path, missing))
    return limits


def level(n, limits):
    if not timed(n):
        return ls.level(template(n))
    # The index's suggested time already leaves a slow driver room; the count runs from the
    # start line, so the time is that and nothing more.
    minutes, seconds = divmod(int(limits[n]), 60)
    return ls.level(template(n),
                    [ls.finish_objective(template(n), "Beat the clock to the finish line")],
                    isTimeBased=True, Minutes=minutes, Seconds=seconds)


def levels(limits):
    out = [level(n, limits) for n in range(1, LEVELS + 1)]
    out[0]["Objectives"] = [ls.TUTORIAL_OBJECTIVE, ls.finish_objective(template(1))]
    return out


def timer_panel():
    # Hidden until the controller finds the level timed; the text is what it counts down in.
    return {"name": "Timer", "active": False,
            "components": [ls.rect((0, 1), (0, 1), (125, -150), (200, 72)),
                           ls.image([0.07, 0.09, 0.2, 0.85], "menu/pill", False)],
            "children": [ls.label("Text", "00:00", (0, 0), (1, 1), (0, 0), (0, 0), 44)]}


def controller(limits):
    c = ls.controller("MegaRampLevel", levels(limits), MegaRampLevels=LEVELS)
    c["components"][0]["fields"]["Game_Elements"].update(
        {"Timer": TIMER, "Timer_txt": TIMER + "/Text"})
    return c


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    index = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "build", "content", "courses", "index.json")
    limits = read_index(index)
    ls.write("MegaRampLevel", ls.scene(
        controller(limits), [template(n) for n in range(1, LEVELS + 1)],
        "ALL MEGA RAMPS COMPLETE", "You have flown every mega ramp!",
        sky=SKY, ground=GROUND, extra_canvas=[timer_panel()], music_from=1))
