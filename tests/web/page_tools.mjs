// What the page's tests and its benchmark share: Debian's Chromium as the
// tests run it, a session of pages on the game's server, the page read and
// played through its hook and real DOM events, and the native runner's
// screenshots read back.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { startServer } from '../../tools/web/serve.mjs';

const require = createRequire(import.meta.url);

// The Chromium GH_CHROMIUM names, or the first on PATH.
export const kChromium = process.env.GH_CHROMIUM || findOnPath(['chromium', 'chromium-browser']) ||
  '/usr/bin/chromium';

function findOnPath(names) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of names) {
      const file = join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export const kTitle = 0, kBattle = 2, kBase = 10, kMissionSelect = 11, kBriefing = 13,
  kPaused = 90;

// Headless, with no traffic of its own and a profile of its own; sound waits
// for the player's first press, as in a browser a person uses (headless
// Chromium would otherwise let any page play at once). The sandbox is left
// out only for root, which it refuses to run as.
export function launchBrowser(puppeteer, profileDir, extraArgs = []) {
  const root = process.getuid?.() === 0;
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profileDir,
    args: [...(root ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=document-user-activation-required', ...extraArgs],
  });
}

// A run of named checks; each failure is told and the run goes on. The
// pages a check opens in `session` and leaves open (as a failing one does)
// are closed after it, so none keeps the saves' lock from the next.
export function checks(session) {
  const results = [];
  return {
    async check(name, body) {
      const before = new Set(session.pages);
      try {
        await body();
        results.push(true);
        console.log(`ok    ${name}`);
      } catch (e) {
        results.push(false);
        console.log(`FAIL  ${name}: ${e.message}`);
      } finally {
        for (const page of session.pages) {
          if (!before.has(page) && !page.isClosed()) await page.close().catch(() => {});
        }
      }
    },
    finish() {
      const passed = results.filter(Boolean).length;
      console.log(`${passed} passed, ${results.length - passed} failed`);
      return results.length === passed ? 0 : 1;
    },
  };
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// A browser with a profile of its own and the page served from `pageDir`.
// Every console error, failed request and error answer of a page opened
// here is kept in `errors`, unless the page was opened expecting them.
export async function startSession(pageDir, { serve = pageDir } = {}) {
  const puppeteer = require('puppeteer-core');
  const work = mkdtempSync(join(tmpdir(), 'gloamhold-page-'));
  const { server, url } = await startServer(serve);
  const browser = await launchBrowser(puppeteer, join(work, 'profile'));
  const session = {
    work, server, url, browser, errors: [], pages: [],
    async close() {
      await browser.close();
      server.closeAllConnections?.();
      server.close();
      rmSync(work, { recursive: true, force: true });
    },
  };
  return session;
}

// The test reads the page through a channel of its own: puppeteer's evaluate
// counts as a press of the player's, which would let sound start before any
// real key or click.
const channels = new WeakMap();

export async function ask(page, expression, timeoutMs = 10000) {
  const r = await channels.get(page).send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false, timeout: timeoutMs });
  if (r.exceptionDetails) {
    throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
  }
  return r.result.value;
}

// Resolves once the page has shown `target` frames, counted by the page itself.
export function untilFrame(page, target, timeoutMs = 10000) {
  return ask(page, `new Promise((done) => {
    const look = () => window.gloamhold && window.gloamhold.frames() >= ${target}
        ? done(true) : requestAnimationFrame(look);
    look();
  })`, timeoutMs);
}

// Resolves once `condition` (an expression) holds on the page, looked at on
// every animation frame.
export function untilPage(page, condition, timeoutMs = 10000) {
  return ask(page, `new Promise((done) => {
    const look = () => (${condition}) ? done(true) : requestAnimationFrame(look);
    look();
  })`, timeoutMs);
}

// A page of the session, in `context` when given (a browser context of its
// own: storage and locks of its own). `setup(page)` runs before it loads
// (viewport, emulation, scripts of the test's own); `options` is
// window.gloamholdOptions. Unless `quiet`, its errors count as the session's.
export async function openPage(session, { query = '', options, setup, url = session.url, context,
                                          quiet = false, waitForGame = true } = {}) {
  const page = await (context || session.browser).newPage();
  session.pages.push(page);
  channels.set(page, await page.createCDPSession());
  if (!quiet) {
    const errors = session.errors;
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => errors.push(`page: ${e.message}`));
    page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
    page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()}: ${r.url()}`); });
  }
  await page.setViewport({ width: 1280, height: 800 });
  if (options) await page.evaluateOnNewDocument((o) => { window.gloamholdOptions = o; }, options);
  if (setup) await setup(page);
  await page.goto(url + query);
  if (waitForGame) await untilFrame(page, 3, 20000);
  return page;
}

export const state = (page) => ask(page, 'window.gloamhold.state()');
export const frames = (page) => ask(page, 'window.gloamhold.frames()');
export const message = (page) => ask(page, "document.getElementById('message').textContent");

export async function waitFrames(page, n) {
  await untilFrame(page, (await frames(page)) + n);
}

export async function untilState(page, what, test, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  let s;
  while (Date.now() < end) {
    s = await state(page);
    if (test(s)) return s;
    await waitFrames(page, 2);
  }
  throw new Error(`${what}: not reached (scene ${s && s.scene})`);
}

// Where back-buffer pixel (x, y) is on the page, in CSS pixels.
export async function onPage(page, x, y) {
  const r = await ask(page, `(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / 320 };
  })()`);
  return [r.left + (x + 0.5) * r.scale, r.top + (y + 0.5) * r.scale];
}

// The pointer rests on the spot for a few frames, as a player's would, then
// the button goes down and up.
export async function click(page, x, y, button = 'left') {
  await page.mouse.move(...(await onPage(page, x, y)));
  await waitFrames(page, 3);
  await page.mouse.down({ button });
  await waitFrames(page, 2);
  await page.mouse.up({ button });
  await waitFrames(page, 2);
}

export async function tap(page, code) {
  await page.keyboard.press(code);
  await waitFrames(page, 3);
}

export async function canvasPixels(page) {
  return ask(page, `Array.from(document.getElementById('canvas').getContext('2d')
      .getImageData(0, 0, 320, 240).data)`);
}

// From the title through START, the mission list and a briefing into the
// first battle, by the mouse.
export async function intoBattle(page) {
  await click(page, 150, 139);
  await untilState(page, 'the base', (s) => s.scene === kBase);
  await click(page, 50, 28);
  await untilState(page, 'the mission list', (s) => s.scene === kMissionSelect);
  await click(page, 20, 62);
  await untilState(page, 'the briefing', (s) => s.scene === kBriefing);
  await click(page, 100, 212);
  return untilState(page, 'the battle', (s) => s.scene === kBattle && s.actorCount > 0);
}

// An 8-bit RGB or RGBA PNG (the game's screenshots, the browser's):
// {width, height, channels, data}, its pixels row by row.
export function readPng(png) {
  let pos = 8, width = 0, height = 0, channels = 3;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) {
        throw new Error('not an 8-bit RGB or RGBA PNG without interlacing');
      }
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = rows[y * (stride + 1)];
    const at = y * (stride + 1) + 1;
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      out[y * stride + x] = (rows[at + x] + predicted) & 255;
    }
  }
  return { width, height, channels, data: out };
}

// The RGB bytes of an 8-bit RGB PNG (what the game's screenshots are).
export function decodePng(png) {
  const image = readPng(png);
  if (image.channels !== 3) throw new Error('not an RGB PNG');
  return image.data;
}
