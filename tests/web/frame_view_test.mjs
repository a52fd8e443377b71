// The frame inspector on the scene pages: what it captures, what it shows
// at a call, what a pixel and a line lead to, comparing two captures, saving
// one, and the program going on afterwards. With the desktop build, also its
// counts against an OpenGL trace of the desktop program.
//
//   node frame_view_test.mjs SITE_DIR [NATIVE_BUILD_DIR]
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { AxePuppeteer } from '@axe-core/puppeteer';
import { KnownDevices } from 'puppeteer-core';
import { canvasShot, distinctColors, launchBrowser, serveSite, shareAlike } from './browser.mjs';
import { startXvfb, stopXvfb } from './desktop.mjs';
import { frameCounts, traceProgram } from './gl_trace.mjs';

const [site, native] = process.argv.slice(2).map((p) => path.resolve(p));
const kTimeoutMs = 60000;  // only the failure bound
// A traced desktop program on a busy machine can take minutes to draw its few frames: only the failure bound.
const kTraceTimeoutMs = 300000;
const kCastleOpenMs = 2000;  // from the click to the list, the castle's start view
const kPhone = KnownDevices['iPhone 13'];

let server, base, browser;

before(async () => {
  server = await serveSite(site);
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage(program, device = null) {
  const page = await browser.newPage();
  if (device) await page.emulate(device);
  else await page.setViewport({ width: 1400, height: 1000 });
  await page.goto(`${base}/${program}/index.html`);
  await page.waitForFunction(() => window.scene.running && document.querySelector('#source[data-shown]'),
    { timeout: kTimeoutMs });
  return page;
}

// Opens the inspector by its control, as a reader does; resolves with the
// time from the click to the list.
async function inspect(page, { tap = false } = {}) {
  const control = await page.$('[data-action=inspect]');
  const start = Date.now();
  if (tap) await control.tap();
  else await control.click();
  await page.waitForFunction(() => window.frameInspector.open && document.querySelector('[data-call]'),
    { timeout: kTimeoutMs });
  return Date.now() - start;
}

const selectedCall = (page) => page.$eval('[aria-selected="true"]', (e) => Number(e.dataset.call));

// Every call of the capture in frame order, with its parent's name.
function flatten(calls, parent = null, out = []) {
  for (const call of calls) {
    out.push({ call, parent });
    flatten(call.children, call, out);
  }
  return out;
}

// The lines from a function's head to its closing brace, in a page's source file.
function linesOf(text, head) {
  const lines = text.split('\n');
  const first = lines.findIndex((l) => l.startsWith(head));
  const last = lines.findIndex((l, i) => i > first && l.startsWith('}'));
  assert.ok(first >= 0 && last > first, head);
  return [first + 1, last + 1];
}

const sourceText = (page, file) => page.evaluate((f) => fetch('source/' + f).then((r) => r.text()), file);

describe('building_tour', () => {
  let page;
  before(async () => { page = await openPage('building_tour'); });
  after(async () => { await page.close(); });

  test('a capture: every call with a line the page shows, nested, summed up, and the picture up to a call', async () => {
    const live = await canvasShot(page);
    await inspect(page);
    const { capture, files, summary } = await page.evaluate(async () => ({
      capture: window.frameInspector.capture,
      files: (await (await fetch('sources.json')).json()).files,
      summary: { ...document.querySelector('[data-frame-summary]').dataset },
    }));
    assert.deepEqual([summary.calls, summary.draws, summary.vertices, summary.triangles].map(Number),
      [capture.summary.calls, capture.summary.draws, capture.summary.vertices, capture.summary.triangles]);
    const all = flatten(capture.calls);
    assert.equal(all.length, capture.summary.calls);
    assert.ok(capture.summary.triangles > 1000 && capture.summary.draws > 10, JSON.stringify(capture.summary));
    // A call the program wrote has its own line, whose text names it; one the
    // layer makes on a call's behalf has its maker's.
    const texts = new Map();
    for (const file of files) texts.set(file, (await sourceText(page, file)).split('\n'));
    let direct = 0;
    for (const { call, parent } of all) {
      assert.ok(call.source, call.name);
      const [file, line] = [call.source.slice(0, call.source.lastIndexOf(':')), Number(call.source.split(':').pop())];
      assert.ok(texts.has(file), call.source);
      if (!parent || ['glBegin', 'glPushMatrix', 'glCallList'].includes(parent.name)) {
        assert.ok(texts.get(file)[line - 1].includes(call.name), `${call.name} at ${call.source}`);
        direct++;
      } else {
        assert.equal(call.source, parent.source);
      }
    }
    assert.ok(direct > 1000);
    const begin = all.find(({ call }) => call.name === 'glBegin').call;
    assert.ok(begin.children.some((c) => c.name.startsWith('glVertex')) && begin.children.at(-1).name === 'glEnd');

    // Opened at the frame's last call: the picture is the frame the program drew.
    assert.ok(shareAlike(await canvasShot(page), live, 2) > 0.99);
    // At the frame's first call, its clear, the picture is the clear colour alone.
    assert.equal(all[0].call.name, 'glClear');
    await page.evaluate(() => window.frameInspector.select(0));
    assert.equal(distinctColors(await canvasShot(page), 5), 1);
    assert.equal(await selectedCall(page), 0);
    assert.equal(await page.$eval('[data-source]', (e) => e.dataset.source), all[0].call.source);
    // The source panel opens the entry's line; arrows inside the list move on.
    await page.waitForFunction((s) => document.querySelector('.source-code .line.marked')?.id === s,
      { timeout: kTimeoutMs }, all[0].call.source);
    await page.focus('.inspector-list');
    await page.keyboard.press('ArrowDown');
    assert.equal(await selectedCall(page), all[0].call.children.length + 1);
    const state = await page.$eval('[data-state]', (e) => [e.dataset.modelview, e.dataset.projection]);
    for (const m of state) assert.equal(m.split(' ').filter((v) => Number.isFinite(Number(v))).length, 16);
  });

  test('a click on the ground selects the ground\'s drawing; a line that drew carries a mark', async () => {
    const [first, last] = linesOf(await sourceText(page, 'shell.cpp'), 'void draw_ground(');
    const box = await (await page.$('#canvas')).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height - 5);
    const picked = await page.$eval('[aria-selected="true"]', (e) => e.dataset.source);
    const [file, line] = picked.split(':');
    assert.ok(file === 'shell.cpp' && line >= first && line <= last, picked);
    assert.equal(await page.evaluate(() => window.scene.exitStatus), null);
    // Its line is in the source panel now, marked as one that drew.
    await page.waitForFunction((s) => document.querySelector(`[data-drew="${s}"]`), { timeout: kTimeoutMs }, picked);
    await page.click(`[data-drew="${picked}"]`);
    assert.equal(await page.$eval('[aria-selected="true"]', (e) => e.dataset.source), picked);
  });

  test('Save frame downloads the capture', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'scenes-frame-'));
    const client = await page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await page.click('[data-action=save]');
    const file = path.join(folder, 'building_tour-frame.json');
    const end = Date.now() + kTimeoutMs;
    let saved = null;
    while (!saved && Date.now() < end) {
      try { saved = JSON.parse(fs.readFileSync(file, 'utf8')); } catch { await new Promise((r) => setTimeout(r, 100)); }
    }
    assert.ok(saved, 'nothing saved');
    assert.deepEqual(saved, await page.evaluate(() => window.frameInspector.capture));
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test('Esc closes it and the program goes on; D ten times turns the gates, and a comparison names the rotation', async () => {
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !window.frameInspector.open, { timeout: kTimeoutMs });
    assert.equal(await page.evaluate(() => window.scene.exitStatus), null);
    await page.focus('#canvas');
    for (let i = 0; i < 10; i++) await page.keyboard.press('d');
    await page.waitForFunction(() => !window.scene.busy, { timeout: kTimeoutMs });
    await inspect(page);
    await page.click('[data-action=compare]');
    const changes = await page.evaluate(() => window.frameInspector.changes);
    const [first, last] = linesOf(await sourceText(page, 'openings.cpp'), 'void draw_door_master(');
    const turned = changes.filter((c) => c.name === 'glRotatef' && c.before && c.after && c.before[0] !== c.after[0] &&
      c.source.startsWith('openings.cpp:') && Number(c.source.split(':')[1]) >= first && Number(c.source.split(':')[1]) <= last);
    assert.ok(turned.length > 0, JSON.stringify(changes.slice(0, 20)));
    assert.ok(await page.$('.inspector-changes:not([hidden]) li'));
    await page.click('[data-action=close]');
    await page.waitForFunction(() => !window.frameInspector.open, { timeout: kTimeoutMs });
  });
});

