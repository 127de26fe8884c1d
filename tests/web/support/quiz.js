// What the browser tests know of the quiz: its data file (a point inside every area, each city
// question's answer), the window tree that the script command `dump` prints, and the PNGs that
// `shot` writes.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const kMapWidth = 632, kMapHeight = 420;  // what the map pane shows of the picture

function readData(path) {
  const text = fs.readFileSync(path, 'latin1').split('\x1a')[0].replace(/\r/g, '');
  const lines = text.split('\n');
  const items = [];
  for (let i = 0; i < lines.length;) {
    const line = lines[i];
    if (line === 'StateArea' || line === 'WaterArea') {
      const runs = [...lines[i + 2].matchAll(/\{([^}]*)\}/g)]
        .map((m) => m[1].trim().split(/\s+/).map((n) => Number.parseInt(n, n.startsWith('0x') ? 16 : 10)));
      const visible = runs.filter((r) => r[1] >= 0 && r[1] < kMapHeight && r[0] < kMapWidth);
      const widest = visible.reduce((a, b) => (Math.min(b[2], kMapWidth - 1) - b[0] >
                                               Math.min(a[2], kMapWidth - 1) - a[0] ? b : a));
      items.push({kind: line, name: lines[i + 1], runs,
                  point: [Math.floor((widest[0] + Math.min(widest[2], kMapWidth - 1)) / 2), widest[1]]});
      i += 3;
    } else if (line === 'CapitalCity' || line === 'LargestCity') {
      const item = {kind: line, name: lines[i + 1], answer: lines[i + 2], candidates: [lines[i + 2]]};
      let j = i + 3;
      for (; lines[j] !== '.'; ++j) item.candidates.push(lines[j]);
      items.push(item);
      i = j + 1;
    } else {
      ++i;
    }
  }
  return items;
}

const kLine = new RegExp('^( *)(\\S+) id=(-?\\d+) text="((?:[^"\\\\]|\\\\.)*)" rect=(-?\\d+),(-?\\d+),' +
                         '(-?\\d+),(-?\\d+) visible=(\\d) enabled=(\\d) checked=(\\d) focused=(\\d) ' +
                         'painted=\\[(.*)\\]$', 's');

function unescape(text) {
  return text.replace(/\\(.)/g, (m, c) => ({n: '\n', r: '\r'}[c] || c));
}

class Tree {
  constructor(text) {
    this.text = text;
    this.tops = [];
    const stack = [];
    for (const line of text.split('\n').filter((l) => l)) {
      const m = kLine.exec(line);
      if (!m) throw new Error(`a line of the dump does not read: ${line}`);
      const depth = m[1].length / 2;
      const parent = depth > 0 ? stack[depth - 1] : null;
      const w = {cls: m[2], id: Number(m[3]), text: unescape(m[4]),
                 rect: m.slice(5, 9).map(Number), visible: m[9] === '1', enabled: m[10] === '1',
                 checked: m[11] === '1', focused: m[12] === '1',
                 painted: [...m[13].matchAll(/"((?:[^"\\]|\\.)*)"/g)].map((p) => unescape(p[1])),
                 parent, children: []};
      (parent ? parent.children : this.tops).push(w);
      stack.length = depth;
      stack.push(w);
    }
  }

  top(cls, text) {
    return this.tops.find((w) => w.cls === cls && w.text === text && w.visible) || null;
  }

  main() {
    const w = this.top('AppFrameCL', 'Vandomar');
    if (!w) throw new Error(`no main window in the dump:\n${this.text}`);
    return w;
  }

  status() {
    const field = this.main().children[0].children[0];
    return field.painted.length ? field.painted[0] : '';
  }

  firstButton() { return this.main().children[0].children[1].children[0].text; }

  mapPane() {
    const content = this.main().children[1];
    return content.children[content.children.length - 1];
  }

  choiceList() { return this.mapPane().children.find((w) => w.visible) || null; }

  score() {
    const dialog = this.top('#32770', 'Score');
    if (!dialog) return null;
    const fields = {};
    for (const w of dialog.children) if (w.id >= 4001 && w.id <= 4035) fields[w.id] = w.text;
    return fields;
  }
}

// Where a window's rectangle starts in its top-level window's client area.
function origin(w) {
  if (!w.parent) return [0, 0];
  const [x, y] = w.parent.parent ? origin(w.parent) : [0, 0];
  return [x + w.rect[0], y + w.rect[1]];
}

function centre(w) {
  const [x, y] = origin(w);
  return [x + Math.floor((w.rect[2] - w.rect[0]) / 2), y + Math.floor((w.rect[3] - w.rect[1]) / 2)];
}

// {width, height, pixel(x, y) -> [r, g, b]} of an 8-bit RGB or RGBA PNG.
function readPng(path) {
  const data = fs.readFileSync(path);
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos), kind = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const start = y * (stride + 1), filter = raw[start];
    const row = Buffer.from(raw.subarray(start + 1, start + 1 + stride));
    for (let x = 0; x < stride && filter; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = previous[x];
      const c = x >= channels ? previous[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (row[x] + add) & 255;
    }
    rows.push(row);
    previous = row;
  }
  return {width, height, pixel: (x, y) => [...rows[y].subarray(x * channels, x * channels + 3)]};
}

module.exports = {readData, Tree, origin, centre, readPng};
