// The web build in the system's Chromium: the page loads and shows the menu, real taps (touch
// and mouse) each act once, a night played from New game through the shop is stored in local
// storage in the game's JSON form and a reload continues it, the console's own scenarios run
// in the page, and the menu looks like the desktop's offscreen picture. The site is the packed
// folder (Tools/package-web.sh) as our server (Tools/serve-web.py) serves it: its delivery is
// tested too (compressed copies, cache headers, hashed names, no listing).
//
//   node run.mjs --site DIR --server SERVE_PY --desktop-menu PNG --desktop-settings JSON
//                --demo SCRIPT [--chromium PATH] [--scenario FILE]... [--screenshots DIR] [--only REGEX]
//
// Prints one line per test, the figures (load time, sizes, frame time), and last
// "N passed, N failed". Exit status 1 when any failed.

import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { get as httpGet } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import path from 'node:path';
import { chromium } from 'playwright-core';

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
}
const site = path.resolve(option('--site', '../../build/web/site'));
const serverScript = path.resolve(option('--server', '../../Tools/serve-web.py'));
const desktopMenu = option('--desktop-menu', '');
const chromiumPath = option('--chromium', '/usr/bin/chromium');
const desktopSettings = option('--desktop-settings', '');
const demoScript = option('--demo', '');
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const scenarios = args.flatMap((a, i) => (args[i - 1] === '--scenario' ? [a] : []));
// Only the tests whose names match, while working on one.
const only = new RegExp(option('--only', ''));

