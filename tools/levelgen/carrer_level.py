#!/usr/bin/env python3
"""Writes content/scenes/CarrerLevel.json: the career level scene with its 60 courses, 30 cars,
the level HUD, the result panels and the ball-match arena (ball_match.py). Run from anywhere after changing it or level_scene.py:
    python3 tools/levelgen/carrer_level.py
"""
import ball_match
import level_scene as ls

LEVELS = 60


def template(n):
    return "Course_Career_%02d" % n


def levels():
    out = [ls.level(template(n)) for n in range(1, LEVELS + 1)]
    out[0]["Objectives"] = [ls.TUTORIAL_OBJECTIVE, ls.finish_objective(template(1))]
    return out


if __name__ == "__main__":
    ball_match.write_materials()
    ls.write("CarrerLevel", ls.scene(
        ls.controller("CarrerLevel", levels(), BallMatchLevel=ball_match.level()),
        [template(n) for n in range(1, LEVELS + 1)],
        "ALL LEVELS COMPLETE", "You have driven every career course!",
        extra_objects=[ball_match.arena()], extra_canvas=[ball_match.announcement()]))
