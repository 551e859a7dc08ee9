#!/usr/bin/env node
// The web build's speed beside the native one, measured (not a test):
//   node bench/web/measure.mjs [seconds-of-play]
// - the timedemo (ten minutes of play replayed as fast as the machine goes) of
//   the WASI replay tool under Node beside the native release build's, run
//   alternately three times each, best of three;
// - the page in headless Chromium, served from 127.0.0.1: the time to its first
//   picture (the page's performance.now() at its first present, median of five
//   loads) and one frame step's cost over a stretch of play (30 s unless told)
//   from the page's own timing;
// - the sizes of the page and of the game module.
// Needs build/release (drelk-replay) and build/web (make web).
import { execFileSync } from 'node:child_process';
import { statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const puppeteer = createRequire(join(root, 'tests/web/package.json'))('puppeteer-core');
const playSeconds = Number(process.argv[2] ?? 30);
const timedemoArgs = ['--input', join(root, 'tests/scripts/play_10min.txt'), '--frames', '18000', '--timedemo'];

function timedemoMicros(command, args) {
    const output = execFileSync(command, [...args, ...timedemoArgs], { encoding: 'utf8' });
    return Number(/([\d.]+) us per frame/.exec(output)[1]);
}

const native = [];
const wasi = [];
for (let run = 0; run < 3; run++) {
    native.push(timedemoMicros(join(root, 'build/release/tools/drelk-replay/drelk-replay'), []));
    wasi.push(timedemoMicros('node', [join(root, 'scripts/wasi-run.mjs'),
                                      join(root, 'build/web/tools/drelk-replay/drelk-replay.wasm')]));
}
const bestNative = Math.min(...native);
const bestWasi = Math.min(...wasi);
console.log(`timedemo, 18000 frames: native ${bestNative.toFixed(1)} us per frame, ` +
            `WASI under Node ${bestWasi.toFixed(1)} us per frame (${(bestWasi / bestNative).toFixed(2)}x native); ` +
            `runs: native ${native.join(' ')}, WASI ${wasi.join(' ')}`);

const pageFolder = join(root, 'build/web/app/web');
const server = await serve(pageFolder, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                         args: ['--no-sandbox', '--disable-gpu'] });
const firstPictures = [];
for (let load = 0; load < 5; load++) {
    const page = await browser.newPage();
    await page.goto(address);
    await page.waitForFunction(() => window.drelk?.firstPictureMs != null);
    firstPictures.push(await page.evaluate(() => window.drelk.firstPictureMs));
    await page.close();
}
firstPictures.sort((a, b) => a - b);
console.log(`first picture: median ${firstPictures[2].toFixed(0)} ms after navigation ` +
            `(loads: ${firstPictures.map((ms) => ms.toFixed(0)).join(' ')})`);

const page = await browser.newPage();
await page.goto(address);
await page.waitForFunction(() => window.drelk?.ready);
// A game in flight: start it and keep the engine firing.
await page.keyboard.press('Escape');
await page.keyboard.down('Digit1');
await page.evaluate(() => Object.assign(window.drelk.timing, { frames: 0, totalMs: 0, maxMs: 0 }));
await new Promise((done) => setTimeout(done, playSeconds * 1000));
const timing = await page.evaluate(() => ({ ...window.drelk.timing }));
console.log(`frame step over ${playSeconds} s: ${timing.frames} frames (${(timing.frames / playSeconds).toFixed(1)} a second), ` +
            `mean ${(timing.totalMs / timing.frames).toFixed(3)} ms, longest ${timing.maxMs.toFixed(1)} ms`);
await browser.close();
server.close();

const kib = (path) => `${(statSync(path).size / 1024).toFixed(0)} KiB`;
console.log(`sizes: page ${kib(join(pageFolder, 'index.html'))}, module ${kib(join(pageFolder, 'drelk.wasm'))}`);
