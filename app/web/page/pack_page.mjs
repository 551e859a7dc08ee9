// Packs the page into one self-contained file, the page's scripts inlined as
// one module and the game module and the prover embedded as base64 text, and
// beside it what
// installs it and keeps it offline: the web app manifest, its icons (the
// game's own, from packaging/icons) and the service worker.
//   node pack_page.mjs drelk.wasm drelk_prover.wasm out-folder   (writes out-folder/index.html and the rest)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const icons = join(here, '../../../packaging/icons');
const [wasmPath, proverPath, outFolder] = process.argv.slice(2);
const read = (name) => readFileSync(join(here, name), 'utf8');

// The scripts in dependency order; the imports between them become plain
// references once they share one module.
const script = ['frame_clock.js', 'page_keys.js', 'run_link.js', 'gamepads.js', 'touch_controls.js', 'offline.js',
                'kept_data.js',
                'hall_of_fame.js', 'score_board.js', 'theatre.js', 'drelk_page.js']
    .map((name) => read(name).replace(/^import .* from '\.\/.*';\n/gm, ''))
    .join('\n');
const module = readFileSync(wasmPath).toString('base64');
const prover = readFileSync(proverPath).toString('base64');
const tag = '<script type="module" src="drelk_page.js"></script>';
const page = read('index.html');
if (!page.includes(tag)) throw new Error(`index.html has no ${tag}`);
const files = new Map([
    ['index.html', page.replace(tag, () =>
        `<script id="drelk-module" type="application/octet-stream">${module}</script>\n` +
        `<script id="drelk-prover" type="application/octet-stream">${prover}</script>\n` +
        `<script type="module">\n${script}</script>`)],
    ['drelk.webmanifest', read('drelk.webmanifest')],
]);

// The manifest's icons: a PNG of sizes NxN is the hicolor icon of that size,
// the one of any size the scalable one.
for (const { src, sizes } of JSON.parse(files.get('drelk.webmanifest')).icons) {
    const source = sizes === 'any' ? 'hicolor/scalable/apps/drelk.svg' : `hicolor/${sizes}/apps/drelk.png`;
    files.set(src, readFileSync(join(icons, source)));
}

// The service worker keeps the page's address ('./') and every file above,
// in a store named after their digest.
const digest = createHash('sha256');
for (const [name, content] of files) digest.update(name).update(content);
const worker = read('service_worker.js')
    .replace("const STORE = 'drelk-unpacked';", `const STORE = 'drelk-${digest.digest('hex').slice(0, 16)}';`)
    .replace('const FILES = [];', `const FILES = ${JSON.stringify(['./', ...files.keys()])};`);
if (worker.includes('drelk-unpacked') || worker.includes('FILES = [];')) {
    throw new Error('service_worker.js has no store name or file list to stamp');
}
files.set('service_worker.js', worker);

for (const [name, content] of files) writeFileSync(join(outFolder, name), content);