describe('castle_world', () => {
  test(`its start view opens within ${kCastleOpenMs} ms, and its music goes on after`, async () => {
    const page = await openPage('castle_world');
    await page.waitForFunction(() => window.scene.music && window.scene.music.duration > 0, { timeout: kTimeoutMs });
    await page.keyboard.press('x');  // a key the castle does nothing with starts the music
    await page.waitForFunction(() => window.scene.music.state === 'playing', { timeout: kTimeoutMs });
    await inspect(page);
    // By the page's own clock, from the click to the list: the driver's round trips are no part of it.
    const ms = await page.evaluate(() => window.frameInspector.openMs);
    const calls = await page.$eval('[data-frame-summary]', (e) => Number(e.dataset.calls));
    console.log(`castle_world: ${calls} calls captured and listed in ${Math.round(ms)} ms`);
    assert.ok(calls > 50000, String(calls));  // a large frame, even with what the walls hide left out
    assert.ok(ms < kCastleOpenMs, `${ms} ms`);
    assert.ok(await page.$$eval('[data-call]', (rows) => rows.length) < 200);  // only the rows in view
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !window.frameInspector.open, { timeout: kTimeoutMs });
    const at = await page.evaluate(() => window.scene.music.context.currentTime);
    await page.waitForFunction((t) => window.scene.music.state === 'playing' && window.scene.music.context.currentTime > t + 0.2,
      { timeout: kTimeoutMs }, at);
    assert.equal(await page.evaluate(() => window.scene.exitStatus), null);
    await page.close();
  });
});

