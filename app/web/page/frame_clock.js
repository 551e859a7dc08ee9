// FrameClock: on each animation frame of the page, whether the game takes a
// frame step. One step each time a frame period has passed, whatever the
// display's refresh rate (30 steps a second on 60, 120 and 144 Hz displays);
// after a stall it makes up one frame at most, then keeps its rhythm.

// Animation frames arrive with some jitter; one this early still counts as on
// time, so that a 60 Hz display steps on every second frame, not now and then
// on the third.
const EARLY_MS = 1;

export class FrameClock {
    constructor(periodMs) {
        this.periodMs = periodMs;
        this.dueMs = null;  // when the next step is due
    }

    // True when a step is due at this animation frame's time (milliseconds).
    tick(nowMs) {
        if (this.dueMs === null) this.dueMs = nowMs;
        // Behind by more than a period: the time in between is given up, so the
        // game steps now and once more on the next animation frame.
        if (nowMs - this.dueMs > this.periodMs) this.dueMs = nowMs - this.periodMs;
        if (nowMs < this.dueMs - EARLY_MS) return false;
        this.dueMs += this.periodMs;
        return true;
    }
}
