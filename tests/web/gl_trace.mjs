// A desktop program's OpenGL calls as apitrace records them: one steady
// frame's counts, as the frame inspector's are compared with them.
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const kEnoughFrames = 4;  // the last whole frame of them is past the first frame's uploads
const kPollMs = 100;
const kGoneMs = 10000;  // for a killed program to be gone
const kEscWaitMs = 5000;  // for the program to end on an Esc, before another
const kMenuTitle = 'freeglut menu';
const kDumpBytes = 1 << 30;  // a frame's calls as text stay far below
const kStderrKept = 2000;  // the end of what apitrace and the program said, for a failure

const primitives = { GL_TRIANGLES: (n) => Math.floor(n / 3), GL_TRIANGLE_STRIP: (n) => Math.max(0, n - 2),
  GL_TRIANGLE_FAN: (n) => Math.max(0, n - 2), GL_QUADS: (n) => 2 * Math.floor(n / 4),
  GL_QUAD_STRIP: (n) => Math.max(0, 2 * Math.floor((n - 2) / 2)), GL_POLYGON: (n) => Math.max(0, n - 2) };

// Runs the program under apitrace on display until its frame log
// (SCENES_FRAME_CHECK) shows a few frames drawn, ends it with Esc as a user
// does, so that the trace is closed whole, and resolves with the text of
// the trace's last whole frame, preceded by the swaps and texture binds
// before it (a frame may draw with the texture an earlier one bound).
// Whatever happens, neither apitrace nor the program outlives the call.
export async function traceProgram(folder, program, display, timeoutMs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scenes-trace-'));
  try {
    await traceUntilEsc(folder, program, display, timeoutMs, dir);
    return await lastFrame(path.join(dir, `${program}.trace`));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function groupAlive(pgid) {
  try {
    process.kill(-pgid, 0);
    return true;
  } catch {
    return false;
  }
}

// The program's trace in dir, closed whole by the program's own end.
async function traceUntilEsc(folder, program, display, timeoutMs, dir) {
  const file = path.join(dir, `${program}.trace`), log = path.join(dir, 'frames.log');
  const env = { ...process.env, DISPLAY: display, SCENES_FRAME_CHECK: log };
  // Its own process group: apitrace starts the program as a child of its own.
  const child = spawn('apitrace', ['trace', '-o', file, `./${program}`],
    { cwd: path.join(folder, program), env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let stderr = '', exit = null;
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-kStderrKept); });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => { exit = { code, signal }; resolve(); }));
  const killGroup = () => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* already gone */ } };
  process.on('exit', killGroup);  // a test runner that gives up on the test ends it too
  const end = Date.now() + timeoutMs;
  const failed = (why) => new Error(`${program} under apitrace: ${why}\n${stderr}`);
  try {
    const frames = () => { try { return fs.readFileSync(log, 'utf8').split('\n').length - 1; } catch { return 0; } };
    while (!exit && frames() < kEnoughFrames && Date.now() < end) await sleep(kPollMs);
    if (exit) throw failed(`ended before it drew ${kEnoughFrames} frames (${exit.signal || `status ${exit.code}`})`);
    if (frames() < kEnoughFrames) throw failed(`drew ${frames()} frames in ${timeoutMs} ms`);
    const xdotool = async (...args) => (await run('xdotool', args, { env })).stdout.trim();
    let window = '';
    while (!window && !exit && Date.now() < end) {
      const ids = (await xdotool('search', '--onlyvisible', '--name', '.+').catch(() => '')).split('\n').filter(Boolean);
      for (const id of ids) if ((await xdotool('getwindowname', id).catch(() => kMenuTitle)) !== kMenuTitle) window = id;
      if (!window) await sleep(kPollMs);
    }
    if (!window) throw failed('no window to send Esc to');
    // Esc again while it runs: a key sent before the focus took is lost.
    while (!exit && Date.now() < end) {
      await xdotool('windowfocus', '--sync', window).catch(() => {});
      await xdotool('key', 'Escape').catch(() => {});
      // The timer is not left behind to hold the test process up.
      let timer;
      await Promise.race([exited, new Promise((r) => { timer = setTimeout(r, Math.min(kEscWaitMs, end - Date.now())); })]);
      clearTimeout(timer);
    }
    if (!exit) throw failed('still running after Esc');
    if (exit.code !== 0) throw failed(`ended with ${exit.signal || `status ${exit.code}`} after Esc`);
  } finally {
    if (!exit) {
      killGroup();
      await exited;
      // The program, apitrace's child, ends after it.
      const gone = Date.now() + kGoneMs;
      while (groupAlive(child.pid) && Date.now() < gone) await sleep(kPollMs);
    }
    process.off('exit', killGroup);
  }
}

// The trace read twice, so that the text stays small: the swaps and binds
// of all of it, then every call of the last whole frame.
async function lastFrame(file) {
  const dump = async (...args) =>
    (await run('apitrace', ['dump', '--color=never', ...args, file], { maxBuffer: kDumpBytes })).stdout;
  const outline = (await dump('--grep=^(glXSwapBuffers|glBindTexture)$')).split('\n');
  const number = (line) => Number(line.match(/^(\d+) /)?.[1]);
  const swaps = outline.filter((l) => / glXSwapBuffers\(/.test(l)).map(number);
  if (swaps.length < 2) throw new Error(`${file}: the trace holds no whole frame`);
  const [from, to] = swaps.slice(-2);
  const frame = await dump(`--calls=${from}-${to}`);
  return [...outline.filter((l) => number(l) < from), frame].join('\n');
}

// The counts of the last whole frame: vertices sent (glVertex calls, and
// the vertices an array draw names), triangles, and quads by bound texture.
export function frameCounts(text) {
  const lines = text.split('\n');
  const swaps = lines.flatMap((l, i) => (/ glXSwapBuffers\(/.test(l) ? [i] : []));
  if (swaps.length < 2) throw new Error('the trace holds no whole frame');
  let texture = 0;
  const counts = { vertices: 0, triangles: 0, quads: new Map() };
  let mode = null, inBegin = 0;
  for (let i = 0; i < swaps.at(-1); i++) {
    const line = lines[i];
    const inFrame = i > swaps.at(-2);
    const bind = line.match(/ glBindTexture\(target = GL_TEXTURE_2D, texture = (\d+)\)/);
    if (bind) texture = Number(bind[1]);
    if (!inFrame) continue;
    const begin = line.match(/ glBegin\(mode = (\w+)\)/);
    if (begin) { mode = begin[1]; inBegin = 0; continue; }
    if (/ glVertex\d[a-z]+v?\(/.test(line)) { counts.vertices++; inBegin++; continue; }
    if (/ glEnd\(\)/.test(line)) {
      counts.triangles += (primitives[mode] || (() => 0))(inBegin);
      if (mode === 'GL_QUADS') counts.quads.set(texture, (counts.quads.get(texture) || 0) + inBegin / 4);
      mode = null;
      continue;
    }
    const draw = line.match(/ glDraw(?:Arrays|Elements)\(mode = (\w+), (?:first = \d+, )?count = (\d+)/);
    if (draw) {
      counts.vertices += Number(draw[2]);
      counts.triangles += (primitives[draw[1]] || (() => 0))(Number(draw[2]));
    }
  }
  return counts;
}
