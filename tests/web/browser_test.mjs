// Each scene in headless Chromium against the same program on the desktop:
// the first picture, and the picture after each key that changes it, must
// agree on at least 95 % of pixels within 8/255 per channel.
//
//   node browser_test.mjs SITE_DIR NATIVE_BUILD_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { AxePuppeteer } from '@axe-core/puppeteer';
import { KnownDevices } from 'puppeteer-core';
import { canvasShot, distinctColors, launchBrowser, openScene, serveSite, shareAlike } from './browser.mjs';
import { DesktopApp, startXvfb, stopXvfb } from './desktop.mjs';

const [site, native] = process.argv.slice(2).map((p) => path.resolve(p));
const kAlike = 0.95;
const kFallAlike = 0.99;  // the gymnast's fall: its floor was a tenth wrong, and must now be all but exact
const kTimeoutMs = 60000;  // only the failure bound, as on the desktop; a busy machine took 4.4 s at most
const kChangedPixels = 100;
const kMostMoving = 0.25;  // of a picture: the castle's sky seen through its open gate is about a tenth  // a turned fan blade or a gate moved, not a snowflake

let server, base, browser, xvfb;

before(async () => {
  server = await serveSite(site);
  base = `http://127.0.0.1:${server.address().port}`;
  browser = await launchBrowser();
  xvfb = startXvfb();
});

after(async () => {
  await browser?.close();
  server?.close();
  if (xvfb) stopXvfb(xvfb);
});

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const drawn = (img) => distinctColors(img, 20) > 10;

// A phone: the whole page, narrow, keys tapped on the key table's buttons.
const kPhone = KnownDevices['iPhone 13'];  // 390 x 844, touch
// The same page widened, so that its canvas shows whole, pixel for pixel.
const kWide = { ...kPhone.viewport, width: 1024, height: 800, deviceScaleFactor: 1 };

async function openPhone(program) {
  const page = await browser.newPage();
  await page.emulate(kPhone);
  await page.goto(`${base}/${program}/index.html`);
  await page.waitForFunction(() => window.scene.running && document.querySelector('#keys button'),
    { timeout: kTimeoutMs });
  return page;
}

async function look(page, { phone = false } = {}) {
  if (phone) await page.setViewport(kWide);
  return canvasShot(page);
}

// Taps a key's button as shown on the phone: the canvas scaled down, its drawing buffer the desktop window's size.
async function tap(page, app, key, times) {
  await page.setViewport(kPhone.viewport);
  const [shown, width, height] = await page.$eval('#canvas', (c) => [c.clientWidth, c.width, c.height]);
  const desk = app.screenshot();
  assert.ok(shown < width && width === desk.width && height === desk.height, `${shown} wide, of ${width} x ${height}`);
  const button = await page.$(`button[data-key="${key}"]`);
  for (let i = 0; i < times; i++) await button.tap();
}

async function changes(page, before, what, options = {}) {
  const end = Date.now() + kTimeoutMs;
  while (Date.now() < end) {
    const now = await look(page, options);
    if ((1 - shareAlike(now, before)) * now.width * now.height >= kChangedPixels) return;
    await sleep(100);
  }
  assert.fail(`${what} left the browser's picture as it was`);
}

// Pixels the desktop itself changes from one moment to the next, such as a
// sky that turns with the clock: the two programs started at different
// times, so there they never agree, and they are left out of the share.
// A second apart, three times: clouds that move slowly still show.
async function moving(app, desk) {
  const mask = new Uint8Array(desk.width * desk.height);
  for (let round = 0; round < 2; round++) {
    await sleep(1000);
    const again = app.screenshot();
    for (let i = 0; i < mask.length; i++)
      for (let c = 0; c < 3; c++) if (Math.abs(desk.data[4 * i + c] - again.data[4 * i + c]) > 8) mask[i] = 1;
  }
  return mask;
}

