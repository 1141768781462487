// The page as it loads, fails and paces itself: the loading indicator's
// count, a game that cannot load (index.wasm missing, cut short or corrupt),
// a music worker that cannot start, errors on the message line, a reload
// with no network, a new build's files replacing the old, and game frames
// by the animation frames' timestamps at 60, 120 and 30 Hz.
//
//   node tests/web/loading_test.mjs PAGE_DIR
import { execFileSync } from 'node:child_process';
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../tools/web/serve.mjs';
import {
  ask, checks, expect, frames, kTitle, message, openPage, startSession, state, untilFrame, untilPage,
} from './page_tools.mjs';

const [pageDir] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node tests/web/loading_test.mjs PAGE_DIR');
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

const session = await startSession(pageDir);
const { check, finish } = checks(session);

// A copy of the page, changed by `change(dir)`, served on a server (an
// origin) of its own.
async function servedCopy(name, change = () => {}) {
  const dir = join(session.work, name);
  cpSync(pageDir, dir, { recursive: true });
  change(dir);
  const served = await startServer(dir);
  return { dir, ...served, stop() { served.server.closeAllConnections(); served.server.close(); } };
}

await check('the loading indicator counts up to 100 % and goes with the first picture', async () => {
  const page = await openPage(session, {
    setup: (p) => p.evaluateOnNewDocument(() => {
      window.seen = [];
      new MutationObserver(() => {
        const percent = document.getElementById('percent');
        const canvas = document.getElementById('canvas');
        if (!percent || !canvas.style.transform) return;  // the page's script has not run yet
        const last = window.seen[window.seen.length - 1];
        if (last && last.percent === percent.textContent) return;
        window.seen.push({ percent: percent.textContent, width: canvas.getBoundingClientRect().width });
      }).observe(document, { subtree: true, childList: true, characterData: true });
    }),
  });
  const look = await ask(page, `({ seen: window.seen, width: document.getElementById('canvas').getBoundingClientRect().width,
                                   hidden: document.getElementById('loading').hidden })`);
  const counts = look.seen.map((s) => Number(s.percent));
  expect(counts.some((c) => c > 0 && c < 100), `counted ${counts.join(', ')}`);
  expect(counts[counts.length - 1] === 100, `counted ${counts.join(', ')}`);
  expect(counts.every((c, i) => i === 0 || c >= counts[i - 1]), `counted ${counts.join(', ')}`);
  // The picture has its size from the start: no box that jumps when the game comes.
  const sizes = [...new Set(look.seen.map((s) => s.width))];
  expect(sizes.length === 1 && sizes[0] === look.width, `widths ${sizes.join(', ')} then ${look.width}`);
  expect(look.hidden, 'the loading indicator stays over the game');
  await page.close();
});

const kBrokenGames = [
  { name: 'missing', change: (dir) => rmSync(join(dir, 'index.wasm')) },
  { name: 'cut short', change: (dir) => {
    const wasm = readFileSync(join(dir, 'index.wasm'));
    writeFileSync(join(dir, 'index.wasm'), wasm.subarray(0, wasm.length >> 1));
  } },
  { name: 'corrupt', change: (dir) => {
    const wasm = readFileSync(join(dir, 'index.wasm'));
    for (let i = 64; i < wasm.length; i += 97) wasm[i] ^= 0x5a;
    writeFileSync(join(dir, 'index.wasm'), wasm);
  } },
];

for (const broken of kBrokenGames) {
  await check(`index.wasm ${broken.name}: the message line says the game could not load`, async () => {
    const copy = await servedCopy(`broken-${broken.name.replace(' ', '-')}`, broken.change);
    const page = await openPage(session, { url: copy.url, quiet: true, waitForGame: false });
    await untilPage(page, "document.getElementById('message').textContent !== ''", 20000);
    const said = await message(page);
    expect(/could not/.test(said) && /Reload/.test(said), `the message line says "${said}"`);
    expect(await ask(page, "document.getElementById('loading').hidden"), 'still "loading"');
    await page.close();
    copy.stop();
  });
}

