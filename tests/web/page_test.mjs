// The game's page in Debian's Chromium, played through real DOM events: the
// title, START, the base, a battle, a bolt, walking, the bag and the status
// window, focus loss, a save that survives a reload, and an input script fed
// to the page's hook whose picture must match the native headless runner's
// pixel for pixel. Every console error fails the run.
//
//   node tests/web/page_test.mjs PAGE_DIR NATIVE_GAME
//
// puppeteer-core is found through NODE_PATH (scripts/web.sh installs it).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../../tools/web/serve.mjs';
import { decodePng, launchBrowser } from './page_tools.mjs';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

const [pageDir, nativeGame] = process.argv.slice(2);
if (!pageDir || !nativeGame) {
  console.error('usage: node tests/web/page_test.mjs PAGE_DIR NATIVE_GAME');
  process.exit(2);
}

const kTitle = 0, kBattle = 2, kBase = 10, kMissionSelect = 11, kBriefing = 13, kPaused = 90;

const work = mkdtempSync(join(tmpdir(), 'gloamhold-page-'));
const { server, url } = await startServer(pageDir);
const browser = await launchBrowser(puppeteer, join(work, 'profile'));
const errors = [];
const results = [];

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok    ${name}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL  ${name}: ${e.message}`);
  }
}

// The test reads the page through a channel of its own: puppeteer's evaluate
// counts as a press of the player's, which would let sound start before any
// real key or click.
const sessions = new WeakMap();

async function ask(page, expression, timeoutMs = 10000) {
  const r = await sessions.get(page).send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false, timeout: timeoutMs });
  if (r.exceptionDetails) {
    throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
  }
  return r.result.value;
}

// Resolves once the page has shown `target` frames, counted by the page itself.
function untilFrame(page, target, timeoutMs = 10000) {
  return ask(page, `new Promise((done) => {
    const look = () => window.gloamhold && window.gloamhold.frames() >= ${target}
        ? done(true) : requestAnimationFrame(look);
    look();
  })`, timeoutMs);
}

async function openPage(query = '', options = undefined) {
  const page = await browser.newPage();
  sessions.set(page, await page.createCDPSession());
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()}: ${r.url()}`); });
  await page.setViewport({ width: 1280, height: 800 });
  if (options) await page.evaluateOnNewDocument((o) => { window.gloamholdOptions = o; }, options);
  await page.goto(url + query);
  await untilFrame(page, 3, 20000);
  return page;
}

const state = (page) => ask(page, 'window.gloamhold.state()');
const frames = (page) => ask(page, 'window.gloamhold.frames()');

async function waitFrames(page, n) {
  await untilFrame(page, (await frames(page)) + n);
}

async function untilState(page, what, test, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let s;
  while (Date.now() < end) {
    s = await state(page);
    if (test(s)) return s;
    await waitFrames(page, 2);
  }
  throw new Error(`${what}: not reached (scene ${s && s.scene})`);
}

// Where back-buffer pixel (x, y) is on the page.
async function onPage(page, x, y) {
  const r = await ask(page, `(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 320 };
  })()`);
  return [r.left + (x + 0.5) * r.scale, r.top + (y + 0.5) * r.scale];
}

// The pointer rests on the spot for a few frames, as a player's would, then
// the button goes down and up.
async function click(page, x, y, button = 'left') {
  await page.mouse.move(...(await onPage(page, x, y)));
  await waitFrames(page, 3);
  await page.mouse.down({ button });
  await waitFrames(page, 2);
  await page.mouse.up({ button });
  await waitFrames(page, 2);
}

async function tap(page, code) {
  await page.keyboard.press(code);
  await waitFrames(page, 3);
}

async function canvasPixels(page) {
  return ask(page, `Array.from(document.getElementById('canvas').getContext('2d')
      .getImageData(0, 0, 320, 240).data)`);
}

// ---- a session played by hand ----
const page = await openPage();

await check('the title is shown on a canvas scaled by a whole number, sharp', async () => {
  const s = await state(page);
  expect(s.scene === kTitle, `scene ${s.scene}`);
  const look = await ask(page, `(() => {
    const c = document.getElementById('canvas');
    const style = getComputedStyle(c);
    return { width: c.getBoundingClientRect().width, rendering: style.imageRendering,
             title: document.title, controls: document.getElementById('controls').textContent };
  })()`);
  expect(look.width % 320 === 0 && look.width >= 640, `canvas ${look.width} px wide`);
  expect(look.rendering === 'pixelated', `image-rendering ${look.rendering}`);
  expect(look.title === 'Gloamhold_Trial', `title "${look.title}"`);
  expect(/F1/.test(look.controls), 'no F1 hint under the picture');
  const px = await canvasPixels(page);
  let lit = 0;
  for (let i = 0; i < px.length; i += 4) lit += px[i] + px[i + 1] + px[i + 2] > 0;
  expect(lit > 320 * 240 / 4, `only ${lit} pixels lit`);
});

await check('sound waits for the first press, then runs', async () => {
  expect(await ask(page, 'window.gloamhold.audioState()') === 'suspended', 'sound before any press');
  await click(page, 10, 10);
  await ask(page, `new Promise((done) => {
    const look = () => window.gloamhold.audioState() === 'running' ? done(true) : requestAnimationFrame(look);
    look();
  })`);
});

await check('START leads to the base', async () => {
  await click(page, 150, 139);
  await untilState(page, 'the base', (s) => s.scene === kBase);
});

