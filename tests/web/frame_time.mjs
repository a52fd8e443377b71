// Each view's unpaced frame time in headless Chromium (WebGL on SwiftShader),
// frames drawn back to back and each waited for by reading a pixel back,
// beside
//   - the renderer's floor: the same frame's triangles, as the layer sends
//     them, drawn in one call (its lines and points in one more each) with
//     the plainest textured shader, colour times the first draw's texture;
//     and the same split into the layer's draws, then with each draw's own
//     texture, to show what the split and the texture changes cost;
//   - the desktop's time for the same view: bench/scene_benchmark on Mesa
//     under a private Xvfb, when NATIVE_DIR holds it;
//   - the triangles the program sent, which the desktop's fast path counts
//     too, and those reaching WebGL: the layer cuts a few at the near plane;
//   - the sending: of each frame waited for, the part before its wait (the
//     program and the layer on the CPU, the GPU idle when the frame began);
//     and the ratio to the floor with each draw's texture less the sending,
//     which no change to the sending can bring lower.
// A view's browser times come in chunks of FRAMES / 5 frames, the frame and
// its floors in turn, so that a load coming and going on the machine weighs
// on them alike. Rounds alternate the desktop and the browser; the table
// gives medians.
//   [VIEWS=building_tour,castle_inside] node frame_time.mjs SITE_DIR [NATIVE_DIR] [FRAMES] [ROUNDS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { canvasShot, distinctColors, launchBrowser, openScene, serveSite } from './browser.mjs';
import { startXvfb, stopXvfb } from './desktop.mjs';

const site = path.resolve(process.argv[2]);
const native = process.argv[3] ? path.resolve(process.argv[3]) : null;
const frames = Number(process.argv[4] || 100);
const kChunks = 5;
const rounds = Number(process.argv[5] || 1);

// castle is the argument of _web_castle_view: the view's place in the
// castle's kBenchmarkViews (castle_world/state.h), named as the desktop's
// benchmark names it.
const kCastleViews = [
  ['start_view', 'start'], ['inside_walls', 'inside the walls'], ['village', 'the village'],
  ['ground_corner', 'the ground\'s corner'], ['courtyard', 'the courtyard'], ['overview', 'high overview'],
  ['side', 'side view'],
];
const kViews = [
  { id: 'building_tour', label: '`building_tour`', program: 'building_tour', desktop: 'building_tour/frame' },
  { id: 'snow_room', label: '`snow_room`', program: 'snow_room', desktop: 'snow_room/frame' },
  { id: 'bezier_lights', label: '`bezier_lights`', program: 'bezier_lights', desktop: 'bezier_lights/frame' },
  ...kCastleViews.map(([name, label], castle) => ({
    id: castle === 0 ? 'castle_start' : castle === 1 ? 'castle_inside' : `castle_${name}`,
    label: `\`castle_world\`, ${label}`, program: 'castle_world', castle, desktop: `castle_world/${name}/frame`,
  })),
  { id: 'gymnast', label: '`gymnast`', program: 'gymnast', desktop: 'gymnast/frame' },
];
const wanted = process.env.VIEWS ? process.env.VIEWS.split(',') : kViews.map((v) => v.id);
const views = kViews.filter((v) => wanted.includes(v.id));
for (const v of views.filter((v) => !fs.existsSync(path.join(site, v.program, `${v.program}.js`))))
  console.log(`${v.id}: not in ${site}, left out`);
const inSite = views.filter((v) => fs.existsSync(path.join(site, v.program, `${v.program}.js`)));

// Milliseconds a frame, and triangles where the program counts them, by view
// id, from one run of the desktop benchmark.
function desktopRound() {
  const binary = native && path.join(native, 'bench/scene_benchmark');
  if (!binary || !fs.existsSync(binary)) return {};
  const names = views.map((v) => v.desktop);
  const x = startXvfb();
  try {
    const out = execFileSync(binary, [`--benchmark_filter=^(${names.join('|')})`, '--benchmark_format=json'], {
      env: { ...process.env, DISPLAY: x.display }, encoding: 'utf8', maxBuffer: 1 << 24, stdio: ['ignore', 'pipe', 'ignore'],
    });
    const times = {};
    for (const b of JSON.parse(out).benchmarks) {
      const view = views.find((v) => b.name === v.desktop || b.name.startsWith(`${v.desktop}/`));
      // The benchmark reports milliseconds.
      if (view) times[view.id] = { ms: b.real_time, triangles: b.triangles };
    }
    return times;
  } finally {
    stopXvfb(x);
  }
}