await check('errors and rejected promises are said on the message line', async () => {
  const page = await openPage(session, { quiet: true });
  await ask(page, "setTimeout(() => { throw new Error('a thrown fault'); })");
  await untilPage(page, "/a thrown fault/.test(document.getElementById('message').textContent)");
  await ask(page, "void Promise.reject(new Error('a promise broken'))");
  await untilPage(page, "/a promise broken/.test(document.getElementById('message').textContent)");
  await page.close();
});

await check('a music worker that cannot start is said once, and the game plays on', async () => {
  const copy = await servedCopy('no-synth', (dir) => rmSync(join(dir, 'synth.js')));
  const page = await openPage(session, { url: copy.url, quiet: true });
  await page.keyboard.press('KeyX');  // sound may start
  await untilPage(page, "/音楽を作れません/.test(document.getElementById('message').textContent)");
  const at = await frames(page);
  await untilFrame(page, at + 60);
  const said = await message(page);
  expect(said.split('音楽を作れません').length === 2, `said more than once: "${said}"`);
  await page.close();
  copy.stop();
});

await check('with no network a reload plays, and a new build replaces the old files', async () => {
  const copy = await servedCopy('offline');
  const page = await openPage(session, { url: copy.url });
  await untilPage(page, 'navigator.serviceWorker.controller !== null', 20000);
  const first = await ask(page, 'caches.keys()');
  copy.stop();
  await page.reload();
  await untilFrame(page, 10, 20000);
  expect((await state(page)).scene === kTitle, 'no title offline');

  // A new build on the same address: the page changes, so does the version.
  writeFileSync(join(copy.dir, 'index.html'), readFileSync(join(copy.dir, 'index.html'), 'utf8') + '\n');
  execFileSync(process.execPath, [join(root, 'tools/web/stamp_page.mjs'), copy.dir,
                                  join(root, 'src/platform/web/service_worker.js')]);
  const again = await startServer(copy.dir, copy.port);
  await ask(page, "navigator.serviceWorker.getRegistration().then((r) => r.update())");
  await untilPage(page, `caches.keys().then((k) => { window.cacheNames = k; })
                  && window.cacheNames && window.cacheNames.length === 1
                  && window.cacheNames[0] !== ${JSON.stringify(first[0])}`, 20000);
  expect(first.length === 1, `caches ${first.join(', ')}`);
  await page.close();
  again.server.closeAllConnections();
  again.server.close();
});

// Animation frames the test makes, stamped `periodMs` apart (with `jitterMs`
// either way), as fast as the page runs them: the clock the callbacks see
// runs on regardless.
const kDisplays = [
  { hz: 60, periodMs: 1000 / 60, jitterMs: 0.1, perFrame: 1 },
  { hz: 120, periodMs: 1000 / 120, jitterMs: 0.05, perFrame: 0.5 },
  { hz: 30, periodMs: 1000 / 30, jitterMs: 0.1, perFrame: 2 },
];

for (const display of kDisplays) {
  await check(`on a ${display.hz} Hz screen the game runs 60 frames a second`, async () => {
    const page = await openPage(session, {
      waitForGame: false,
      setup: (p) => p.evaluateOnNewDocument(() => {
        const waiting = [];
        window.requestAnimationFrame = (callback) => waiting.push(callback);
        window.cancelAnimationFrame = () => {};
        window.animationFrames = (count, periodMs, jitterMs) => {
          let ms = 5000;
          for (let i = 0; i < count; ++i) {
            ms += periodMs + (i % 2 ? jitterMs : -jitterMs);
            waiting.splice(0).forEach((callback) => callback(ms));
          }
        };
      }),
    });
    // The game waits for its first animation frame once it can tell its state.
    await ask(page, `new Promise((done) => {
      const look = () => window.gloamhold && window.gloamhold.state() ? done(true) : setTimeout(look, 10);
      look();
    })`, 20000);
    const before = await frames(page);
    await ask(page, `window.animationFrames(600, ${display.periodMs}, ${display.jitterMs})`, 60000);
    const ran = (await frames(page)) - before;
    expect(Math.abs(ran - 600 * display.perFrame) <= 1, `${ran} game frames in 600 animation frames`);
    await page.close();
  });
}

await check('the page logged no error', async () => {
  expect(session.errors.length === 0, session.errors.join('; '));
});

await session.close();
process.exit(finish());
