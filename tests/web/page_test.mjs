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
import { deflateRawSync } from 'node:zlib';

import { serve } from '../../scripts/serve-web.mjs';
import { HEIGHT, WIDTH, assertSamePicture, canvasFrame, launchChromium, replayer, stepFrames } from './page_harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [pagePath, replayTool, workFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(workFolder, { recursive: true });
const replayFrame = replayer(replayTool, workFolder);

let server;
let browser;
let address;
const consoleErrors = [];

before(async () => {
    server = await serve(dirname(pagePath), 0);
    address = `http://127.0.0.1:${server.address().port}/`;
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    server?.close();
});

// A new page at the address with the query; prepare, when given, runs in the
// page before its own script.
async function openPage(query = '', prepare = null) {
    const page = await browser.newPage();
    page.on('console', (message) => {
        if (message.type() === 'error') consoleErrors.push(message.text());
    });
    page.on('pageerror', (error) => consoleErrors.push(error.message));
    if (prepare) await page.evaluateOnNewDocument(prepare);
    await page.goto(address + query);
    await page.waitForFunction(() => window.drelk?.ready);
    return page;
}

const step = stepFrames;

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

// Escape held in the title for 10 s with the usual key repeat (a first repeat
// after 500 ms, then one every 30 ms: a little faster than the frame steps),
// then let go: the game starts in the frame step after the release, as in the
// replay of the same press and release, whatever the repeats queued.
test('a held key\'s repeats never delay its release', async () => {
    const page = await openPage('?manual');
    await step(page, 10);
    await page.keyboard.down('Escape');
    const frameMs = 1000 / 30;
    let repeatMs = 500;
    for (let frame = 0; frame < 300; frame++) {
        for (; repeatMs < Math.min((frame + 1) * frameMs, 10000); repeatMs += 30) await page.keyboard.down('Escape');
        await step(page, 1);
    }
    await page.keyboard.up('Escape');
    await step(page, 30);
    const { frames, rgb } = await canvasFrame(page);
    assert.equal(frames, 340);
    const late = [0, 1, 2].find((frame) => {
        const expected = replayFrame(340, `10 down escape\n${310 + frame} up escape\n`);
        return rgb.every((byte, i) => byte === expected[i]);
    });
    console.log(`# the release reached the game ${late ?? 'more than 2'} frames after the frame step it came before`);
    assert.notEqual(late, undefined, 'the game started within 2 frames of the release');
    await page.close();
});

// Untrusted key events, which the browser itself never acts on: whether the
// page kept each from the browser (preventDefault).
async function keptFromBrowser(page, keys) {
    return page.evaluate((keys) => keys.map(([type, init]) =>
        !window.dispatchEvent(new KeyboardEvent(type, { ...init, cancelable: true }))), keys);
}

test('keys with Ctrl, Alt or Meta are the browser\'s; a key held before them is still let go', async () => {
    const page = await openPage('?manual');
    const shortcuts = [['KeyR', 'ctrlKey'], ['KeyL', 'ctrlKey'], ['Digit1', 'ctrlKey'], ['Digit4', 'ctrlKey'],
                       ['Digit4', 'altKey'], ['ArrowLeft', 'altKey'], ['KeyR', 'metaKey'], ['Escape', 'ctrlKey']];
    const events = shortcuts.flatMap(([code, modifier]) => [['keydown', { code, [modifier]: true }],
                                                            ['keyup', { code, [modifier]: true }]]);
    const kept = await keptFromBrowser(page, events);
    assert.deepEqual(kept.filter((_, i) => i % 2 === 0), shortcuts.map(() => false), 'every shortcut is the browser\'s');
    await step(page, 5);
    assert.equal(await page.evaluate(() => window.drelk.ended), false, 'Ctrl+4 and Alt+4 quit nothing');
    assertSamePicture((await canvasFrame(page)).rgb, replayFrame(5), 'the title, nothing started by Ctrl+Escape');
    assert.deepEqual(await keptFromBrowser(page, [['keydown', { code: 'Digit3' }], ['keyup', { code: 'Digit3' }]]),
                     [true, true], 'a game key alone is still the game\'s');

    await page.close();
    const turning = await openPage('?manual');
    await startAndTurn(turning);
    await turning.keyboard.down('ControlLeft');
    await turning.keyboard.up('ArrowLeft');
    await turning.keyboard.up('ControlLeft');
    await step(turning, 10);
    assertSamePicture((await canvasFrame(turning)).rgb, replayFrame(36, `${START_AND_TURN}26 up left\n`),
                      'left let go while Ctrl was down');
    await turning.close();
});