// The game's portrait shape, at half its canvas size.
const viewport = { width: 540, height: 960 };

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', serverScript, '--dir', dir, '--port', '0', '--quiet'], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let seen = '';
    server.stdout.on('data', (d) => {
      seen += d;
      const m = /port (\d+)/.exec(seen);
      if (m) resolve({ server, port: Number(m[1]), url: `http://127.0.0.1:${m[1]}/` });
    });
    server.stderr.on('data', (d) => (seen += d));
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${seen}`)));
  });
}

class Failure extends Error {}
function check(ok, message) {
  if (!ok) throw new Failure(message);
}

// Runs console lines in the page; any "error:" answer fails the test with the line.
async function run(page, lines) {
  const out = [];
  for (const line of lines) {
    const answer = await page.evaluate((l) => window.guestlist.console(l), line);
    check(!answer.startsWith('error:'), `console: ${line}\n  -> ${answer.trim()}`);
    out.push(answer.trim());
  }
  return out;
}
// The demo's lines as the page runs them: without screenshots, on the game's own first seed as
// in the desktop run.
function demoLines() {
  const lines = readFileSync(demoScript, 'utf8').split('\n').map((l) => l.trim());
  const commands = lines.filter((l) => l && !l.startsWith('#') && !l.startsWith('screenshot'));
  return commands;
}
async function get(page, p) {
  const [answer] = await run(page, [`get ${p}`]);
  return JSON.parse(answer);
}

async function open(browser, options = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  page.problems = problems;
  return { context, page };
}

// Loads the page and waits for its first menu frame and then for the rest of its data (the
// game scene's, which comes while the menu shows); returns the menu's moment in ms after
// navigation.
async function loadToMenu(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.guestlist && window.Module && Module.firstMenuFrame, null, {
    timeout: 20000,
  });
  await page.waitForFunction(() => Module.restLoaded, null, { timeout: 20000 });
  return page.evaluate(() => Module.firstMenuFrame);
}

// Where a UI object's pivot is on the page: the canvas is 1080x1920 units, y up, and the page
// shows it whole at half size.
async function pagePoint(page, objectPath) {
  const pos = await get(page, `${objectPath}:Rect.worldPosition`);
  return { x: (pos.x * viewport.width) / 1080, y: ((1920 - pos.y) * viewport.height) / 1920 };
}

const figures = [];
const tests = [];
function test(name, body) {
  tests.push({ name, body });
}

let url;

test('the page loads and shows the menu', async (browser) => {
  const { context, page } = await open(browser);
  const ms = await loadToMenu(page, url);
  figures.push(`page load to first menu frame: ${ms.toFixed(0)} ms`);
  check(ms < 3000, `the menu came after ${ms.toFixed(0)} ms (goal: under 3 s)`);
  check((await run(page, ['scene']))[0] === '1', 'the menu scene is not loaded');
  // The browser's frames drive the game: time passes without any console step.
  const before = JSON.parse(await page.evaluate(() => guestlist.frameStats(0))).frames;
  await page.waitForTimeout(500);
  const after = JSON.parse(await page.evaluate(() => guestlist.frameStats(0))).frames;
  check(after - before >= 10, `only ${after - before} frames ran in 0.5 s`);
  check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  await context.close();
});

test('the canvas fills the page and follows its size and pixel ratio', async (browser) => {
  const { context, page } = await open(browser, { viewport: { width: 400, height: 900 }, deviceScaleFactor: 2 });
  await loadToMenu(page, url);
  const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  let [w, h] = await size();
  check(w === 800 && h === 1800, `canvas ${w}x${h} at 400x900 CSS pixels and ratio 2`);
  await page.setViewportSize({ width: 700, height: 600 });
  await page.waitForTimeout(300);
  [w, h] = await size();
  check(w === 1400 && h === 1200, `canvas ${w}x${h} after resizing to 700x600`);
  await context.close();
});

// A settings switch flips once per tap: a tap that arrived twice would leave it as it was. After
// the first tap the page's sound runs (headless Chromium does not hold it back before one, so
// only the state after it is checked).
for (const kind of ['touch', 'mouse']) {
  test(`a ${kind} tap acts once, and sound runs after the first`, async (browser) => {
    const { context, page } = await open(browser, kind === 'touch' ? { hasTouch: true, isMobile: true } : {});
    await loadToMenu(page, url);
    await page.waitForTimeout(1500);
    const tap = async (objectPath) => {
      const p = await pagePoint(page, objectPath);
      if (kind === 'touch') await page.touchscreen.tap(p.x, p.y);
      else await page.mouse.click(p.x, p.y);
      await page.waitForTimeout(300);
    };
    const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    await tap('/Canvas/Play/Settings');
    check((await get(page, '/Canvas/Settings.active')) === true, 'the settings panel did not open');
    const after = await audio();
    check(after === 'running', `sound after the first tap: ${after}`);
    const sound = await get(page, '/Initer:Initer.IsSound');
    await tap('/Canvas/Settings/Panel/Options/Sound');
    check((await get(page, '/Initer:Initer.IsSound')) === !sound, 'one tap did not switch the sound once');
    await tap('/Canvas/Settings/Panel/Options/Sound');
    check((await get(page, '/Initer:Initer.IsSound')) === sound, 'a second tap did not switch it back');
    await context.close();
  });
}

// The headless demo's first launch (New game, the tutorial night, the shop) played in the page
// as in the desktop run whose settings file is given: the page must store the
// very same progress text under the same key.
test('a night from New game is stored as on the desktop and a reload continues it', async (browser) => {
  check(desktopSettings && demoScript, 'no desktop settings or demo script given');
  const { context, page } = await open(browser);
  await loadToMenu(page, url);
  await page.evaluate(() => guestlist.pause(1));
  await run(page, demoLines());
  check((await get(page, '/Canvas/Shop/NextDay.activeInTree')) === true, 'the night did not end in the shop');
  const stored = await page.evaluate(() => localStorage.getItem('guestlist/Progress'));
  check(stored !== null, 'nothing stored under "guestlist/Progress" in local storage');
  const desktop = JSON.parse(readFileSync(desktopSettings, 'utf8')).values.Progress;
  check(stored === desktop, `local storage holds\n  ${stored}\nthe desktop stored\n  ${desktop}`);
  check(JSON.parse(stored).Tutor.IsPassed === true, 'the stored run is still before the tutorial');

  // A reload offers Continue, which opens the shop before night 2, and the night starts.
  await page.reload();
  await page.waitForFunction(() => window.guestlist && Module.firstMenuFrame && Module.restLoaded, null, { timeout: 20000 });
  await page.evaluate(() => guestlist.pause(1));
  await run(page, ['frames 30', 'expect /Canvas/Play/Continue.activeInTree true', 'tap /Canvas/Play/Continue', 'frames 2']);
  const nightShown = await get(page, '/Canvas/Hud/Night/Value:Text.text');
  check(nightShown === '2', `the continued run shows night ${nightShown}, not 2`);
  check((await get(page, '/EntryPoint:EntryPoint.Progress.Session.Gold')) === JSON.parse(stored).Session.Gold,
    'the continued run lost its gold');
  await run(page, ['tap /Canvas/Shop/NextDay']);
  // The night on the browser's own frames for a while, to time them.
  await page.evaluate(() => guestlist.frameStats(1));
  await page.evaluate(() => guestlist.pause(0));
  await page.waitForTimeout(4000);
  await page.evaluate(() => guestlist.pause(1));
  const night = JSON.parse(await page.evaluate(() => guestlist.frameStats(1)));
  figures.push(
    `frame time during a night: mean ${night.meanMs.toFixed(2)} ms, max ${night.maxMs.toFixed(2)} ms over ${night.count} frames`,
  );
  check(night.count >= 60, `only ${night.count} frames in 4 s of a night`);
  check((await get(page, '/Controller:GamePlayController.IsPlay')) === true, 'night 2 is not being played');
  check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  await context.close();
});

// Escape closes a menu panel; during a night the page hidden, or another window taken up, pauses
// it as its pause button does, and Escape lets it go on. The frames run throughout: the page's
// events reach the game in its frames.
test('keys and leaving the page act as in the desktop window', async (browser) => {
  const { context, page } = await open(browser);
  await loadToMenu(page, url);
  const pressOnCanvas = async (key) => {
    await page.focus('#canvas');
    await page.keyboard.press(key);
    await page.waitForTimeout(300);
  };
  await run(page, ['tap /Canvas/Play/Settings', 'expect /Canvas/Settings.active true']);
  await pressOnCanvas('Escape');
  check((await get(page, '/Canvas/Settings.active')) === false, 'Escape did not close the settings panel');
  await run(page, [
    'set Initer.SaveLoad.Progress.Tutor.IsPassed true',
    'call Initer.SaveLoad.SaveProgress',
    'load 1',
    'tap /Canvas/Play',
    'frames 2',
    'tap /Canvas/Shop/NextDay',
    'advance 2.1',
    'expect /Canvas/PauseMenu.active false',
  ]);
  const leaves = {
    'the page hidden': () => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    },
    'the page left for another window': () => window.dispatchEvent(new FocusEvent('blur')),
  };
  for (const [how, leave] of Object.entries(leaves)) {
    await page.evaluate(leave);
    await page.waitForTimeout(300);
    check((await get(page, '/Canvas/PauseMenu.active')) === true, `${how}: the night did not pause`);
    check((await get(page, 'Time.scale')) === 0, `${how}: game time goes on`);
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
      window.dispatchEvent(new FocusEvent('focus'));
    });
    await pressOnCanvas('Escape');
    check((await get(page, '/Canvas/PauseMenu.active')) === false, `${how}: Escape did not close the pause menu`);
    check((await get(page, 'Time.scale')) === 1, `${how}: the night did not go on`);
  }
  check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  await context.close();
});

// As a phone shows it: 390x844 CSS pixels at pixel ratio 3, by touch.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Counts, in the page, the tasks that drew on a WebGL canvas: each is a frame presented.
const drawProbe = () => {
  window.drawnFrames = 0;
  let pending = false;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype])
    for (const name of ['drawArrays', 'drawElements', 'clear']) {
      const real = proto[name];
      proto[name] = function (...a) {
        if (!pending) {
          pending = true;
          window.drawnFrames++;
          queueMicrotask(() => (pending = false));
        }
        return real.apply(this, a);
      };
    }
};
const hide = (hidden) => {
  if (hidden) {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
  } else {
    delete document.hidden;
    delete document.visibilityState;
  }
  document.dispatchEvent(new Event('visibilitychange'));
};
const stats = async (page) => JSON.parse(await page.evaluate(() => guestlist.frameStats(0)));

// The canvas holds the stage's own 1080 pixels across, not the phone's 1170; the idle menu
// draws nothing while the game's time goes on; hidden, the page runs no frames and its sound
// is suspended, and both come back with it.
test('a phone: the canvas at the stage resolution, the idle menu presents nothing, a hidden page runs no frames and no sound', async (browser) => {
  const { context, page } = await open(browser, phone);
  await page.addInitScript(drawProbe);
  await loadToMenu(page, url);
  const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(w === 1080 && h === 2337, `canvas ${w}x${h} at 390x844 and ratio 3 (the stage has 1080 pixels across)`);
  // A tap on the sky lets the sound start; then the menu settles.
  await page.touchscreen.tap(195, 100);
  await page.waitForTimeout(1500);
  const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
  check((await audio()) === 'running', `sound after a tap: ${await audio()}`);
  const d0 = await page.evaluate(() => drawnFrames), s0 = await stats(page);
  await page.waitForTimeout(3000);
  const d1 = await page.evaluate(() => drawnFrames), s1 = await stats(page);
  check(d1 === d0, `the idle menu drew ${d1 - d0} frames in 3 s`);
  check(s1.presented === s0.presented, `the game presented ${s1.presented - s0.presented} frames in 3 s of idle menu`);
  check(s1.frames - s0.frames >= 30, `the menu's time stood still: ${s1.frames - s0.frames} frames in 3 s`);

  await page.evaluate(hide, true);
  await page.waitForTimeout(300);
  check((await audio()) === 'suspended', `sound while hidden: ${await audio()}`);
  const f0 = (await stats(page)).frames;
  await page.waitForTimeout(1500);
  const f1 = (await stats(page)).frames;
  check(f1 === f0, `${f1 - f0} frames ran while the page was hidden`);
  await page.evaluate(hide, false);
  await page.waitForTimeout(500);
  check((await audio()) === 'running', `sound after the page came back: ${await audio()}`);
  check((await stats(page)).frames > f1, 'no frames after the page came back');
  // A tap at pixel ratio 3 still lands where it is aimed.
  const pos = await get(page, '/Canvas/Play/Settings:Rect.worldPosition');
  const scale = Math.min(390 / 1080, 844 / 1920);
  await page.touchscreen.tap(195 + (pos.x - 540) * scale, 422 - (pos.y - 960) * scale);
  await page.waitForTimeout(500);
  check((await get(page, '/Canvas/Settings.active')) === true, 'a tap on Settings at ratio 3 did not open it');
  check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  await context.close();
});

