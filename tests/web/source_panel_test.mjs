// Each scene's page shows the sources it was built from beside its canvas.
//   node source_panel_test.mjs SITE_DIR REPOSITORY
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { canvasShot, distinctColors, launchBrowser, serveSite, shareAlike } from './browser.mjs';

const [site, root] = process.argv.slice(2).map((p) => path.resolve(p));
const kTimeoutMs = 60000;  // only the failure bound
const programs = ['building_tour', 'castle_world', 'gymnast', 'snow_room', 'bezier_lights', 'glew_probe'];
const folder = (program) => (program === 'bezier_lights' || program === 'glew_probe' ? 'demos' : program);
const inTree = (program, name) =>
  fs.readFileSync(path.join(root, name.startsWith('common/') ? '' : folder(program), name), 'utf8');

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

async function openPage(program, hash = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 1600, height: 900 });
  await page.goto(`${base}/${program}/index.html${hash}`);
  await page.waitForSelector('#source[data-shown]', { timeout: kTimeoutMs });
  // The canvas takes the window's size as the program starts, which moves the panel.
  await page.waitForFunction(() => window.scene.running || window.scene.exitStatus !== null, { timeout: kTimeoutMs });
  return page;
}

// The canvas once a key sent to it has changed the first picture.
async function afterKey(page, key) {
  const end = Date.now() + kTimeoutMs;
  let start;
  while (distinctColors((start = await canvasShot(page)), 20) <= 10) assert.ok(Date.now() < end, 'nothing drawn');
  await page.focus('#canvas');
  await page.keyboard.press(key);
  let now;
  while (shareAlike((now = await canvasShot(page)), start, 0) > 0.999) assert.ok(Date.now() < end, `'${key}' changed nothing`);
  return now;
}

// A line as the panel shows it, without its number.
const shownLine = (page, id) => page.evaluate((id) => {
  const line = document.getElementById(id);
  return line && line.textContent.slice(line.querySelector('.line-number').textContent.length);
}, id);

describe('source panel', () => {
  for (const program of programs) {
    test(`${program}: the listed files are the tree's, and the first is shown from its first line`, async () => {
      const { files } = JSON.parse(fs.readFileSync(path.join(site, program, 'sources.json'), 'utf8'));
      for (const name of files)
        assert.equal(fs.readFileSync(path.join(site, program, 'source', name), 'utf8'), inTree(program, name), name);
      const page = await openPage(program);
      const first = await page.$eval('.source-files a', (a) => a.dataset.file);
      assert.equal(first, files[0]);
      assert.equal(await page.$eval('#source', (e) => e.dataset.shown), first);
      assert.equal(await shownLine(page, `${first}:1`), inTree(program, first).split('\n')[0]);
      await page.close();
    });
  }

  test('castle_world lists what its web build compiles and includes, not its desktop music', async () => {
    const { files } = JSON.parse(fs.readFileSync(path.join(site, 'castle_world', 'sources.json'), 'utf8'));
    for (const name of ['main.cpp', 'music_web.cpp', 'music.h', 'castle_world.keys', 'common/frame_pacer.h'])
      assert.ok(files.includes(name), name);
    assert.ok(!files.includes('music_sdl.cpp') && !files.includes('common/frame_pacer.cpp'));
  });

  test('#file:line opens that file with the line in view and marked; a line number links to its line', async () => {
    const page = await openPage('castle_world', '#common/frame_pacer.h:5');
    const marked = (id) => page.waitForFunction((id) => {
      const line = document.querySelector('.source-code .marked');
      if (!line || line.id !== id) return false;
      const [l, box] = [line, document.querySelector('.source-code')].map((e) => e.getBoundingClientRect());
      return l.top >= box.top && l.bottom <= box.bottom && l.top >= 0 && l.bottom <= innerHeight;
    }, { timeout: kTimeoutMs }, id);
    await marked('common/frame_pacer.h:5');
    assert.equal(await shownLine(page, 'common/frame_pacer.h:5'), inTree('castle_world', 'common/frame_pacer.h').split('\n')[4]);

    // Far down a long file, followed from the page as it runs.
    const lines = inTree('castle_world', 'castle.cpp').split('\n');
    const number = lines.length - 3;
    await page.evaluate((hash) => { location.hash = hash; }, `#castle.cpp:${number}`);
    await marked(`castle.cpp:${number}`);
    assert.equal(await shownLine(page, `castle.cpp:${number}`), lines[number - 1]);

    await page.click(`[id="castle.cpp:${number - 10}"] .line-number`);
    await marked(`castle.cpp:${number - 10}`);
    assert.equal(await page.evaluate(() => location.hash), `#castle.cpp:${number - 10}`);
    assert.equal(await page.$$eval('.source-code .marked', (m) => m.length), 1);
    await page.close();
  });

  // The gymnast draws only what its keys ask for, so its picture is a state.
  test('with the focus in the panel, Page Down and Down scroll the code and do not reach the program', async () => {
    // Its picture after 'V' alone, on a page where the panel had no keys.
    const alone = await openPage('gymnast');
    const pitched = await afterKey(alone, 'V');
    await alone.close();

    const page = await openPage('gymnast', '#movimentos.cpp');
    await page.focus('.source-code');
    await page.keyboard.press('PageDown');
    await page.waitForFunction(() => document.querySelector('.source-code').scrollTop > 0, { timeout: kTimeoutMs });
    const scrolled = await page.$eval('.source-code', (e) => e.scrollTop);
    await page.keyboard.press('ArrowDown');  // the forward somersault, had it reached the program
    await page.waitForFunction((s) => document.querySelector('.source-code').scrollTop > s, { timeout: kTimeoutMs },
      scrolled);
    // Keys are handled in turn, so once 'V' shows, any key before it has been handled too.
    const share = shareAlike(await afterKey(page, 'V'), pitched);
    assert.ok(share >= 0.999, `only ${(share * 100).toFixed(1)} % of the picture is as after 'V' alone`);
    await page.close();
  });
});
