// A desktop program's OpenGL calls as apitrace records them: one steady
// frame's counts, as the frame inspector's are compared with them.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const kEnoughFrames = 4;  // the last whole frame of them is past the first frame's uploads

const primitives = { GL_TRIANGLES: (n) => Math.floor(n / 3), GL_TRIANGLE_STRIP: (n) => Math.max(0, n - 2),
  GL_TRIANGLE_FAN: (n) => Math.max(0, n - 2), GL_QUADS: (n) => 2 * Math.floor(n / 4),
  GL_QUAD_STRIP: (n) => Math.max(0, 2 * Math.floor((n - 2) / 2)), GL_POLYGON: (n) => Math.max(0, n - 2) };

// Runs the program under apitrace in display until it has drawn a few
// frames; resolves with the text of the trace's calls.
export async function traceProgram(folder, program, display, timeoutMs) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scenes-trace-'));
  const file = path.join(dir, `${program}.trace`);
  const child = spawn('apitrace', ['trace', '-o', file, `./${program}`],
    { cwd: path.join(folder, program), env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
  const end = Date.now() + timeoutMs;
  let text = '';
  try {
    while (Date.now() < end) {
      await new Promise((r) => setTimeout(r, 500));
      if (!fs.existsSync(file)) continue;
      try {
        text = execFileSync('apitrace', ['dump', '--color=never', file], { encoding: 'utf8', maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'ignore'] });
      } catch (e) { text = e.stdout || ''; }  // the trace still being written ends mid-call
      if ((text.match(/ glXSwapBuffers\(/g) || []).length >= kEnoughFrames) break;
    }
  } finally {
    child.kill('SIGTERM');
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return text;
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
