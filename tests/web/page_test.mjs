// The browser page in headless Chromium (the system's, driven by puppeteer-core),
// served from 127.0.0.1: what it shows against the replay tool's frames, the
// keys, the focus, the scaling and the console.
//   node page_test.mjs build/web/app/web/index.html drelk-replay.wasm work-folder
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { serve } from '../../scripts/serve-web.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [pagePath, replayTool, workFolder] = process.argv.slice(2).map((path) => resolve(path));
const WIDTH = 320;
const HEIGHT = 240;

mkdirSync(workFolder, { recursive: true });

// The last frame of a replay of the script text, as RGB bytes: the replay
// tool's PNG (stored deflate, filter 0 on every row), each channel cut back to
// the 5 or 6 bits of the frame buffer, which is what the page shows.
function replayFrame(frames, script = '') {
    const name = `replay_${frames}_${Buffer.from(script).toString('hex').slice(0, 40)}`;
    const scriptPath = join(workFolder, `${name}.txt`);
    const pngPath = join(workFolder, `${name}.png`);
    writeFileSync(scriptPath, script);
    execFileSync('node', [join(here, '../../scripts/wasi-run.mjs'), replayTool, '--input', scriptPath,
                          '--frames', String(frames), '--png', pngPath]);
    const png = readFileSync(pngPath);
    const chunks = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(chunks));
    const rgb = Buffer.alloc(WIDTH * HEIGHT * 3);
    const cut = [0xF8, 0xFC, 0xF8];
    for (let y = 0; y < HEIGHT; y++) {
        const row = y * (1 + WIDTH * 3);
        assert.equal(raw[row], 0, 'the replay PNG uses filter 0');
        for (let i = 0; i < WIDTH * 3; i++) rgb[y * WIDTH * 3 + i] = raw[row + 1 + i] & cut[i % 3];
    }
    return rgb;
}

// The canvas's own pixels (RGB) and the frames run so far, read at one moment.
async function canvasFrame(page) {
    const { frames, base64 } = await page.evaluate(() => {
        const canvas = document.getElementById('picture');
        const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return { frames: window.drelk.framesRun, base64: btoa(text) };
    });
    return { frames, rgb: Buffer.from(base64, 'base64') };
}

function assertSamePicture(actual, expected, what) {
    const at = actual.findIndex((byte, i) => byte !== expected[i]);
    if (at >= 0) {
        const pixel = Math.floor(at / 3);
        assert.fail(`${what}: pixel (${pixel % WIDTH}, ${Math.floor(pixel / WIDTH)}) differs: ` +
                    `${[...actual.subarray(pixel * 3, pixel * 3 + 3)]} on the page, ` +
                    `${[...expected.subarray(pixel * 3, pixel * 3 + 3)]} in the replay`);
    }
}

let server;
let browser;
let address;
const consoleErrors = [];

before(async () => {
    server = await serve(dirname(pagePath), 0);
    address = `http://127.0.0.1:${server.address().port}/`;
    browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu'],
    });
});

after(async () => {
    await browser?.close();
    server?.close();
});