// The page's own loading screen: a failed download says so in the browser's language with a
// Retry button (never an endless "Loading"), and Retry loads the game.
for (const [locale, retry] of [['en-US', 'Retry'], ['ru-RU', 'Повторить']]) {
  test(`a failed download offers Retry (${locale}), and Retry loads`, async (browser) => {
    const { context, page } = await open(browser, { locale });
    let refused = 0;
    await page.route(/\/guestlist(\.[0-9a-f]{12})?\.data$/, (r) => (refused++ === 0 ? r.abort() : r.continue()));
    await page.goto(url);
    const button = page.locator('#loading button');
    await button.waitFor({ state: 'visible', timeout: 20000 });
    check((await button.textContent()) === retry, `the button says "${await button.textContent()}"`);
    const said = await page.locator('#loading .text').textContent();
    check(locale.startsWith('ru') ? /загрузить/.test(said) : /could not be downloaded/.test(said), `the message says "${said}"`);
    await button.click();
    await page.waitForFunction(() => window.Module && Module.firstMenuFrame && Module.restLoaded, null, { timeout: 20000 });
    check(refused === 2, `the data was asked for ${refused} times`);
    check(await page.locator('#loading').isHidden(), 'the loading screen stays over the menu');
    await context.close();
  });
}

// The menu needs only the first data package; New game tapped before the second has arrived
// shows how much is left, and the night starts when it is here.
test('the menu comes before the night\'s data, and New game waits for it', async (browser) => {
  const { context, page } = await open(browser);
  let release;
  const held = new Promise((r) => (release = r));
  await page.route(/\/guestlist-rest(\.[0-9a-f]{12})?\.data$/, async (r) => {
    await held;
    await r.continue();
  });
  await page.goto(url);
  await page.waitForFunction(() => window.guestlist && Module.firstMenuFrame, null, { timeout: 20000 });
  check(!(await page.evaluate(() => Module.restLoaded)), 'the second package arrived although it was held back');
  // The menu's panels work on the first package alone.
  await run(page, ['tap /Canvas/Play/Settings', 'expect /Canvas/Settings.active true']);
  await page.focus('#canvas');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(300);
  check((await get(page, '/Canvas/Settings.active')) === false, 'Escape did not close the settings panel');
  const p = await pagePoint(page, '/Canvas/Play/NewGame');
  await page.mouse.click(p.x, p.y);
  await page.waitForTimeout(800);
  check((await run(page, ['scene']))[0] === '1', 'the game scene loaded without its data');
  check(await page.locator('#loading').isVisible(), 'no progress shown while New game waits');
  check(/night/i.test(await page.locator('#loading .text').textContent()), 'the wait does not say what it waits for');
  release();
  await page.waitForFunction(() => guestlist.console('scene').trim() === '2', null, { timeout: 20000 });
  await page.waitForTimeout(300);
  check(await page.locator('#loading').isHidden(), 'the progress stays over the night');
  check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  await context.close();
});

// The game's log goes to the console's debug level, so a save prints no warning; "Our website"
// opens its tab and the log says so. No console command runs here: from the first one on, the
// log would go to the console's own `log`.
test('a save is quiet in the console, and "Our website" logs that it opened', async (browser) => {
  // Where the buttons are, from another page: this one's console stays unused.
  const other = await open(browser);
  await loadToMenu(other.page, url);
  const linkPoint = await pagePoint(other.page, '/Canvas/Play/Link');
  const newGamePoint = await pagePoint(other.page, '/Canvas/Play/NewGame');
  await other.context.close();

  const { context, page } = await open(browser);
  const seen = [];
  page.on('console', (m) => seen.push([m.type(), m.text()]));
  await loadToMenu(page, url);
  await page.waitForTimeout(500);
  const tab = context.waitForEvent('page', { timeout: 5000 });
  await page.mouse.click(linkPoint.x, linkPoint.y);
  await tab;
  await page.waitForTimeout(300);
  const lines = seen.filter(([, text]) => text.startsWith('web address')).map(([type, text]) => `${type}: ${text}`);
  check(lines.length === 1 && lines[0].startsWith('debug: web address opened: https://'), `the log says: ${lines.join('; ') || 'nothing'}`);
  await page.bringToFront();
  await page.mouse.click(newGamePoint.x, newGamePoint.y);
  await page.waitForFunction(() => localStorage.getItem('guestlist/Progress') !== null, null, { timeout: 10000 });
  await page.waitForTimeout(300);
  const loud = seen.filter(([type, text]) => type !== 'debug' && text.includes('"Tutor"'));
  check(loud.length === 0, `the stored progress in the console: ${loud.map(([t, x]) => `${t}: ${x.slice(0, 80)}`).join('; ')}`);
  check(seen.some(([type, text]) => type === 'debug' && text.includes('"Tutor"')), 'the save left no debug line');
  await context.close();
});

// The console's own scenario scripts, run in the page on fresh storage, started as headless.
for (const file of scenarios) {
  test(`scenario ${path.basename(path.dirname(file))}/${path.basename(file)} in the page`, async (browser) => {
    const { context, page } = await open(browser);
    // Started as a headless run is: no frames but the scenario's own.
    await page.goto(`${url}?console`);
    await page.waitForFunction(() => window.guestlist && Module.consoleReady, null, { timeout: 20000 });
    const lines = readFileSync(file, 'utf8').split('\n').map((l) => l.replace(/\r$/, ''));
    const once = [];
    const commands = [];
    for (const l of lines) {
      if (l.startsWith('#once ')) once.push(l.slice(6));
      else if (l.trim() && !l.trimStart().startsWith('#')) commands.push(l);
    }
    const out = (await run(page, commands)).join('\n');
    for (const text of once) {
      const n = out.split(text).length - 1;
      check(n === 1, `"${text}" printed ${n} times`);
    }
    await context.close();
  });
}

