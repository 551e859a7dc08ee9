// The page on a phone, in headless Chromium's phone emulation (touch, a small
// portrait or landscape screen at three device pixels to the CSS pixel):
// touches sent through the DevTools protocol play the game as the keys they
// stand for, frame for frame as the replay tool plays those keys; the layout
// of the controls; and the page neither scrolls nor zooms.
//   node touch_test.mjs build/web/app/web/index.html drelk-replay.wasm work-folder
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { test } from 'node:test';

import { WIDTH, assertSamePicture, canvasFrame, replayer, servedPages, stepFrames } from './page_harness.mjs';

const [pagePath, replayTool, workFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(workFolder, { recursive: true });
const replayFrame = replayer(replayTool, workFolder);

const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { ...PORTRAIT, width: 844, height: 390 };
const CONTROLS = ['left', 'right', 'thrust', 'pause', 'start', 'abandon'];

const served = servedPages(pagePath);

// A page on the phone, its clock stopped (?manual), and a way to put fingers
// on it: touch(...) sends one touch event with the fingers given as
// { id, at } where at is a control's name or an [x, y] point; the fingers
// not given have been lifted. The first touch, on the picture, shows the
// controls unless told not to.
async function openPhone(viewport, showControls = true) {
    const page = await served.newPage();
    await page.setViewport(viewport);
    await page.goto(`${served.address}?manual`);
    await page.waitForFunction(() => window.drelk?.ready);
    const protocol = await page.createCDPSession();
    let down = new Map();
    const centreOf = (name) => page.evaluate((label) => {
        const button = [...document.querySelectorAll('.controls button')].find((b) => b.textContent === label);
        const box = button.getBoundingClientRect();
        return [box.x + box.width / 2, box.y + box.height / 2];
    }, name);
    const touch = async (...fingers) => {
        const now = new Map();
        for (const { id, at } of fingers) now.set(id, typeof at === 'string' ? await centreOf(at) : at);
        const points = (map) => [...map].map(([id, [x, y]]) => ({ id, x, y }));
        const lifted = [...down.keys()].some((id) => !now.has(id));
        const added = [...now.keys()].some((id) => !down.has(id));
        // A lift is its own event, sent with the fingers that stay.
        if (lifted) {
            const staying = new Map([...down].filter(([id]) => now.has(id)));
            await protocol.send('Input.dispatchTouchEvent',
                                { type: staying.size ? 'touchMove' : 'touchEnd', touchPoints: points(staying) });
            if (staying.size) {
                await protocol.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: points(staying) });
            }
        }
        if (now.size) {
            await protocol.send('Input.dispatchTouchEvent',
                                { type: added ? 'touchStart' : 'touchMove', touchPoints: points(now) });
        }
        down = now;
    };
    if (showControls) {
        await touch({ id: 0, at: [viewport.width / 2, 100] });
        await touch();
    }
    return { page, touch };
}

test('the controls appear at the first touch, thumb-sized, named, and go at a key press', async () => {
    const { page, touch } = await openPhone(PORTRAIT, false);
    const visibleControls = () => page.$$eval('.controls button', (buttons) => buttons
        .filter((button) => button.getBoundingClientRect().width > 0)
        .map((button) => button.textContent));
    assert.deepEqual(await visibleControls(), [], 'no controls before a touch');
    await touch({ id: 1, at: [195, 200] });
    await touch();
    assert.deepEqual((await visibleControls()).sort(), [...CONTROLS].sort());
    for (const name of CONTROLS) {
        const button = await page.$(`::-p-aria([name="${name}"][role="button"])`);
        assert.ok(button, `a button named "${name}"`);
        const box = await button.boundingBox();
        assert.ok(box.width >= 48 && box.height >= 48, `"${name}" is ${box.width} x ${box.height}`);
    }
    await page.keyboard.press('KeyX');
    assert.deepEqual(await visibleControls(), [], 'a key press hides them');
    await page.close();
});

// Phones large and small, upright and on their side: the controls fit the
// screen without widening the page, and lie around a whole-number scaled
// picture as the orientation has them.
test('upright the picture on top, scaled to the width; on its side between the controls; all on screen', async () => {
    const phones = [PORTRAIT, LANDSCAPE, { ...PORTRAIT, width: 320, height: 568, deviceScaleFactor: 2 },
                    { ...PORTRAIT, width: 568, height: 320, deviceScaleFactor: 2 }];
    for (const phone of phones) {
        const what = `${phone.width} x ${phone.height}`;
        const { page } = await openPhone(phone);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
        const shown = await page.evaluate(() => {
            const box = (element) => element.getBoundingClientRect().toJSON();
            return { width: innerWidth, height: innerHeight, picture: box(document.getElementById('picture')),
                     turn: box(document.getElementById('turn')), act: box(document.getElementById('act')),
                     buttons: [...document.querySelectorAll('.controls button')].map(box) };
        });
        assert.deepEqual([shown.width, shown.height], [phone.width, phone.height], `${what}: the page fits the screen`);
        for (const button of shown.buttons) {
            assert.ok(button.width >= 48 && button.height >= 48,
                      `${what}: a button of ${button.width} x ${button.height}`);
            const onScreen = button.left >= 0 && button.top >= 0 && button.right <= phone.width &&
                             button.bottom <= phone.height;
            assert.ok(onScreen, `${what}: a button off screen`);
        }
        const scale = shown.picture.width * phone.deviceScaleFactor / WIDTH;
        assert.ok(Math.abs(scale - Math.round(scale)) < 0.001 && scale >= 1, `${what}: scale ${scale}`);
        if (phone.height > phone.width) {
            assert.equal(Math.round(scale), Math.floor(phone.width * phone.deviceScaleFactor / WIDTH),
                         `${what}: scaled to the width`);
            assert.ok(shown.turn.top >= shown.picture.bottom && shown.act.top >= shown.picture.bottom,
                      `${what}: the controls below the picture`);
            assert.ok(shown.turn.right <= shown.act.left, `${what}: turning on the left, thrust on the right`);
        } else {
            assert.ok(shown.turn.right <= shown.picture.left, `${what}: turning left of the picture`);
            assert.ok(shown.act.left >= shown.picture.right, `${what}: thrust right of the picture`);
        }
        await page.close();
    }
});

