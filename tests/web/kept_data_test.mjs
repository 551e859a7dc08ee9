// The page's kept data in headless Chromium: a kept game and the player's
// name exported as a download, the site's data cleared, and the file imported
// back to the same table and name, still there after a reload; files that are
// not kept data are refused and change nothing.
//   node kept_data_test.mjs build/web/app/web/index.html work-folder
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';

import { hallTable, openManual, playGame, servedPages, storedRuns } from './page_harness.mjs';

const [pagePath, workFolder] = process.argv.slice(2).map((path) => resolve(path));
const downloads = join(workFolder, 'downloads');
rmSync(workFolder, { recursive: true, force: true });
mkdirSync(downloads, { recursive: true });
const served = servedPages(pagePath);
const WAIT = { timeout: 120000 };

const note = (page) => page.$eval('#kept-note', (element) => element.textContent);
const playerName = (page) => page.$eval('#player', (field) => field.value);

// Chooses path in the file chooser of the Import button and gives the note it
// leads to.
async function importFile(page, path) {
    await page.$eval('#kept-note', (element) => { element.textContent = ''; });
    const [chooser] = await Promise.all([page.waitForFileChooser(WAIT), page.click('#import-kept')]);
    await chooser.accept([path]);
    await page.waitForFunction(() => document.getElementById('kept-note').textContent !== '', WAIT);
    return note(page);
}

// Clicks Export and gives the downloaded file's name and text.
async function exportFile(page) {
    const protocol = await page.createCDPSession();
    await protocol.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads,
                                                         eventsEnabled: true });
    let fileName;
    const done = new Promise((resolveDone, reject) => {
        protocol.on('Browser.downloadWillBegin', (event) => { fileName = event.suggestedFilename; });
        protocol.on('Browser.downloadProgress', (event) => {
            if (event.state === 'completed') resolveDone();
            if (event.state === 'canceled') reject(new Error('the download was cancelled'));
        });
    });
    await page.click('#export-kept');
    await done;
    await protocol.detach();
    return { fileName, text: readFileSync(join(downloads, fileName), 'utf8') };
}

let exported;  // the exported file's path, for the refusals

test('exported, the site data cleared and imported: the same table and player name', async () => {
    const page = await served.newPage();
    await openManual(page, served.address);
    await page.$eval('#player', (field) => { field.value = 'ada'; field.dispatchEvent(new Event('change')); });
    await playGame(page, 120);
    await page.waitForFunction(() => / ada +verified$/m.test(document.getElementById('hall').textContent), WAIT);
    const table = await hallTable(page);
    const runs = await storedRuns(page);
    assert.equal(runs.length, 1);

    const today = () => new Date().toISOString().slice(0, 10).replaceAll('-', '');
    const dayBefore = today();
    const { fileName, text } = await exportFile(page);
    assert.ok([dayBefore, today()].map((day) => `drelk-kept-data-${day}.json`).includes(fileName), fileName);
    assert.equal(await note(page), `Exported 1 entry to ${fileName}.`);
    const kept = JSON.parse(text);
    assert.equal(kept.format, 'drelk-kept-data');
    assert.equal(kept.version, 1);
    assert.equal(kept.player, 'ada');
    assert.deepEqual(kept.entries.map((entry) => entry.run), runs);
    exported = join(downloads, fileName);

    const protocol = await page.createCDPSession();
    await protocol.send('Storage.clearDataForOrigin', { origin: served.address.slice(0, -1), storageTypes: 'all' });
    await openManual(page, served.address);
    assert.equal(await hallTable(page), 'no games kept yet\n', 'the table once the site data is cleared');
    assert.equal(await playerName(page), 'player');

    assert.equal(await importFile(page, exported), 'Imported 1 new entry, 0 already kept, 0 left out ' +
                                                   '(not runs of drelk); player ada.');
    assert.equal(await hallTable(page), table);
    assert.equal(await playerName(page), 'ada');
    await openManual(page, served.address);
    assert.equal(await hallTable(page), table, 'the imported table after a reload');
    assert.equal(await playerName(page), 'ada');
    assert.deepEqual(await storedRuns(page), runs);
    assert.deepEqual(served.consoleErrors, []);
    await page.close();
});

test('a file that is not kept data is refused and changes nothing', async () => {
    assert.ok(exported, 'the export test ran first');
    const valid = JSON.parse(readFileSync(exported, 'utf8'));
    const cases = [
        ['plain.txt', 'not a store\n', 'it is not JSON'],
        ['truncated.json', readFileSync(exported, 'utf8').slice(0, 100), 'it is not JSON'],
        ['list.json', '[1, 2]', 'it is not marked "drelk-kept-data"'],
        ['marker.json', { ...valid, format: 'other' }, 'it is not marked "drelk-kept-data"'],
        ['version.json', { ...valid, version: 2 }, 'its version is not 1'],
        ['player.json', { ...valid, player: 7 }, 'its player is neither a name nor null'],
        ['entries.json', { ...valid, entries: {} }, 'its entries are not a list'],
        ['name.json', { ...valid, entries: [{ name: 'a\nb', run: valid.entries[0].run }] },
         'entry 1 has no name of one line'],
        ['run.json', { ...valid, entries: [...valid.entries, { name: 'x', run: 42 }] }, 'entry 2 has no run text'],
        ['large.json', ' '.repeat(16 * 1024 * 1024 + 1), 'it is larger than 16 MiB'],
    ];
    const page = await served.newPage();
    await openManual(page, served.address);
    await page.$eval('#player', (field) => { field.value = 'bob'; field.dispatchEvent(new Event('change')); });
    const table = await hallTable(page);
    const runs = await storedRuns(page);
    assert.equal(runs.length, 1);
    for (const [fileName, content, reason] of cases) {
        const path = join(workFolder, fileName);
        writeFileSync(path, typeof content === 'string' ? content : JSON.stringify(content));
        assert.equal(await importFile(page, path),
                     `${fileName} is not drelk's kept data (${reason}): nothing was imported.`, fileName);
        assert.equal(await hallTable(page), table, fileName);
        assert.equal(await playerName(page), 'bob', fileName);
    }

    // Kept data whose entry is stored already, whose other entry is no run
    // and whose name is too long: nothing new, the run left out and not
    // stored, the name not taken.
    const mixed = join(workFolder, 'mixed.json');
    writeFileSync(mixed, JSON.stringify({ ...valid, player: 'seventeen-letters',
                                          entries: [...valid.entries, { name: 'junk', run: 'a b c\n' }] }));
    assert.equal(await importFile(page, mixed), 'Imported 0 new entries, 1 already kept, 1 left out ' +
                                                '(not runs of drelk); its player name is not valid and was not taken.');
    assert.equal(await hallTable(page), table);
    assert.equal(await playerName(page), 'bob');
    assert.deepEqual(await storedRuns(page), runs);
    assert.deepEqual(served.consoleErrors, []);
    await page.close();
});
