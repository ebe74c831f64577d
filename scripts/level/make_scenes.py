#!/usr/bin/env python3
"""Lays out the level of both game scenes and writes it into assets/Scenes/.

The two scene files are shared: other managers keep their own entries there (the camera,
the canvas, the sound and ad managers, the figures' manager...). This tool rewrites only
the entries it owns, in place, and appends the ones that are missing:

  GameManager        only its level values (systemType, sceneType, frameNumber, the office
                     buildings, randomNum); other fields of the entry are kept
  Ground             the grass and the walkable yard of the navigation mesh
  Level              roads, paving, fences, gates and scenery (static geometry)
  StaffOfficeBuilding, BossOfficeBuilding   the offices with their reception volumes and doors
  PointManager       the anchor markers (one child per field, arrays as numbered children)
  PathManager        the routes (one child per route, its points as children P0, P1, ...)
  TaskData           the six mission chains

World axes: x east, z north, y up (the camera looks from the north-west, so north is the
bottom-left of the screen and the road in the south runs along the top-right). Distances are
metres. docs/level.md explains the layout; `quietacres --validate-level` checks it and
`quietacres --map FILE.png` draws it. Run from the repository root:

    python3 scripts/level/make_scenes.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write  # noqa: E402


# ------------------------------------------------------------------------------ the layout
BIRTH = (0.0, 0.0)                      # player spawn, the world origin; staff idle within 3 m
BELT_X = [3.0, -1.5, 7.5, -6.0]         # belts 0-3 run north-south, intake in the south
BELT_Z = -12.5                          # belt origin (template: intake at -4, pile at +3)
PILE = (1.9, 3.4)                       # the belt's pad from the belt origin: on the pile, clear of the frame
INTAKE_Z = -16.5                        # inside the belt's unloading volume (z -17.1..-15.9)
WALKWAY_Z = -18.1                       # porters' path along the intakes, outside every volume
LANE_Z = [-20.5, -25.0]                 # carPath1, carPath2
PARK_X = [1.0, -5.0]                    # parking point (index 3) of each path
PORTER_SPAWN = [(1.5, -18.8), (-4.5, -23.3)]  # beside the parked hearse, inside its volume
ROAD_END = 70.0                         # car paths start and end this far east / west

ROW_Z = [7.5, 15.0, 22.5]               # cemetery rows; plots face south
PLOTS = {0: (0.0, 0), 1: (4.2, 0), 2: (-4.2, 0), 3: (8.4, 0), 4: (-8.4, 0),
         5: (-2.3, 1), 6: (2.3, 1), 7: (-6.9, 1), 8: (6.9, 1),
         9: (0.0, 2), 10: (4.2, 2), 11: (-4.2, 2), 12: (8.4, 2), 13: (-8.4, 2)}
ALLEY = 2.75                            # mourners' alley behind a row (from the plot centre)
TOMB_POINT = 2.0                        # route point behind the tombstone (plot-local z)
QUEUE_X, QUEUE_HEAD_Z, QUEUE_SPAWN_Z = -12.8, 10.7, 44.5
MOURNER_WEST_X, MOURNER_EAST_X, MOURNER_EXIT_Z = -11.5, 12.2, 48.5

INCINERATOR = [(14.4, 6.5), (14.4, 15.0)]   # template origin: the coffin queue
CARRIER_HOME = (4.0, 3.5)               # from the incinerator origin
FAMILY_SPAWN_X = 58.0                   # urn families walk in from the east, out of view
FAMILY_EXIT = [(60.0, -1.5), (60.0, 30.5)]

YARD = (-14.8, 19.8, -15.3, 26.8)       # walkable rectangle: x min, x max, z min, z max
FENCE = (-15.1, 20.1, -15.5, 27.0)
WEST_GATE_Z = -13.0                     # the doctor leaves through it
NORTH_GATES_X = [QUEUE_X, MOURNER_EAST_X]
GATE_HALF = 0.8

STAFF_OFFICE = (16.75, -11.0)
BOSS_OFFICE = (16.75, -3.0)
OFFICE_SIZE = (5.5, 5.4)                # x, z
OFFICE_PAD_X = 12.6                     # the pad, the staff's start and the reception mat

LOOKS = {
    "ONE": dict(grass="#7FA05A", paving="#CFC6B4", apron="#B9B2A3", road="#4A4D52",
                lawn="#6E9A4E", gravel="#D8CCB0", fence="#F1EEE6", tree="#3F7D3A",
                trunk="#6D4C41", staff="#5C7FA3", boss="#8E3B46", roof="#3E4A57",
                boss_roof="#4E2A2E", chapel="#E8E1D3", kind="oak"),
    "TWO": dict(grass="#DCE4E8", paving="#A9B4BE", apron="#8F9AA5", road="#3A3F47",
                lawn="#C9D6CC", gravel="#B9C2C9", fence="#37474F", tree="#2F5D50",
                trunk="#4E342E", staff="#6A7F8F", boss="#5D4A7A", roof="#263238",
                boss_roof="#2E2440", chapel="#B0BEC5", kind="pine"),
}


# ------------------------------------------------------------------------------ object helpers
def v3(x, y, z):
    return [round(float(x), 4), round(float(y), 4), round(float(z), 4)]


def obj(name, pos=None, rot=None, comps=None, children=None, active=None, scale=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = v3(*pos)
    if rot is not None:
        o["rotation"] = v3(*rot)
    if scale is not None:
        o["scale"] = v3(*scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(shape, color, size, offset=None):
    m = {"type": "MeshRenderer", "mesh": shape, "color": color, "size": v3(*size)}
    if offset:
        m["offset"] = v3(*offset)
    return m


def box(name, color, size, pos, rot=None, solid=False, obstacle=False, children=None):
    comps = [mesh("box", color, size)]
    if solid:
        comps.append({"type": "BoxCollider", "size": v3(*size)})
    if obstacle:
        comps.append({"type": "NavMeshObstacle", "size": v3(*size)})
    return obj(name, pos, rot, comps, children)


def ground_plane(name, color, x0, x1, z0, z1, y=0.01):
    return obj(name, ((x0 + x1) / 2, y, (z0 + z1) / 2), None,
               [mesh("plane", color, (x1 - x0, 0, z1 - z0))])


def marker(name, x, z, yaw=None):
    return obj(name, (x, 0, z), None if yaw is None else (0, yaw, 0))


# ------------------------------------------------------------------------------ anchors
def plot_pos(i):
    x, row = PLOTS[i]
    return x, ROW_Z[row]


def belt_pad(k):
    return BELT_X[k] + PILE[0], BELT_Z + PILE[1]


def office_point(office):
    return OFFICE_PAD_X, office[1]


def carrier_home(i):
    ox, oz = INCINERATOR[i]
    return ox + CARRIER_HOME[0], oz + CARRIER_HOME[1]


def family_points(i):
    hx, hz = carrier_home(i)
    return [marker("0", FAMILY_SPAWN_X, hz, -90), marker("1", 22.4, hz), marker("2", 20.6, hz, -90),
            marker("3", *FAMILY_EXIT[i])]


def array(name, entries):
    return obj(name, children=entries)


def point_manager():
    singles = [
        marker("m_BirthPoint", *BIRTH),
        marker("AIBirthPoint1", *PORTER_SPAWN[0], 0),
        marker("AIBirthPoint2", *PORTER_SPAWN[1], 0),
        marker("AIBirthPoint3", QUEUE_X, QUEUE_SPAWN_Z, 180),
        marker("staffOfficePoint", *office_point(STAFF_OFFICE)),
        marker("bossOfficePoint", *office_point(BOSS_OFFICE)),
        marker("PiggyBankPos", -4.5, -1.0),
        marker("PiggyBankUIPos", -4.5, -1.0),
        marker("NewbieMoneypos", 1.4, -5.1),
        marker("IncineratorAIPoint", *carrier_home(0), -90),
        marker("IncineratorAIPoint1", *carrier_home(1), -90),
        marker("IncineratorMoneyPos", 10.4, 1.8),
        marker("m_BalanceCarPos", -9.5, -0.5),
        marker("m_CoffinBuffPos", 9.6, -0.9),
        marker("m_WitchHatPos", -2.8, -5.9),
        marker("m_Doktor_ADPos", -9.8, -10.0),
    ]
    arrays = [
        array("m_ConveyorBeltPoint", [marker(str(k), x, BELT_Z) for k, x in enumerate(BELT_X)]),
        array("m_ConveyorBeltUIPoint", [marker(str(k), *belt_pad(k)) for k in range(4)]),
        array("m_TombstonePos", [marker(str(i), *plot_pos(i)) for i in range(14)]),
        array("m_LinePos", [marker("0", *belt_pad(0)), marker("1", 3.6, -5.7),
                            marker("2", 0.6, 2.7), marker("3", *plot_pos(0))]),
        array("m_IncineratorPoint", [marker(str(i), *p) for i, p in enumerate(INCINERATOR)]),
        array("m_CineraryCasketAIPoint", family_points(0)),
        array("m_CineraryCasketAIPoint1", family_points(1)),
    ]
    # The behaviour binds each field to its marker by scene path.
    c = {"type": "PointManager"}
    for m in singles:
        c[m["name"]] = "PointManager/" + m["name"]
    for a in arrays:
        c[a["name"]] = ["PointManager/%s/%s" % (a["name"], p["name"]) for p in a["children"]]
    return obj("PointManager", comps=[c], children=singles + arrays)


# ------------------------------------------------------------------------------ routes
def route(name, points, path=None):
    """A route object with its points as children P0, P1, ...; given its own scene path, it
    also carries a PathDefine listing them (the routes PathManager holds by reference)."""
    kept = []
    for p in points:
        if not kept or (abs(kept[-1][0] - p[0]) > 1e-6 or abs(kept[-1][1] - p[1]) > 1e-6):
            kept.append(p)
    children = [marker("P%d" % i, x, z) for i, (x, z) in enumerate(kept)]
    comps = None
    if path:
        comps = [{"type": "PathDefine", "pathPoints": ["%s/%s" % (path, c["name"]) for c in children]}]
    return obj(name, comps=comps, children=children)


def route_list(name, routes):
    base = "PathManager/" + name
    return obj(name, children=[route(str(i), r, "%s/%d" % (base, i)) for i, r in enumerate(routes)])


def car_path(lane):
    z, park = LANE_Z[lane], PARK_X[lane]
    return [(ROAD_END, z), (30.0, z), (park + 8.0, z), (park, z), (-30.0, z), (-ROAD_END, z)]


def carry_route(lane, k):
    spawn = PORTER_SPAWN[lane]
    x = BELT_X[k]
    if lane == 0:
        out = [spawn, (x, WALKWAY_Z)]
    else:  # cross the near lane straight, west of its parked hearse
        out = [spawn, (spawn[0], WALKWAY_Z), (x, WALKWAY_Z)]
    return out + [(x, INTAKE_Z)] + list(reversed(out))


def worship_route(i):
    x, z = plot_pos(i)
    alley = z + ALLEY
    start = [(MOURNER_WEST_X, QUEUE_HEAD_Z), (MOURNER_WEST_X, alley)]
    visit = [(x - 2.3, alley), (x, z + TOMB_POINT), (x + 2.3, alley)]
    leave = [(MOURNER_EAST_X, alley), (MOURNER_EAST_X, MOURNER_EXIT_Z)]
    return start + visit + leave


def path_manager():
    plain = [route("carPath1", car_path(0)), route("carPath2", car_path(1)),
             route("DoktoPath", [(-9.8, -10.0), (-13.6, -10.0), (-13.6, WEST_GATE_Z), (-40.0, WEST_GATE_Z)])]
    queue = route("AIQueuePanth", [(QUEUE_X, QUEUE_SPAWN_Z), (QUEUE_X, QUEUE_HEAD_Z)], "PathManager/AIQueuePanth")
    lists = [route_list("CarryPanthList_1", [carry_route(0, k) for k in range(4)]),
             route_list("CarryPanthList_2", [carry_route(1, k) for k in range(4)]),
             route_list("WorshipPanthList", [worship_route(i) for i in range(14)])]
    # Car paths are point lists; the other routes are PathDefine objects held by reference.
    c = {"type": "PathManager"}
    for r in plain:
        c[r["name"]] = ["PathManager/%s/%s" % (r["name"], p["name"]) for p in r["children"]]
    c["AIQueuePanth"] = "PathManager/AIQueuePanth"
    for lst in lists:
        c[lst["name"]] = ["PathManager/%s/%s" % (lst["name"], r["name"]) for r in lst["children"]]
    return obj("PathManager", comps=[c], children=plain + [queue] + lists)


# ------------------------------------------------------------------------------ static geometry
def fence_runs():
    """Straight fence segments (x0, z0, x1, z1), leaving the gate openings out."""
    x0, x1, z0, z1 = FENCE
    runs = [(x0, z0, x1, z0),                                  # south, along the belts' intakes
            (x1, z0, x1, z1),                                  # east, the urn counters
            (x0, z0, x0, WEST_GATE_Z - GATE_HALF), (x0, WEST_GATE_Z + GATE_HALF, x0, z1)]
    xs = [x0] + [g for gx in NORTH_GATES_X for g in (gx - GATE_HALF, gx + GATE_HALF)] + [x1]
    for a, b in zip(xs[0::2], xs[1::2]):
        runs.append((a, z1, b, z1))
    return runs


def fences(look):
    kids = []
    for i, (ax, az, bx, bz) in enumerate(fence_runs()):
        along_x = abs(bz - az) < 1e-6
        size = (abs(bx - ax) + 0.2, 0.9, 0.2) if along_x else (0.2, 0.9, abs(bz - az) + 0.2)
        kids.append(box("Fence%d" % i, look["fence"], size, ((ax + bx) / 2, 0.45, (az + bz) / 2),
                        solid=True))
    gates = [(FENCE[0], WEST_GATE_Z, False)] + [(gx, FENCE[3], True) for gx in NORTH_GATES_X]
    for i, (gx, gz, along_x) in enumerate(gates):
        size = (2 * GATE_HALF, 2.0, 0.3) if along_x else (0.3, 2.0, 2 * GATE_HALF)
        post = [(-GATE_HALF, 0), (GATE_HALF, 0)] if along_x else [(0, -GATE_HALF), (0, GATE_HALF)]
        kids.append(obj("Gate%d" % i, (gx, 0, gz), None,
                        # figures walk their routes through the opening; the player may not
                        [{"type": "BoxCollider", "center": [0, 1, 0], "size": v3(*size)}],
                        [box("Post%d" % j, "#5D4037", (0.3, 2.2, 0.3), (dx, 1.1, dz))
                         for j, (dx, dz) in enumerate(post)] +
                        [box("Arch", "#5D4037", (size[0] + 0.3, 0.25, size[2] + 0.3)
                             if along_x else (0.45, 0.25, size[2] + 0.3), (0, 2.3, 0))]))
    return obj("Fences", children=kids)


def tree(name, x, z, look, height=3.0):
    if look["kind"] == "oak":
        parts = [box("Trunk", look["trunk"], (0.35, height * 0.45, 0.35), (0, height * 0.22, 0)),
                 obj("Crown", (0, height * 0.65, 0), None,
                     [mesh("sphere", look["tree"], (height * 0.6, height * 0.55, height * 0.6))])]
    else:
        parts = [box("Trunk", look["trunk"], (0.3, height * 0.3, 0.3), (0, height * 0.15, 0))]
        for j, (w, y) in enumerate([(1.0, 0.35), (0.75, 0.55), (0.5, 0.75), (0.28, 0.92)]):
            parts.append(obj("Tier%d" % j, (0, height * y, 0), None,
                             [mesh("cylinder", look["tree"], (height * 0.45 * w, height * 0.2, height * 0.45 * w))]))
    return obj(name, (x, 0, z), None, None, parts)


def scenery(look):
    kids = []
    # Tall trees only south and east of the yard (beyond what the camera looks across);
    # low bushes in the north and west, between the camera and the paths.
    spots = [(-30 + 6 * i, -31.5, 4.5) for i in range(11)] + \
            [(24.0, -11.5 + 6 * i, 4.0) for i in range(7)] + \
            [(-19.0, -9.5 + 7 * i, 2.2) for i in range(6)] + \
            [(-10 + 7 * i, 31.0, 2.2) for i in range(4)]
    for i, (x, z, h) in enumerate(spots):
        kids.append(tree("Tree%d" % i, x, z, look, h))
    kids.append(obj("Chapel", (10.0, 0, -39.5), None, None, [
        box("Nave", look["chapel"], (7.0, 4.0, 11.0), (0, 2.0, 0)),
        box("Roof", look["roof"], (7.6, 0.6, 11.6), (0, 4.3, 0)),
        box("Tower", look["chapel"], (2.6, 8.0, 2.6), (0, 4.0, 6.2)),
        box("Spire", look["roof"], (1.6, 2.0, 1.6), (0, 9.0, 6.2), (0, 45, 0)),
        box("CrossUp", "#D4AF37", (0.15, 1.2, 0.15), (0, 10.6, 6.2)),
        box("CrossBar", "#D4AF37", (0.7, 0.15, 0.15), (0, 10.8, 6.2))]))
    for i, x in enumerate([-8.0, 6.0]):
        kids.append(obj("Bench%d" % i, (x, 0, 2.9), None, None, [
            box("Seat", "#8D6E63", (1.6, 0.1, 0.5), (0, 0.45, 0)),
            box("Back", "#8D6E63", (1.6, 0.5, 0.1), (0, 0.75, 0.22)),
            box("Legs", "#5D4037", (1.4, 0.4, 0.4), (0, 0.2, 0))]))
    for i, (x, z) in enumerate([(-13.6, 5.5), (13.0, 11.3), (-13.6, 18.5), (11.0, 25.5)]):
        kids.append(obj("Lamp%d" % i, (x, 0, z), None, None, [
            box("Pole", "#37474F", (0.12, 2.4, 0.12), (0, 1.2, 0)),
            obj("Light", (0, 2.5, 0), None, [mesh("sphere", "#FFE082", (0.35, 0.35, 0.35))])]))
    return obj("Scenery", children=kids)


def road(look):
    kids = [ground_plane("Asphalt", look["road"], -90, 90, -27.7, -18.4, 0.012)]
    mid = (LANE_Z[0] + LANE_Z[1]) / 2
    for i in range(24):
        kids.append(obj("Dash%d" % i, (-46 + 4 * i, 0.02, mid), None,
                        [mesh("plane", "#F5F5F5", (1.8, 0, 0.18))]))
    for i, z in enumerate([-18.45, -27.65]):
        kids.append(obj("Kerb%d" % i, (0, 0.06, z), None, [mesh("box", "#9E9E9E", (180, 0.12, 0.2))]))
    for lane in range(2):
        kids.append(obj("Parking%d" % lane, (PARK_X[lane] + 0.5, 0.021, LANE_Z[lane]), None,
                        [mesh("plane", "#FFFFFF", (6.6, 0, 2.6))],
                        [obj("Inner", (0, 0.001, 0), None, [mesh("plane", look["road"], (6.2, 0, 2.2))])]))
    return obj("Road", children=kids)


def paving(look):
    x0, x1, z0, z1 = FENCE
    kids = [ground_plane("Apron", look["apron"], x0, x1, -18.4, z0, 0.011),
            ground_plane("Yard", look["paving"], x0, x1, z0, 4.1, 0.011),
            ground_plane("Lawn", look["lawn"], x0, x1, 4.1, z1, 0.011)]
    for r, z in enumerate(ROW_Z):
        kids.append(ground_plane("Alley%d" % r, look["gravel"], MOURNER_WEST_X - 0.6, MOURNER_EAST_X + 0.6,
                                 z + ALLEY - 0.6, z + ALLEY + 0.6, 0.014))
        kids.append(ground_plane("Walk%d" % r, look["gravel"], -10.8, 10.8, z - 3.6, z - 2.6, 0.014))
    kids.append(ground_plane("QueueLane", look["gravel"], QUEUE_X - 0.6, QUEUE_X + 0.6, 9.3, z1, 0.014))
    kids.append(ground_plane("ExitLane", look["gravel"], MOURNER_EAST_X - 0.6, MOURNER_EAST_X + 0.6,
                             ROW_Z[0] + ALLEY, z1, 0.014))
    kids.append(ground_plane("UrnYard", look["apron"], 20.1, 40.0, -0.5, 28.5, 0.011))
    return obj("Paving", children=kids)


def level(look):
    return obj("Level", children=[road(look), paving(look), fences(look), scenery(look)])


def ground(look):
    x0, x1, z0, z1 = YARD
    return obj("Ground", comps=[
        mesh("plane", look["grass"], (220, 0, 220)),
        {"type": "NavMeshSurface", "center": v3((x0 + x1) / 2, 0, (z0 + z1) / 2),
         "size": v3(x1 - x0, 0, z1 - z0)}])


# ------------------------------------------------------------------------------ offices
def office(name, centre, wall, roof, reception):
    w, d = OFFICE_SIZE
    door_x = -w / 2
    pad_x = OFFICE_PAD_X - centre[0]
    # Hidden in the scene: the game shows a building once it is bought.
    return obj(name, (centre[0], 0, centre[1]), None, None, active=False, children=[
        box("Walls", wall, (w, 3.4, d), (0, 1.7, 0), solid=True, obstacle=True),
        box("Roof", roof, (w + 0.5, 0.4, d + 0.5), (0, 3.6, 0)),
        box("Sign", "#FFD54F", (0.1, 0.6, 2.2), (door_x - 0.06, 3.0, 0)),
        box("WindowN", "#9FC3D6", (0.08, 0.9, 1.0), (door_x - 0.04, 1.8, 1.8)),
        box("WindowS", "#9FC3D6", (0.08, 0.9, 1.0), (door_x - 0.04, 1.8, -1.8)),
        # The doors slide open for figures on layer 6; wings move along the door's local x.
        obj("Door", (door_x, 0, 0), (0, -90, 0),
            [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 1.4], "size": [3.0, 2, 2.8]},
             {"type": "Door", "moveTime": 0.4, "left": f"{name}/Door/left", "right": f"{name}/Door/right",
              "leftStart": -0.45, "rightStart": 0.45, "leftTarget": -1.3, "rightTarget": 1.3}], [
                box("left", "#4E342E", (0.9, 2.2, 0.1), (-0.45, 1.1, 0.06)),
                box("right", "#4E342E", (0.9, 2.2, 0.1), (0.45, 1.1, 0.06))]),
        obj(reception, (pad_x, 0, 0), None,
            [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2.6, 2, 2.6]},
             {"type": reception}],
            [box("Mat", "#8D6E63", (2.4, 0.03, 2.4), (0, 0.02, 0))]),
    ])


def offices(look):
    return [office("StaffOfficeBuilding", STAFF_OFFICE, look["staff"], look["roof"], "StaffOffice"),
            office("BossOfficeBuilding", BOSS_OFFICE, look["boss"], look["boss_roof"], "BossOffice")]


# ------------------------------------------------------------------------------ missions
CHAINS = [  # (list name, mission text, [(target, award), ...]); awards are multiples of 10
    ("CemeteryTask", "Build cemeteries", [(1, 50), (3, 200), (5, 400), (7, 800), (10, 1500)]),
    ("LuxuryCemeteryTask", "Build VIP cemeteries", [(1, 300), (2, 600), (3, 1000), (4, 1800)]),
    ("ConveyorbeltTask", "Build conveyor belts", [(1, 50), (2, 300), (3, 700), (4, 1200)]),
    ("StaffTask", "Hire staff", [(1, 100), (2, 300), (4, 900), (6, 2000)]),
    ("ReceptionTask", "Receive mourners", [(5, 50), (20, 200), (60, 600), (150, 1500), (400, 3000)]),
    ("AshesTask", "Deliver urns", [(5, 100), (20, 300), (60, 800), (150, 1800), (400, 3500)]),
]


def task_data():
    comp = {"type": "TaskData"}
    for chain, (field, text, steps) in enumerate(CHAINS):
        comp[field] = [{"IconName": str(chain), "TaskName": text, "MaxValue": target, "Schedule": 0,
                        "Award": award, "TaskState": 2, "TaskID": chain,
                        "TargetTaskID": i + 1 if i + 1 < len(steps) else -1}
                       for i, (target, award) in enumerate(steps)]
    return obj("TaskData", comps=[comp])


# ------------------------------------------------------------------------------ the scenes
def game_manager_values(scene_type):
    return {"systemType": 0, "sceneType": scene_type, "frameNumber": 60,
            "staffOfficeObj": "StaffOfficeBuilding", "bossOfficeObj": "BossOfficeBuilding",
            "randomNum": []}


def owned_entries(look):
    return [ground(look), level(look), *offices(look), point_manager(), path_manager(), task_data()]


def merge(scene, scene_type, look):
    objects = scene.setdefault("objects", [])
    for entry in objects:
        if entry.get("name") == "GameManager":
            for comp in entry.setdefault("components", []):
                if comp.get("type") == "GameManager":
                    comp.update(game_manager_values(scene_type))
    for entry in owned_entries(look):
        places = [i for i, e in enumerate(objects) if e.get("name") == entry["name"]]
        if not places:
            objects.append(entry)
            continue
        objects[places[0]] = entry  # an owned entry stays where it first stood, once
        for i in reversed(places[1:]):
            del objects[i]
    return scene


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Scenes")
    for file, scene_type, look in (("GameScene.json", 0, "ONE"), ("NewGameScene.json", 1, "TWO")):
        path = os.path.normpath(os.path.join(root, file))
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        write(path, merge(scene, scene_type, LOOKS[look]))
        print("wrote", path)


if __name__ == "__main__":
    main()
