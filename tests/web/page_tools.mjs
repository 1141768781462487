// What the page's test and its benchmark share: Debian's Chromium as the
// tests run it, and the native runner's screenshots read back.
import { inflateSync } from 'node:zlib';

export const kChromium = process.env.GH_CHROMIUM || '/usr/bin/chromium';

// Headless, with no traffic of its own and a profile of its own; sound waits
// for the player's first press, as in a browser a person uses (headless
// Chromium would otherwise let any page play at once).
export function launchBrowser(puppeteer, profileDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profileDir,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=document-user-activation-required', ...extraArgs],
  });
}

// The RGB bytes of an 8-bit RGB PNG whose rows are not filtered (what the
// game's screenshots are).
export function decodePng(png) {
  let pos = 8, width = 0, height = 0;
  const data = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString('latin1', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2) throw new Error('not an 8-bit RGB PNG');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(data));
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const at = y * (width * 3 + 1);
    if (rows[at] !== 0) throw new Error(`row ${y} is filtered`);
    rows.copy(rgb, y * width * 3, at + 1, at + 1 + width * 3);
  }
  return rgb;
}
