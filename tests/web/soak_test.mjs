// The soak's reading of the key tables, its random user and its verdict,
// without a program: node --test tests/web/soak_test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { drive, keyNames, random, readKeyTable } from './soak_input.mjs';
import { frameGrowth, memoryGrowth, report } from './soak_report.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const table = (folder, program) => readKeyTable(fs.readFileSync(path.join(root, folder, `${program}.keys`), 'utf8'));
const MB = 1024 * 1024;

describe('key tables', () => {
  test('a row names its keys however it lists them, a lone comma included', () => {
    assert.deepEqual(keyNames('X x, Y y, Z z'), ['X', 'x', 'Y', 'y', 'Z', 'z']);
    assert.deepEqual(keyNames('r or R'), ['r', 'R']);
    assert.deepEqual(keyNames('+ / -'), ['+', '-']);
    assert.deepEqual(keyNames('Page Down'), ['PageDown']);
    assert.deepEqual(keyNames(','), [',']);
  });

  test('every key but Esc, and no mouse row, from the programs\' own tables', () => {
    const castle = table('castle_world', 'castle_world');
    assert.deepEqual(castle.keys, ['w', 's', 'a', 'd', 'Up', 'Down', 'v', 'z', 'F2', 'F7', 'Insert', 'PageDown', 'PageUp']);
    assert.equal(castle.quits, true);
    assert.equal(castle.menu, null);
    const building = table('building_tour', 'building_tour');
    assert.equal(building.keys.length, 22);
    assert.ok(!building.keys.includes('Esc'));
    const probe = table('demos', 'glew_probe');
    assert.deepEqual(probe.keys, []);
    assert.equal(probe.quits, false);
  });

  test('the gymnast\'s menu: the right button, its six entries, the last one quits', () => {
    const gymnast = table('gymnast', 'gymnast');
    assert.equal(gymnast.menu.button, 3);
    assert.deepEqual(gymnast.menu.entries.map((e) => e.label),
      ['Animacao', 'Mortal Tras', 'Mortal Frente', 'Queda', 'Original', 'Sair']);
    assert.deepEqual(gymnast.menu.entries.map((e) => e.quits), [false, false, false, false, false, true]);
    assert.ok(gymnast.keys.includes(',') && gymnast.keys.includes('Right'));
  });
});

test('the random user presses only the table\'s keys, releases all it held, never quits, and counts what it sent', async () => {
  const gymnast = table('gymnast', 'gymnast');
  const sent = [];
  const down = new Set();
  const user = {
    alive: () => true,
    keyDown: async (k) => { assert.ok(!down.has(k), `${k} pressed twice`); down.add(k); sent.push(k); },
    keyUp: async (k) => { assert.ok(down.delete(k), `${k} released unpressed`); sent.push(k); },
    move: async () => sent.push('move'),
    click: async (b) => { assert.notEqual(b, 3, 'the menu\'s button clicked'); sent.push('click'); },
    menu: async (menu, entry) => { assert.ok(!menu.entries[entry].quits); sent.push('menu', 'choice'); return 2; },
  };
  const events = await drive(user, gymnast, 450, 350, Date.now() + 1500, random(12345));
  assert.equal(events, sent.length);
  assert.equal(down.size, 0);
  const keys = sent.filter((s) => !['move', 'click', 'menu', 'choice'].includes(s));
  assert.ok(keys.length > 4 && keys.every((k) => gymnast.keys.includes(k)));
});

// A series over 100 s, a sample a second: value(t).
const series = (value) => Array.from({ length: 101 }, (_, i) => [i * 1000, value(i * 1000)]);

test('memory kept may grow by 8 MB, or by 5 % when that is more, from the first tenth to the last', () => {
  const kept = (base, more) => series((t) => base + (t > 50000 ? more : 0));
  assert.equal(memoryGrowth(kept(100 * MB, 7 * MB)).grew, false);
  assert.equal(memoryGrowth(kept(100 * MB, 9 * MB)).grew, true);
  assert.equal(memoryGrowth(kept(400 * MB, 19 * MB)).grew, false);
  assert.equal(memoryGrowth(kept(400 * MB, 21 * MB)).grew, true);
  // Whatever the warm-up allocates is not growth.
  assert.equal(memoryGrowth(series((t) => (t < 5000 ? 10 * MB : 300 * MB))).grew, false);
});

test('memory a view holds and gives back is not growth; memory kept a little every second is', () => {
  // A heavy view holds 30 MB while it shows: one second in five at first, four in five later.
  const heavy = (t) => ((t / 1000) % 5 === 0) !== (t > 50000);
  const views = series((t) => 100 * MB + (heavy(t) ? 30 * MB : 0));
  assert.equal(memoryGrowth(views).grew, false);
  const leak = series((t) => 100 * MB + (t / 1000) * 0.3 * MB + ((t / 1000) % 3 === 0 ? 0 : 30 * MB));
  assert.equal(memoryGrowth(leak).grew, true);
});

