// The page's saves in the browser's storage, and every way they can fail:
// a write over the quota, a write that aborts, no IndexedDB at all or one
// that refuses to open, and a second tab. The game always starts and plays;
// the message line says when saves cannot be kept, and why.
//
//   node tests/web/storage_test.mjs PAGE_DIR
import {
  ask, checks, click, expect, kBase, kTitle, message, openPage, startSession, state, untilFrame,
  untilPage, untilState, waitFrames,
} from './page_tools.mjs';

const [pageDir] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node tests/web/storage_test.mjs PAGE_DIR');
  process.exit(2);
}

const session = await startSession(pageDir);
const { check, finish } = checks(session);

// The options window's x1 (OptionSlots[0] 2), saved as the window closes.
async function chooseX1(page) {
  await page.bringToFront();  // a tab behind gets no animation frames
  await click(page, 150, 172);  // OPTION
  await click(page, 60, 135);   // x1 (Window)
  await click(page, 258, 52);   // close: the choice is saved
  await untilState(page, 'the title', (s) => s.scene === kTitle && s.saveRequested === 0);
  await waitFrames(page, 2);
  await ask(page, 'window.gloamhold.stored()');
}

async function optionAfterReload(page) {
  await page.bringToFront();
  await page.reload();
  await untilFrame(page, 3, 20000);
  return (await state(page)).OptionSlots[0];
}

const saysCannotSave = (text) => /セーブできません/.test(text);

await check('a write over the quota is said, and the save record still lands', async () => {
  const origin = session.url.replace(/\/$/, '');
  const page = await openPage(session, {
    quiet: true,
    setup: async (p) => {
      // Set before the page opens its storage: only then does the browser use it.
      await (await p.createCDPSession()).send('Storage.overrideQuotaForOrigin',
                                               { origin, quotaSize: 64 * 1024 });
      await p.evaluateOnNewDocument(() => {
        const persist = navigator.storage.persist.bind(navigator.storage);
        navigator.storage.persist = () => { window.persistAsked = true; return persist(); };
      });
    },
  });
  expect(await ask(page, 'window.persistAsked === true'), 'persistent storage was never asked for');
  // Bytes that do not compress, as the browser may compress what it stores.
  await ask(page, `(() => {
    const music = new Uint8Array(400000);
    for (let at = 0; at < music.length; at += 65536) crypto.getRandomValues(music.subarray(at, at + 65536));
    window.gloamhold.setVictoryMusic(music);
  })()`);
  await ask(page, 'window.gloamhold.stored()');
  const said = await message(page);
  expect(saysCannotSave(said) && /full/.test(said) && /QuotaExceededError/.test(said),
         `the message line says "${said}"`);
  await chooseX1(page);
  const option = await optionAfterReload(page);
  expect(option === 2, `OptionSlots[0] ${option} after the reload`);
  await page.close();
});

await check('a write that aborts is tried again, and the line goes once it lands', async () => {
  const context = await session.browser.createBrowserContext();
  const page = await openPage(session, {
    context,
    quiet: true,
    // The next file written once window.abortWrites is set is aborted, as
    // the browser may abort any write.
    setup: (p) => p.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      window.abortWrites = 0;
      IDBObjectStore.prototype.put = function(value) {
        const request = put.apply(this, arguments);
        if (value && value.contents && window.abortWrites > 0) {
          --window.abortWrites;
          this.transaction.abort();
        }
        return request;
      };
    }),
  });
  await ask(page, 'window.gloamhold.stored().then(() => { window.abortWrites = 1; })');
  await chooseX1(page);
  const said = await message(page);
  expect(saysCannotSave(said) && /aborted/.test(said), `the message line says "${said}"`);
  await untilPage(page, "document.getElementById('message').textContent === ''", 15000);
  await ask(page, 'window.gloamhold.stored()');
  const option = await optionAfterReload(page);
  expect(option === 2, `OptionSlots[0] ${option} after the reload`);
  await context.close();
});

// The browser's storage missing or refusing: the game starts and plays.
const kRefusals = [
  { name: 'no IndexedDB', reason: /IndexedDB/,
    setup: () => Object.defineProperty(window, 'indexedDB', { value: undefined }) },
  { name: 'IndexedDB.open throwing', reason: /SecurityError/,
    setup: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('storage is off', 'SecurityError'); };
    } },
  { name: 'IndexedDB.open failing', reason: /UnknownError/,
    setup: () => {
      IDBFactory.prototype.open = () => {
        const request = { error: new DOMException('the disk is gone', 'UnknownError') };
        setTimeout(() => request.onerror({ preventDefault() {} }));
        return request;
      };
    } },
];

for (const refusal of kRefusals) {
  await check(`${refusal.name}: the game plays without saving and says so`, async () => {
    const context = await session.browser.createBrowserContext();
    const page = await openPage(session, {
      context, quiet: true, setup: (p) => p.evaluateOnNewDocument(refusal.setup) });
    const said = await message(page);
    expect(saysCannotSave(said) && refusal.reason.test(said), `the message line says "${said}"`);
    await click(page, 150, 139);  // START
    await untilState(page, 'the base', (s) => s.scene === kBase);
    await context.close();
  });
}

await check('a second tab plays without saving and says so; the first keeps the saves', async () => {
  const context = await session.browser.createBrowserContext();
  const first = await openPage(session, { context });
  const second = await openPage(session, { context, quiet: true });
  const said = await message(second);
  expect(/another tab/.test(said) && /without saving/.test(said), `the second tab says "${said}"`);
  expect(await message(first) === '', `the first tab says "${await message(first)}"`);
  await chooseX1(second);
  // What the second tab chose is not what the first finds stored.
  expect(await optionAfterReload(first) === 0, "the second tab's choice was stored");
  await chooseX1(first);
  expect(await optionAfterReload(first) === 2, "the first tab's choice was not stored");
  await context.close();
});

await check('the page logged no error', async () => {
  expect(session.errors.length === 0, session.errors.join('; '));
});

await session.close();
process.exit(finish());
