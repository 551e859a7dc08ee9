#!/usr/bin/env python3
"""Writes play_10min.txt: ten minutes (18,000 frames) of open-loop play.

Each round taps escape twice (back to the title after a crash, then start a
game; both taps do nothing while the ship still flies), turns the exhaust
towards straight down, and then flies in bursts: thrust for a few frames, coast
for a few more, with short turns either way that drift back towards vertical
and now and then swing the exhaust up to blast the rock overhead. Nothing
steers by what happens on screen, so the ship crashes sooner or later, and the
next round's taps restart the game. The script is committed; rerun this only to
make a new one (python3 make_play_10min.py > play_10min.txt).
"""
import random

FRAMES = 18000
SEED = 2026

rng = random.Random(SEED)
events = []  # (frame, order, action, key)


def press(key, frame, hold):
    events.append((frame, len(events), "down", key))
    events.append((frame + hold, len(events), "up", key))


frame = 30
while frame < FRAMES - 400:
    press("escape", frame, 2)
    press("escape", frame + 25, 2)
    frame += 40
    # The game starts with the exhaust at 704: four left turns make it 768.
    press("left", frame, 4)
    frame += 6
    angle = 768
    round_end = frame + rng.randint(250, 900)
    while frame < round_end:
        thrust = rng.randint(3, 11)
        coast = rng.randint(8, 26)
        press(rng.choice(["1", "1", "1", "2", "numpad1"]), frame, thrust)
        turn = rng.random()
        if turn < 0.08:
            # Swing the exhaust up for a moment, then back.
            press("left", frame + 1, 16)
            press("right", frame + thrust + coast + 1, 16)
            coast += 18
        elif turn < 0.6:
            steps = rng.randint(1, 5)
            towards_vertical = angle > 768 + 32 or (angle >= 768 - 32 and rng.random() < 0.5)
            key = "right" if towards_vertical else "left"
            press(key, frame + 1, steps)
            angle += -16 * steps if key == "right" else 16 * steps
        frame += thrust + coast

print("# Ten minutes of play: rounds of start, fly in bursts, crash, restart.")
print("# Made by make_play_10min.py (seed %d); it does not look at the game." % SEED)
for f, _, action, key in sorted(events):
    if f < FRAMES:
        print(f, action, key)
