// Generates the quiz map picture (map.bmp) and its data file (Terlix.dat).
//
//   node src/main.mjs OUTDIR WORKDIR
//
// WORKDIR receives the intermediate gmt grids and is left for the caller to
// remove. The output depends on nothing but the input data and this code.
import fs from 'node:fs';
import path from 'node:path';
import { loadStates, makeProjection, projectedRings, partAt, WIDTH as W, HEIGHT as H, EXTENT } from './geo.mjs';
import { fillRings, components, strokePolyline } from './raster.mjs';
import { loadGmtData, isLake } from './gmtdata.mjs';
import { RiverNetwork } from './rivers.mjs';
import { encodeBmp4, BLACK, GREEN, BLUE, WHITE } from './bmp.mjs';
import { LAKES, LAKE_CUTS } from '../data/lakes.mjs';
import { RIVERS } from '../data/rivers.mjs';
import { CITIES } from '../data/cities.mjs';

const MIN_PIXELS = 20;        // the smallest area a user can be asked to hit
const LAKE_SUBSAMPLES = 4;    // per pixel and axis when classifying lake water
const LAKE_SHARE = 6;         // of the 16 sub-samples that make a pixel lake
const RIVER_RADIUS = 0.95;    // pixel centres this close to a river's line are river
const SLIVER_PIXELS = 120;    // a state piece cut off by a river and no larger moves
const RIVER_CRUMB = 6;        // a piece of a river apart from the rest and smaller goes

const OUTSIDE = -1;

function fail(message) {
  throw new Error(message);
}

// Whatever stops the generator is reported in one line, and nothing is written.
process.on('uncaughtException', (e) => {
  console.error(`mapgen: ${e.message}`);
  process.exit(1);
});

const [outDir, workDir] = process.argv.slice(2);
if (!outDir || !workDir) fail('usage: node src/main.mjs OUTDIR WORKDIR');

// ---------------------------------------------------------------- states

const { states, dc, marylandId } = loadStates();
const projection = makeProjection(states, dc);
const areas = states.map((f) => ({ kind: 'StateArea', name: f.properties.name }));
const marylandIndex = states.findIndex((f) => f.id === marylandId);

// base: the state under each pixel, before any water is drawn
const base = new Int16Array(W * H).fill(OUTSIDE);
let overlaps = 0;
const claim = (index) => (x, y) => {
  const p = y * W + x;
  if (base[p] !== OUTSIDE && base[p] !== index) overlaps++;
  else base[p] = index;
};
states.forEach((f, i) => fillRings(projectedRings(projection, f), W, H, claim(i)));
fillRings(projectedRings(projection, dc), W, H, claim(marylandIndex));
if (overlaps > 0) fail(`${overlaps} pixels fall into two states`);

const owner = Int16Array.from(base);
const isState = (v) => v >= 0 && v < states.length;

// ---------------------------------------------------------------- lakes

const gmtData = loadGmtData(workDir);

const lakeShare = new Uint8Array(W * H);
for (let y = 0; y < H; y++) {
  for (let x = 0; x < W; x++) {
    let n = 0;
    for (let j = 0; j < LAKE_SUBSAMPLES; j++) {
      for (let i = 0; i < LAKE_SUBSAMPLES; i++) {
        const px = x + (i + 0.5) / LAKE_SUBSAMPLES, py = y + (j + 0.5) / LAKE_SUBSAMPLES;
        const ll = projection.invert([px, py]);
        if (ll && isLake(gmtData.masks, partAt(projection, px, py), ll[0], ll[1])) n++;
      }
    }
    lakeShare[y * W + x] = n;
  }
}

