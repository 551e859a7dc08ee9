// The page's server: a malformed address gets 400 and the server goes on.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { serve } from '../../scripts/serve-web.mjs';

// The status and body of a GET of the raw path, sent as it stands; a server
// that does not answer within 10 s fails the request.
function get(port, path) {
    return new Promise((done, failed) => {
        const asked = request({ host: '127.0.0.1', port, path, timeout: 10000 }, (response) => {
            let body = '';
            response.on('data', (chunk) => { body += chunk; });
            response.on('end', () => done({ status: response.statusCode, body }));
        });
        asked.on('timeout', () => asked.destroy(new Error(`no answer to ${path}`)));
        asked.on('error', failed).end();
    });
}

test('a malformed address gets 400 and the server goes on serving', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'serve-web-'));
    writeFileSync(join(folder, 'index.html'), 'the page');
    const server = await serve(folder, 0);
    const { port } = server.address();
    try {
        for (const path of ['/%E0%A4%A', '/%', '/%FF', '//']) {
            assert.equal((await get(port, path)).status, 400, path);
        }
        assert.deepEqual(await get(port, '/'), { status: 200, body: 'the page' });
        assert.equal((await get(port, '/missing.js')).status, 404);
    } finally {
        server.close();
    }
});
