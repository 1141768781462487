// The game's page in Debian's Chromium, played through real DOM events: the
// title, START, the base, a battle, a bolt, walking, the bag and the status
// window, focus loss, a controller through the Gamepad API, the keys kept
// from the browser and those left to it, a save that survives a reload, and
// an input script fed to the page's hook whose picture must match the
// native headless runner's pixel for pixel. Every console error fails the run.
//
//   node tests/web/page_test.mjs PAGE_DIR NATIVE_GAME
//
// puppeteer-core is found through NODE_PATH (scripts/web.sh installs it).
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import {
  ask, canvasPixels, checks, click, decodePng, expect, frames, intoBattle, kBattle, kTitle,
  kPaused, openPage, startSession, state, tap, untilFrame, untilPage, untilState, waitFrames,
} from './page_tools.mjs';

const [pageDir, nativeArg] = process.argv.slice(2);
if (!pageDir || !nativeArg) {
  console.error('usage: node tests/web/page_test.mjs PAGE_DIR NATIVE_GAME');
  process.exit(2);
}
const nativeGame = resolve(nativeArg);

const session = await startSession(pageDir);
const { work, errors } = session;
const { check, finish } = checks(session);

// A controller of the standard layout that the test holds, in place of the
// browser's: window.testPad.plugged, .axes, .buttons[b] = {pressed, value}.
function installTestPad(page) {
  return page.evaluateOnNewDocument(() => {
    const pad = { id: 'test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
                  axes: [0, 0, 0, 0], timestamp: 0, plugged: false,
                  buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    window.testPad = pad;
    navigator.getGamepads = () => (pad.plugged ? [pad] : []);
  });
}

const bolts = (s) => s.sounds.filter(([, id]) => id === 108).length;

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
  const p = await openPage(session, { options: { script: kScript } });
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

// ---- a session played by hand ----
const page = await openPage(session, { setup: installTestPad });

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

await check('START, the mission list, a briefing and "Sally Go" lead to a battle', async () => {
  await intoBattle(page);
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
  const before = bolts(await state(page));
  await click(page, 250, 120);
  const s = await untilState(page, 'the bolt', (s) => bolts(s) > before);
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

await check('losing the focus pauses the battle and lets go of the keys held; Escape resumes it', async () => {
  await page.keyboard.down('KeyD');
  await waitFrames(page, 5);
  // No key comes up while the page has not the keyboard: D stays down here.
  await ask(page, "window.dispatchEvent(new Event('blur'))");
  await untilState(page, 'the pause', (s) => s.scene === kPaused);
  await ask(page, "window.dispatchEvent(new Event('focus'))");
  await tap(page, 'Escape');
  const resumed = await untilState(page, 'the battle again', (s) => s.scene === kBattle);
  await waitFrames(page, 20);
  const later = await state(page);
  await page.keyboard.up('KeyD');
  expect(later.actors[0].Lx === resumed.actors[0].Lx,
         `she walks on by herself: Lx ${resumed.actors[0].Lx} -> ${later.actors[0].Lx}`);
});

await check('the right button closes the controls card, as a click of either does', async () => {
  await tap(page, 'F1');
  let s = await untilState(page, 'the card', (s) => s.controlsCard === 1);
  await click(page, 160, 120, 'right');
  s = await untilState(page, 'the card closed', (s) => s.controlsCard === 0);
  await untilState(page, 'the battle again', (s) => s.scene === kBattle);
});

await check('a controller plugged in: the left stick walks, the right stick aims', async () => {
  await ask(page, 'window.testPad.plugged = true');
  await waitFrames(page, 3);
  const before = await state(page);
  await ask(page, 'window.testPad.axes[0] = -1');  // left, back the way she came
  await waitFrames(page, 30);
  await ask(page, 'window.testPad.axes[0] = 0');
  await waitFrames(page, 2);
  const walked = await state(page);
  expect(walked.actors[0].Lx < before.actors[0].Lx - 20, `Lx ${before.actors[0].Lx} -> ${walked.actors[0].Lx}`);
  expect(Math.abs(walked.actors[0].Ly - before.actors[0].Ly) < 2, `Ly ${before.actors[0].Ly} -> ${walked.actors[0].Ly}`);
  await ask(page, 'window.testPad.axes[3] = 1');  // the right stick down
  await waitFrames(page, 3);
  const aimed = await state(page);
  await ask(page, 'window.testPad.axes[3] = 0');
  const hy = aimed.actors[0].Ly - aimed.cameraY;
  expect(aimed.mouseY > hy + 40, `pointer at y ${aimed.mouseY}, the heroine at ${hy}`);
  expect(Math.abs(aimed.mouseX - (aimed.actors[0].Lx - aimed.cameraX + 8)) < 4,
         `pointer at x ${aimed.mouseX}, the heroine at ${aimed.actors[0].Lx - aimed.cameraX}`);
});

await check("a controller's trigger held fires, and pulling the controller out lets go of it", async () => {
  const before = bolts(await state(page));
  await ask(page, 'window.testPad.buttons[7] = { pressed: true, touched: true, value: 1 }');
  await untilState(page, 'the bolt', (s) => bolts(s) > before);
  await ask(page, 'window.testPad.plugged = false');
  // Losing the controller mid-battle pauses it.
  await untilState(page, 'the pause', (s) => s.scene === kPaused);
  await tap(page, 'Escape');
  await untilState(page, 'the battle again', (s) => s.scene === kBattle);
  await waitFrames(page, 10);
  const resumed = bolts(await state(page));
  await waitFrames(page, 60);
  const later = bolts(await state(page));
  await ask(page, 'window.testPad.buttons[7] = { pressed: false, touched: false, value: 0 }');
  expect(later === resumed, `${later - resumed} bolts fired with no controller`);
});
await page.close();

// On a page of their own (the keys act on the game): the keys the game
// reads are kept from the browser; the browser's own keys,
// and any key with Ctrl, Alt or Meta held, are left to it.
const keysPage = await openPage(session);
const kKeys = [
  { code: 'Space', kept: true }, { code: 'KeyW', kept: true }, { code: 'F1', kept: true },
  { code: 'F11', kept: true }, { code: 'Escape', kept: true }, { code: 'Minus', kept: true },
  { code: 'F5', kept: false }, { code: 'F12', kept: false }, { code: 'Tab', kept: false },
  { code: 'Backspace', kept: false }, { code: 'KeyR', ctrlKey: true, kept: false },
  { code: 'KeyF', ctrlKey: true, kept: false }, { code: 'KeyP', ctrlKey: true, kept: false },
  { code: 'KeyL', ctrlKey: true, kept: false }, { code: 'Minus', ctrlKey: true, kept: false },
  { code: 'Equal', ctrlKey: true, kept: false }, { code: 'KeyW', metaKey: true, kept: false },
  { code: 'KeyD', altKey: true, kept: false },
];

await check('only the keys the game reads are kept from the browser, never with Ctrl, Alt or Meta', async () => {
  const wrong = await ask(keysPage, `(${JSON.stringify(kKeys)}).filter((k) => {
    const { kept, ...init } = k;
    const down = new KeyboardEvent('keydown', { ...init, key: k.code, bubbles: true, cancelable: true });
    const prevented = !window.dispatchEvent(down);
    window.dispatchEvent(new KeyboardEvent('keyup', { ...init, key: k.code, bubbles: true }));
    return prevented !== kept;
  }).map((k) => (k.ctrlKey ? 'Ctrl+' : k.metaKey ? 'Meta+' : k.altKey ? 'Alt+' : '') + k.code +
                (k.kept ? ' left to the browser' : ' taken from the browser'))`);
  expect(wrong.length === 0, wrong.join(', '));
});

await check("the browser's zoom keys leave the game's volume alone", async () => {
  await waitFrames(keysPage, 3);
  const before = (await state(keysPage)).volume;
  for (const code of ['Minus', 'Minus', 'Equal']) {
    await keysPage.keyboard.down('Control');
    await keysPage.keyboard.press(code);
    await keysPage.keyboard.up('Control');
    await waitFrames(keysPage, 3);
  }
  const after = (await state(keysPage)).volume;
  expect(after === before, `volume ${before} -> ${after}`);
});

await check('a key the player bound to an action is kept from the browser too', async () => {
  const tabKept = () => ask(keysPage, `!window.dispatchEvent(new KeyboardEvent('keydown',
      { code: 'Tab', key: 'Tab', bubbles: true, cancelable: true }))`);
  expect(!(await tabKept()), 'Tab taken from the browser before it is bound');
  // The settings file in the page's storage, as the game would have written it.
  await ask(keysPage, `new Promise((done, fail) => {
    const open = indexedDB.open('/data', 21);
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206,
          contents: new TextEncoder().encode('bind_slide = Tab\\n') }, '/data/config/gloamhold/settings.ini');
      tx.oncomplete = () => { open.result.close(); done(true); };
      tx.onabort = () => fail(tx.error);
    };
  })`);
  await keysPage.reload();
  await untilFrame(keysPage, 3, 20000);
  expect(await tabKept(), 'Tab, bound to the slide, left to the browser');
});
await keysPage.close();

await check('a key lets the sound start', async () => {
  const p = await openPage(session);
  // The title music is made and playing (silent) first: a sound started
  // after a press would let the sound start by itself.
  await untilPage(p, 'window.gloamhold.madeSounds() === 2', 20000);
  await waitFrames(p, 10);
  expect(await ask(p, 'window.gloamhold.audioState()') === 'suspended', 'sound before any press');
  await p.keyboard.press('KeyX');
  await untilPage(p, "window.gloamhold.audioState() === 'running'");
  await p.close();
});

await check('a controller alone is told to press a key or tap for sound', async () => {
  const p = await openPage(session, { setup: installTestPad });
  await ask(p, 'window.testPad.plugged = true; window.testPad.buttons[0] = { pressed: true, touched: true, value: 1 }');
  await untilPage(p, "/press a key or tap for sound/.test(document.getElementById('message').textContent)");
  await ask(p, 'window.testPad.buttons[0] = { pressed: false, touched: false, value: 0 }');
  await p.keyboard.press('KeyX');
  await untilPage(p, "window.gloamhold.audioState() === 'running'");
  await untilPage(p, "!/press a key/.test(document.getElementById('message').textContent)");
  await p.close();
});

// ---- the save record in the browser's storage ----
await check('a save survives a reload', async () => {
  const p = await openPage(session);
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

await session.close();
process.exit(finish());
