"""The ball-match arena of the career scene: a walled pitch with a giant ball on the centre line
and a goal at the far end. The level controller plays it in place of the chosen level when the
level is entered from the main menu's ball match; the goal's trigger is the level's one
objective, so the ball rolling in wins the level.
"""
import json
import os

import level_scene as ls

ROOT = "/BallArena"
WIDTH = 40          # pitch width (m)
LENGTH = 110        # from the back wall behind the car to the wall behind the goal (m)
BACK = -10          # the car starts at the origin heading +Z
WALL = 3            # wall height (m)
BALL_RADIUS = 3
BALL_Z = 20
GOAL_Z = 86         # the goal mouth
GOAL_WIDTH = 16
GOAL_HEIGHT = 7
INSTRUCTION = "Push the giant ball into the goal"
ANNOUNCEMENT = "/Canvas/Goal"

MATERIALS = {
    "ballmatch_pitch": {"color": [0.22, 0.55, 0.24]},
    "ballmatch_line": {"color": [0.95, 0.97, 0.95]},
    "ballmatch_wall": {"color": [0.16, 0.3, 0.66]},
    "ballmatch_ball": {"color": [0.98, 0.62, 0.08]},
    "ballmatch_net": {"color": [0.9, 0.92, 0.96]},
}


def box(name, position, size, material, solid=True, **extra):
    components = [{"type": "MeshRenderer", "fields": {"mesh": "Box", "size": list(size),
                                                      "material": material}}]
    if solid:
        components.append({"type": "BoxCollider", "fields": {"size": list(size)}})
    o = {"name": name, "position": list(position), "components": components}
    o.update(extra)
    return o


def pitch():
    mid = BACK + LENGTH / 2
    half = WIDTH / 2
    parts = [box("Pitch", (0, -0.5, mid), (WIDTH, 1, LENGTH), "ballmatch_pitch"),
             # Painted lines: halfway, the goal area, the touchlines.
             box("Halfway", (0, 0.01, mid), (WIDTH - 2, 0.02, 0.4), "ballmatch_line", False),
             box("GoalArea", (0, 0.01, GOAL_Z - 12), (GOAL_WIDTH + 8, 0.02, 0.4),
                 "ballmatch_line", False),
             box("LineL", (-half + 1, 0.01, mid), (0.4, 0.02, LENGTH - 2), "ballmatch_line",
                 False),
             box("LineR", (half - 1, 0.01, mid), (0.4, 0.02, LENGTH - 2), "ballmatch_line",
                 False)]
    # Walls all round keep the car and the ball on the pitch.
    parts += [box("WallL", (-half - 0.5, WALL / 2, mid), (1, WALL, LENGTH + 2), "ballmatch_wall"),
              box("WallR", (half + 0.5, WALL / 2, mid), (1, WALL, LENGTH + 2), "ballmatch_wall"),
              box("WallBack", (0, WALL / 2, BACK - 0.5), (WIDTH, WALL, 1), "ballmatch_wall"),
              box("WallFar", (0, WALL / 2, BACK + LENGTH + 0.5), (WIDTH, WALL, 1),
                  "ballmatch_wall")]
    return {"name": "Pitch", "children": parts}


def ball():
    d = BALL_RADIUS * 2
    return {"name": "Ball", "tag": "Ball", "position": [0, BALL_RADIUS, BALL_Z], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "size": [d, d, d],
                                            "material": "ballmatch_ball"}},
        {"type": "SphereCollider", "fields": {"radius": BALL_RADIUS, "bounciness": 0.35,
                                              "friction": 0.5}},
        {"type": "RigidBody", "fields": {"mass": 300, "drag": 0.15, "angularDrag": 0.3}}]}


def goal():
    half = GOAL_WIDTH / 2
    depth = 5
    frame = [
        {"name": "PostL", "position": [-half, GOAL_HEIGHT / 2, GOAL_Z], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": [0.6, GOAL_HEIGHT, 0.6],
                                                "material": "ballmatch_line"}},
            {"type": "BoxCollider", "fields": {"size": [0.6, GOAL_HEIGHT, 0.6]}}]},
        {"name": "PostR", "position": [half, GOAL_HEIGHT / 2, GOAL_Z], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": [0.6, GOAL_HEIGHT, 0.6],
                                                "material": "ballmatch_line"}},
            {"type": "BoxCollider", "fields": {"size": [0.6, GOAL_HEIGHT, 0.6]}}]},
        box("Crossbar", (0, GOAL_HEIGHT, GOAL_Z), (GOAL_WIDTH + 0.6, 0.6, 0.6), "ballmatch_line"),
        box("NetBack", (0, GOAL_HEIGHT / 2, GOAL_Z + depth), (GOAL_WIDTH, GOAL_HEIGHT, 0.2),
            "ballmatch_net"),
        box("NetTop", (0, GOAL_HEIGHT, GOAL_Z + depth / 2), (GOAL_WIDTH, 0.1, depth),
            "ballmatch_net", False),
        box("NetL", (-half, GOAL_HEIGHT / 2, GOAL_Z + depth / 2), (0.2, GOAL_HEIGHT, depth),
            "ballmatch_net"),
        box("NetR", (half, GOAL_HEIGHT / 2, GOAL_Z + depth / 2), (0.2, GOAL_HEIGHT, depth),
            "ballmatch_net"),
    ]
    # The objective's finish point: hidden until the level shows the objective. The ball counts
    # once it is wholly over the line.
    trigger = {"name": "GoalLine",
               "position": [0, GOAL_HEIGHT / 2, GOAL_Z + BALL_RADIUS + depth / 2],
               "components": [
                   {"type": "BoxCollider", "fields": {
                       "size": [GOAL_WIDTH - 1, GOAL_HEIGHT - 0.5, depth - 1], "isTrigger": True}},
                   {"type": "BallGoal", "fields": {"Sparkls": ROOT + "/Goal/GoalLine/Sparkles",
                                                   "Announcement": ANNOUNCEMENT}}],
               "children": [{"name": "Sparkles", "active": False, "components": [
                   {"type": "ParticleSystem", "fields": {
                       "duration": 2, "loop": False, "burst": 80, "maxParticles": 120,
                       "startLifetime": 1.6, "startSpeed": 10, "startSize": 0.4,
                       "startColor": [1, 0.85, 0.2], "shapeAngle": 60, "gravity": 1}}]}]}
    return {"name": "Goal", "children": frame + [trigger]}


def arena():
    """The arena object, inactive: the controller shows it only in a ball match."""
    return {"name": ROOT[1:], "active": False, "children": [
        {"name": "SpawnPoint", "position": [0, 0, 0]}, pitch(), ball(), goal()]}


def announcement():
    """The canvas line the goal shows when the ball goes in."""
    return ls.label(ANNOUNCEMENT.split("/")[-1], "GOAL!", (0.5, 0.5), (0.5, 0.5), (0, 90),
                    (700, 200), 150, "#FFD54A", False)


def level():
    return ls.level(ROOT[1:], [{"FinishPoint": ROOT + "/Goal/GoalLine",
                                "Instruction": INSTRUCTION}])


def write_materials():
    for name, doc in MATERIALS.items():
        path = os.path.join(ls.ROOT, "content", "materials", name + ".json")
        with open(path, "w") as f:
            json.dump(doc, f)
            f.write("\n")
