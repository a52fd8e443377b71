// The soak on the desktop: the program built with the sanitizers, alone on a
// private Xvfb, its frames checked (SCENES_FRAME_CHECK), driven through XTEST.
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { drive } from './soak_input.mjs';
import { startXvfb, stopXvfb } from './desktop.mjs';

const run = promisify(execFile);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const kWindowTimeoutMs = 60000;
const kMenuTimeoutMs = 1500;  // a movement that plays holds the menu back: the press is then only a click
// Esc is read after the input sent before it: the gymnast's movements,
// started faster than they play, may keep it waiting far longer than the run.
const kExitTimeoutMs = 60000;
const kStillDrawingMs = 5000;
const kSampleMs = 500;
const kMenuTitle = 'freeglut menu';

// What xdotool calls a key of the tables.
const kKeysyms = { '+': 'plus', '-': 'minus', '.': 'period', ',': 'comma', PageDown: 'Next', PageUp: 'Prior' };

// ASan's and UBSan's reports: each starts with one of these lines.
const kSanitizerReport = /^(==\d+==ERROR: |.*: runtime error: )/m;
// The driver library is unloaded before a leak check at exit could name its
// frames, and leaks show as growth anyway. Freed memory waits in the
// quarantine until it is full: kept below the growth a run is allowed, a
// program that frees little (bezier_lights took minutes to fill 32 MB) does
// not fail by filling it.
const kAsanOptions = 'detect_leaks=0:quarantine_size_mb=4:abort_on_error=0';
// llvmpipe rasterizes on the program's own thread. With threads of its own it
// keeps a heavy frame's memory in a scene that light frames then leave alone,
// for minutes: the castle's heap stepped from 30 to 47 and then 78 MB in ten
// minutes with nothing leaked, and stayed at 29.7 MB for five without them.
const kRasterThreads = '0';

function rss(pid) {
  try {
    const m = /^VmRSS:\s+(\d+) kB/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
    return m ? Number(m[1]) * 1024 : null;
  } catch {
    return null;
  }
}

