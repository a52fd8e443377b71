// Every page under the site's Content-Security-Policy, and each page's
// answer to bad input: a wrong link, a data file missing or cut short, no
// WebGL, sound refused. Each must say so on the page, and nothing may throw.
//
//   node strict_page_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { kPolicy, launchBrowser, serveSite, watchProblems } from './browser.mjs';

const [site] = process.argv.slice(2).map((p) => path.resolve(p));
const kTimeoutMs = 60000;  // only the failure bound
const scenes = JSON.parse(fs.readFileSync(path.join(site, 'scenes.json'), 'utf8'));

let browser;
const servers = [];
before(async () => { browser = await launchBrowser(); });
after(async () => {
  await browser?.close();
  for (const s of servers) s.close();
});

// A server of its own for a set of faults; the address it serves at.
async function serve(faults = {}) {
  const server = await serveSite(site, faults);
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}`;
}

async function open(base, where, { on = browser, setUp = null } = {}) {
  const page = await on.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  const problems = await watchProblems(page);
  if (setUp) await setUp(page);
  await page.goto(`${base}/${where}`);
  return { page, problems };
}

const wait = (page, fn, ...args) => page.waitForFunction(fn, { timeout: kTimeoutMs }, ...args);
const text = (page, selector) => page.$eval(selector, (e) => (e.hidden ? '' : e.textContent));
const drawsOn = async (page) => {
  const draws = await page.evaluate(() => Module._web_draw_count());
  await wait(page, (n) => Module._web_draw_count() > n, draws);
};

describe('the policy', () => {
  let base;
  before(async () => { base = await serve(); });

  test('each page declares the policy the server sends, less what only a header can carry', async () => {
    const declared = kPolicy.split(/;\s*/).filter((d) => !d.startsWith('frame-ancestors')).join('; ');
    for (const where of ['index.html', ...scenes.map((s) => `${s.name}/index.html`)]) {
      const html = fs.readFileSync(path.join(site, where), 'utf8');
      const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
      assert.equal(meta?.[1], declared, where);
      assert.doesNotMatch(html, /<script>|<style|\sstyle=|\son[a-z]+=/, `${where} has inline code or style`);
    }
  });

  for (const where of ['index.html', ...scenes.map((s) => `${s.name}/index.html`)]) {
    test(`${where} runs, takes a key and a right click, and nothing breaks the policy`, async () => {
      const { page, problems } = await open(base, where);
      await wait(page, () => (window.scene
        ? (window.scene.running || window.scene.exitStatus !== null) && document.querySelector('#source[data-shown]')
        : [...document.querySelectorAll('#scenes img')].every((i) => i.complete) && document.querySelector('#scenes li')));
      if (await page.evaluate(() => !!window.scene?.running)) {
        // A key and a right click, and what the programs make of them as
        // elements and sound: the castle's music, the gymnast's menu.
        await page.focus('#canvas');
        await page.keyboard.press('x');
        const box = await (await page.$('#canvas')).boundingBox();
        await page.mouse.click(box.x + 50, box.y + 50, { button: 'right' });
        if (where.startsWith('castle_world')) await wait(page, () => window.scene.music.state === 'playing');
        if (where.startsWith('gymnast')) await page.waitForSelector('#glut-menu button', { timeout: kTimeoutMs });
        if (where.startsWith('gymnast')) await page.keyboard.press('Escape');  // the menu closes
        // The inspector draws thumbnails and moves rows: none of it may need more.
        // (The castle holds the pointer after its click; its button is reached by keyboard.)
        await page.evaluate(() => document.exitPointerLock());
        await page.focus('[data-action=inspect]');
        await page.keyboard.press('Enter');
        await wait(page, () => window.frameInspector.open && document.querySelector('[data-call]'));
        await page.click('[data-call]');
        await wait(page, () => document.querySelector('[aria-selected="true"]'));
        await page.keyboard.press('Escape');
        await wait(page, () => !window.frameInspector.open);
      }
      assert.deepEqual(problems, { errors: [], console: [], policy: [] });
      await page.close();
    });
  }
});

describe('a link to a file or line that does not exist', () => {
  let base;
  before(async () => { base = await serve(); });

  const kHashes = [
    ['#nosuch.cpp:99999', /no file nosuch\.cpp\. Showing main\.cpp/],
    ['#main.cpp:-1', /main\.cpp has no line -1: it has \d+\. Showing main\.cpp/],
    ['#main.cpp:99999', /main\.cpp has no line 99999: it has \d+\./],
    ['#' + '1:'.repeat(20000) + 'x', /too long \(40001 characters\)/],
    ['#%E0%A4%A', /no file %E0%A4%A\./],
  ];
  for (const [hash, says] of kHashes) {
    test(`${hash.length > 40 ? hash.slice(0, 20) + '… (' + hash.length + ' characters)' : hash} shows the first file and says why`, async () => {
      const { page, problems } = await open(base, `castle_world/index.html${hash}`);
      await wait(page, () => document.querySelector('#source[data-shown]'));
      assert.equal(await page.$eval('#source', (e) => e.dataset.shown), 'main.cpp');
      assert.match(await text(page, '.source-note'), says);
      assert.equal(await page.$$eval('.line.marked', (l) => l.length), 0);
      // A good link afterwards still works, and clears the note.
      await page.evaluate(() => { location.hash = '#main.cpp:3'; });
      await wait(page, () => document.getElementById('main.cpp:3')?.classList.contains('marked'));
      assert.equal(await text(page, '.source-note'), '');
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }
});

describe('a file that fails to load', () => {
  const kFiles = [
    ['castle_world', '/castle_world/castle_world.data', 'missing', /castle_world\.data, could not be loaded \(HTTP 404\)/],
    ['castle_world', '/castle_world/castle_world.data', 'truncated', /castle_world\.data, arrived cut short \(\d+ of \d+ bytes\)/],
    ['snow_room', '/snow_room/snow_room.wasm', 'missing', /snow_room\.wasm, could not be loaded \(HTTP 404\)/],
    ['snow_room', '/snow_room/snow_room.wasm', 'truncated', /snow_room\.wasm, could not be loaded \(.+\)/],
    ['gymnast', '/gymnast/gymnast.js', 'missing', /gymnast\.js, could not be loaded/],
  ];
  for (const [program, file, fault, says] of kFiles) {
    test(`${file} ${fault}: the page says the program cannot start`, async () => {
      const base = await serve({ [file]: fault });
      const { page, problems } = await open(base, `${program}/index.html`);
      await wait(page, () => !document.getElementById('problem').hidden);
      assert.match(await text(page, '#problem'), says);
      assert.match(await text(page, '#problem'), /cannot start/);
      assert.equal(await text(page, '#status'), 'Not started.');
      assert.equal(await page.evaluate(() => window.scene.running), false);
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }

  for (const fault of ['missing', 'truncated']) {
    test(`scenes.json ${fault}: the index and a scene say so; the scene still runs`, async () => {
      const base = await serve({ '/scenes.json': fault });
      const index = await open(base, 'index.html');
      await wait(index.page, () => document.querySelector('.problem'));
      assert.match(await text(index.page, '.problem'), /scenes\.json, could not be loaded \(.+\)/);
      const scene = await open(base, 'snow_room/index.html');
      await wait(scene.page, () => window.scene.running && !document.getElementById('problem').hidden);
      assert.match(await text(scene.page, '#problem'), /list of scenes could not be loaded \(.+\): the keys are not shown/);
      await drawsOn(scene.page);
      assert.deepEqual([...index.problems.errors, ...scene.problems.errors], []);
      await index.page.close();
      await scene.page.close();
    });
  }

  test("a scene's list of sources cut short: its panel says so, and the program runs", async () => {
    const base = await serve({ '/bezier_lights/sources.json': 'truncated' });
    const { page, problems } = await open(base, 'bezier_lights/index.html');
    await wait(page, () => window.scene.running && document.querySelector('.source-note').textContent);
    assert.match(await text(page, '.source-note'), /sources could not be loaded \(.+\)/);
    assert.deepEqual(problems.errors, []);
    await page.close();
  });
});

describe('no WebGL', () => {
  test('a scene ends at once with status 1, and the page says the browser has no WebGL', async () => {
    const base = await serve();
    const plain = await launchBrowser(['--disable-webgl']);
    try {
      const { page, problems } = await open(base, 'building_tour/index.html', { on: plain });
      await wait(page, () => window.scene.exitStatus !== null);
      assert.equal(await page.evaluate(() => window.scene.exitStatus), 1);
      assert.match(await text(page, '#problem'), /no WebGL/);
      assert.match(await text(page, '#output'), /this browser gives no WebGL context/);
      assert.match(await text(page, '#context'), /no WebGL/);
      assert.deepEqual(problems.errors, []);
    } finally {
      await plain.close();
    }
  });
});

describe('sound refused', () => {
  // The browser's refusals as a page sees them: a context it will not make,
  // or one that stays suspended and will not resume.
  const kRefusals = {
    'no context': () => {
      window.AudioContext = class { constructor() { throw new DOMException('sound is off here', 'NotAllowedError'); } };
    },
    'no resume': () => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        get state() { return 'suspended'; }
        resume() { return Promise.reject(new DOMException('sound is off here', 'NotAllowedError')); }
      };
    },
  };
  for (const [how, refuse] of Object.entries(kRefusals)) {
    test(`${how}: the castle says it has no sound, warns once, and keeps running`, async () => {
      const base = await serve();
      const { page, problems } = await open(base, 'castle_world/index.html', { setUp: (p) => p.evaluateOnNewDocument(refuse) });
      await wait(page, () => window.scene.music && window.scene.music.duration > 0);
      await page.focus('#canvas');
      await page.keyboard.press('x');
      await wait(page, () => window.scene.music.state === 'silent');
      assert.equal(await text(page, '#sound'), 'no sound: the browser refused to play it (sound is off here)');
      const output = await page.evaluate(() => window.scene.output);
      assert.equal(output.match(/^castle_world: no music: .*lord\.mp3: the browser refused to play it/gm)?.length, 1, output);
      await page.keyboard.press('x');  // no second try, no second warning
      await drawsOn(page);
      assert.equal((await page.evaluate(() => window.scene.output)).match(/no music/g).length, 1);
      assert.equal(await page.evaluate(() => window.scene.running), true);
      assert.deepEqual(problems.errors, []);
      await page.close();
    });
  }
});