// The cuts that divide the joined Great Lakes: pixels on a cut line start
// without a lake and are handed to a neighbouring lake afterwards.
const cut = new Uint8Array(W * H);
for (const [a, b] of LAKE_CUTS) {
  strokePolyline([projection(a), projection(b)], 0.75, W, H, (x, y) => { cut[y * W + x] = 1; });
}
const lakeWater = (p) => lakeShare[p] >= LAKE_SHARE;
const lakeParts = components(W, H, (p) => lakeWater(p) && !cut[p], true);
for (let changed = true; changed;) {
  changed = false;
  for (let p = 0; p < W * H; p++) {
    if (!lakeWater(p) || lakeParts.label[p] >= 0) continue;
    const x = p % W, y = (p - x) / W;
    for (const [dx, dy] of [[0, 1], [1, 0], [0, -1], [-1, 0]]) {
      const qx = x + dx, qy = y + dy;
      if (qx < 0 || qy < 0 || qx >= W || qy >= H) continue;
      const l = lakeParts.label[qy * W + qx];
      if (l >= 0) {
        lakeParts.label[p] = l;
        lakeParts.sizes[l]++;
        changed = true;
        break;
      }
    }
  }
}

// A lake is drawn when it reaches into a state or touches one; lakes wholly
// outside the country are left white.
const lakeTouchesState = new Uint8Array(lakeParts.sizes.length);
for (let p = 0; p < W * H; p++) {
  const l = lakeParts.label[p];
  if (l < 0) continue;
  const x = p % W, y = (p - x) / W;
  if (isState(base[p])) lakeTouchesState[l] = 1;
  for (const [dx, dy] of [[0, 1], [1, 0], [0, -1], [-1, 0]]) {
    const qx = x + dx, qy = y + dy;
    if (qx >= 0 && qy >= 0 && qx < W && qy < H && isState(base[qy * W + qx])) lakeTouchesState[l] = 1;
  }
}

// the named lake that each lake part is, or -1
const lakeName = new Int32Array(lakeParts.sizes.length).fill(-1);
LAKES.forEach((lake, k) => {
  const [x, y] = projection(lake.at) ?? fail(`${lake.name}: [${lake.at}] lies outside the map`);
  let found = -1;
  for (let r = 0; r <= 2 && found < 0; r++) {
    for (let dy = -r; dy <= r && found < 0; dy++) {
      for (let dx = -r; dx <= r && found < 0; dx++) {
        const qx = Math.floor(x) + dx, qy = Math.floor(y) + dy;
        if (qx < 0 || qy < 0 || qx >= W || qy >= H) continue;
        const l = lakeParts.label[qy * W + qx];
        if (l >= 0) found = l;
      }
    }
  }
  if (found < 0) fail(`${lake.name}: no lake water at [${lake.at}] (pixel ${Math.floor(x)}, ${Math.floor(y)})`);
  if (lakeName[found] >= 0) fail(`${lake.name} and ${LAKES[lakeName[found]].name} are the same body of water`);
  lakeName[found] = k;
});

// ---------------------------------------------------------------- rivers

const network = new RiverNetwork(gmtData.riverLines);
const riverStrokes = RIVERS.map((river) => {
  const pixels = new Set();
  for (const piece of network.river(river.name, river.via)) {
    const pts = piece.points.map((p) => projection(p)).filter(Boolean);
    strokePolyline(pts, RIVER_RADIUS, W, H, (x, y) => pixels.add(y * W + x));
  }
  return { river, pixels: [...pixels].sort((a, b) => a - b) };
});

// Lakes that a river runs through (reservoirs, mostly) become part of the
// river, unless they are named lakes of their own.
const lakeRiver = new Int32Array(lakeParts.sizes.length).fill(-1);
riverStrokes.forEach((stroke, r) => {
  for (const p of stroke.pixels) {
    const l = lakeParts.label[p];
    if (l >= 0 && lakeName[l] < 0 && lakeRiver[l] < 0 && lakeTouchesState[l]) lakeRiver[l] = r;
  }
});