test('the menu looks like the desktop picture', async (browser) => {
  check(desktopMenu, 'no desktop picture given (--desktop-menu)');
  // At pixel ratio 2 the canvas has the desktop picture's 1080x1920 pixels.
  const { context, page } = await open(browser, { deviceScaleFactor: 2 });
  await loadToMenu(page, url);
  await page.waitForTimeout(2000);
  await page.evaluate(() => guestlist.pause(1));
  const shot = (await page.locator('#canvas').screenshot()).toString('base64');
  const desktop = readFileSync(desktopMenu).toString('base64');
  // Both decoded by the page itself; the share of pixels whose channels differ by more than 48.
  const result = await page.evaluate(
    async ([a, b]) => {
      const decode = async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        return img;
      };
      const [ia, ib] = [await decode(a), await decode(b)];
      const w = ib.naturalWidth, h = ib.naturalHeight;
      const pixels = (img) => {
        const c = document.createElement('canvas');
        c.width = w;
        c.height = h;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0, w, h);
        return g.getImageData(0, 0, w, h).data;
      };
      const pa = pixels(ia), pb = pixels(ib);
      // The desktop's offscreen picture has no test banner: its strip at the bottom is left out.
      const rows = Math.floor(h * 0.91);
      let off = 0, sum = 0;
      for (let i = 0; i < rows * w * 4; i += 4) {
        const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
        sum += d;
        if (d > 48) off++;
      }
      return { w, h, webW: ia.naturalWidth, webH: ia.naturalHeight, off: off / (w * rows), mean: sum / (w * rows) };
    },
    [shot, desktop],
  );
  figures.push(
    `menu picture: web ${result.webW}x${result.webH} vs desktop ${result.w}x${result.h}: ` +
      `${(result.off * 100).toFixed(2)}% of pixels differ by more than 48, mean difference ${result.mean.toFixed(2)}`,
  );
  check(result.off < 0.03, `${(result.off * 100).toFixed(2)}% of the pixels differ (tolerance 3%)`);
  await context.close();
});

// ---- a phone: home screen, offline, its screen and its storage ----

const screenshots = option('--screenshots', '');
async function keepShot(page, name) {
  if (!screenshots) return;
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: path.join(screenshots, name) });
}
// A PNG decoded by the page: a function of its pixels (RGBA, width, height) run there.
async function inPixels(page, png, body, arg) {
  return page.evaluate(
    async ([b64, source, a]) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const f = new Function('data', 'w', 'h', 'arg', source);
      return f(g.getImageData(0, 0, c.width, c.height).data, c.width, c.height, a);
    },
    [png.toString('base64'), body, arg],
  );
}
// Waits until the service worker controls the page, which it does once it has kept every file.
async function untilKept(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 60000 });
}
async function waitMenu(frame) {
  await frame.waitForFunction(() => window.guestlist && window.Module && Module.firstMenuFrame, null, { timeout: 20000 });
}

test('after one visit the game starts offline, its files from the service worker', async (browser) => {
  // A server of this test's own, stopped before the second start: nothing can come from it.
  const own = await serve(site);
  const { context, page } = await open(browser, phone);
  try {
    await loadToMenu(page, own.url);
    await untilKept(page);
    own.server.kill();
    await context.setOffline(true);
    const fromNetwork = [];
    page.on('response', (r) => {
      // The page runs its scripts from bytes it already has: blob: is no request to anyone.
      if (!r.fromServiceWorker() && !r.url().startsWith('blob:')) fromNetwork.push(r.url());
    });
    await page.reload();
    await waitMenu(page);
    check((await run(page, ['scene']))[0] === '1', 'offline, the menu scene is not loaded');
    // The night's package too, which the page fetches after the menu.
    await page.waitForFunction(() => Module.restLoaded, null, { timeout: 20000 });
    check(fromNetwork.length === 0, `offline, not from the worker: ${fromNetwork.join(', ')}`);
    await page.waitForTimeout(1000);
    await keepShot(page, 'offline-start.png');
    check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  } finally {
    own.server.kill();
    await context.close();
  }
});

test('the browser finds the page installable, with the icons drawn from the game icon', async (browser) => {
  // Installing is offered only outside an incognito profile: a profile of the test's own.
  const profile = ownProfile(false);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, args: ['--no-sandbox'], viewport: phone.viewport,
  });
  try {
    const page = await context.newPage();
    await loadToMenu(page, url);
    await untilKept(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
    const { data } = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse(data);
    const icons = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
    for (const want of ['192x192 any', '512x512 any', '512x512 maskable'])
      check(icons.includes(want), `no ${want} icon: ${icons.join(', ')}`);
    check(manifest.display === 'standalone' && manifest.orientation === 'portrait', 'not standalone and portrait');
    check(await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]') !== null), 'no apple-touch-icon');
    // Each shipped icon as the game's icon draws now, so the icons follow it.
    const { drawIcons, icons: made } = await import('../../Tools/make-web-icons.mjs');
    const drawn = await drawIcons(browser, readFileSync(path.join(root, 'Content/Art/icon.svg'), 'utf8'));
    const packed = packedFiles();
    for (const icon of made) {
      // Shipped under its hashed name: icon-192.png as icon-192.<hash>.png.
      const [stem, ext] = [icon.file.replace(/\.[a-z]+$/, ''), path.extname(icon.file)];
      const name = packed.find((f) => f.startsWith(`${stem}.`) && f.endsWith(ext) && /^\.[0-9a-f]{12}$/.test(f.slice(stem.length, -ext.length)));
      check(name, `${icon.file} is not in the packed folder's list`);
      const shipped = readFileSync(path.join(site, name));
      const [sw, sh] = [shipped.readUInt32BE(16), shipped.readUInt32BE(20)];
      check(sw === icon.size && sh === icon.size, `${icon.file} is ${sw}x${sh}, not ${icon.size}`);
      const b64 = drawn[icon.file].toString('base64');
      const off = await inPixels(page, shipped, `return (async () => {
        const img = new Image(); img.src = 'data:image/png;base64,' + arg; await img.decode();
        const c = document.createElement('canvas'); c.width = w; c.height = h;
        const g = c.getContext('2d'); g.drawImage(img, 0, 0);
        const other = g.getImageData(0, 0, w, h).data;
        let off = 0;
        for (let i = 0; i < data.length; i += 4) {
          const d = Math.max(...[0, 1, 2, 3].map((k) => Math.abs(data[i + k] - other[i + k])));
          if (d > 24) off++;
        }
        return off / (w * h);
      })()`, b64);
      check(off < 0.01, `${icon.file}: ${(off * 100).toFixed(1)}% of it differs from the game's icon (node Tools/make-web-icons.mjs)`);
    }
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// Local storage made full at will: every setItem refused while window.storageFull is set.
const fullStorage = () => {
  const set = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (window.storageFull) throw new DOMException('the quota has been exceeded', 'QuotaExceededError');
    return set.call(this, key, value);
  };
};

test('a save refused by a full storage is told on screen and lands once there is room', async (browser) => {
  const rooms = {
    'the next save': (page) => run(page, ['call Initer.SaveLoad.SaveProgress']),
    'the page hidden': (page) =>
      page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.hidden;
      }),
  };
  for (const [how, room] of Object.entries(rooms)) {
    const { context, page } = await open(browser, phone);
    await context.addInitScript(fullStorage);
    await loadToMenu(page, url);
    await page.evaluate(() => guestlist.pause(1));
    await run(page, ['set Initer.SaveLoad.Progress.Tutor.IsPassed true', 'call Initer.SaveLoad.SaveProgress']);
    check((await get(page, '/SaveNotice/View.active')) === false, `${how}: the notice shows before any refusal`);
    await page.evaluate(() => (window.storageFull = true));
    await run(page, ['set Initer.SaveLoad.Progress.Session.Gold 4321', 'call Initer.SaveLoad.SaveProgress', 'frames 2']);
    check((await get(page, '/SaveNotice/View.active')) === true, `${how}: a refused save is not told on screen`);
    const line = await get(page, '/SaveNotice/View/Text:Text.text');
    check(/not being saved/.test(line), `${how}: the notice says "${line}"`);
    if (how === 'the next save') {
      await page.evaluate(() => guestlist.pause(0));
      await page.waitForTimeout(300);
      await page.evaluate(() => guestlist.pause(1));
      check((await run(page, ['scene']))[0] === '1', `${how}: the game stopped`);
    }
    await page.evaluate(() => (window.storageFull = false));
    await room(page);
    await page.reload();
    await waitMenu(page);
    await page.evaluate(() => guestlist.pause(1));
    const gold = await get(page, 'Initer.SaveLoad.Progress.Session.Gold');
    check(gold === 4321, `${how}: after a reload the gold is ${gold}, not the 4321 refused while full`);
    await context.close();
  }
});