async function openPage(query = '') {
    const page = await browser.newPage();
    page.on('console', (message) => {
        if (message.type() === 'error') consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => consoleErrors.push(error.message));
    await page.goto(address + query);
    await page.waitForFunction(() => window.drelk?.ready);
    return page;
}

const step = (page, count) => page.evaluate((n) => window.drelk.stepFrames(n), count);

test('after load the canvas shows the title, frame for frame as the replay tool', async () => {
    const page = await openPage();
    await page.waitForFunction(() => window.drelk.framesRun >= 45);
    const { frames, rgb } = await canvasFrame(page);
    assertSamePicture(rgb, replayFrame(frames), `the title after ${frames} frames`);
    assert.ok(rgb.some((byte) => byte !== 0), 'the title is not black');
    await page.close();
});

test('the page runs from a file as well, without a server', async () => {
    const page = await browser.newPage();
    page.on('pageerror', (error) => consoleErrors.push(error.message));
    await page.goto(`file://${pagePath}`);
    await page.waitForFunction(() => window.drelk?.framesRun >= 2);
    const { frames, rgb } = await canvasFrame(page);
    assertSamePicture(rgb, replayFrame(frames), `the title after ${frames} frames`);
    await page.close();
});

test('the test hook steps exactly N frames: the picture is the replay tool\'s frame N', async () => {
    const page = await openPage('?manual');
    await step(page, 100);
    const { frames, rgb } = await canvasFrame(page);
    assert.equal(frames, 100);
    assertSamePicture(rgb, replayFrame(100), 'frame 100');
    await page.close();
});

// Each page event reaches the game in the next frame step, one per step, as
// one window message per loop pass does on the desktop.
const START_AND_TURN = '10 down escape\n11 up escape\n21 down left\n';

async function startAndTurn(page) {
    await step(page, 10);
    await page.keyboard.down('Escape');
    await step(page, 1);
    await page.keyboard.up('Escape');
    await step(page, 10);
    await page.keyboard.down('ArrowLeft');
    await step(page, 5);
}

test('Escape starts a game and the left cursor key turns the ship', async () => {
    const page = await openPage('?manual');
    await startAndTurn(page);
    await step(page, 10);
    const { frames, rgb } = await canvasFrame(page);
    assert.equal(frames, 36);
    assertSamePicture(rgb, replayFrame(36, START_AND_TURN), 'a game turning left');
    assert.notDeepEqual(rgb, replayFrame(36, '10 down escape\n11 up escape\n'), 'the ship turned');
    assert.notDeepEqual(rgb, replayFrame(36), 'the game started');
    await page.close();
});

test('a blur releases the held keys and pauses the game in flight', async () => {
    const page = await openPage('?manual');
    await startAndTurn(page);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await step(page, 20);
    const paused = await canvasFrame(page);
    assert.equal(paused.frames, 46);
    // The frame of the loss releases the left key; the game answers with the
    // pause key, pressed in the next pass and released in the one after.
    assertSamePicture(paused.rgb, replayFrame(46, `${START_AND_TURN}26 up left\n27 down multiply\n28 up multiply\n`),
                      'left released and the game paused at the blur');
    await step(page, 30);
    assertSamePicture((await canvasFrame(page)).rgb, paused.rgb, 'the paused game stands still');
    assert.notDeepEqual(paused.rgb, replayFrame(46, `${START_AND_TURN}26 up left\n`), 'the game paused');
    await page.close();
});

test('an alias key acts as the key it stands for: P pauses and resumes', async () => {
    const page = await openPage('?manual');
    await startAndTurn(page);
    await page.keyboard.press('KeyP');
    await step(page, 10);
    const { frames, rgb } = await canvasFrame(page);
    assert.equal(frames, 36);
    const pausedByP = `${START_AND_TURN}26 down multiply\n27 up multiply\n`;
    assertSamePicture(rgb, replayFrame(36, pausedByP), 'paused by P');
    await page.keyboard.press('KeyP');
    await step(page, 10);
    const resumed = await canvasFrame(page);
    assertSamePicture(resumed.rgb, replayFrame(46, `${pausedByP}36 down multiply\n37 up multiply\n`),
                      'resumed by P');
    assert.notDeepEqual(resumed.rgb, rgb, 'the game moves again');
    await page.close();
});

test('the quit key ends the game; a key starts it again from the title', async () => {
    const page = await openPage('?manual');
    await step(page, 10);
    await page.keyboard.press('Digit4');
    await step(page, 3);
    assert.equal(await page.evaluate(() => window.drelk.ended), true, 'ended after the release of 4');
    assert.equal(await page.$eval('#ended', (note) => note.hidden), false, 'the page says so');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => !window.drelk.ended);
    const before = await page.evaluate(() => window.drelk.framesRun);
    await step(page, 50);
    const { frames, rgb } = await canvasFrame(page);
    assert.equal(frames - before, 50);
    assertSamePicture(rgb, replayFrame(50), 'the title 50 frames into the new game');
    await page.close();
});

