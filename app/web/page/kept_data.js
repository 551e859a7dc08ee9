// The page's kept data as a file: Export saves the hall of fame's entries and
// the player's name as a download, Import takes such a file back in.
//
// The file is one JSON document (UTF-8), version 1:
//   {
//     "format": "drelk-kept-data",
//     "version": 1,
//     "player": "ada",                   the kept player's name, or null when none was kept
//     "entries": [                       every entry of the page's store, in no order
//       { "name": "2026-12-16T19:36:39Z-4242abcd",   its name in the store
//         "run": "#! drelk-run: 1\n..." }            its run text, as kept
//     ]
//   }
// Other members are ignored, so a later version can add some that this page
// skips; a document of another format or version is refused whole.
//
// The buttons live in the hall of fame's aside; while the touch controls
// show, the aside opens over the picture from the top bar's "Hall of fame".

const FORMAT = 'drelk-kept-data';
const VERSION = 1;
// Far above any real store (a run of a ten-minute game is some tens of KiB),
// and low enough that reading and proving a file stays within a page's means.
const MAX_FILE_BYTES = 16 * 1024 * 1024;
// A store name is one line (it goes before a line end to the game module).
const MAX_NAME_LENGTH = 256;

const plural = (count, one, many) => `${count} ${count === 1 ? one : many}`;

// The document of a store's entries ({ name, text }) and the player's name.
export function keptDataDocument(entries, player) {
    return {
        format: FORMAT,
        version: VERSION,
        player,
        entries: entries.map(({ name, text }) => ({ name, run: text })),
    };
}

// The entries ({ name, text }) and player of a file's text; throws an Error
// saying what makes it no such document.
export function readKeptData(text) {
    let kept;
    try {
        kept = JSON.parse(text);
    } catch {
        throw new Error('it is not JSON');
    }
    if (typeof kept !== 'object' || kept === null || kept.format !== FORMAT) {
        throw new Error(`it is not marked "${FORMAT}"`);
    }
    if (kept.version !== VERSION) throw new Error(`its version is not ${VERSION}`);
    if (kept.player !== null && typeof kept.player !== 'string') {
        throw new Error('its player is neither a name nor null');
    }
    if (!Array.isArray(kept.entries)) throw new Error('its entries are not a list');
    const entries = kept.entries.map((entry, i) => {
        const { name, run } = entry ?? {};
        if (typeof name !== 'string' || name === '' || name.length > MAX_NAME_LENGTH || /[\r\n]/.test(name)) {
            throw new Error(`entry ${i + 1} has no name of one line`);
        }
        if (typeof run !== 'string') throw new Error(`entry ${i + 1} has no run text`);
        return { name, text: run };
    });
    return { entries, player: kept.player };
}

// The date of today (UTC) as YYYYMMDD, for the file's name.
function today() {
    return new Date().toISOString().slice(0, 10).replaceAll('-', '');
}

function download(text, fileName) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = fileName;
    link.click();
    // The download has taken the address once the click has run its course.
    setTimeout(() => URL.revokeObjectURL(link.href));
}

// Sets up the Export and Import buttons of the hall of fame's aside for a
// HallOfFame whose store is open; their result goes into the note, as text.
export function setUpKeptData(hallOfFame) {
    const note = document.getElementById('kept-note');
    const input = document.getElementById('kept-file');

    document.getElementById('export-kept').addEventListener('click', async () => {
        try {
            const { entries, player } = await hallOfFame.keptData();
            const fileName = `drelk-kept-data-${today()}.json`;
            download(JSON.stringify(keptDataDocument(entries, player), null, 1), fileName);
            note.textContent = `Exported ${plural(entries.length, 'entry', 'entries')} to ${fileName}.`;
        } catch (error) {
            note.textContent = `Not exported: ${error.message}.`;
        }
    });

    document.getElementById('import-kept').addEventListener('click', () => input.click());
    input.addEventListener('change', async () => {
        const file = input.files[0];
        input.value = '';  // the same file chosen again is read again
        if (!file) return;
        let kept;
        try {
            if (file.size > MAX_FILE_BYTES) throw new Error(`it is larger than ${MAX_FILE_BYTES >> 20} MiB`);
            kept = readKeptData(await file.text());
        } catch (error) {
            note.textContent = `${file.name} is not drelk's kept data (${error.message}): nothing was imported.`;
            return;
        }
        try {
            const taken = await hallOfFame.takeIn(kept.entries, kept.player);
            const name = kept.player === null ? 'no player name in the file'
                : taken.playerTaken ? `player ${kept.player}` : 'its player name is not valid and was not taken';
            note.textContent = `Imported ${plural(taken.added, 'new entry', 'new entries')}, ` +
                `${taken.known} already kept, ${taken.refused} left out (not runs of drelk); ${name}.`;
        } catch (error) {
            note.textContent = `Import of ${file.name} stopped: ${error.message}.`;
        }
    });
}