// Lake pixels onto the map, as areas, in the order of the names.
const lakeArea = new Int32Array(lakeParts.sizes.length).fill(-1);
const unnamed = [];
const namedParts = [];
for (let l = 0; l < lakeParts.sizes.length; l++) {
  if (!lakeTouchesState[l] || lakeRiver[l] >= 0) continue;
  if (lakeName[l] >= 0) namedParts.push(l);
  else if (lakeParts.sizes[l] >= MIN_PIXELS) unnamed.push(l);
}
namedParts.sort((a, b) => lakeName[a] - lakeName[b]);
LAKES.forEach((lake, k) => {
  if (!namedParts.some((l) => lakeName[l] === k)) fail(`${lake.name} touches no state`);
});
for (const l of namedParts) {
  lakeArea[l] = areas.length;
  areas.push({ kind: 'WaterArea', name: LAKES[lakeName[l]].name, lake: l });
}
if (unnamed.length) {
  const where = unnamed.map((l) => {
    let sx = 0, sy = 0, n = 0;
    for (let p = 0; p < W * H; p++) {
      if (lakeParts.label[p] === l) { sx += p % W; sy += Math.floor(p / W); n++; }
    }
    const ll = projection.invert([sx / n + 0.5, sy / n + 0.5]);
    return `  ${n} pixels around pixel (${Math.round(sx / n)}, ${Math.round(sy / n)}), [${ll.map((v) => v.toFixed(2))}]`;
  });
  fail(`lakes large enough to draw have no name:\n${where.join('\n')}`);
}
for (const a of areas) if (a.kind === 'WaterArea' && lakeParts.sizes[a.lake] < MIN_PIXELS) {
  fail(`${a.name} has only ${lakeParts.sizes[a.lake]} pixels`);
}
for (let p = 0; p < W * H; p++) {
  const l = lakeParts.label[p];
  if (l >= 0 && lakeArea[l] >= 0) owner[p] = lakeArea[l];
}

// Rivers over the states only, each with the lakes it runs through.
const riverArea = riverStrokes.map((stroke) => {
  const index = areas.length;
  areas.push({ kind: 'WaterArea', name: stroke.river.name });
  return index;
});
const beforeRivers = Int16Array.from(owner);
riverStrokes.forEach((stroke, r) => {
  for (const p of stroke.pixels) if (isState(owner[p])) owner[p] = riverArea[r];
});
for (let p = 0; p < W * H; p++) {
  const l = lakeParts.label[p];
  if (l >= 0 && lakeRiver[l] >= 0 && isState(owner[p])) owner[p] = riverArea[lakeRiver[l]];
}

// Where a river's line runs outside the states for a moment (across the
// bend of a border river, say), its pieces are joined by the shortest way
// over the state between them, if that is no more than a few pixels.
const RIVER_BRIDGE = 4;
for (const a of riverArea) {
  for (;;) {
    const parts = components(W, H, (p) => owner[p] === a, true);
    if (parts.sizes.length < 2) break;
    const main = parts.sizes.indexOf(Math.max(...parts.sizes));
    const from = new Map();
    let frontier = [];
    for (let p = 0; p < W * H; p++) if (parts.label[p] === main) { from.set(p, -1); frontier.push(p); }
    let reached = -1;
    for (let step = 0; step < RIVER_BRIDGE && reached < 0; step++) {
      const next = [];
      for (const p of frontier) {
        const x = p % W, y = (p - x) / W;
        for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]]) {
          const qx = x + dx, qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= W || qy >= H) continue;
          const q = qy * W + qx;
          if (from.has(q)) continue;
          if (owner[q] === a) { from.set(q, p); reached = q; break; }
          if (!isState(owner[q])) continue;
          from.set(q, p);
          next.push(q);
        }
        if (reached >= 0) break;
      }
      frontier = next;
    }
    if (reached < 0) break;
    for (let p = from.get(reached); p >= 0 && owner[p] !== a; p = from.get(p)) owner[p] = a;
  }
}

// ---------------------------------------------------------------- slivers

