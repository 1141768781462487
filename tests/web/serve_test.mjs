// The page's server answers a browser that asks again for a file it has
// with "304 Not Modified", by the file's ETag or its time of change, and
// sends the file again once a build has changed it.
//
//   node tests/web/serve_test.mjs
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { startServer } from '../../tools/web/serve.mjs';

let dir, server, port;

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'gloamhold-serve-'));
  writeFileSync(join(dir, 'index.html'), '<p>the page</p>');
  writeFileSync(join(dir, 'index.wasm'), Buffer.alloc(4096, 7));
  utimesSync(join(dir, 'index.wasm'), new Date('2026-12-01T10:00:00Z'), new Date('2026-12-01T10:00:00Z'));
  ({ server, port } = await startServer(dir));
});

after(() => {
  server.close();
  rmSync(dir, { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((done, fail) => {
    const r = request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(chunks) }));
    });
    r.on('error', fail);
    r.end();
  });
}

test('every file comes with an ETag and Last-Modified', async () => {
  const r = await get('/index.wasm');
  assert.equal(r.status, 200);
  assert.equal(r.body.length, 4096);
  assert.match(r.headers.etag, /^"[^"]+"$/);
  assert.equal(r.headers['last-modified'], 'Tue, 01 Dec 2026 10:00:00 GMT');
});

test('a copy still current is not sent again', async () => {
  const first = await get('/index.wasm', { 'accept-encoding': 'gzip' });
  const cases = [
    { 'if-none-match': first.headers.etag },
    { 'if-none-match': `"other", W/${first.headers.etag}` },
    { 'if-modified-since': first.headers['last-modified'] },
    { 'if-modified-since': 'Wed, 02 Dec 2026 10:00:00 GMT' },
  ];
  for (const headers of cases) {
    const r = await get('/index.wasm', { 'accept-encoding': 'gzip', ...headers });
    assert.equal(r.status, 304, JSON.stringify(headers));
    assert.equal(r.body.length, 0);
    assert.equal(r.headers.etag, first.headers.etag);
  }
});

test('a copy out of date is sent the file', async () => {
  const first = await get('/index.html');
  const cases = [
    { 'if-none-match': '"not-this-one"' },
    { 'if-modified-since': 'Mon, 30 Nov 2026 10:00:00 GMT', path: '/index.wasm' },
    // The tag wins over the date.
    { 'if-none-match': '"stale"', 'if-modified-since': 'Wed, 02 Dec 2099 10:00:00 GMT' },
  ];
  for (const { path = '/index.html', ...headers } of cases) {
    const r = await get(path, headers);
    assert.equal(r.status, 200, JSON.stringify(headers));
    assert.ok(r.body.length > 0);
  }
  // A new build of the file: the old tag no longer matches.
  writeFileSync(join(dir, 'index.html'), '<p>the page, built again, longer</p>');
  const r = await get('/index.html', { 'if-none-match': first.headers.etag });
  assert.equal(r.status, 200);
  assert.notEqual(r.headers.etag, first.headers.etag);
  assert.equal(r.body.toString(), '<p>the page, built again, longer</p>');
});

test('nothing outside the folder is served', async () => {
  assert.equal((await get('/../../etc/passwd')).status, 404);
  assert.equal((await get('/%2e%2e/%2e%2e/etc/passwd')).status, 404);
});