test('a damaged progress of 2 MB is kept aside once and whole, and saving goes on', async (browser) => {
  const rows = [
    { what: 'room for a copy', leave: null },
    { what: 'no room for a second copy', leave: 20000 },
  ];
  for (const row of rows) {
    const { context, page } = await open(browser, phone);
    await loadToMenu(page, url);
    const setUp = await page.evaluate(({ leave }) => {
      localStorage.clear();
      // A NUL, a lone surrogate and 2 MB of text: all of it is the player's.
      const damaged = '{"Session":{"Gold":\u0000' + 'x'.repeat(2 * 1024 * 1024) + '\ud800}';
      localStorage.setItem('guestlist/Progress', damaged);
      let filler = 0;
      if (leave !== null) {
        // Another page's item fills the room up to `leave` characters.
        let lo = 0, hi = 8 * 1024 * 1024;
        while (lo < hi) {
          const mid = Math.ceil((lo + hi) / 2);
          try { localStorage.setItem('another-page/filler', 'y'.repeat(mid)); lo = mid; } catch (e) { hi = mid - 1; }
        }
        filler = Math.max(0, lo - leave);
        localStorage.setItem('another-page/filler', 'y'.repeat(filler));
      }
      window.damaged = damaged;
      return { length: damaged.length, filler };
    }, row);
    const aside = () =>
      page.evaluate(() => {
        const names = Object.keys(localStorage).filter((k) => k.startsWith('guestlist/Progress.unreadable-'));
        const d = '{"Session":{"Gold":\u0000' + 'x'.repeat(2 * 1024 * 1024) + '\ud800}';
        return { names, whole: names.map((n) => localStorage.getItem(n) === d) };
      });
    // Two starts that save nothing: the second keeps no second copy.
    for (let start = 1; start <= 2; ++start) {
      await page.reload();
      await waitMenu(page);
      await page.evaluate(() => guestlist.pause(1));
      const a = await aside();
      check(a.names.length === 1, `${row.what}, start ${start}: kept aside as ${JSON.stringify(a.names)}`);
      check(a.whole[0], `${row.what}, start ${start}: the copy is not the whole stored text`);
    }
    await run(page, ['set Initer.SaveLoad.Progress.Session.Gold 77', 'call Initer.SaveLoad.SaveProgress', 'frames 2']);
    check((await get(page, '/SaveNotice/View.active')) === false, `${row.what}: the save after it was refused`);
    const stored = await page.evaluate(() => localStorage.getItem('guestlist/Progress'));
    check(stored !== null && JSON.parse(stored).Session.Gold === 77, `${row.what}: the save did not land`);
    await page.reload();
    await waitMenu(page);
    await page.evaluate(() => guestlist.pause(1));
    check((await get(page, 'Initer.SaveLoad.Progress.Session.Gold')) === 77, `${row.what}: the saved gold is not read back`);
    check((await aside()).names.length === 1, `${row.what}: kept again after the save`);
    if (row.leave !== null) {
      const filler = await page.evaluate(() => (localStorage.getItem('another-page/filler') || '').length);
      check(filler === setUp.filler, `${row.what}: the other page's item changed`);
    }
    await context.close();
  }
});

test("the game reads only its own items of the site's storage, and takes over its old ones once", async (browser) => {
  const { context, page } = await open(browser);
  await context.addInitScript(() => {
    window.readItems = [];
    const get = Storage.prototype.getItem;
    Storage.prototype.getItem = function (key) {
      window.readItems.push(String(key));
      return get.call(this, key);
    };
  });
  await loadToMenu(page, url);
  const old = JSON.stringify({ Tutor: { IsPassed: true }, Session: { Gold: 1234 } });
  await page.evaluate((progress) => {
    localStorage.clear();
    localStorage.setItem('another-page/big', 'z'.repeat(2.5 * 1024 * 1024));
    localStorage.setItem('another-page/small', 'a setting');
    localStorage.setItem('Progress', progress);
    localStorage.setItem('Progress.unreadable-1.json', 'kept by an older build');
  }, old);
  const ours = (k) => k.startsWith('guestlist/') || k === 'Progress' || k === 'Progress.unreadable-1.json';
  await page.reload();
  await waitMenu(page);
  await page.evaluate(() => guestlist.pause(1));
  let reads = await page.evaluate(() => window.readItems);
  check(reads.every(ours), `items of another page read: ${reads.filter((k) => !ours(k)).join(', ')}`);
  const items = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).filter((k) => !k.startsWith('another-page/big')).map((k) => [k, localStorage.getItem(k)])));
  check(items['guestlist/Progress'] === old && !('Progress' in items), `the old progress not taken over: ${Object.keys(items).join(', ')}`);
  check(items['guestlist/Progress.unreadable-1.json'] === 'kept by an older build', 'the old kept copy not taken over');
  check(items['another-page/small'] === 'a setting', "another page's item changed");
  check((await get(page, 'Initer.SaveLoad.Progress.Session.Gold')) === 1234, 'the taken-over progress is not the game\'s');
  // Once: an item under the old name again is not read, nor taken.
  await page.evaluate(() => localStorage.setItem('Progress', '{"Session":{"Gold":1}}'));
  await page.reload();
  await waitMenu(page);
  await page.evaluate(() => guestlist.pause(1));
  reads = await page.evaluate(() => window.readItems);
  check(!reads.includes('Progress') && reads.every(ours), `read on the second start: ${reads.join(', ')}`);
  check((await get(page, 'Initer.SaveLoad.Progress.Session.Gold')) === 1234, 'taken over a second time');
  await context.close();
});

