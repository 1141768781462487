// The last step of the page's build: tells the page how large its code is
// (for the loading indicator's count) and writes the service worker with the
// build's version (a digest of the page's files) and the list of them.
//
//   node tools/web/stamp_page.mjs PAGE_DIR SERVICE_WORKER_TEMPLATE
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [pageDir, template] = process.argv.slice(2);
if (!pageDir || !template) {
  console.error('usage: node tools/web/stamp_page.mjs PAGE_DIR SERVICE_WORKER_TEMPLATE');
  process.exit(2);
}

const index = join(pageDir, 'index.html');
const wasmBytes = statSync(join(pageDir, 'index.wasm')).size;
writeFileSync(index, readFileSync(index, 'utf8')
  .replace(/data-wasm-bytes="\d*"/, `data-wasm-bytes="${wasmBytes}"`));

const files = readdirSync(pageDir).filter((f) => f !== 'sw.js' && statSync(join(pageDir, f)).isFile()).sort();
const digest = createHash('sha256');
for (const f of files) digest.update(f).update('\0').update(readFileSync(join(pageDir, f)));
const version = digest.digest('hex').slice(0, 16);
writeFileSync(join(pageDir, 'sw.js'), readFileSync(template, 'utf8')
  .replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files)));
