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
after(async () => Promise.all([browser?.close(), server?.close()]));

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

async function tabTo(page, selector) {
  for (let i = 0; i < 200 && !(await page.evaluate((s) => document.activeElement.matches(s), selector)); i++)
    await page.keyboard.press('Tab');
  assert.ok(await page.evaluate((s) => document.activeElement.matches(s), selector), `Tab never reached ${selector}`);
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
      if (program === 'castle_world') {  // what the web build compiles and includes, not the desktop's music
        assert.deepEqual(['music_web.cpp', 'castle_world.keys', 'common/frame_pacer.h'].filter((f) => !files.includes(f)), []);
        assert.ok(!files.includes('music_sdl.cpp') && !files.includes('common/frame_pacer.cpp'));
      }
      const page = await openPage(program);
      assert.equal(await page.$eval('.source-files a', (a) => a.dataset.file), files[0]);
      assert.equal(await page.$eval('#source', (e) => e.dataset.shown), files[0]);
      assert.equal(await shownLine(page, `${files[0]}:1`), inTree(program, files[0]).split('\n')[0]);
      await page.close();
    });
  }

  test('#file:line opens that file with the line in view and marked; a line number links to its line', async () => {
    // Far down a long file, so the code has to scroll.
    const lines = inTree('castle_world', 'castle.cpp').split('\n');
    const number = lines.length - 3;
    const page = await openPage('castle_world', `#castle.cpp:${number}`);
    const marked = (id) => page.waitForFunction((id) => {
      const line = document.querySelector('.source-code .marked');
      if (!line || line.id !== id) return false;
      const [l, box] = [line, document.querySelector('.source-code')].map((e) => e.getBoundingClientRect());
      return l.top >= box.top && l.bottom <= box.bottom && l.top >= 0 && l.bottom <= innerHeight;
    }, { timeout: kTimeoutMs }, id);
    await marked(`castle.cpp:${number}`);
    assert.equal(await shownLine(page, `castle.cpp:${number}`), lines[number - 1]);
    await page.click(`[id="castle.cpp:${number - 10}"] .line-number`);
    await marked(`castle.cpp:${number - 10}`);
    assert.equal(await page.evaluate(() => location.hash), `#castle.cpp:${number - 10}`);
    assert.equal(await page.$$eval('.source-code .marked', (m) => m.length), 1);
    await page.close();
  });

  // The gymnast draws only what its keys ask for, so its picture is a state.
  test('Tab reaches the panel; there Page Down and Down scroll the code and do not reach the program', async () => {
    const alone = await openPage('gymnast');  // its picture after 'V' alone
    const pitched = await afterKey(alone, 'V');
    await alone.close();
    // By the keyboard alone: Tab to a long file's link, Enter, and Tab on into its code.
    const page = await openPage('gymnast');
    await tabTo(page, '[data-file="movimentos.cpp"]');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#source[data-shown="movimentos.cpp"]', { timeout: kTimeoutMs });
    await tabTo(page, '.source-code');
    for (const key of ['PageDown', 'ArrowDown']) {  // Down: the forward somersault, had it reached the program
      const top = await page.$eval('.source-code', (e) => e.scrollTop);
      await page.keyboard.press(key);
      await page.waitForFunction((t) => document.querySelector('.source-code').scrollTop > t, { timeout: kTimeoutMs }, top);
    }
    // Keys are handled in turn, so once 'V' shows, any key before it has been handled too.
    const share = shareAlike(await afterKey(page, 'V'), pitched);
    assert.ok(share >= 0.999, `only ${(share * 100).toFixed(1)} % of the picture is as after 'V' alone`);
    await page.close();
  });
});