describe('snow_room', () => {
  // Each flake's place, from the translations before its shape.
  const flakes = (capture) => flatten(capture.calls).filter(({ call }) => call.name === 'glTranslatef')
    .map(({ call }) => call.args);

  test('the snow goes on from where it stopped', async () => {
    const page = await openPage('snow_room');
    await inspect(page);
    const frozen = flakes(await page.evaluate(() => window.frameInspector.capture));
    // Long enough frozen that counting it would carry the flakes far.
    await page.waitForFunction((t) => Date.now() > t, { timeout: kTimeoutMs }, Date.now() + 2000);
    await page.keyboard.press('Escape');
    await inspect(page);
    const next = flakes(await page.evaluate(() => window.frameInspector.capture));
    await page.keyboard.press('Escape');
    await page.waitForFunction((t) => Date.now() > t, { timeout: kTimeoutMs }, Date.now() + 1000);
    await inspect(page);
    const later = flakes(await page.evaluate(() => window.frameInspector.capture));
    const moved = (a, b) => a.reduce((sum, p, i) => sum + (b[i] ? Math.hypot(...p.map((v, k) => v - b[i][k])) : 0), 0);
    assert.ok(moved(frozen, next) > 0, 'the snow stood still');
    assert.ok(moved(frozen, next) < moved(next, later), `${moved(frozen, next)} after the freeze, ${moved(next, later)} in a second`);
    await page.close();
  });
});