// Waits until both sides show a picture and the two agree (on options.alike
// of pixels, kAlike if not given); the best share seen is reported when they never do.
async function agreeing(page, app, what, options = {}) {
  const want = options.alike ?? kAlike;
  const end = Date.now() + kTimeoutMs;
  let best = 0;
  while (Date.now() < end) {
    const web = await look(page, options);
    const desk = app.screenshot();
    if (drawn(web) && drawn(desk)) {
      let skip = null;
      if (options.ignoreMoving) {
        skip = await moving(app, desk);
        // More than the sky moves: a gate still on its way; not a picture to judge.
        if (skip.reduce((n, m) => n + m, 0) > kMostMoving * skip.length) {
          await sleep(250);
          continue;
        }
      }
      const share = shareAlike(web, desk, 8, skip);
      best = Math.max(best, share);
      if (share >= want) return share;
    }
    await sleep(250);
  }
  assert.fail(`${what}: at best ${(best * 100).toFixed(1)} % of pixels alike, want ${want * 100} %`);
}

// Keys as the page takes them, and as X names them.
const keysym = (k) => ({ '+': 'plus', '-': 'minus', PageDown: 'Next', PageUp: 'Prior', ArrowUp: 'Up' }[k] || k);

function compareScene(program, title, keys, output = null, more = null, options = {}) {
  describe(options.phone ? `${program} on a phone` : program, () => {
    let page, app;
    before(async () => {
      // The desktop's pointer outside its window, where an earlier test may
      // have left it inside: the page hears no pointer either, so the castle
      // must start looking where it says on both.
      execFileSync('xdotool', ['mousemove', '0', '0'], { env: { ...process.env, DISPLAY: xvfb.display } });
      app = new DesktopApp(xvfb, native, program, title);
      await app.waitForWindow();
      page = await (options.phone ? openPhone(program) : openScene(browser, base, program));
    });
    after(async () => {
      app?.stop();
      await page?.close();
    });

    test('first picture matches the desktop', async () => {
      await agreeing(page, app, 'first picture', options);
      // Its text output reaches the page while it runs, line end or not.
      if (output !== null) assert.equal(await page.evaluate(() => window.scene.output), output);
    });

    for (const [key, times] of keys) {
      test(`after '${key}' x${times} the picture changes and matches the desktop`, async () => {
        const before = await look(page, options);
        if (options.phone) await tap(page, app, key, times);
        else for (let i = 0; i < times; i++) await page.keyboard.press(key);
        app.key(keysym(key), times);
        await changes(page, before, `'${key}'`, options);
        await agreeing(page, app, `after '${key}'`, options);
      });
    }
    if (more) more(() => ({ page, app }));
  });
}

// Keys and how often each is pressed: the gates turn a degree a press.
compareScene('building_tour', '::: Bloco VELD Beta :::', [['D', 80], ['X', 1], ['Y', 1], ['z', 1]], '');
// Each gate runs until it stops; the pictures are compared once both agree,
// but for the turning sky.
const sky = { ignoreMoving: true };
compareScene('castle_world', 'Zadizur', [['PageDown', 1], ['PageUp', 1], ['Insert', 1], ['F7', 1]], null, (both) => {
  test('a pointer move right of the centre turns the view right, as on the desktop', async () => {
    const { page, app } = both();
    const before = await canvasShot(page);
    // The window's centre row, so only the heading changes.
    await page.mouse.move(400, 180);
    app.xdotool('mousemove', '--window', app.window, '400', '180');
    const end = Date.now() + kTimeoutMs;
    while (shareAlike(await canvasShot(page), before) > 0.9 && Date.now() < end) await sleep(100);
    await agreeing(page, app, 'after the pointer moved right', sky);
  });
}, sky);
compareScene('building_tour', '::: Bloco VELD Beta :::', [['D', 80]], null, null, { phone: true });
// The canvas shown on the phone, its picture before a move on it, and after
// the move the picture the desktop shows once its pointer is moved to (x, y).
async function moveOnPhone(page, app, move, x, y) {
  const before = await look(page, { phone: true });
  await page.setViewport(kPhone.viewport);
  await page.$eval('#canvas', (c) => c.scrollIntoView());
  await move(await (await page.$('#canvas')).boundingBox());
  app.xdotool('mousemove', '--window', app.window, String(x), String(y));
  await changes(page, before, 'the move', { phone: true });
  await agreeing(page, app, 'after the move', { ...sky, phone: true });
}
compareScene('castle_world', 'Zadizur', [['PageDown', 1]], null, (both) => {
  // Three quarters across and down the canvas shown 342 pixels wide is right
  // of and below the window's centre, but left of and above it in the page's pixels.
  test('a drag, and the pointer on the shrunken canvas, turn and look as the pointer does on the desktop', async () => {
    const { page, app } = both();
    await moveOnPhone(page, app, async (box) => {
      await page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2);
      await page.touchscreen.touchMove(box.x + box.width / 2 + 40, box.y + box.height / 2);
      await page.touchscreen.touchEnd();
    }, 400, 180);
    await moveOnPhone(page, app, (box) => page.mouse.move(box.x + 0.75 * box.width, box.y + 0.75 * box.height),
      480, 270);
  });
}, { ...sky, phone: true });
compareScene('snow_room', '>>RIVO', [['p', 1], ['v', 1], ['x', 1], ['Y', 1], ['z', 1]], 'iniciou');
// Its window title is its argv[0], as the harness starts it.
compareScene('bezier_lights', './bezier_lights', []);

