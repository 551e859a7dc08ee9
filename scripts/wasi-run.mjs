#!/usr/bin/env node
// Runs a WASI program (a .wasm module of the web build) under Node's WASI:
//   node scripts/wasi-run.mjs program.wasm [arguments...]
// The program sees the host's file system at / (paths are absolute host paths;
// a relative path is taken from /), the environment, standard input and output,
// and ends with its own exit status. A trap (an abort, for instance) ends with
// status 134 after one line on standard error.
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

// Node marks WASI as experimental; the note would mix into the program's errors.
process.removeAllListeners('warning');

const [program, ...args] = process.argv.slice(2);
if (!program) {
    console.error('usage: wasi-run.mjs program.wasm [arguments...]');
    process.exit(2);
}
const wasi = new WASI({
    version: 'preview1',
    args: [program, ...args],
    env: process.env,
    preopens: { '/': '/' },
    returnOnExit: true,
});
try {
    const module = await WebAssembly.compile(await readFile(program));
    const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
    process.exitCode = wasi.start(instance);
} catch (error) {
    console.error(`wasi-run: ${program}: ${error.message}`);
    process.exitCode = 134;
}
