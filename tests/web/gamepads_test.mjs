// Gamepads in the browser page: a scripted navigator.getGamepads stands in
// for the pads, and what they press must play the game frame for frame as the
// replay tool plays the keys of the desktop's mapping: the buttons, the stick
// with its dead zone and hysteresis, Back with Start, several pads,
// unplugging, and the focus.
//   node gamepads_test.mjs build/web/app/web/index.html drelk-replay.wasm work-folder
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { assertSamePicture, canvasFrame, replayer, servedPages, stepFrames } from './page_harness.mjs';

const [pagePath, replayTool, workFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(workFolder, { recursive: true });
const replayFrame = replayer(replayTool, workFolder);

// The standard layout's buttons the game uses.
const A = 0;
const B = 1;
const BACK = 8;
const START = 9;
const D_LEFT = 14;
const D_RIGHT = 15;

const served = servedPages(pagePath);

// A page (?manual) whose navigator.getGamepads gives the pads that
// setPad(index, { buttons, x, mapping }) put there; setPad(index, null)
// unplugs one.
async function openPage() {
    const page = await served.newPage();
    await page.evaluateOnNewDocument(() => {
        const pads = [null, null, null, null];
        navigator.getGamepads = () => pads.slice();
        window.setPad = (index, state) => {
            pads[index] = state && {
                index, connected: true, id: `scripted pad ${index}`, mapping: state.mapping ?? 'standard',
                buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: state.buttons.includes(i),
                                                                 value: state.buttons.includes(i) ? 1 : 0 })),
                axes: [state.x ?? 0, 0, 0, 0],
            };
        };
    });
    await page.goto(`${served.address}?manual`);
    await page.waitForFunction(() => window.drelk?.ready);
    const setPad = (index, state) => page.evaluate((i, s) => window.setPad(i, s), index, state);
    return { page, setPad, step: (count) => stepFrames(page, count) };
}

// Runs a table of pad changes: each row sets a pad, steps frames, and adds
// the key events the desktop mapping gives for it (one per frame step, from
// the frame the change came before) to the script whose replay the picture
// must then equal. The script goes on from the one given, and is returned.
async function play(page, setPad, step, rows, what, script = '') {
    for (const { pad = 0, state, frames, keys = '' } of rows) {
        await setPad(pad, state);
        await step(frames);
        script += keys;
        const { frames: at, rgb } = await canvasFrame(page);
        assertSamePicture(rgb, replayFrame(at, script), `${what}, frame ${at}: pad ${pad} ${JSON.stringify(state)}`);
    }
    return script;
}

const idle = { buttons: [] };

test('buttons, d-pad and stick play as the keys of the desktop mapping, with the stick\'s hysteresis', async () => {
    const { page, setPad, step } = await openPage();
    await step(10);
    await play(page, setPad, step, [
        { state: { buttons: [START] }, frames: 1, keys: '10 down escape\n' },
        { state: idle, frames: 9, keys: '11 up escape\n' },
        { state: { buttons: [], x: 0.6 }, frames: 5, keys: '20 down right\n' },
        { state: { buttons: [], x: 0.3 }, frames: 5 },                         // between the thresholds: held
        { state: { buttons: [], x: 0.2 }, frames: 5, keys: '30 up right\n' },   // within a quarter: let go
        { state: { buttons: [], x: -0.45 }, frames: 5 },                        // short of half way: nothing
        { state: { buttons: [], x: -1 }, frames: 5, keys: '40 down left\n' },
        { state: { buttons: [A], x: -0.3 }, frames: 5, keys: '45 down 1\n' },
        { state: { buttons: [B, D_RIGHT], x: 0 }, frames: 5, keys: '50 up left\n51 up 1\n52 down right\n53 down 2\n' },
        { state: { buttons: [D_LEFT] }, frames: 5, keys: '55 up right\n56 up 2\n57 down left\n' },
        { state: idle, frames: 5, keys: '60 up left\n' },
        { state: { buttons: [BACK] }, frames: 5, keys: '65 down multiply\n' },
        { state: idle, frames: 5, keys: '70 up multiply\n' },
        { state: { buttons: [BACK] }, frames: 5, keys: '75 down multiply\n' },
        { state: idle, frames: 5, keys: '80 up multiply\n' },
    ], 'one pad');
    await page.close();
});

test('Start pressed while Back is held abandons; Start first is a plain start', async () => {
    const { page, setPad, step } = await openPage();
    await step(10);
    await play(page, setPad, step, [
        { state: { buttons: [START] }, frames: 2, keys: '10 down escape\n' },
        { state: { buttons: [START, BACK] }, frames: 2, keys: '12 down multiply\n' },
        { state: idle, frames: 6, keys: '14 up multiply\n15 up escape\n' },
        { state: { buttons: [A] }, frames: 10, keys: '20 down 1\n' },
        { state: { buttons: [BACK] }, frames: 2, keys: '30 up 1\n31 down multiply\n' },
        { state: { buttons: [BACK, START] }, frames: 2, keys: '32 down subtract\n' },
        { state: { buttons: [START] }, frames: 2, keys: '34 up multiply\n' },
        { state: idle, frames: 10, keys: '36 up subtract\n' },
    ], 'Back with Start');
    await page.close();
});

test('several pads drive the game; unplugging one lets go of what it alone held; other layouts are not read', async () => {
    const { page, setPad, step } = await openPage();
    await step(10);
    await play(page, setPad, step, [
        { state: { buttons: [START] }, frames: 1, keys: '10 down escape\n' },
        { state: idle, frames: 9, keys: '11 up escape\n' },
        { pad: 2, state: { buttons: [A, D_RIGHT] }, frames: 5, keys: '20 down right\n21 down 1\n' },
        { pad: 0, state: { buttons: [A] }, frames: 5 },
        { pad: 2, state: null, frames: 5, keys: '30 up right\n' },
        { pad: 3, state: { buttons: [D_LEFT], mapping: '' }, frames: 5 },
        { pad: 0, state: null, frames: 5, keys: '40 up 1\n' },
        { pad: 2, state: { buttons: [B] }, frames: 5, keys: '45 down 2\n' },
    ], 'several pads');
    await page.close();
});

test('from a focus loss until the focus returns the pads hold nothing', async () => {
    const { page, setPad, step } = await openPage();
    await step(10);
    let script = await play(page, setPad, step, [
        { state: { buttons: [START] }, frames: 1, keys: '10 down escape\n' },
        { state: idle, frames: 9, keys: '11 up escape\n' },
        { state: { buttons: [A] }, frames: 5, keys: '20 down 1\n' },
    ], 'before the loss');
    // At the loss the pads let go of what they held, and what they press
    // meanwhile counts for nothing; the loss pauses the game, as on the desktop.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    script += '25 up 1\n27 down multiply\n28 up multiply\n';
    script = await play(page, setPad, step, [
        { state: { buttons: [A, B] }, frames: 10 },
    ], 'without the focus', script);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await step(5);
    script += '35 down 1\n36 down 2\n';
    const { frames, rgb } = await canvasFrame(page);
    assertSamePicture(rgb, replayFrame(frames, script), `frame ${frames}: the focus back`);
    await page.close();
});

test('no error reached the console', () => {
    assert.deepEqual(served.consoleErrors, []);
});
