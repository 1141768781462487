// The page on a phone and on screens of any pixel ratio: touch alone plays
// the game (one tap on a menu entry, the stick under the left thumb, a
// finger on the right half aiming and firing, the buttons, a window dragged
// by a finger), the controls
// are large enough for thumbs and only there once a touch was seen, the
// picture fills the screen both ways up, and every game pixel is a whole
// square of device pixels at 125 %, 150 % and a phone's 2.625.
//
//   node tests/web/touch_test.mjs PAGE_DIR
import {
  ask, checks, expect, intoBattle, kBase, kBattle, kBriefing, kMissionSelect, kPaused, onPage,
  openPage, readPng, startSession, state, untilState, waitFrames,
} from './page_tools.mjs';

const [pageDir] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node tests/web/touch_test.mjs PAGE_DIR');
  process.exit(2);
}

const session = await startSession(pageDir);
const { check, finish } = checks(session);
const kPortrait = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const kLandscape = { ...kPortrait, width: 915, height: 412 };
const kNineMillimetres = 9 / 25.4 * 96;  // in CSS pixels
const kActionSlide = 14;

const touches = new WeakMap();
async function fingers(page) {
  if (!touches.has(page)) touches.set(page, await page.createCDPSession());
  return touches.get(page);
}
async function touchDown(page, x, y) {
  await (await fingers(page)).send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
}
async function touchMove(page, x, y) {
  await (await fingers(page)).send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
}
async function touchUp(page) {
  await (await fingers(page)).send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// One tap on back-buffer pixel (x, y), down and up at once as a quick finger's.
async function tapPicture(page, x, y) {
  const [px, py] = await onPage(page, x, y);
  await touchDown(page, px, py);
  await touchUp(page);
  await waitFrames(page, 3);
}

async function control(page, name) {
  return ask(page, `(() => {
    const el = document.querySelector('#touch [data-control=${name}]');
    const r = el.getBoundingClientRect();
    const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return { shown: !el.hidden && !document.getElementById('touch').hidden && r.width > 0 &&
                    el.contains(top),
             x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height };
  })()`);
}

async function pressButton(page, name, frames = 3) {
  const c = await control(page, name);
  expect(c.shown, `no ${name} button`);
  await touchDown(page, c.x, c.y);
  await waitFrames(page, frames);
  await touchUp(page);
  await waitFrames(page, 3);
}

// The picture as large as whole device pixels a game pixel allow.
async function fills(page, viewport) {
  const r = await ask(page, `(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { width: b.width * devicePixelRatio, height: b.height * devicePixelRatio };
  })()`);
  const scale = Math.round(r.width / 320);
  const w = viewport.width * viewport.deviceScaleFactor, h = viewport.height * viewport.deviceScaleFactor;
  // Layout keeps sizes in 64ths of a CSS pixel: a hair off, drawn on whole pixels.
  expect(Math.abs(r.width - 320 * scale) < 0.5 && Math.abs(r.height - 240 * scale) < 0.5,
         `the picture is ${r.width} × ${r.height} device pixels`);
  expect(320 * (scale + 1) > w || 240 * (scale + 1) > h,
         `${scale} device pixels a game pixel on a ${w} × ${h} screen: one more fits`);
}

const bolts = (s) => s.sounds.filter(([, id]) => id === 108).length;

const page = await openPage(session, { setup: (p) => p.setViewport(kPortrait) });

await check('before any touch no touch control is shown', async () => {
  expect(await ask(page, "document.getElementById('touch').hidden"), 'touch controls before a touch');
});

await check('one tap on each menu entry: START, the mission list, a briefing, "Sally Go"', async () => {
  const steps = [[150, 139, kBase], [50, 28, kMissionSelect], [20, 62, kBriefing], [100, 212, kBattle]];
  for (const [x, y, scene] of steps) {
    await tapPicture(page, x, y);
    await untilState(page, `scene ${scene} after one tap at (${x}, ${y})`, (s) => s.scene === scene, 3000);
  }
  await untilState(page, 'the battle', (s) => s.actorCount > 0);
});

await check("the picture fills a phone's screen upright, the keyboard's lines giving it room", async () => {
  await fills(page, kPortrait);
});

await check('in a battle the stick and the buttons are shown, each at least 9 mm across', async () => {
  for (const name of ['stick', 'slide', 'bag', 'status', 'pause']) {
    const c = await control(page, name);
    expect(c.shown, `no ${name}`);
    expect(c.width >= kNineMillimetres && c.height >= kNineMillimetres, `${name} ${c.width} × ${c.height} px`);
  }
  expect(!(await control(page, 'back')).shown, 'the way back during the battle');
});

// The eight directions, each answered by its opposite so she stays about.
const kDirections = [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [-1, -1], [-1, 1], [1, -1]];

await check('the stick under the left thumb walks her in the eight directions', async () => {
  const wrong = [];
  for (const [dx, dy] of kDirections) {
    const before = (await state(page)).actors[0];
    await touchDown(page, 100, 560);
    await touchMove(page, 100 + 40 * dx, 560 + 40 * dy);
    await waitFrames(page, 15);
    await touchUp(page);
    await waitFrames(page, 2);
    const after = (await state(page)).actors[0];
    const moved = [Math.sign(Math.round(after.Lx - before.Lx)), Math.sign(Math.round(after.Ly - before.Ly))];
    if (moved[0] !== dx || moved[1] !== dy) wrong.push(`(${dx}, ${dy}) walked (${moved})`);
  }
  expect(wrong.length === 0, wrong.join(', '));
});

await check('a finger on the right half aims and fires while it is held', async () => {
  const before = bolts(await state(page));
  const [x, y] = await onPage(page, 250, 120);
  await touchDown(page, x, y);
  await waitFrames(page, 20);
  const held = await state(page);
  await touchUp(page);
  expect(Math.abs(held.mouseX - 250) <= 1 && Math.abs(held.mouseY - 120) <= 1,
         `the pointer at (${held.mouseX}, ${held.mouseY})`);
  expect(bolts(held) > before, 'no bolt while the finger is held');
  await waitFrames(page, 5);
  const let_go = bolts(await state(page));
  await waitFrames(page, 40);
  expect(bolts(await state(page)) === let_go, 'bolts go on after the finger is lifted');
});

await check('the buttons: the bag and the status window open and close, pause pauses and resumes', async () => {
  await pressButton(page, 'bag');
  let s = await untilState(page, 'the bag window', (s) => s.bagWindows[0].bag !== -1);
  expect(!(await control(page, 'stick')).shown, 'the stick over an open window');
  await pressButton(page, 'bag');
  await untilState(page, 'the bag closed', (s) => s.bagWindows[0].bag === -1);
  await pressButton(page, 'status');
  await untilState(page, 'the status window', (s) => s.statusActor === 0);
  await pressButton(page, 'status');
  await untilState(page, 'the status window closed', (s) => s.statusActor === -1);
  await pressButton(page, 'pause');
  await untilState(page, 'the pause', (s) => s.scene === kPaused);
  await pressButton(page, 'pause');
  s = await untilState(page, 'the battle again', (s) => s.scene === kBattle);
});

await check("a bag window is dragged by a finger on its title", async () => {
  await pressButton(page, 'bag');
  const w = (await untilState(page, 'the bag window', (s) => s.bagWindows[0].bag !== -1)).bagWindows[0];
  const [x0, y0] = await onPage(page, w.x + 30, w.y + 4);
  const [x1, y1] = await onPage(page, w.x + 10, w.y + 40);
  await touchDown(page, x0, y0);
  await waitFrames(page, 3);
  for (let i = 1; i <= 5; ++i) {
    await touchMove(page, x0 + (x1 - x0) * i / 5, y0 + (y1 - y0) * i / 5);
    await waitFrames(page, 2);
  }
  await touchUp(page);
  await waitFrames(page, 3);
  const moved = (await state(page)).bagWindows[0];
  await pressButton(page, 'bag');
  expect(moved.x === w.x - 20 && moved.y === w.y + 36, `the window went (${w.x}, ${w.y}) -> (${moved.x}, ${moved.y})`);
});

await check('the slide button slides her', async () => {
  const c = await control(page, 'slide');
  await touchDown(page, c.x, c.y);
  await untilState(page, 'the slide', (s) => s.actors[0].action === kActionSlide, 3000);
  await touchUp(page);
});

await check("the picture fills a phone's screen on its side", async () => {
  await page.setViewport(kLandscape);
  await waitFrames(page, 3);
  await fills(page, kLandscape);
});
await page.close();

// Every column and row of device pixels inside the picture where a game
// pixel does not begin repeats the one before it.
async function sharp(page, viewport) {
  const r = await ask(page, `(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left * devicePixelRatio, top: b.top * devicePixelRatio,
             width: b.width * devicePixelRatio };
  })()`);
  const scale = Math.round(r.width / 320);
  expect(Math.abs(r.width - 320 * scale) < 0.5, `the picture is ${r.width} device pixels wide`);
  expect(Math.abs(r.left - Math.round(r.left)) < 0.1 && Math.abs(r.top - Math.round(r.top)) < 0.1,
         `the picture starts at (${r.left}, ${r.top}), between device pixels`);
  const shot = readPng(Buffer.from(await page.screenshot({ captureBeyondViewport: false })));
  expect(shot.width === Math.round(viewport.width * viewport.deviceScaleFactor),
         `a screenshot ${shot.width} pixels wide`);
  const left = Math.round(r.left), top = Math.round(r.top), n = shot.channels;
  const at = (x, y) => (y * shot.width + x) * n;
  const same = (i, j) => shot.data[i] === shot.data[j] && shot.data[i + 1] === shot.data[j + 1] &&
                         shot.data[i + 2] === shot.data[j + 2];
  let broken = 0, edges = 0, first = null;
  for (let y = top; y < top + 240 * scale; ++y) {
    for (let x = left; x < left + 320 * scale; ++x) {
      const inX = (x - left) % scale !== 0, inY = (y - top) % scale !== 0;
      if ((inX && !same(at(x, y), at(x - 1, y))) || (inY && !same(at(x, y), at(x, y - 1)))) {
        ++broken;
        first = first || [x - left, y - top];
      }
      if (!inX && x > left && !same(at(x, y), at(x - 1, y))) ++edges;
    }
  }
  expect(edges > 1000, `only ${edges} colour edges: nothing drawn`);
  expect(broken === 0, `${broken} device pixels differ from their game pixel's others ` +
                       `(${scale} a game pixel; the first at (${first}) in the picture at (${r.left}, ${r.top}))`);
}

const kRatios = [
  { name: '125 %', viewport: { width: 1280, height: 800, deviceScaleFactor: 1.25 } },
  { name: "a phone's 2.625", viewport: kPortrait },
];

for (const { name, viewport } of kRatios) {
  await check(`at ${name} every game pixel is a whole square of device pixels`, async () => {
    const p = await openPage(session, { setup: (q) => q.setViewport(viewport) });
    await sharp(p, viewport);
    await p.close();
  });
}

await check('the picture stays sharp when the pixel ratio changes (zoom, another monitor)', async () => {
  const p = await openPage(session, { setup: (q) => q.setViewport(kRatios[0].viewport) });
  const zoomed = { width: 1280, height: 800, deviceScaleFactor: 1.5 };
  await p.setViewport(zoomed);
  await waitFrames(p, 3);
  await sharp(p, zoomed);
  await p.close();
});

await check('the page logged no error', async () => {
  expect(session.errors.length === 0, session.errors.join('; '));
});

await session.close();
process.exit(finish());
