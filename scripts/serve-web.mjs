#!/usr/bin/env node
// Serves a folder over HTTP on 127.0.0.1 (the browser page of make web):
//   node scripts/serve-web.mjs folder [port]
// Also a module: serve(folder, port) starts the server (port 0: any free one)
// and resolves to it once it listens. Like most web hosts it sends the files
// gzip-compressed to a browser that accepts that.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };

export function serve(folder, port) {
    const root = resolve(folder);
    const server = createServer(async (request, response) => {
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        } catch {
            response.writeHead(400).end('malformed address');  // broken %-escapes, for one
            return;
        }
        const file = join(root, normalize(path.endsWith('/') ? `${path}index.html` : path));
        try {
            if (!file.startsWith(root)) throw new Error('outside the folder');
            const body = await readFile(file);
            const headers = { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
                              Vary: 'Accept-Encoding' };
            const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
            if (gzip) headers['Content-Encoding'] = 'gzip';
            response.writeHead(200, headers);
            response.end(gzip ? gzipSync(body) : body);
        } catch {
            response.writeHead(404).end('not found');
        }
    });
    return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, port = '8017'] = process.argv.slice(2);
    const server = await serve(folder ?? '.', Number(port));
    console.log(`drelk: http://127.0.0.1:${server.address().port}/ (Ctrl-C ends)`);
}