// Each touch event reaches the game as key events, one per frame step, as the
// keyboard's do: the script of those keys replays the same pictures.
for (const [orientation, viewport] of [['portrait', PORTRAIT], ['landscape', LANDSCAPE]]) {
    test(`${orientation}: touches start a game, turn, thrust and pause, frame for frame as their keys`, async () => {
        const { page, touch } = await openPhone(viewport);
        const step = (count) => stepFrames(page, count);
        let script = '';
        const checkAt = async (what, moreScript) => {
            script += moreScript;
            const { frames, rgb } = await canvasFrame(page);
            assertSamePicture(rgb, replayFrame(frames, script), `${orientation}, frame ${frames}: ${what}`);
            return rgb;
        };
        await step(10);
        await touch({ id: 1, at: 'start' });
        await step(1);
        await touch();
        await step(9);
        await checkAt('start tapped', '10 down escape\n11 up escape\n');
        // Two fingers at once: turn left while thrusting.
        await touch({ id: 1, at: 'left' });
        await step(5);
        await touch({ id: 1, at: 'left' }, { id: 2, at: 'thrust' });
        await step(10);
        const turning = await checkAt('left and thrust held together', '20 down left\n25 down 1\n');
        // The first finger slides from left onto right: left up, right down.
        await touch({ id: 1, at: 'right' }, { id: 2, at: 'thrust' });
        await step(10);
        await checkAt('slid onto right', '35 up left\n36 down right\n');
        // Sliding off a control onto the picture lets it go.
        await touch({ id: 1, at: 'right' }, { id: 2, at: [viewport.width / 2, 40] });
        await step(5);
        await touch({ id: 1, at: [viewport.width / 2, 40] });
        await step(5);
        await checkAt('both fingers slid off', '45 up 1\n50 up right\n');
        await touch();
        await step(5);
        await touch({ id: 3, at: 'pause' });
        await step(1);
        await touch();
        await step(10);
        const paused = await checkAt('pause tapped', '60 down multiply\n61 up multiply\n');
        await step(20);
        assertSamePicture((await canvasFrame(page)).rgb, paused, 'the paused game stands still');
        assert.notDeepEqual(paused, turning, 'the ship moved');
        // Pause held and abandon pressed with a second finger abandon the game.
        await touch({ id: 4, at: 'pause' });
        await step(1);
        await touch({ id: 4, at: 'pause' }, { id: 5, at: 'abandon' });
        await step(2);
        await touch();
        await step(10);
        await checkAt('abandoned', '91 down multiply\n92 down subtract\n94 up multiply\n95 up subtract\n');
        await page.close();
    });
}

test('a swipe or a pinch over the picture or the controls neither scrolls nor zooms the page', async () => {
    const { page, touch } = await openPhone(PORTRAIT);
    // Fingers that move in ten steps from where they start; a pinch spreads
    // two fingers apart, a swipe drags one up.
    const gestures = {
        swipe: (x, y, i) => [{ id: 1, at: [x, y + 30 * (5 - i)] }],
        pinch: (x, y, i) => [{ id: 1, at: [x, y - 10 - 15 * i] }, { id: 2, at: [x, y + 10 + 15 * i] }],
    };
    for (const [name, fingersAt] of Object.entries(gestures)) {
        for (const [x, y] of [[195, 160], [100, 560], [290, 560]]) {
            for (let i = 0; i <= 10; i++) await touch(...fingersAt(x, y, i));
            await touch();
            const viewport = await page.evaluate(() => ({ scrollY, scale: visualViewport.scale }));
            assert.deepEqual(viewport, { scrollY: 0, scale: 1 }, `a ${name} at (${x}, ${y})`);
        }
    }
    await page.close();
});

test('on a phone the hall of fame, with Export and Import, opens over the picture from the top bar', async () => {
    const { page } = await openPhone(PORTRAIT);
    const boxOf = (selector) => page.$eval(selector, (element) => {
        const { x, y, width, height } = element.getBoundingClientRect();
        return { x, y, width, height };
    });
    assert.equal((await boxOf('#export-kept')).width, 0, 'closed while playing');
    await page.tap('#show-hall');
    for (const selector of ['#export-kept', '#import-kept', '#player']) {
        const box = await boxOf(selector);
        assert.ok(box.width > 0 && box.y >= 0 && box.y + box.height <= PORTRAIT.height, `${selector} is on screen`);
    }
    const exportBox = await boxOf('#export-kept');
    assert.ok(exportBox.width >= 48 && exportBox.height >= 48, `Export is ${exportBox.width} x ${exportBox.height}`);
    await page.tap('#show-hall');
    assert.equal((await boxOf('#export-kept')).width, 0, 'closed again');
    await page.close();
});

test('no error reached the console', () => {
    assert.deepEqual(served.consoleErrors, []);
});
