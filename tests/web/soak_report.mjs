// The soak's verdict and its one line: what a run counted, and memory and
// frame time at its first and last tenth after the warm-up.

// The first seconds load data, compile shaders and fill caches and pools (the
// sanitizer's quarantine among them): they are left out.
export const kWarmUpShare = 0.1;
export const kMinWarmUpMs = 5000;
// Memory may grow by the larger of these from the first tenth to the last.
export const kMemoryShare = 0.05;
export const kMemoryBytes = 8 * 1024 * 1024;
// The median frame may grow by this share, and by more than the clock's own
// noise: a frame of a tenth of a millisecond is at the scheduler's mercy. A
// busy machine delays some frames, which moves the median; the quickest
// quarter of the frames moves only when every frame costs more, so a real
// slowdown must show there too.
export const kFrameShare = 0.2;
export const kQuickShare = 0.25;
export const kFrameNoiseMs = 0.25;
// Fewer frames than this in a tenth have no median worth comparing (a
// program that draws only when asked, or a state seen only briefly).
export const kMinFramesATenth = 10;

// The value below which a share of the values lie, between neighbours.
export function quantile(values, share) {
  if (!values.length) return NaN;
  const v = [...values].sort((a, b) => a - b);
  const at = share * (v.length - 1), i = Math.floor(at);
  return i + 1 < v.length ? v[i] + (v[i + 1] - v[i]) * (at - i) : v[i];
}

export const median = (values) => quantile(values, 0.5);

// The rows of a series of [time, value, ...] in the first and last tenth of
// its span after the warm-up, and in the tenth before the last.
export function tenths(series) {
  if (!series.length) return { first: [], before: [], last: [] };
  const start = series[0][0], end = series[series.length - 1][0];
  const from = start + Math.max(kMinWarmUpMs, (end - start) * kWarmUpShare);
  const tenth = (end - from) / 10;
  if (tenth <= 0) return { first: [], before: [], last: [] };
  return {
    first: series.filter(([t]) => t >= from && t < from + tenth),
    before: series.filter(([t]) => t >= end - 2 * tenth && t < end - tenth),
    last: series.filter(([t]) => t >= end - tenth),
  };
}

const values = (rows) => rows.map((r) => r[1]);

// The least memory held in the first and in the last tenth, and whether it
// grew too much. What a program keeps for good stays under every frame
// after; working memory (what a view needs, the garbage a page has yet to
// collect) comes and goes.
export function memoryGrowth(series) {
  const { first, last } = tenths(series);
  const least = (rows) => (rows.length ? Math.min(...values(rows)) : NaN);
  const a = least(first), b = least(last);
  const limit = Math.max(kMemoryBytes, a * kMemoryShare);
  return { first: a, last: b, grew: Number.isFinite(a) && Number.isFinite(b) && b - a > limit };
}

// Frames that drew about as much: the primitives sent and the samples
// filled (the desktop's only), each in steps of this share.
export const kWorkStep = 1.1;
const workClass = (count) => Math.round(Math.log1p(count || 0) / Math.log(kWorkStep));

// frames: [end_ms, work_ms, state, primitives, samples] each. A key that
// turns the lighting off, a view that shows more, or a wall seen close up
// changes what a frame costs, not how fast the program is: the tenths are
// compared in the state and the amount of work most of the last tenth was
// drawn with, when both have enough frames of it. A slowdown must last: the
// tenth before the last shows it too, so that a burst of load on a shared
// machine in a run's last seconds is not taken for the program's.
export function frameGrowth(frames) {
  const { first, before, last } = tenths(frames);
  const kind = (r) => `${r[2]}/${workClass(r[3])}/${workClass(r[4])}`;
  const alike = (rows, k) => values(rows.filter((r) => kind(r) === k));
  const kinds = [...new Set(last.map(kind))].map((k) => [k, alike(last, k).length])
    .sort((a, b) => b[1] - a[1]).map(([k]) => k);
  const k = kinds.find((c) => [first, before, last].every((rows) => alike(rows, c).length >= kMinFramesATenth));
  if (k === undefined) return { first: median(values(first)), last: median(values(last)), measured: false, grew: false };
  const a = alike(first, k), b = alike(before, k), c = alike(last, k);
  const grew = (x, y) => y > x * (1 + kFrameShare) && y - x > kFrameNoiseMs;
  const slower = (x, y) => grew(median(x), median(y)) && grew(quantile(x, kQuickShare), quantile(y, kQuickShare));
  return { first: median(a), last: median(c), measured: true, grew: slower(a, b) && slower(a, c) };
}

const mb = (bytes) => (Number.isFinite(bytes) ? (bytes / (1024 * 1024)).toFixed(1) : '-');
const ms = (v) => (Number.isFinite(v) ? v.toFixed(2) : '-');

// run: { program, side, seconds, events, frames: [[end_ms, work_ms, state,
// primitives, samples]], glErrors, sanitizerReports, pageErrors, crash (null or why),
// note (null or how it ended, when that is worth saying), memory: { name:
// [[t, bytes]] }, shown: the same, reported without a verdict }.
// Returns { line, failed }.
export function report(run) {
  const reasons = [];
  if (run.crash) reasons.push(run.crash);
  if (run.glErrors) reasons.push('GL errors');
  if (run.sanitizerReports) reasons.push('sanitizer reports');
  if (run.pageErrors) reasons.push('page errors');
  const memory = Object.entries(run.memory).map(([name, series]) => {
    const g = memoryGrowth(series);
    if (g.grew) reasons.push(`${name} grew ${mb(g.last - g.first)} MB`);
    return `${name} ${mb(g.first)} -> ${mb(g.last)} MB`;
  });
  // Shown beside them, not judged.
  for (const [name, series] of Object.entries(run.shown || {})) {
    const g = memoryGrowth(series);
    memory.push(`${name} ${mb(g.first)} -> ${mb(g.last)} MB`);
  }
  const f = frameGrowth(run.frames);
  if (f.grew) reasons.push(`frame time grew ${Math.round((f.last / f.first - 1) * 100)} %`);
  const frameTime = f.measured ? `frame ${ms(f.first)} -> ${ms(f.last)} ms` :
    `frame ${ms(f.first)} -> ${ms(f.last)} ms (too few frames alike to compare)`;
  const line = `${run.program} ${run.side} ${run.seconds} s: ${run.events} input events, ${run.frames.length} frames, ` +
    `${run.glErrors} GL errors, ${run.sanitizerReports} sanitizer reports, ${run.pageErrors} page errors, ` +
    `${memory.join(', ')}, ${frameTime}: ${reasons.length ? `FAIL (${reasons.join('; ')})` : 'pass'}` +
    `${run.note ? ` (${run.note})` : ''}`;
  return { line, failed: reasons.length > 0 };
}
