#!/usr/bin/env python3
"""Plans the keyboard script that plays level 9 (the snowy hills) through, with the segment
tools of scripts/walker-pilot. From the repository root after a build:

    QEX=build/qex tests/replays/level9.route.py > tests/replays/level9.script
    QEX=build/qex scripts/make-replay 9 tests/replays/level9.script tests/replays/level9.qrp
"""
import importlib.machinery
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
wp = importlib.machinery.SourceFileLoader(
    "walker_pilot", os.path.join(here, "..", "..", "scripts", "walker-pilot")).load_module()
wp.LEVEL = 9

START = 2250
PIPE = 180  # the steam pipe's cycle: it smokes for the first half, blows for the second


def home(count, from_west):
    if from_west:
        wp.walk_to(START + 110, "ship", key="Right")
    else:
        wp.walk_to(START - 30, "ship", key="Left")
    wp.stop()
    wp.settle(wp.returned(count), 300, f"crystal {count} home", 45)


def fire_east(x, what="fire"):
    wp.jump_at(x - 80, what=what, key="Right")


def fire_west(x, what="fire"):
    wp.jump_at(x + 80, what=what, key="Left")


def pipe_east():
    wp.walk_to(4000, "by the pipe", key="Right")
    wp.wait_phase(PIPE, 1, "pipe quiet")
    wp.walk_to(4330, "past the pipe", key="Right")


def pipe_west():
    wp.walk_to(4330, "by the pipe", key="Left")
    wp.wait_phase(PIPE, 1, "pipe quiet")
    wp.walk_to(4000, "past the pipe", key="Left")


def mines_west():
    wp.jump_at(1760, what="first mines", key="Left")
    wp.jump_at(1560, what="lone mine", key="Left")
    wp.jump_at(1380, what="last mines", key="Left")


def mines_east():
    wp.jump_at(1200, what="last mines back", key="Right")
    wp.jump_at(1410, what="lone mine back", key="Right")
    wp.jump_at(1590, what="first mines back", key="Right")


def route():
    wp.x_now = START
    wp.PLANNED = True
    # Crystal 1, east: over the camp fire, shoot the angler and the penguin.
    fire_east(2680, "camp fire")
    wp.walk_to(2850, "facing the angler", key="Right")
    wp.shoot(2000, what="angler")
    wp.walk_to(3150, "facing the penguin", key="Right")
    wp.shoot(2000, what="penguin")
    wp.walk_to(3870, "crystal 1", key="Right")
    wp.stop(4)
    fire_west(2680, "camp fire back")
    home(1, from_west=False)
    # Crystal 3, far east: past the pipe and the second fire, the angler, the barracks'
    # soldiers and the last penguin.
    fire_east(2680, "camp fire")
    pipe_east()
    fire_east(4480, "second fire")
    wp.walk_to(4620, "facing the second angler", key="Right")
    wp.shoot(2000, what="second angler")
    wp.walk_to(4820, "by the barracks", key="Right")
    wp.shoot(4500, limit=1500, what="three soldiers")
    wp.walk_to(5350, "facing the last penguin", key="Right")
    wp.shoot(2000, what="last penguin")
    wp.walk_to(5770, "crystal 3", key="Right")
    wp.stop(4)
    fire_west(4480, "second fire back")
    pipe_west()
    fire_west(2680, "camp fire back")
    home(2, from_west=False)
    # Crystal 2, west: shoot the penguin, jump the mines, climb the ledges.
    wp.walk_to(2080, "facing the penguin", key="Left")
    wp.shoot(2000, what="west penguin")
    mines_west()
    wp.jump_at(1160, what="first ledge", key="Left")
    wp.jump_at(975, what="second ledge", key="Left")
    wp.walk_to(700, "facing the far angler", key="Left")
    wp.shoot(2000, what="far angler")
    wp.jump_at(650, what="across the gap", key="Left")
    wp.walk_to(330, "crystal 2", key="Left")
    wp.walk_to(250, "off the ledge", key="Left")
    wp.stop()
    wp.settle(lambda r: wp.standing(r) and r["player"]["y"] > 500, 100, "down", 30)
    wp.jump_at(920, what="first ledge back", key="Right")
    wp.walk_to(1130, "off the first ledge", key="Right")
    mines_east()
    home(3, from_west=True)
    wp.level_complete()


if __name__ == "__main__":
    route()
    print(wp.script([], wp.now + 10), end="")
