// Serves the game's page from a folder on 127.0.0.1 only, compressed with
// gzip for browsers that take it (the .wasm shrinks to a fraction). Every
// answer carries an ETag and Last-Modified, and a browser asking again for a
// file it has is told "304 Not Modified" instead of getting it again.
//
//   node tools/web/serve.mjs DIR [PORT]     serves until stopped; prints the URL
//
// The tests and the benchmark start it in their own process with startServer.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.wav': 'audio/wav',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// A file's tag: its size and its time of change, which a new build changes.
function entityTag(info) {
  return `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
}

// Whether the browser's copy is the file as it stands (RFC 9110: If-None-Match
// wins over If-Modified-Since).
function stillFresh(request, tag, info) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) {
    return match.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === tag || t === '*');
  }
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since;
}

// Resolves to {server, url, port}. Nothing outside `dir` is ever served.
export async function startServer(dir, port = 0) {
  const root = resolve(dir);
  const gzipped = new Map();  // path -> {mtimeMs, body}
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const info = await stat(file);
      const tag = entityTag(info);
      const headers = {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
        'Last-Modified': new Date(info.mtimeMs).toUTCString(),
        Vary: 'Accept-Encoding',
      };
      if (stillFresh(request, tag, info)) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      let body = await readFile(file);
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        let cached = gzipped.get(file);
        if (!cached || cached.mtimeMs !== info.mtimeMs) {
          cached = { mtimeMs: info.mtimeMs, body: gzipSync(body, { level: 9 }) };
          gzipped.set(file, cached);
        }
        body = cached.body;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', done);
  });
  const actual = server.address().port;
  return { server, port: actual, url: `http://127.0.0.1:${actual}/` };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node tools/web/serve.mjs DIR [PORT]');
    process.exit(2);
  }
  const { url } = await startServer(dir, Number(port || 8023));
  console.log(`Gloamhold is served at ${url}  (Ctrl+C stops it)`);
}
