// Read by the browser test: the probe's lines, one per tile, then "drawn".
window.probe = { lines: [] };
window.Module = { canvas: document.getElementById('canvas'), print: (line) => window.probe.lines.push(line) };