describe('castle_world music', () => {
  const music = (page) => page.evaluate(() => {
    const m = window.scene.music;
    return m && { state: m.state, gain: m.gain && m.gain.gain.value, loop: m.source && m.source.loop,
      loopStart: m.loopStart, loopEnd: m.loopEnd, duration: m.duration, context: m.context && m.context.state,
      time: m.context && m.context.currentTime, note: document.getElementById('sound')?.textContent };
  });

  test('waits for the first key, then loops the whole tune at half volume', async () => {
    const page = await openScene(browser, base, 'castle_world');
    await page.waitForFunction(() => window.scene.music && window.scene.music.duration > 0, { timeout: kTimeoutMs });
    const waiting = await music(page);
    assert.equal(waiting.state, 'waiting');
    assert.equal(waiting.note, 'click or press a key for sound');
    await page.keyboard.press('x');  // a key the castle does nothing with
    await page.waitForFunction(() => window.scene.music.state === 'playing', { timeout: kTimeoutMs });
    const first = await music(page);
    assert.equal(first.gain, 0.5);
    assert.equal(first.loop, true);
    assert.equal(first.context, 'running');
    // The loop holds the tune and nothing of the encoder's padding around it.
    assert.ok(first.loopStart >= 0 && first.loopEnd > first.loopStart && first.loopEnd <= first.duration + 1e-6);
    await page.waitForFunction((t) => window.scene.music.context.currentTime > t + 0.2, { timeout: kTimeoutMs },
      first.time);
    await page.close();
  });

  test('a tune that cannot be decoded gives one warning and a running scene', async () => {
    const page = await browser.newPage();
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
      if (!request.url().endsWith('/castle_world.data')) return request.continue();
      // The tune's bytes in the page's packed data, overwritten in place.
      const data = fs.readFileSync(path.join(site, 'castle_world', 'castle_world.data'));
      const js = fs.readFileSync(path.join(site, 'castle_world', 'castle_world.js'), 'utf8');
      const [, start, end] = js.match(/"filename":"\/lord\.mp3","start":(\d+),"end":(\d+)/);
      data.fill('A', Number(start), Number(end));
      request.respond({ status: 200, contentType: 'application/octet-stream', body: data });
    });
    await page.goto(`${base}/castle_world/index.html?bare`);
    await page.waitForFunction(() => window.scene.music && window.scene.music.state === 'silent', { timeout: kTimeoutMs });
    const output = await page.evaluate(() => window.scene.output);
    assert.equal(output.match(/^castle_world: no music: .*lord\.mp3: .+$/gm)?.length, 1, output);
    const draws = await page.evaluate(() => Module._web_draw_count());
    await page.waitForFunction((n) => Module._web_draw_count() > n, { timeout: kTimeoutMs }, draws);
    assert.equal(await page.evaluate(() => window.scene.running), true);
    await page.close();
  });
});

