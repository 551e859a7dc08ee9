// Packs the page into one self-contained file: the page's scripts inlined as
// one module, and the game module and the prover embedded as base64 text.
//   node pack_page.mjs drelk.wasm drelk_prover.wasm out/index.html
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [wasmPath, proverPath, outPath] = process.argv.slice(2);
const read = (name) => readFileSync(join(here, name), 'utf8');

// The scripts in dependency order; the imports between them become plain
// references once they share one module.
const script = ['frame_clock.js', 'hall_of_fame.js', 'drelk_page.js']
    .map((name) => read(name).replace(/^import .* from '\.\/.*';\n/gm, ''))
    .join('\n');
const module = readFileSync(wasmPath).toString('base64');
const prover = readFileSync(proverPath).toString('base64');
const tag = '<script type="module" src="drelk_page.js"></script>';
const page = read('index.html');
if (!page.includes(tag)) throw new Error(`index.html has no ${tag}`);
writeFileSync(outPath, page.replace(tag, () =>
    `<script id="drelk-module" type="application/octet-stream">${module}</script>\n` +
    `<script id="drelk-prover" type="application/octet-stream">${prover}</script>\n` +
    `<script type="module">\n${script}</script>`));