test('the picture is scaled by whole numbers to fit, with crisp pixels', async () => {
    const page = await openPage('?manual');
    const sizes = [[400, 330, 1], [800, 600, 1], [1000, 900, 1], [1920, 1080, 1], [300, 200, 1], [1280, 800, 1.5],
                   [1024, 768, 2]];
    for (const [width, height, deviceScaleFactor] of sizes) {
        await page.setViewport({ width, height, deviceScaleFactor });
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
        const shown = await page.evaluate(() => {
            const stage = document.getElementById('stage');
            const box = document.getElementById('picture').getBoundingClientRect();
            return { width: box.width, height: box.height, stageWidth: stage.clientWidth,
                     stageHeight: stage.clientHeight,
                     rendering: getComputedStyle(document.getElementById('picture')).imageRendering };
        });
        const what = `${width} x ${height} at ${deviceScaleFactor}`;
        const scale = shown.width * deviceScaleFactor / WIDTH;
        assert.ok(Number.isInteger(Math.round(scale * 1000) / 1000) && scale >= 1, `${what}: scale ${scale}`);
        assert.ok(Math.abs(shown.height * deviceScaleFactor - HEIGHT * scale) < 0.01, `${what}: aspect`);
        const fits = (k) => WIDTH * k <= shown.stageWidth * deviceScaleFactor &&
                            HEIGHT * k <= shown.stageHeight * deviceScaleFactor;
        assert.ok(scale === 1 || fits(Math.round(scale)), `${what}: scale ${scale} fits`);
        assert.ok(!fits(Math.round(scale) + 1), `${what}: scale ${scale} is the largest that fits`);
        assert.equal(shown.rendering, 'pixelated', what);
    }
    await page.close();
});

test('F11, Alt+Enter and the button switch to fullscreen and back', async () => {
    const page = await openPage('?manual');
    const fullscreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await fullscreen(), 'stage');
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('Enter');
    await page.keyboard.up('AltLeft');
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await fullscreen(), 'stage');
    // Enter is an alias of Escape, which starts a game on release: the
    // fullscreen keys must not reach the game.
    await step(page, 40);
    assertSamePicture((await canvasFrame(page)).rgb, replayFrame(40), 'still the title');
    await page.close();
});

// The theatre: a run opened with the button, then seeks, steps and a step
// back, one key per pair of frame steps (down and up), each picture the
// replay tool's frame of the run.
test('a run opened from a file plays in the theatre, every frame shown the replay tool\'s', async () => {
    const page = await openPage('?manual');
    await step(page, 5);
    const openFile = async (path) => {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-run')]);
        await chooser.accept([path]);
    };
    await openFile(join(here, '../golden/title.trace'));
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.match(await page.$eval('#message', (note) => note.textContent), /title.trace is not a run/);
    assert.equal(await page.$eval('#theatre-bar', (bar) => bar.hidden), true, 'the theatre stays closed');
    const notARun = consoleErrors.findIndex((line) => line.startsWith('drelk: not a run: line 1: '));
    assert.ok(notARun >= 0, 'the console has the one line');
    consoleErrors.splice(notARun, 1);

    const runPath = join(here, '../scripts/golden_crash_restart.txt');  // 420 frames
    const run = readFileSync(runPath, 'utf8');
    await openFile(runPath);
    await page.waitForFunction(() => !document.getElementById('theatre-bar').hidden);
    const moves = [['Space', 0], ['End', 419], ['PageUp', 119], ['ArrowLeft', 118], ['Home', 0],
                   ['ArrowRight', 1], ['ArrowRight', 2], ['ArrowRight', 3], ['ArrowLeft', 2]];
    for (const [key, frame] of moves) {
        await page.keyboard.press(key);
        await step(page, 2);
        assertSamePicture((await canvasFrame(page)).rgb, replayFrame(frame + 1, run), `${key}: frame ${frame}`);
        assert.match(await page.$eval('#theatre-bar', (bar) => bar.textContent), new RegExp(`frame ${frame}\n`));
    }
    await page.keyboard.press('Escape');
    await step(page, 2);
    assert.equal(await page.$eval('#theatre-bar', (bar) => bar.hidden), true, 'Escape leaves the theatre');
    await page.close();
});

test('no error reached the console', () => {
    assert.deepEqual(consoleErrors, []);
});
