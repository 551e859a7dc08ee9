#!/usr/bin/env node
// The page on a phone profile, measured (not a test): headless Chromium with
// a portrait phone's screen and touch, its CPU throttled 4 times and the
// "Fast 3G" network profile, the page served from 127.0.0.1.
//   node bench/web/phone.mjs [page-folder] [touches]
// - the first picture (the page's performance.now() at its first present):
//   five first visits (an empty profile each), and five visits with the
//   service worker in control;
// - touch latency (at 4x and without CPU throttling): taps on the thrust control at uneven times while the game
//   runs on its own clock; for every key a touch gives, the time from the
//   touch event to the start of the frame step that takes the key.
// Needs build/web (make web), or the folder given.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const puppeteer = createRequire(join(root, 'tests/web/package.json'))('puppeteer-core');
const pageFolder = process.argv[2] ?? join(root, 'build/web/app/web');
const touches = Number(process.argv[3] ?? 40);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const server = await serve(pageFolder, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                         args: ['--no-sandbox', '--disable-gpu'] });

async function phonePage(context, cpuRate = 4) {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.emulateCPUThrottling(cpuRate);
    await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions['Fast 3G']);
    return page;
}

async function firstPictureMs(page) {
    await page.waitForFunction(() => window.drelk?.firstPictureMs != null, { timeout: 120000 });
    return page.evaluate(() => window.drelk.firstPictureMs);
}

const summary = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return `median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)} ms (${sorted.map((v) => v.toFixed(0)).join(' ')})`;
};

const firstVisits = [];
const repeatVisits = [];
for (let visit = 0; visit < 5; visit++) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await page.goto(address);
    firstVisits.push(await firstPictureMs(page));
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 120000 });
    await page.reload();
    repeatVisits.push(await firstPictureMs(page));
    await context.close();
}
console.log(`first picture, first visit: ${summary(firstVisits)}`);
console.log(`first picture, service worker in control: ${summary(repeatVisits)}`);

// Touch latency. The game's exports are wrapped before the page starts: each
// key records when it came, each frame step when it began.
async function touchLatency(cpuRate) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context, cpuRate);
    await page.evaluateOnNewDocument(() => {
        const record = { touches: [], keys: [], frames: [] };
        window.latencyRecord = record;
        document.addEventListener('touchstart', (event) => record.touches.push(event.timeStamp), { capture: true });
        document.addEventListener('touchend', (event) => record.touches.push(event.timeStamp), { capture: true });
        const instantiate = WebAssembly.instantiate;
        WebAssembly.instantiate = async (...args) => {
            const { instance, module } = await instantiate(...args);
            const exports = { ...instance.exports };
            exports.drelk_key = (...keyArgs) => {
                record.keys.push(performance.now());
                return instance.exports.drelk_key(...keyArgs);
            };
            exports.drelk_frame = () => {
                record.frames.push(performance.now());
                return instance.exports.drelk_frame();
            };
            return { instance: { exports }, module };
        };
    });
    await page.goto(address);
    await page.waitForFunction(() => window.drelk?.ready, { timeout: 120000 });
    const protocol = await page.createCDPSession();
    const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
    await page.touchscreen.tap(195, 150);  // the first touch shows the controls
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
    const thrust = await page.$('::-p-aria([name="thrust"][role="button"])');
    const box = await thrust.boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 };
    await page.evaluate(() => Object.assign(window.latencyRecord, { touches: [], keys: [], frames: [] }));
    for (let tap = 0; tap < touches; tap++) {
        await protocol.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
        await sleep(60 + Math.random() * 90);
        await protocol.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await sleep(60 + Math.random() * 90);
}
await sleep(500);
const record = await page.evaluate(() => window.latencyRecord);
// Each touch gives one key; the frame step that takes it is the first to
// begin after it, as long as no two keys wait for the same step (one event a
// step), which is counted too.
const latencies = record.touches.map((touched, i) =>
    record.frames.find((began) => began >= record.keys[i]) - touched);
const sharedSteps = record.keys.filter((key, i) => i > 0 &&
    !record.frames.some((began) => began >= record.keys[i - 1] && began < key)).length;
const framePeriods = record.frames.slice(1).map((began, i) => began - record.frames[i]);
const sorted = [...latencies].sort((a, b) => a - b);
// A step that began after the touch but before its key came was missed.
const missed = record.touches.filter((touched, i) =>
    record.frames.some((began) => began >= touched && began < record.keys[i])).length;
console.log(`touch latency at ${cpuRate}x CPU, touch to the step that takes its key, over ${record.touches.length} ` +
            `touches (${record.keys.length} keys, ${sharedSteps} waiting behind another, ${missed} missing a step): ` +
            `median ` +
            `${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, longest ${sorted.at(-1).toFixed(1)} ms; ` +
            `frame steps every ${(framePeriods.reduce((a, b) => a + b, 0) / framePeriods.length).toFixed(1)} ms ` +
            `on average, ${Math.max(...framePeriods).toFixed(1)} ms at the longest`);
await context.close();
}

await touchLatency(4);
await touchLatency(1);
await browser.close();
server.close();