// The castle's fast path hides behind its walls what the desktop hides: in
// the page too its picture must be the plain path's, byte for byte, at every
// benchmark view and along a walk through the opening gate.
describe('castle_world fast path', () => {
  test('draws the plain picture at every benchmark view and through the gate', async () => {
    const page = await openScene(browser, base, 'castle_world');
    await page.waitForFunction(() => Module._web_draw_count() > 0, { timeout: kTimeoutMs });
    const compare = (place) => page.evaluate((place) => {
      if (place.view !== undefined) Module._web_castle_view(place.view);
      else Module._web_castle_place(...place.at);
      return { differing: Module._web_castle_differing(), lit: Module._web_castle_lit() };
    }, place);
    const places = [...Array(7).keys()].map((view) => ({ view }));
    for (let k = 0; k <= 30; ++k) places.push({ at: [845, 20, -100 + 30 * k, Math.PI + 0.02 * ((k % 5) - 2), 0, 4 * k] });
    for (const place of places) {
      const { differing, lit } = await compare(place);
      assert.equal(differing, 0, JSON.stringify(place));
      assert.ok(lit > 0.5, `${JSON.stringify(place)}: only ${lit} of the picture lit`);
    }
    await page.close();
  });
});

// A movement plays inside its key or menu callback; it has ended when the
// page is no longer handling input and has drawn since the key.
async function movementPlayed(page, drawsBefore) {
  await page.waitForFunction((n) => !window.scene.busy && Module._web_draw_count() > n, { timeout: kTimeoutMs },
    drawsBefore);
  return (await page.evaluate(() => Module._web_draw_count())) - drawsBefore;
}

async function chooseFromMenu(page, entry) {
  await page.mouse.click(225, 175, { button: 'right' });
  await page.waitForSelector('#glut-menu button');
  const [button] = await page.$$(`xpath/.//div[@id="glut-menu"]/button[text()="${entry}"]`);
  assert.ok(button, `no menu entry "${entry}"`);
  const draws = await page.evaluate(() => Module._web_draw_count());
  await button.click();
  return draws;
}

describe('gymnast', () => {
  let page, app, start;  // start: the first picture
  before(async () => {
    app = new DesktopApp(xvfb, native, 'gymnast', 'Zezaruz');
    await app.waitForWindow();
    page = await openScene(browser, base, 'gymnast');
  });
  after(async () => {
    app?.stop();
    await page?.close();
  });

  test('first picture matches the desktop', async () => {
    await agreeing(page, app, 'first picture');
    start = await canvasShot(page);
  });

  test("Up plays a somersault to its end, whose last picture matches the desktop's", async () => {
    const draws = await page.evaluate(() => Module._web_draw_count());
    await page.keyboard.press('ArrowUp');
    app.key('Up');
    await movementPlayed(page, draws);
    assert.ok(shareAlike(await canvasShot(page), start) < kAlike, 'the somersault left the figure where it was');
    await agreeing(page, app, 'after Up');
  });

  test('the menu lists the movements in order and closes on Esc without a choice', async () => {
    await page.mouse.click(225, 175, { button: 'right' });
    const entries = await page.$$eval('#glut-menu button', (b) => b.map((e) => e.textContent));
    assert.deepEqual(entries, ['Animacao', 'Mortal Tras', 'Mortal Frente', 'Queda', 'Original', 'Sair']);
    await page.keyboard.press('Escape');
    assert.equal(await page.$('#glut-menu'), null);
    assert.equal(await page.evaluate(() => window.scene.exitStatus), null, 'Esc reached the program');
  });

  test("'Mortal Frente' plays the forward somersault; its last picture matches the desktop's", async () => {
    const draws = await chooseFromMenu(page, 'Mortal Frente');
    // The desktop's menu is GLUT's own; its key does the same movement.
    app.key('Down');
    await movementPlayed(page, draws);
    await agreeing(page, app, "after 'Mortal Frente'");
  });

  // The fall leaves the floor's far corners just behind the eye: a floor
  // drawn wrong there shows on a tenth of the picture.
  test("'Queda' plays the fall; its last picture matches the desktop's on 99 % of pixels", async () => {
    const draws = await chooseFromMenu(page, 'Queda');
    app.key('Left');  // the desktop's key for the fall
    await movementPlayed(page, draws);
    await agreeing(page, app, "after 'Queda'", { alike: kFallAlike });
  });

  test("'Original' brings back the rest pose, where the somersaults left the camera", async () => {
    await movementPlayed(page, await chooseFromMenu(page, 'Original'));
    app.key('period');  // the desktop's key for the same reset
    await agreeing(page, app, "after 'Original'");
  });

  test('two Up presses in a row play two whole somersaults, one after the other', async () => {
    let draws = await page.evaluate(() => Module._web_draw_count());
    await page.keyboard.press('ArrowUp');
    const one = await movementPlayed(page, draws);
    draws = await page.evaluate(() => Module._web_draw_count());
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    const two = await movementPlayed(page, draws);
    // Each press draws its frames; the one redisplay after them comes once.
    const before = await page.evaluate(() => Module._web_draw_count());
    await page.evaluate(() => Module._web_frame_time(1, 0));
    const frame = (await page.evaluate(() => Module._web_draw_count())) - before;
    assert.equal(two, 2 * one - frame, 'the second press was lost or cut the first short');
  });

  test("'Sair' ends the program with status 0", async () => {
    await chooseFromMenu(page, 'Sair');
    await page.waitForFunction(() => window.scene.exitStatus !== null, { timeout: kTimeoutMs });
    assert.equal(await page.evaluate(() => window.scene.exitStatus), 0);
  });
});

