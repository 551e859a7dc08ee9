// The hall of fame of the browser page in headless Chromium: three games kept
// in the page's storage under the name typed in, the same table after a
// reload, and every kept run replayed by the native replay tool to the score
// and height it states.
//   node hall_of_fame_test.mjs build/web/app/web/index.html build/release/.../drelk-replay work-folder
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { hallTable as table, openManual, playGame, servedPages, storedRuns } from './page_harness.mjs';

const [pagePath, replayTool, workFolder] = process.argv.slice(2).map((path) => resolve(path));
mkdirSync(workFolder, { recursive: true });

const served = servedPages(pagePath);

test('three games are kept, survive a reload and replay natively to their scores', async () => {
    const page = await served.newPage();
    await openManual(page, served.address);
    assert.equal(await table(page), 'no games kept yet\n');

    // A name too long is refused with the note; a good one names the games.
    await page.$eval('#player', (field) => { field.value = 'seventeen-letters'; field.dispatchEvent(new Event('change')); });
    assert.equal(await page.$eval('#player-note', (note) => note.hidden), false);
    await page.$eval('#player', (field) => { field.value = 'ada'; field.dispatchEvent(new Event('change')); });
    assert.equal(await page.$eval('#player-note', (note) => note.hidden), true);

    for (const thrust of [40, 200, 120]) await playGame(page, thrust);
    await page.waitForFunction(() => document.getElementById('hall').textContent.split('\n').length === 5);
    const shown = await table(page);
    const rows = shown.trim().split('\n').slice(1);
    assert.equal(rows.length, 3, shown);
    for (const row of rows) assert.match(row, / ada +verified$/, shown);
    const scores = rows.map((row) => Number(row.trim().split(/ +/)[1]));
    assert.deepEqual(scores, [...scores].sort((a, b) => b - a), shown);

    await page.reload();
    await page.waitForFunction(() => window.drelk?.ready);
    assert.equal(await table(page), shown, 'the table after a reload');
    assert.equal(await page.$eval('#player', (field) => field.value), 'ada');

    const runs = await storedRuns(page);
    assert.equal(runs.length, 3);
    runs.forEach((text, i) => {
        const entry = join(workFolder, `entry${i}.run`);
        writeFileSync(entry, text);
        const [, end, score, height] = /^#! game: (\d+) (\d+) (-?\d+) (-?\d+)$/m.exec(text).slice(1);
        const trace = execFileSync(replayTool, ['--input', entry, '--frames', String(Number(end) + 1), '--trace', '-'])
            .toString().trim().split('\n').pop();
        assert.match(trace, new RegExp(` score=${score} .* height=${height} `), `entry ${i}`);
        assert.ok(scores.includes(Number(score)), `entry ${i}'s score ${score} is in the table`);
        execFileSync(replayTool, ['--verify', '--input', entry]);
    });

    // Each entry opens in the theatre, paused where its game starts (the
    // three games start at different frames).
    const starts = runs.map((text) => /^#! game: (\d+) /m.exec(text)[1]);
    const best = runs.findIndex((text) => /^#! game: \d+ \d+ (\d+) /m.exec(text)[1] === String(scores[0]));
    assert.deepEqual(await page.$$eval('#hall-entries button', (buttons) => buttons.map((b) => b.textContent)),
                     ['watch 1', 'link 1', 'watch 2', 'link 2', 'watch 3', 'link 3']);
    await page.click('#hall-entries button');
    await page.waitForFunction(() => !document.getElementById('theatre-bar').hidden);
    assert.match(await page.$eval('#theatre-bar', (bar) => bar.textContent), new RegExp(`^\\|\\| .* frame ${starts[best]}\n`));

    // An entry's link opens that entry's run in a fresh page.
    await page.click('#hall-entries div:nth-child(2) button:nth-child(2)');
    await page.waitForFunction(() => window.drelk.lastLink !== null);
    const link = await page.evaluate(() => window.drelk.lastLink);
    const fresh = await served.newPage();
    await fresh.goto(`${served.address}?manual${link.slice(link.indexOf('#'))}`);
    await fresh.waitForFunction(() => window.drelk?.openedRun);
    const opened = await fresh.evaluate(() => window.drelk.openedRun);
    await fresh.close();
    const second = runs.find((text) => /^#! game: \d+ \d+ (\d+) /m.exec(text)[1] === String(scores[1]));
    assert.equal(opened.script, second, 'the second entry\'s run');
    assert.deepEqual(served.consoleErrors, []);
    await page.close();
});