// The page's calls of the keyboard lock, in order: the codes locked, or null
// for an unlock. (Headless Chromium leaves fullscreen on no key, locked or not.)
function watchKeyboardLock() {
    window.keyboardLocks = [];
    const { keyboard } = navigator;
    const lock = keyboard.lock.bind(keyboard);
    const unlock = keyboard.unlock.bind(keyboard);
    keyboard.lock = (codes) => {
        window.keyboardLocks.push(codes);
        return lock(codes);
    };
    keyboard.unlock = () => {
        window.keyboardLocks.push(null);
        unlock();
    };
}

test('in fullscreen Escape is the game\'s start key, and the page says how to leave', async () => {
    const page = await openPage('?manual', watchKeyboardLock);
    await step(page, 10);
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForFunction(() => window.keyboardLocks.length > 0);
    assert.deepEqual(await page.evaluate(() => window.keyboardLocks), [['Escape']], 'Escape locked');
    assert.equal(await page.$eval('#leave', (note) => note.hidden), false, 'the way out is shown');
    assert.match(await page.$eval('#leave', (note) => note.textContent), /F11 or Alt\+Enter leaves fullscreen/);
    await page.keyboard.down('Escape');
    await step(page, 1);
    await page.keyboard.up('Escape');
    await step(page, 29);
    assertSamePicture((await canvasFrame(page)).rgb, replayFrame(40, '10 down escape\n11 up escape\n'),
                      'Escape started a game');
    assert.equal(await page.evaluate(() => document.fullscreenElement?.id ?? null), 'stage', 'still fullscreen');
    // The numeric pad's Enter with Alt leaves, as Alt+Enter does.
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('NumpadEnter');
    await page.keyboard.up('AltLeft');
    await page.waitForFunction(() => document.fullscreenElement === null);
    assert.equal(await page.$eval('#leave', (note) => note.hidden), true);
    assert.deepEqual(await page.evaluate(() => window.keyboardLocks), [['Escape'], null], 'and let go');
    await page.close();
});

// Faults of the module, made in the page before its script runs: the frame
// step traps when trapNow is set, and the next failStarts starts fail.
function injectFaults() {
    const instantiate = WebAssembly.instantiate;
    window.faults = { trapNow: false, failStarts: 0 };
    WebAssembly.instantiate = async (...args) => {
        if (window.faults.failStarts > 0) {
            window.faults.failStarts--;
            throw new Error('out of memory');
        }
        const { module, instance } = await instantiate(...args);
        const exports = { ...instance.exports };
        exports.drelk_frame = () => {
            if (window.faults.trapNow) throw new WebAssembly.RuntimeError('unreachable');
            return instance.exports.drelk_frame();
        };
        return { module, instance: { exports } };
    };
}

test('a frame step that traps, and a start again that fails, show a note; a key starts the game again', async () => {
    const page = await openPage('?manual', injectFaults);
    const note = () => page.$eval('#ended', (shown) => (shown.hidden ? null : shown.textContent));
    await step(page, 5);
    await page.evaluate(() => { window.faults.trapNow = true; });
    await step(page, 1);
    assert.equal(await note(), 'The game stopped: unreachable. Press a key or click to start again.');
    assert.equal(await page.evaluate(() => window.drelk.ended), true);

    await page.evaluate(() => { window.faults.trapNow = false; window.faults.failStarts = 1; });
    await page.keyboard.press('Space');
    await page.waitForFunction(() => !document.getElementById('ended').hidden);
    assert.equal(await note(), 'The game stopped: out of memory. Press a key or click to start again.');

    await page.click('#stage');
    await page.waitForFunction(() => !window.drelk.ended);
    const before = await page.evaluate(() => window.drelk.framesRun);
    await step(page, 50);
    assertSamePicture((await canvasFrame(page)).rgb, replayFrame(50), 'the title 50 frames into the new game');
    assert.equal(await page.evaluate(() => window.drelk.framesRun), before + 50);
    await page.close();
});

// Run links: the page's last game as a link, and a link opened in a fresh
// page read back to the same run.
function replayTrace(script, frames) {
    const scriptPath = join(workFolder, 'linked_run.txt');
    writeFileSync(scriptPath, script);
    return execFileSync('node', [join(here, '../../scripts/wasi-run.mjs'), replayTool, '--input', scriptPath,
                                 '--frames', String(frames), '--trace', '-'], { encoding: 'utf8' }).split('\n');
}

