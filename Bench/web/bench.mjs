// The web build's budget, measured as a phone (390x844 CSS pixels, pixel ratio 3, touch) in the
// system's Chromium through the DevTools Protocol, for one or more built sites side by side:
//
//   node Bench/web/bench.mjs [--runs N] [--chromium PATH] NAME=DIR [NAME=DIR...]
//
// Each DIR is a built or packaged web folder (its index.html opens the game). A file with a
// .br or .gz twin beside it is sent compressed when the browser accepts that, as a real host
// would. Prints a table with one column per site:
//   - the first menu frame, cold (nothing cached), at 1.6 Mbit/s + 150 ms and at 9 Mbit/s +
//     85 ms, CPU slowed 4x; the median of the runs;
//   - the same, warm: a second visit with the first one's cache, CPU slowed 4x, no network limit;
//   - the bytes on the wire before the first menu frame, and in all once the network is quiet;
//   - the idle menu: frames presented per second (animation frames in which the page drew on
//     its canvas), and the CPU summed over all of the browser's processes, against the same
//     page with the game's frames stopped;
//   - a running night (CPU slowed 4x): the time of each of the page's frame callbacks, 95th
//     percentile and mean.

import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, existsSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const require = createRequire(path.join(here, '../../Tests/Web/package.json'));
const { chromium } = require('playwright-core');