// Where a border river and the border lie apart, the river cuts thin pieces
// off a state; they go to the state on their side of the river. Specks of a
// state left inside a river become river. A piece counts as thin when none
// of its pixels has all eight neighbours in it; it is looked for before the
// borders are drawn and again after, when a border may be what cuts it off.
const isRiver = (v) => v >= states.length && areas[v].lake === undefined;
function moveSlivers(black) {
  const free = (p) => isState(owner[p]) && !black[p];
  const pieces = components(W, H, free);
  const largest = new Map();
  for (let p = 0; p < W * H; p++) {
    const c = pieces.label[p];
    if (c < 0) continue;
    const best = largest.get(owner[p]);
    if (best === undefined || pieces.sizes[c] > pieces.sizes[best]) largest.set(owner[p], c);
  }
  const members = new Map();
  for (let p = 0; p < W * H; p++) {
    const c = pieces.label[p];
    if (c < 0 || largest.get(owner[p]) === c || pieces.sizes[c] > SLIVER_PIXELS) continue;
    if (!members.has(c)) members.set(c, []);
    members.get(c).push(p);
  }
  let moved = 0;
  for (const [c, list] of [...members].sort((a, b) => a[0] - b[0])) {
    const self = owner[list[0]];
    const near = new Map();
    let byRiver = -1, byOther = false, interior = false;
    for (const p of list) {
      const x = p % W, y = (p - x) / W;
      let inside = 0;
      for (let dy = -2; dy <= 2; dy++) {
        for (let dx = -2; dx <= 2; dx++) {
          const qx = x + dx, qy = y + dy;
          if (qx < 0 || qy < 0 || qx >= W || qy >= H) { byOther = true; continue; }
          const q = qy * W + qx;
          const v = owner[q];
          const adjacent = Math.abs(dx) + Math.abs(dy) === 1;
          if (Math.abs(dx) <= 1 && Math.abs(dy) <= 1 && pieces.label[q] === c) inside++;
          if (black[q] || v === self) continue;
          if (isState(v)) near.set(v, (near.get(v) ?? 0) + 1);
          else if (adjacent && isRiver(v)) byRiver = byRiver < 0 ? v : Math.min(byRiver, v);
          else if (adjacent) byOther = true;
        }
      }
      if (inside === 9) interior = true;
    }
    if (byRiver < 0 || interior) continue;
    const others = [...near].sort((a, b) => b[1] - a[1] || a[0] - b[0]);
    const to = others.length ? others[0][0] : !byOther && list.length <= 3 ? byRiver : -1;
    if (to < 0) continue;
    for (const p of list) owner[p] = to;
    moved++;
  }
  return moved;
}
moveSlivers(new Uint8Array(W * H));

// A state pixel that a river surrounds on three sides is a notch in the
// river's bank; it becomes river, so that the river runs smooth.
for (let pass = 0; pass < 2; pass++) {
  const notches = [];
  for (let y = 1; y < H - 1; y++) {
    for (let x = 1; x < W - 1; x++) {
      const p = y * W + x;
      if (!isState(owner[p])) continue;
      const around = [owner[p - 1], owner[p + 1], owner[p - W], owner[p + W]];
      for (const v of new Set(around)) {
        if (isRiver(v) && around.filter((u) => u === v).length >= 3) notches.push([p, v]);
      }
    }
  }
  for (const [p, v] of notches) owner[p] = v;
}

// Where a river's line only grazes a state (at a border, or beside a river
// drawn before it), a few loose pixels are left; they stay what they were.
riverArea.forEach((a) => {
  const parts = components(W, H, (p) => owner[p] === a, true);
  const largest = parts.sizes.indexOf(Math.max(...parts.sizes));
  for (let p = 0; p < W * H; p++) {
    const c = parts.label[p];
    if (c >= 0 && c !== largest && parts.sizes[c] < RIVER_CRUMB) owner[p] = beforeRivers[p];
  }
});

// ---------------------------------------------------------------- borders