export async function soakDesktop({ program, folder, table, seconds, rng }) {
  const xvfb = startXvfb();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scenes-soak-'));
  const log = path.join(dir, 'frames.log');
  const env = {
    ...process.env, DISPLAY: xvfb.display, SCENES_FRAME_CHECK: log, ASAN_OPTIONS: kAsanOptions,
    UBSAN_OPTIONS: 'print_stacktrace=1', LP_NUM_THREADS: kRasterThreads,
  };
  const xdotool = (...args) => run('xdotool', args, { env }).then((r) => r.stdout.trim(), () => '');
  const child = spawn(`./${program}`, [], { cwd: path.join(folder, program), env, stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  let exit = null;
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => { exit = { code, signal }; resolve(); }));
  const alive = () => exit === null;

  const memory = [];
  let events = 0, crash = null, note = null;
  const logSize = () => (fs.existsSync(log) ? fs.statSync(log).size : 0);
  let measured = Infinity;  // the log's bytes when the run ended: later frames are the ending's
  try {
    let window = '';
    for (const end = Date.now() + kWindowTimeoutMs; !window && alive() && Date.now() < end; await sleep(200)) {
      const ids = (await xdotool('search', '--onlyvisible', '--name', '.+')).split('\n').filter(Boolean);
      for (const id of ids) if ((await xdotool('getwindowname', id)) !== kMenuTitle) window = id;
    }
    if (!window) throw new Error(alive() ? 'no window' : 'ended before its window showed');
    await xdotool('windowfocus', '--sync', window);
    const geometry = await xdotool('getwindowgeometry', '--shell', window);
    const size = (k) => Number(new RegExp(`^${k}=(\\d+)`, 'm').exec(geometry)?.[1] || 100);

    const sampler = setInterval(() => {
      const bytes = rss(child.pid);
      if (bytes !== null) memory.push([Date.now(), bytes]);
    }, kSampleMs);
    const keysym = (k) => kKeysyms[k] || k;
    const user = {
      alive,
      keyDown: (k) => xdotool('keydown', keysym(k)),
      keyUp: (k) => xdotool('keyup', keysym(k)),
      move: (x, y) => xdotool('mousemove', '--window', window, String(x), String(y)),
      click: (b, x, y) => xdotool('mousemove', '--window', window, String(x), String(y), 'click', String(b)),
      expose: () => run('xrefresh', [], { env }).catch(() => {}),
      // Pressed over the window, released over the entry, as a person picks one.
      async menu(menu, entry, x, y) {
        await xdotool('mousemove', '--window', window, String(x), String(y), 'mousedown', String(menu.button));
        let id = '';
        for (const end = Date.now() + kMenuTimeoutMs; !id && Date.now() < end; await sleep(50))
          id = (await xdotool('search', '--onlyvisible', '--name', `^${kMenuTitle}$`)).split('\n')[0];
        if (id) {
          const g = await xdotool('getwindowgeometry', '--shell', id);
          const v = (k) => Number(new RegExp(`^${k}=(-?\\d+)`, 'm').exec(g)?.[1] || 0);
          const n = menu.entries.length;
          await xdotool('mousemove', String(v('X') + v('WIDTH') / 2),
            String(Math.round(v('Y') + (v('HEIGHT') * (2 * entry + 1)) / (2 * n))));
          await sleep(100);
        }
        await xdotool('mouseup', String(menu.button));
        return id ? 3 : 2;
      },
    };
    events = await drive(user, table, size('WIDTH'), size('HEIGHT'), Date.now() + seconds * 1000, rng);
    clearInterval(sampler);
    measured = logSize();
    if (!alive()) {
      crash = `ended during the run (${exit.signal || `status ${exit.code}`})`;
    } else {
      // Esc, where the table has it, ends the program as a person would;
      // otherwise it is stopped.
      if (table.quits) {
        await xdotool('windowfocus', '--sync', window);
        await xdotool('key', 'Escape');
      } else {
        child.kill('SIGTERM');
      }
      await Promise.race([exited, sleep(kExitTimeoutMs)]);
      if (alive()) {
        // Still drawing: still playing what it was sent. Otherwise it hangs.
        const before = logSize();
        await Promise.race([exited, sleep(kStillDrawingMs)]);
        if (alive() && logSize() > before) note = 'stopped while still playing the input queued before Esc';
        else if (alive()) crash = 'did not end after Esc';
        child.kill('SIGTERM');
      } else if (table.quits && (exit.code !== 0 || exit.signal)) {
        crash = `ended with ${exit.signal || `status ${exit.code}`} after Esc`;
      }
    }
  } catch (e) {
    crash = e.message;
  } finally {
    if (alive()) child.kill('SIGKILL');
    await exited;
    stopXvfb(xvfb);
  }

  const frames = [], heap = [];
  let glErrors = 0;
  if (fs.existsSync(log)) {
    let offset = 0;
    for (const line of fs.readFileSync(log, 'utf8').split('\n')) {
      offset += line.length + 1;
      const f = line.split(' ').map(Number);
      if (f.length !== 8) continue;
      glErrors += f[3];
      if (offset <= measured) {
        frames.push([f[1], f[2], f[4], f[5], f[7]]);
        heap.push([f[1], f[6]]);
      }
    }
  }
  // SOAK_KEEP_LOG=FILE keeps the frames' log, to look into a run.
  if (process.env.SOAK_KEEP_LOG && fs.existsSync(log)) fs.copyFileSync(log, process.env.SOAK_KEEP_LOG);
  fs.rmSync(dir, { recursive: true, force: true });
  const sanitizerReports = stderr.split('\n').filter((l) => kSanitizerReport.test(l)).length;
  if (sanitizerReports || glErrors || crash) process.stderr.write(stderr);
  // The heap is judged: the resident size also holds the pages the allocator
  // keeps after the driver's heaviest frame so far, which a random walk
  // through the castle reaches at any time.
  return { events, frames, glErrors, sanitizerReports, pageErrors: 0, crash, note, memory: { heap },
    shown: { RSS: memory } };
}