test('a phone turned sideways gets the turn card over a paused night; a window does not', async (browser) => {
  const rows = [
    { what: 'a phone', options: phone, sideways: { width: 844, height: 390 }, card: true },
    { what: 'a desktop window', options: { viewport: { width: 540, height: 960 } }, sideways: { width: 960, height: 540 }, card: false },
  ];
  for (const row of rows) {
    const { context, page } = await open(browser, row.options);
    await loadToMenu(page, url);
    await page.evaluate(() => guestlist.pause(1));
    await run(page, ['set Initer.SaveLoad.Progress.Tutor.IsPassed true', 'call Initer.SaveLoad.SaveProgress', 'load 1',
      'tap /Canvas/Play', 'frames 2', 'tap /Canvas/Shop/NextDay', 'advance 2.1', 'expect /Canvas/PauseMenu.active false']);
    await page.evaluate(() => guestlist.pause(0));
    const card = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    check((await card()) === false, `${row.what} upright: the card shows`);
    await page.setViewportSize(row.sideways);
    await page.waitForTimeout(500);
    const shown = await card();
    check(shown === row.card, `${row.what} sideways: the card ${shown ? 'shows' : 'does not show'}`);
    check((await get(page, '/Canvas/PauseMenu.active')) === row.card, `${row.what} sideways: the night ${row.card ? 'goes on' : 'paused'}`);
    if (row.card) {
      await keepShot(page, 'turn-card.png');
      await page.setViewportSize(row.options.viewport);
      await page.waitForTimeout(500);
      check((await card()) === false, 'upright again, the card stays');
      check((await get(page, '/Canvas/PauseMenu.active')) === true, 'upright again, the night goes on before the player is back');
    }
    await context.close();
  }
});

test('on a phone taller than the stage the bars show the backdrop, not black', async (browser) => {
  const { context, page } = await open(browser, phone);
  await loadToMenu(page, url);
  await page.waitForTimeout(1500);
  await keepShot(page, 'tall-phone-menu.png');
  const shot = await page.screenshot();
  // The stage is 390 x 693 in the middle: bars of 75 CSS pixels above and below.
  const bars = await inPixels(page, shot, `
    const band = (y0, y1) => {
      let sum = 0, dark = 0, n = 0;
      for (let y = y0; y < y1; ++y) for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4, v = Math.max(data[i], data[i + 1], data[i + 2]);
        sum += v; if (v < 12) dark++; n++;
      }
      return { mean: sum / n, dark: dark / n };
    };
    return { top: band(0, 70 * 3), bottom: band(h - 70 * 3, h) };`);
  for (const [where, b] of Object.entries(bars))
    check(b.dark < 0.05 && b.mean > 20, `${where} bar: ${(b.dark * 100).toFixed(0)}% black, mean ${b.mean.toFixed(0)}`);
  figures.push(`bars at 390x844: top mean ${bars.top.mean.toFixed(0)}, bottom mean ${bars.bottom.mean.toFixed(0)} of 255`);
  // A tap on a bar is still nobody's: the menu stays as it was.
  await page.touchscreen.tap(195, 20);
  await page.touchscreen.tap(195, 830);
  await page.waitForTimeout(300);
  check((await get(page, '/Canvas/Settings.active')) === false && (await run(page, ['scene']))[0] === '1', 'a tap on a bar acted');
  await context.close();
});

// A profile of the test's own, which lets pages framed by another site keep their (partitioned)
// storage, as browsers that allow third-party storage do; incognito ones refuse it.
function ownProfile(frameStorage) {
  const profile = mkdtempSync(path.join(tmpdir(), 'guestlist-profile-'));
  mkdirSync(path.join(profile, 'Default'));
  if (frameStorage)
    writeFileSync(path.join(profile, 'Default/Preferences'),
      JSON.stringify({ profile: { cookie_controls_mode: 0, block_third_party_cookies: false } }));
  return profile;
}