// One pixel of every pair of neighbours with different owners turns black:
// the outside one at a coast, the larger state's one between two states.
// Water and the states meet without a border. Black belongs to no area.
function blackPixels() {
  const sizeOf = new Int32Array(areas.length);
  for (let p = 0; p < W * H; p++) if (owner[p] >= 0) sizeOf[owner[p]]++;
  const black = new Uint8Array(W * H);
  const pair = (p, q) => {
    const a = owner[p], b = owner[q];
    if (a === b) return;
    if (a === OUTSIDE) { black[p] = 1; return; }
    if (b === OUTSIDE) { black[q] = 1; return; }
    if (isState(a) && isState(b)) {
      if (sizeOf[a] > sizeOf[b] || (sizeOf[a] === sizeOf[b] && a > b)) black[p] = 1;
      else black[q] = 1;
    }
  };
  for (let y = 0; y < H; y++) {
    for (let x = 0; x < W; x++) {
      const p = y * W + x;
      if (x + 1 < W) pair(p, p + 1);
      if (y + 1 < H) pair(p, p + W);
    }
  }
  return black;
}
let black = blackPixels();
for (let round = 0; round < 3 && moveSlivers(black) > 0; round++) black = blackPixels();

const picture = new Uint8Array(W * H);
for (let p = 0; p < W * H; p++) {
  if (black[p]) { picture[p] = BLACK; owner[p] = OUTSIDE; continue; }
  const v = owner[p];
  picture[p] = v === OUTSIDE ? WHITE : isState(v) ? GREEN : BLUE;
}

// ---------------------------------------------------------------- checks

const [[minX, minY], [maxX, maxY]] = EXTENT;
for (let p = 0; p < W * H; p++) {
  if (picture[p] === WHITE) continue;
  const x = p % W, y = (p - x) / W;
  if (x < minX - 2 || y < minY - 2 || x > maxX + 1 || y > maxY + 1) {
    fail(`pixel (${x}, ${y}) is drawn outside the default view`);
  }
}
const count = new Int32Array(areas.length);
for (let p = 0; p < W * H; p++) if (owner[p] >= 0) count[owner[p]]++;
areas.forEach((a, i) => {
  if (count[i] < MIN_PIXELS) fail(`${a.name} has only ${count[i]} pixels`);
});

// ---------------------------------------------------------------- output

function runLine(index) {
  const groups = [];
  for (let y = 0; y < H; y++) {
    let x = 0;
    while (x < W) {
      if (owner[y * W + x] !== index) { x++; continue; }
      const from = x;
      while (x + 1 < W && owner[y * W + x + 1] === index) x++;
      groups.push(`{${from} ${y} ${x} ${y}}`);
      x++;
    }
  }
  return groups.join('');
}

const lines = [];
areas.forEach((a, i) => lines.push(a.kind, a.name, runLine(i)));
const cityRecord = (kind, question, choices) => {
  if (choices.length < 4 || choices.length > 5 || new Set(choices).size !== choices.length) {
    fail(`${question}: needs four or five different choices`);
  }
  lines.push(kind, question, ...choices, '.');
};
if (CITIES.length !== 50) fail(`the city table has ${CITIES.length} states`);
for (const [state, capital] of CITIES) cityRecord('CapitalCity', `Capital of ${state}`, capital);
for (const [state, , largest] of CITIES) cityRecord('LargestCity', `Largest city of ${state}`, largest);
for (const [state, capital, largest] of CITIES) {
  if (!areas.some((a) => a.kind === 'StateArea' && a.name === state)) fail(`the city table names ${state}, not a state`);
  if (capital[0] !== largest[0] && (!capital.includes(largest[0]) || !largest.includes(capital[0]))) {
    fail(`${state}: the capital and the largest city must be offered in each other's question`);
  }
}

fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'map.bmp'), encodeBmp4(W, H, picture));
fs.writeFileSync(path.join(outDir, 'Terlix.dat'), lines.map((l) => `${l}\n`).join(''), 'latin1');
console.log(`mapgen: ${areas.length} areas, ${CITIES.length * 2} city questions written to ${outDir}`);