describe('gymnast', () => {
  test('a movement caught mid-way stands still while inspected, and ends after', async () => {
    const page = await openPage('gymnast');
    await page.focus('#canvas');
    await page.keyboard.press('ArrowRight');  // the full routine, drawn inside its key's callback
    await page.waitForFunction(() => window.scene.busy, { timeout: kTimeoutMs });
    await inspect(page);
    assert.ok(await page.evaluate(() => window.scene.busy), 'the routine had ended before the capture');
    const draws = await page.evaluate(() => Module._web_draw_count());
    // Sixty of the browser's frames, in which the routine would draw about as many of its own.
    await page.evaluate(() => new Promise((done) => {
      let left = 60;
      const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
      requestAnimationFrame(tick);
    }));
    assert.equal(await page.evaluate(() => Module._web_draw_count()), draws, 'the routine drew while inspected');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !window.scene.busy, { timeout: kTimeoutMs });
    await page.close();
  });
});

describe('axe-core, and a phone', () => {
  for (const [where, device] of [['a wide window', null], ['a phone', kPhone]]) {
    test(`no violation with the inspector open on ${where}`, async () => {
      const page = await openPage('snow_room', device);
      await inspect(page, { tap: !!device });
      if (device) {
        // Below the picture, and a tap on the picture selects as a click does.
        await page.$eval('#canvas', (c) => c.scrollIntoView());
        const [canvas, panel] = await Promise.all(['#canvas', '#inspector'].map(async (s) => (await page.$(s)).boundingBox()));
        assert.ok(panel.y >= canvas.y + canvas.height - 1, `${panel.y} vs ${canvas.y + canvas.height}`);
        const before = await selectedCall(page);
        await page.touchscreen.tap(canvas.x + canvas.width / 2, canvas.y + canvas.height - 3);
        await page.waitForFunction((b) => Number(document.querySelector('[aria-selected="true"]')?.dataset.call) !== b,
          { timeout: kTimeoutMs }, before);
      }
      const { violations } = await new AxePuppeteer(page).analyze();
      assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), []);
      await page.close();
    });
  }
});

// The desktop program traced alone on its own display, beside the page.
describe('counts against the desktop', { skip: !native && 'no desktop build given' }, () => {
  let xvfb;
  before(() => { xvfb = startXvfb(); });
  after(() => { if (xvfb) stopXvfb(xvfb); });

  // The quads of each texture, as the capture's glBegin(GL_QUADS) groups send them.
  const quadsByTexture = (capture) => {
    const quads = new Map();
    for (const { call } of flatten(capture.calls)) {
      if (call.name !== 'glBegin' || call.args[0] !== 7) continue;
      const texture = capture.states[call.state].texture;
      const vertices = call.children.filter((c) => c.name.startsWith('glVertex')).length;
      quads.set(texture, (quads.get(texture) || 0) + vertices / 4);
    }
    return quads;
  };

  const kTraced = [
    // Its rooms: quads of many textures.
    { program: 'building_tour', enough: (d) => d.quads.size > 5 },
    // GLUT's solids, drawn as strips: tens of thousands of triangles.
    { program: 'snow_room', enough: (d) => d.triangles > 20000 },
  ];
  for (const { program, enough } of kTraced) {
    test(`${program} sends the vertices, triangles and quads of each texture an OpenGL trace of the desktop counts`, async () => {
      const desktop = frameCounts(await traceProgram(native, program, xvfb.display, kTraceTimeoutMs));
      const sorted = (m) => [...m].sort((a, b) => a[0] - b[0]);
      assert.ok(enough(desktop), JSON.stringify({ ...desktop, quads: sorted(desktop.quads) }));
      const page = await openPage(program);
      await inspect(page);
      const capture = await page.evaluate(() => window.frameInspector.capture);
      assert.equal(capture.summary.vertices, desktop.vertices);
      assert.equal(capture.summary.triangles, desktop.triangles);
      assert.deepEqual(sorted(quadsByTexture(capture)), sorted(desktop.quads));
      await page.close();
    });
  }
});