// In a frame of another site: a night by touch and keys; where the frame may keep storage a
// reload continues the run, and where it may not every save is told on screen and play goes on.
for (const frameStorage of [true, false]) {
  const how = frameStorage ? 'with storage for the frame' : 'with storage refused to the frame';
  test(`inside a frame of another site (${how}) a night plays by touch and keys` +
       (frameStorage ? ', and a reload there continues it' : ', every save told on screen'), async () => {
    // The other site: a folder whose index is the framing page, on a server of its own.
    const other = mkdtempSync(path.join(tmpdir(), 'guestlist-other-site-'));
    writeFileSync(path.join(other, 'index.html'), readFileSync(path.join(root, 'Tests/Web/embed.html')));
    const embed = await serve(other);
    const profile = ownProfile(frameStorage);
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath,
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
      ...phone,
    });
    try {
      const page = context.pages()[0] || (await context.newPage());
      const problems = [];
      page.on('pageerror', (e) => problems.push(String(e)));
      page.on('console', (m) => {
        if (m.type() === 'error') problems.push(m.text());
      });
      // localhost against 127.0.0.1: another site, so the browser partitions the game's storage.
      await page.goto(`http://localhost:${embed.port}/?game=${encodeURIComponent(url)}`);
      const frame = () => page.frames().find((f) => f.url().startsWith(url));
      await page.waitForFunction(() => document.getElementById('game').src);
      await page.waitForTimeout(300);
      let game = frame();
      check(game, 'the frame did not open the game');
      await waitMenu(game);
      const box = await page.locator('#game').boundingBox();
      // A UI object's pivot on the outer page, once it stays put: the game letterboxes itself
      // in the frame.
      const at = async (objectPath) => {
        let pos = null;
        for (let i = 0; i < 20; ++i) {
          const now = await get(game, `${objectPath}:Rect.worldPosition`);
          if (pos && now.x === pos.x && now.y === pos.y) break;
          pos = now;
          await page.waitForTimeout(150);
        }
        const s = Math.min(box.width / 1080, box.height / 1920);
        return { x: box.x + (box.width - 1080 * s) / 2 + pos.x * s, y: box.y + (box.height - 1920 * s) / 2 + (1920 - pos.y) * s };
      };
      const touch = async (objectPath) => {
        const p = await at(objectPath);
        await page.touchscreen.tap(p.x, p.y);
        await page.waitForTimeout(400);
      };
      const frameStored = await game.evaluate(() => {
        try { return window.localStorage.length >= 0; } catch (e) { return false; }
      });
      check(frameStored === frameStorage, `the frame's storage is ${frameStored ? 'there' : 'refused'}`);
      await run(game, ['set Initer.SaveLoad.Progress.Tutor.IsPassed true', 'call Initer.SaveLoad.SaveProgress', 'load 1']);
      await touch('/Canvas/Play');
      check((await get(game, '/Canvas/Shop/NextDay.activeInTree')) === true, 'a touch on Play did not open the shop');
      const audio = await game.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
      check(audio === 'running', `sound in the frame after a touch: ${audio}`);
      await run(game, ['set /Controller:GamePlayController._settings.ChanceTreat 0',
        'set /Controller:GamePlayController._poolCFG ["asset:Guests/anna.json"]']);
      const gold = await get(game, '/EntryPoint:EntryPoint.Progress.Session.Gold');
      await touch('/Canvas/Shop/NextDay');
      check((await get(game, '/Controller:GamePlayController.IsPlay')) === true, 'a touch on the next night did not start it');
      // The host's lines, moved on by touch until the first guest stands at the window.
      for (let i = 0; i < 40 && (await get(game, '/Controller:GamePlayController._currentCFG')) !== 'asset:Guests/anna.json'; ++i) {
        if (await get(game, '/Canvas/CharacterPanel.activeInTree')) await touch('/Canvas/CharacterPanel');
        else await page.waitForTimeout(300);
      }
      await game.waitForFunction(() => guestlist.console('get /Controller:GamePlayController._isMove').trim() === 'false', null, { timeout: 15000 });
      await touch('/Canvas/Desk/LetIn');
      await page.waitForTimeout(2500);
      const invited = await get(game, '/Controller:GamePlayController._statistics.InvitedGuests');
      check(invited === 1, `guests let in by touch: ${invited}`);
      // The frame took the focus with the touches: its keys reach the game.
      await page.keyboard.press('Escape');
      await page.waitForTimeout(400);
      check((await get(game, '/Canvas/PauseMenu.active')) === true, 'Escape in the frame did not pause the night');
      await page.keyboard.press('Escape');
      await page.waitForTimeout(400);
      check((await get(game, '/Canvas/PauseMenu.active')) === false, 'Escape in the frame did not let the night go on');
      check((await get(game, '/Controller:GamePlayController.IsPlay')) === true, 'the night stopped');
      check(await page.evaluate(() => localStorage.length === 0), "the outer page's storage holds the game's items");
      if (!frameStorage) {
        await run(game, ['call Initer.SaveLoad.SaveProgress']);
        check((await get(game, '/SaveNotice/View.active')) === true, 'a save that cannot be stored is not told');
        check((await get(game, '/Controller:GamePlayController.IsPlay')) === true, 'the night stopped at a refused save');
        check(problems.length === 0, `page errors: ${problems.join('; ')}`);
        return;
      }
      const stored = await game.evaluate(() => localStorage.getItem('guestlist/Progress'));
      check(stored !== null, 'nothing stored by the game in the frame');

      // A reload of the frame continues the stored run.
      await game.evaluate(() => location.reload());
      await page.waitForTimeout(500);
      game = frame();
      await waitMenu(game);
      check((await get(game, '/Canvas/Play/Continue.activeInTree')) === true, 'after a reload the frame offers no Continue');
      await touch('/Canvas/Play/Continue');
      check((await get(game, '/EntryPoint:EntryPoint.Progress.Session.Gold')) === gold, 'the continued run lost its gold');
      await touch('/Canvas/Shop/NextDay');
      check((await get(game, '/Controller:GamePlayController.IsPlay')) === true, 'the continued run plays no night');
      check(problems.length === 0, `page errors: ${problems.join('; ')}`);
    } finally {
      embed.server.kill();
      rmSync(other, { recursive: true, force: true });
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
}

// The packed folder's own list: every file the page loads, by its hashed name.
function packedFiles() {
  const list = JSON.parse(readFileSync(path.join(site, 'files.json'), 'utf8'));
  check(/^[0-9a-f]{12}$/.test(list.version), `files.json: version "${list.version}" is not a hash`);
  return list.files.filter((f) => f !== './');
}
const immutable = 'public, max-age=31536000, immutable';
// A request through node:http, which keeps the bytes as sent (fetch would undo a
// Content-Encoding), so each compressed copy is checked against the file it stands for.
function fetchRaw(p, headers = {}) {
  return new Promise((resolve, reject) => {
    httpGet(new URL(p, url), { headers }, (r) => {
      const chunks = [];
      r.on('data', (c) => chunks.push(c));
      r.on('end', () => resolve({ status: r.statusCode, headers: { get: (h) => r.headers[h] ?? null }, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('each packed file is sent compressed as the browser accepts it and cached by its hash', async () => {
  const files = packedFiles();
  check(files.includes('index.html'), 'files.json does not list index.html');
  for (const f of files) {
    const raw = readFileSync(path.join(site, f));
    const hashed = /\.([0-9a-f]{12})\.[a-z0-9]+$/.exec(f);
    if (f === 'index.html' || f === 'sw.js' || f === 'manifest.webmanifest') {
      check(!hashed, `${f} carries a hash: a browser must find it again by its plain name`);
    } else {
      check(hashed, `${f}: a file the page loads has no content hash in its name`);
      const sum = createHash('sha256').update(raw).digest('hex').slice(0, 12);
      check(hashed[1] === sum, `${f}: the name's hash is not the file's (${sum})`);
    }
    const cases = [
      { accept: 'gzip, deflate, br', coding: 'br', decode: brotliDecompressSync },
      { accept: 'gzip, deflate', coding: 'gzip', decode: gunzipSync },
      { accept: 'br;q=0, gzip', coding: 'gzip', decode: gunzipSync },
      { accept: 'identity', coding: null, decode: (b) => b },
    ];
    for (const c of cases) {
      const r = await fetchRaw(f, { 'Accept-Encoding': c.accept });
      check(r.status === 200, `${f} (${c.accept}): status ${r.status}`);
      check(r.headers.get('content-encoding') === c.coding, `${f} (${c.accept}): sent as ${r.headers.get('content-encoding')}`);
      check(c.decode(r.body).equals(raw), `${f} (${c.accept}): the bytes sent are not the file`);
      check(/accept-encoding/i.test(r.headers.get('vary') || ''), `${f}: no "Vary: Accept-Encoding"`);
      const cache = r.headers.get('cache-control');
      check(hashed ? cache === immutable : cache === 'no-cache', `${f}: Cache-Control "${cache}"`);
    }
    if (f.endsWith('.wasm')) {
      // Streaming compilation wants the wasm type.
      const r = await fetchRaw(f);
      check(r.headers.get('content-type') === 'application/wasm', `${f}: type ${r.headers.get('content-type')}`);
    }
  }
  // The page revalidates cheaply: an unchanged index.html is a 304 without a body.
  const first = await fetchRaw('index.html', { 'Accept-Encoding': 'gzip' });
  const again = await fetchRaw('index.html', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.get('etag') });
  check(again.status === 304 && again.body.length === 0, `revalidating index.html: ${again.status}, ${again.body.length} bytes`);
  const root = await fetchRaw('/', { 'Accept-Encoding': 'identity' });
  check(root.status === 200 && root.body.equals(readFileSync(path.join(site, 'index.html'))), 'the root address is not index.html');
});

// A small folder of its own shows what a packed one cannot: a subfolder to list, a file beside
// the folder to reach with "..". The request line is written by hand, as a URL parser would
// fold the dots away.
function rawGet(port, target) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(`GET ${target} HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n`));
    let answer = '';
    socket.on('data', (d) => (answer += d));
    socket.on('end', () => resolve({ status: Number(/^HTTP\/1\.\d (\d+)/.exec(answer)?.[1]), text: answer }));
    socket.on('error', reject);
  });
}
test('the server lists no folder and serves nothing outside its own', async () => {
  const top = mkdtempSync(path.join(tmpdir(), 'serve-'));
  const dir = path.join(top, 'site');
  mkdirSync(path.join(dir, 'sub'), { recursive: true });
  writeFileSync(path.join(dir, 'index.html'), '<p>page</p>');
  writeFileSync(path.join(dir, 'sub', 'inner.txt'), 'inner');
  writeFileSync(path.join(top, 'outside.txt'), 'outside');
  const { server, url: base } = await serve(dir);
  try {
    const port = new URL(base).port;
    const cases = [
      ['/sub/inner.txt', 200, 'inner'],
      ['/', 200, '<p>page</p>'],
      ['/sub/', 404],
      ['/sub', 404],
      ['/../outside.txt', 404],
      ['/sub/../../outside.txt', 404],
      ['/..%2foutside.txt', 404],
      ['/%2e%2e/outside.txt', 404],
      ['/missing.js', 404],
    ];
    for (const [target, status, body] of cases) {
      const r = await rawGet(port, target);
      check(r.status === status, `${target}: status ${r.status}, expected ${status}`);
      if (body) check(r.text.endsWith(`\r\n\r\n${body}`), `${target}: the body is not "${body}"`);
      // A listing of sub/ would name inner.txt; a way out would show outside.txt's text.
      if (status !== 200) check(!/inner|outside/.test(r.text), `${target}: the answer shows files: ${r.text.slice(0, 300)}`);
    }
  } finally {
    server.kill();
    rmSync(top, { recursive: true, force: true });
  }
});

// The phone's view of delivery: what the page really fetches, and that a second visit fetches
// none of the hashed files again.
test('the page fetches compressed hashed files and a second visit takes them from its cache', async (browser) => {
  const { context, page } = await open(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const seen = new Map();
  const cached = new Set();
  cdp.on('Network.requestServedFromCache', (e) => cached.add(e.requestId));
  cdp.on('Network.responseReceived', (e) => seen.set(e.requestId, { ...e.response, id: e.requestId }));
  const wire = new Map();
  cdp.on('Network.loadingFinished', (e) => wire.set(e.requestId, e.encodedDataLength));
  await loadToMenu(page, url);
  const files = packedFiles().filter((f) => f !== 'index.html');
  const first = [...seen.values()];
  let transfer = 0;
  for (const f of files.filter((f) => /\.(js|wasm|data)$/.test(f))) {
    const r = first.find((x) => new URL(x.url).pathname === `/${f}`);
    check(r, `the page did not fetch ${f}`);
    const coding = r.headers['content-encoding'] || r.headers['Content-Encoding'];
    check(coding === 'br' || coding === 'gzip', `${f} came uncompressed (${coding})`);
    transfer += wire.get(r.id) || 0;
  }
  for (const r of first) {
    // The page runs its scripts from bytes it fetched itself: blob: and data: never go over the network.
    if (/^(blob|data):/.test(r.url)) continue;
    const name = new URL(r.url).pathname.slice(1);
    check(name === '' || files.includes(name) || /^(sw\.js|manifest\.webmanifest|files\.json)$/.test(name), `the page fetched ${r.url}, which the packed list does not hold`);
  }
  figures.push(`first visit at 390x844: ${(transfer / 1048576).toFixed(2)} MiB over the wire for the js, wasm and data`);
  seen.clear();
  await loadToMenu(page, url);
  for (const r of seen.values()) {
    const name = new URL(r.url).pathname.slice(1);
    if (!/\.[0-9a-f]{12}\./.test(name)) continue;
    check(cached.has(r.id) || r.fromDiskCache || r.fromServiceWorker, `the second visit fetched ${name} again`);
  }
  check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
  await context.close();
});

function sizes() {
  const parts = [];
  const total = [0, 0, 0];
  for (const f of packedFiles()) {
    const b = [f, `${f}.gz`, `${f}.br`].map((n) => readFileSync(path.join(site, n)).length);
    b.forEach((n, i) => (total[i] += n));
    if (/\.(js|wasm|data)$/.test(f)) parts.push(`${f} ${(b[0] / 1048576).toFixed(2)} MiB (${(b[2] / 1048576).toFixed(2)} br)`);
  }
  const mib = (n) => (n / 1048576).toFixed(2);
  figures.push(`sizes: ${parts.join(', ')}; total ${mib(total[0])} MiB, ${mib(total[1])} gzip, ${mib(total[2])} brotli`);
}

const { server, url: address } = await serve(site);
url = address;
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
let passed = 0, failed = 0;
for (const t of tests.filter((t) => only.test(t.name))) {
  try {
    await t.body(browser);
    passed++;
    console.log(`ok   ${t.name}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${t.name}\n     ${e instanceof Failure ? e.message : e.stack}`);
  }
}
await browser.close();
server.kill();
sizes();
for (const f of figures) console.log(`  ${f}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
