// The pages on a phone and their gestures, and every page loading without a
// console error or a failed request. Needs only the built site.
//
//   node phone_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import { launchBrowser, serveSite, watchProblems } from './browser.mjs';

const [site] = process.argv.slice(2).map((p) => path.resolve(p));
const kTimeoutMs = 60000;  // only the failure bound
const kDescriptionChars = 12;  // the narrowest a key's description may be, in characters of its font
const scenes = JSON.parse(fs.readFileSync(path.join(site, 'scenes.json'), 'utf8'));
// The programs that read a finger on the picture: the castle looks with a
// drag, and the gymnast opens its menu with a long press.
const kGestures = { castle_world: /drag/i, gymnast: /long press/i };
const kPhones = [['an iPhone 13', KnownDevices['iPhone 13']], ['a 320 x 568 phone', KnownDevices['iPhone SE']]];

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

// The page filled in: a scene's title, keys, program and source; the index's
// cards with their pictures loaded.
const filledIn = (page) => page.waitForFunction(() => {
  if (!window.scene) {
    const cards = document.querySelectorAll('#scenes li');
    return cards.length > 0 && [...document.images].every((i) => i.complete);
  }
  return document.title !== window.scene.program && document.querySelector('#keys tr') &&
    (window.scene.running || window.scene.exitStatus !== null) && document.querySelector('#source[data-shown]');
}, { timeout: kTimeoutMs });

async function open(where, device = null) {
  const page = await browser.newPage();
  const problems = [];
  const seen = await watchProblems(page);
  page.on('requestfailed', (r) => problems.push(`failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`${r.status()}: ${r.url()}`); });
  if (device) await page.emulate(device);
  else await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(`${base}/${where}`, { waitUntil: 'networkidle0', timeout: kTimeoutMs });
  await filledIn(page);
  problems.push(...seen.errors.map((e) => `page error: ${e}`), ...seen.console.map((c) => `console: ${c}`),
    ...seen.policy.map((p) => `policy: ${p}`));
  return { page, problems };
}

// What a phone's reader sees at the top of the page, and how wide its key
// descriptions are: in pixels, beside twelve characters of the cell's own font.
const layout = (page, chars) => page.evaluate((chars) => {
  window.scrollTo(0, 0);
  const box = (e) => { const r = e.getBoundingClientRect(); return { top: r.top, left: r.left, bottom: r.bottom, right: r.right }; };
  const descriptions = [];
  for (const row of document.querySelectorAll('table.keys tr')) {
    if (row.cells.length < 2) continue;
    const cell = row.cells[row.cells.length - 1];
    const style = getComputedStyle(cell);
    const width = cell.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const probe = document.createElement('span');
    probe.style.cssText = 'position: absolute; visibility: hidden; white-space: pre';
    probe.textContent = '0'.repeat(chars);  // a character as CSS's ch measures it
    cell.append(probe);
    descriptions.push({ text: cell.textContent.slice(0, -chars), width, want: probe.getBoundingClientRect().width });
    probe.remove();
  }
  return {
    innerWidth, innerHeight, scrollWidth: document.documentElement.scrollWidth,
    canvas: box(document.getElementById('canvas')),
    firstKeys: box(document.querySelector('#keys tr')),
    descriptions,
    keysHeight: document.getElementById('keys').getBoundingClientRect().height,
  };
}, chars);

const within = (b, width, height) => b.top >= 0 && b.left >= 0 && b.bottom <= height && b.right <= width;
const round = (b) => `${Math.round(b.left)},${Math.round(b.top)} to ${Math.round(b.right)},${Math.round(b.bottom)}`;

for (const [phone, device] of kPhones) {
  describe(`on ${phone}`, () => {
    for (const { name } of scenes) {
      test(`${name}'s page fits: no sideways scroll, descriptions readable, picture and first keys on the first screen`, async (t) => {
        const { page } = await open(`${name}/index.html`, device);
        const at = await layout(page, kDescriptionChars);
        const { width, height } = device.viewport;
        t.diagnostic(`key table ${Math.round(at.keysHeight)} px tall; page ${at.scrollWidth} px wide`);
        const wrong = [];
        if (at.innerWidth !== width) wrong.push(`zoomed out to ${at.innerWidth} px`);
        if (at.scrollWidth > at.innerWidth) wrong.push(`the page is ${at.scrollWidth} px wide on a ${at.innerWidth} px screen`);
        for (const d of at.descriptions.filter((d) => d.width < d.want))
          wrong.push(`"${d.text.slice(0, 30)}" is ${Math.round(d.width)} px wide, want ${Math.round(d.want)}`);
        if (!within(at.canvas, width, height)) wrong.push(`the picture lies at ${round(at.canvas)} on ${width} x ${height}`);
        if (!within(at.firstKeys, width, height)) wrong.push(`the first keys lie at ${round(at.firstKeys)} on ${width} x ${height}`);
        assert.deepEqual(wrong, []);
        await page.close();
      });
    }
  });
}

describe('gestures', () => {
  for (const { name, keys } of scenes) {
    const what = kGestures[name] ? 'names its gesture under a heading of its own' : 'lists no gesture';
    test(`${name}'s key section ${what}${keys.length ? ', and says its keys are tapped' : ''}`, async () => {
      const { page } = await open(`${name}/index.html`, KnownDevices['iPhone 13']);
      const found = await page.evaluate(() => {
        const view = document.getElementById('canvas').parentElement;  // the picture's column: the keys' section
        const heading = document.getElementById('touch-heading');
        const table = document.getElementById('touch');
        // Whatever tells a touch screen's reader to tap, wherever it is.
        const texts = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        let hint = null;
        while (!hint && texts.nextNode()) if (/touch screen/i.test(texts.currentNode.data)) hint = texts.currentNode.parentElement;
        const precedes = (a, b) => !!(a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING);
        return {
          heading: heading && !heading.hidden && heading.checkVisibility() ? heading.textContent : null,
          headsTable: !!heading && heading.nextElementSibling === table && view.contains(table),
          rows: table ? [...table.rows].map((r) => r.textContent) : [],
          hint: hint && hint.checkVisibility() ? hint.textContent : null,
          hintWithKeys: !!hint && view.contains(hint) && precedes(hint, document.getElementById('source')) &&
            precedes(hint, document.getElementById('output')),
        };
      });
      if (kGestures[name]) {
        assert.match(found.heading ?? '', /^Touch/, 'no "Touch" heading shows');
        assert.ok(found.headsTable, 'the heading stands over the gestures\' table, with the keys');
        assert.ok(found.rows.some((r) => kGestures[name].test(r)), `rows: ${found.rows}`);
      } else {
        assert.equal(found.heading, null, 'a "Touch" heading shows');
        assert.deepEqual(found.rows, []);
      }
      if (keys.length) {
        assert.match(found.hint ?? '', /touch screen.*tap/i, 'no hint to tap the keys');
        assert.ok(found.hintWithKeys, 'the touch hint sits with the keys, before the source and the output');
      }
      await page.close();
    });
  }
});

describe('no console errors', () => {
  for (const where of ['index.html', ...scenes.map((s) => `${s.name}/index.html`)]) {
    test(`${where} loads without an error or a failed request`, async () => {
      const { page, problems } = await open(where);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }
});
