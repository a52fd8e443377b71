// The soak in a page: headless Chromium, the program's frames logged by its
// frame check (Module.frameLog), its errors and console errors counted.
import { launchBrowser, serveSite } from './browser.mjs';
import { drive } from './soak_input.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kStartTimeoutMs = 60000;
const kMenuTimeoutMs = 1500;
const kSampleMs = 500;

// The page's names of the tables' keys, where they differ.
const kKeyNames = { Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight' };
const kButtons = { 1: 'left', 2: 'middle', 3: 'right' };

// Before the page's scripts: the Module they make gets a frame log, which
// turns the program's frame check on.
function hookFrameLog() {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => { module = m; if (m && !m.frameLog) m.frameLog = []; },
  });
}

export async function soakPage({ program, site, table, seconds, rng }) {
  const server = await serveSite(site);
  const browser = await launchBrowser();
  const errors = [];
  const memory = { 'JS heap': [], 'wasm heap': [], 'WebGL buffers': [] };
  const frames = [];
  let events = 0, glErrors = 0, crash = null, note = null;
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
    page.on('error', (e) => { crash = `the page crashed: ${e.message}`; });
    await page.evaluateOnNewDocument(hookFrameLog);
    await page.setViewport({ width: 1024, height: 800 });
    await page.goto(`http://127.0.0.1:${server.address().port}/${program}/index.html?bare`);
    await page.waitForFunction(() => window.scene && (window.scene.running || window.scene.exitStatus !== null),
      { timeout: kStartTimeoutMs });
    const box = await (await page.$('#canvas')).boundingBox();
    const alive = () => crash === null;
    // A program that ends before any input has given its verdict (glew_probe:
    // a browser has no OpenGL 2.0); the page is still driven.
    const verdict = await page.evaluate(() => window.scene.exitStatus);
    if (verdict !== null) note = `the program ended as it started, with status ${verdict}`;

    const sample = async () => {
      const now = Date.now();
      // An ended program's functions may no longer be called.
      const s = await page.evaluate(() => {
        const running = window.scene.exitStatus === null;
        return {
          frames: Module.frameLog.splice(0),
          heap: running ? Module._web_heap_bytes() : null,
          buffers: running ? Module._web_gl_buffer_bytes() : null,
          exit: window.scene.exitStatus,
        };
      });
      const { JSHeapUsedSize } = await page.metrics();
      memory['JS heap'].push([now, JSHeapUsedSize]);
      if (s.heap !== null) memory['wasm heap'].push([now, s.heap]);
      if (s.buffers !== null) memory['WebGL buffers'].push([now, s.buffers]);
      for (const [, end, work, errs, state, primitives] of s.frames) {
        frames.push([end, work, state, primitives]);
        glErrors += errs;
      }
      if (s.exit !== null && verdict === null && !crash) crash = `the program ended during the run (status ${s.exit})`;
    };
    let sampling = Promise.resolve();
    const sampler = setInterval(() => { sampling = sampling.then(sample).catch((e) => { crash ||= e.message; }); },
      kSampleMs);

    const at = (x, y) => [box.x + Math.min(x, box.width - 1), box.y + Math.min(y, box.height - 1)];
    const key = (k) => kKeyNames[k] || k;
    const user = {
      alive,
      keyDown: (k) => page.keyboard.down(key(k)),
      keyUp: (k) => page.keyboard.up(key(k)),
      move: (x, y) => page.mouse.move(...at(x, y)),
      click: (b, x, y) => page.mouse.click(...at(x, y), { button: kButtons[b] }),
      // The page's menu opens on its button's press and is a list of buttons.
      async menu(menu, entry, x, y) {
        await page.mouse.click(...at(x, y), { button: kButtons[menu.button] });
        const item = await page.waitForSelector(`#glut-menu button:nth-child(${entry + 1})`,
          { timeout: kMenuTimeoutMs }).catch(() => null);
        if (!item) return 1;
        await item.click();
        return 2;
      },
    };
    events = await drive(user, table, box.width, box.height, Date.now() + seconds * 1000, rng);
    clearInterval(sampler);
    await sampling;
    await sample();
  } catch (e) {
    crash ||= e.message;
  } finally {
    await browser.close();
    server.close();
  }
  for (const e of errors) console.error(e);
  return { events, frames, glErrors, sanitizerReports: 0, pageErrors: errors.length, crash, note, memory };
}
