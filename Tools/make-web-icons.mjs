// Draws the web build's home-screen icons from the game's icon (Content/Art/icon.svg) in the
// system's Chromium, into App/Web/icons/: icon-192.png and icon-512.png as drawn (its rounded
// square on a clear ground), maskable-512.png with the ground filled to the edges and the
// picture inside the circle a launcher may cut, and apple-touch-icon.png (180 px, filled: the
// phone puts black under anything clear). Run again when the icon changes; the browser tests
// compare the shipped icons with the icon.
//
//   node Tools/make-web-icons.mjs [--chromium PATH] [--out DIR]

import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(root, 'Tests/Web/package.json'))('playwright-core');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const out = path.resolve(option('--out', path.join(root, 'App/Web/icons')));

// The icon's own ground colour: its rounded square.
export const ground = '#2b1d3a';
// Share of the side the picture takes on a filled ground: a maskable icon keeps its picture in
// the middle circle of 80 %; the phone's rounded corners cut less.
export const icons = [
  { file: 'icon-192.png', size: 192, fill: false, share: 1 },
  { file: 'icon-512.png', size: 512, fill: false, share: 1 },
  { file: 'maskable-512.png', size: 512, fill: true, share: 0.7 },
  { file: 'apple-touch-icon.png', size: 180, fill: true, share: 0.86 },
];

export function iconPage(svg, icon) {
  const side = Math.round(icon.size * icon.share);
  const at = Math.round((icon.size - side) / 2);
  const data = 'data:image/svg+xml;base64,' + Buffer.from(svg).toString('base64');
  return `<!doctype html><html><body style="margin:0;background:transparent">
<div style="width:${icon.size}px;height:${icon.size}px;position:relative;background:${icon.fill ? ground : 'transparent'}">
<img src="${data}" style="position:absolute;left:${at}px;top:${at}px;width:${side}px;height:${side}px"></div></body></html>`;
}

export async function drawIcons(browser, svg) {
  const page = await browser.newPage({ viewport: { width: 512, height: 512 }, deviceScaleFactor: 1 });
  const shots = {};
  for (const icon of icons) {
    await page.setContent(iconPage(svg, icon));
    await page.evaluate(() => document.querySelector('img').decode());
    shots[icon.file] = await page.screenshot({
      clip: { x: 0, y: 0, width: icon.size, height: icon.size },
      omitBackground: true,
    });
  }
  await page.close();
  return shots;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const browser = await chromium.launch({ executablePath: option('--chromium', '/usr/bin/chromium'), args: ['--no-sandbox'] });
  const shots = await drawIcons(browser, readFileSync(path.join(root, 'Content/Art/icon.svg'), 'utf8'));
  await browser.close();
  mkdirSync(out, { recursive: true });
  for (const [file, png] of Object.entries(shots)) {
    writeFileSync(path.join(out, file), png);
    console.log(`${path.join(out, file)}: ${png.length} bytes`);
  }
}