describe('frame time', () => {
  // 60 frames a second over 100 s: [end, work, state].
  const frames = (work, state = () => 0) => Array.from({ length: 6001 }, (_, i) => {
    const t = (i * 1000) / 60;
    return [t, work(t, i), state(t, i)];
  });
  // The last two tenths after the warm-up (82 to 100 s): a slowdown that lasts.
  const late = (t) => t > 80000;

  test('a program that slows down fails, one that keeps its pace passes', () => {
    assert.equal(frameGrowth(frames((t) => (late(t) ? 6.5 : 5))).grew, true);
    assert.equal(frameGrowth(frames((t) => (late(t) ? 5.9 : 5))).grew, false);
  });

  test('a busy machine delaying half the frames, or every frame of the last tenth alone, is not a slowdown', () => {
    const f = frameGrowth(frames((t, i) => (late(t) && i % 4 < 2 ? 12 : 5)));
    assert.ok(f.last > f.first * 1.2, 'the median moved');
    assert.equal(f.grew, false);
    const burst = frameGrowth(frames((t) => (t > 91000 ? 7.5 : 5)));
    assert.ok(burst.measured && burst.last > burst.first * 1.4, 'the last tenth was slower');
    assert.equal(burst.grew, false);
  });

  test('frames drawn another way (the lighting off) are compared with their like', () => {
    const lit = (t, i) => late(t) && i % 3 === 0;
    const f = frameGrowth(frames((t, i) => (lit(t, i) ? 10 : 5), (t, i) => (lit(t, i) ? 1 : 0)));
    assert.equal(f.measured, true);
    assert.equal(f.grew, false);
    // All in a state the first tenth never saw: nothing to compare.
    assert.equal(frameGrowth(frames((t) => (late(t) ? 10 : 5), (t) => (late(t) ? 1 : 0))).measured, false);
  });

  test('a view that draws three times as much is compared with frames that drew alike', () => {
    // [end, work, state, primitives]: late, four frames in five show the whole village.
    const wide = (t, i) => late(t) && i % 5 !== 0;
    const views = (slow) => frames((t, i) => (wide(t, i) ? 15 : 5) * slow(t), () => 0)
      .map((f, i) => [...f, wide(f[0], i) ? 300000 : 100000]);
    const f = frameGrowth(views(() => 1));
    assert.equal(f.measured, true);
    assert.equal(f.grew, false);
    assert.equal(frameGrowth(views((t) => (late(t) ? 1.5 : 1))).grew, true, 'slower at the same work');
  });

  test('a wall seen close up, drawing as much but filling three times the pixels, is compared with its like', () => {
    const near = (t, i) => late(t) && i % 5 !== 0;
    const views = (slow) => frames((t, i) => (near(t, i) ? 15 : 5) * slow(t), () => 0)
      .map((f, i) => [...f, 100000, near(f[0], i) ? 900000 : 300000]);
    assert.equal(frameGrowth(views(() => 1)).grew, false);
    assert.equal(frameGrowth(views((t) => (late(t) ? 1.5 : 1))).grew, true, 'slower at the same fill');
  });

  test('tiny frames within the clock\'s noise, and too few frames, are not compared', () => {
    assert.equal(frameGrowth(frames((t) => (late(t) ? 0.2 : 0.1))).grew, false);
    const few = frameGrowth(frames((t) => (late(t) ? 50 : 5)).filter((_, i) => i % 120 === 0));
    assert.equal(few.measured, false);
    assert.equal(few.grew, false);
  });
});

test('the line fails on a crash, GL errors, sanitizer reports and page errors, and says why', () => {
  const base = { program: 'p', side: 'desktop', seconds: 100, events: 5, frames: [], glErrors: 0, sanitizerReports: 0,
    pageErrors: 0, crash: null, memory: { RSS: series(() => 100 * MB) } };
  const clean = report(base);
  assert.equal(clean.failed, false);
  assert.match(clean.line, /^p desktop 100 s: 5 input events, 0 frames, 0 GL errors, .*RSS 100\.0 -> 100\.0 MB.*: pass$/);
  for (const [fault, why] of [[{ glErrors: 2 }, 'GL errors'], [{ sanitizerReports: 1 }, 'sanitizer reports'],
    [{ pageErrors: 3 }, 'page errors'], [{ crash: 'ended during the run (SIGSEGV)' }, 'ended during the run (SIGSEGV)']]) {
    const r = report({ ...base, ...fault });
    assert.equal(r.failed, true);
    assert.ok(r.line.includes(`FAIL (${why}`), r.line);
  }
});
