#!/usr/bin/env python3
"""Plans the keyboard script that plays level 12 (the candy hills) through, with the segment
tools of scripts/walker-pilot. From the repository root after a build:

    QEX=build/qex tests/replays/level12.route.py > tests/replays/level12.script
    QEX=build/qex scripts/make-replay 12 tests/replays/level12.script tests/replays/level12.qrp
"""
import importlib.machinery
import os

here = os.path.dirname(os.path.abspath(__file__))
wp = importlib.machinery.SourceFileLoader(
    "walker_pilot", os.path.join(here, "..", "..", "scripts", "walker-pilot")).load_module()
wp.LEVEL = 12

START = 2000
LIFT = 300  # the wafer lift's cycle: up from tick 245 of it, at the top from tick 92
DANCE = 116  # a dancer's cycle: its ring of bullets leaves at tick 97 of the level's clock


def home(count, from_west):
    if from_west:
        wp.walk_to(START + 110, "ship", key="Right")
    else:
        wp.walk_to(START - 30, "ship", key="Left")
    wp.stop()
    wp.settle(wp.returned(count), 300, f"crystal {count} home", 45)


def chicken_box(stand, key, what):
    """Steps into a chicken box's reach and shoots the chicken it lets out as it swoops."""
    wp.rocket_tree(stand, key, what)


def shoot_both(points, first, what, every=15, limit=900):
    """Shoots until the score has grown by `points`, turning round every `every` ticks: a pogo
    hops over the man as often as it lands in front of him. `first` is the way he faces."""
    wp.stop(0)
    r = wp.until(lambda r: True, limit=2, what=what + " start")
    wp.sync(r)
    target = r["player"]["score"] + points
    other = {"Left": "Right", "Right": "Left"}

    def events(a, b):
        out = wp.taps(a, b)
        key = first
        for t in range(a + 1, b, every - every % 3):
            out += [(t, "down", key), (t + 1, "up", key)]
            key = other[key]
        return out

    r = wp.until(lambda r: r["player"]["score"] >= target, limit=limit, what=what,
                 extra_from=events)
    wp.events.append((wp.now, "up", wp.FIRE))
    for key in other:
        last = [e for e in wp.events if e[2] == key]
        if last and max(last)[1] == "down":
            wp.events.append((wp.now, "up", key))
    wp.sync(r)


def dancer(wait, stand, key, what):
    """Waits out of sight of a dancer for its ring, then walks up and shoots it before the
    next one: bullets that leave outside the view are gone at once."""
    wp.walk_to(wait, what + " out of sight", key=key)
    wp.wait_phase(DANCE, 100, what + " ring gone")
    wp.walk_to(stand, what + " reach", key=key)
    wp.shoot(3000, what=what)


def route():
    wp.x_now = START
    wp.PLANNED = True
    # Crystal 2, east: the first box, the pogo, the spider, up the wafer lift past the angel.
    chicken_box(2100, "Right", "first box")
    wp.walk_to(2470, "facing the pogo", key="Right")
    wp.shoot(2000, limit=900, what="pogo")
    wp.walk_to(2800, "facing the spider", key="Right")
    wp.shoot(1000, what="spider")
    wp.walk_to(3000, "facing the second pogo", key="Right")
    wp.shoot(2000, what="second pogo")
    wp.walk_to(3560, "by the lift", key="Right")
    wp.stop()
    wp.wait_for(lambda t: t % LIFT == 245, LIFT + 20, "lift coming down")
    wp.walk_to(3450, "onto the lift", key="Left")
    wp.stop()
    wp.wait_for(lambda t: t % LIFT == 92, LIFT + 20, "lift at the top")
    wp.sync(wp.until(lambda r: True, limit=2, what="on the lift"))
    wp.shoot(1000, what="ledge angel")
    wp.walk_to(3150, "crystal 2", key="Left")
    wp.walk_to(3090, "off the ledge", key="Left")
    wp.stop()
    wp.sync(wp.until(lambda r: wp.standing(r) and r["player"]["y"] > 500, limit=100,
                     what="down"))
    chicken_box(2750, "Left", "first box back")
    home(1, from_west=False)
    # Crystal 1, far east: the dancer and an angel.
    chicken_box(2100, "Right", "first box")
    dancer(3600, 3820, "Right", "dancer")
    wp.walk_to(3950, "facing the angel", key="Right")
    wp.shoot(1000, what="far angel")
    wp.walk_to(4270, "crystal 1", key="Right")
    wp.stop(4)
    chicken_box(2750, "Left", "first box back")
    home(2, from_west=False)
    # Crystal 3, west: the pogo, two spiders, the dancer, the third box and its angel.
    wp.walk_to(1750, "facing the west pogo", key="Left")
    wp.shoot(2000, what="west pogo")
    wp.walk_to(1450, "facing the spiders", key="Left")
    wp.shoot(2000, what="two spiders")
    dancer(1300, 1080, "Left", "west dancer")
    chicken_box(1029, "Left", "third box")
    wp.walk_to(800, "facing the angel", key="Left")
    wp.shoot(1000, what="west angel")
    wp.walk_to(320, "crystal 3", key="Left")
    wp.stop(4)
    chicken_box(450, "Right", "third box back")
    home(3, from_west=True)
    wp.level_complete()


if __name__ == "__main__":
    route()
    print(wp.script([], wp.now + 10), end="")