const args = process.argv.slice(2);
let runs = 3;
let chromiumPath = '/usr/bin/chromium';
const sites = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--runs') runs = Number(args[++i]);
  else if (args[i] === '--chromium') chromiumPath = args[++i];
  else if (args[i].includes('=')) {
    const [name, dir] = args[i].split(/=(.*)/s);
    sites.push({ name, dir: path.resolve(dir) });
  } else throw new Error(`bench: what is "${args[i]}"? (NAME=DIR expected)`);
}
if (!sites.length) throw new Error('bench: no site given (NAME=DIR)');

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const networks = {
  slow: { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
  fast: { latency: 85, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 },
};
const hz = 100; // clock ticks per second in /proc/<pid>/stat (CLK_TCK on Linux)

// ---- a static host: precompressed twins, validators, no listing ----
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.css': 'text/css',
};
function host(dir) {
  const server = createServer((req, res) => {
    let p = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (p.endsWith('/')) p += 'index.html';
    const file = path.join(dir, path.normalize(p));
    if (!file.startsWith(dir) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const accept = String(req.headers['accept-encoding'] || '');
    let send = file, encoding = null;
    for (const [ext, name] of [['.br', 'br'], ['.gz', 'gzip']])
      if (accept.includes(name) && existsSync(file + ext)) {
        send = file + ext;
        encoding = name;
        break;
      }
    const stat = statSync(send);
    const modified = stat.mtime.toUTCString();
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Last-Modified': modified,
      'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    res.end(readFileSync(send));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- the browser, started here so that its processes can be found ----
async function startBrowser() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'bench-web-'));
  const proc = spawn(chromiumPath, ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, '--no-first-run', '--autoplay-policy=user-gesture-required', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const ws = await new Promise((resolve, reject) => {
    let seen = '';
    proc.stderr.on('data', (d) => {
      seen += d;
      const m = /DevTools listening on (ws:\S+)/.exec(seen);
      if (m) resolve(m[1]);
    });
    proc.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${seen}`)));
  });
  const browser = await chromium.connectOverCDP(ws);
  return { browser, proc, profile };
}

// CPU ticks used so far by the browser and every process under it.
function treeTicks(root) {
  const parents = new Map(), ticks = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(d), Number(f[1]));
      ticks.set(Number(d), Number(f[11]) + Number(f[12]));
    } catch {
      // the process ended meanwhile
    }
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0)
      if (p === root) {
        sum += t;
        break;
      }
  }
  return sum;
}
// A process that ends within the window takes its ticks with it: the counts are summed per
// sample over the processes alive at both ends, which for a page standing still are all.
async function cpuShare(root, seconds) {
  const t0 = treeTicks(root), w0 = performance.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const t1 = treeTicks(root), w1 = performance.now();
  return ((t1 - t0) / hz) / ((w1 - w0) / 1000);
}

// In every page: animation frames in which the page drew on a WebGL canvas, and the time of
// each frame callback.
const probe = `(() => {
  const seen = { drawn: 0, callbacks: [], pending: false };
  window.__bench = seen;
  const mark = () => {
    if (seen.pending) return;
    seen.pending = true;
    seen.drawn++;
    queueMicrotask(() => { seen.pending = false; });
  };
  for (const proto of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean).map((c) => c.prototype))
    for (const name of ['drawArrays', 'drawElements', 'clear']) {
      const real = proto[name];
      proto[name] = function (...a) { mark(); return real.apply(this, a); };
    }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const s = performance.now();
    try { cb(t); } finally { if (seen.callbacks.length < 100000) seen.callbacks.push(performance.now() - s); }
  });
})();`;

async function newPage(browser, { network, cpu, shared } = {}) {
  const context = shared || (await browser.newContext(phone));
  const page = await context.newPage();
  await page.addInitScript(probe);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (network) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  if (cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  // Bytes on the wire by request, on the protocol's clock: the chunks as they came and the
  // whole response (headers included) once finished.
  const wire = { start: null, requests: new Map() };
  const request = (id) => {
    if (!wire.requests.has(id)) wire.requests.set(id, { chunks: [], total: null, end: null });
    return wire.requests.get(id);
  };
  cdp.on('Network.requestWillBeSent', (e) => {
    if (wire.start === null && e.type === 'Document') wire.start = e.timestamp;
    request(e.requestId);
  });
  cdp.on('Network.dataReceived', (e) => request(e.requestId).chunks.push([e.timestamp, e.encodedDataLength]));
  cdp.on('Network.loadingFinished', (e) => Object.assign(request(e.requestId), { total: e.encodedDataLength, end: e.timestamp }));
  const bytes = () => wire;
  return { context, page, cdp, bytes };
}

async function toMenu(page, url, timeout) {
  await page.goto(url, { timeout });
  await page.waitForFunction(() => window.Module && Module.firstMenuFrame, null, { timeout, polling: 50 });
  return page.evaluate(() => Module.firstMenuFrame);
}

function wireUpTo(wire, ms) {
  const until = wire.start + ms / 1000;
  let sum = 0;
  for (const r of wire.requests.values()) {
    if (r.end !== null && r.end <= until) sum += r.total;
    else for (const [t, n] of r.chunks) if (t <= until) sum += n;
  }
  return sum;
}
function wireAll(wire) {
  let sum = 0;
  for (const r of wire.requests.values()) sum += r.end !== null ? r.total : r.chunks.reduce((a, [, n]) => a + n, 0);
  return sum;
}
function wireCount(wire) {
  let n = 0;
  for (const r of wire.requests.values()) n += r.chunks.length + (r.end !== null ? 1 : 0);
  return n;
}
// Until nothing more arrives for a while.
async function quiet(page, wire, ms = 1500, timeout = 180000) {
  const until = Date.now() + timeout;
  let last = wireCount(wire);
  for (;;) {
    await page.waitForTimeout(ms);
    const now = wireCount(wire);
    if (now === last || Date.now() > until) return;
    last = now;
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const pct = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * s.length))];
};

async function cold(browser, url, network) {
  const times = [], before = [], all = [];
  for (let i = 0; i < runs; i++) {
    const { context, page, cdp, bytes } = await newPage(browser, { network, cpu: 4 });
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    const ms = await toMenu(page, url, 180000);
    times.push(ms);
    const wire = bytes();
    before.push(wireUpTo(wire, ms));
    await quiet(page, wire);
    all.push(wireAll(wire));
    await context.close();
  }
  return { ms: median(times), before: median(before), all: median(all) };
}

async function warm(browser, url) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const first = await newPage(browser, { shared: context });
    await toMenu(first.page, url, 60000);
    await quiet(first.page, first.bytes());
    await first.page.close();
    const { page } = await newPage(browser, { shared: context, cpu: 4 });
    times.push(await toMenu(page, url, 60000));
    await context.close();
  }
  return median(times);
}

async function idle(browser, url, root) {
  const { context, page } = await newPage(browser);
  await toMenu(page, url, 60000);
  await page.waitForTimeout(3000);
  const d0 = await page.evaluate(() => __bench.drawn);
  const running = await cpuShare(root, 5);
  const d1 = await page.evaluate(() => __bench.drawn);
  await page.evaluate(() => guestlist.pause(1));
  await page.waitForTimeout(1000);
  const stopped = await cpuShare(root, 5);
  await context.close();
  return { fps: (d1 - d0) / 5, running, stopped };
}

async function night(browser, url) {
  const { context, page } = await newPage(browser);
  await toMenu(page, url, 60000);
  await page.evaluate(() => guestlist.pause(1));
  for (const line of ['set Initer.SaveLoad.Progress.Tutor.IsPassed true', 'call Initer.SaveLoad.SaveProgress', 'load 1',
    'tap /Canvas/Play', 'frames 2', 'tap /Canvas/Shop/NextDay', 'frames 2']) {
    const out = await page.evaluate((l) => guestlist.console(l), line);
    if (out.startsWith('error:')) throw new Error(`console: ${line}: ${out}`);
  }
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.evaluate(() => guestlist.pause(0));
  await page.waitForTimeout(1000);
  await page.evaluate(() => (__bench.callbacks.length = 0));
  await page.waitForTimeout(6000);
  const samples = await page.evaluate(() => __bench.callbacks.slice());
  const playing = await page.evaluate(() => guestlist.console('get /Controller:GamePlayController.IsPlay').trim());
  await context.close();
  if (playing !== 'true') throw new Error('the night was not being played');
  return { p95: pct(samples, 0.95), mean: samples.reduce((a, b) => a + b, 0) / samples.length, n: samples.length };
}

const mib = (b) => `${(b / 1048576).toFixed(2)} MiB`;
const sec = (ms) => `${(ms / 1000).toFixed(2)} s`;

const { browser, proc, profile } = await startBrowser();
const results = [];
try {
  for (const site of sites) {
    const server = await host(site.dir);
    const url = `http://127.0.0.1:${server.address().port}/`;
    process.stderr.write(`bench: ${site.name} (${site.dir})\n`);
    const slow = await cold(browser, url, networks.slow);
    const fast = await cold(browser, url, networks.fast);
    const w = await warm(browser, url);
    const i = await idle(browser, url, proc.pid);
    const n = await night(browser, url);
    results.push({ site, slow, fast, warm: w, idle: i, night: n });
    server.close();
  }
} finally {
  await browser.close().catch(() => {});
  proc.kill();
  rmSync(profile, { recursive: true, force: true });
}

