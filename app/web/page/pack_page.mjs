// Packs the page into one self-contained file: the page's scripts inlined as
// one module, and the game module embedded as base64 text.
//   node pack_page.mjs drelk.wasm out/index.html
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [wasmPath, outPath] = process.argv.slice(2);
const read = (name) => readFileSync(join(here, name), 'utf8');

// The scripts in dependency order; the imports between them become plain
// references once they share one module.
const script = ['frame_clock.js', 'theatre.js', 'drelk_page.js']
    .map((name) => read(name).replace(/^import .* from '\.\/.*';\n/gm, ''))
    .join('\n');
const module = readFileSync(wasmPath).toString('base64');
const tag = '<script type="module" src="drelk_page.js"></script>';
const page = read('index.html');
if (!page.includes(tag)) throw new Error(`index.html has no ${tag}`);
writeFileSync(outPath, page.replace(tag, () =>
    `<script id="drelk-module" type="application/octet-stream">${module}</script>\n` +
    `<script type="module">\n${script}</script>`));
