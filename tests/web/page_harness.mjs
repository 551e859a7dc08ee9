// What the browser tests of the page share: the replay tool's frames to hold
// the page's pictures against, the canvas's own pixels, and headless Chromium
// (the system's, driven by puppeteer-core).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { serve } from '../../scripts/serve-web.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const WIDTH = 320;
export const HEIGHT = 240;

// A function that gives the last frame of a replay of a script text, as RGB
// bytes: the replay tool's PNG (stored deflate, filter 0 on every row), each
// channel cut back to the 5 or 6 bits of the frame buffer, which is what the
// page shows. The scripts and pictures go to workFolder.
export function replayer(replayTool, workFolder) {
    return (frames, script = '') => {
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
    };
}

// The canvas's own pixels (RGB) and the frames run so far, read at one moment.
export async function canvasFrame(page) {
    const { frames, base64 } = await page.evaluate(() => {
        const canvas = document.getElementById('picture');
        const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        return { frames: window.drelk.framesRun, base64: btoa(text) };
    });
    return { frames, rgb: Buffer.from(base64, 'base64') };
}

export function assertSamePicture(actual, expected, what) {
    const at = actual.findIndex((byte, i) => byte !== expected[i]);
    if (at >= 0) {
        const pixel = Math.floor(at / 3);
        assert.fail(`${what}: pixel (${pixel % WIDTH}, ${Math.floor(pixel / WIDTH)}) differs: ` +
                    `${[...actual.subarray(pixel * 3, pixel * 3 + 3)]} on the page, ` +
                    `${[...expected.subarray(pixel * 3, pixel * 3 + 3)]} in the replay`);
    }
}

export function launchChromium(moreArgs = []) {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', ...moreArgs],
    });
}

// Runs count frames of a page opened with ?manual.
export const stepFrames = (page, count) => page.evaluate((n) => window.drelk.stepFrames(n), count);

// Opens the page at address with ?manual and waits until it is ready.
export async function openManual(page, address) {
    await page.goto(`${address}?manual`);
    await page.waitForFunction(() => window.drelk?.ready);
}

// The hall of fame's table as the page shows it.
export const hallTable = (page) => page.$eval('#hall', (element) => element.textContent);

async function press(page, key) {
    await page.keyboard.down(key);
    await stepFrames(page, 1);
    await page.keyboard.up(key);
    await stepFrames(page, 1);
}

// A game of a page opened with ?manual, from the title: thrust for some
// frames, fall to the crash, leave game over.
export async function playGame(page, thrustFrames) {
    await press(page, 'Escape');
    await stepFrames(page, 20);
    await page.keyboard.down('Digit1');
    await stepFrames(page, thrustFrames);
    await page.keyboard.up('Digit1');
    await stepFrames(page, 460);
    await press(page, 'Escape');
    await stepFrames(page, 5);
}

// The run texts of the page's stored entries, read from IndexedDB.
export function storedRuns(page) {
    return page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open('drelk', 1);
        request.onsuccess = () => {
            const read = request.result.transaction('hall-of-fame').objectStore('hall-of-fame').getAll();
            read.onsuccess = () => resolve(read.result);
            read.onerror = () => reject(read.error);
        };
        request.onerror = () => reject(request.error);
    }));
}

// Collects a page's console errors and uncaught exceptions into errors.
export function watchConsole(page, errors) {
    page.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(error.message));
}

// A server of the page's folder on 127.0.0.1 and headless Chromium, started
// before a test file's tests and ended after them: address is the page's,
// and newPage() opens a tab whose console errors go to consoleErrors.
export function servedPages(pagePath) {
    const served = { address: null, consoleErrors: [] };
    let server;
    let browser;
    before(async () => {
        server = await serve(dirname(pagePath), 0);
        served.address = `http://127.0.0.1:${server.address().port}/`;
        browser = await launchChromium();
    });
    after(async () => {
        await browser?.close();
        server?.close();
    });
    served.newPage = async () => {
        const page = await browser.newPage();
        watchConsole(page, served.consoleErrors);
        return page;
    };
    return served;
}