const rows = [
  ['first menu frame, cold, 1.6 Mbit/s + 150 ms, CPU 4x', (r) => sec(r.slow.ms)],
  ['first menu frame, cold, 9 Mbit/s + 85 ms, CPU 4x', (r) => sec(r.fast.ms)],
  ['first menu frame, warm, CPU 4x', (r) => sec(r.warm)],
  ['transfer before the first menu frame', (r) => mib(r.fast.before)],
  ['transfer in all', (r) => mib(r.fast.all)],
  ['idle menu: frames presented per second', (r) => r.idle.fps.toFixed(1)],
  ['idle menu: CPU of the browser (game running / frames stopped)',
    (r) => `${(r.idle.running * 100).toFixed(0)} % / ${(r.idle.stopped * 100).toFixed(0)} % (${(r.idle.running / r.idle.stopped).toFixed(2)}x)`],
  ['night, CPU 4x: work per frame, 95th percentile (mean)', (r) => `${r.night.p95.toFixed(2)} ms (${r.night.mean.toFixed(2)} ms, ${r.night.n} frames)`],
];
console.log(`phone 390x844, pixel ratio 3, touch; median of ${runs} cold runs\n`);
console.log(`| | ${results.map((r) => r.site.name).join(' | ')} |`);
console.log(`|---|${results.map(() => '---').join('|')}|`);
for (const [label, f] of rows) console.log(`| ${label} | ${results.map(f).join(' | ')} |`);