await check('the mission list, a briefing and "Sally Go" lead to a battle', async () => {
  await click(page, 50, 28);
  await untilState(page, 'the mission list', (s) => s.scene === kMissionSelect);
  await click(page, 20, 62);
  await untilState(page, 'the briefing', (s) => s.scene === kBriefing);
  await click(page, 100, 212);
  await untilState(page, 'the battle', (s) => s.scene === kBattle && s.actorCount > 0);
});

await check('D held walks her to the right', async () => {
  const before = (await state(page)).actors[0].Lx;
  await page.keyboard.down('KeyD');
  await waitFrames(page, 30);
  await page.keyboard.up('KeyD');
  const after = (await state(page)).actors[0].Lx;
  expect(after > before + 20, `Lx ${before} -> ${after}`);
});

await check('a click fires a bolt', async () => {
  const before = (await state(page)).sounds.filter(([, id]) => id === 108).length;
  await click(page, 250, 120);
  const s = await untilState(page, 'the bolt', (s) => s.sounds.filter(([, id]) => id === 108).length > before);
  expect(s.skillBar[0].charges < s.skillBar[0].maxCharges || s.tt > 0, 'no charge spent');
});

await check('I opens the bag and T the status window, and again closes them', async () => {
  const shown = await canvasPixels(page);
  await tap(page, 'KeyI');
  await tap(page, 'KeyT');
  let s = await state(page);
  expect(s.bagWindows[0].bag !== -1, 'the bag window is closed');
  expect(s.statusActor === 0, `statusActor ${s.statusActor}`);
  const withWindows = await canvasPixels(page);
  let changed = 0;
  for (let i = 0; i < shown.length; ++i) changed += shown[i] !== withWindows[i];
  expect(changed > 2000, `only ${changed} channel values changed on the canvas`);
  await tap(page, 'KeyI');
  await tap(page, 'KeyT');
  s = await state(page);
  expect(s.bagWindows[0].bag === -1 && s.statusActor === -1, 'the windows stay open');
});

await check('losing the focus pauses the battle; Escape resumes it', async () => {
  await ask(page, "window.dispatchEvent(new Event('blur'))");
  await untilState(page, 'the pause', (s) => s.scene === kPaused);
  await ask(page, "window.dispatchEvent(new Event('focus'))");
  await tap(page, 'Escape');
  await untilState(page, 'the battle again', (s) => s.scene === kBattle);
});
await page.close();

// ---- an input script, frame for frame, against the native headless runner ----
// (before anything is saved in the page's storage: the runner starts from no save)
const kScript = `0 seed 1
5 mouse 150 139
10 tap left
20 mouse 50 28
25 tap left
35 mouse 20 62
40 tap left
50 mouse 100 212
55 tap left
90 pad axis leftx 0.75
110 pad axis leftx 0
120 mouse 220 100
130 tap left
150 tap I
160 tap T
170 mouse 140 150
240 shot scripted.png
241 quit
`;

await check('a script fed to the page draws what the native runner draws, pixel for pixel', async () => {
  writeFileSync(join(work, 'scripted.txt'), kScript);
  execFileSync(nativeGame, ['--headless', '--frames', '1000', '--script', 'scripted.txt',
                            '--state', 'native.json'], { cwd: work, stdio: 'inherit' });
  const native = decodePng(readFileSync(join(work, 'scripted.png')));
  const p = await openPage('', { script: kScript });
  await ask(p, `new Promise((done) => {
    const look = () => window.gloamhold.ended() ? done(true) : requestAnimationFrame(look);
    look();
  })`, 30000);
  const px = await canvasPixels(p);
  let differing = 0, first = null;
  for (let i = 0; i < 320 * 240; ++i) {
    const same = px[i * 4] === native[i * 3] && px[i * 4 + 1] === native[i * 3 + 1] &&
                 px[i * 4 + 2] === native[i * 3 + 2];
    if (!same && ++differing && first === null) first = [i % 320, Math.floor(i / 320)];
  }
  expect(differing === 0, `${differing} pixels differ, the first at (${first})`);
  const pageState = await state(p);
  const nativeState = JSON.parse(readFileSync(join(work, 'native.json'), 'utf8'));
  // Where the victory music is looked for is each one's own data folder: on
  // the page, where its file picker puts the player's WAV.
  expect(pageState.victoryMusicFile === '/data/Sor.wav', `music from ${pageState.victoryMusicFile}`);
  const differ = Object.keys(nativeState).filter((k) => k !== 'victoryMusicFile' &&
      JSON.stringify(nativeState[k]) !== JSON.stringify(pageState[k]));
  expect(differ.length === 0, `the states differ in ${differ.join(', ')}`);
  await p.close();
});

// ---- the save record in the browser's storage ----
await check('a save survives a reload', async () => {
  const p = await openPage();
  await click(p, 150, 172);            // OPTION
  await click(p, 60, 135);             // x1 (Window)
  await click(p, 258, 52);             // close: the choice is saved
  await untilState(p, 'the title', (s) => s.scene === kTitle && s.saveRequested === 0);
  await waitFrames(p, 2);
  await ask(p, 'window.gloamhold.stored()');
  await p.reload();
  await untilFrame(p, 3, 20000);
  const s = await state(p);
  expect(s.OptionSlots[0] === 2, `OptionSlots[0] ${s.OptionSlots[0]} after the reload`);
  await p.close();
});

await check('the page logged no error', async () => {
  expect(errors.length === 0, errors.join('; '));
});

await browser.close();
server.close();
rmSync(work, { recursive: true, force: true });
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(results.length === passed ? 0 : 1);
