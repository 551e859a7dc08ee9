#!/usr/bin/env node
// The theatre's seek in the page, measured (not a test):
//   node bench/web/theatre_seek.mjs
// Fifteen minutes of play (the ten-minute script, then its first five minutes
// again) opened in the theatre of the page in headless Chromium, its states
// made ahead, then seeks to the farthest frames from a saved state (End, and
// ten seconds back from the end), each a frame step of the page with the key:
// the page's own timing of those steps, and of the steps without a key.
// Needs build/web (make web).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../scripts/serve-web.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const puppeteer = createRequire(join(root, 'tests/web/package.json'))('puppeteer-core');
const SEEKS = 20;

const script = readFileSync(join(root, 'tests/scripts/play_10min.txt'), 'utf8')
    .split('\n').filter((line) => /^\d+ /.test(line));
const again = script.filter((line) => Number(line.split(' ')[0]) < 9000)
    .map((line) => line.replace(/^\d+/, (frame) => String(Number(frame) + 18000)));
const run = [...script, ...again, '26999 up 1'].join('\n') + '\n';

const server = await serve(join(root, 'build/web/app/web'), 0);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                         args: ['--no-sandbox', '--disable-gpu'] });
try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/?manual`);
    await page.waitForFunction(() => window.drelk?.ready);
    const opened = await page.evaluate((text) => window.drelk.watch(new File([text], 'run.txt')), run);
    if (!opened) throw new Error('the page did not open the run');
    await page.keyboard.press('Space');
    // One interval of states per step: 90 steps make them all.
    await page.evaluate(() => window.drelk.stepFrames(100));
    const timeSteps = async (keys) => {
        const costs = [];
        for (let i = 0; i < SEEKS; i++) {
            for (const key of keys) {
                await page.keyboard.down(key);
                const before = await page.evaluate(() => window.drelk.timing.totalMs);
                await page.evaluate(() => window.drelk.stepFrames(1));
                costs.push(await page.evaluate((b) => window.drelk.timing.totalMs - b, before));
                await page.keyboard.up(key);
                await page.evaluate(() => window.drelk.stepFrames(1));
            }
        }
        costs.sort((a, b) => a - b);
        return `median ${costs[costs.length >> 1].toFixed(2)} ms, max ${costs[costs.length - 1].toFixed(2)} ms ` +
               `over ${costs.length} steps`;
    };
    console.log(`seek to the end and 10 s back (299 frames from a state): ${await timeSteps(['End', 'PageUp'])}`);
    const bar = await page.$eval('#theatre-bar', (element) => element.textContent);
    if (!bar.includes('frame 26699\n')) throw new Error(`the seeks did not arrive: ${bar}`);
    console.log(`a step back (Left) in the middle: ${await timeSteps(['Home', 'PageDown', 'ArrowLeft'])}`);
} finally {
    await browser.close();
    server.close();
}
