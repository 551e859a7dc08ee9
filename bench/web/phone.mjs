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
function recordKeysAndSteps() {
    const record = { touches: [], keys: [], frames: [] };
    window.latencyRecord = record;
    for (const type of ['touchstart', 'touchend']) {
        document.addEventListener(type, (event) => record.touches.push(event.timeStamp), { capture: true });
    }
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
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function touchLatency(cpuRate) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context, cpuRate);
    await page.evaluateOnNewDocument(recordKeysAndSteps);
    await page.goto(address);
    await page.waitForFunction(() => window.drelk?.ready, { timeout: 120000 });
    await page.touchscreen.tap(195, 150);  // the first touch shows the controls
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
    const box = await (await page.$('::-p-aria([name="thrust"][role="button"])')).boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2, id: 1 };
    const protocol = await page.createCDPSession();
    await page.evaluate(() => Object.assign(window.latencyRecord, { touches: [], keys: [], frames: [] }));
    for (let tap = 0; tap < touches; tap++) {
        await protocol.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
        await sleep(60 + Math.random() * 90);
        await protocol.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await sleep(60 + Math.random() * 90);
    }
    await sleep(500);
    const { touches: touched, keys, frames } = await page.evaluate(() => window.latencyRecord);
    await context.close();
    // Each touch gives one key, which the first frame step to begin after it
    // takes, unless another key waits for that step too (one event a step).
    const taken = keys.map((key) => frames.find((began) => began >= key));
    const waitingBehind = taken.filter((step, i) => i > 0 && step === taken[i - 1]).length;
    const delivery = touched.map((touchedAt, i) => keys[i] - touchedAt);
    const waits = keys.map((key, i) => taken[i] - key);
    const latencies = touched.map((touchedAt, i) => taken[i] - touchedAt);
    const periods = frames.slice(1).map((began, i) => began - frames[i]);
    const figures = (values) => `median ${median(values).toFixed(1)} ms, longest ${Math.max(...values).toFixed(1)} ms`;
    console.log(`touch latency at ${cpuRate}x CPU over ${touched.length} touches (${keys.length} keys, ` +
                `${waitingBehind} waiting behind another):\n` +
                `  touch event to the step that takes its key: ${figures(latencies)}\n` +
                `  the browser's delivery, touch event to the page's handler: ${figures(delivery)}\n` +
                `  the key's wait for its step: ${figures(waits)}; ` +
                `${waits.filter((wait) => wait > 1000 / 30 + 1).length} waits longer than a frame period\n` +
                `  a frame step every ${(periods.reduce((a, b) => a + b, 0) / periods.length).toFixed(1)} ms ` +
                `on average, ${Math.max(...periods).toFixed(1)} ms at the longest`);
}

await touchLatency(4);
await touchLatency(1);
await browser.close();
server.close();