const median = (xs) => {
  const s = xs.filter((x) => x !== undefined).sort((a, b) => a - b);
  if (!s.length) return undefined;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function browserRound(browser, base) {
  const results = {};
  for (const v of inSite) {
    const page = await openScene(browser, base, v.program);
    const end = Date.now() + 60000;
    while (distinctColors(await canvasShot(page), 20) <= 10)
      if (Date.now() > end) throw new Error(`${v.program} drew no picture in 60 s`);
    if (v.castle !== undefined) await page.evaluate((c) => Module._web_castle_view(c), v.castle);
    const n = Math.max(1, Math.round(frames / kChunks));
    const frame = (wait) => page.evaluate((n, wait) => Module._web_frame_time(n, wait), n, wait);
    const floor = (split) => page.evaluate((n, split) => Module._web_floor_time(n, split), n, split);
    await page.evaluate(() => Module._web_frame_time(10, 1));  // warm up
    for (const split of [0, 1, 2]) await page.evaluate((split) => Module._web_floor_time(3, split), split);
    const chunks = { ms: [], sent: [], floor: [], split: [], textures: [], ratio: [], textures_ratio: [], less_sending: [] };
    for (let k = 0; k < kChunks; ++k) {
      chunks.ms.push(await frame(1));
      chunks.sent.push(await page.evaluate(() => Module._web_frame_cpu()));
      chunks.floor.push(await floor(0));
      chunks.split.push(await floor(1));
      chunks.textures.push(await floor(2));
      chunks.ratio.push(chunks.ms[k] / chunks.floor[k]);
      chunks.textures_ratio.push(chunks.ms[k] / chunks.textures[k]);
      // The frame's GPU side alone: what a page that sent nothing would reach.
      chunks.less_sending.push((chunks.ms[k] - chunks.sent[k]) / chunks.textures[k]);
    }
    const r = Object.fromEntries(Object.entries(chunks).map(([key, xs]) => [key, median(xs)]));
    const before = await page.evaluate(() => Module._web_draw_count());
    await frame(1);
    r.draws = ((await page.evaluate(() => Module._web_draw_count())) - before) / n;
    r.triangles = await page.evaluate(() => Module._web_sent_triangles());
    r.drawn = await page.evaluate(() => Module._web_floor_triangles());
    results[v.id] = r;
    console.log(`${v.id}\t${r.ms.toFixed(2)} ms a frame\t${r.sent.toFixed(2)} ms of it sending\t${r.draws.toFixed(0)} draws` +
      `\tfloor ${r.floor.toFixed(2)} ms (ratio ${r.ratio.toFixed(2)}), in the layer's draws ${r.split.toFixed(2)} ms, ` +
      `with their textures ${r.textures.toFixed(2)} ms\t${r.triangles} triangles sent, ${r.drawn} reaching WebGL`);
    await page.close();
  }
  return results;
}

const fixed = (x, digits = 1) => (x === undefined ? '' : x.toFixed(digits));
const msCell = (x) => (x === undefined ? '' : `${x.toFixed(1)} ms`);

const server = await serveSite(site);
const browser = await launchBrowser();
const desktop = [], web = [];
try {
  for (let r = 0; r < rounds; ++r) {
    console.log(`== round ${r + 1} of ${rounds}`);
    desktop.push(desktopRound());
    for (const [id, d] of Object.entries(desktop[r]))
      console.log(`${id}\tdesktop ${d.ms.toFixed(2)} ms${d.triangles === undefined ? '' : `\t${d.triangles} triangles`}`);
    web.push(await browserRound(browser, `http://127.0.0.1:${server.address().port}`));
  }
} finally {
  await browser.close();
  server.close();
}

console.log(`\nMedians of ${rounds} round(s), ${frames} frames each:\n`);
console.log('| View | Desktop | Browser | Floor | Ratio to floor | Floor in the layer\'s draws | ' +
  '… with their textures | Ratio to that | … less the sending | Browser, sending | Draws | Triangles, browser | … reaching WebGL | ' +
  'Triangles, desktop |');
console.log('|---|---|---|---|---|---|---|---|---|---|---|---|---|---|');
const table = [];
for (const v of views) {
  const of = (key) => median(web.map((w) => w[v.id] && w[v.id][key]));
  const desktopOf = (key) => median(desktop.map((d) => d[v.id] && d[v.id][key]));
  const row = {
    view: v.id, desktop_ms: desktopOf('ms'), browser_ms: of('ms'), floor_ms: of('floor'), ratio: of('ratio'),
    textures_floor_ms: of('textures'), textures_ratio: of('textures_ratio'), textures_ratio_less_sending: of('less_sending'),
    browser_sending_ms: of('sent'), browser_triangles: of('triangles'), browser_triangles_drawn: of('drawn'), desktop_triangles: desktopOf('triangles'),
  };
  table.push(Object.fromEntries(Object.entries(row).map(([k, x]) => [k, x === undefined ? null : x])));
  console.log(`| ${v.label} | ${msCell(row.desktop_ms)} | ${msCell(row.browser_ms)} | ${msCell(row.floor_ms)} | ` +
    `${fixed(row.ratio, 2)} | ${msCell(of('split'))} | ${msCell(row.textures_floor_ms)} | ${fixed(row.textures_ratio, 2)} | ` +
    `${fixed(row.textures_ratio_less_sending, 2)} | ` +
    `${msCell(of('sent'))} | ${fixed(of('draws'), 0)} | ${fixed(row.browser_triangles, 0)} | ${fixed(row.browser_triangles_drawn, 0)} | ` +
    `${fixed(row.desktop_triangles, 0)} |`);
}
const json = path.join(process.env.FRAME_TIME_JSON_DIR || site, 'frame_time.json');
fs.writeFileSync(json, `${JSON.stringify(table, null, 2)}\n`);
console.log(`\nWritten to ${json}`);
