// FrameClock: 30 steps a second whatever the display's refresh rate, and no
// more than one frame made up after a stall.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FrameClock } from '../../app/web/page/frame_clock.js';

const PERIOD_MS = 1000 / 30;

// Animation-frame times of a display at hz for the given seconds, each up to
// jitterMs late or early (a fixed pattern, so the test is the same every run).
function animationFrames(hz, seconds, jitterMs = 0) {
    const times = [];
    for (let i = 0; i < hz * seconds; i++) times.push(1000 + (i * 1000) / hz + jitterMs * Math.sin(i * 1.7));
    return times;
}

function stepTimes(clock, times) {
    return times.filter((now) => clock.tick(now));
}

test('30 steps a second on 60, 120 and 144 Hz displays, with and without jitter', () => {
    for (const hz of [60, 120, 144]) {
        for (const jitterMs of [0, 0.5]) {
            const steps = stepTimes(new FrameClock(PERIOD_MS), animationFrames(hz, 10, jitterMs));
            const what = `${hz} Hz, jitter ${jitterMs} ms`;
            assert.ok(Math.abs(steps.length - 300) <= 1, `${what}: ${steps.length} steps in 10 s`);
            // Evenly spread: never two steps in one display frame, never a
            // gap of more than a period and a display frame.
            const gaps = steps.slice(1).map((time, i) => time - steps[i]);
            assert.ok(Math.min(...gaps) > 1000 / hz, `${what}: shortest gap ${Math.min(...gaps)} ms`);
            assert.ok(Math.max(...gaps) < PERIOD_MS + 1000 / hz + 2 * jitterMs + 0.01,
                      `${what}: longest gap ${Math.max(...gaps)} ms`);
        }
    }
});

test('60 Hz: a step on every second display frame', () => {
    const times = animationFrames(60, 2, 0.5);
    const clock = new FrameClock(PERIOD_MS);
    const stepped = times.map((now) => clock.tick(now));
    assert.deepEqual(stepped, times.map((_, i) => i % 2 === 0));
});

test('after a stall one frame is made up, then the rhythm goes on', () => {
    for (const hz of [60, 144]) {
        const clock = new FrameClock(PERIOD_MS);
        stepTimes(clock, animationFrames(hz, 1));
        // Half a second without animation frames (the page was busy).
        const resumed = animationFrames(hz, 2).map((time) => time + 1500);
        const steps = stepTimes(clock, resumed);
        const firstSecond = steps.filter((time) => time < resumed[0] + 1000);
        assert.equal(steps[0], resumed[0], `${hz} Hz: a step at once`);
        assert.equal(steps[1], resumed[1], `${hz} Hz: the one frame made up on the next display frame`);
        assert.ok(Math.abs(firstSecond.length - 31) <= 1, `${hz} Hz: ${firstSecond.length} steps in the first second`);
    }
});
