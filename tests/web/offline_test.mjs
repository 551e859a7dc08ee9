// The page installed and offline, in headless Chromium: served over HTTP it
// passes the browser's installability check, its service worker keeps it,
// and with the server gone a reload still shows the title and plays, frame
// for frame as the replay tool. Opened from a file it registers nothing.
//   node offline_test.mjs build/web/app/web/index.html drelk-replay.wasm work-folder
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../../scripts/serve-web.mjs';
import { assertSamePicture, canvasFrame, launchChromium, replayer, stepFrames, watchConsole }
    from './page_harness.mjs';

const [pagePath, replayTool, workFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(workFolder, { recursive: true });
const replayFrame = replayer(replayTool, workFolder);

let browser;
const consoleErrors = [];

before(async () => {
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
});

test('served, the page installs with no error, and plays from its own store once the server is gone', async () => {
    const server = await serve(dirname(pagePath), 0);
    const address = `http://127.0.0.1:${server.address().port}/`;
    const page = await browser.newPage();
    watchConsole(page, consoleErrors);
    await page.goto(`${address}?manual`);
    await page.waitForFunction(() => window.drelk?.ready);
    // The worker takes the page over once it has stored every file.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    const protocol = await page.createCDPSession();
    const { installabilityErrors } = await protocol.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await protocol.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const icons = JSON.parse(manifest.data).icons;
    for (const { src } of icons) {
        const status = await page.evaluate((url) => fetch(url).then((response) => response.status), src);
        assert.equal(status, 200, `icon ${src}`);
    }

    server.closeAllConnections();
    await new Promise((done) => server.close(done));
    await assert.rejects(fetch(address), 'the server is gone');

    await page.reload();
    await page.waitForFunction(() => window.drelk?.ready);
    await stepFrames(page, 60);
    const title = await canvasFrame(page);
    assert.equal(title.frames, 60);
    assertSamePicture(title.rgb, replayFrame(60), 'the title, offline');
    await page.keyboard.down('Escape');
    await stepFrames(page, 1);
    await page.keyboard.up('Escape');
    await stepFrames(page, 29);
    const game = await canvasFrame(page);
    assertSamePicture(game.rgb, replayFrame(90, '60 down escape\n61 up escape\n'), 'a game started offline');
    assert.notDeepEqual(game.rgb, replayFrame(90), 'not the title');
    await page.close();
});

// A copy of the served files stands for the web host, so the test can
// publish a new build in it.
test('a new build, once published, is stored at the next visit and shown from the one after', async () => {
    const host = join(workFolder, 'host');
    mkdirSync(host, { recursive: true });
    const stored = JSON.parse(/const FILES = (.*);/.exec(readFileSync(join(dirname(pagePath), 'service_worker.js'),
                                                                     'utf8'))[1]);
    for (const name of ['service_worker.js', ...stored.filter((name) => name !== './')]) {
        cpSync(join(dirname(pagePath), name), join(host, name));
    }
    const server = await serve(host, 0);
    const page = await browser.newPage();
    watchConsole(page, consoleErrors);
    await page.goto(`http://127.0.0.1:${server.address().port}/?manual`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    const title = () => page.evaluate(() => document.title);

    const edit = (name, from, to) => {
        const text = readFileSync(join(host, name), 'utf8');
        assert.ok(text.includes(from), `${name} has ${from}`);
        writeFileSync(join(host, name), text.replace(from, to));
    };
    edit('index.html', '<title>drelk</title>', '<title>drelk, the next build</title>');
    edit('service_worker.js', /const STORE = '(drelk-[0-9a-f]+)';/.exec(readFileSync(join(host, 'service_worker.js'),
                                                                               'utf8'))[1], 'drelk-next');
    await page.reload();
    await page.waitForFunction(() => window.drelk?.ready);
    assert.equal(await title(), 'drelk', 'the visit after publication still shows the stored build');
    await page.waitForFunction(async () => (await caches.keys()).join() === 'drelk-next', { timeout: 60000 });
    await page.reload();
    await page.waitForFunction(() => window.drelk?.ready);
    assert.equal(await title(), 'drelk, the next build');
    await page.close();
    server.close();
});

test('opened from a file the page plays and registers no service worker', async () => {
    const page = await browser.newPage();
    watchConsole(page, consoleErrors);
    await page.goto(`file://${pagePath}?manual`);
    await page.waitForFunction(() => window.drelk?.ready);
    await stepFrames(page, 30);
    assertSamePicture((await canvasFrame(page)).rgb, replayFrame(30), 'the title from a file');
    assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    await page.close();
});

test('no error reached the console', () => {
    assert.deepEqual(consoleErrors, []);
});