test('"Copy link" after a game gives a link that a fresh page opens as that game', async () => {
    const page = await openPage('?manual');
    assert.equal(await page.$eval('#copy-link', (button) => button.hidden), true, 'no link before a game');
    await step(page, 10);
    await page.keyboard.press('Escape');
    await step(page, 30);
    // P and Minus are the pause and abandon aliases: the game ends at once.
    await page.keyboard.down('KeyP');
    await step(page, 1);
    await page.keyboard.press('Minus');
    await step(page, 1);
    await page.keyboard.up('KeyP');
    await step(page, 30);
    assert.equal(await page.$eval('#copy-link', (button) => button.hidden), false, 'offered after the game');
    await page.click('#copy-link');
    await page.waitForFunction(() => window.drelk.lastLink !== null);
    const link = await page.evaluate(() => window.drelk.lastLink);
    assert.match(link, /#run=1\.[A-Za-z0-9_-]+$/);
    await page.close();

    const fresh = await openPage(`?manual${link.slice(link.indexOf('#'))}&at=20`);
    await fresh.waitForFunction(() => window.drelk.openedRun !== null);
    const opened = await fresh.evaluate(() => window.drelk.openedRun);
    assert.equal(opened.error, undefined);
    assert.equal(opened.at, 20);
    // The link's page shows its frame 20, paused, as the replay tool draws it.
    await step(fresh, 2);
    assertSamePicture((await canvasFrame(fresh)).rgb, replayFrame(21, opened.script), 'the link\'s frame 20');
    assert.match(await fresh.$eval('#theatre-bar', (bar) => bar.textContent), /^\|\| .* frame 20\n/);
    await fresh.close();
    const game = /^#! game: (\d+) (\d+) (-?\d+) (-?\d+)$/m;
    assert.match(opened.script, game, 'the game is in the header');
    const [, start, end, score, height] = opened.script.match(game).map(Number);
    // Each page event reaches the game in its own frame step; the run ends
    // with the frame that ended its game.
    const pressed = ['10 down escape', '11 up escape', '40 down multiply', '41 down subtract', '42 up subtract',
                     '43 up multiply'];
    assert.deepEqual(opened.script.split('\n').filter((line) => line !== '' && !line.startsWith('#')),
                     pressed.filter((line) => Number.parseInt(line, 10) <= end));
    // The header's game is the one the replay tool plays from the run.
    const trace = replayTrace(opened.script, end + 1);
    assert.match(trace[start], / mode=2 /, `the game starts at frame ${start}`);
    assert.match(trace[end], new RegExp(` mode=[01] .*score=${score} .*height=${height} `),
                 `the game has ended at frame ${end} with score ${score} and height ${height}`);
});

// A code of the compressed kind (packing byte 1, any checksum) around a
// deflate stream.
const deflatedCode = (stream) => `1.${Buffer.concat([Buffer.from([1, 0, 0, 0, 0]), stream]).toString('base64url')}`;

test('a damaged run link is refused in one line and the game still starts', async () => {
    const cutShort = deflatedCode(deflateRawSync(Buffer.alloc(4000, 7)).subarray(0, 6));
    const bomb = deflatedCode(deflateRawSync(Buffer.alloc(9 << 20)));
    for (const fragment of ['#run=1.AESVg4IAGwoBAwQCCBE', '#run=7.AAAAAAAAAA', '#run=1.AbCd*', `#run=${cutShort}`,
                            `#run=${bomb}`]) {
        const page = await openPage(`?manual${fragment}`);
        await page.waitForFunction(() => window.drelk.openedRun !== null);
        const { error } = await page.evaluate(() => window.drelk.openedRun);
        assert.match(error, /^(the run code is damaged|a run code of version 7|not a run code)[^\n]*$/,
                     fragment.slice(0, 40));
        if (fragment.includes(bomb)) assert.match(error, /inflates to more than 8388608 bytes/);
        assert.equal(await page.$eval('#link-note', (note) => note.hidden), false, 'the page says so');
        await step(page, 100);
        assertSamePicture((await canvasFrame(page)).rgb, replayFrame(100), `the title under ${fragment.slice(0, 40)}`);
        await page.close();
    }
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
