// The page's numbers, measured in Debian's headless Chromium against the page
// served on 127.0.0.1: the transfer (what the browser downloads, gzip), the
// time from navigation to the first picture, and the frame rate on the title
// and in a battle the autopilot plays. Also writes screenshots of the page to
// look at: the title, a battle with both windows open, the controls card.
//
//   node bench/web/page_bench.mjs PAGE_DIR OUT_DIR
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { request } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../../tools/web/serve.mjs';
import { launchBrowser } from '../../tests/web/page_tools.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const [pageDir, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });

const { server, url } = await startServer(pageDir);
const profile = mkdtempSync(join(tmpdir(), 'gloamhold-bench-'));
const browser = await launchBrowser(puppeteer, profile);

function transferred(path) {
  return new Promise((done, fail) => {
    request(url + path, { headers: { 'Accept-Encoding': 'gzip' } }, (r) => {
      let n = 0;
      r.on('data', (chunk) => { n += chunk.length; });
      r.on('end', () => done(n));
    }).on('error', fail).end();
  });
}

let total = 0;
for (const file of ['index.html', 'index.js', 'index.wasm', 'favicon.png', 'synth.js', 'synth.wasm']) {
  const n = await transferred(file);
  total += n;
  console.log(`transfer ${file}: ${(n / 1024).toFixed(0)} KiB`);
}
console.log(`transfer in all (gzip): ${(total / 1048576).toFixed(2)} MiB`);

async function open(query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.setCacheEnabled(false);
  await page.goto(url + query);
  await page.waitForFunction(() => window.gloamhold && window.gloamhold.frames() > 2, { timeout: 20000 });
  return page;
}

const firsts = [];
for (let i = 0; i < 5; ++i) {
  const page = await open();
  firsts.push(await page.evaluate(() => performance.getEntriesByName('gloamhold-first-frame')[0].startTime));
  await page.close();
}
firsts.sort((a, b) => a - b);
console.log(`first picture after navigation: median ${firsts[2].toFixed(0)} ms, ` +
            `slowest ${firsts[4].toFixed(0)} ms (of 5 loads)`);

async function frameRate(page, seconds) {
  const start = await page.evaluate(() => [window.gloamhold.frames(), performance.now()]);
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const end = await page.evaluate(() => [window.gloamhold.frames(), performance.now()]);
  return (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
}

const title = await open();
await new Promise((done) => setTimeout(done, 500));
console.log(`frame rate on the title: ${(await frameRate(title, 5)).toFixed(1)} frames/s`);
await title.screenshot({ path: join(outDir, 'title.png') });
await title.keyboard.press('F1');
await new Promise((done) => setTimeout(done, 300));
await title.screenshot({ path: join(outDir, 'controls-card.png') });
await title.close();

const battle = await open('?mission=0&autopilot&seed=1');
await new Promise((done) => setTimeout(done, 8000));
console.log(`frame rate in a battle the autopilot plays: ${(await frameRate(battle, 5)).toFixed(1)} frames/s`);
await battle.close();

const windows = await open('?mission=0&seed=1');
await new Promise((done) => setTimeout(done, 1500));
await windows.keyboard.press('KeyI');
await windows.keyboard.press('KeyT');
await new Promise((done) => setTimeout(done, 300));
await windows.screenshot({ path: join(outDir, 'battle-windows.png') });
await windows.close();
console.log(`screenshots in ${outDir}`);

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