// building_tour sets its one light once a frame: the device sends it to each
// program it draws with at most once, not with every draw.
test('building_tour sends its light at most once a frame to each program', async () => {
  const page = await openScene(browser, base, 'building_tour');
  await page.waitForFunction(() => Module._web_draw_count() > 0, { timeout: kTimeoutMs });
  await page.evaluate(() => {
    const gl = WebGLRenderingContext.prototype;
    const { uniform2fv, useProgram } = gl;
    window.sentLights = 0;
    window.programs = new Set();
    gl.uniform2fv = function (...args) { window.sentLights++; return uniform2fv.apply(this, args); };  // the spot, one per upload
    gl.useProgram = function (program) { window.programs.add(program); return useProgram.call(this, program); };
  });
  const frames = 3;
  // Counted within one task, so that none of the page's own frames comes between.
  const { sent, programs } = await page.evaluate((n) => {
    window.sentLights = 0;
    window.programs.clear();
    Module._web_frame_time(n, 1);
    return { sent: window.sentLights, programs: window.programs.size };
  }, frames);
  assert.ok(sent <= frames * Math.max(programs, 1), `the light went up ${sent} times in ${frames} frames over ${programs} programs`);
  await page.close();
});

// Esc (released, for the castle) ends each program: its status reaches the
// page, no error is thrown, and nothing more is drawn.
describe('Esc in each page', () => {
  for (const program of ['building_tour', 'castle_world', 'snow_room', 'bezier_lights', 'gymnast']) {
    test(`${program} ends with status 0 and stops drawing`, async () => {
      const page = await openScene(browser, base, program);
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      const end = Date.now() + kTimeoutMs;
      while (!drawn(await canvasShot(page)) && Date.now() < end) await sleep(100);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => window.scene.exitStatus !== null, { timeout: kTimeoutMs });
      const { exitStatus } = await page.evaluate(() => window.scene);
      const draws = await page.evaluate(() => Module._web_draw_count());
      const last = await canvasShot(page);
      await sleep(500);
      assert.equal(exitStatus, 0);
      assert.equal(await page.evaluate(() => Module._web_draw_count()), draws, 'drawn after the end');
      assert.equal(shareAlike(await canvasShot(page), last, 0), 1, 'the canvas changed after the end');
      assert.match(await page.$eval('#status', (e) => e.textContent), /ended with status 0/);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});

// The layer's lighting equation, tile by tile, against colours worked out by
// hand from OpenGL's definitions (tests/web/lighting_probe.cpp).
describe('lighting equation', () => {
  test('each tile shows the colour worked out by hand, within 2/255', async () => {
    const page = await browser.newPage();
    await page.goto(`${base}/cmake/probe/index.html`);
    await page.waitForFunction(() => window.probe.lines.includes('drawn'), { timeout: kTimeoutMs });
    const lines = await page.evaluate(() => window.probe.lines);
    const shot = await canvasShot(page);
    await page.close();
    const tiles = lines.filter((l) => l.startsWith('tile '));
    assert.ok(tiles.length >= 6, `only ${tiles.length} tiles reported`);
    const wrong = [];
    for (const line of tiles) {
      const [, x, y, r, g, b, ...name] = line.split(' ');
      const want = [r, g, b].map((v) => Math.round(Number(v) * 255));
      // A block around the centre, every pixel of it, not one lucky pixel.
      for (let dy = -8; dy <= 8; dy++) {
        for (let dx = -8; dx <= 8; dx++) {
          const i = ((Number(y) + dy) * shot.width + Number(x) + dx) * 4;
          const got = [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
          if (got.some((v, c) => Math.abs(v - want[c]) > 2)) {
            wrong.push(`${name.join(' ')}: got ${got}, want ${want}`);
            dy = dx = 9;
          }
        }
      }
    }
    assert.deepEqual(wrong, []);
  });
});

describe('glew_probe', () => {
  test('says what the browser context supports, and ends', async () => {
    const page = await openScene(browser, base, 'glew_probe');
    await page.waitForFunction(() => window.scene.exitStatus !== null, { timeout: kTimeoutMs });
    const { output, exitStatus } = await page.evaluate(() => window.scene);
    // WebGL 1.0 is not desktop OpenGL 2.0: the program must say so and fail as on such a machine.
    assert.match(output, /^Status: Using GLEW .*WebGL 1\.0/m);
    assert.match(output, /^Nao tem suporte para OpenGL 2\.0$/m);
    assert.equal(exitStatus, 1);
    const context = await page.$eval('#context', (e) => e.textContent);
    assert.match(context, /version: WebGL 1\.0/);
    await page.close();
  });
});

describe('the pages', () => {
  test('keys reach the program right after loading, with no click, and the page says so', async () => {
    const page = await browser.newPage();
    await page.goto(`${base}/building_tour/index.html`);
    await page.waitForFunction(() => window.scene.running, { timeout: kTimeoutMs });
    assert.match(await page.$eval('#status', (e) => e.textContent), /no click/);
    const end = Date.now() + kTimeoutMs;
    let before = await canvasShot(page);
    while (!drawn(before) && Date.now() < end) before = await canvasShot(page);
    await page.keyboard.press('X');
    await changes(page, before, "'X'");
    await page.close();
  });

  test('on a phone a long press on the gymnast opens its menu at the finger', async () => {
    const page = await openPhone('gymnast');
    const box = await (await page.$('#canvas')).boundingBox();
    await page.touchscreen.touchStart(box.x + 100, box.y + 50);
    await page.waitForSelector('#glut-menu button', { timeout: kTimeoutMs });
    await page.touchscreen.touchEnd();
    const menu = await (await page.$('#glut-menu')).boundingBox();
    assert.ok(Math.abs(menu.x - box.x - 100) <= 2 && Math.abs(menu.y - box.y - 50) <= 2,
      `menu at ${menu.x - box.x}, ${menu.y - box.y}`);
    await page.close();
  });

  const scenes = JSON.parse(fs.readFileSync(path.join(site, 'scenes.json'), 'utf8'));
  for (const where of ['index.html', ...scenes.map((s) => `${s.name}/index.html`)]) {
    test(`axe-core finds no violation on ${where}`, async () => {
      const page = await browser.newPage();
      await page.goto(`${base}/${where}`);
      // The page filled in: the index's cards, a scene's title, keys and program.
      await page.waitForFunction(() => window.scene
        ? document.title !== window.scene.program && (window.scene.running || window.scene.exitStatus !== null)
        : document.querySelectorAll('#scenes li').length > 0, { timeout: kTimeoutMs });
      const { violations } = await new AxePuppeteer(page).analyze();
      assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), []);
      await page.close();
    });
  }
});
