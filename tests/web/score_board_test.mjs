// The page served by the real drelk-server in headless Chromium: a game
// played to its end is submitted from the page and ranked with the score the
// game itself gave it, the table shows names as text, a bad name is refused
// with the server's reason, a ranked run opens in the theatre, and the page
// served by a plain file server shows no score board.
//   node score_board_test.mjs build/web/app/web/index.html build/release/server/drelk-server work-folder
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { serve } from '../../scripts/serve-web.mjs';
import { launchChromium, openManual, playGame, watchConsole } from './page_harness.mjs';

const [pagePath, serverProgram, workFolder] = process.argv.slice(2).map((path) => resolve(path));
const dataFolder = join(workFolder, 'data');
rmSync(dataFolder, { recursive: true, force: true });
mkdirSync(dataFolder, { recursive: true });

let server;
let browser;
let address;
const consoleErrors = [];

// Starts the server on a free port and waits for the line that names it.
function startServer() {
    const child = spawn(serverProgram, ['--host', '127.0.0.1', '--port', '0', '--data', dataFolder,
                                        '--page', dirname(pagePath), '--workers', '1'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((resolveStart, rejectStart) => {
        let said = '';
        child.stdout.on('data', (chunk) => {
            said += chunk;
            const listening = /listening on (http:\/\/\S+)/.exec(said);
            if (listening) resolveStart({ child, address: `${listening[1]}/` });
        });
        child.on('exit', (status) => rejectStart(new Error(`drelk-server exited with ${status}: ${said}`)));
    });
}

// drelk.test is the server too, under a name that is not a secure context,
// where the page asks its own headers rather than its timing entry.
const PLAIN_HOST = 'drelk.test';

before(async () => {
    ({ child: server, address } = await startServer());
    browser = await launchChromium([`--host-resolver-rules=MAP ${PLAIN_HOST} 127.0.0.1`]);
});

after(async () => {
    await browser?.close();
    server?.kill();
});

async function openPage(at) {
    const page = await browser.newPage();
    watchConsole(page, consoleErrors);
    await openManual(page, at);
    return page;
}

const hidden = (page, selector) => page.$eval(selector, (element) => element.closest('[hidden]') !== null);
const note = (page) => page.$eval('#score-note', (element) => element.textContent);
const tableRows = (page) => page.$$eval('#score-table tr',
                                        (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

async function submitAs(page, name) {
    await page.$eval('#score-name', (field, value) => { field.value = value; }, name);
    await page.click('#score-send');
    await page.waitForFunction(() => /^(Rank|Not submitted)/.test(document.getElementById('score-note').textContent));
    return note(page);
}

test('a game ended in the page is submitted, ranked and shown in the table', async () => {
    const page = await openPage(address);
    assert.equal(await hidden(page, '#scores'), false, 'the served page shows the table');
    assert.deepEqual(await tableRows(page), []);
    assert.equal(await hidden(page, '#submit-score'), true, 'nothing to submit before a game has ended');

    await playGame(page, 200);
    assert.equal(await hidden(page, '#submit-score'), false, 'a game that ended is offered');
    assert.equal(await page.$eval('#score-name', (field) => field.value), 'player', 'the hall of fame\'s name');

    // The name goes into the table as text, never as markup.
    const markup = '<b>ace</b>';
    const said = await submitAs(page, markup);
    const [, score, height] = /^Rank 1: score (\d+), height (-?\d+)\.$/.exec(said) ?? assert.fail(said);
    // The game's own record of it: the hall of fame's best entry.
    await page.waitForFunction(() => document.getElementById('hall').textContent.split('\n').length === 3);
    const kept = (await page.$eval('#hall', (element) => element.textContent)).split('\n')[1].trim().split(/ +/);
    assert.deepEqual([kept[1], kept[2]], [score, height], 'the server\'s replay scores the game as the game did');
    await page.waitForFunction(() => document.querySelectorAll('#score-table tr').length === 1);
    const [row] = await tableRows(page);
    assert.deepEqual(row.slice(0, 4), ['1', markup, score, height]);
    assert.equal(await page.$$eval('#scores b', (elements) => elements.length), 0);
    assert.equal(await page.$eval('#score-send', (button) => button.disabled), true, 'a game is submitted once');

    // The next game with a name the server refuses: its reason, and the offer stays.
    await playGame(page, 40);
    assert.match(await submitAs(page, 'seventeen-letters'), /^Not submitted: .*name.*\.$/);
    assert.equal(await page.$eval('#score-send', (button) => button.disabled), false);

    // A ranked run opens in the theatre.
    await page.click('#score-table tr button');
    await page.waitForFunction(() => !document.getElementById('theatre-bar').hidden);
    // The refused name's answer is the browser's own console line.
    assert.deepEqual(consoleErrors.filter((error) => !/status of 400 \(Bad Request\)/.test(error)), []);
    await page.close();
});

test('the page knows the server where it is not a secure context too', async () => {
    const page = await openPage(address.replace('127.0.0.1', PLAIN_HOST));
    assert.equal(await page.evaluate(() => window.isSecureContext), false);
    await page.waitForFunction(() => document.querySelectorAll('#score-table tr').length === 1);
    assert.equal(await hidden(page, '#scores'), false);
    await page.close();
});

test('the page served without a score server shows no score board', async () => {
    const plain = await serve(dirname(pagePath), 0);
    try {
        const page = await openPage(`http://127.0.0.1:${plain.address().port}/`);
        assert.equal(await hidden(page, '#scores'), true);
        await playGame(page, 40);
        assert.equal(await hidden(page, '#submit-score'), true);
        await page.close();
    } finally {
        plain.close();
    }
});
